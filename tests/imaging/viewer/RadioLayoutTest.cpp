/* The control layout templates and the sizing of the panel and the tools
 * bar against the real resources. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/imaging/viewer/RadioLayout.h"
#include "C/imaging/core/RadioState.h"
#include "res/ImagingIds.h"
#include "res/TestIds.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/GuiHarness.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>

#include <vector>

namespace {

// A dialog procedure's return mostly says just whether the message was handled; a result of its
// own, such as the hit code of WM_NCHITTEST, has to be stored in the dialog's DWL_MSGRESULT by the
// hook.
INT_PTR CALLBACK PanelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return PanelSizingHook(w, m, wp, lp) ? 1 : 0; }
INT_PTR CALLBACK ToolsProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return ToolsWindowSizingHook(w, m, wp, lp) ? 1 : 0; }

// Gives the child's rectangle in the dialog's client coordinates, so it does not change when the
// dialog moves. An id without a control gives an empty rectangle.
RECT ChildRect(HWND dialog, int id)
{
  RECT r = {0, 0, 0, 0};
  HWND c = GetDlgItem(dialog, id);
  if (c) {
    GetWindowRect(c, &r);
    MapWindowPoints(NULL, dialog, (POINT *)&r, 2);
  }
  return r;
}

bool Vertical(HWND dialog, int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & SBS_VERT) != 0; }

// The outer window size a layout asks for, in pixels. A layout that cannot be read leaves {0, 0},
// which CheckSnapping catches with its first assertion.
SIZE LayoutSize(HWND w, int id)
{
  SIZE s = {0, 0};
  int cx = 0, cy = 0;
  if (GetLayoutTemplateSize(w, id, &cx, &cy)) s = SIZE{cx, cy};
  return s;
}

class RadioLayoutTest : public RadioModuleTest {
protected:
  HWND host = NULL;
  void SetUp() override
  {
    RadioModuleTest::SetUp();
    host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    DestroyWindow(host);
    RadioModuleTest::TearDown();
  }
};

TEST_F(RadioLayoutTest, ScrollBarsTakeTheOrientationOfTheirShape)
{
  HWND bar = GuiOpenDialog(IDD_RADIO_TOOLS, ToolsProc, 0, host);
  ASSERT_TRUE(bar);
  // Ranges and positions are set before any layout is applied, so the loop below can show that
  // they survive a change of orientation.
  SetScrollRange(GetDlgItem(bar, IDC_RADIO_TOOLS_GAMMA), SB_CTL, 1, 193, FALSE);
  SetScrollPos(GetDlgItem(bar, IDC_RADIO_TOOLS_GAMMA), SB_CTL, 57, FALSE);
  SetScrollRange(GetDlgItem(bar, IDC_RADIO_TOOLS_CONTRAST), SB_CTL, -100, 100, FALSE);
  SetScrollPos(GetDlgItem(bar, IDC_RADIO_TOOLS_CONTRAST), SB_CTL, -30, FALSE);
  /* make the first one vertical so that both change */
  ASSERT_EQ(1, ApplyLayoutTemplate(bar, IDR_RADIO_LAYOUT_TOOLS_COLUMN));
  EXPECT_TRUE(Vertical(bar, IDC_RADIO_TOOLS_GAMMA));
  ASSERT_EQ(1, ApplyLayoutTemplate(bar, IDR_TEST_LAYOUT_BARS));
  struct { int id, x, y, w, h; bool vertical; int low, high, pos; } bars[] = {
      {IDC_RADIO_TOOLS_GAMMA, 10, 20, 100, 10, false, 1, 193, 57},
      {IDC_RADIO_TOOLS_CONTRAST, 120, 10, 10, 100, true, -100, 100, -30},
  };
  for (auto b : bars) {
    // The control is looked up again by its id after the layouts, so the check does not depend on
    // the window handle having stayed the same.
    HWND c = GetDlgItem(bar, b.id);
    ASSERT_TRUE(c) << b.id;
    EXPECT_EQ(b.vertical, Vertical(bar, b.id)) << b.id;
    int low = 0, high = 0;
    GetScrollRange(c, SB_CTL, &low, &high);
    EXPECT_EQ(b.low, low) << b.id;
    EXPECT_EQ(b.high, high) << b.id;
    EXPECT_EQ(b.pos, GetScrollPos(c, SB_CTL)) << b.id;
    RECT want = {b.x, b.y, b.w, b.h};
    // The rectangle holds x, y, width and height rather than edges. MapDialogRect scales each
    // member on its own, so right and bottom come out as width and height in pixels and are
    // compared with differences below.
    MapDialogRect(bar, &want);
    RECT got = ChildRect(bar, b.id);
    EXPECT_EQ(want.left, got.left) << b.id;
    EXPECT_EQ(want.top, got.top) << b.id;
    EXPECT_EQ(want.right, got.right - got.left) << b.id;
    EXPECT_EQ(want.bottom, got.bottom - got.top) << b.id;
  }
  GuiClose(bar);
}

