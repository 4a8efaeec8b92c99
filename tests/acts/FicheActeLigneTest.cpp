/* The care-line editor, dialog 361: opened modeless on fixture history
 * lines (an NGAP line, a CCAM line, a read-only 'I' line), what Accept and
 * Cancel leave in the line, and RecalculeLigneActe's refusals and fee. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/RecSoin.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives the care-line editor on lines built in memory and checks the bytes it leaves in them.
// LigneNgap builds a line, Ouvre361 opens the dialog on that same buffer, and a test then either
// clicks Accept or Cancel or calls RecalculeLigneActe directly with the open window. Fees come
// from small functions installed in the editor's link structures, so the expected amounts can be
// worked out by hand. These links and the globals below outlive a test, which is why SetUp and
// TearDown put them back.
int32_t g_base = 0;
int g_montantNul = 0;
// Reports the key as found and, unless g_base is set, returns ten times the coefficient.
// Coefficients come in hundredths, so 12,00 arrives as 1200 and gives the 12000 expected by the
// tests below.
int32_t BaseTest(const char *, int32_t coef, int32_t, int16_t *, int32_t *trouve)
{
  if (trouve) *trouve = 1;
  return g_base ? g_base : coef * 10;
}
void MontantNulTest(HWND, const char *) { g_montantNul++; }

/* A history line of act `code` with NGAP key SC, coefficient 12, tooth 36. */
std::vector<uint8_t> LigneNgap(const char *code = "SC12  ")
{
  // A line is one raw buffer with a soinW at its start and a soinW2 at byte 120. Both parts carry
  // a date, and they start out equal here; tests that need them to differ change one afterwards.
  std::vector<uint8_t> l(FICHE_LIGNE_LEN, 0);
  soinW *s = (soinW *)l.data();
  memcpy(s->codeActe, code, 6);
  s->date = GetDateActeCourant();
  s->cabinet = 1;
  s->zones[0] = 36;
  s->famille = 1;
  memcpy(s->libelle, "Soin conservateur   ", 20);
  // Text fields have a fixed width and no terminator, so they are filled with memcpy and read back
  // with an explicit length.
  memcpy(s->lettreCle, "SC", 2);
  s->coef = 1200;
  s->colonne = 'S';
  s->montantS = 2880;
  memcpy(s->impression, "ONN", 3);
  memcpy(s->depassement, "     ", 5);
  s->euro = 'O';
  ((soinW2 *)(l.data() + 120))->date = s->date;
  return l;
}

class FicheActeLigneTest : public FicheActeHoteTest {
protected:
  // The base SetUp comes first because the act and the key are written into the tables it
  // prepares. The link is installed before a test can open the dialog, so the first fee asked for
  // already comes from BaseTest.
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    Qxbtt_ResetForTest();
    g_base = 0;
    g_montantNul = 0;
    FicheActeSoinsLink s = {};
    s.calculBaseSecuActe = BaseTest;
    s.messageMontantCCAMNul = MontantNulTest;
    SetFicheActeSoinsLink(&s);
    EcritActe("SC12  ", "01", "Soin conservateur");
    /* the key SC of the practice */
    InsereCle("SC   ", 240, "OOO");
    ASSERT_EQ(1, ReadCodeSS("SC"));
  }
  /* A key of practice 1 worth `valeur` at every date, in its currency. */
  void InsereCle(const char *code5, int32_t valeur, const char *devises)
  {
    ASSERT_EQ(1, OpenBtrCodeSS());
    CodeSecuRec *c = GetCodeSSRecord();
    // The record buffer is shared, so it is cleared before filling; otherwise a field left by an
    // earlier key would be inserted with this one. The code must be given padded to five
    // characters and the currency as three letters.
    memset(c, 0, sizeof *c);
    memcpy(c->cabinet, "01", 2);
    memcpy(c->code, code5, 5);
    c->montant[0] = valeur;
    memcpy(c->devise, devises, 3);
    ASSERT_EQ(0, BtrCodeSSOperation(B_INSERT, NULL));
    BtrCodeSSOperation(B_CLOSE, NULL);
    // The cache is emptied after the insert so that the next look-up reads the new key and not an
    // answer kept from before it existed.
    ViderCacheCodeSS();
  }
  // The links are taken away before the base TearDown, which also closes a dialog the test left
  // open. A test that closes the dialog itself must therefore set host_ to NULL.
  void TearDown() override
  {
    SetFicheActeSoinsLink(NULL);
    Qxbtt_ResetForTest();
    FicheActeHoteTest::TearDown();
  }
  // The dialog receives the vector's own data pointer and writes through it, so the vector must
  // outlive the dialog and must not be resized while it is open. A failed ASSERT in here leaves
  // this helper alone; the calling test goes on.
  void Ouvre361(std::vector<uint8_t> &ligne)
  {
    ligne_ = &ligne;
    host_ = GuiOpenDialog(IDD_FICHE_ACTE_LIGNE, FicheActeLigne_DlgProc, (LPARAM)ligne.data());
    ASSERT_TRUE(host_ != NULL);
    GuiPump(30);
  }
  HWND Page(int onglet) { return GetPageFicheActe(host_, onglet); }
  std::vector<uint8_t> *ligne_ = NULL;
};

}  // namespace

