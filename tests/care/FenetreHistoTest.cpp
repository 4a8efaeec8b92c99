/* The care-history window (dialog 117) under the test display, on fixture
 * line sets of every kind: its controls, list, totals and tally, the title,
 * box 107, the "Dent-Libelle" swap, the views and their buttons, the keys of
 * the list, the filters kept across a close, the resizing, the item order
 * and the destination of entered acts; screenshots of the three views. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "C/care/ComptePatient.h"
#include "C/care/FenetreHisto.h"
#include "C/care/HistoDessin.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/CareIds.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs on through the whole test program: only L touches it, and no test sets it back. What a
// single L call puts in the date and number therefore depends on the tests run before, so nothing
// may expect these exact values.
int32_t g_date = 0;

// Builds one care line that is valid on its own: patient 5, no observation, amounts in euros when
// euro is 'O' and in francs when it is 'N'. Callers then change only the fields that make their
// case special.
LigneHisto L(int cabinet, char type, char euro, int32_t s, const char *libelle = "Soin", int32_t a = 0)
{
  LigneHisto l;
  // Everything not set below has to be zero: a leftover value in soin2 or in the flags would make
  // the line a CCAM act, a linked act or one set apart, and shift the totals.
  memset(&l, 0, sizeof l);
  memcpy(l.soin.codeActe, "SC12  ", 6);
  memcpy(l.soin.lettreCle, "SC   ", 5);
  memset(l.soin.libelle, ' ', 20);
  // The label is a field of 20 characters padded with blanks and without a terminator. "Soin"
  // leaves 16 blanks after it, and a longer text is cut at 20.
  memcpy(l.soin.libelle, libelle, strlen(libelle) < 20 ? strlen(libelle) : 20);
  l.soin.numPatient = 5;
  ++g_date;
  // The remainder runs from 0 to 27, so the dates go from 1240101 to 1240128 and then start again:
  // counter 27 gives 1240128, counter 28 gives 1240101. Lines made one after the other are thus
  // not always in date order.
  l.soin.date = 1240101 + g_date % 28;   /* a valid day of January */
  l.soin.numSoin = g_date % 1000;
  l.soin.cabinet = (int16_t)cabinet;
  l.soin.type = type;
  l.soin.euro = euro;
  l.soin.montantS = s;
  l.soin.montantA = a;
  l.soin.coef = 150;
  l.soin.zones[0] = 16;
  l.soin.marqueObs = 'N';
  memcpy(l.soin.impression, "ONN", 3);
  return l;
}

// A document line is an 'F' line of practice 1 with an observation. Its kind (FSE, prescription,
// SMS, quote) is carried by the label alone, so the wording passed in matters.
LigneHisto Document(const char *libelle, int32_t s, int32_t a = 0)
{
  LigneHisto l = L(1, 'F', 'O', s, libelle, a);
  l.soin.marqueObs = 'O';
  return l;
}

/* Performed care: every kind the list draws. */
std::vector<LigneHisto> Realises()
{
  LigneHisto ccam = L(1, 'D', 'O', 2892, "Detartrage");
  ccam.soin2.flags = SOIN2_FLAG_CCAM;
  memcpy(ccam.soin2.codeCCAM, "HBJD001", 7);
  // Copied only once the flag and the code are set, so that both lines carry HBJD001 and the tally
  // has something to count twice.
  LigneHisto ccam2 = ccam;
  LigneHisto lie = L(2, 'D', 'O', 3000, "Couronne");
  lie.soin2.numSoinLie = 999;   /* linked to another care line: "(A)" */
  LigneHisto stock = L(1, 'D', 'O', 1500, "Obturation");
  stock.valeurListe = 1;        /* a stock movement */
  stock.soin2.flags = 0x800;    /* light green, the mark at the teeth */
  // Listed like the others, but its 700 must stay out of the care total that the opening test
  // works out.
  LigneHisto aPart = L(1, 'E', 'O', 700, "Mis a part");
  aPart.soin.flags = SOIN_FLAG_A_PART;
  // Has the same amount as the payment placed right after it, so the two cancel out and the
  // expected balance rests on the euro lines alone.
  LigneHisto francs = L(1, 'D', 'N', 65596, "Ancien soin");
  LigneHisto separateur = L(1, 'R', 'O', 0, "--------------------");
  std::vector<LigneHisto> v = {
      francs,
      L(1, 'P', 'N', 65596, "Reglement cheque"),     /* settles the francs: the settled line */
      ccam,
      ccam2,
      L(1, 'D', 'O', 1000, "Consultation"),          /* NGAP */
      lie,
      stock,
      aPart,
      separateur,
      Document("Impr. FSE 12", 2500, 700),
      Document("Ordonnance du 3", 0),
      Document("SMS envoye", 0),
      Document("DEVIS 3", 120000),
      Document("Fiche scannee", 0),
      Document("Lettre patient", 0),
      L(1, 'P', 'O', 2000, "Reglement CB"),
  };
  /* in the order of the set, as the chart's rebuild sorts it */
  for (size_t i = 0; i < v.size(); i++) {
    // Replaces the wrapping dates and numbers given by L. Index 0 becomes 1240301 with number 1,
    // index 15 becomes 1240316 with number 16, so the date order is the order of the vector and a
    // line can be named by its index. Beyond 31 lines the dates would leave the month.
    v[i].soin.date = 1240301 + (int32_t)i;
    v[i].soin.numSoin = (int32_t)i + 1;
  }
  return v;
}

