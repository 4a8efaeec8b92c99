/* The drawing functions: the ones that compute as tables of cases, the
 * others drawn into a memory bitmap and checked where a pixel tells. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

/* Measures of the wrapping: every character is 5 pixels wide, a tab 20. */
int FixedWidth(void *, const char *text, int n)
{
  int w = 0;
  for (int i = 0; i < n; i++) w += text[i] == '\t' ? 20 : 5;
  return w;
}

class DrawTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetDrawTables(); }
};

}  // namespace

TEST(IntSqrtCeil, IsTheSmallestRootNotBelow)
{
  struct Case { int32_t a, b; } cases[] = {
    {0, 0}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {10, 4}, {15, 4}, {16, 4}, {17, 5},
    {99, 10}, {100, 10}, {101, 11}, {-7, 0}, {2147395600, 46340}, {2147395601, 46341}, {2147483647, 46341},
  };
  for (const Case &c : cases) EXPECT_EQ(c.b, IntSqrtCeil(c.a)) << c.a;
}

TEST(WrapLineLength, FillsTheLineBelowTheRightEdgeAndAlwaysMovesOn)
{
  struct Case { const char *text; int width; int n; } cases[] = {
    {"abcdefghij", 26, 5},   /* 5 chars are 25 pixels, 6 would reach 30 */
    {"abcdefghij", 25, 4},   /* the right end must stay left of the edge */
    {"abcdefghij", 100, 10}, /* all of it */
    {"abc", 1, 1},           /* narrower than one character: still one */
    {"a\tbc", 30, 2},        /* the tab counts at its expanded width */
    {"", 50, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.n, WrapLineLength(c.text, (int)strlen(c.text), c.width, FixedWidth, NULL)) << c.text << " " << c.width;
}

TEST_F(DrawTest, DrawTextWrappedBreaksLinesAndStopsAtTheBottom)
{
  Canvas canvas(200, 200);
  SelectFont(canvas.dc(), 0);
  TEXTMETRICA tm;
  GetTextMetricsA(canvas.dc(), &tm);
  const char *text = "Le patient est pri\xE9 de se pr\xE9senter dix minutes avant l'heure du rendez-vous.";
  RECT narrow = {0, 0, 60, 200};
  RECT wide = {0, 0, 2000, 200};
  int lines = DrawTextWrapped(canvas.dc(), text, -1, &narrow);
  EXPECT_GT(lines, 2);
  EXPECT_EQ(1, DrawTextWrapped(canvas.dc(), text, -1, &wide));
  /* Room for two lines only: each line is one text height, less a pixel, below the previous. */
  RECT twoLines = {0, 0, 60, 2 * tm.tmHeight - 2};
  EXPECT_EQ(2, DrawTextWrapped(canvas.dc(), text, -1, &twoLines));

  Canvas blank(50, 50);
  RECT all = {0, 0, 50, 50};
  EXPECT_EQ(0, DrawTextWrapped(blank.dc(), "", 0, &all));
  EXPECT_EQ(0, DrawTextWrapped(blank.dc(), "texte", 0, &all));
  EXPECT_EQ(0, blank.CountNotWhite()) << "an empty text draws nothing";
}

TEST_F(DrawTest, DrawFocusFrameDrawsCountFramesStoppingBeforeTheStopIndex)
{
  RECT rc = {2, 2, 40, 30};
  auto framed = [&](int count, int stop) {
    Canvas c(44, 34);
    EXPECT_EQ(1, DrawFocusFrame(c.dc(), &rc, count, stop));
    return c.Pixels();
  };
  Canvas untouched(44, 34);
  EXPECT_EQ(untouched.Pixels(), framed(3, 0)) << "a stop index of 0 draws nothing";
  EXPECT_EQ(framed(2, 99), framed(3, 2)) << "stopped before index 2: two frames";
  EXPECT_EQ(framed(3, 3), framed(3, 99)) << "a stop at or above the count draws count frames";
  EXPECT_NE(framed(2, 99), framed(3, 99));
}

TEST_F(DrawTest, FramesAndArrowsUseThePensAndBrushesOfTheTables)
{
  Canvas c(60, 60);
  RECT frame = {5, 5, 30, 30};
  DrawFrameRect(c.dc(), &frame);   /* pens 8 (top, left) and 15 (bottom, right) */
  EXPECT_EQ(ProgramColour(8), c.At(5, 15));
  EXPECT_EQ(ProgramColour(8), c.At(15, 5));
  /* White over white: pen 15 is white, so draw the same frame darker to see the bottom-right. */
  DrawFrame3D(c.dc(), &frame, 8, 4);
  EXPECT_EQ(ProgramColour(4), c.At(15, 30));
  EXPECT_EQ(ProgramColour(4), c.At(30, 15));

  DrawFrame3DColors(c.dc(), &frame, 9, 12);
  EXPECT_EQ(ProgramColour(9), c.At(5, 20));
  EXPECT_EQ(ProgramColour(12), c.At(20, 30));

  /* In 34..58: a point near the middle of the base is filled, a corner on the tip's side is not. */
  struct Case { int direction; POINT inside, outside; } cases[] = {
    {0, {46, 38}, {36, 56}},  /* down: base on the top edge */
    {1, {46, 54}, {36, 36}},  /* up: base on the bottom edge */
    {2, {38, 46}, {56, 36}},  /* right: base on the left edge */
    {3, {54, 46}, {36, 36}},  /* left: base on the right edge */
  };
  for (const Case &k : cases) {
    Canvas a(60, 60);
    RECT r = {34, 34, 58, 58};
    DrawArrow(a.dc(), k.direction, &r, 12, 12);
    EXPECT_EQ(ProgramColour(12), a.At(k.inside.x, k.inside.y)) << "direction " << k.direction;
    EXPECT_EQ(RGB(255, 255, 255), a.At(k.outside.x, k.outside.y)) << "direction " << k.direction;
  }
}

TEST_F(DrawTest, TextShadowBitmapsAndCaptionBandDrawWithoutError)
{
  Canvas c(160, 60);
  RECT rc = {0, 0, 160, 20};
  EXPECT_GT(DrawTextShadow(c.dc(), "Caf\xE9", -1, &rc, DT_SINGLELINE, 16 + 0, 16 + 10), 0);
  EXPECT_EQ(OPAQUE, GetBkMode(c.dc())) << "the background mode is restored";

  /* A 16 x 16 picture whose corner colour is left out when it is drawn. */
  HBITMAP bmp = (HBITMAP)LoadImageA(LoadTestResources(), MAKEINTRESOURCEA(IDB_TEST_NORMAL), IMAGE_BITMAP, 0, 0,
                                    LR_CREATEDIBSECTION);
  ASSERT_TRUE(bmp != NULL);
  RECT box = {0, 20, 160, 60};
  EXPECT_EQ(1, DrawBitmapAligned(c.dc(), bmp, &box, 1 | 8));
  EXPECT_EQ(1, DrawBitmapTransparent(c.dc(), bmp, 0, 20, RGB(255, 0, 255)));
  EXPECT_EQ(0, DrawBitmapAligned(c.dc(), NULL, &box, 0));
  DeleteObject(bmp);

  /* The caption band of a window, into a dc and into its own. */
  HWND w = CreateWindowA("STATIC", "Bandeau", WS_POPUP | WS_VISIBLE, 0, 0, 160, 20, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w != NULL);
  PaintCaptionBar(w, c.dc(), 1, 1);
  /* The band's left end, on its top row: the caption text, drawn from the
   * left in the caption font, covers the middle rows there. */
  COLORREF left = c.At(0, 1);
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), left);
  PaintCaptionBar(w, c.dc(), 0, 0);
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION), c.At(150, 10));
  PaintCaptionBar(w, NULL, 1, 1);
  DestroyWindow(w);
}