TEST_F(FicheActeLigneTest, WithoutALineNothingOpens)
{
  // Neither call gets as far as a window. Note that 0 is also what RecalculeLigneActe answers when
  // a recalculation succeeds, so the return value does not tell the two apart.
  EXPECT_EQ(0, ShowFicheActeLigne(NULL, NULL));
  EXPECT_EQ(0, RecalculeLigneActe(NULL, NULL, 1));
}

TEST_F(FicheActeLigneTest, OpensOnTheLinesTeethWithItsCodeAndLabel)
{
  std::vector<uint8_t> l = LigneNgap();
  Ouvre361(l);
  EXPECT_EQ("SC12", GuiText(host_, IDC_FICHE_CODE));
  EXPECT_EQ("Soin conservateur", GuiText(host_, IDC_FICHE_LIBELLE));
  char titre[128];
  GetWindowTextA(host_, titre, sizeof titre);
  EXPECT_EQ(ResText(IDS_FICHE_TITRE_MODIFIER), titre);
  EXPECT_TRUE(Page(IDC_ONGLET_CHARGES) == NULL) << "no charges page";
  EXPECT_TRUE(GetDlgItem(host_, IDC_ONGLET_CHARGES) == NULL) << "nor its tab";
  EXPECT_EQ(IDC_ONGLET_DENTS, GetOngletVisible(host_));
  // A tooth's check box has the number 500 plus the tooth: zone 36 of the line gives 536, and 546
  // is read back as 46 in the Accept test.
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(Page(IDC_ONGLET_DENTS), 536));
  EXPECT_EQ(1, GetFicheActeEtat()->appelant);
  EXPECT_FALSE(GuiIsVisible(Page(IDC_ONGLET_DENTS), IDC_DENTS_COCHE_800));
  /* one column on page 351 */
  ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
  GuiPump(20);
  HWND t = Page(IDC_ONGLET_TARIF);
  EXPECT_TRUE(GuiIsVisible(t, IDC_TARIF_MONTANT1));
  EXPECT_FALSE(GuiIsVisible(t, IDC_TARIF_MONTANT2));
  EXPECT_FALSE(GuiIsVisible(t, IDC_TARIF_MONTANT3));
  for (int o : {IDC_ONGLET_TARIF, IDC_ONGLET_COMPLEMENTS, IDC_ONGLET_DENTS, IDC_ONGLET_MODIFICATEURS}) {
    ClickOngletFicheActe(host_, o);
    GuiPump(20);
    GuiSaveScreenshot(host_, ("fiche-ligne-361-" + std::to_string(o)).c_str());
  }
}

