/* Window placements and saved rectangles: the placement text as a table,
 * save and restore of sizeable, fixed and maximised windows, the two
 * restores' answers, rectangles and combo drop-down heights. */
#include <gtest/gtest.h>
#include <string.h>

#include <memory>

#include "C/frame/WindowPos.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"

namespace {

class WindowPosTest : public testing::Test {
 protected:
  void SetUp() override
  {
    inst_.reset(new TestInstallation("windowpos"));
    inst_->Setting("DataDir", inst_->Folder("data"));
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work_, 0);
  }
  void TearDown() override
  {
    for (HWND w : windows_) DestroyWindow(w);
    inst_.reset();
  }
  /* A top-level window at (x, y) of w x h, inside the work area. */
  HWND Window(DWORD style, int x, int y, int w, int h)
  {
    HWND hwnd = CreateWindowExA(0, "STATIC", "", style, work_.left + x, work_.top + y, w, h, NULL, NULL, NULL, NULL);
    windows_.push_back(hwnd);
    return hwnd;
  }
  void SavePosition(const char *section, const char *text)
  {
    ASSERT_EQ(1, Zeruda_WriteProfile(section, "Position", text, ZERUDA_PROFILE_WORKSTATION));
  }
  std::string Saved(const char *section, const char *key = "Position")
  {
    char buf[256] = "(absent)";
    Zeruda_ReadProfile(section, key, NULL, buf, sizeof buf, ZERUDA_PROFILE_WORKSTATION);
    return buf;
  }
  std::string Placement(int state, int l, int t, int r, int b)
  {
    char text[64];
    snprintf(text, sizeof text, "%d, %d, %d, %d, %d", state, l, t, r, b);
    return text;
  }
  static RECT Rect(HWND w)
  {
    RECT rc;
    GetWindowRect(w, &rc);
    return rc;
  }

  std::unique_ptr<TestInstallation> inst_;
  RECT work_;
  std::vector<HWND> windows_;
};

/* The height of the combo box when dropped down. */
int DropHeight(HWND combo)
{
  RECT rc = {0, 0, 0, 0};
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&rc);
  return rc.bottom - rc.top;
}

const DWORD kSizeable = WS_POPUP | WS_THICKFRAME;
const DWORD kFixed = WS_POPUP | WS_BORDER;

}  // namespace