// Gives each test two practices, a named patient and three line sets (16 performed, 2 planned, 1
// initial), but leaves the window closed: a test may still replace the sets or the links before it
// calls Ouvre. The state is global to the program, so SetUp resets it first and TearDown puts it
// back.
class FenetreHistoTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    LoadTestResources();
    ResetEtatTotauxHisto();
    ResetEtatFenetreHisto();
    FrameState *fs = GetFrameState();
    fs->cabinets.nbCabinets = 2;
    fs->cabinets.balanceTolerance = 100;
    memset(&fs->cabinets.current, 0, sizeof(ConstWRecord));
    // The practice fields are 15 characters padded with blanks, copied without a terminator; the
    // window is expected to show them trimmed in the headers of the second and third amounts. The
    // escape \xe8 ends by itself here because 's' is not a hexadecimal digit.
    memcpy(fs->cabinets.current.cabinet.valeurs[0], "Proth\xe8ses      ", 15);
    memcpy(fs->cabinets.current.cabinet.valeurs[1], "Orthodontie    ", 15);
    Qctrl_SetDataDir(dir_.c_str());
    Qctrl_SetPracticeColours(1, 1, RGB(120, 170, 230), RGB(20, 60, 120));
    Qctrl_SetPracticeColours(2, 1, RGB(240, 170, 90), RGB(120, 60, 10));
    // Static so that the table still exists once SetUp has returned, while the link is in place
    // until TearDown. The names are padded with blanks as in a record, yet the title must read
    // "DUPONT Jean".
    static const PatientNameLink noms = {
        [](PatientNameFields *f) {
          f->recordNom = "DUPONT              ";
          f->recordPrenom = "Jean                ";
          return 1;
        },
        nullptr};
    SetPatientNameLink(&noms);
    // The sets are given in the order performed, plan, initial. Their sizes of 16, 2 and 1 are the
    // counts that the view test expects, so a line added here changes the figures there.
    PoseLignesSchema(Realises(), {L(1, '*', 'O', 30000, "Bridge"), L(1, '*', 'O', 8000, "Implant")},
                     {L(1, 'i', 'O', 0, "Dent absente")});
  }
  // Undoes SetUp from the window inwards: the links of a single test go first so that the close no
  // longer reaches its recording functions, then the window is closed and its messages handled,
  // and only after that are the line sets it displays freed.
  void TearDown() override
  {
    SetHistoSchemaOps(NULL);
    SetHistoAssistantLink(NULL);
    OuvreFermeFenetreHisto(0);
    // Some tests choose a patient; with 0 put back, the choice does not carry over into the next
    // test.
    GetPatientsState()->client.numero = 0;
    GuiPump();
    SetPatientNameLink(NULL);
    LibereLignesSchema();
    ResetEtatTotauxHisto();
    ResetEtatFenetreHisto();
    ActeTablesTest::TearDown();
  }
  // Opens the window the way the program does and returns the handle found in the pane table,
  // which is NULL when the opening failed. The pump lets messages posted during the opening be
  // handled before the test looks at anything.
  HWND Ouvre()
  {
    OuvreFermeFenetreHisto(1);
    GuiPump();
    return GetAppHandles()->hPanes[APP_PANE_HISTO];
  }
  // The total boxes show the formatted amount followed by one blank, so the expected text needs
  // that blank too.
  static std::string Montant(int32_t v, int euros) { return std::string(FormatMontant(v, 13, euros)) + " "; }
  /* Item data of the listed lines, in list order. */
  static std::vector<int> Donnees(HWND w)
  {
    // The item data of a row is the index of its line in the set on view. Comparing these vectors
    // checks both which lines are listed and their order, which a count alone would not. An empty
    // list gives an empty vector.
    std::vector<int> d;
    HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) d.push_back((int)SendMessageA(liste, LB_GETITEMDATA, i, 0));
    return d;
  }
};

}  // namespace

// Checks the freshly opened window against figures worked out from the fixture by hand, in
// whichever currency box 107 happens to start.
TEST_F(FenetreHistoTest, OpensOnThePerformedCareWithTotalsTallyAndTitle)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  /* every control of the window is there (119 and 1190 only with the stock module) */
  const int ids[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                     118, 120, 121, 130, 131, 132, 143, 144, 145, 146, 147, 148, 149, 312, 313, 314, 315, 316,
                     317, 318, 319, 320, 353, 400, 411, 505, 65110, 65111, 65113, 65114, 65115, 65120};
  for (int id : ids) EXPECT_TRUE(GetDlgItem(w, id) != NULL) << id;
  // Two runs of nine consecutive numbers. The first box of this run holds the care total, and the
  // first of the run starting at 65133 holds the act tally; both texts are checked below.
  for (int id = 65121; id <= 65129; id++) EXPECT_TRUE(GetDlgItem(w, id) != NULL) << id;
  for (int id = 65133; id <= 65141; id++) EXPECT_TRUE(GetDlgItem(w, id) != NULL) << id;
  EXPECT_FALSE(GetDlgItem(w, IDC_HISTO_STOCK)) << "no stock module";
  EXPECT_FALSE(GetDlgItem(w, IDC_HISTO_STERILISATION));
  EXPECT_EQ(9, GetNbColonnesHisto());

  /* every line listed in date order (the set-apart one too: it is only not
   * counted), the last line the caret */
  std::vector<int> attendu;
  for (int i = 0; i < 16; i++) attendu.push_back(i);
  EXPECT_EQ(attendu, Donnees(w));
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  EXPECT_EQ(15, SendMessageA(liste, LB_GETCARETINDEX, 0, 0));
  EXPECT_EQ("Historique des soins: DUPONT Jean", GuiText(w, 0));
  EXPECT_EQ("Proth\xe8ses", GuiText(w, IDC_HISTO_ENTETE_MONTANT2));
  EXPECT_EQ("Orthodontie", GuiText(w, IDC_HISTO_ENTETE_MONTANT3));
  /* the francs were settled; practice 2 is not counted with practice 1 */
  const int euros = GuiIsChecked(w, IDC_HISTO_EUROS);
  // Counted are the two CCAM lines, the consultation and the stock line: 5784 + 1000 + 1500 =
  // 8284. Left out are the 3000 of practice 2, the 700 set apart and the amounts on document
  // lines. The card payment of 2000 then leaves a balance of 6284.
  const int32_t soins = 2892 * 2 + 1000 + 1500, solde = soins - 2000;
  // The sum is converted once, not line by line, since rounding each line could give a different
  // last digit.
  const int32_t affiche = euros ? soins : ConvertitEurosEnFrancs(soins);
  EXPECT_EQ(Montant(affiche, euros), GuiText(w, 65121));
  EXPECT_EQ(Montant(euros ? solde : ConvertitEurosEnFrancs(solde), euros), GuiText(w, IDC_HISTO_TOTAL_SOLDE));
  // The two lines with the same code make one entry with the count 2.
  EXPECT_EQ(" HBJD001: 2", GuiText(w, 65133));
  EXPECT_EQ(2, GetEtatSchema()->VerrouSchema) << "held by the fixture and by the window";
  GuiSaveScreenshot(w, "historique-realises");
}