TEST_F(FicheActeLigneTest, AReadOnlyLineKeepsOnlyItsLabelAndObservation)
{
  std::vector<uint8_t> l = LigneNgap();
  // The mark is set before opening because the editor decides there which controls it disables.
  l[102] = 'I';
  Ouvre361(l);
  EXPECT_FALSE(GuiIsEnabled(host_, IDC_FICHE_CODE));
  EXPECT_FALSE(GuiIsEnabled(host_, IDC_FICHE_FAMILLE));
  EXPECT_FALSE(GuiIsEnabled(host_, IDC_FICHE_RELIRE));
  EXPECT_TRUE(GuiIsEnabled(host_, IDC_FICHE_LIBELLE));
  EXPECT_TRUE(GuiIsEnabled(Page(IDC_ONGLET_COMPLEMENTS), IDC_COMPL_OBSERVATION));
  EXPECT_FALSE(GuiIsEnabled(Page(IDC_ONGLET_COMPLEMENTS), IDC_COMPL_COPIE_OBS));
  EXPECT_FALSE(GuiIsEnabled(Page(IDC_ONGLET_TARIF), IDC_TARIF_COEF1));
  EXPECT_FALSE(GuiIsEnabled(Page(IDC_ONGLET_DENTS), 511));
}

TEST_F(FicheActeLigneTest, CancelLeavesTheLineAsItWas)
{
  std::vector<uint8_t> l = LigneNgap();
  // The copy is taken before the dialog opens, so a byte changed by the opening alone would also
  // show up in the final comparison.
  const std::vector<uint8_t> avant = l;
  Ouvre361(l);
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Autre");
  CheckDlgButton(Page(IDC_ONGLET_DENTS), 511, BST_CHECKED);
  GuiClick(host_, IDCANCEL);
  EXPECT_EQ(0, GetFicheActeEtat()->resultat);
  EXPECT_EQ(avant, l);
}

TEST_F(FicheActeLigneTest, AcceptWritesThePagesAndTheFee)
{
  std::vector<uint8_t> l = LigneNgap();
  Ouvre361(l);
  GuiSetText(host_, IDC_FICHE_CODE, "SC12");
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Obturation");
  HWND t = Page(IDC_ONGLET_TARIF);
  SetDlgItemMontant(t, IDC_TARIF_MONTANT1, 0);  /* no amount: the base */
  // Entry 1 of the print list is what turns the line's \"ONN\" into the \"NON\" checked below.
  SendDlgItemMessageA(t, IDC_TARIF_IMPRESSION, CB_SETCURSEL, 1, 0);
  HWND d = Page(IDC_ONGLET_DENTS);
  CheckDlgButton(d, 536, BST_UNCHECKED);
  CheckDlgButton(d, 546, BST_CHECKED);
  SetObsActeTexte(host_, "Nouvelle observation");
  // Text put in by program does not count as typed, so the edit control's modified flag is raised
  // by hand; it is how the editor knows that the observation has changed.
  SendDlgItemMessageA(Page(IDC_ONGLET_COMPLEMENTS), IDC_COMPL_OBSERVATION, EM_SETMODIFY, TRUE, 0);
  EXPECT_EQ("SC", GuiText(t, IDC_TARIF_LETTRE)) << "the line's key on page 351";
  EXPECT_EQ("12,00", GuiText(t, IDC_TARIF_COEF1));
  GuiClick(host_, IDC_FICHE_ACCEPTER);
  EXPECT_EQ(1, GetFicheActeEtat()->resultat);
  const soinW *s = (const soinW *)l.data();
  EXPECT_EQ("SC12  ", std::string(s->codeActe, 6));
  EXPECT_EQ("Obturation          ", std::string(s->libelle, 20));
  EXPECT_EQ("NON", std::string(s->impression, 3));
  EXPECT_EQ(46, s->zones[0]);
  EXPECT_EQ(12000, s->montantS) << "the base of SC x 12 (the test's base service)";
  // The line's category is S, so the whole fee belongs in montantS and the two other categories
  // must be empty.
  EXPECT_EQ(0, s->montantA + s->montantC);
  // Taking the observation hands the memory block over to the caller, who unlocks and frees it.
  // The line no longer has one afterwards, as the last check shows.
  HGLOBAL obs = PrendObservationLigne(l.data());
  ASSERT_TRUE(obs != NULL);
  EXPECT_STREQ("Nouvelle observation", (const char *)GlobalLock(obs));
  GlobalUnlock(obs);
  GlobalFree(obs);
  EXPECT_TRUE(GetObservationLigne(l.data()) == NULL);
}

