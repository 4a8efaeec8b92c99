/* The history list's totals, settled line, code tally, practice visibility
 * and the filling of list 100 over loaded line sets. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <vector>

#include "C/care/ComptePatient.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/tables/EuroConversion.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// Builds one care line, amounts in hundredths, with euro 'O' for euros and 'N' for the former
// francs. The date counter moves on at each call, so lines built one after the other have
// distinct, rising dates although patient, practice and act code are the same. The care number
// stays 0 from the memset.
LigneHisto L(char type, char euro, int32_t s, int32_t a = 0, int32_t c = 0, uint8_t flags = 0)
{
  static int32_t date = 1240101;
  LigneHisto l;
  memset(&l, 0, sizeof l);
  memcpy(l.soin.codeActe, "SC12  ", 6);
  memcpy(l.soin.lettreCle, "SC   ", 5);
  l.soin.numPatient = 5;
  l.soin.date = ++date;
  l.soin.cabinet = 1;
  l.soin.type = type;
  l.soin.euro = euro;
  l.soin.montantS = s;
  l.soin.montantA = a;
  l.soin.montantC = c;
  l.soin.flags = flags;
  l.soin.coef = 100;
  return l;
}

// Same line as L gives for an act of 10,00 euros, but marked as CCAM, so the tally goes by
// codeCCAM and not by the key letters. Exactly 7 characters are copied, without a terminator: pass
// a code of at least that length.
LigneHisto Ccam(const char *code)
{
  LigneHisto l = L('D', 'O', 1000);
  l.soin2.flags = SOIN2_FLAG_CCAM;
  memcpy(l.soin2.codeCCAM, code, 7);
  return l;
}

// The totals, the practice settings and the pane handle are process-wide, so each test sets them
// on entry and puts the totals and the handle back on exit. A test that makes a window stores it
// in fenetre_, which hands its destruction to TearDown.
class HistoTotauxTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetEtatTotauxHisto();
    GetFrameState()->cabinets.nbCabinets = 3;
    // In hundredths: a balance of 0,50 is within the tolerance and counts as settled, one of 4,00
    // stays open. The amounts in the tests below are chosen around this 100.
    GetFrameState()->cabinets.balanceTolerance = 100;
    memset(&GetFrameState()->cabinets.current, 0, sizeof(ConstWRecord));
    RazTotauxHisto();
  }
  void TearDown() override
  {
    LibereLignesSchema();
    // Destroying the parent destroys its child controls too, so the tests keep no handle of theirs
    // for cleaning up. The pane handle is then cleared so that no later test reaches a dead
    // window.
    if (fenetre_) DestroyWindow(fenetre_);
    GetAppHandles()->hPanes[APP_PANE_HISTO] = NULL;
    ResetEtatTotauxHisto();
    ActeTablesTest::TearDown();
  }
  // Column 0 holds the S amounts and column 1 the A amounts; groups ending in _F are in francs,
  // those in _E in euros.
  static int32_t T(int groupe, int c) { return GetEtatTotauxHisto()->totaux[groupe][c]; }
  HWND fenetre_ = NULL;
};

}  // namespace

// 10000 less 9950 leaves 50, under the tolerance of 100, so care, payments and balance of column 0
// all go back to 0 and the remaining 50 is dropped. Column 1 is judged alone: its 400 is over the
// tolerance and stays.
TEST_F(HistoTotauxTest, APaymentUnderTheThresholdResetsItsColumn)
{
  LigneHisto soin = L('D', 'O', 10000, 400);
  AjouteTotauxLigne(&soin.soin);
  EXPECT_EQ(10000, T(TOTAL_SOINS_E, 0));
  EXPECT_EQ(10000, T(TOTAL_SOLDE_E, 0));
  LigneHisto paiement = L('P', 'O', 9950, 0);
  AjouteTotauxLigne(&paiement.soin);
  EXPECT_EQ(0, T(TOTAL_SOINS_E, 0)) << "settled under the threshold: the column starts again";
  EXPECT_EQ(0, T(TOTAL_REGLEMENTS_E, 0));
  EXPECT_EQ(0, T(TOTAL_SOLDE_E, 0));
  EXPECT_EQ(400, T(TOTAL_SOINS_E, 1)) << "the other column is still open";
  EXPECT_EQ(400, T(TOTAL_SOLDE_E, 1));
}

// A balance can be zero across currencies while neither group is zero by itself. 20000 in francs
// is about 3049 in euros, so the payment is about 4049: the euro group stands at 1000 - 4049 =
// -3049, which the converted francs cancel.
TEST_F(HistoTotauxTest, CurrenciesAreSummedApartAndOnlyConvertedForTheZeroTest)
{
  LigneHisto francs = L('D', 'N', 20000);
  AjouteTotauxLigne(&francs.soin);
  LigneHisto euros = L('D', 'O', 1000);
  AjouteTotauxLigne(&euros.soin);
  EXPECT_EQ(20000, T(TOTAL_SOINS_F, 0));
  EXPECT_EQ(1000, T(TOTAL_SOINS_E, 0));

  /* a euro payment that clears the francs: both groups' column 0 go */
  LigneHisto paiement = L('P', 'O', ConvertitFrancsEnEuros(20000) + 1000);
  AjouteTotauxLigne(&paiement.soin);
  for (int g = 0; g < TOTAL_NB_GROUPES; g++) {
    // The two TOTAL_COURANT groups are left out of the check; nothing is asserted about what they
    // hold after a reset.
    if (g != TOTAL_COURANT_F && g != TOTAL_COURANT_E) {
      EXPECT_EQ(0, T(g, 0)) << "group " << g;
    }
  }
}

