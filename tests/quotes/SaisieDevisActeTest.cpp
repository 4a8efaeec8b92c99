/* The line-entry panel's operations on a test template carrying the
 * panel's ids (res/tests.rc, IDD_TEST_SAISIE_DEVIS), the bridge mark of a
 * proposition, the cost breakdown of the regulatory quote and the amount
 * slots of a line. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/frame/Clock.h"
#include "C/frame/ImpModule.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/quotes/DecompositionDevis.h"
#include "C/quotes/SaisieDevis.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/TestIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// The buffer starts empty, so an id for which nothing is written gives "" and not stray bytes.
std::string ResText(UINT id)
{
  char t[512] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

// Each test gets its own panel, filled by SetUp and taken down by TearDown. The act record and the
// quote state are reached through global getters, so a test that changes them must not rely on
// what an earlier one left.
class SaisieDevisActeTest : public DevisTest {
protected:
  HWND f = NULL;
  void SetUp() override
  {
    DevisTest::SetUp();
    LoadTestResources();
    // The clock is fixed so that nothing depends on the day of the run; TearDown gives the real
    // one back.
    SetTestDate(2024, 3, 15, 10, 0, 0);
    f = GuiOpenDialog(IDD_TEST_SAISIE_DEVIS);
    ASSERT_TRUE(f != NULL);
    // The tests compare selection indexes with this order: the act written with 'S' expects 0
    // (Soin), the one written with 'A' expects 1 (Prothèse).
    for (const char *s : {"Soin", "Prothèse", "Orthodontie"})
      SendDlgItemMessageA(f, IDC_SAISIE_DEVIS_SORTE, CB_ADDSTRING, 0, (LPARAM)s);
    ASSERT_TRUE(InsereCodeSecu("SC", 250));
  }
  // googletest runs this even when an ASSERT in SetUp failed, hence the test of f.
  void TearDown() override
  {
    if (f) {
      HWND liste = GetDlgItem(f, IDC_DEVIS_LISTE);
      int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
      for (int i = 0; i < n; i++) {
        LigneDevisRef *r = (LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
        // The handle is read from the item, so the block has to be freed before the item itself is
        // released.
        if (r && r->bloc) GlobalFree(r->bloc);
        LibereItemLigneDevis(r);
      }
      GuiClose(f);
    }
    // The bridge test switches this shared state to line editing; left set, it would change how
    // later tests read their list.
    GetEtatDevis()->modeSaisie = 0;
    ResetClock();
    DevisTest::TearDown();
  }
  /* A line of the list with a CCAM code and a bridge mark. */
  void AjouteLigne(const char *ccam, char bridge)
  {
    // A moveable block has no fixed address: the pointer from GlobalLock is good until
    // GlobalUnlock. The block is not freed here, because TearDown frees the blocks that the list
    // items hold.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
    LigneDevis *l = (LigneDevis *)GlobalLock(h);
    *l = Ligne(14, 1000);
    l->soin2.flags = SOIN2_FLAG_CCAM;
    // Exactly the seven characters of the code are copied, without the terminating zero.
    memcpy(l->soin2.codeCCAM, ccam, 7);
    l->soin2.bridge = bridge;
    ASSERT_EQ(1, AjouteItemLigneDevis(GetDlgItem(f, IDC_DEVIS_LISTE), h, 0, l));
    GlobalUnlock(h);
  }
};

// The act is written in francs ('N') while the quote's euro box is ticked, so the amount must be
// converted. The expected value comes from the same conversion function: the test proves that the
// conversion takes place, not its rate.
TEST_F(SaisieDevisActeTest, RemplitSaisieDevisFromAnNgapActInTheWindowsCurrency)
{
  EcritActe("SC12", "SC", "", 'A', 6559, 'N');
  CheckDlgButton(f, IDC_DEVIS_EURO, BST_CHECKED);
  // The load answers 0 on success and takes the code padded to six characters. It must come first,
  // since RemplitSaisieDevis is given only the window and works from the loaded act record.
  ASSERT_EQ(1, LoadActeParaByCode("SC12  ") == 0);
  EXPECT_EQ(1, RemplitSaisieDevis(f));
  EXPECT_EQ('O', GetNactePara()->euro);
  EXPECT_EQ(Zeruda_FrancsEnEuros(6559), GetNactePara()->montant1);
  EXPECT_EQ("Couronne", GuiText(f, IDC_SAISIE_DEVIS_LIBELLE));
  EXPECT_EQ("SC", GuiText(f, IDC_SAISIE_DEVIS_CODE));
  // 2,50 matches the 250 given for SC in SetUp, with four blanks in front to make eight
  // characters.
  EXPECT_EQ("    2,50", GuiText(f, IDC_SAISIE_DEVIS_COEF)) << "the amounts' width of 8";
  EXPECT_EQ(1, SendDlgItemMessageA(f, IDC_SAISIE_DEVIS_SORTE, CB_GETCURSEL, 0, 0));
  EXPECT_FALSE(GuiIsChecked(f, IDC_SAISIE_DEVIS_CCAM));
  EXPECT_EQ("        ", GuiText(f, IDC_SAISIE_DEVIS_SECU)) << "a zero amount is blank";
  EXPECT_EQ("", GuiText(f, IDC_SAISIE_DEVIS_OBS));
}