TEST_F(FicheActeLigneTest, RefusedTeethOrCodeLeaveTheLineUntouched)
{
  std::vector<uint8_t> l = LigneNgap();
  soinW2 *d2 = (soinW2 *)(l.data() + 120);
  d2->flags = SOIN2_FLAG_CCAM;
  memcpy(d2->codeCCAM, "HBMD049", 7);
  Ouvre361(l);
  SetDlgItemTextA(Page(IDC_ONGLET_TARIF), IDC_TARIF_CCAM, "HBMD049");
  // Taken after the opening, unlike in the Cancel test: the comparison covers what the refused
  // recalculation does and nothing else.
  const std::vector<uint8_t> avant = l;
  Qxbtt_SetControleDentsPourTests(0, 3, 1, 0);
  QxMsgScript_Answer(IDNO);
  // A refusal answers the number of the control to correct, here the tooth control 800, and leaves
  // even the fields already read unwritten.
  EXPECT_EQ(IDC_DENTS_COCHE_800, RecalculeLigneActe(host_, l.data(), 1));
  EXPECT_EQ(avant, l);
  /* a code that is no CCAM code at the date is not a CCAM act: the key's base */
  Qxbtt_ResetForTest();
  // The forced tooth refusal is lifted first, or it would end this call too. With the code field
  // empty the line goes back to a key act and loses the CCAM flag it was given above.
  SetDlgItemTextA(Page(IDC_ONGLET_TARIF), IDC_TARIF_CCAM, "");
  EXPECT_EQ(0, RecalculeLigneActe(host_, l.data(), 1));
  EXPECT_EQ(0, ((soinW2 *)(l.data() + 120))->flags & SOIN2_FLAG_CCAM);
}

namespace {
PackedDate g_naissance = 0;
PackedDate Naissance(void) { return g_naissance; }
}  // namespace

TEST_F(FicheActeLigneTest, AChildsPermanentToothShowsAndReadsTheChildsColumn)
{
  SYSTEMTIME st;
  GetLocalTime(&st);
  // Born on 1 January eight years before the current year, the patient is eight on whatever day
  // the test runs, while tooth 36 of the line is a permanent one.
  g_naissance = MakePackedDate(st.wYear - 8, 1, 1);
  SetDateNaissancePatientFn(Naissance);
  std::vector<uint8_t> l = LigneNgap();
  Ouvre361(l);
  HWND t = Page(IDC_ONGLET_TARIF);
  ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
  GuiPump(20);
  EXPECT_FALSE(GuiIsVisible(t, IDC_TARIF_MONTANT1));
  EXPECT_FALSE(GuiIsVisible(t, IDC_TARIF_TITRE_COEF1));
  EXPECT_TRUE(GuiIsVisible(t, IDC_TARIF_MONTANT2));
  RECT a, e;
  GetChildRect(GetDlgItem(t, IDC_TARIF_MONTANT1), t, &a);
  GetChildRect(GetDlgItem(t, IDC_TARIF_MONTANT2), t, &e);
  EXPECT_EQ(a.left, e.left) << "the child's amount in the adult's place";
  GuiSaveScreenshot(host_, "fiche-ligne-361-enfant");
  // The hidden adult field gets a different amount on purpose: finding 3100 in the line, and not
  // 9999, proves which column Accept has read.
  SetDlgItemMontant(t, IDC_TARIF_MONTANT1, 9999);
  SetDlgItemMontant(t, IDC_TARIF_MONTANT2, 3100);
  GuiClick(host_, IDC_FICHE_ACCEPTER);
  // The birth date function is global, so it is removed as soon as Accept has used it.
  SetDateNaissancePatientFn(NULL);
  EXPECT_EQ(1, GetFicheActeEtat()->resultat);
  EXPECT_EQ(3100, ((const soinW *)l.data())->montantS);
}