// The filter is exclusive both ways: at 0 only lines without SOIN_FLAG_A_PART count, at 1 only
// lines with it. A line of type 'F' adds nothing under either setting, even when its flag matches
// the filter.
TEST_F(HistoTotauxTest, DocumentsAndTheSetApartFilter)
{
  struct Cas {
    int filtreAPart;
    uint8_t flags;
    char type;
    int32_t attendu;
  } cas[] = {
      {0, 0, 'D', 5000},
      {0, SOIN_FLAG_A_PART, 'D', 0},
      {1, SOIN_FLAG_A_PART, 'D', 5000},
      {1, 0, 'D', 0},
      {0, 0, 'F', 0},
      {1, SOIN_FLAG_A_PART, 'F', 0},
  };
  for (const Cas &c : cas) {
    // Each row starts from empty totals, otherwise the 5000 of an earlier row would still be
    // there. The filter is set after the reset, so the row does not depend on what the reset does
    // to it.
    RazTotauxHisto();
    GetEtatTotauxHisto()->seulementAPart = c.filtreAPart;
    LigneHisto l = L(c.type, 'O', 5000, 0, 0, c.flags);
    AjouteTotauxLigne(&l.soin);
    EXPECT_EQ(c.attendu, T(TOTAL_SOINS_E, 0)) << c.filtreAPart << " " << (int)c.flags << " " << c.type;
    EXPECT_EQ(0, TestSoldeAtteintLigne(&l.soin));
  }
}

// TestSoldeAtteintLigne keeps its own running account from one call to the next, as no line is
// added to the totals here, so the order of the calls matters. 6560 in francs is 1000 in euros,
// which the payment clears exactly. The last call comes with the account already at zero and still
// gives 0, since that line pays nothing.
TEST_F(HistoTotauxTest, SettledLineIsThePaymentThatBringsTheAccountToZero)
{
  LigneHisto soin = L('D', 'N', 6560), paiement = L('P', 'O', 1000), vide = L('P', 'O', 0);
  EXPECT_EQ(0, TestSoldeAtteintLigne(&soin.soin));
  EXPECT_EQ(0, TestSoldeAtteintLigne(&vide.soin)) << "zero open, but a line without amounts";
  EXPECT_EQ(1, TestSoldeAtteintLigne(&paiement.soin)) << "6560 F less 10,00 euros";
  EXPECT_EQ(0, TestSoldeAtteintLigne(&vide.soin));
}