TEST_F(RadioLayoutTest, WindowRecordAloneMovesNothingMissingAnswersZero)
{
  HWND bar = GuiOpenDialog(IDD_RADIO_TOOLS, ToolsProc, 0, host);
  ASSERT_TRUE(bar);
  std::vector<RECT> before;
  // The rectangles are stored in the order of the child chain, and the second walk pairs them by
  // position, so it relies on the layout calls leaving that order alone.
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) before.push_back(ChildRect(bar, GetDlgCtrlID(c)));
  EXPECT_EQ(1, ApplyLayoutTemplate(bar, IDR_TEST_LAYOUT_ONE));
  EXPECT_EQ(0, ApplyLayoutTemplate(bar, IDS_TEST_MISSING));
  size_t i = 0;
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++i) {
    RECT now = ChildRect(bar, GetDlgCtrlID(c));
    EXPECT_TRUE(EqualRect(&before[i], &now)) << GetDlgCtrlID(c);
  }
  // Starts at -1 so that a missing template can be seen to leave the output untouched.
  int w = -1, h = -1;
  EXPECT_EQ(0, GetLayoutTemplateSize(bar, IDS_TEST_MISSING, &w, &h));
  EXPECT_EQ(-1, w);
  RECT client = {0, 0, 50, 40};
  MapDialogRect(bar, &client);
  EXPECT_EQ(1, GetLayoutTemplateSize(bar, IDR_TEST_LAYOUT_ONE, &w, &h));
  // The template's 50 × 40 dialog units are the client area; the window's size adds one sizing
  // frame on each side and no caption height.
  EXPECT_EQ(client.right + 2 * GetSystemMetrics(SM_CXFRAME), w);
  EXPECT_EQ(client.bottom + 2 * GetSystemMetrics(SM_CYFRAME), h);
  GuiClose(bar);
}

/* WM_SIZING snaps a dragged edge to the first shape (in the window's order)
 * at least as large; corners stay; the result never starts off screen. */
void CheckSnapping(HWND w, const int byWidth[3], const int byHeight[3])
{
  SIZE size[3], tall[3];
  for (int i = 0; i < 3; ++i) {
    size[i] = LayoutSize(w, byWidth[i]);
    tall[i] = LayoutSize(w, byHeight[i]);
    ASSERT_GT(size[i].cx, 0);
  }
  // The expected shapes below are found by the first that is large enough, which has one answer
  // only if the sizes rise strictly. The caller therefore passes one list in order of width and
  // another in order of height.
  ASSERT_LT(size[0].cx, size[1].cx);
  ASSERT_LT(size[1].cx, size[2].cx);
  ASSERT_LT(tall[0].cy, tall[1].cy);
  ASSERT_LT(tall[1].cy, tall[2].cy);
  struct { WPARAM edge; int dragged; SIZE expected; } cases[] = {
      {WMSZ_RIGHT, 10, size[0]},
      {WMSZ_RIGHT, size[0].cx, size[0]},
      {WMSZ_LEFT, size[0].cx + 1, size[1]},
      {WMSZ_RIGHT, size[2].cx - 1, size[2]},
      {WMSZ_RIGHT, size[2].cx + 300, size[2]},
      {WMSZ_TOP, 5, tall[0]},
      {WMSZ_BOTTOM, tall[1].cy, tall[1]},
      {WMSZ_BOTTOM, tall[1].cy + 1, tall[2]},
      {WMSZ_TOP, tall[2].cy + 400, tall[2]},
  };
  for (auto c : cases) {
    // Only the dimension being dragged picks the shape. The other one starts at an arbitrary 77 or
    // 55 and must be replaced by the shape's own.
    bool side = c.edge == WMSZ_LEFT || c.edge == WMSZ_RIGHT;
    /* low enough on the screen that no shape reaches above its top */
    RECT r = {300, 600, 300 + (side ? c.dragged : 77), 600 + (side ? 55 : c.dragged)};
    // WM_SIZING passes the proposed rectangle by pointer, and the hook answers by changing it in
    // place.
    SendMessageA(w, WM_SIZING, c.edge, (LPARAM)&r);
    EXPECT_EQ(c.expected.cx, r.right - r.left) << c.edge << " " << c.dragged;
    EXPECT_EQ(c.expected.cy, r.bottom - r.top) << c.edge << " " << c.dragged;
    /* the opposite sides stay */
    if (c.edge == WMSZ_LEFT) {
      // Dragging the left edge must move left alone: right keeps its starting value of 300 plus
      // the dragged width, and the snapped width grows or shrinks away from it.
      EXPECT_EQ(300 + c.dragged, r.right);
    } else if (c.edge == WMSZ_TOP) {
      EXPECT_EQ(600 + c.dragged, r.bottom);
    } else {
      EXPECT_EQ(300, r.left);
    }
  }
  RECT corner = {10, 10, 33, 44};
  SendMessageA(w, WM_SIZING, WMSZ_BOTTOMRIGHT, (LPARAM)&corner);
  EXPECT_EQ(33, corner.right);
  EXPECT_EQ(44, corner.bottom);
  RECT off = {20, 20, 30, 30};
  // With the right side held at 30, any shape wider than that would begin left of the screen. The
  // rectangle is moved to start at 0 instead, so its right edge equals the shape's width.
  SendMessageA(w, WM_SIZING, WMSZ_LEFT, (LPARAM)&off);
  EXPECT_EQ(0, off.left);
  EXPECT_EQ(size[0].cx, off.right);
}