namespace {
// Two different surcharges, so the total tells which one was added: 12000 becomes 12500 for the
// night and 12300 for Sunday. With both flags 12500 is expected, not 12800, as the night excludes
// Sunday.
void MajorationsTest(int32_t, int32_t, const char *, int32_t *nuit, int32_t *dimanche)
{
  *nuit = 500;
  *dimanche = 300;
}
}  // namespace

TEST_F(FicheActeLigneTest, RecalculeLigneActeFeesByKeyQualifierMajorationAndCategory)
{
  // Starts from a copy of the installed link and adds one function; a blank structure would drop
  // BaseTest and with it the base fee of these cases.
  FicheActeSoinsLink s = *GetFicheActeSoinsLink();
  s.calculMajorationsNuitDimanche = MajorationsTest;
  SetFicheActeSoinsLink(&s);
  // saisi is the amount typed on the page in hundredths, 0 meaning none. colonne is the index in
  // the category list: 0, 1 and 2 give 'S', 'A' and 'C' in the line.
  struct Cas {
    const char *nom, *cle, *qualif;
    int32_t saisi;
    int colonne;
    uint16_t flags;
    char categorie;
    int32_t attendu;
  } cas[] = {
      {"a valid key without an amount: the base", "SC", "", 0, 0, 0, 'S', 12000},
      {"an amount typed stays, category A", "SC", "", 5000, 1, 0, 'A', 5000},
      {"category C", "SC", "", 0, 2, 0, 'C', 12000},
      {"an unknown key has no base", "XX", "", 0, 0, 0, 'S', 0},
      {"an overrun G keeps no amount", "SC", "G", 0, 0, 0, 'S', 0},
      {"night added once on the base", "SC", "", 0, 0, SOIN2_FLAG_NUIT, 'S', 12500},
      {"Sunday added once on the base", "SC", "", 0, 0, SOIN2_FLAG_DIMANCHE, 'S', 12300},
      {"night before Sunday", "SC", "", 0, 0, SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE, 'S', 12500},
      {"an unchanged night on a typed amount", "SC", "", 5000, 0, SOIN2_FLAG_NUIT, 'S', 5000},
  };
  std::vector<uint8_t> l = LigneNgap();
  Ouvre361(l);
  HWND t = Page(IDC_ONGLET_TARIF);
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // The dialog stays open on l while every case recalculates a fresh line, so nothing carries
    // over in the line. The page does keep its fields, and a recalculation writes the amount back
    // there, so each case sets them again.
    std::vector<uint8_t> ligne = LigneNgap();
    ((soinW2 *)(ligne.data() + 120))->flags = c.flags;
    SetDlgItemTextA(t, IDC_TARIF_LETTRE, c.cle);
    SetDlgItemTextA(t, IDC_TARIF_QUALIF1, c.qualif);
    SetDlgItemMontant(t, IDC_TARIF_MONTANT1, c.saisi);
    SendDlgItemMessageA(t, IDC_TARIF_COLONNE, CB_SETCURSEL, (WPARAM)c.colonne, 0);
    EXPECT_EQ(0, RecalculeLigneActe(host_, ligne.data(), 1));
    const soinW *r = (const soinW *)ligne.data();
    EXPECT_EQ(c.categorie, r->colonne);
    EXPECT_EQ(c.attendu, c.categorie == 'A' ? r->montantA : c.categorie == 'C' ? r->montantC : r->montantS);
    // LigneNgap starts with 2880 in montantS. In the category A case the sum is 5000 only if that
    // old amount was cleared, otherwise it would be 7880.
    EXPECT_EQ(c.attendu, r->montantS + r->montantA + r->montantC) << "one category only";
    EXPECT_EQ(c.attendu, GetDlgItemMontant(t, IDC_TARIF_MONTANT1)) << "shown on page 351";
  }
  /* without write back the line stays as it was */
  std::vector<uint8_t> ligne = LigneNgap();
  const std::vector<uint8_t> avant = ligne;
  SetDlgItemTextA(t, IDC_TARIF_LETTRE, "SC");
  // The last argument decides whether the line is written; with 0 the call still answers 0.
  EXPECT_EQ(0, RecalculeLigneActe(host_, ligne.data(), 0));
  EXPECT_EQ(avant, ligne);
}