TEST_F(HistoTotauxTest, CodeTallyKeepsNineSlotsAndCountsNgapOnlyForKnownLetters)
{
  // Ten distinct codes for nine slots: the first nine take them in order of arrival, and the tenth
  // finds none.
  const char *codes[10] = {"HBJD001", "HBJD002", "HBJD003", "HBJD004", "HBJD005",
                           "HBJD006", "HBJD007", "HBJD008", "HBJD009", "HBJD010"};
  for (const char *c : codes) {
    LigneHisto l = Ccam(c);
    CompteCodeLigne(&l.soin, &l.soin2);
  }
  // A code that already has a slot is still counted when all are taken, so HBJD001 goes to 2.
  // HBJD010 is refused again later: a full tally never gives up a slot for a newcomer.
  LigneHisto encore = Ccam("HBJD001");
  EXPECT_EQ(1, CompteCodeLigne(&encore.soin, &encore.soin2));
  const EtatTotauxHisto *e = GetEtatTotauxHisto();
  EXPECT_EQ(2, e->comptes[0]);
  EXPECT_STREQ("HBJD009", e->codes[8]);
  LigneHisto dixieme = Ccam("HBJD010");
  EXPECT_EQ(0, CompteCodeLigne(&dixieme.soin, &dixieme.soin2));

  RazTotauxHisto();
  LigneHisto ngap = L('D', 'O', 1000);
  // Replaces the "SC" letters set by L. The line has no CCAM flag, so these letters decide whether
  // it is counted.
  memcpy(ngap.soin.lettreCle, "ZZZZZ", 5);
  EXPECT_EQ(0, CompteCodeLigne(&ngap.soin, &ngap.soin2)) << "letters CODESECU does not know";
  EXPECT_EQ(0, GetEtatTotauxHisto()->comptes[0]);
  /* Letters refused once stay refused from one recount to the next, until
   * the table changes. */
  RazTotauxHisto();
  EXPECT_EQ(0, CompteCodeLigne(&ngap.soin, &ngap.soin2));
  ASSERT_EQ(1, InsereCodeSecu("ZZZZZ", 100));
  RazTotauxHisto();
  EXPECT_EQ(1, CompteCodeLigne(&ngap.soin, &ngap.soin2)) << "the letters written meanwhile are known";
  LigneHisto paiement = L('P', 'O', 1000);
  EXPECT_EQ(0, CompteCodeLigne(&paiement.soin, &paiement.soin2)) << "only act lines";
}

// Practice 1 is the current one (C), practice 2 the one asked about (p), and practice 3 the common
// link. A link between C and p is enough in either direction, provided one of the two shares. When
// both are linked to 3, a share mark on 3 will do as well. The last row has every share mark set
// and still gives 0, because C points to 3 while p points to 1.
TEST(IsCabinetAffiche, LinkAndShareMarks)
{
  /* records: [n].marqueLien (link mark, byte 268), [n].lien, byte 459 share mark */
  struct Cas {
    const char *nom;
    char marqueC, partageC;
    int lienC;
    int lienP;
    char partageP;
    char partageLien;
    int attendu;
  } cas[] = {
      {"not linked, shares, p linked to C", 'N', 'O', 0, 1, 'N', 0, 1},
      {"not linked, shares, p elsewhere", 'N', 'O', 0, 3, 'O', 0, 0},
      {"not linked, p linked to C and shares", 'N', 'N', 0, 1, 'O', 0, 1},
      {"not linked, p linked to C, no share", 'N', 'N', 0, 1, 'N', 0, 0},
      {"linked to p, C shares", 'O', 'O', 2, 0, 'N', 0, 1},
      {"linked to p, p shares", 'O', 'N', 2, 0, 'O', 0, 1},
      {"linked to p, nobody shares", 'O', 'N', 2, 0, 'N', 0, 0},
      {"both linked to 3, both share", 'O', 'O', 3, 3, 'O', 'N', 1},
      {"both linked to 3, the link shares", 'O', 'N', 3, 3, 'N', 'O', 1},
      {"both linked to 3, none shares", 'O', 'N', 3, 3, 'N', 'N', 0},
      {"p linked to another", 'O', 'O', 3, 1, 'O', 'O', 0},
  };
  for (const Cas &c : cas) {
    CabinetsAffiches v;
    memset(&v, 0, sizeof v);
    v.courant = 1;
    // This is a plain TEST with no tables opened, so the records are filled by hand and marked as
    // read.
    for (int n = 1; n <= 3; n++) v.lu[n] = 1;
    v.rec[1].cabinet.marqueLien = c.marqueC;
    v.rec[1].cabinet.lien = (int8_t)c.lienC;
    v.rec[1].bytes[459] = c.partageC;
    v.rec[2].cabinet.lien = (int8_t)c.lienP;
    v.rec[2].bytes[459] = c.partageP;
    v.rec[3].bytes[459] = c.partageLien;
    EXPECT_EQ(c.attendu, IsCabinetAfficheDans(&v, 2)) << c.nom;
    EXPECT_EQ(1, IsCabinetAfficheDans(&v, 1));
    // Practice 0 is really tested only in the first four rows, where C is not linked and p has a
    // link. In the other rows the && makes the value 0 whatever the function returns.
    EXPECT_EQ(0, IsCabinetAfficheDans(&v, 0) && c.marqueC == 'N' && c.lienP != 0) << c.nom;
  }
}