// Switches the box on and off and expects the same 8284 shown first in euros, then converted to
// francs.
TEST_F(FenetreHistoTest, Box107ChoosesTheCurrencyOfTheTotals)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_FALSE(GuiIsEnabled(w, IDC_HISTO_EUROS));
  const int32_t soins = 2892 * 2 + 1000 + 1500;
  // The box is disabled, so a user's click would not reach it. CheckDlgButton sets its state
  // without notifying the parent, which is why the command is sent by hand right after; without it
  // the totals would keep the former currency.
  CheckDlgButton(w, IDC_HISTO_EUROS, BST_CHECKED);
  SendMessageA(w, WM_COMMAND, IDC_HISTO_EUROS, 0);
  EXPECT_EQ(Montant(soins, 1), GuiText(w, 65121));
  CheckDlgButton(w, IDC_HISTO_EUROS, BST_UNCHECKED);
  SendMessageA(w, WM_COMMAND, IDC_HISTO_EUROS, 0);
  EXPECT_EQ(Montant(ConvertitEurosEnFrancs(soins), 0), GuiText(w, 65121));
}

TEST_F(FenetreHistoTest, DentLibelleSwapsTheHeadersAndOnlyRedraws)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Kept to show further down that the swap leaves the same items in the same order: only the
  // headers and the drawing change, the list is not filled again.
  const std::vector<int> avant = Donnees(w);
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_DENT_LIBELLE));
  GuiPump();
  EXPECT_EQ("LIBELLE", GuiText(w, IDC_HISTO_ENTETE_DENT));
  EXPECT_EQ("DENT", GuiText(w, IDC_HISTO_ENTETE_LIBELLE));
  EXPECT_EQ(avant, Donnees(w));
  GuiSaveScreenshot(w, "historique-libelle-dent");
  // The button is a toggle, so a second click must bring the first arrangement back.
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_DENT_LIBELLE));
  EXPECT_EQ("DENT", GuiText(w, IDC_HISTO_ENTETE_DENT));
}

// The cases run on one window, each starting from the view left by the one before, so their order
// counts. The first leaves the initial 318, which makes it a real change, and the last comes back
// to 318, which the check after the loop relies on.
TEST_F(FenetreHistoTest, ViewButtonsAndKeysSwitchTheViewAndItsButtons)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  struct Cas {
    int bouton;     /* 0: the key instead */
    UINT touche;
    // vue is the command number of the view, lignes the size of its set; boutonsPlan and filtres
    // are 1 when those controls must be visible and 0 when they must be hidden. The two groups are
    // never shown together in these cases.
    int vue, lignes, boutonsPlan, filtres;
    const char *capture;
  } const cas[] = {
      {IDC_HISTO_VUE_PLAN, 0, 320, 2, 1, 0, "historique-plan"},
      {IDC_HISTO_VUE_INITIAL, 0, 319, 1, 0, 1, "historique-initial"},
      {0, 'T', 320, 2, 1, 0, nullptr},
      {0, 'I', 319, 1, 0, 1, nullptr},
      {0, 'A', 318, 16, 0, 1, nullptr},
  };
  for (const Cas &c : cas) {
    if (c.bouton) {
      ASSERT_EQ(1, GuiClick(w, c.bouton));
    } else {
      // The key goes to the list and not to the window, because it is the list that handles the
      // shortcuts. The pump below is needed since a key posts its command instead of running it.
      GuiPressKey(liste, c.touche);
    }
    GuiPump();
    EXPECT_EQ(c.vue, GetEtatTotauxHisto()->vue) << c.bouton << " " << c.touche;
    EXPECT_EQ(c.lignes, GuiItemCount(w, IDC_HISTO_LISTE)) << c.vue;
    EXPECT_EQ(c.boutonsPlan, GuiIsVisible(w, IDC_HISTO_VALIDE_SEL)) << c.vue;
    EXPECT_EQ(c.boutonsPlan, GuiIsVisible(w, IDC_HISTO_DEVIS)) << c.vue;
    EXPECT_EQ(c.filtres, GuiIsVisible(w, IDC_HISTO_FILTRE_COMPTES)) << c.vue;
    EXPECT_EQ(c.vue, GetDestinationSaisieActe()) << "the destination follows the view";
    if (c.capture) GuiSaveScreenshot(w, c.capture);
  }
  /* key up alone does nothing; characters are swallowed */
  SendMessageA(liste, WM_KEYUP, 'T', 0xC0000001);
  SendMessageA(liste, WM_CHAR, 'T', 0);
  GuiPump();
  // Had either message been acted on, the 'T' would have led to view 320.
  EXPECT_EQ(318, GetEtatTotauxHisto()->vue);
  EXPECT_EQ("Historique des soins: DUPONT Jean", GuiText(w, 0));
}

// The view does change, as the title shows, but with no planned line to validate or to quote the
// three plan buttons stay hidden.
TEST_F(FenetreHistoTest, APlanViewWithoutLinesKeepsItsButtonsHidden)
{
  // Takes the place of the fixture's sets before the window opens; with only the first set given,
  // the plan has no line.
  PoseLignesSchema(Realises());
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_PLAN));
  GuiPump();
  EXPECT_EQ(0, GuiItemCount(w, IDC_HISTO_LISTE));
  EXPECT_FALSE(GuiIsVisible(w, IDC_HISTO_VALIDE_SEL));
  EXPECT_FALSE(GuiIsVisible(w, IDC_HISTO_VALIDE_TOUT));
  EXPECT_FALSE(GuiIsVisible(w, IDC_HISTO_DEVIS));
  EXPECT_EQ("Plan de traitement: DUPONT Jean", GuiText(w, 0));
}

