/* The data-flags dialog 545 (button 102, the seven flags applied in the
 * library's order) and the one-time fee correction (the amounts rule as a
 * table, every practice's acts of the code, the others untouched).
 * Screenshot acts-datas-545 in <bin>/screenshots. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <vector>

#include "C/acts/ActsServices.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/ActsIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(CorrigeMontantsActe, OldFeeAndZeroAmountsTakeTheNewFee)
{
  struct Cas {
    int32_t avant[4], apres[4];
    int change;
  };
  // The new fee is 2000 and the old one 2128. In the first row 2128 and both zeros become 2000
  // while 3000 stays; the second has neither the old fee nor a zero; the third already holds the
  // new fee, so the answer is 0, no change.
  const Cas cas[] = {
      {{2128, 0, 3000, 0}, {2000, 2000, 3000, 2000}, 1},
      {{2500, 1000, 3000, 4000}, {2500, 1000, 3000, 4000}, 0},
      {{2000, 2000, 2000, 2000}, {2000, 2000, 2000, 2000}, 0},
  };
  for (const Cas &c : cas) {
    NactePara a = {};
    a.montant1 = c.avant[0];
    a.montant2 = c.avant[1];
    a.montant3 = c.avant[2];
    a.montant4 = c.avant[3];
    // The new fee comes before the old one in the arguments.
    EXPECT_EQ(c.change, CorrigeMontantsActe(&a, 2000, 2128)) << c.avant[0];
    // The outer parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ((std::vector<int32_t>(c.apres, c.apres + 4)),
              (std::vector<int32_t>{a.montant1, a.montant2, a.montant3, a.montant4}));
  }
}

class CorrectionTarifsTest : public ActeTablesTest {
protected:
  static void Ecrit(int16_t cabinet, const char *code, const char *ccam, int32_t m1)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    a->cabinet = cabinet;
    // Six bytes are copied whatever the text's length, so callers must pass the code already
    // padded with blanks, as in "RADIO ".
    memcpy(a->code, code, 6);
    memcpy(a->famille, "01", 2);
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memset(a->codeCCAM, 0, sizeof a->codeCCAM);
    memcpy(a->codeCCAM, ccam, strlen(ccam));
    a->montant1 = m1;
    // The second and fourth amounts stay as InitNactePara leaves them, zero, so the stored set is
    // m1, 0, 3000, 0.
    a->montant3 = 3000;
    a->euro = 'O';
    ASSERT_EQ(0, WriteActePara(code, 0)) << code;
  }
  static std::vector<int32_t> Montants(int16_t cabinet, const char *code)
  {
    // The lookup by code works in the current practice, so that is switched for the read and put
    // back whether or not the act is found. An act not found gives an empty list, which fails the
    // comparison.
    const int16_t garde = GetFrameState()->cabinetCourant;
    GetFrameState()->cabinetCourant = cabinet;
    std::vector<int32_t> m;
    if (LoadActeParaByCode(code) == 0) {
      const NactePara *a = GetNactePara();
      m = {a->montant1, a->montant2, a->montant3, a->montant4};
    }
    GetFrameState()->cabinetCourant = garde;
    return m;
  }
};

TEST_F(CorrectionTarifsTest, EveryPracticesActsOfTheCode)
{
  // Two practices share the CCAM code under different act codes; the third act has the old fee too
  // but another CCAM code, so the fee alone must not be enough to correct it.
  Ecrit(1, "RADIO ", "HBQK002", 2128);
  Ecrit(2, "PANO  ", "HBQK002", 2128);
  Ecrit(1, "AUTRE ", "HBQK389", 2128);
  // The answer is 1 although two acts are corrected, so it is not a count.
  EXPECT_EQ(1, MajTarifActeParCode(NULL, "HBQK002", 2000, 2128));
  EXPECT_EQ((std::vector<int32_t>{2000, 2000, 3000, 2000}), Montants(1, "RADIO "));
  EXPECT_EQ((std::vector<int32_t>{2000, 2000, 3000, 2000}), Montants(2, "PANO  ")) << "another practice";
  EXPECT_EQ((std::vector<int32_t>{2128, 0, 3000, 0}), Montants(1, "AUTRE ")) << "another code untouched";
}

class DatasFlagsTest : public ScriptedTest {};

TEST_F(DatasFlagsTest, ToggleAndApplyInTheLibrarysOrder)
{
  // The selections are kept in the library beyond the dialog's life; they are cleared here so that
  // the count below is exactly 1, and again at the end for the tests that follow.
  Dadodor_ViderSelections();
  HWND dlg = GuiOpenDialog(IDD_DATAS_FLAGS, DatasFlagsDlgProc);
  ASSERT_TRUE(dlg != NULL);
  const int cases[7] = {108, 109, 110, 111, 112, 113, 114};
  ASSERT_EQ(1, GuiClick(dlg, IDC_DATAS_TOUT));
  for (int id : cases) EXPECT_EQ(1, GuiIsChecked(dlg, id)) << id;
  // The second press brings the button back to its first state, with all boxes clear for the
  // selection below.
  ASSERT_EQ(1, GuiClick(dlg, IDC_DATAS_TOUT));
  for (int id : cases) EXPECT_EQ(0, GuiIsChecked(dlg, id)) << "pressed twice: cleared again " << id;

  // Boxes 110 and 112 are chosen because they tell the two orders apart: in the order of the
  // numbers the flags would be 0,0,1,0,1,0,0, while in the library's order 112 comes third and 110
  // fourth, giving 0,0,1,1,0,0,0.
  CheckDlgButton(dlg, 110, BST_CHECKED);
  CheckDlgButton(dlg, 112, BST_CHECKED);
  // Lets the pending messages run so that the picture shows the boxes as just set.
  GuiPump(10);
  EXPECT_NE("", GuiSaveScreenshot(dlg, "acts-datas-545"));
  ASSERT_EQ(1, GuiClick(dlg, IDOK));
  EXPECT_TRUE(IsWindow(dlg) && IsWindowVisible(dlg)) << "the dialog stays open";
  int n = 0;
  const DadodorSelection *s = Dadodor_Selections(&n);
  ASSERT_EQ(1, n);
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 0, 0, 0}), std::vector<int>(s[0].flags, s[0].flags + 7))
      << "108, 109, 112, 110, 111, 113, 114";
  ASSERT_EQ(1, GuiClick(dlg, IDC_DATAS_TOUT));
  EXPECT_EQ(1, GuiIsChecked(dlg, 108)) << "apply set the toggle back to 0";
  GuiClose(dlg);
  Dadodor_ViderSelections();
}

}  // namespace
