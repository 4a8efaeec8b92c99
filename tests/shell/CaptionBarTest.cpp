/* The caption strip, the practice buttons, the caption bar's link box and
 * clock, and the proportions kept while sizing, on the real main window
 * with one and three practices (one of them without stored colours). */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Profile.h"
#include "C/shell/CaptionBar.h"
#include "C/shell/Cabinets.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// Gives the practices in the order of their buttons. The button test repeats the names in an array
// of its own, so a change here has to be made there too.
std::vector<FixturePractice> ThreeOpenCabinets()
{
  return {{"Cabinet Nord", "", 'O', 0}, {"Cabinet Sud", "", 'O', 0}, {"Annexe", "", 'O', 0}};
}

/* The strip as PaintCaptionStripDepth paints it at `bits` per pixel, in a 24-bit bitmap of the client's size. */
std::vector<COLORREF> PaintedStrip(HWND main, int bits, RECT *client)
{
  // Pixels are kept row by row, so the point (x, y) is at y * client->right + x; client is handed
  // back because callers need that width for the index. The bitmap is made from the screen DC,
  // since a fresh memory DC holds a one-pixel monochrome bitmap and would yield a monochrome one.
  GetClientRect(main, client);
  HDC screen = GetDC(main), mem = CreateCompatibleDC(screen);
  HBITMAP b = CreateCompatibleBitmap(screen, client->right, client->bottom);
  HGDIOBJ old = SelectObject(mem, b);
  PaintCaptionStripDepth(main, mem, bits);
  std::vector<COLORREF> px;
  for (int y = 0; y < client->bottom; ++y)
    for (int x = 0; x < client->right; ++x) px.push_back(GetPixel(mem, x, y));
  // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
  // first.
  SelectObject(mem, old);
  DeleteObject(b);
  DeleteDC(mem);
  ReleaseDC(main, screen);
  return px;
}

// Compares channel by channel, which leaves room for the small shift of a gradient a few pixels in
// from its edge. The channel bytes are promoted to int, so a difference can go below zero before
// abs.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
  return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

// Fixture for the tests on the real main window. TearDown takes back the test clock and the
// SiteWeb address before the base class does its part, so that neither carries over to the next
// test. Show brings the window to the top left, in front, and lets messages run for a moment,
// because pixels read from a window DC are only of use once that area is visible and painted.
class CaptionBarTest : public PracticesTest {
 protected:
  void TearDown() override
  {
    ResetClock();
    WriteProfileSetting("Adresses", "SiteWeb", NULL);
    PracticesTest::TearDown();
  }
  void Show()
  {
    ShowWindow(main, SW_SHOWNORMAL);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    GuiPump(50);
  }
};

TEST(CaptionStripColours, StoredDefaultAndTheGreyRule)
{
  Qctrl_SetDataDir("");
  COLORREF c[2];
  CaptionStripColours(1, 0xF0F0F0, c);
  EXPECT_EQ(ProgramColour(3), c[0]) << "practice 1: entry 3";
  EXPECT_EQ(0xF0F0F0u, c[1]) << "the menu colour";
  CaptionStripColours(6, 0xF0F0F0, c);
  EXPECT_EQ(ProgramColour(1), c[0]) << "practice 6: entry 1";
  /* practice 5's entry 7 is the grey of a grey menu */
  ASSERT_EQ(0xC0C0C0u, ProgramColour(7));
  // Entry 7 equals the menu colour here, so both ends of the strip would be the same; the first
  // becomes 0x808080 instead. With menu colour 0xD4D0C8 the two differ already and entry 7 stays.
  CaptionStripColours(5, 0xC0C0C0, c);
  EXPECT_EQ(0x808080u, c[0]);
  EXPECT_EQ(0xC0C0C0u, c[1]);
  CaptionStripColours(5, 0xD4D0C8, c);
  EXPECT_EQ(0xC0C0C0u, c[0]) << "another menu colour keeps it";
}