// Follows the filter, the trace option and the tooth option from the window to the stored settings
// on closing, and from there into a second window.
TEST_F(FenetreHistoTest, FilterKeysRefillAndTheSettingsSurviveAClose)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  /* P: the account lines off (box 143) */
  GuiPressKey(liste, 'P');
  GuiPump();
  EXPECT_FALSE(GuiIsChecked(w, IDC_HISTO_FILTRE_COMPTES));
  // The fixture has two lines of type 'P', the cheque and the card payment: 16 - 2 = 14.
  EXPECT_EQ(14, GuiItemCount(w, IDC_HISTO_LISTE)) << "two payments fewer";
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_TRACE_BLEUE));
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_DENT_GARDER));
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(GetAppHandles()->hPanes[APP_PANE_HISTO]);
  // 0x0E is 1110 in binary: the three filters left on are bits 1 to 3, and bit 0 is clear.
  EXPECT_EQ(0x0E, ReadIniBits("Historique", "Vue")) << "the account lines off, the others on, set apart off";
  // Starts as an empty string so that the search below has a terminated text even if nothing was
  // read.
  char t[64] = "";
  ReadProfileString("LISTES", "TITHISTOMED92", t, sizeof t);
  EXPECT_NE(nullptr, strstr(t, "65110/")) << t;

  // All 16 lines are put in place again, so the 14 counted in the second window can only come from
  // the filter it read back.
  PoseLignesSchema(Realises());
  w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_FALSE(GuiIsChecked(w, IDC_HISTO_FILTRE_COMPTES));
  EXPECT_TRUE(GuiIsChecked(w, IDC_HISTO_FILTRE_ACTES));
  EXPECT_TRUE(GuiIsChecked(w, IDC_HISTO_TRACE_BLEUE));
  EXPECT_TRUE(GuiIsChecked(w, IDC_HISTO_DENT_GARDER));
  EXPECT_EQ(14, GuiItemCount(w, IDC_HISTO_LISTE));
  /* the new window's list has its keys too */
  GuiPressKey(GetDlgItem(w, IDC_HISTO_LISTE), 'P');
  GuiPump();
  EXPECT_TRUE(GuiIsChecked(w, IDC_HISTO_FILTRE_COMPTES));
  EXPECT_EQ(16, GuiItemCount(w, IDC_HISTO_LISTE));
}

// The sizes are given to the window through WM_SIZE alone, so its layout code runs with a height
// of the test's choosing while the real window keeps its own.
TEST_F(FenetreHistoTest, AShortWindowGivesTheListNoHeightAndKeepsWhatIsBelowInPlace)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Gives the whole rectangle of a control in the client coordinates of the window.
  // MapWindowPoints takes the RECT as two points, hence the cast and the count 2.
  auto haut = [&](int id) {
    RECT r;
    GetWindowRect(GetDlgItem(w, id), &r);
    MapWindowPoints(NULL, w, (POINT *)&r, 2);
    return r;
  };
  const RECT liste = haut(IDC_HISTO_LISTE);
  const int ecart = haut(IDOK).top - haut(IDC_HISTO_TOTAL_SOINS).top;
  const int total = haut(IDC_HISTO_TOTAL_SOINS).top;
  const int marge = GetEtatFenetreHisto()->margeBas;
  RECT client;
  GetClientRect(w, &client);
  // With the margin below the list taken off, its bottom would land at liste.top - 30, that is a
  // height of -30. The layout must stop at 0 instead of turning the rectangle over.
  SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, liste.top + marge - 30));
  EXPECT_EQ(0, haut(IDC_HISTO_LISTE).bottom - haut(IDC_HISTO_LISTE).top);
  EXPECT_EQ(ecart, haut(IDOK).top - haut(IDC_HISTO_TOTAL_SOINS).top);
  // What lies below moves up by the former height of the list and by no more: the 30 pixels still
  // missing are not taken from the controls under it.
  EXPECT_EQ(total - (liste.bottom - liste.top), haut(IDC_HISTO_TOTAL_SOINS).top) << "moved up by the list's height";
  // The first client size again must restore the first layout, so nothing was lost while the list
  // had no height.
  SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  EXPECT_EQ(liste.bottom, haut(IDC_HISTO_LISTE).bottom);
  // Zeroed so that a limit the window does not fill in shows as 0. The width is capped at the one
  // it was created with, and the minimum height has to be above 0.
  MINMAXINFO m = {};
  SendMessageA(w, WM_GETMINMAXINFO, 0, (LPARAM)&m);
  const RECT &c = GetEtatFenetreHisto()->rectCreation;
  EXPECT_EQ(c.right - c.left, m.ptMaxTrackSize.x);
  EXPECT_GT(m.ptMinTrackSize.y, 0);
}

/* The x positions, in the list's client coordinates, where a row of the
 * list as it is on the screen has the grid colour, between its first and
 * its last pixel. */
std::vector<int> ReglesDeLaRangee(HWND liste, int y)
{
  RECT c;
  GetClientRect(liste, &c);
  POINT o = {0, 0};
  ClientToScreen(liste, &o);
  // The pixels are read from the screen itself, so the list must be visible, uncovered and already
  // painted when this is called; the caller sees to that.
  HDC ecran = GetDC(NULL);
  std::vector<int> x;
  // Starts at 1 and stops before the last pixel, which leaves the edges of the list out. The
  // positions come out in ascending order.
  for (int i = 1; i < c.right - 1; i++)
    if (GetPixel(ecran, o.x + i, o.y + y) == ProgramColour(7)) x.push_back(i);
  ReleaseDC(NULL, ecran);
  return x;
}