// This act has no NGAP code but a CCAM one, so the box is ticked and the code field shows the CCAM
// code.
TEST_F(SaisieDevisActeTest, RemplitSaisieDevisFromACcamAct)
{
  EcritActe("CO36", "", "HBLD036", 'S', 10000);
  ASSERT_EQ(0, LoadActeParaByCode("CO36  "));
  RemplitSaisieDevis(f);
  EXPECT_TRUE(GuiIsChecked(f, IDC_SAISIE_DEVIS_CCAM));
  EXPECT_EQ("HBLD036", GuiText(f, IDC_SAISIE_DEVIS_CODE));
  EXPECT_EQ(0, SendDlgItemMessageA(f, IDC_SAISIE_DEVIS_SORTE, CB_GETCURSEL, 0, 0));
}

TEST_F(SaisieDevisActeTest, ChargeActeSaisieDevisFindsTheCodeOrItsMultipleAct)
{
  EcritActe("SC12", "SC", "", 'S', 100);
  EXPECT_EQ(1, ChargeActeSaisieDevis(f, "SC12"));
  EXPECT_EQ(0, memcmp(GetNactePara()->code, "SC12  ", 6));
  EXPECT_EQ(0, ChargeActeSaisieDevis(f, "   "));
  /* the multiple act of the code's first five characters */
  EcritActe("\7MULTI", "SC", "", 'S', 100);
  // No act is called MULTIX; its first five characters behind a byte 7 give the stored code
  // "\7MULTI", which is found.
  EXPECT_EQ(1, ChargeActeSaisieDevis(f, "MULTIX"));
  EXPECT_EQ(7, GetNactePara()->code[0]);
  EXPECT_EQ(0, ChargeActeSaisieDevis(f, "NONE"));
  // Without the blanking, the multiple act found just before would still look like the current
  // one.
  EXPECT_EQ(' ', GetNactePara()->code[0]) << "the act record is blanked";
}

// The function answers the id of the field at fault, or 0 when all pass. Each failing row has a
// single fault, so the field and the message can be tied to it.
TEST_F(SaisieDevisActeTest, VerifieChampsSaisieDevisNamesTheFieldToCorrect)
{
  // A byte 7 left at the head of the record by another test would make the act a multiple one and
  // skip the checks.
  InitNactePara(GetNactePara());
  struct {
    const char *acte, *libelle, *code;
    int ccam;
    int champ;
    UINT message;
  } cas[] = {
      {"", "Couronne", "SC", 0, IDC_SAISIE_DEVIS_ACTE, IDS_DEVIS_CODE_VIDE},
      {"SC12", "", "SC", 0, IDC_SAISIE_DEVIS_LIBELLE, IDS_DEVIS_LIBELLE_VIDE},
      {"SC12", "Couronne", "ZZZ", 0, IDC_SAISIE_DEVIS_CODE, IDS_DEVIS_CODE_INCONNU},
      {"SC12", "Couronne", "SC", 0, 0, 0},
      {"CO36", "Couronne", "HBLD036", 1, 0, 0},
      {"CO36", "Couronne", "HBLB900", 1, 0, 0},
  };
  ImpModuleBypass existe;
  for (const auto &c : cas) {
    SCOPED_TRACE(c.code);
    GuiSetText(f, IDC_SAISIE_DEVIS_ACTE, c.acte);
    GuiSetText(f, IDC_SAISIE_DEVIS_LIBELLE, c.libelle);
    GuiSetText(f, IDC_SAISIE_DEVIS_CODE, c.code);
    CheckDlgButton(f, IDC_SAISIE_DEVIS_CCAM, c.ccam ? BST_CHECKED : BST_UNCHECKED);
    // The answer is queued before the call because the box opens inside it, and only for rows that
    // expect a box.
    if (c.message) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.champ, VerifieChampsSaisieDevis(f));
    if (c.message) {
      EXPECT_EQ(ResText(c.message), GuiLastBox()->text);
    }
  }
  /* a multiple act is checked component by component later */
  GuiSetText(f, IDC_SAISIE_DEVIS_ACTE, "MULTI");
  // An empty label is refused in the second row above; here the 7 at the head of the act record
  // makes it pass.
  GuiSetText(f, IDC_SAISIE_DEVIS_LIBELLE, "");
  GetNactePara()->code[0] = 7;
  EXPECT_EQ(0, VerifieChampsSaisieDevis(f));
}