TEST_F(HistoTotauxTest, FillListsTheFilteredLinesOfEachView)
{
  // The amount is 16909060, far above the others, so a marker line counted by mistake would show
  // at once in the totals.
  LigneHisto marqueur = L('D', 'O', 0x01020304);
  memcpy(marqueur.soin.codeActe, "D@n@t@", 6);
  const std::vector<LigneHisto> realises = {
      L('D', 'O', 5000),                          /* 0 */
      L('P', 'O', 5000),                          /* 1 the settling line */
      L('R', 'O', 0),                             /* 2 */
      L('F', 'O', 1234),                          /* 3 other */
      L('E', 'O', 700, 0, 0, SOIN_FLAG_A_PART),   /* 4 set apart */
      L('D', 'O', 900, 0, 0, SOIN_FLAG_COPIE),    /* 5 per-tooth copy: never listed */
      marqueur,                                   /* 6 never listed */
  };
  const std::vector<LigneHisto> plan = {L('*', 'O', 3000), L('*', 'O', 200)};
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, GetModuleHandleA(NULL), NULL);
  ASSERT_TRUE(parent);
  fenetre_ = parent;
  /* as list 100: owner-drawn, the item data is the line's index */
  HWND liste = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_NOTIFY | LBS_OWNERDRAWFIXED, 0, 0, 300, 200, parent,
                             (HMENU)100, GetModuleHandleA(NULL), NULL);
  ASSERT_TRUE(liste);
  // FillListeHisto takes no window: it reaches list 100 through this pane handle, which must be
  // set before the first call.
  GetAppHandles()->hPanes[APP_PANE_HISTO] = parent;

  struct Cas {
    int vue;
    uint16_t bits;
    std::vector<int> listees;
  } cas[] = {
      {VUE_HISTO_REALISES, 0, {0, 1, 2, 3, 4}},   /* "Vue" absent: the defaults */
      {VUE_HISTO_REALISES, 0x0F, {0, 1, 2, 3, 4}}, /* a set-apart line is listed, not counted */
      {VUE_HISTO_REALISES, 0x01, {1}},
      {VUE_HISTO_REALISES, 0x02, {0, 4}},
      {VUE_HISTO_REALISES, 0x04, {2}},
      {VUE_HISTO_REALISES, 0x08, {3}},
      {VUE_HISTO_REALISES, 0x1F, {4}},
      {VUE_HISTO_PLAN, 0x0F, {0, 1}},
      {VUE_HISTO_INITIAL, 0x0F, {}},
  };
  for (const Cas &c : cas) {
    // The lines are loaded again for each case, because filling the list also writes the settled
    // mark into them, as the check after this loop reads back.
    PoseLignesSchema(realises, plan);
    FiltresDepuisBits(c.bits, GetEtatTotauxHisto());
    GetEtatTotauxHisto()->vue = (int16_t)c.vue;
    ASSERT_EQ(1, FillListeHisto());
    std::vector<int> vues;
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) vues.push_back((int)SendMessageA(liste, LB_GETITEMDATA, i, 0));
    EXPECT_EQ(c.listees, vues) << c.vue << " " << c.bits;
    const LRESULT sel = SendMessageA(liste, LB_GETCURSEL, 0, 0);
    if (c.vue == VUE_HISTO_PLAN || n == 0)
      EXPECT_EQ(LB_ERR, sel) << "no line selected";
    else
      EXPECT_EQ(n - 1, sel);
  }

  /* the settled mark: on the payment only */
  PoseLignesSchema(realises, plan);
  FiltresDepuisBits(0, GetEtatTotauxHisto());
  GetEtatTotauxHisto()->vue = VUE_HISTO_REALISES;
  ASSERT_EQ(1, FillListeHisto());
  // The settled mark is read from the loaded lines and not from the list box, whose items carry
  // only an index. The block must stay locked while en is in use.
  const IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[IndexModeSchema(SCHEMA_MODE_ACTES)];
  const EntreeIndexSchema *en = (const EntreeIndexSchema *)GlobalLock(ix.bloc);
  for (int i = 0; i < ix.nb; i++) {
    LigneHisto l;
    ASSERT_TRUE(ReadEntreeIndex(&en[i], &l));
    EXPECT_EQ(i == 1 ? 1 : 0, l.solde) << i;
  }
  GlobalUnlock(ix.bloc);
  /* nothing open: the act is paid, the copy, the marker and the set-apart line do not count */
  for (int g = 0; g < TOTAL_NB_GROUPES; g++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(0, T(g, c)) << g << " " << c;
  // A NULL window is accepted: the totals are recomputed with nothing to display, and the result
  // is still 1.
  EXPECT_EQ(1, RecalculeTotauxHisto(NULL));
  EXPECT_EQ(0, T(TOTAL_SOLDE_E, 0));
}