/* Each column the list paints spans its header: the rule closing column k
 * lies on the last pixel of header k, in the rows of lines and in the empty
 * grid under them alike, and no other rule is drawn in the grid. */
TEST_F(FenetreHistoTest, TheListsColumnsLieUnderTheirHeaders)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  /* taller, so that an empty grid shows under the lines */
  RECT r;
  GetWindowRect(w, &r);
  // SWP_NOMOVE makes the two zeros of the position ignored. HWND_TOP matters as much as the new
  // height: a window lying over this one would be read in its place.
  SetWindowPos(w, HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top + 200, SWP_NOMOVE);
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  SendMessageA(liste, LB_SETTOPINDEX, 0, 0);
  // An index of -1 clears the selection of the whole list, so that no highlighted row changes the
  // colours read below.
  SendMessageA(liste, LB_SETSEL, FALSE, -1);
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GuiPump(50);
  GuiSaveScreenshot(w, "historique-colonnes");

  std::vector<int> attendues;
  const int ids[] = {IDC_HISTO_ENTETE_CABINET, IDC_HISTO_ENTETE_TYPE, IDC_HISTO_ENTETE_DATE, IDC_HISTO_ENTETE_DENT,
                     IDC_HISTO_ENTETE_LIBELLE, IDC_HISTO_ENTETE_CODE, IDC_HISTO_ENTETE_SOINS,
                     IDC_HISTO_ENTETE_MONTANT2, IDC_HISTO_ENTETE_MONTANT3};
  // The headers are named from left to right because the vector is later compared whole with an
  // ascending scan. The right side of a RECT is exclusive, so the last pixel of a header is right
  // - 1.
  for (int id : ids) {
    RECT e;
    GetChildRect(GetDlgItem(w, id), liste, &e);
    if (e.right - 1 > 0) attendues.push_back(e.right - 1);
  }
  // A header lying entirely left of the list is skipped above and would make this count fall
  // short.
  ASSERT_EQ(9u, attendues.size());
  const int h = (int)SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0);
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  RECT client;
  GetClientRect(liste, &client);
  // The empty row is sampled half a row below the last line, so there must be room for it; the two
  // rows asked for leave a margin.
  ASSERT_LT(n * h + 2 * h, client.bottom) << "an empty grid under the lines";
  /* line 4, "Consultation": an act line with text in every column but the teeth's */
  RECT item;
  SendMessageA(liste, LB_GETITEMRECT, 4, (LPARAM)&item);
  // Read at mid-height of the row, where the text is. Only the presence of each rule is required
  // here, as a pixel of text may have the grid colour; in the empty grid the two lists must be
  // identical.
  const std::vector<int> ligne = ReglesDeLaRangee(liste, (item.top + item.bottom) / 2);
  for (int x : attendues) EXPECT_NE(ligne.end(), std::find(ligne.begin(), ligne.end(), x)) << "a rule at " << x << " in a line";
  EXPECT_EQ(attendues, ReglesDeLaRangee(liste, n * h + h / 2)) << "the empty grid";
}

TEST_F(FenetreHistoTest, OnlyANegativeItemGoesFirst)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // The comparison function is called directly with only the list's number and the two item data
  // filled in. These data are indices into the set, so 0 against 2 gives -1, 2 against 0 gives 1
  // and equal ones give 0.
  COMPAREITEMSTRUCT c = {};
  c.CtlID = IDC_HISTO_LISTE;
  const struct {
    LONG_PTR a, b;
    int r;
  } cas[] = {{0, 2, -1}, {2, 0, 1}, {3, 3, 0}, {-1, 0, -1}, {0, -1, -1}};
  for (const auto &k : cas) {
    c.itemData1 = (ULONG_PTR)k.a;
    c.itemData2 = (ULONG_PTR)k.b;
    EXPECT_EQ(k.r, CompareItemsHisto(&c)) << k.a << " " << k.b;
  }
}

// Needs no window, only the state. Each view has its own number as destination, 131 and 132 are
// other ways to 319 and 320, and a number not in the table, such as 7, falls back to 318. That
// last case follows 110, so it also shows the quote flag being cleared.
TEST(DestinationSaisieActe, FollowsTheCommandTable)
{
  ResetEtatFenetreHisto();
  const struct {
    int commande, destination, devis;
  } cas[] = {{318, 318, 0}, {319, 319, 0}, {131, 319, 0}, {320, 320, 0}, {132, 320, 0}, {110, 110, 1}, {7, 318, 0}};
  for (const auto &c : cas) {
    SetDestinationSaisieActe(c.commande);
    EXPECT_EQ(c.destination, GetDestinationSaisieActe()) << c.commande;
    EXPECT_EQ(c.devis, GetEtatFenetreHisto()->destinationDevis) << c.commande;
  }
  // Moved away from 318 first, otherwise the reset would have nothing to change and the check
  // would prove nothing.
  SetDestinationSaisieActe(320);
  ResetDestinationSaisieActe();
  EXPECT_EQ(318, GetDestinationSaisieActe());
  EXPECT_EQ(0, GetEtatFenetreHisto()->numDevisDestination);
}

namespace {

/* Lines of patient p written into SOINS.DAT as another workstation would. */
void EcritLignes(int32_t patient, int nb, int32_t premierNumero)
{
  // In a helper, a failed ASSERT returns from the helper only; the calling test goes on and fails
  // on its counts.
  ASSERT_EQ(1, OpenBtrSoin());
  for (int i = 0; i < nb; i++) {
    LigneHisto l = L(1, 'D', 'O', 1000 + i, "Soin du fichier");
    // The number has to be free for each call, which is why the callers pass starting numbers far
    // apart (1, 100, 200). The three lines of patient 5 get numbers 1 to 3 and dates 1240401 to
    // 1240403.
    l.soin.numPatient = patient;
    l.soin.date = 1240401 + i;
    l.soin.numSoin = premierNumero + i;
    *GetSoinW() = l.soin;
    // The insert writes whatever the shared work record holds, so the record is filled anew before
    // each call.
    EXPECT_EQ(B_OK, BtrSoinOperation(B_INSERT, 0));
  }
  BtrSoinOperation(B_CLOSE, 0);
}

}  // namespace