TEST_F(DrawTest, TabButtonsDrawSelectedAndUnselected)
{
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, NULL, NULL, NULL, NULL);
  HWND button = CreateWindowA("BUTTON", "Contact", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 80, 24, parent, NULL,
                              NULL, NULL);
  ASSERT_TRUE(button != NULL);
  struct Case { bool selected; int marked; } cases[] = {{true, 0}, {false, 0}, {true, 1}};
  for (const Case &k : cases) {
    Canvas c(80, 24);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = button;
    item.hDC = c.dc();
    item.rcItem = {0, 0, 80, 24};
    POINT at = {5, 5};
    EXPECT_EQ(1, DrawOnglet(NULL, button, &item, k.selected ? &at : NULL, k.marked));
    /* The fill colour inside the tab, away from its text and edges. */
    EXPECT_EQ(GetScreenBitsPixel() <= 8 ? ProgramColour(18) : RGB(211, 185, 185), c.At(6, 20)) << k.selected;
  }
  GetDrawTables()->displayFlags = DISPLAY_PLAIN_COLOURS;
  Canvas plain(80, 24);
  DRAWITEMSTRUCT item = {};
  item.hwndItem = button;
  item.hDC = plain.dc();
  item.rcItem = {0, 0, 80, 24};
  DrawOnglet(NULL, button, &item, NULL, 0);
  EXPECT_EQ(ProgramColour(18), plain.At(6, 20)) << "plain colours";
  DestroyWindow(parent);
}