TEST(PlacementText, ParsesAsFarAsTheTextHasNumbers)
{
  struct {
    const char *text;
    int count, state;
    RECT rect;
  } cases[] = {
      {"3, 10, 20, 110, 220", 5, 3, {10, 20, 110, 220}},
      {"1,-1,-1,40,50", 5, 1, {-1, -1, 40, 50}},
      {"2, 30", 2, 2, {30, 2, 3, 4}},
      {"0, 5, 6, 7", 4, 0, {5, 6, 7, 4}},
      {"", 0, 1, {1, 2, 3, 4}},
      {"abc", 0, 1, {1, 2, 3, 4}},
      {"4,,7,8,9", 1, 4, {1, 2, 3, 4}},
      {"6, 1, 2, 3, 4, 99", 5, 6, {1, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    RECT rc = {1, 2, 3, 4};
    int state = -9;
    EXPECT_EQ(c.count, ParsePlacementText(c.text, &state, &rc)) << c.text;
    EXPECT_EQ(c.state, state) << c.text;
    EXPECT_TRUE(EqualRect(&rc, &c.rect)) << c.text << " -> " << rc.left << "," << rc.top << "," << rc.right << ","
                                         << rc.bottom;
  }
  char out[40];
  RECT r = {-5, 6, 700, 800};
  FormatPlacementText(3, &r, out, sizeof out);
  EXPECT_STREQ("3, -5, 6, 700, 800", out);
}

TEST_F(WindowPosTest, APlacementIsSavedOnTheWorkstationAndRestored)
{
  HWND w = Window(kSizeable, 100, 80, 300, 200);
  ASSERT_EQ(1, SaveWindowPosition(w, "FICHE", 1));
  RECT at = Rect(w);
  EXPECT_EQ(Placement(1, at.left, at.top, at.right, at.bottom), Saved("FICHE"));
  EXPECT_EQ(std::string::npos, ReadWholeFile(std::string(Vizova_DataDir()) + "TALVO.INI").find("Position"))
      << "placements are the workstation's own";

  SetWindowPos(w, NULL, work_.left + 5, work_.top + 5, 120, 90, SWP_NOZORDER);
  EXPECT_EQ(1, RestoreWindowPosition(w, "FICHE"));
  RECT back = Rect(w);
  EXPECT_TRUE(EqualRect(&at, &back));

  /* The state saved is the caller's and comes back. */
  ASSERT_EQ(1, SaveWindowPosition(w, "FICHE", 7));
  EXPECT_EQ(7, RestoreWindowPosition(w, "FICHE"));

  /* Nothing saved: 0, the window stays. */
  EXPECT_EQ(0, RestoreWindowPosition(w, "JAMAIS"));
  EXPECT_EQ(0, RestoreWindowRect(w, "JAMAIS"));
  back = Rect(w);
  EXPECT_TRUE(EqualRect(&at, &back));
}

TEST_F(WindowPosTest, AMaximisedWindowSavesItsCornerAndRestoresNoSize)
{
  HWND w = Window(kSizeable | WS_VISIBLE, 40, 30, 300, 200);
  ShowWindow(w, SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(w));
  RECT max = Rect(w);
  ASSERT_EQ(1, SaveWindowPosition(w, "HISTO", 3));
  EXPECT_EQ(Placement(3, -1, -1, max.left, max.top), Saved("HISTO"));

  HWND other = Window(kSizeable, 50, 60, 320, 240);
  RECT before = Rect(other);
  EXPECT_EQ(3, RestoreWindowPosition(other, "HISTO")) << "the caller shows it with the saved state";
  RECT after = Rect(other);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(WindowPosTest, AWindowWithoutSizingFrameKeepsItsSizeUnlessRestoredAsARectangle)
{
  HWND w = Window(kFixed, 10, 10, 200, 100);
  SavePosition("FIXE", Placement(1, work_.left + 60, work_.top + 70, work_.left + 460, work_.top + 370).c_str());

  EXPECT_EQ(1, RestoreWindowPosition(w, "FIXE"));
  RECT rc = Rect(w);
  EXPECT_EQ(work_.left + 60, rc.left);
  EXPECT_EQ(work_.top + 70, rc.top);
  EXPECT_EQ(200, rc.right - rc.left) << "moved, not sized";
  EXPECT_EQ(100, rc.bottom - rc.top);

  EXPECT_EQ(1, RestoreWindowRect(w, "FIXE"));
  rc = Rect(w);
  EXPECT_EQ(400, rc.right - rc.left) << "the saved size applies";
  EXPECT_EQ(300, rc.bottom - rc.top);
}

TEST_F(WindowPosTest, TheTwoRestoresAnswerDifferentlyForThePresentPlace)
{
  HWND w = Window(kSizeable, 20, 20, 250, 150);
  RECT rc = Rect(w);
  SavePosition("ICI", Placement(1, rc.left, rc.top, rc.right, rc.bottom).c_str());
  EXPECT_EQ(1, RestoreWindowPosition(w, "ICI"));
  EXPECT_EQ(0, RestoreWindowRect(w, "ICI"));
}

TEST_F(WindowPosTest, AShortPlacementKeepsThePresentValuesForTheMissingNumbers)
{
  HWND w = Window(kSizeable, 20, 20, 250, 150);
  RECT rc = Rect(w);
  char text[32];
  snprintf(text, sizeof text, "2, %ld", (long)(rc.left + 50));
  SavePosition("COURT", text);
  EXPECT_EQ(2, RestoreWindowPosition(w, "COURT"));
  RECT now = Rect(w);
  EXPECT_EQ(rc.left + 50, now.left);
  EXPECT_EQ(rc.top, now.top);
  EXPECT_EQ(rc.right, now.right) << "the right edge stays: the window is narrower";

  SavePosition("VIDE", "");
  EXPECT_EQ(1, RestoreWindowPosition(w, "VIDE")) << "an empty text gives state 1";
  RECT same = Rect(w);
  EXPECT_TRUE(EqualRect(&now, &same));
}

TEST_F(WindowPosTest, RectanglesRoundTripWithStateZero)
{
  RECT r = {11, 22, 333, 444};
  ASSERT_EQ(1, WriteProfileRect("LISTE", "Zone", &r));
  EXPECT_EQ("0, 11, 22, 333, 444", Saved("LISTE", "Zone"));

  RECT back = {0, 0, 1, 1};
  EXPECT_EQ(1, ReadProfileRect("LISTE", "Zone", &back));
  EXPECT_TRUE(EqualRect(&r, &back));
  EXPECT_EQ(1, ReadProfileRect("LISTE", "Zone", &back)) << "equal to the default: still found";
  EXPECT_TRUE(EqualRect(&r, &back));

  RECT untouched = {5, 6, 7, 8};
  EXPECT_EQ(0, ReadProfileRect("LISTE", "Absente", &untouched));
  EXPECT_EQ(5, untouched.left);
  EXPECT_EQ(8, untouched.bottom);

  ASSERT_EQ(1, Zeruda_WriteProfile("LISTE", "Courte", "9, 70, 80", ZERUDA_PROFILE_WORKSTATION));
  EXPECT_EQ(1, ReadProfileRect("LISTE", "Courte", &untouched));
  EXPECT_EQ(70, untouched.left) << "the state is skipped";
  EXPECT_EQ(80, untouched.top);
  EXPECT_EQ(7, untouched.right);
}

TEST_F(WindowPosTest, ComboDropDownHeights)
{
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND dlg = Window(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 200, dlg,
                             (HMENU)100, NULL, NULL);
  ASSERT_TRUE(combo != NULL);

  EXPECT_EQ(0, RestoreComboDropHeight(dlg, 100, "LISTE", "Combo")) << "nothing saved";
  ASSERT_EQ(1, SaveComboDropRect(dlg, 100, "LISTE", "Combo"));
  RECT saved = {0, 0, 0, 0};
  ASSERT_EQ(1, ReadProfileRect("LISTE", "Combo", &saved));
  EXPECT_FALSE(IsRectEmpty(&saved));
  EXPECT_LE(saved.bottom, screenHeight);

  /* A taller saved rectangle gives a taller drop-down. */
  RECT tall = {0, 0, 150, 400}, low = {0, 0, 150, 100};
  ASSERT_EQ(1, WriteProfileRect("LISTE", "Haute", &tall));
  ASSERT_EQ(1, WriteProfileRect("LISTE", "Basse", &low));
  ASSERT_EQ(1, RestoreComboDropHeight(dlg, 100, "LISTE", "Basse"));
  int lowHeight = DropHeight(combo);
  ASSERT_EQ(1, RestoreComboDropHeight(dlg, 100, "LISTE", "Haute"));
  int tallHeight = DropHeight(combo);
  EXPECT_EQ(300, tallHeight - lowHeight);

  RECT empty = {10, 10, 10, 10};
  ASSERT_EQ(1, WriteProfileRect("LISTE", "Vide", &empty));
  EXPECT_EQ(0, RestoreComboDropHeight(dlg, 100, "LISTE", "Vide"));

  /* Near the bottom of the screen the saved bottom is cut to the screen. */
  SetWindowPos(dlg, NULL, 0, screenHeight - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_EQ(1, SaveComboDropRect(dlg, 100, "LISTE", "Bas"));
  ASSERT_EQ(1, ReadProfileRect("LISTE", "Bas", &saved));
  EXPECT_EQ(screenHeight, saved.bottom);

  EXPECT_EQ(0, SaveComboDropRect(dlg, 101, "LISTE", "Aucune")) << "no combo, nothing saved";
  EXPECT_EQ("(absent)", Saved("LISTE", "Aucune"));
}