// The file holds 3 lines for patient 5 and 1 for patient 6, while the fixture's sets hold 16. The
// three counts differ, so each check tells where the displayed lines came from.
TEST_F(FenetreHistoTest, TheWindowFollowsThePatientAndItsFile)
{
  EcritLignes(5, 3, 1);
  EcritLignes(6, 1, 100);
  GetPatientsState()->client.numero = 5;
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(16, GuiItemCount(w, IDC_HISTO_LISTE)) << "the fixture's sets first";
  /* the patient change: the sets are read again from the file */
  ActualiseSchemaPatient();
  EXPECT_EQ(3, GuiItemCount(w, IDC_HISTO_LISTE));
  // The fixture's own hold is gone after the reading; what remains is the one of the window.
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);
  GetPatientsState()->client.numero = 6;
  ActualiseSchemaPatient();
  EXPECT_EQ(1, GuiItemCount(w, IDC_HISTO_LISTE)) << "nothing of the first patient left";
  /* a line written meanwhile shows after the next refresh */
  EcritLignes(6, 1, 200);
  RafraichitVuesHisto();
  EXPECT_EQ(2, GuiItemCount(w, IDC_HISTO_LISTE));
  EXPECT_EQ("Historique des soins: DUPONT Jean", GuiText(w, 0));
}

// No window is opened here, so the counter of 1 is the fixture's alone. The refresh brings it to 0
// and frees the set of every mode without reading new ones, since nothing would show them.
TEST_F(FenetreHistoTest, WithTheWindowAndTheChartClosedTheRefreshFillsNothing)
{
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);
  RafraichitVuesHisto();
  EXPECT_EQ(0, GetEtatSchema()->VerrouSchema);
  for (int k = 0; k < SCHEMA_NB_MODES; k++) EXPECT_FALSE(GetEtatSchema()->IndexSoinsSchema[k].bloc) << k;
  EXPECT_EQ(0, ActiveBoutonsHisto()) << "closed";
  EXPECT_EQ(0, DesactiveBoutonsHisto());
}

// Both functions return 1 when the window is there to act on; the test before this one covers the
// 0 returned when it is closed.
TEST_F(FenetreHistoTest, LineButtonsAreDisabledAndEnabledAgain)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(1, DesactiveBoutonsHisto());
  for (int id : {IDC_HISTO_AJOUTER, IDC_HISTO_MODIFIER, IDC_HISTO_SUPPRIMER}) EXPECT_FALSE(GuiIsEnabled(w, id)) << id;
  EXPECT_EQ(1, ActiveBoutonsHisto());
  for (int id : {IDC_HISTO_AJOUTER, IDC_HISTO_MODIFIER, IDC_HISTO_SUPPRIMER, IDC_HISTO_VUE_PLAN})
    EXPECT_TRUE(GuiIsEnabled(w, id)) << id;
}

TEST_F(FenetreHistoTest, TheListKeysPostTheirCommandsOnKeyDownOnly)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // A plain STATIC window is registered as the main window so that the commands meant for it (1208
  // and 1224) can be read from its queue.
  HWND principale = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
  GetAppHandles()->hMainWnd = principale;
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  // Empties the queue, so that a command left from the opening is not taken for the answer to the
  // first key.
  GuiPump();
  struct Cas {
    UINT vk;
    int ctrl;
    HWND cible;   /* where the command goes; null: nothing */
    int commande;
  } const cas[] = {
      {VK_INSERT, 0, w, IDC_HISTO_AJOUTER},     {VK_DELETE, 0, w, IDC_HISTO_SUPPRIMER},
      {'M', 0, w, IDC_HISTO_MODIFIER},          {'Q', 0, w, IDCANCEL},
      {'A', 0, w, IDC_HISTO_VUE_REALISES},      {'I', 0, w, IDC_HISTO_VUE_INITIAL},
      {'T', 0, w, IDC_HISTO_VUE_PLAN},          {'D', 0, w, IDC_HISTO_FILTRE_ACTES},
      {'F', 1, principale, 1208},               {VK_F11, 0, principale, 1224},
      {'F', 0, NULL, 0},                        {'X', 0, NULL, 0},
  };
  for (const Cas &c : cas) {
    // A new zeroed table for each case releases the Ctrl key of the previous one. The high bit,
    // 0x80, marks a key as held down; this is what tells Ctrl+F from F alone.
    BYTE clavier[256] = {};
    if (c.ctrl) clavier[VK_CONTROL] = 0x80;
    SetKeyboardState(clavier);
    for (UINT msg : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
      SendMessageA(liste, msg, c.vk, msg == WM_KEYUP ? 0xC0000001 : 1);
      MSG m;
      // PM_REMOVE takes the command out before it is delivered, so 'Q' does not close the window
      // and 'A' does not change the view in the middle of the loop. When no command is expected,
      // both windows are looked at.
      const int poste = PeekMessageA(&m, c.cible ? c.cible : w, WM_COMMAND, WM_COMMAND, PM_REMOVE) ||
                        (!c.cible && PeekMessageA(&m, principale, WM_COMMAND, WM_COMMAND, PM_REMOVE));
      if (msg == WM_KEYDOWN && c.cible) {
        // Stops the test here because m is not filled in when no message was found.
        ASSERT_TRUE(poste) << c.vk;
        EXPECT_EQ(c.commande, (int)LOWORD(m.wParam)) << c.vk;
        if (c.cible == w) {
          // The command carries the handle of the matching control, as if that button itself had
          // been pressed.
          EXPECT_EQ((LPARAM)GetDlgItem(w, c.commande), m.lParam) << c.vk;
        }
      } else {
        EXPECT_FALSE(poste) << c.vk << (msg == WM_KEYUP ? " up" : " down");
      }
    }
  }
  BYTE clavier[256] = {};
  SetKeyboardState(clavier);
  // The posted command was removed unread, so it is the key handler itself that unchecked the box.
  EXPECT_FALSE(GuiIsChecked(w, IDC_HISTO_FILTRE_ACTES)) << "D toggled box 144";
  EXPECT_EQ(0, SendMessageA(liste, WM_CHAR, 'a', 0));
  GetAppHandles()->hMainWnd = NULL;
  DestroyWindow(principale);
}

