/* The practice's accounts against its chart of accounts, and the accounts
 * page of the practice sheet that stores them only when they all exist. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheCabinet.h"
#include "C/frame/Clock.h"
#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "maker/qxbtrcl/BtrPlan.h"
#include "res/ActsIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// Byte offsets in the practice record of the seven 4-byte accounts, in the order of the positions
// 1 to 7 that VerifieComptesPlanComptable returns. They do not ascend: position 1 is at 256,
// position 5 at 248.
const int kOffsets[7] = {256, 375, 394, 252, 248, 260, 493};

// Each test starts with a current practice record and a clock fixed in 2024, but without a chart:
// a test that needs one calls Plan(), so the page test can store once before the chart exists.
class PlanComptableTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    SetTestDate(2024, 6, 1);
    ConstWRecord r;
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, &r));
    ASSERT_EQ(1, ReadConstW(1));
  }
  void TearDown() override
  {
    // The page goes before its parent, since destroying the parent first would take the page with
    // it and leave page_ a dead handle. Both stay NULL in tests that open no page.
    if (page_) GuiClose(page_);
    if (parent_) DestroyWindow(parent_);
    ResetClock();
    ActeTablesTest::TearDown();
  }
  /* The chart of 2024: 512000, 706000, 707000, 467000, 468000, 530000 (not
   * to be used), and the sub-accounts 41nn00, 42nn00 and 43nn00 but 431200. */
  void Plan()
  {
    BtrPlan p(1, 1240601);
    ASSERT_EQ(B_OK, p.Cree());
    ASSERT_EQ(B_OK, p.Open(0, 0));
    std::vector<std::pair<std::string, int>> comptes = {{"512000", 0}, {"706000", 0}, {"707000", 0},
                                                        {"467000", 0}, {"468000", 0}, {"530000", 1}};
    // Three roots by twelve numbers give 36 accounts, 410100 to 431200; one is left out, so with
    // the six above the chart holds 41 records.
    for (const char *racine : {"41", "42", "43"})
      for (int n = 1; n <= 12; n++) {
        char t[8];
        snprintf(t, sizeof t, "%s%02d00", racine, n);
        // Root 43 with n = 12 gives 431200, the gap that the case of account 431000 relies on: its
        // message names 431200.
        if (strcmp(t, "431200")) comptes.push_back({t, 0});
      }
    for (const auto &c : comptes) {
      PlanCompteRec r;
      memset(&r, 0, sizeof r);
      memcpy(r.compte, c.first.c_str(), 6);
      r.flags = (uint8_t)c.second;
      memcpy(p.pRec, &r, sizeof r);
      p.RecLen = PLAN_COMPTE_LEN;
      ASSERT_EQ(B_OK, p.Index(B_INSERT, 0, 0)) << c.first;
    }
  }
  static void Comptes(const std::vector<int32_t> &v)
  {
    // Only the record in memory changes, not the practice file. The values are copied bytewise
    // because offsets such as 375 and 493 are not aligned for an int32_t; v must hold seven
    // values.
    for (int i = 0; i < 7; i++) memcpy(GetFrameState()->cabinets.current.bytes + kOffsets[i], &v[i], 4);
  }
  HWND OuvrePage()
  {
    parent_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 560, 330, NULL, NULL, NULL, NULL);
    page_ = GuiOpenDialog(IDD_FICHCAB_COMPTES, FicheCabinetComptes_DlgProc, 0, parent_);
    GuiPump(20);
    return page_;
  }
  HWND parent_ = NULL, page_ = NULL;
};

}  // namespace

// Starts from seven accepted accounts and spoils at most one per case. The result is the position
// of the refused account, or 0 when all pass, and a refusal shows exactly one message.
TEST_F(PlanComptableTest, VerifieComptesPlanComptable)
{
  Plan();
  const std::vector<int32_t> bons = {512000, 706000, 707000, 467000, 468000, 411000, 420100};
  struct Cas {
    const char *nom;
    int position, valeur;
    int attendu;
    UINT message;          /* 0: none */
    const char *compte;    /* the text the message names */
  } cas[] = {
      {"all present", 0, 0, 0, 0, ""},
      {"missing", 2, 706500, 2, IDS_PLAN_COMPTE_ABSENT, "706500"},
      {"not to be used", 1, 530000, 1, IDS_PLAN_COMPTE_ABSENT, "530000"},
      {"a number of 4 digits", 5, 4680, 0, 0, ""},   /* "468000" */
      {"a sub-account missing; the account itself never looked up", 6, 431000, 6, IDS_PLAN_SOUS_COMPTE_ABSENT,
       "431200"},
      {"second account of another form", 7, 421000, 7, IDS_PLAN_COMPTE_FORME, "421000"},
      {"second account none", 7, 0, 0, 0, ""},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<int32_t> v = bons;
    // Positions count from 1, so position 2 changes v[1], the 706000. Position 0 leaves the
    // accepted set as it is.
    if (c.position) v[c.position - 1] = c.valeur;
    Comptes(v);
    // The list of shown boxes grows over the whole loop, so each case compares against the count
    // taken just before its own call.
    const size_t avant = QxMsgScript_Shown().size();
    // The answer is queued before the call because the box opens inside it.
    if (c.message) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.attendu, VerifieComptesPlanComptable());
    ASSERT_EQ(avant + (c.message ? 1 : 0), QxMsgScript_Shown().size());
    if (c.message) {
      char attendu[600];
      snprintf(attendu, sizeof attendu, ResText(c.message).c_str(), c.compte);
      EXPECT_EQ(attendu, QxMsgScript_Shown().back().text);
    }
  }
}

