/* The stopwatch dialog on a fixed clock: counting, a pause that adds
 * nothing, the time set by hand, Enter on the start button, Cancel; and the
 * two conversions it rests on. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdint.h>

#include "C/frame/Chronometre.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "res/FrameIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

class ChronometreTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    SetTestDate(2024, 6, 1, 10, 0, 0);
  }
  void TearDown() override
  {
    ResetClock();
    ScriptedTest::TearDown();
  }
  /* Runs the dialog with `act` and answers its result; *secondes is the caller's integer. */
  static INT_PTR Lance(int32_t *secondes, DialogScriptAct act)
  {
    DialogScript_Expect(IDD_CHRONOMETRE, act, 0);
    return ModalAxDialog(NULL, IDD_CHRONOMETRE, NULL, Chronometre_DlgProc, (LPARAM)secondes);
  }
  /* `s` seconds pass and the timer ticks. */
  static void Passe(HWND dlg, DWORD s)
  {
    AdvanceTestClock(s * 1000);
    SendMessageA(dlg, WM_TIMER, 1, 0);
  }
};

}  // namespace

TEST(ChronometreConversions, TextAndTypedTime)
{
  char t[16];
  ChronometreTexte(0, t);
  EXPECT_STREQ(" 0:00:00", t);
  ChronometreTexte(5400 + 7, t);
  EXPECT_STREQ(" 1:30:07", t);
  EXPECT_EQ(5400, ChronometreSecondesSaisies("01:30"));
  EXPECT_EQ(60, ChronometreSecondesSaisies(" 0:01"));
  EXPECT_EQ(-1, ChronometreSecondesSaisies("1:30"));
  EXPECT_EQ(-1, ChronometreSecondesSaisies("ab:cd"));
  EXPECT_EQ(-1, ChronometreSecondesSaisies(NULL));
}

TEST_F(ChronometreTest, APauseAddsNothing)
{
  int32_t s = -1;
  EXPECT_EQ(1, Lance(&s, [](HWND dlg) {
    Passe(dlg, 10);
    GuiClick(dlg, IDC_CHRONO_MARCHE);   /* pause */
    Passe(dlg, 60);
    Passe(dlg, 1);
    GuiClick(dlg, IDC_CHRONO_MARCHE);   /* resume: the paused minute is not counted */
    Passe(dlg, 5);
    GuiSaveScreenshot(dlg, "chronometre");
    GuiClick(dlg, IDOK);
  }));
  EXPECT_EQ(15, s);
}

TEST_F(ChronometreTest, TimeSetByHand)
{
  int32_t s = 0;
  EXPECT_EQ(1, Lance(&s, [](HWND dlg) {
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_CHRONO_SAISIE));
    GuiClick(dlg, IDC_CHRONO_REGLER);
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_CHRONO_SAISIE));
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_CHRONO_MARCHE));
    GuiSetText(dlg, IDC_CHRONO_SAISIE, "01:30");
    GuiClick(dlg, IDOK);                 /* takes the typed time, the dialog stays */
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_CHRONO_MARCHE));
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_CHRONO_SAISIE));
    UpdateWindow(GetDlgItem(dlg, IDC_CHRONO_AFFICHAGE));
    EXPECT_EQ(" 1:30", GuiText(dlg, IDC_CHRONO_SAISIE)) << "the display's first five characters";
    Passe(dlg, 30);                      /* still paused until started */
    GuiClick(dlg, IDOK);
  }));
  EXPECT_EQ(5400, s);

  /* Cancel while setting only leaves the setting. */
  s = 0;
  EXPECT_EQ(1, Lance(&s, [](HWND dlg) {
    Passe(dlg, 3);
    GuiClick(dlg, IDC_CHRONO_REGLER);
    GuiSetText(dlg, IDC_CHRONO_SAISIE, "02:00");
    GuiClick(dlg, IDCANCEL);
    EXPECT_TRUE(IsWindow(dlg));
    GuiClick(dlg, IDOK);
  }));
  EXPECT_EQ(3, s);
}

TEST_F(ChronometreTest, EnterOnTheStartButtonEndsWithTheTime)
{
  int32_t s = 0;
  EXPECT_EQ(1, Lance(&s, [](HWND dlg) {
    Passe(dlg, 42);
    BYTE clavier[256];
    GetKeyboardState(clavier);
    clavier[VK_RETURN] = 0x80;
    SetKeyboardState(clavier);
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_CHRONO_MARCHE, BN_CLICKED), (LPARAM)GetDlgItem(dlg, IDC_CHRONO_MARCHE));
    clavier[VK_RETURN] = 0;
    SetKeyboardState(clavier);
  }));
  EXPECT_EQ(42, s);
}

TEST_F(ChronometreTest, CancelLeavesTheInteger)
{
  int32_t s = 1234;
  EXPECT_EQ(0, Lance(&s, [](HWND dlg) {
    Passe(dlg, 20);
    GuiClick(dlg, IDCANCEL);
  }));
  EXPECT_EQ(1234, s);
  /* a null integer receives nothing */
  EXPECT_EQ(1, Lance(NULL, [](HWND dlg) { GuiClick(dlg, IDOK); }));
}