namespace {

RECT Rect(HWND w, int id)
{
  RECT r;
  GetChildRect(GetDlgItem(w, id), w, &r);
  return r;
}

}  // namespace

/* The splitter 65120: a drag moves the boundary of the label and code
 * columns, within 10 pixels of the list's left and 40 of the code column;
 * the column table follows; nothing while act entry is off (101 disabled). */
TEST_F(FenetreHistoTest, TheSplitterMovesTheCodeColumnWithinItsMargins)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  const RECT code = Rect(w, IDC_HISTO_ENTETE_CODE), liste = Rect(w, IDC_HISTO_LISTE);
  // The splitter is taken 5 pixels inside its left edge, and this distance is kept during the
  // drag: a cursor at prise + 30 puts the edge at code.left + 30, not at code.left + 35.
  const int y = (code.top + code.bottom) / 2, prise = code.left + 5;
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(prise, y));
  EXPECT_EQ(w, GetCapture());
  struct Cas {
    int x;        /* the cursor */
    int gauche;   /* where the splitter's left edge goes */
  } const cas[] = {
      {prise + 30, code.left + 30},
      {prise - 20, code.left - 20},
      {code.right + 50, code.right - 40},      /* the code column keeps 40 pixels */
      {liste.left - 100, liste.left + 10},     /* 10 pixels from the list's left */
  };
  for (const Cas &c : cas) {
    // The x travels in the low 16 bits of the parameter. For the last case liste.left - 100 can be
    // negative, so the window has to read it as a signed value.
    SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, y));
    const RECT s = Rect(w, IDC_HISTO_ENTETE_CODE), l = Rect(w, IDC_HISTO_ENTETE_LIBELLE);
    EXPECT_EQ(c.gauche, s.left) << c.x;
    EXPECT_EQ(code.right, s.right) << "the right edge stays";
    // When the splitter goes left of where the label column starts, that column ends with no width
    // instead of a negative one.
    EXPECT_EQ(c.gauche > l.left ? c.gauche : l.left, l.right) << "the label column ends at the splitter";
    // Fetched again after each move because the table is measured anew. Index 5 is the code
    // column, counting from the practice column at 0.
    const RECT *t = GetEtatFenetreHisto()->colonnes;
    ASSERT_TRUE(t != NULL);
    EXPECT_EQ(s.left, t[5].left) << "the column table is measured again";
  }
  SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(prise + 30, y));
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(prise + 30, y));
  EXPECT_NE(w, GetCapture());
  const int lache = Rect(w, IDC_HISTO_ENTETE_CODE).left;
  // The splitter stays at code.left + 30, where it was let go, although the cursor is 30 pixels
  // further.
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(prise + 60, y));
  EXPECT_EQ(lache, Rect(w, IDC_HISTO_ENTETE_CODE).left) << "released: moves do nothing";

  /* the layout written on closing is the one the next window takes */
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  PoseLignesSchema(Realises());
  w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(lache, Rect(w, IDC_HISTO_ENTETE_CODE).left);

  // Control 101, the add button, serves as the sign that act entry is off: with it disabled,
  // pressing on the splitter must not capture the mouse.
  EnableWindow(GetDlgItem(w, IDC_HISTO_AJOUTER), FALSE);
  const RECT s = Rect(w, IDC_HISTO_ENTETE_CODE);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(s.left + 5, y));
  EXPECT_NE(w, GetCapture()) << "no splitter while act entry is off";
}

namespace {

std::vector<int> g_destinations;
int g_fermetures = 0;
bool g_assistant = true;

// Says whether the assistant is there, takes a destination, and takes the request to close. The
// functions are plain pointers and can capture nothing, which is why they record into globals.
const HistoAssistantLink kFauxAssistant = {
    [] { return g_assistant; },
    [](int16_t d) {
      g_destinations.push_back(d);
      return 1;
    },
    [] {
      g_fermetures++;
      return 1;
    }};

}  // namespace

/* The assistant is given the destination on every view change but not
 * while the window starts; it is closed with the window when the chart is
 * closed, and the destination goes back to 318 then only. */
TEST_F(FenetreHistoTest, TheAssistantFollowsTheViewsAndClosesWithTheWindow)
{
  // The globals outlive a test, so each is set again before the link is installed.
  g_destinations.clear();
  g_fermetures = 0;
  g_assistant = true;
  SetHistoAssistantLink(&kFauxAssistant);
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_TRUE(g_destinations.empty()) << "nothing while initialising";
  HWND liste = GetDlgItem(w, IDC_HISTO_LISTE);
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_PLAN));
  // The key only posts its command; the pump has to run it before the next click, or the
  // destinations would arrive in another order.
  GuiPressKey(liste, 'I');
  GuiPump();
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_REALISES));
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_PLAN));
  EXPECT_EQ((std::vector<int>{320, 319, 318, 320}), g_destinations);

  /* with the chart open the destination outlives the window */
  HWND schema = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
  // Any window in this pane counts as an open chart. It must be there before the close below,
  // which then leaves both the assistant and the destination 320 alone.
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = schema;
  OuvreFermeFenetreHisto(0);
  EXPECT_EQ(0, g_fermetures);
  EXPECT_EQ(320, GetDestinationSaisieActe());
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
  DestroyWindow(schema);

  /* the chart closed: the assistant is closed and the destination is 318 */
  PoseLignesSchema(Realises());
  w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Puts the destination on 320 so that its return to 318 on closing can be seen.
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_PLAN));
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_EQ(1, g_fermetures);
  EXPECT_EQ(318, GetDestinationSaisieActe());
  /* without the assistant nothing is told */
  g_assistant = false;
  g_destinations.clear();
  PoseLignesSchema(Realises());
  w = Ouvre();
  // The view still changes, and the destination with it, but the link is not called: the list of
  // destinations stays empty and the count of closes stays at 1.
  ASSERT_EQ(1, GuiClick(w, IDC_HISTO_VUE_PLAN));
  OuvreFermeFenetreHisto(0);
  EXPECT_TRUE(g_destinations.empty());
  EXPECT_EQ(1, g_fermetures);
  EXPECT_EQ(320, GetDestinationSaisieActe()) << "no assistant: the destination stays";
  SetHistoAssistantLink(NULL);
}