TEST_F(HistoTotauxTest, TotalsAreShownInTheCurrencyOfBox107)
{
  HINSTANCE inst = GetModuleHandleA(NULL);
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, inst, NULL);
  ASSERT_TRUE(w);
  fenetre_ = w;
  HWND euros = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 20, 20, w, (HMENU)107, inst, NULL);
  std::vector<int> ids = {114, 117, 120};
  // Each control starts with the text "x", so an empty text read later proves that the display
  // cleared it and did not merely skip it.
  for (int id = 65121; id <= 65141; id++) ids.push_back(id);
  for (int id : ids) CreateWindowA("STATIC", "x", WS_CHILD, 0, 0, 50, 10, w, (HMENU)(INT_PTR)id, inst, NULL);

  LigneHisto francs = L('D', 'N', 65596), eurosLigne = L('D', 'O', 1000), ccam = Ccam("HBJD001");
  ccam.soin.montantS = 0;
  AjouteTotauxLigne(&francs.soin);
  AjouteTotauxLigne(&eurosLigne.soin);
  // This line is only tallied, never added to the totals, so the amounts shown come from the two
  // other lines.
  CompteCodeLigne(&ccam.soin, &ccam.soin2);
  auto texte = [&](int id) {
    char b[64];
    GetDlgItemTextA(w, id, b, sizeof b);
    return std::string(b);
  };
  // BM_SETCHECK sends no click notification to the parent, so the new currency shows only once
  // AfficheTotauxHisto is called again.
  SendMessageA(euros, BM_SETCHECK, BST_CHECKED, 0);
  AfficheTotauxHisto(w);
  /* 655,96 F are 100,00 euros: 110,00 in all */
  EXPECT_EQ(std::string(FormatMontant(11000, 13, 1)) + " ", texte(65121));
  EXPECT_EQ(std::string(FormatMontant(11000, 13, 1)) + " ", texte(114));
  EXPECT_EQ(std::string(FormatMontant(11000, 13, 1)) + " ", texte(65127));
  EXPECT_EQ(" HBJD001: 1", texte(65133));
  EXPECT_EQ("", texte(65134)) << "empty slots are cleared";
  SendMessageA(euros, BM_SETCHECK, BST_UNCHECKED, 0);
  AfficheTotauxHisto(w);
  // Each currency is converted separately: the francs stay at 65596 and only the 1000 in euros is
  // converted and added.
  EXPECT_EQ(std::string(FormatMontant(65596 + ConvertitEurosEnFrancs(1000), 13, 0)) + " ", texte(65121));
}