// Two equal accounts are refused at position 7, the second of the pair, although 410100 is in the
// chart; 420100 in its place passes.
TEST_F(PlanComptableTest, TheSecondSubAccountsAccountDiffersFromTheFirst)
{
  Plan();
  Comptes({512000, 706000, 707000, 467000, 468000, 410100, 410100});
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(7, VerifieComptesPlanComptable());
  EXPECT_EQ(ResText(IDS_PLAN_COMPTE_IDENTIQUE), GuiLastBox()->text);
  Comptes({512000, 706000, 707000, 467000, 468000, 410100, 420100});
  EXPECT_EQ(0, VerifieComptesPlanComptable());
}

TEST_F(PlanComptableTest, NoChartForTheYear)
{
  Plan();
  SetTestDate(2025, 1, 2);   /* the chart is 2024's */
  Comptes({512000, 706000, 707000, 467000, 468000, 411000, 0});
  QxMsgScript_Answer(IDNO);
  // The 1 comes from answering no to the missing chart, not from account 512000: the text checked
  // next is the one for an absent chart.
  EXPECT_EQ(1, VerifieComptesPlanComptable());
  EXPECT_EQ(ResText(IDS_PLAN_ABSENT), GuiLastBox()->text);
  EXPECT_NE(0u, GuiLastBox()->flags & MB_YESNO);
}

