/* The thin control helpers: each does its one call on a real dialog's
 * control, and a missing dialog or control reads as nothing and changes
 * nothing. */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/Dialog.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

class DialogControlsTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dlg = GuiOpenDialog(IDD_TEST_FORM);
    ASSERT_TRUE(dlg != NULL);
  }
  void TearDown() override
  {
    GuiClose(dlg);
    ScriptedTest::TearDown();
  }
  HWND dlg = NULL;
};

}  // namespace

TEST_F(DialogControlsTest, EachHelperActsOnItsControl)
{
  SetDlgItemCheck(dlg, IDC_TEST_ARCHIVE, 7);
  EXPECT_EQ(1, GuiIsChecked(dlg, IDC_TEST_ARCHIVE));
  EXPECT_EQ(1, IsDlgItemChecked(dlg, IDC_TEST_ARCHIVE));
  SetDlgItemCheck(dlg, IDC_TEST_ARCHIVE, 0);
  EXPECT_EQ(0, IsDlgItemChecked(dlg, IDC_TEST_ARCHIVE));

  EnableDlgItem(dlg, IDC_TEST_NOM, 0);
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_TEST_NOM));
  EnableDlgItem(dlg, IDC_TEST_NOM, 2);
  EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_TEST_NOM));

  ShowDlgItem(dlg, IDC_TEST_PRENOM, 0);
  EXPECT_EQ(0, IsDlgItemVisible(dlg, IDC_TEST_PRENOM));
  ShowDlgItem(dlg, IDC_TEST_PRENOM, 1);
  EXPECT_EQ(1, IsDlgItemVisible(dlg, IDC_TEST_PRENOM));

  GuiSetText(dlg, IDC_TEST_NOM, "  Dupont  ");
  char texte[16];
  EXPECT_EQ(6, GetDlgItemTrimmed(dlg, IDC_TEST_NOM, texte, sizeof texte));
  EXPECT_EQ(std::string("Dupont"), texte);
  EXPECT_EQ(1, GetDlgItemTrimmed(dlg, IDC_TEST_NOM, texte, 4)) << "cut to the buffer, then trimmed";
  EXPECT_EQ(std::string("D"), texte);

  HWND combo = GetDlgItem(dlg, IDC_TEST_CIVILITE);
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "M.");
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "Mme");
  EXPECT_EQ(-1, GetDlgItemSel(dlg, IDC_TEST_CIVILITE));
  SetDlgItemSel(dlg, IDC_TEST_CIVILITE, 1);
  EXPECT_EQ(1, GetDlgItemSel(dlg, IDC_TEST_CIVILITE));

  LimitDlgItemText(dlg, IDC_TEST_NOM, 4);
  EXPECT_EQ(4, (int)SendDlgItemMessageA(dlg, IDC_TEST_NOM, EM_GETLIMITTEXT, 0, 0));
}

TEST_F(DialogControlsTest, AMissingDialogOrControlReadsAsNothing)
{
  const int absent = 9998;
  for (HWND w : {(HWND)NULL, dlg}) {
    EXPECT_EQ(0, IsDlgItemChecked(w, absent));
    EXPECT_EQ(0, IsDlgItemVisible(w, absent));
    char texte[8] = "x";
    EXPECT_EQ(0, GetDlgItemTrimmed(w, absent, texte, sizeof texte));
    EXPECT_EQ(std::string(""), texte);
    SetDlgItemCheck(w, absent, 1);
    EnableDlgItem(w, absent, 0);
    ShowDlgItem(w, absent, 0);
  }
  EXPECT_EQ(1, GuiIsEnabled(dlg, IDC_TEST_NOM)) << "the dialog's own controls untouched";
  EXPECT_EQ(1, GuiIsVisible(dlg, IDC_TEST_NOM));
}