TEST_F(DrawTest, CaptureScreenRectHoldsTheScreenAndTheFillOffIt)
{
  /* A red window in the top-left corner of the screen. */
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.hbrBackground = red;
  wc.lpszClassName = "TalvoTestRed";
  RegisterClassA(&wc);
  HWND w = CreateWindowA(wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, NULL, NULL, wc.hInstance, NULL);
  ASSERT_TRUE(w != NULL);
  UpdateWindow(w);
  GuiPump(100);   /* what is drawn reaches the screen */

  /* Half of it lies left of the screen: that half keeps brush 8's colour. */
  RECT rc = {-20, 0, 20, 20};
  HBITMAP bmp = CaptureScreenRect(&rc);
  ASSERT_TRUE(bmp != NULL);
  BITMAP info;
  GetObjectA(bmp, sizeof info, &info);
  EXPECT_EQ(40, info.bmWidth);
  EXPECT_EQ(20, info.bmHeight);
  HDC mem = CreateCompatibleDC(NULL);
  HGDIOBJ old = SelectObject(mem, bmp);
  EXPECT_EQ(ProgramColour(8), GetPixel(mem, 5, 10));
  EXPECT_EQ(RGB(255, 0, 0), GetPixel(mem, 30, 10));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
  DestroyWindow(w);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
  DeleteObject(red);

  RECT empty = {10, 10, 10, 20};
  EXPECT_TRUE(CaptureScreenRect(&empty) == NULL);
}

TEST_F(DrawTest, TheWindowEffectRunsOnlyWhenTheOptionIsOn)
{
  HWND w = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 128, NULL, NULL, NULL, NULL);
  SYSTEMTIME now = {2026, 12, 0, 16, 10, 0, 0, 0};
  SetTestClock(&now, 1000);
  GetDrawTables()->windowEffects = 0;
  EXPECT_EQ(0, AnimateWindowEffect(NULL, w, 0));
  EXPECT_EQ(1000u, ClockTickCount()) << "nothing drawn, no time spent";
  GetDrawTables()->windowEffects = 1;
  /* Height 128: a step of 2 pixels from the middle line (0) to half the height (64), twice. */
  EXPECT_EQ(2 * 33, AnimateWindowEffect(NULL, w, 0));
  EXPECT_EQ(1000u + 2 * 33 * 8, ClockTickCount()) << "8 ms between rectangles";
  EXPECT_EQ(2 * 33, AnimateWindowEffect(NULL, w, 1));
  ResetClock();
  DestroyWindow(w);
}

TEST_F(DrawTest, EntryControlsAreColouredByTheirState)
{
  HWND dlg = GuiOpenDialog(IDD_TEST_FORM);
  ASSERT_TRUE(dlg != NULL);
  HWND entry = GetDlgItem(dlg, IDC_TEST_SAISIE);
  COLORREF focus, normal;
  ColoreControlesSaisie(dlg);
  ASSERT_EQ(1, Qctrl_EntryColours(entry, &focus, &normal));
  EXPECT_EQ(RGB(255, 255, 192), focus);
  EXPECT_EQ(RGB(255, 255, 255), normal);
  EnableWindow(entry, FALSE);
  ColoreControlesSaisie(dlg);
  Qctrl_EntryColours(entry, &focus, &normal);
  EXPECT_EQ(RGB(192, 192, 192), normal);
  GuiClose(dlg);
}

namespace {
class PickColorTest : public ScriptedTest {};
}  // namespace

TEST_F(PickColorTest, CancelledLeavesTheColourAndOkTakesTheOneShown)
{
  COLORREF colour = RGB(10, 20, 30);
  bool wide = false;
  HWND form = GuiOpenDialog(IDD_TEST_FORM);   /* open beside: the act must get the colour dialog */
  DialogScript_Expect(DIALOG_SCRIPT_CHOOSECOLOR, [&](HWND dlg) {
    EXPECT_NE(form, dlg);
    RECT rc;
    GetWindowRect(dlg, &rc);
    wide = rc.right - rc.left > rc.bottom - rc.top;   /* opened fully: the custom colour pane beside */
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(0, PickColor(NULL, &colour));
  EXPECT_EQ(RGB(10, 20, 30), colour);
  EXPECT_TRUE(wide);

  DialogScript_Expect(DIALOG_SCRIPT_CHOOSECOLOR, [](HWND dlg) { GuiClick(dlg, IDOK); }, 0);
  EXPECT_EQ(1, PickColor(NULL, &colour));
  EXPECT_EQ(RGB(10, 20, 30), colour) << "the dialog starts on the given colour";

  /* Left open by the act: cancelled, never left blocking. */
  DialogScript_Expect(DIALOG_SCRIPT_CHOOSECOLOR, DialogScriptAct(), 1);
  EXPECT_EQ(0, PickColor(NULL, &colour));
  GuiClose(form);
}

TEST(PickColor, IsRefusedOutsideAScript)
{
  COLORREF colour = RGB(1, 2, 3);
  std::string problems;
  EXPECT_EQ(0, PickColor(NULL, &colour));
  EXPECT_EQ(RGB(1, 2, 3), colour);
  EXPECT_EQ(0, DialogScript_TakeGuardProblems(&problems));
  EXPECT_NE(std::string::npos, problems.find("system dialog"));
}
