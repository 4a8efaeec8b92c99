/* The workspace (dialog 751) under Xvfb with fixture pictures: the single
 * view fitted and at actual size, a small image, the comparison side by
 * side and stacked, the series with a portrait image turned; positions per
 * mode, what closing writes, the close into the radiological status; the
 * pane services; the mouse on a pane (panning, measuring) and the tone
 * scroll bars as tables of real messages; the arrival's busy and failure
 * paths. Screenshots go to screenshots/workspace-*.bmp. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Draw.h"
#include "C/frame/Profile.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ImagingIds.h"
#include "res/TestIds.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"

#include <memory>
#include <string>

namespace {

/* A grey picture with a pattern (bands and a diagonal) that a screenshot
 * shows the way up of, and a resolution (so that it can be measured). */
HDIB Picture(int w, int h)
{
  // The handle passes to the caller; in these tests it goes into a record, a pane or the work
  // picture.
  HDIB d = DibCreate(w, h, 8);
  uint8_t *rows = DibLockBits(d);
  int stride = DibStride(w, 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Turns the storage row into a distance from the upper edge: in a picture 480 high, y = 479
      // is top 0.
      int top = h - 1 - y;   /* rows are stored bottom first */
      // Grey grows to the right and downwards. The largest sum is 199 + 54 = 253, so the mask
      // never cuts anything off.
      int v = (x * 200 / w + top * 55 / h) & 0xFF;
      // The bright diagonal runs down from the upper left corner, and a bright band covers the
      // first twentieth of the height. Between them they tell a turned picture from a mirrored
      // one.
      if (abs(x * h - top * w) < 2 * w || top < h / 20) v = 250;
      rows[(size_t)y * stride + x] = (uint8_t)v;
    }
  DibUnlock(d);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(d);
  // 10000 pixels per metre are 10 per millimetre, so a measured length can be worked out in real
  // units.
  bi->biXPelsPerMeter = bi->biYPelsPerMeter = 10000;
  GlobalUnlock(d);
  return d;
}

// The tests take "(absent)" to mean that the key was never written, which tells it from a key
// holding an empty text. The selector chooses between the program's settings and the
// workstation's, where the window positions go.
std::string Profile(const char *section, const char *key, int selector = ZERUDA_PROFILE_PROGRAM)
{
  char text[128] = "(absent)";
  Zeruda_ReadProfile(section, key, NULL, text, sizeof text, selector);
  return text;
}

// Gives each test its own installation folder, a hidden host window and a fresh module state. A
// test adds its records first and opens the workspace afterwards, because Open passes the record
// array as it is at that moment.
class WorkspaceTest : public RadioModuleTest {
protected:
  std::unique_ptr<TestInstallation> inst;
  HWND host = NULL, ws = NULL;
  HMODULE pictures = NULL;
  RadioModuleState *s = NULL;