// Follows the values from record to page, then from page to file, first without a chart and then
// with one that lacks an account.
TEST_F(PlanComptableTest, ThePageStoresOnlyWhatTheChartHas)
{
  uint8_t *r = GetFrameState()->cabinets.current.bytes;
  Comptes({512000, 706000, 707000, 467000, 468000, 411000, 410100});
  memcpy(r + 183, "Banque", 6);
  memcpy(r + 168, "Caisse", 6);
  // Amounts are held in hundredths: 1250 is 12,50, and the "3,5" typed further down is stored as
  // 350.
  const int32_t montant = 1250;
  memcpy(r + 413, &montant, 4);
  r[284] = 'O';
  r[439] = 'O';
  // Two practices are needed for the third radio: with the same two 'O' bytes and one practice,
  // the first is checked.
  GetFrameState()->cabinets.nbCabinets = 2;
  HWND p = OuvrePage();
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(1, AffichePageComptes(p));
  EXPECT_EQ("512000", GuiText(p, IDC_FCC_COMPTE1));
  EXPECT_EQ("Banque", GuiText(p, IDC_FCC_LIBELLE1));
  EXPECT_EQ("411000", GuiText(p, IDC_FCC_COMPTE6));
  EXPECT_EQ("410100", GuiText(p, IDC_FCC_COMPTE7));
  EXPECT_EQ("Caisse", GuiText(p, IDC_FCC_LIBELLE));
  EXPECT_EQ(1250, GetDlgItemMontant(p, IDC_FCC_MONTANT));
  EXPECT_TRUE(GuiIsChecked(p, IDC_FCC_MODE3));
  GuiSaveScreenshot(p, "fiche-cabinet-comptes-304");

  /* the radios by 284 and 439; one practice: the first */
  struct {
    char r284, r439;
    int nb, radio;
  } modes[] = {{'O', 'N', 2, IDC_FCC_MODE2}, {'N', 'O', 2, IDC_FCC_MODE1}, {'O', 'O', 1, IDC_FCC_MODE1}};
  for (const auto &m : modes) {
    r[284] = m.r284;
    r[439] = m.r439;
    GetFrameState()->cabinets.nbCabinets = (int16_t)m.nb;
    AffichePageComptes(p);
    // The three control ids must be consecutive. Checking them all also shows that the radio of
    // the previous case was cleared.
    for (int id = IDC_FCC_MODE1; id <= IDC_FCC_MODE3; id++) EXPECT_EQ(id == m.radio, GuiIsChecked(p, id)) << id;
  }
  /* 150 shows "0" unless it reads 4, a character, 0100 */
  const int32_t autre = 411000;
  // 411000 ends in 1000, not 0100, so it is shown as "0"; 410100 fits the form and was shown whole
  // above.
  memcpy(r + 493, &autre, 4);
  AffichePageComptes(p);
  EXPECT_EQ("0", GuiText(p, IDC_FCC_COMPTE7));

  /* all six at 0: stored without the chart (there is none: no question) */
  GuiSetText(p, IDC_FCC_COMPTE1, "0");
  // The empty text has to count as 0 like its neighbours, or the six would not all be 0 and the
  // chart would be needed.
  GuiSetText(p, IDC_FCC_COMPTE2, "");
  GuiSetText(p, IDC_FCC_COMPTE3, "0");
  GuiSetText(p, IDC_FCC_COMPTE4, "0");
  GuiSetText(p, IDC_FCC_COMPTE5, "0");
  GuiSetText(p, IDC_FCC_COMPTE6, "0");
  // The seventh account is not part of the all-zero condition: 999 is stored although no chart was
  // consulted.
  GuiSetText(p, IDC_FCC_COMPTE7, "999");
  GuiSetText(p, IDC_FCC_LIBELLE, "Compte courant du cabinet");
  GuiSetText(p, IDC_FCC_MONTANT, "3,5");
  GuiClick(p, IDC_FCC_MODE2);
  EXPECT_EQ(0, LitPageComptes(p));
  ConstWRecord lu;
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // Read back from the file, not from the frame state, so the checks below prove that the values
  // were written.
  ASSERT_EQ(1, ConstW_ReadAt(path, 1, &lu));
  int32_t v;
  memcpy(&v, lu.bytes + 493, 4);
  EXPECT_EQ(999, v);
  memcpy(&v, lu.bytes + 256, 4);
  EXPECT_EQ(0, v);
  memcpy(&v, lu.bytes + 413, 4);
  EXPECT_EQ(350, v);
  EXPECT_EQ(0, memcmp(lu.bytes + 168, "Compte courant ", 15)) << "15 characters";
  EXPECT_EQ('O', lu.bytes[284]);
  EXPECT_EQ('N', lu.bytes[439]);

  /* a missing account: its control answered, nothing stored, the record read again */
  Plan();
  GuiSetText(p, IDC_FCC_COMPTE1, "512000");
  GuiSetText(p, IDC_FCC_COMPTE2, "706000");
  GuiSetText(p, IDC_FCC_COMPTE3, "707000");
  GuiSetText(p, IDC_FCC_COMPTE4, "467000");
  // The one account missing from the chart, which holds 468000 but not 469000.
  GuiSetText(p, IDC_FCC_COMPTE5, "469000");
  GuiSetText(p, IDC_FCC_COMPTE6, "411000");
  QxMsgScript_Answer(IDOK);
  // The page answers with the control id of the refused account, where the check itself gives a
  // position; 0 means stored.
  EXPECT_EQ(IDC_FCC_COMPTE5, LitPageComptes(p));
  ASSERT_EQ(1, ConstW_ReadAt(path, 1, &lu));
  memcpy(&v, lu.bytes + 256, 4);
  EXPECT_EQ(0, v) << "the file as it was";
  memcpy(&v, GetFrameState()->cabinets.current.bytes + 256, 4);
  EXPECT_EQ(0, v) << "the page's values dropped";
}

// The fourth argument is a width: numbers are padded on the left to fill it, and text is cut to
// it.
TEST_F(PlanComptableTest, SetDlgItemChamp)
{
  HWND p = OuvrePage();
  const int32_t n = 42, m = 12345;
  SetDlgItemChamp(p, IDC_FCC_COMPTE1, CHAMP_ENTIER, 10, &n);
  EXPECT_EQ("        42", GuiText(p, IDC_FCC_COMPTE1));
  // The width also becomes the typing limit of the edit control.
  EXPECT_EQ(10, (int)SendDlgItemMessageA(p, IDC_FCC_COMPTE1, EM_GETLIMITTEXT, 0, 0));
  SetDlgItemChamp(p, IDC_FCC_LIBELLE, CHAMP_TEXTE, 5, "Libell\xe9s");
  EXPECT_EQ("Libel", GuiText(p, IDC_FCC_LIBELLE));
  // 12345 hundredths become "123,45", six characters, so three spaces bring it to 9.
  SetDlgItemChamp(p, IDC_FCC_MONTANT, CHAMP_MONTANT, 9, &m);
  EXPECT_EQ("   123,45", GuiText(p, IDC_FCC_MONTANT));
  SetDlgItemChamp(p, IDC_FCC_MONTANT, 3, 9, &n);
  EXPECT_EQ("   123,45", GuiText(p, IDC_FCC_MONTANT)) << "another form does nothing";
}