TEST_F(RadioLayoutTest, PanelSnapsAndLaysItsGroupsOut)
{
  HWND panel = GuiOpenDialog(IDD_RADIO_PANEL, PanelProc, 0, host);
  ASSERT_TRUE(panel);
  const int byWidth[3] = {IDR_RADIO_LAYOUT_PANEL_NARROW, IDR_RADIO_LAYOUT_PANEL_MEDIUM, IDR_RADIO_LAYOUT_PANEL_WIDE};
  // The reverse of the list above, because the widest panel is also the lowest one.
  const int byHeight[3] = {IDR_RADIO_LAYOUT_PANEL_WIDE, IDR_RADIO_LAYOUT_PANEL_MEDIUM, IDR_RADIO_LAYOUT_PANEL_NARROW};
  CheckSnapping(panel, byWidth, byHeight);
  /* WM_SIZE at each shape's size: the groups in a row, stacked, or two and one */
  struct { int layout; bool toolsRight, codingRight, codingBelow; } shapes[] = {
      {IDR_RADIO_LAYOUT_PANEL_WIDE, true, true, false},
      {IDR_RADIO_LAYOUT_PANEL_NARROW, false, false, true},
      {IDR_RADIO_LAYOUT_PANEL_MEDIUM, true, false, true},
  };
  for (auto s : shapes) {
    SIZE size = LayoutSize(panel, s.layout);
    // Resizing sends WM_SIZE, and the hook picks and applies the layout from it, so the children
    // can be measured at once.
    SetWindowPos(panel, NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT display = ChildRect(panel, IDC_RADIO_PANEL_GROUP_DISPLAY), tools = ChildRect(panel, IDC_RADIO_PANEL_GROUP_TOOLS),
         coding = ChildRect(panel, IDC_RADIO_PANEL_GROUP_CODING), client;
    GetClientRect(panel, &client);
    EXPECT_EQ(s.toolsRight, tools.left >= display.right) << s.layout;
    EXPECT_EQ(s.codingRight, coding.left >= tools.right) << s.layout;
    EXPECT_EQ(s.codingBelow, coding.top >= display.bottom) << s.layout;
    /* every button inside its group, the group inside the panel */
    RECT cancel = ChildRect(panel, IDCANCEL), inside;
    // The Cancel button lies wholly inside its group exactly when cutting it with the group leaves
    // it unchanged.
    EXPECT_TRUE(IntersectRect(&inside, &cancel, &coding) && EqualRect(&inside, &cancel)) << s.layout;
    EXPECT_LE(coding.bottom, client.bottom) << s.layout;
    EXPECT_LE(coding.right, client.right) << s.layout;
  }
  /* the choice by width, against the first child's width c */
  struct { int width, c, layout; } choices[] = {
      {300, 100, IDR_RADIO_LAYOUT_PANEL_WIDE}, {299, 100, IDR_RADIO_LAYOUT_PANEL_MEDIUM},
      {134, 100, IDR_RADIO_LAYOUT_PANEL_MEDIUM}, {133, 100, IDR_RADIO_LAYOUT_PANEL_NARROW},
  };
  for (auto c : choices) EXPECT_EQ(c.layout, ChoosePanelLayout(c.width, c.c)) << c.width;
  /* hit test: borders at the edges, the caption anywhere else */
  RECT r;
  GetWindowRect(panel, &r);
  int fx = GetSystemMetrics(SM_CXFRAME), my = (r.top + r.bottom) / 2, mx = (r.left + r.right) / 2;
  // The points are in screen coordinates, and right and bottom are exclusive, hence the - 1. The
  // exact corner counts as caption, so it does not offer a diagonal resize, while a point just
  // past the frame's width along the top is already HTTOP.
  struct { int x, y; LRESULT hit; } hits[] = {
      {r.left, my, HTLEFT}, {r.right - 1, my, HTRIGHT}, {mx, r.top, HTTOP}, {mx, r.bottom - 1, HTBOTTOM},
      {mx, my, HTCAPTION}, {r.left + fx + 1, r.top + 1, HTTOP}, {r.left, r.top, HTCAPTION},
  };
  for (auto h : hits) EXPECT_EQ(h.hit, SendMessageA(panel, WM_NCHITTEST, 0, MAKELPARAM(h.x, h.y))) << h.x << "," << h.y;
  GuiClose(panel);
}

TEST_F(RadioLayoutTest, ToolsBarSnapsAndLaysItsControlsOut)
{
  HWND bar = GuiOpenDialog(IDD_RADIO_TOOLS, ToolsProc, 0, host);
  ASSERT_TRUE(bar);
  const int byWidth[3] = {IDR_RADIO_LAYOUT_TOOLS_COLUMN, IDR_RADIO_LAYOUT_TOOLS_MEDIUM, IDR_RADIO_LAYOUT_TOOLS_STRIP};
  const int byHeight[3] = {IDR_RADIO_LAYOUT_TOOLS_STRIP, IDR_RADIO_LAYOUT_TOOLS_MEDIUM, IDR_RADIO_LAYOUT_TOOLS_COLUMN};
  CheckSnapping(bar, byWidth, byHeight);
  /* the shapes' widths against the line unit of font 2 */
  int u = HIWORD(Zeruda_CharSize(GetAppHandles()->hFonts[2]));
  struct { int layout; bool verticalBars; int lastRow; } shapes[] = {
      {IDR_RADIO_LAYOUT_TOOLS_STRIP, false, 1},
      {IDR_RADIO_LAYOUT_TOOLS_COLUMN, true, 14},
      {IDR_RADIO_LAYOUT_TOOLS_MEDIUM, false, 4},
  };
  for (auto s : shapes) {
    SIZE size = LayoutSize(bar, s.layout);
    SetWindowPos(bar, NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(bar, &client);
    // Each shape's own client width must choose that same shape again; otherwise resizing to a
    // shape would lay out a different one.
    EXPECT_EQ(s.layout, ChooseToolsLayout(client.right, u)) << s.layout;
    for (int id : {IDC_RADIO_TOOLS_GAMMA, IDC_RADIO_TOOLS_CONTRAST, IDC_RADIO_TOOLS_BRIGHTNESS})
      EXPECT_EQ(s.verticalBars, Vertical(bar, id)) << s.layout << " " << id;
    /* the last of the 29 buttons (cell 28) on the shape's last row */
    RECT last = ChildRect(bar, IDCANCEL), row = {0, 4 + s.lastRow * 15, 0, 0};
    MapDialogRect(bar, &row);
    EXPECT_EQ(row.top, last.top) << s.layout;
    for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT cr = ChildRect(bar, GetDlgCtrlID(c));
      EXPECT_TRUE(cr.right <= client.right && cr.bottom <= client.bottom) << s.layout << " " << GetDlgCtrlID(c);
    }
    char name[32];
    // The layout id is part of the name, so the three shapes do not overwrite each other's
    // screenshot.
    snprintf(name, sizeof name, "radio-tools-%d", s.layout);
    GuiSaveScreenshot(bar, name);
  }
  /* its own size: the medium shape */
  SetWindowPos(bar, NULL, 0, 0, 120, 600, SWP_NOMOVE | SWP_NOZORDER);
  // The bar was just given 120 × 600, which is none of the shapes; the message must bring it to
  // the medium size whatever it had before.
  SendMessageA(bar, RADIO_MSG_FIT_LAYOUT, 0, 0);
  RECT r;
  GetWindowRect(bar, &r);
  SIZE medium = LayoutSize(bar, IDR_RADIO_LAYOUT_TOOLS_MEDIUM);
  EXPECT_EQ(medium.cx, r.right - r.left);
  EXPECT_EQ(medium.cy, r.bottom - r.top);
  EXPECT_FALSE(Vertical(bar, IDC_RADIO_TOOLS_GAMMA));
  // The limits are multiples of the line unit and belong to the smaller shape: with u = 10 the
  // column holds up to 16 * 10 = 160 and the medium shape up to 48 * 10 = 480.
  struct { int width, u, layout; } choices[] = {
      {160, 10, IDR_RADIO_LAYOUT_TOOLS_COLUMN}, {161, 10, IDR_RADIO_LAYOUT_TOOLS_MEDIUM},
      {480, 10, IDR_RADIO_LAYOUT_TOOLS_MEDIUM}, {481, 10, IDR_RADIO_LAYOUT_TOOLS_STRIP},
  };
  for (auto c : choices) EXPECT_EQ(c.layout, ChooseToolsLayout(c.width, c.u)) << c.width;
  GuiClose(bar);
}

}  // namespace