  void SetUp() override
  {
    // The installation and its DataDir come before the base class, whose set-up may already read
    // settings; the picture library likewise has to be in place before a window paints.
    inst.reset(new TestInstallation("workspace"));
    inst->Setting("DataDir", inst->Folder("data"));
    pictures = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = pictures;   /* the overlay's picture, the cursors */
    RadioModuleTest::SetUp();
    // The workspace's own values are apart from the module state and would otherwise carry over
    // from the test before.
    ResetWorkspaceValues();
    s = GetRadioModuleState();
    host = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    RadioHostWnd = host;
  }
  void TearDown() override
  {
    // A test may have closed the workspace already, so the handle is checked first. The workspace
    // goes before its host, and the pump lets pending messages run while the state they use still
    // exists.
    if (ws && IsWindow(ws)) DestroyWindow(ws);
    DestroyWindow(host);
    GuiPump();
    RadioModuleTest::TearDown();
    ResetWorkspaceValues();
    // The shared handle is cleared before the library is freed, so nothing can load from an
    // unloaded module. The installation goes last, since a closing window still writes its
    // settings there.
    GetAppHandles()->hBmpInst = NULL;
    if (pictures) FreeLibrary(pictures);
    inst.reset();
  }
  /* Record `n` of the general X-rays: a w × h picture, panoramic or not. */
  int Add(int w, int h, bool pano = false)
  {
    // Zeroed first, so fields not set here have a known value and the short texts end in a zero.
    RadioInfo r = {};
    StampRadioInfo(&r);
    r.zone[0] = '1';
    r.zone[1] = '6';
    // Records are numbered from 1 while their index starts at 0: the first one is named "001".
    snprintf(r.name, sizeof r.name, "%03d", s->radioGeneral.count + 1);
    // Copies exactly ten characters, without a terminating zero.
    memcpy(r.date, "0" "5/02/2025", 10);
    r.gamma = 100;
    r.panoramic = pano;
    RadioHandles hd = {};
    hd.image = Picture(w, h);
    // A failed append is reported but does not stop the test; the index returned below is right
    // only if it worked.
    EXPECT_TRUE(RadioArrayAppend(s->radioGeneral, &r, &hd));
    return s->radioGeneral.count - 1;
  }
  HGLOBAL Records() { return s->radioGeneral.records; }
  // Read from the record on each call, so a check made after a turn sees the picture the record
  // holds now and not an older handle.
  HDIB Dib(int i) { return s->radioGeneral.handles[i].image; }
  void Open(int index)
  {
    // The dialog parameter carries only the array, so the index has to be in the module state
    // before the dialog opens.
    s->workspaceIndex = index;
    ws = GuiOpenDialog(IDD_RADIO_WORKSPACE, RadioWorkspaceDlgProc, (LPARAM)Records(), host);
    // ASSERT leaves just this function, not the calling test; it also requires a function that
    // returns nothing.
    ASSERT_TRUE(ws);
    GuiPump(50);
  }
  HWND Pane(int id) { return GetDlgItem(ws, id); }
  RECT Client(HWND w)
  {
    RECT r;
    GetClientRect(w, &r);
    return r;
  }
  RECT InWs(HWND w)
  {
    RECT r;
    GetWindowRect(w, &r);
    // A RECT is two points in a row, so one call with a count of 2 converts both corners from
    // screen to workspace coordinates. The panes can then be compared with each other.
    MapWindowPoints(NULL, ws, (POINT *)&r, 2);
    return r;
  }
  void Shot(const char *name)
  {
    // Repaints everything at once, children included, so the picture saved does not depend on
    // paints still waiting.
    RedrawWindow(ws, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GuiPump(50);
    GuiSaveScreenshot(ws, name);
  }
  void Mouse(HWND pane, UINT msg, int x, int y, WPARAM keys = MK_LBUTTON)
  {
    // Sent straight to the pane in its client coordinates; the real pointer is not involved. The
    // coordinates travel as signed 16-bit values, which is why a test can pass -3000.
    SendMessageA(pane, msg, keys, MAKELPARAM(x, y));
  }
};

// Follows one large picture through both sizes: fitted, resized by the frame, closed, then opened
// again at actual size and scrolled. "Taille" is stored the other way round from fitToPane: 0
// means fitted, 1 means actual size.
TEST_F(WorkspaceTest, SingleViewFittedThenAtActualSize)
{
  Add(2000, 1500);
  Open(0);
  EXPECT_EQ(0, s->displayMode);
  EXPECT_EQ(1, s->fitToPane) << "\"Taille\" absent: fit";
  HWND pane = Pane(IDC_RADIO_PANE_SINGLE);
  RECT c = Client(pane), wr;
  GetWindowRect(ws, &wr);
  EXPECT_LE(wr.right, GetSystemMetrics(SM_CXSCREEN)) << "the window stays on the screen";
  EXPECT_NEAR(c.right * 1500.0 / 2000.0, c.bottom, 3) << "the fitted pane keeps the picture's aspect";
  // A fitted picture has nothing left to scroll.
  EXPECT_EQ(0, GetScrollExtent(pane, SB_HORZ));
  Shot("workspace-single-fit");
  /* the user's resize as the frame hands it over: a bottom-edge drag moves
   * the width, a right-edge drag the height, keeping the picture's aspect */
  GetWindowRect(ws, &wr);
  int outerW = wr.right - wr.left, outerH = wr.bottom - wr.top;
  RECT asked = {wr.left, wr.top, wr.right, wr.bottom - 100};
  // Set by hand because no real drag takes place. With 1 the height leads: 100 pixels less in
  // height take 100 * 2000 / 1500 = 133 off the width. The tolerance of 2 covers rounding.
  GetWorkspaceValues()->sizingEdge = 1;
  SendMessageA(ws, WM_SIZING, WMSZ_BOTTOM, (LPARAM)&asked);
  EXPECT_EQ(outerH - 100, asked.bottom - asked.top);
  EXPECT_NEAR(outerW - 100 * 2000 / 1500, asked.right - asked.left, 2);
  // WM_SIZING rewrites the rectangle it is given, so the second drag starts from the window's real
  // edges again. 200 less in width take 150 off the height.
  asked = RECT{wr.left, wr.top, wr.right - 200, wr.bottom};
  GetWorkspaceValues()->sizingEdge = 0;
  SendMessageA(ws, WM_SIZING, WMSZ_RIGHT, (LPARAM)&asked);
  EXPECT_EQ(outerW - 200, asked.right - asked.left);
  EXPECT_NEAR(outerH - 200 * 1500 / 2000, asked.bottom - asked.top, 2);
  /* the sizing hit codes on the window itself */
  EXPECT_EQ(HTTOPLEFT, RadioSizingHitTest(ws, wr.left, wr.top));
  // The middle of the window answers as a caption, which lets Windows move the window when it is
  // dragged there.
  EXPECT_EQ(HTCAPTION, RadioSizingHitTest(ws, (wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2));
  EXPECT_EQ(0, RadioSizingHitTest(ws, wr.right + 5, wr.top));
  /* the pane under a screen point */
  RECT pr;
  GetWindowRect(pane, &pr);
  EXPECT_EQ(pane, FindPaneAtPoint(pr.left + 10, pr.top + 10, FALSE));
  // Five pixels above the pane is its caption row; with the last argument TRUE such a point finds
  // no pane.
  EXPECT_EQ(NULL, FindPaneAtPoint(pr.left + 10, pr.top - 5, TRUE)) << "over a caption row";
  DestroyWindow(ws);
  EXPECT_EQ("0", Profile("Radios", "Taille"));
  EXPECT_EQ("0", Profile("Radios", "Mode"));

  // Written after the window is gone, as closing has just stored "0" under the same key.
  WriteProfileSetting("Radios", "Taille", "1");
  Open(0);
  EXPECT_EQ(0, s->fitToPane);
  c = Client(pane = Pane(IDC_RADIO_PANE_SINGLE));
  EXPECT_EQ(2000 - c.right, GetScrollExtent(pane, SB_HORZ)) << "actual size: the rest of the picture scrolls";
  EXPECT_EQ(1500 - c.bottom, GetScrollExtent(pane, SB_VERT));
  /* panning: each move scrolls by the pointer's way back, within the extents */
  struct Step {
    int x, y, h, v;
  } steps[] = {{150, 180, 50, 20}, {100, 100, 100, 100}, {120, 90, 80, 110}, {-3000, -3000, 2000 - c.right, 1500 - c.bottom}};
  // The press at 200, 200 is the point of reference. Moving to 150, 180 scrolls to 50, 20, and
  // moving back to 120, 90 gives 80, 110, so the position follows the pointer both ways. The last
  // move goes far outside and has to stop at the extents.
  Mouse(pane, WM_LBUTTONDOWN, 200, 200);
  EXPECT_EQ(1, s->dragging);
  for (const Step &k : steps) {
    Mouse(pane, WM_MOUSEMOVE, k.x, k.y);
    EXPECT_EQ(k.h, GetScrollPos(pane, SB_HORZ)) << k.x;
    EXPECT_EQ(k.v, GetScrollPos(pane, SB_VERT)) << k.y;
  }
  Mouse(pane, WM_LBUTTONUP, 0, 0, 0);
  EXPECT_EQ(0, s->dragging);
  // Back to the start first, because the drag left both bars at their ends and a page down could
  // not move them.
  SendMessageA(pane, WM_HSCROLL, SB_TOP, 0);
  SendMessageA(pane, WM_VSCROLL, SB_TOP, 0);
  SendMessageA(pane, WM_HSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollExtent(pane, SB_HORZ) / 4, GetScrollPos(pane, SB_HORZ)) << "a page is a quarter of the range";
  Shot("workspace-single-actual");
}

TEST_F(WorkspaceTest, SmallImageForcedToFit)
{
  // Asks for actual size, so the fit found below can come only from the picture being small.
  WriteProfileSetting("Radios", "Taille", "1");
  Add(200, 150);
  Open(0);
  EXPECT_EQ(1, s->fitToPane) << "a small image is always fitted";
  RECT c = Client(Pane(IDC_RADIO_PANE_SINGLE));
  EXPECT_NEAR(386, c.right, 4) << "the acquisition view's frame of 384 x 480";
  EXPECT_NEAR(480, c.bottom, 4);
  Shot("workspace-small");
  /* only the acquisition view is repainted for a picture of 260 or less */
  HWND pane = Pane(IDC_RADIO_PANE_SINGLE);
  // Checks the limit from both sides. At a width of 260 just the rectangle of the acquisition view
  // is marked for painting, at 261 the whole client area.
  struct Case {
    int w;
    RECT area;
  } cases[] = {{260, {22, 28, 361, 240}}, {261, {0, 0, c.right, c.bottom}}};
  for (const Case &k : cases) {
    // The old handle is noted before the pane gets its new picture and freed after, so the pane
    // never refers to freed memory.
    HDIB former = Dib(0);
    SetImageWindowDib(pane, Picture(k.w, 150));
    GlobalFree(former);
    // Empties the update region, so what GetUpdateRect finds comes from InvalidateImageWindow
    // alone.
    ValidateRect(pane, NULL);
    InvalidateImageWindow(pane);
    RECT update;
    GetUpdateRect(pane, &update, FALSE);
    EXPECT_TRUE(EqualRect(&update, &k.area)) << k.w << ": " << update.left << "," << update.top << "," << update.right << "," << update.bottom;
  }
}

// Runs the comparison twice, with two upright pictures and with two panoramics, since the pictures
// decide whether the panes lie beside or above each other and which section keeps the position.
TEST_F(WorkspaceTest, ComparisonSideBySideAndStacked)
{
  Add(600, 800);
  Add(600, 800);
  Open(0);
  // Entering the comparison moves the single view's image to the left pane; the right one stays
  // empty until the test fills it.
  ASSERT_EQ(1, SetWorkspaceMode(ws, 1));
  HWND left = Pane(IDC_RADIO_PANE_LEFT), right = Pane(IDC_RADIO_PANE_RIGHT);
  HGLOBAL r;
  int i;
  EXPECT_TRUE(GetImageWindowRecords(left, &r, &i)) << "the image went to pane 190";
  EXPECT_FALSE(GetImageWindowRecords(Pane(IDC_RADIO_PANE_SINGLE), NULL, NULL));
  EXPECT_NE((HDIB)NULL, Dib(0)) << "and kept its picture";
  EXPECT_EQ(1, s->fitToPane) << "the comparison is fitted";
  SetImageWindowRadio(right, Records(), 1);
  // The same mode set again lays the panes out anew, now that both pictures are there.
  SetWorkspaceMode(ws, 1);
  EXPECT_EQ(0, AreComparePanesPano());
  RECT a = InWs(left), b = InWs(right);
  EXPECT_GT(b.left, a.left) << "side by side";
  EXPECT_EQ(a.top, b.top);
  SaveWorkspacePos();
  EXPECT_NE("(absent)", Profile("CompPos", "Position", ZERUDA_PROFILE_WORKSTATION));
  Shot("workspace-compare");

  /* the left image over to the right */
  ASSERT_EQ(1, CopyLeftPaneToRight());
  EXPECT_FALSE(GetImageWindowRecords(left, NULL, NULL));
  EXPECT_TRUE(GetImageWindowRecords(right, &r, &i));
  // Index 0 in the right pane: the left image has replaced record 1 there, and the picture itself
  // has to survive the move.
  EXPECT_EQ(0, i);
  EXPECT_NE((HDIB)NULL, Dib(0));

  // The window goes before the state it works on is reset. The state is then fetched again, and
  // the new records count from 0.
  DestroyWindow(ws);
  ResetRadioModuleState();
  s = GetRadioModuleState();
  Add(2505, 1536, true);
  Add(2505, 1536, true);
  Open(0);
  SetWorkspaceMode(ws, 1);
  SetImageWindowRadio(Pane(IDC_RADIO_PANE_RIGHT), Records(), 1);
  SetWorkspaceMode(ws, 1);
  EXPECT_EQ(1, AreComparePanesPano());
  EXPECT_EQ(1, GetWorkspaceValues()->stacked);
  a = InWs(Pane(IDC_RADIO_PANE_LEFT));
  b = InWs(Pane(IDC_RADIO_PANE_RIGHT));
  // The lower pane may begin exactly where the upper one ends.
  EXPECT_GT(b.top, a.bottom - 1) << "two panoramics stacked";
  SaveWorkspacePos();
  EXPECT_NE("(absent)", Profile("CompPosPano", "Position", ZERUDA_PROFILE_WORKSTATION));
  Shot("workspace-compare-pano");
}

// In the series an upright picture is turned for display and marked as such in its record. The
// mark is what lets the way back to the single view undo the turn: 600 x 800 becomes 800 x 600 and
// then 600 x 800 again.
TEST_F(WorkspaceTest, SeriesTurnsAPortraitImageAndBack)
{
  Add(600, 800);
  Open(0);
  ASSERT_EQ(1, SetWorkspaceMode(ws, 2));
  HGLOBAL r;
  int i;
  ASSERT_TRUE(GetImageWindowRecords(Pane(IDC_RADIO_PANE_SERIES1), &r, &i));
  EXPECT_EQ(800, DibWidth(Dib(0))) << "turned to landscape in the series";
  EXPECT_EQ(1, GetRadioRotationPending(Records(), 0));
  EXPECT_EQ(0, IsWindowVisible(Pane(IDC_RADIO_PANE_SINGLE)));
  // All four places show in the series, even those without an image.
  EXPECT_NE(0, IsWindowVisible(Pane(IDC_RADIO_PANE_SERIES4)));
  Shot("workspace-series");
  SetWorkspaceMode(ws, 0);
  EXPECT_EQ(600, DibWidth(Dib(0))) << "and back on return to the single view";
  EXPECT_EQ(0, GetRadioRotationPending(Records(), 0));
  Shot("workspace-series-back");
}

// Changing the mode stores the place of the mode being left and fetches that of the mode entered.
// The three places differ, so a mix-up of sections would show at once.
TEST_F(WorkspaceTest, PositionsPerModeAndWhatClosingWrites)
{
  WriteProfileSetting("Radios", "Taille", "1");
  Add(800, 600);
  Add(400, 300);
  Open(0);
  // Moves without resizing; the zeros for width and height are ignored because of SWP_NOSIZE.
  SetWindowPos(ws, NULL, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT single;
  GetWindowRect(ws, &single);
  SetWorkspaceMode(ws, 1);   /* saves the single view's place */
  // The picture is 800 x 600, thus landscape, so the section is "RadiosH" and not "Radios".
  EXPECT_NE("(absent)", Profile("RadiosH", "Position", ZERUDA_PROFILE_WORKSTATION));
  SetWindowPos(ws, NULL, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWorkspaceMode(ws, 2);   /* saves the comparison's */
  EXPECT_NE("(absent)", Profile("CompPos", "Position", ZERUDA_PROFILE_WORKSTATION));
  SetWindowPos(ws, NULL, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWorkspaceMode(ws, 0);
  RECT back;
  GetWindowRect(ws, &back);
  EXPECT_EQ(single.left, back.left) << "the single view comes back where it was";
  EXPECT_EQ(single.top, back.top);
  SetWorkspaceMode(ws, 1);
  GetWindowRect(ws, &back);
  EXPECT_EQ(70, back.left) << "and the comparison where it was";
  EXPECT_EQ(90, back.top);
  EXPECT_EQ(1, s->fitToPane);
  // Closes from the comparison, the harder case: fitToPane is 1 at this moment, but the "1" chosen
  // for the single view has to be what is stored.
  SendMessageA(ws, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(IsWindow(ws));
  EXPECT_EQ("1", Profile("Radios", "Taille")) << "the single view's choice, not the comparison's forced fit";
  EXPECT_EQ("1", Profile("Radios", "Mode"));
  EXPECT_EQ("0", Profile("Radios", "CmpTailleEquiv"));
  EXPECT_EQ(NULL, s->workspaceWnd);
}

TEST_F(WorkspaceTest, ClosingHandsTheDisplayToTheStatusWindow)
{
  Add(1200, 900);
  HWND status = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
  // Must be set before the workspace opens, because opening is what hides the status window.
  s->statusWnd = status;
  Open(0);
  EXPECT_FALSE(IsWindowVisible(status)) << "hidden while the workspace shows";
  SendMessageA(ws, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(ws));
  // Mode 7 is expected once the status window has taken over the display.
  EXPECT_EQ(7, s->displayMode);
  EXPECT_TRUE(IsWindowVisible(status));
  // Cleared first, so the module state does not keep the handle of a destroyed window.
  s->statusWnd = NULL;
  DestroyWindow(status);
}

/* Paints of a window counted (a hook on this thread's messages). */
int gPaints = 0;
// The window whose paints count, its children included; set before the hook is installed.
HWND gCounted = NULL;
// A hook of this type sees messages that are sent, so it catches a paint carried out at once, as
// UpdateWindow does, and not one left waiting in the queue.
LRESULT CALLBACK CountPaints(int code, WPARAM wp, LPARAM lp)
{
  const CWPSTRUCT *m = (const CWPSTRUCT *)lp;
  if (code >= 0 && m->message == WM_PAINT && (m->hwnd == gCounted || IsChild(gCounted, m->hwnd))) ++gPaints;
  // Passed on in every case, as the hook rules require, above all for a negative code.
  return CallNextHookEx(NULL, code, wp, lp);
}

// Choosing the scaling method already in use must not cost a repaint. The steps build on each
// other: method 1 is set, chosen again, changed to 0, and 0 is chosen again.
TEST_F(WorkspaceTest, ScalingCommandsRepaintOnlyOnAChange)
{
  Add(1200, 900);
  Open(0);
  // The remembered method is dropped first, so the start does not depend on an earlier test.
  ResetResizeMethodCache();
  SetResizeMethod(1);
  gCounted = ws;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountPaints, NULL, GetCurrentThreadId());
  struct Case {
    int command, method;
    bool repainted;
  } cases[] = {{IDM_RADIO_SCALING_2, 1, false}, {IDM_RADIO_SCALING_1, 0, true}, {IDM_RADIO_SCALING_1, 0, false}};
  for (const Case &k : cases) {
    // Works off paints still waiting before the count starts; the command is then judged without
    // another pump.
    GuiPump();
    gPaints = 0;
    SendMessageA(ws, WM_COMMAND, k.command, 0);
    EXPECT_EQ(k.method, GetResizeMethod()) << k.command;
    EXPECT_EQ(k.repainted, gPaints > 0) << k.command;
  }
  UnhookWindowsHookEx(hook);
}

// With the ruler on, a drag on the pane measures instead of scrolling. A press and release on the
// same spot adds nothing; the other two drags add a segment each, one of them drawn up and to the
// left.
TEST_F(WorkspaceTest, MeasuringDragsAddSegments)
{
  Add(1200, 900);
  Open(0);
  HWND pane = Pane(IDC_RADIO_PANE_SINGLE);
  {
    // The inner block ends the lock before the mouse messages arrive, since their handling needs
    // the record too.
    RadioRecordLock lock(Records(), 0);
    lock.Get()->rulerFlag = 1;
  }
  RECT c = Client(pane);
  struct Drag {
    int x1, y1, x2, y2;
    int added;
  } drags[] = {{20, 30, 20, 30, 0}, {20, 30, 30, 40, 1}, {100, 100, 50, 60, 1}};
  int count = 0;
  for (const Drag &d : drags) {
    Mouse(pane, WM_LBUTTONDOWN, d.x1, d.y1);
    Mouse(pane, WM_MOUSEMOVE, d.x2, d.y2);
    Mouse(pane, WM_LBUTTONUP, d.x2, d.y2, 0);
    count += d.added;
    ASSERT_EQ(count, GetMeasureSegmentCount(pane)) << d.x2;
    if (!d.added) continue;
    int32_t seg[4];
    // The newest segment is the last one, at count - 1.
    ASSERT_EQ(1, GetMeasureSegment(pane, count - 1, seg));
    // Segments are kept in picture coordinates. In a pane 800 wide, for instance, x = 20 becomes
    // 20 * 1200 / 800 = 30, and an end at 30 becomes 31 * 1200 / 800 = 46.
    EXPECT_EQ(d.x1 * 1200 / c.right, seg[0]) << "pane points scaled to the picture";
    EXPECT_EQ(d.y1 * 900 / c.bottom, seg[1]);
    EXPECT_EQ((d.x2 + 1) * 1200 / c.right, seg[2]) << "the end one pixel further";
    EXPECT_EQ((d.y2 + 1) * 900 / c.bottom, seg[3]);
  }
  MirrorMeasureSegments(pane, 1, 0);
  int32_t seg[4];
  GetMeasureSegment(pane, 0, seg);
  // Mirroring takes each coordinate from the picture's full side, so a point 30 from the left ends
  // up at 1170.
  EXPECT_EQ(1200 - 20 * 1200 / c.right, seg[0]) << "mirrored both ways";
  EXPECT_EQ(900 - 30 * 900 / c.bottom, seg[1]);
  ClearMeasureSegments(pane);
  EXPECT_EQ(0, GetMeasureSegmentCount(pane));
  RECT same = {0, 0, 1200, 900};
  // With fit off and both ranges at zero, pane and picture coordinates are the same. The segment
  // from 0, 0 to 3, 4 then keeps its length of 5, the sides being 3 and 4.
  s->fitToPane = 0;
  SetScrollRange(pane, SB_HORZ, 0, 0, FALSE);
  SetScrollRange(pane, SB_VERT, 0, 0, FALSE);
  EXPECT_EQ(5, AddMeasureSegment(pane, &same, 0, 0, 3, 4)) << "a pane as large as the picture";
}

// A minimal tools dialog that passes its messages to the module: the set-up on opening, and each
// scroll message with the bar it came from.
INT_PTR CALLBACK TestToolsProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: InitRadioToolWindow(dlg); return TRUE;
  case WM_HSCROLL: return OnToneScroll(dlg, wp, (HWND)lp);
  default: return FALSE;
  }
}

// The bars run against the values: contrast and brightness are the negative of the position, so
// scrolling down makes both smaller. Gamma has its own scale, read through GammaFromScrollPos.
TEST_F(WorkspaceTest, ToolsBarAndToneScrollBars)
{
  Add(1200, 900);
  Open(0);
  SetDlgItemTextA(ws, IDC_RADIO_ROWA_TEXT, "");
  HWND tools = GuiOpenDialog(IDD_TEST_RADIO_TOOLS, TestToolsProc, 0, host);
  ASSERT_TRUE(tools);
  int low = 0, high = 0;
  GetScrollRange(GetDlgItem(tools, IDC_RADIO_TOOLS_GAMMA), SB_CTL, &low, &high);
  EXPECT_EQ(1, low);
  EXPECT_EQ(193, high);
  EXPECT_EQ(100, GetScrollPos(GetDlgItem(tools, IDC_RADIO_TOOLS_GAMMA), SB_CTL));
  GetScrollRange(GetDlgItem(tools, IDC_RADIO_TOOLS_CONTRAST), SB_CTL, &low, &high);
  EXPECT_EQ(-100, low);
  EXPECT_EQ(100, high);
  EXPECT_EQ(1, GuiIsChecked(tools, IDC_RADIO_TOOLS_FIT));
  EXPECT_EQ(1, GuiIsChecked(tools, IDC_RADIO_TOOLS_MODE_SINGLE));
  // Each step starts where the one before left off. A line is 1 and a page 10, so contrast goes
  // from 0 to 1 to 11. At 100 one more line down changes nothing, and SB_ENDSCROLL leaves position
  // and values alone.
  struct Step {
    int bar;
    WPARAM code;
    int position, contrast, brightness, gamma;
  } steps[] = {
      {IDC_RADIO_TOOLS_CONTRAST, SB_LINEDOWN, 1, -1, 0, 100},
      {IDC_RADIO_TOOLS_CONTRAST, SB_PAGEDOWN, 11, -11, 0, 100},
      {IDC_RADIO_TOOLS_BRIGHTNESS, SB_PAGEUP, -10, -11, 10, 100},
      {IDC_RADIO_TOOLS_BRIGHTNESS, MAKEWPARAM(SB_THUMBTRACK, (WORD)-40), -40, -11, 40, 100},
      {IDC_RADIO_TOOLS_CONTRAST, SB_BOTTOM, 100, -100, 40, 100},
      {IDC_RADIO_TOOLS_CONTRAST, SB_LINEDOWN, 100, -100, 40, 100},
      {IDC_RADIO_TOOLS_GAMMA, MAKEWPARAM(SB_THUMBPOSITION, 150), 150, -100, 40, GammaFromScrollPos(150)},
      {IDC_RADIO_TOOLS_GAMMA, SB_TOP, 1, -100, 40, GammaFromScrollPos(1)},
      {IDC_RADIO_TOOLS_GAMMA, SB_ENDSCROLL, 1, -100, 40, GammaFromScrollPos(1)},
  };
  for (const Step &k : steps) {
    HWND bar = GetDlgItem(tools, k.bar);
    SendMessageA(tools, WM_HSCROLL, k.code, (LPARAM)bar);
    EXPECT_EQ(k.position, GetScrollPos(bar, SB_CTL)) << k.bar << "/" << LOWORD(k.code);
    int c = 0, b = 0, f = 0, g = 0;
    // Read back from the record, so the step is checked all the way through and not just on the
    // bar.
    GetRadioToneSettings(Records(), 0, &c, &b, &f, &g);
    EXPECT_EQ(k.contrast, c) << k.bar << "/" << LOWORD(k.code);
    EXPECT_EQ(k.brightness, b);
    EXPECT_EQ(k.gamma, g);
  }
  // Shows the values and not the positions, 100 and -40, that the bars stand at.
  EXPECT_EQ("C-100\tL40", GuiText(tools, IDC_RADIO_TOOLS_TONE));
  EXPECT_EQ(0, OnToneScroll(tools, SB_LINEDOWN, GetDlgItem(tools, IDC_RADIO_TOOLS_FIT))) << "not a tone scroll bar";
  GuiClose(tools);
}

// A new picture waits in the work DIB until it is stored. The first half shows that a second call
// during a store leaves everything in place, the second that a failed store clears everything, so
// the next tick does not try again.
TEST_F(WorkspaceTest, ArrivalBusyAndFailurePaths)
{
  Add(1200, 900);
  Open(0);
  WorkspaceValues *v = GetWorkspaceValues();
  SetWorkPicture(s, Picture(640, 480), 640, 480);
  v->acquisitionPending = 1;
  // Set by hand to act as a store still running; the call must return 0 and keep the picture.
  v->acquisitionBusy = 1;
  EXPECT_EQ(0, TakeNewAcquisition(ws)) << "a tick while another one stores does nothing";
  EXPECT_NE((HGLOBAL)NULL, s->workDib);
  EXPECT_EQ(1, IsWorkspacePicturePending());

  /* the store fails (no patient folder, nor XRAYTMP): the user is told, the picture is dropped */
  v->acquisitionBusy = 0;
  // Both flags say that a session is open with an image taken, so their reset below can be seen.
  XraySessionOpen = 1;
  RadioImageAcquired = 1;
  s->radioSelArray = Records();   /* a former current X-ray that must not take the new picture */
  s->radioSelIndex = 0;
  // The error message is answered by a script, since nobody is there to press OK. QxMsgScript_End
  // reports whether the boxes went as planned, so a missing message fails the test too.
  QxMsgScript_Begin();
  QxMsgScript_Answer(IDOK);
  // Returns 1 although nothing could be stored: the picture counts as dealt with.
  EXPECT_EQ(1, TakeNewAcquisition(ws));
  std::string problems;
  EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
  XraySessionOpen = 0;
  EXPECT_EQ(NULL, s->workDib);
  EXPECT_EQ(0, s->workDibWidth);
  EXPECT_EQ(0, v->acquisitionPending);
  EXPECT_EQ(0, v->acquisitionBusy);
  EXPECT_EQ(0, RadioImageAcquired);
  EXPECT_FALSE(GetImageWindowRecords(Pane(IDC_RADIO_PANE_SINGLE), NULL, NULL)) << "the pane shows no other image's record";
  EXPECT_EQ(0, TakeNewAcquisition(ws)) << "nothing waits any more";
}

}  // namespace

namespace {

// Tests the buttons drawn into the small image's frame, which are no windows of their own and so
// are found by coordinates.
TEST_F(WorkspaceTest, OverlayButtonsAnswerInTheSingleViewOnly)
{
  Add(200, 150);
  Open(0);
  HWND pane = Pane(IDC_RADIO_PANE_SINGLE);
  s->sensorMode = 1;   /* the small image and thumbnails hidden: the buttons still answer */
  struct Case {
    int x, y, taken;
  } cases[] = {{150, 320, 1}, {141, 314, 1}, {166, 337, 1}, {167, 338, 0}, {230, 320, 0}, {300, 268, 1}, {10, 10, 0}};
  // The corners 141, 314 and 166, 337 belong to a button, while one pixel further both ways is
  // outside. The point 300, 268 lies on a button elsewhere in the frame.
  for (const Case &k : cases) EXPECT_EQ(k.taken, OverlayButtonHit(pane, MAKELPARAM(k.x, k.y))) << k.x << "," << k.y;
  Shot("workspace-small-sensor-mode");
  // Only the mode's number changes and the window stays as it is, so the refusal can come from
  // nothing but the mode.
  s->displayMode = 1;
  EXPECT_EQ(0, OverlayButtonHit(pane, MAKELPARAM(150, 320))) << "not outside the single view";
  s->displayMode = 0;
  HWND gradient = GetDlgItem(ws, IDC_RADIO_GRADIENT);
  ASSERT_TRUE(gradient);
  // HTTRANSPARENT makes Windows pass the mouse on to the window underneath in the same thread.
  EXPECT_EQ(HTTRANSPARENT, SendMessageA(gradient, WM_NCHITTEST, 0, 0)) << "the gradient lets the mouse through";
}

WNDPROC gStaticProc = NULL;
// Takes over the painting of a plain static window and leaves the other messages to its former
// procedure, which has to be in gStaticProc before a message arrives.
LRESULT CALLBACK ToothProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  if (m == WM_PAINT) {
    PaintToothImageWindow(w);
    return 0;
  }
  return CallWindowProcA(gStaticProc, w, m, wp, lp);
}

// Builds a tooth window by hand from a static window, a few child controls and window properties,
// then checks its size, its resize and its painting. The properties tell the module what the
// window shows.
TEST_F(WorkspaceTest, ToothWindowLayoutAndPainting)
{
  HWND tooth = CreateWindowA("STATIC", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 300, 200, 200, NULL, NULL, NULL, NULL);
  const struct {
    int id, w, h;
  } controls[] = {{406, 10, 10}, {103, 60, 14}, {104, 60, 14}, {106, 14, 14}, {110, 60, 12}};
  // For a child window the menu argument carries its control ID, by which the layout finds it.
  for (auto c : controls) CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, c.w, c.h, tooth, (HMENU)(INT_PTR)c.id, NULL, NULL);
  // Zero means not set yet, so the first sizing has to fill in the defaults.
  s->radioDentWidth = s->radioDentHeight = 0;
  SetPropA(tooth, MAKEINTATOM(RADIO_PROP_QUADRANT), (HANDLE)1);
  SetPropA(tooth, MAKEINTATOM(RADIO_PROP_POSITION), (HANDLE)6);
  ASSERT_EQ(1, SizeImageWindow(tooth, 1));
  HDC screen = GetDC(NULL);
  // The expected sizes depend on the screen's resolution: at the usual 96 dpi the base is 80, from
  // 97 on it is 90.
  int base = GetDeviceCaps(screen, LOGPIXELSX) >= 97 ? 90 : 80;
  ReleaseDC(NULL, screen);
  RECT c;
  GetClientRect(tooth, &c);
  EXPECT_EQ(base + 2, c.right) << "an X-ray tooth window";
  // The heights of controls 103, 104 and 110 plus the picture's: at 96 dpi 14 + 14 + 12 + 100 =
  // 140.
  EXPECT_EQ(14 + 14 + 12 + (base == 90 ? 112 : 100), c.bottom);
  EXPECT_EQ(base, s->radioDentWidth) << "the default sizes set once";
  // The colour image is 64 to 48: a base of 80 gives 60, and 90 gives 67 after cutting.
  EXPECT_EQ(base * 48 / 64, s->imageDentHeight);
  RECT r;
  GetWindowRect(GetDlgItem(tooth, 106), &r);
  MapWindowPoints(NULL, tooth, (POINT *)&r, 2);
  EXPECT_EQ(c.right, r.right) << "the close button at the right edge";
  /* a resize of the tooth window keeps the default X-ray window's aspect */
  RECT wr;
  GetWindowRect(tooth, &wr);
  // 226 leaves 200 for the picture once 14 and 12 are taken off. 200 * 80 / 100 is 160, and 200 *
  // 90 / 112 is cut to 160 as well.
  RECT asked = {wr.left, wr.top, wr.right, wr.top + 226};
  GetWorkspaceValues()->sizingEdge = 1;
  ASSERT_EQ(1, SizeImageWindowByAspect(tooth, &asked, 0));
  EXPECT_EQ(226, asked.bottom - asked.top);
  EXPECT_EQ((226 - 14 - 12) * base / (base == 90 ? 112 : 100), asked.right - asked.left) << "the width follows the height";
  GetWorkspaceValues()->sizingEdge = 0;
  // The colour mark changes the window's type, and the size is computed anew from it.
  SetPropA(tooth, MAKEINTATOM(RADIO_PROP_COLOUR), (HANDLE)1);
  SizeImageWindow(tooth, 1);
  GetClientRect(tooth, &c);
  EXPECT_EQ(142, c.right) << "a colour-image window";
  // The host has none of the tooth properties and must be left alone.
  EXPECT_EQ(0, SizeImageWindow(host, 1)) << "not a tooth window";
  /* painting a record's thumbnail, and the placeholder without one */
  RemovePropA(tooth, MAKEINTATOM(RADIO_PROP_COLOUR));
  SetPropA(tooth, MAKEINTATOM(RADIO_PROP_QUADRANT), (HANDLE)0);
  int i = Add(300, 400);
  // The thumbnail joins the record's own handles; the property set next tells the window which
  // record to show.
  s->radioGeneral.handles[i].thumbnail = Picture(60, 80);
  SetPropA(tooth, MAKEINTATOM(RADIO_PROP_SHOWN), (HANDLE)(INT_PTR)i);
  gStaticProc = (WNDPROC)SetWindowLongPtrA(tooth, GWLP_WNDPROC, (LONG_PTR)ToothProc);
  RedrawWindow(tooth, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  GuiSaveScreenshot(tooth, "workspace-tooth-window");
  // The former procedure is put back before the window is destroyed, so its last messages go to
  // the static control directly.
  SetWindowLongPtrA(tooth, GWLP_WNDPROC, (LONG_PTR)gStaticProc);
  DestroyWindow(tooth);
}

}  // namespace