TEST_F(FicheActeLigneTest, ACcamLineTakesTheReferenceFee)
{
  std::vector<uint8_t> l = LigneNgap();
  memcpy(((soinW2 *)(l.data() + 120))->codeCCAM, "HBMD049", 7);
  // The texts are registered before the opening because the dialog shows them as it comes up.
  Qxbtt_SetTextesCCAMPourTests("HBMD049", "Associable avec HBQK002", "Note sur la couronne");
  Ouvre361(l);
  EXPECT_EQ("Associable avec HBQK002", GuiText(host_, IDC_LIGNE_TEXTE_ASSOCIATION));
  EXPECT_EQ("Note sur la couronne", GuiText(host_, IDC_LIGNE_TEXTE_NOTE));
  GuiSaveScreenshot(host_, "fiche-ligne-361-ccam");
  HWND t = Page(IDC_ONGLET_TARIF);
  SetDlgItemTextA(t, IDC_TARIF_CCAM, "HBMD049");
  SetDlgItemMontant(t, IDC_TARIF_MONTANT1, 0);
  SendDlgItemMessageA(t, IDC_TARIF_COLONNE, CB_SETCURSEL, 0, 0);
  ASSERT_EQ(0, RecalculeLigneActe(host_, l.data(), 1));
  const soinW2 *d = (const soinW2 *)(l.data() + 120);
  // The line was given a code but no CCAM flag, so the recalculation must have set the flag from
  // the page's code field.
  EXPECT_TRUE(d->flags & SOIN2_FLAG_CCAM);
  EXPECT_EQ("HBMD049", std::string(d->codeCCAM));
  const int32_t reference = GetMontantActeCCAM(1, d, 0, 0, ContexteBS());
  // Excludes 0 and 1, so that the equality below compares a real fee and cannot pass on two empty
  // results.
  EXPECT_GT(reference, 1);
  EXPECT_EQ(reference, ((const soinW *)l.data())->montantS);
}

namespace {
int g_questions = 0;
// Counts its calls and answers No, so the test can tell that the question was put exactly once.
int SansMontantNon(HWND, const char *)
{
  g_questions++;
  return IDNO;
}
}  // namespace

TEST_F(FicheActeLigneTest, ACcamCodeWithoutAFeeIsAskedAndNoNamesField170)
{
  std::vector<uint8_t> l = LigneNgap();
  ((soinW2 *)(l.data() + 120))->date = 0;  /* no fee at that date */
  ((soinW2 *)(l.data() + 120))->baseCCAM = 4321;
  FicheActeSchemaLink schema = *GetFicheActeSchemaLink();
  schema.questionCodeSansMontant = SansMontantNon;
  SetFicheActeSchemaLink(&schema);
  Ouvre361(l);
  HWND t = Page(IDC_ONGLET_TARIF);
  SetDlgItemTextA(t, IDC_TARIF_CCAM, "HBMD049");
  SetDlgItemMontant(t, IDC_TARIF_MONTANT1, 0);
  g_questions = 0;
  // After No, the answer names the CCAM field as the one to correct, yet the line has been
  // written: unlike refused teeth, this refusal leaves the stored tariff 4321 as the amount.
  EXPECT_EQ(IDC_TARIF_CCAM, RecalculeLigneActe(host_, l.data(), 1));
  EXPECT_EQ(1, g_questions);
  EXPECT_EQ(4321, ((const soinW *)l.data())->montantS) << "the line's own CCAM tariff";
}