TEST_F(CaptionBarTest, OnePracticeNoButtonsAndTheStripAcrossTheTop)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "strip1");
  StartMainWindow();
  // With a single practice no button is created, so the strip has nothing to start after and
  // begins at x = 0.
  EXPECT_EQ(NULL, GetDlgItem(main, IDM_CABINET_BASE + 1));
  RECT strip, client, bandeau;
  GetCaptionStripRect(main, &strip);
  GetClientRect(main, &client);
  ASSERT_TRUE(Zeruda_ItemClientRect(main, IDC_MAIN_BANDEAU, &bandeau));
  EXPECT_EQ(0, strip.left);
  EXPECT_EQ(0, strip.top);
  EXPECT_EQ(client.right, strip.right);
  EXPECT_EQ(bandeau.bottom, strip.bottom);
  RECT toolbar;
  ASSERT_TRUE(Zeruda_ItemClientRect(main, IDC_MAIN_PATIENT, &toolbar));
  EXPECT_LE(strip.bottom, toolbar.top) << "the strip stays above the toolbar";
  Show();
  GuiSaveScreenshot(main, "caption-strip-1");
}

TEST_F(CaptionBarTest, ThreePracticesButtonsStripAndColours)
{
  Install(ThreeOpenCabinets(), "strip3");
  StartMainWindow();
  ApplyStartupCabinet(main);
  /* practice 1 has stored colours, practice 2 none */
  ASSERT_EQ(1, Qctrl_SetPracticeColours(1, 0, RGB(200, 30, 30), RGB(30, 30, 200)));
  // Multiplying before dividing rounds only once: a line height of 13 gives 65 / 4 = 16. Button 3
  // would then start at 32 and end at 48, which is where the strip begins.
  const int w = GetFrameState()->main.lineHeight * 5 / 4;
  RECT bandeau;
  ASSERT_TRUE(Zeruda_ItemClientRect(main, IDC_MAIN_BANDEAU, &bandeau));
  const char *names[] = {"Cabinet Nord", "Cabinet Sud", "Annexe"};
  for (int n = 1; n <= 3; n++) {
    SCOPED_TRACE(n);
    HWND b = GetDlgItem(main, IDM_CABINET_BASE + n);
    ASSERT_TRUE(b != NULL);
    char cls[32], text[64];
    GetClassNameA(b, cls, sizeof cls);
    EXPECT_EQ(0, lstrcmpiA("bouton", cls));
    GetWindowTextA(b, text, sizeof text);
    EXPECT_EQ("BB: &" + std::to_string(n) + "  ^" + names[n - 1], std::string(text));
    EXPECT_EQ((LRESULT)GetAppHandles()->hFonts[1], SendMessageA(b, WM_GETFONT, 0, 0));
    RECT r;
    Zeruda_ItemClientRect(main, IDM_CABINET_BASE + n, &r);
    EXPECT_EQ((n - 1) * w, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(w, r.right - r.left);
    EXPECT_EQ(bandeau.bottom - bandeau.top, r.bottom - r.top);
    EXPECT_EQ((LONG)(WS_CHILD | WS_VISIBLE | 0x600), GetWindowLongA(b, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | 0x600));
  }
  char trimmed[64];
  // Trailing blanks of a padded name are cut, while the two blanks before the ^ belong to the
  // button text and stay.
  PracticeButtonText(2, "Cabinet Sud    ", trimmed, sizeof trimmed);
  EXPECT_STREQ("BB: &2  ^Cabinet Sud", trimmed);
  RECT strip, client, last;
  GetCaptionStripRect(main, &strip);
  GetClientRect(main, &client);
  Zeruda_ItemClientRect(main, IDM_CABINET_BASE + 3, &last);
  EXPECT_EQ(last.right, strip.left);
  EXPECT_EQ(0, strip.top);
  EXPECT_EQ(client.right, strip.right);
  EXPECT_EQ(last.bottom, strip.bottom);

  Show();
  GuiSaveScreenshot(main, "caption-strip-3");
  /* in colour: the stored colours, left edge the first, the middle the second */
  RECT size;
  std::vector<COLORREF> px = PaintedStrip(main, 24, &size);
  // Three pixels below the top edge. The index uses size.right as the row length, so size must
  // come from the same PaintedStrip call as px.
  const int y = strip.top + 3;
  EXPECT_TRUE(Near(RGB(200, 30, 30), px[y * size.right + strip.left + 2], 12));
  // The second colour is reached by the middle of the strip, not only at its right end.
  EXPECT_TRUE(Near(RGB(30, 30, 200), px[y * size.right + (strip.left + strip.right) / 2], 12));
  /* the 8-bit path: the practice's brush all over */
  px = PaintedStrip(main, 8, &size);
  // Practice 1 has stored colours, yet at 8 bits they are passed over for its default entry 3, at
  // the left and in the middle alike.
  EXPECT_EQ(ProgramColour(3), px[y * size.right + strip.left + 2]);
  EXPECT_EQ(ProgramColour(3), px[y * size.right + (strip.left + strip.right) / 2]);
  // Holds the depth at 8 for the screenshot; setting it back to 0 keeps the later steps from being
  // painted that way.
  SetCaptionStripTestDepth(8);
  GuiSaveScreenshot(main, "caption-strip-3-8bit");
  SetCaptionStripTestDepth(0);
  /* button 2 switches to practice 2, whose strip takes its default colours */
  ASSERT_EQ(1, GuiClick(main, IDM_CABINET_BASE + 2));
  GuiPump(50);
  ASSERT_EQ(2, CabinetCourant());
  px = PaintedStrip(main, 24, &size);
  // Nothing is stored for practice 2, so the strip starts from its default, entry 4.
  EXPECT_TRUE(Near(ProgramColour(4), px[y * size.right + strip.left + 2], 12));
  px = PaintedStrip(main, 8, &size);
  EXPECT_EQ(ProgramColour(4), px[y * size.right + (strip.left + strip.right) / 2]);
  RedrawWindow(main, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GuiPump(50);
  GuiSaveScreenshot(main, "caption-strip-3-practice2");
  /* a practice outside the installation's is painted as practice 1 */
  GetFrameState()->cabinetCourant = 7;
  px = PaintedStrip(main, 8, &size);
  // Painting also corrects the state: the 7 set above is replaced by 1 in the frame state, not
  // just treated as 1 for drawing.
  EXPECT_EQ(1, CabinetCourant());
  EXPECT_EQ(ProgramColour(3), px[y * size.right + strip.left + 2]);
}

/* ---- The link box ---- */

TEST_F(CaptionBarTest, LinkBoxHitPressAndClick)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "link");
  StartMainWindow();
  RECT hit;
  EXPECT_EQ(0, CaptionLinkBox(main, &hit, NULL)) << "no address set: no box";
  ASSERT_EQ(1, WriteProfileSetting("Adresses", "SiteWeb", "www.talvo.example"));
  Show();
  RECT drawn, wr;
  // Both rectangles are relative to the window's top left corner: hit is the one for the mouse,
  // drawn the one for the painted box.
  const int w = CaptionLinkBox(main, &hit, &drawn);
  ASSERT_GT(w, 0);
  GetWindowRect(main, &wr);
  EXPECT_EQ(w, hit.right - hit.left);
  EXPECT_EQ(GetSystemMetrics(SM_CYFRAME) + 1, hit.top);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION) - 3, drawn.bottom - drawn.top);
  // Counted back from the right edge of the window. With a width of 800, buttons of 36, characters
  // of 7 and a frame of 4, the box ends at 800 - 108 - 56 - 4 - 2 = 630.
  EXPECT_EQ(wr.right - wr.left - 3 * GetSystemMetrics(SM_CXSIZE) - 8 * GetFrameState()->main.avgCharWidth -
                GetSystemMetrics(SM_CXFRAME) - 2,
            hit.right);
  // HitCaptionLink and the non-client mouse messages take screen coordinates, so the window's
  // position is added to the box-relative points.
  auto screen = [&](int x, int y) { return POINT{wr.left + x, wr.top + y}; };
  struct Case {
    const char *what;
    POINT p;
    int in;
  } cases[] = {
      {"inside", screen((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2), 1},
      {"left edge", screen(hit.left, hit.top + 2), 1},
      {"left of it", screen(hit.left - 1, hit.top + 2), 0},
      {"right edge", screen(hit.right - 1, hit.top + 2), 1},
      {"right of it", screen(hit.right, hit.top + 2), 0},
      {"top edge", screen(hit.left + 2, hit.top), 1},
      {"above", screen(hit.left + 2, hit.top - 1), 0},
      {"bottom edge", screen(hit.left + 2, hit.bottom - 1), 1},
      {"below", screen(hit.left + 2, hit.bottom), 0},
  };
  // The edges follow the usual RECT rule: left and top belong to the box, right and bottom do not.
  // Rows 0 and 2 are used again below as the points in and out, so their order matters.
  for (const Case &c : cases) EXPECT_EQ(c.in, HitCaptionLink(main, c.p)) << c.what;

  /* pressed and released: the inner frame's top-left line in the shadow or the highlight */
  HDC dc = GetWindowDC(main);
  // A window DC includes the caption, which a client DC leaves out, and has its origin at the
  // window's corner, as drawn does.
  SetCaptionLinkState(main, 1);
  EXPECT_EQ(ProgramColour(17), GetPixel(dc, drawn.left + 1, drawn.top + 3));
  EXPECT_EQ(ProgramColour(0), GetPixel(dc, drawn.left, drawn.top + 3)) << "outer frame";
  SetCaptionLinkState(main, 0);
  EXPECT_EQ(ProgramColour(16), GetPixel(dc, drawn.left + 1, drawn.top + 3));
  ReleaseDC(main, dc);

  /* the press draws it pressed, the release inside posts 1904, outside nothing */
  MSG m;
  // Empties the queue of older commands, so that one found after the release comes from that
  // release.
  while (PeekMessageA(&m, main, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  const POINT in = cases[0].p, out = cases[2].p;
  EXPECT_EQ(0, SendMessageA(main, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(in.x, in.y)));
  EXPECT_EQ(0, SendMessageA(main, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(in.x, in.y)));
  // PeekMessage finds posted messages, not sent ones, so this also proves that the command waits
  // in the queue until the mouse message has been handled.
  ASSERT_TRUE(PeekMessageA(&m, main, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ((WPARAM)IDM_SITE_WEB, m.wParam);
  SendMessageA(main, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(out.x, out.y));
  EXPECT_FALSE(PeekMessageA(&m, main, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "a release outside sends nothing";

  ShowWindow(main, SW_HIDE);
  // The point is the one that hit before; hiding the window is all that turns the answer to 0.
  EXPECT_EQ(0, HitCaptionLink(main, in)) << "hidden window";
}

TEST(CaptionLinkOffset, OnePixelEvery600Ms)
{
  // The text moves one pixel for each full 600 ms, so 599 is still 0 and 600 is 1. At width 150 it
  // starts over after 100 steps, which is one minute: step 57 gives 57, step 100 gives 0 and step
  // 101 gives 1. Widths 0 and 1 must give 0 without a division by zero.
  struct Case {
    DWORD ticks;
    int width, offset;
  } cases[] = {
      {0, 150, 0}, {599, 150, 0}, {600, 150, 1}, {600 * 57, 150, 57}, {600 * 100, 150, 0}, {600 * 101, 150, 1},
      {123456, 0, 0}, {600 * 5, 1, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.offset, CaptionLinkOffset(c.ticks, c.width)) << c.ticks << " " << c.width;
}

/* The box scrolls with the clock: three tick values draw the text in three places. */
TEST_F(CaptionBarTest, LinkBoxScrollsWithTheClock)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "linkscroll");
  StartMainWindow();
  ASSERT_EQ(1, WriteProfileSetting("Adresses", "SiteWeb", "www.talvo.example"));
  Show();
  RECT drawn;
  const int w = CaptionLinkBox(main, NULL, &drawn);
  ASSERT_GT(w, 30);
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::vector<std::vector<COLORREF>> rows;
  for (DWORD ticks : {(DWORD)0, (DWORD)600 * 10, (DWORD)600 * 20}) {
    // The time of day stays fixed and only the ticks move on, by 10 steps each pass. Setting the
    // link state draws the box at once, so the pixels can be read straight after.
    SetTestClock(&now, ticks);
    SetCaptionLinkState(main, 0);
    HDC dc = GetWindowDC(main);
    std::vector<COLORREF> row;
    // Keeps two pixels away from each side, so the frame is left out and a difference has to come
    // from the text area.
    for (int x = drawn.left + 2; x < drawn.right - 2; x++)
      for (int y = drawn.top + 2; y < drawn.bottom - 2; y++) row.push_back(GetPixel(dc, x, y));
    ReleaseDC(main, dc);
    rows.push_back(row);
  }
  EXPECT_NE(rows[0], rows[1]);
  EXPECT_NE(rows[1], rows[2]);
  GuiSaveScreenshot(main, "caption-link");
}

/* ---- The clock ---- */

TEST(CaptionClock, ButtonsBoxAndText)
{
  // For version 311 each box in the style counts as one button. For version 400 a caption without
  // either box still has one button, and either box alone brings the count to three, since Windows
  // then draws both, one of them disabled.
  struct Buttons {
    int version;
    LONG style;
    int count;
  } buttons[] = {
      {311, 0, 0}, {311, WS_MINIMIZEBOX, 1}, {311, WS_MAXIMIZEBOX, 1}, {311, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 2},
      {400, 0, 1}, {400, WS_MINIMIZEBOX, 3}, {400, WS_MAXIMIZEBOX, 3}, {400, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 3},
  };
  for (const Buttons &b : buttons)
    EXPECT_EQ(b.count, CaptionButtonCount(b.version, b.style)) << b.version << " " << b.style;

  const int cx = GetSystemMetrics(SM_CXSIZE), fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  const int dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  // The boxes are worked out for a window 600 wide with three buttons. With buttons of 36 and a
  // sizing frame of 4, the right-hand clock ends at 600 - (108 + 4 + 1) = 487 and starts 60
  // before, at 427; with gauche it runs from 4 + 36 = 40 to 100. The top is the frame plus 4 for a
  // sizing frame, plus 2 for a dialog frame, and 2 without a frame.
  const SIZE clock = {60, 14};
  struct Box {
    const char *what;
    LONG style, exStyle;
    int gauche;
    RECT want;
  } boxes[] = {
      {"sizing frame, right", WS_OVERLAPPEDWINDOW, 0, 0, {600 - (3 * cx + fx + 1) - 60, fy + 4, 600 - (3 * cx + fx + 1), fy + 4 + 14}},
      {"sizing frame, gauche", WS_OVERLAPPEDWINDOW, 0, 1, {fx + cx, fy + 4, fx + cx + 60, fy + 4 + 14}},
      {"dialog frame", WS_CAPTION | DS_MODALFRAME, 0, 0, {600 - (3 * cx + dx + 1) - 60, dy + 2, 600 - (3 * cx + dx + 1), dy + 2 + 14}},
      {"dialog frame (extended style)", WS_CAPTION, WS_EX_DLGMODALFRAME, 1, {dx + cx, dy + 2, dx + cx + 60, dy + 2 + 14}},
      {"no frame", WS_CAPTION, 0, 0, {600 - (3 * cx + 1) - 60, 2, 600 - (3 * cx + 1), 2 + 14}},
  };
  for (const Box &b : boxes) {
    RECT r;
    CaptionClockBox(600, b.style, b.exStyle, 3, clock, b.gauche, &r);
    EXPECT_TRUE(EqualRect(&b.want, &r)) << b.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  char text[16];
  // The hour is padded with a blank, minutes and seconds with a zero, so the text keeps eight
  // characters and the clock its width.
  CaptionClockText(9, 5, 7, text);
  EXPECT_STREQ(" 9:05:07", text);
  CaptionClockText(23, 59, 0, text);
  EXPECT_STREQ("23:59:00", text);
}

TEST_F(CaptionBarTest, ClockDrawnOnlyWithRoom)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "clock");
  StartMainWindow();
  EXPECT_EQ(0, DrawCaptionClock(main)) << "hidden";
  Show();
  // A fixed time, so the screenshot shows the same clock in every run.
  SetTestDate(2026, 12, 18, 9, 5, 7);
  ASSERT_EQ(1, DrawCaptionClock(main));
  GuiSaveScreenshot(main, "caption-clock");
  SetWindowTextA(main, std::string(200, 'W').c_str());
  EXPECT_EQ(0, DrawCaptionClock(main)) << "a title leaving less than the clock's width on each side";
  SetWindowTextA(main, "TALVO");
  // WS_BORDER is one of the two bits that make up WS_CAPTION, so this window is refused only if
  // both bits are tested together.
  HWND plain = CreateWindowA("STATIC", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 400, 100, NULL, NULL, NULL, NULL);
  EXPECT_EQ(0, DrawCaptionClock(plain)) << "no caption";
  DestroyWindow(plain);
  EXPECT_EQ(0, DrawCaptionClock(NULL));
  /* "Fenetre active": the clock goes in the main window's last active popup */
  EXPECT_EQ(main, CaptionClockWindow(main));
  GetFrameState()->options.heureFenetreActive = 1;
  EXPECT_EQ(GetLastActivePopup(main), CaptionClockWindow(main));
}

/* ---- Sizing ---- */

TEST(KeepScreenProportions, EachEdgeAndCorner)
{
  // The frame counts on both sides, so 8 is taken off the width, and decor is taken off the
  // height. A height of 451 leaves 401, which gives 802 + 8 = 810 wide; a width of 703 leaves 695,
  // which gives 347 after rounding down, plus 50 = 397 high.
  const UsableScreen screen = {1000, 500};
  const RECT before = {0, 0, 600, 400};
  const int fx = 4, decor = 50;
  struct Case {
    WPARAM edge;
    RECT dragged, want;
  } cases[] = {
      /* top and bottom: the width follows the height: 1000 * (h - 50) / 500 + 8 */
      {WMSZ_BOTTOM, {0, 0, 600, 451}, {0, 0, 1000 * 401 / 500 + 8, 451}},
      {WMSZ_TOP, {0, -51, 600, 400}, {0, -51, 1000 * 401 / 500 + 8, 400}},
      {WMSZ_BOTTOM, {0, 0, 600, 400}, {0, 0, 600, 400}},   /* height unchanged */
      /* any other edge or corner: the height follows the width: 500 * (w - 8) / 1000 + 50 */
      {WMSZ_RIGHT, {0, 0, 703, 400}, {0, 0, 703, 500 * 695 / 1000 + 50}},
      {WMSZ_LEFT, {-103, 0, 600, 400}, {-103, 0, 600, 500 * 695 / 1000 + 50}},
      {WMSZ_TOPLEFT, {-103, -10, 600, 400}, {-103, -10, 600, -10 + 500 * 695 / 1000 + 50}},
      {WMSZ_TOPRIGHT, {0, -10, 703, 400}, {0, -10, 703, -10 + 500 * 695 / 1000 + 50}},
      {WMSZ_BOTTOMLEFT, {-103, 0, 600, 420}, {-103, 0, 600, 500 * 695 / 1000 + 50}},
      {WMSZ_BOTTOMRIGHT, {0, 0, 703, 420}, {0, 0, 703, 500 * 695 / 1000 + 50}},
      {WMSZ_RIGHT, {0, 0, 600, 444}, {0, 0, 600, 444}},    /* width unchanged */
  };
  for (const Case &c : cases) {
    RECT r = c.dragged;
    // before tells whether the leading dimension has changed; if not, the rectangle is left alone,
    // even at a height of 444. When the height follows, the bottom edge moves and the top stays,
    // also for the top corners: -10 + 397 = 387.
    KeepScreenProportions(c.edge, &before, &r, screen, fx, decor);
    EXPECT_TRUE(EqualRect(&c.want, &r)) << c.edge << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  /* a screen size of 0: 640 x 480 */
  RECT r = {0, 0, 708, 400};
  // One zero dimension replaces the whole pair, so the 768 is not used either: 480 * 700 / 640 +
  // 50 = 575.
  KeepScreenProportions(WMSZ_RIGHT, &before, &r, UsableScreen{0, 768}, fx, decor);
  EXPECT_EQ(480 * 700 / 640 + 50, r.bottom);
}

TEST_F(CaptionBarTest, SizingOnlyWithTheLayoutProperty)
{
  Install({{"Cabinet Nord", "", 'O', 0}}, "sizing");
  StartMainWindow();
  RECT wr;
  GetWindowRect(main, &wr);
  RECT r = wr;
  r.right += 100;
  ASSERT_TRUE(GetPropA(main, MAKEINTATOM(QCTRL_LAYOUT_PROP)));
  OnMainSizing(main, WMSZ_RIGHT, &r);
  EXPECT_NE(wr.bottom, r.bottom) << "the height follows";
  RemovePropA(main, MAKEINTATOM(QCTRL_LAYOUT_PROP));
  // Starts again from the same rectangle, so the missing property is the only difference between
  // the two calls.
  r = wr;
  r.right += 100;
  OnMainSizing(main, WMSZ_RIGHT, &r);
  EXPECT_EQ(wr.bottom, r.bottom) << "no property: unchanged";
  EXPECT_EQ(wr.right + 100, r.right);
}