TEST_F(SaisieDevisActeTest, InitCaseConditionsBridgeByTheProsthesisClass)
{
  EcritActe("BR40", "", "HBLD040", 'S', 100);
  EcritActe("CO36", "", "HBLD036", 'S', 100);
  InitCaseConditionsBridge(f, "BR40");
  EXPECT_TRUE(GuiIsVisible(f, IDC_SAISIE_DEVIS_BRIDGE));
  EXPECT_TRUE(GuiIsVisible(f, IDC_SAISIE_DEVIS_BRIDGE_TEXTE));
  EXPECT_TRUE(GuiIsChecked(f, IDC_SAISIE_DEVIS_BRIDGE));
  InitCaseConditionsBridge(f, "CO36");
  EXPECT_FALSE(GuiIsVisible(f, IDC_SAISIE_DEVIS_BRIDGE));
  // CO36 has already hidden the box, so it is shown again by hand; otherwise the next check would
  // pass even if nothing were done.
  ShowWindow(GetDlgItem(f, IDC_SAISIE_DEVIS_BRIDGE), SW_SHOW);
  InitCaseConditionsBridge(f, "NONE");
  EXPECT_FALSE(GuiIsVisible(f, IDC_SAISIE_DEVIS_BRIDGE)) << "an act that cannot be read hides the box";
}

TEST_F(SaisieDevisActeTest, BridgeConditionsPropositionNeedsOneMark)
{
  // The start value is neither mark, so an 'O' found later was written by the call.
  char m = 'x';
  EXPECT_EQ(0, BridgeConditionsProposition(f, &m)) << "no line";
  AjouteLigne("HBLD040", 'O');
  AjouteLigne("HBLD036", 'N');  /* not a bridge line */
  AjouteLigne("HBLD043", 'O');
  EXPECT_EQ(1, BridgeConditionsProposition(f, &m));
  EXPECT_EQ('O', m);
  AjouteLigne("HBLD040", 'N');
  EXPECT_EQ(0, BridgeConditionsProposition(f, &m)) << "marks that disagree";
  /* editing the caret line leaves it out */
  GetEtatDevis()->modeSaisie = MODE_LIGNE_MODIFIEE;
  // Index 3 is the fourth line, the one marked 'N'. With it left out, the two bridge lines marked
  // 'O' agree again.
  SendDlgItemMessageA(f, IDC_DEVIS_LISTE, LB_SETCARETINDEX, 3, FALSE);
  EXPECT_EQ(1, BridgeConditionsProposition(f, &m));
  EXPECT_EQ('O', m);
}

TEST(SaisieDevisCodeTest, CodeChoisiSaisieDevis)
{
  // Six characters are kept at most. "\7MULTI12" is cut to "\7MULTI" and loses its 7; in "SC\001
  // 12XX" the control character becomes a blank; outer blanks go.
  struct {
    const char *buffer, *code;
  } cas[] = {{"\7MULTI12", "MULTI"}, {"SC\001 12XX", "SC  12"}, {"  AB  ", "AB"}, {"ABCDEFGH", "ABCDEF"}};
  for (const auto &c : cas) {
    char code[8];
    CodeChoisiSaisieDevis(c.buffer, code);
    EXPECT_STREQ(c.code, code);
  }
}