namespace {
int g_styleStocke;
// Leaves a recognisable code in the line, so both the call and its effect can be checked.
void StyleTest(uint8_t *ligne)
{
  g_styleStocke++;
  ((soinW *)ligne)->codeGraphique = 4242;
}
// Handles no message at all; giving the link a dialog procedure is enough for the editor to have a
// style page.
INT_PTR CALLBACK PageStyleMuette(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
}  // namespace

/* The line's euro state follows its key's currency at the line's date, or
 * the euro period; the drawing style is stored into the line only where the
 * editor shows the style page. */
TEST_F(FicheActeLigneTest, TheEuroStateAndTheDrawingStyleOfTheRecomputedLine)
{
  InsereCle("SF   ", 1500, "NNN");
  struct Cas {
    const char *nom, *cle;
    // 0 keeps the date LigneNgap has set, which falls in the euro period.
    int32_t date;
    char euro;
  } cas[] = {
      {"a key in francs before the euro", "SF", 990601, 'N'},
      {"a key in francs in the euro period", "SF", 0, 'O'},
      {"a key in euros before the euro", "SC", 990601, 'O'},
  };
  std::vector<uint8_t> l = LigneNgap();
  Ouvre361(l);
  HWND t = Page(IDC_ONGLET_TARIF);
  for (const Cas &k : cas) {
    SCOPED_TRACE(k.nom);
    std::vector<uint8_t> ligne = LigneNgap();
    soinW *s = (soinW *)ligne.data();
    if (k.date) s->date = k.date;
    // A value the editor does not use, so an 'O' or 'N' found afterwards was written by the
    // recalculation and is not left from LigneNgap.
    s->euro = '?';
    SetDlgItemTextA(t, IDC_TARIF_LETTRE, k.cle);
    EXPECT_EQ(0, RecalculeLigneActe(host_, ligne.data(), 1));
    EXPECT_EQ(k.euro, s->euro);
  }
  // Ouvre361 overwrites host_, so the open dialog is closed first; otherwise its handle would be
  // lost and TearDown could not close it.
  GuiClose(host_);
  host_ = NULL;

  for (int avecPage = 0; avecPage < 2; avecPage++) {
    SCOPED_TRACE(avecPage ? "with the style page" : "without it");
    FicheActeSchemaLink schema = *GetFicheActeSchemaLink();
    schema.enregistreStyleDansActe = StyleTest;
    schema.styleActeDlgProc = avecPage ? PageStyleMuette : NULL;
    SetFicheActeSchemaLink(&schema);
    g_styleStocke = 0;
    std::vector<uint8_t> ligne = LigneNgap();
    ((soinW *)ligne.data())->codeGraphique = 17;
    Ouvre361(ligne);
    EXPECT_EQ(avecPage != 0, Page(IDC_ONGLET_STYLE) != NULL);
    EXPECT_EQ(0, RecalculeLigneActe(host_, ligne.data(), 1));
    // Without the page the function is not called and code 17 stays; with it there is one call and
    // the code becomes 4242.
    EXPECT_EQ(avecPage, g_styleStocke);
    EXPECT_EQ(avecPage ? 4242 : 17, ((soinW *)ligne.data())->codeGraphique) << "the line's own drawing code kept";
    GuiClose(host_);
    host_ = NULL;
  }
}
