/* The GUI harness on a real dialog of the resource library: fields set and
 * read back, clicks, choices, a modal dialog answered by the script with a
 * box inside it, and a screenshot. This is the example docs/map/tests.md
 * points to. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

/* A dialog procedure as the program writes them: fills the civility combo,
 * asks before closing with an empty name, answers 1 on OK. */
INT_PTR CALLBACK CivilityProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    const char *items[] = {"M.", "Mme", "Dr"};
    for (const char *it : items) SendDlgItemMessageA(dlg, IDC_TEST_CIVILITE, CB_ADDSTRING, 0, (LPARAM)it);
    return TRUE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDC_TEST_CIVILITE && HIWORD(wp) == CBN_SELCHANGE) {
      char text[16] = "";
      GetDlgItemTextA(dlg, IDC_TEST_CIVILITE, text, sizeof text);
      SetDlgItemTextA(dlg, IDC_TEST_LIBELLE, text);
      return TRUE;
    }
    if (LOWORD(wp) == IDOK) {
      if (GetWindowTextLengthA(GetDlgItem(dlg, IDC_TEST_NOM)) == 0 && !AskQuestionId(dlg, IDS_TEST_QUESTION, 1))
        return TRUE;
      EndDialog(dlg, 1);
      return TRUE;
    }
    if (LOWORD(wp) == IDCANCEL) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

class GuiHarnessTest : public ScriptedTest {};

}  // namespace

TEST_F(GuiHarnessTest, FieldsClicksAndChoicesOfAModelessDialog)
{
  HWND dlg = GuiOpenDialog(IDD_TEST_FORM, CivilityProc);
  ASSERT_TRUE(dlg != NULL);
  GuiSetText(dlg, IDC_TEST_NOM, "L\xE9on");
  EXPECT_EQ("L\xE9on", GuiText(dlg, IDC_TEST_NOM));
  EXPECT_EQ(0, GuiIsChecked(dlg, IDC_TEST_ARCHIVE));
  EXPECT_EQ(1, GuiClick(dlg, IDC_TEST_ARCHIVE));
  EXPECT_EQ(1, GuiIsChecked(dlg, IDC_TEST_ARCHIVE));
  EXPECT_EQ(3, GuiItemCount(dlg, IDC_TEST_CIVILITE));
  EXPECT_EQ(1, GuiSelect(dlg, IDC_TEST_CIVILITE, 1));
  EXPECT_EQ("Mme", GuiText(dlg, IDC_TEST_LIBELLE)) << "the dialog saw the choice";
  EXPECT_EQ(0, GuiSelect(dlg, IDC_TEST_CIVILITE, 7));
  EXPECT_EQ(0, GuiClick(dlg, 4242)) << "no such control";
  EXPECT_EQ(1, GuiIsVisible(dlg, IDC_TEST_NOM));
  EXPECT_EQ(dlg, GuiFindWindow("#32770", "Fiche d'essai"));
  GuiClose(dlg);
  EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(GuiHarnessTest, AModalDialogAnsweredByTheScriptWithTheBoxItShows)
{
  /* First OK with an empty name: the question comes, No keeps the dialog open;
   * the name is then typed and OK closes it with the procedure's own result. */
  QxMsgScript_Answer(IDNO);
  bool stillOpen = false;
  DialogScript_Expect(IDD_TEST_FORM, [&](HWND dlg) {
    GuiClick(dlg, IDOK);
    stillOpen = IsWindow(dlg) != 0;
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_EQ(dlg, GuiLastBox()->parent);
    GuiSetText(dlg, IDC_TEST_NOM, "Martin");
    GuiClick(dlg, IDOK);
  }, 99);
  EXPECT_EQ(1, ModalDialog(NULL, IDD_TEST_FORM, NULL, CivilityProc));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
}

TEST_F(GuiHarnessTest, AScreenshotIsAWholeBitmapFileOfTheWindow)
{
  HWND dlg = GuiOpenDialog(IDD_TEST_FORM);
  ASSERT_TRUE(dlg != NULL);
  GuiSetText(dlg, IDC_TEST_NOM, "Dupont");
  std::string path = GuiSaveScreenshot(dlg, "fiche-essai");
  ASSERT_FALSE(path.empty());
  std::string bytes = ReadWholeFile(path);
  ASSERT_GT(bytes.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
  EXPECT_EQ('B', bytes[0]);
  EXPECT_EQ('M', bytes[1]);
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER bi;
  memcpy(&fh, bytes.data(), sizeof fh);
  memcpy(&bi, bytes.data() + sizeof fh, sizeof bi);
  RECT rc;
  GetWindowRect(dlg, &rc);
  EXPECT_EQ(rc.right - rc.left, bi.biWidth);
  EXPECT_EQ(rc.bottom - rc.top, bi.biHeight);
  EXPECT_EQ(24, bi.biBitCount);
  EXPECT_EQ(bytes.size(), (size_t)fh.bfSize);
  /* The controls are in it: the middle of the name field has the field's colour. */
  RECT field;
  GetWindowRect(GetDlgItem(dlg, IDC_TEST_NOM), &field);
  int x = (field.left + field.right) / 2 - rc.left, y = (field.top + field.bottom) / 2 - rc.top;
  size_t stride = ((size_t)bi.biWidth * 3 + 3) & ~(size_t)3;
  const unsigned char *px = (const unsigned char *)bytes.data() + fh.bfOffBits + (size_t)(bi.biHeight - 1 - y) * stride + x * 3;
  COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(GetBValue(window), px[0]);
  EXPECT_EQ(GetGValue(window), px[1]);
  EXPECT_EQ(GetRValue(window), px[2]);
  EXPECT_TRUE(GuiSaveScreenshot(NULL, "rien").empty());
  GuiClose(dlg);
}