class DecompositionDevisTest : public DevisTest {
protected:
  // The rates replace the normal ones for the whole program, so they are withdrawn after each
  // test.
  void TearDown() override
  {
    SetTauxChargesDevisPourTests(NULL);
    DevisTest::TearDown();
  }
};

TEST_F(DecompositionDevisTest, CalculDecompositionDevis2020)
{
  // In these rows v28 is honoraire - x - y and v24 is y + dispositif - honoraire. First row: a
  // rate of 4000 (0.4) leaves 60000 of 100000; y = 60000 - 20000 = 40000, x = 20000 / 0.6 = 33333,
  // v28 = 26667 and v24 = -30000. With the mark 'O' the given fabrication is not taken off, so y
  // stays 60000.
  struct {
    const char *nom;
    char marque;
    int32_t r, f, honoraire, dispositif, fabrication, xAvant;
    int32_t x, y, v24, v28;
  } cas[] = {
      {"fabrication given", 'N', 4000, 5000, 100000, 30000, 20000, 0, 33333, 40000, -30000, 26667},
      {"fabrication from its rate", 'O', 4000, 5000, 100000, 30000, 20000, 0, 45454, 60000, -10000, -5454},
      {"G = 0 keeps X", 'N', 10000, 5000, 100000, 30000, 20000, 777, 777, -20000, -90000, 119223},
  };
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nom);
    TauxChargesDevis t = {0, c.r, c.f};
    SetTauxChargesDevisPourTests(&t);
    ActeParact2Rec *p = GetActeParact2();
    memset(p, 0, sizeof *p);
    p->suitTaux = c.marque;
    // Set after the memset, because the row with G = 0 expects this earlier value to survive the
    // calculation.
    p->ventilation[0] = c.xAvant;
    CalculDecompositionDevis2020(c.honoraire, c.dispositif, c.fabrication, 0);
    EXPECT_EQ(c.r, p->tauxStructure);
    EXPECT_EQ(c.f, p->tauxFabrication);
    EXPECT_EQ(c.x, p->ventilation[0]);
    EXPECT_EQ(c.y, p->ventilation[1]);
    EXPECT_EQ(c.v24, p->ventilation[2]);
    EXPECT_EQ(c.v28, p->ventilation[3]);
    EXPECT_EQ(c.v28, p->ventilation[4]);
    EXPECT_EQ(c.honoraire, p->ventilation[5]);
    EXPECT_EQ(c.dispositif, p->ventilation[6]);
  }
  /* without a device price, the regulatory library's for the act (the child flag as its value) */
  NactePara *a = GetNactePara();
  InitNactePara(a);
  // The two amounts differ so that the result shows which one was taken: with the child flag at 1
  // it is montant4.
  a->montant3 = 12345;
  a->montant4 = 54321;
  TauxChargesDevis t = {1, 4000, 5000};
  SetTauxChargesDevisPourTests(&t);
  CalculDecompositionDevis2020(100000, 0, 20000, 1);
  EXPECT_EQ(Datas55AtDateActe(a, 1, 0, NULL), GetActeParact2()->ventilation[6]);
  EXPECT_EQ(54321, GetActeParact2()->ventilation[6]);
}

// The column letter picks the slot: 'A' and 'C' write at byte 20, 'S' at byte 24. An unknown
// letter answers 0 and leaves the amounts at zero.
TEST(MontantKindTest, GetAndSetTheFreeSlot)
{
  struct {
    char sorte;
    int ok;
    int offset;
  } cas[] = {{'A', 1, 20}, {'C', 1, 20}, {'S', 1, 24}, {'X', 0, 0}};
  for (const auto &c : cas) {
    soinW s;
    memset(&s, 0, sizeof s);
    s.colonne = c.sorte;
    EXPECT_EQ(c.ok, SetMontantKind(&s, 0x31323334));
    int32_t v = 0;
    EXPECT_EQ(c.ok, GetMontantKind(&s, &v));
    if (c.ok) {
      EXPECT_EQ(0x31323334, v);
      // Reading at the raw offset pins the record's layout, which a set and get that were wrong in
      // the same way would not reveal. The four bytes of the value differ, so a partial store
      // shows too.
      EXPECT_EQ(0x31323334, *(int32_t *)((char *)&s + c.offset)) << c.sorte;
    } else {
      EXPECT_EQ(0, s.montantS + s.montantA + s.montantC);
    }
  }
}

}  // namespace