// The six results come as francs S, A, C, then euros S, A, C. Signs are kept here: 3000 - 500
// gives 2500 in euros. The set-apart 7000, the copied 900 and the marker stay out, and so does the
// realised line loaded beside the plan.
TEST_F(HistoTotauxTest, PlanTotalsSumTheCountedPlanLinesPerCurrency)
{
  LigneHisto marqueur = L('*', 'O', 0x01020304);
  memcpy(marqueur.soin.codeActe, "D@n@t@", 6);
  const std::vector<LigneHisto> plan = {
      L('*', 'O', 3000, 100, 10), L('*', 'N', 65596, 0, -200), L('*', 'O', -500),
      L('*', 'O', 7000, 0, 0, SOIN_FLAG_A_PART), L('*', 'N', 900, 0, 0, SOIN_FLAG_COPIE), marqueur,
  };
  int32_t s[6];
  PoseLignesSchema({L('D', 'O', 100)}, plan);
  ASSERT_EQ(1, CalculTotauxPlan(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]));
  EXPECT_EQ((std::vector<int32_t>{65596, 0, -200, 2500, 100, 10}), std::vector<int32_t>(s, s + 6));
  PoseLignesSchema({L('D', 'O', 100)}, {});
  // Filled with 7 beforehand to show that an empty plan, besides returning 0, sets all six results
  // to 0 and does not leave them as they were.
  for (int32_t &v : s) v = 7;
  EXPECT_EQ(0, CalculTotauxPlan(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]));
  EXPECT_EQ(std::vector<int32_t>(6, 0), std::vector<int32_t>(s, s + 6));

  /* display: absolute values, summed across currencies in box 107's currency */
  HINSTANCE inst = GetModuleHandleA(NULL);
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, inst, NULL);
  ASSERT_TRUE(w);
  fenetre_ = w;
  HWND euros = CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 20, 20, w, (HMENU)107, inst, NULL);
  for (int id : {114, 117, 120, 65121, 65127, 65128, 65129, 65133})
    CreateWindowA("STATIC", "x", WS_CHILD, 0, 0, 50, 10, w, (HMENU)(INT_PTR)id, inst, NULL);
  auto texte = [&](int id) {
    char b[64];
    GetDlgItemTextA(w, id, b, sizeof b);
    return std::string(b);
  };
  auto montant = [](int32_t v, int eu) { return std::string(FormatMontant(v, 13, eu)) + " "; };
  // The absolute value is taken per currency before the sum: 65596 in francs gives 10000 and -1000
  // gives 1000, hence 11000. A signed sum would show 9000.
  PoseLignesSchema({}, {L('*', 'O', -1000, 0, 0), L('*', 'N', 65596, 0, 0)});
  SendMessageA(euros, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(RecalculeTotauxPlan(w));
  EXPECT_EQ(montant(11000, 1), texte(65127)) << "655,96 F plus |-10,00| euros";
  EXPECT_EQ(montant(0, 1), texte(65128));
  EXPECT_EQ(montant(11000, 1), texte(120));
  // These two boxes are filled by the history totals; the plan display blanks them, so figures
  // from the other view do not remain on screen.
  EXPECT_EQ("", texte(65121));
  EXPECT_EQ("", texte(65133));
  PoseLignesSchema({}, {L('*', 'O', 1000)});
  SendMessageA(euros, BM_SETCHECK, BST_UNCHECKED, 0);
  RecalculeTotauxPlan(w);
  EXPECT_EQ(montant(ConvertitEurosEnFrancs(1000), 0), texte(65127)) << "euro lines shown in the former currency";
  // Unlike RecalculeTotauxHisto, which returns 1 without a window, the plan version returns 0.
  EXPECT_EQ(0, RecalculeTotauxPlan(NULL));
}

// Only types 1 to 4 have a colour of their own. 0 and 255 try both sides of that range and fall
// back to white.
TEST(GetCouleurTypeLigne, FourTypesAndWhite)
{
  const struct {
    int type;
    COLORREF c;
  } cas[] = {{1, RGB(196, 228, 184)}, {2, RGB(138, 185, 218)}, {3, RGB(255, 236, 178)},
             {4, RGB(233, 233, 233)}, {0, RGB(255, 255, 255)}, {255, RGB(255, 255, 255)}};
  for (const auto &c : cas) EXPECT_EQ(c.c, GetCouleurTypeLigne(c.type)) << c.type;
}