namespace {

std::vector<std::string> g_appels;
HWND g_histoDent = NULL;

// Notes a call together with the counter at that moment, for example "liste@0". "+schema" is added
// if the chart is still enabled; no expected text has it, so a call made before the chart is
// disabled fails the comparison.
std::string Note(const char *nom)
{
  HWND schema = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  std::string n = std::string(nom) + "@" + std::to_string(GetEtatSchema()->VerrouSchema);
  if (schema && IsWindowEnabled(schema)) n += "+schema";
  return n;
}

// Records the steps of the refresh instead of doing them. The fifth function gives the tooth
// history window, or NULL when closed, and the sixth receives the quadrant and the tooth: "dent@2
// 24" means counter 2, quadrant 2, tooth 4.
const HistoSchemaOps kSchemaEnregistre = {
    [] {
      g_appels.push_back(Note("libere"));
      return 1;
    },
    [] {
      g_appels.push_back(Note("reset"));
      return 1;
    },
    [] {
      g_appels.push_back(Note("liste"));
      return 1;
    },
    [] {
      g_appels.push_back(Note("schema"));
      return 1;
    },
    [] { return g_histoDent; },
    [](int q, int t) {
      g_appels.push_back(Note("dent") + " " + std::to_string(q) + std::to_string(t));
      return 1;
    }};

}  // namespace

/* The full refresh in its order, with the window and the chart each open
 * or closed: the counter set to 0, the sets freed, the state reset, the
 * list filled and counted, the chart's sets rebuilt and counted, the tooth
 * history refilled at the kept tooth; the chart disabled meanwhile. */
TEST_F(FenetreHistoTest, TheFullRefreshCallsTheChartInItsOrder)
{
  SetHistoSchemaOps(&kSchemaEnregistre);
  HWND schema = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
  HWND dent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
  struct Cas {
    bool fenetre, chart, histoDent;
    std::vector<std::string> appels;
    // The value left at the end, one for each view refilled. With all open, the list is filled at
    // 0, the chart at 1 and the tooth history at 2, where the counter stays.
    int compteur;
  } const cas[] = {
      {false, false, false, {"libere@0"}, 0},
      {true, false, false, {"libere@0", "reset@0", "liste@0"}, 1},
      {false, true, false, {"libere@0", "reset@0", "schema@0"}, 1},
      {true, true, true, {"libere@0", "reset@0", "liste@0", "schema@1", "dent@2 24"}, 2},
  };
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  for (const Cas &c : cas) {
    // One window serves all the cases; emptying its entry in the pane table is enough for the
    // refresh to take it as closed.
    GetAppHandles()->hPanes[APP_PANE_HISTO] = c.fenetre ? w : NULL;
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = c.chart ? schema : NULL;
    g_histoDent = c.histoDent ? dent : NULL;
    // A leftover value that the refresh must drop before its first step, hence "libere@0" in every
    // case.
    GetEtatSchema()->VerrouSchema = 5;
    GetEtatSchema()->PositionCourante.quadrant = 2;
    GetEtatSchema()->PositionCourante.dent = 4;
    g_appels.clear();
    RafraichitVuesHisto();
    EXPECT_EQ(c.appels, g_appels) << c.fenetre << c.chart;
    EXPECT_EQ(c.compteur, GetEtatSchema()->VerrouSchema) << c.fenetre << c.chart;
    if (c.chart) {
      EXPECT_TRUE(IsWindowEnabled(schema)) << "enabled again at the end";
    }
  }
  // The window is registered again so that TearDown can find it and close it.
  GetAppHandles()->hPanes[APP_PANE_HISTO] = w;
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
  g_histoDent = NULL;
  SetHistoSchemaOps(NULL);
  DestroyWindow(dent);
  DestroyWindow(schema);
}

/* With the in-place observation editor open, a close and any command only
 * commit it; once it is gone the close closes. */
TEST_F(FenetreHistoTest, AnOpenObservationEditorIsCommittedFirst)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // An ordinary EDIT child bearing the number of the observation editor is enough for the window
  // to take the editor as open.
  HWND editeur = CreateWindowA("EDIT", "note", WS_CHILD | WS_VISIBLE, 10, 60, 80, 16, w,
                               (HMENU)(INT_PTR)IDC_HISTO_EDITEUR_OBS, GetModuleHandleA(NULL), NULL);
  ASSERT_TRUE(editeur != NULL);
  // Would lead to view 320 if it were carried out.
  SendMessageA(w, WM_COMMAND, IDC_HISTO_VUE_PLAN, 0);
  EXPECT_EQ(318, GetEtatTotauxHisto()->vue) << "the command only commits the editor";
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  ASSERT_TRUE(IsWindow(w)) << "the first close only commits the editor";
  EXPECT_EQ(w, GetAppHandles()->hPanes[APP_PANE_HISTO]);
  /* what committing the editor leaves: the editor gone */
  DestroyWindow(editeur);
  // The same message as before, now with no editor in the way, closes the window and clears its
  // pane entry.
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(GetAppHandles()->hPanes[APP_PANE_HISTO]);
}
