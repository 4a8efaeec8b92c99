/* The mouse in an image pane: a press is offered to the overlay buttons,
 * the zoom frame, the bone-density tool, the rulers, the annotations, the
 * loupe and the panoramic markers, in that order; when none takes it, the
 * pane scrolls (panning) or its image is dragged to another pane. Also the
 * tone scroll bars of the tools bar and the record's measurement segments. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/frame/Draw.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ImagingIds.h"

#include <math.h>
#include <string.h>

// A stored segment takes 18 bytes: four int32_t coordinates in the first 16, then two bytes that
// AddMeasureSegment leaves zero. The second segment starts at offset 18, which is no multiple of
// four, so the segments are copied with memcpy and not read through an int32_t pointer. RULER_MARK
// is passed to the line drawing and is also the length a right-button line must exceed before
// calibration is offered.
enum { SEGMENT_BYTES = 18, OVERLAY_HIT_W = 25, OVERLAY_HIT_H = 23, RULER_MARK = 16 };

/* What the press under way moves (with the module's drag flag). */
enum DragKind { DRAG_NONE, DRAG_ZOOM_FRAME, DRAG_RULER, DRAG_LOUPE, DRAG_MARKER1, DRAG_MARKER2, DRAG_PAN, DRAG_IMAGE, DRAG_DENSITY };
// The kind counts while the module's dragging flag is set; ImageWindowButtonUp reads it as
// DRAG_NONE otherwise. The frame is in client coordinates of the pane and becomes an image region
// at the release.
static struct {
  DragKind kind;
  RECT frame;            /* the zoom frame being moved */
  HCURSOR savedCursor;   /* the loupe hides the cursor */
} gDrag;

static bool Alive(HWND w) { return w && IsWindow(w); }
static RECT R(const RadioRect16 &r) { return RECT{r.left, r.top, r.right, r.bottom}; }

/* The size of the picture the pane shows (the waiting workspace picture
 * first); 0 × 0 without one. */
static WsSize ShownSize(HWND pane)
{
  RadioModuleState *s = GetRadioModuleState();
  WsSize z = {0, 0};
  // The whole && chain is the condition, so the work picture is taken when it exists and is
  // pending. A null handle leaves the size at 0 × 0, which callers test as "no picture".
  HDIB dib = s && s->workDib && IsWorkspacePicturePending() ? s->workDib : GetImageWindowDib(pane);
  if (dib) DibGetInfo(dib, &z.w, &z.h, NULL);
  return z;
}

// True in display mode 0 for a picture no wider than WS_SMALL_SIDE; the height is not tested. Such
// a picture is painted in smallImageRect instead of across the pane, so the mouse code must then
// measure from that rectangle.
static bool SmallSingle(HWND pane)
{
  RadioModuleState *s = GetRadioModuleState();
  WsSize z = ShownSize(pane);
  return s && s->displayMode == 0 && z.w > 0 && z.w <= WS_SMALL_SIDE;
}

// Right and bottom are exclusive, as in PtInRect: with a rectangle from 0 to 200, an x of 250
// becomes 199.
static POINT Clamp(POINT p, const RECT &r)
{
  if (p.x < r.left) p.x = r.left;
  if (p.x > r.right - 1) p.x = r.right - 1;
  if (p.y < r.top) p.y = r.top;
  if (p.y > r.bottom - 1) p.y = r.bottom - 1;
  return p;
}

// The capture keeps moves and the release coming to this pane when the pointer leaves it. Flag and
// kind are set together because the move and release handlers read both. The module state must
// exist; the caller has checked it.
static void Capture(HWND pane, DragKind kind)
{
  SetCapture(pane);
  GetRadioModuleState()->dragging = 1;
  gDrag.kind = kind;
}

/* ---- Overlay buttons ---- */

int OverlayButtonHit(HWND pane, LPARAM lParam)
{
  // The result says whether the press was taken, not whether something changed: a button whose
  // command has nothing to act on still returns 1, so no other tool gets the press.
  RadioModuleState *s = GetRadioModuleState();
  if (!s || s->displayMode != 0) return 0;
  POINT p = LParamToPoint(lParam);
  const RadioOverlayButton *hit = NULL;
  // Both edges count, so a button at x = 10 covers 10 to 35. Where buttons overlap, the first in
  // the array wins.
  for (const RadioOverlayButton &b : s->overlayButtons)
    if (p.x >= b.x && p.x <= b.x + OVERLAY_HIT_W && p.y >= b.y && p.y <= b.y + OVERLAY_HIT_H) {
      hit = &b;
      break;
    }
  // An entry with command 0 is an empty slot and lets the press go on to the other tools.
  if (!hit || hit->command == 0) return 0;
  switch (hit->command) {
  case 601:
  case 602: {
    /* contrast down or up, one step each 200 ms while the button stays down */
    HWND bar = Alive(s->toolsWnd) ? GetDlgItem(s->toolsWnd, IDC_RADIO_TOOLS_CONTRAST) : NULL;
    // The scroll bar answers the down key with a line-down request. OnToneScroll handles that as
    // position + 1, and contrast is the negated position, so 601 lowers it by one.
    UINT key = hit->command == 601 ? VK_DOWN : VK_UP;
    // The first test asks for the button's present state, the second for its state as of the
    // messages already read. Testing both keeps the loop alive until a release still waiting in
    // the queue is taken out here.
    while (GetAsyncKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_LBUTTON) < 0) {
      MSG msg;
      // A step is posted when the queue is empty, so the scroll and repaint of the step before are
      // done first and steps do not pile up.
      if (!PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
        if (bar) PostMessageA(bar, WM_KEYDOWN, key, 0);
        DWORD until = GetTickCount() + 200;
        // The signed difference stays right when the tick count wraps: from 100 ticks before the
        // wrap, until becomes 100 and the difference is still 200.
        while ((int)(until - GetTickCount()) > 0) {
          while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            // The jump leaves both inner loops and the outer one. The release is dropped, not
            // dispatched; no capture or drag was begun for this press, so nothing is left to undo.
            if (msg.message == WM_LBUTTONUP) goto released;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
          }
          Sleep(10);
        }
      } else {
        PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE);
        if (msg.message == WM_LBUTTONUP) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  released:
    break;
  }
  case 606:
  case 607:
  case 608:
  case 609:
    if (IsPaneZoomActive(pane)) StepZoom(pane, hit->command);
    break;
  case 610:
    if (IsXraySensorLoaded()) {
      s->sensorOption = !s->sensorOption;
      SensorDrvOrd8(s->sensorOption);
    }
    break;
  case 611:
    if (IsXraySensorLoaded()) {
      // PaintImagePane tests the zoom before sensorMode, so an active zoom would still be painted
      // in the new mode. Zoom, measurements and loupe are therefore dropped before the repaint.
      s->sensorMode = !s->sensorMode;
      ClearZoom(pane);
      if (IsPaneRulerMode(pane)) ClearMeasureSegments(pane);
      StopMagnifier();
      InvalidateRect(pane, NULL, TRUE);
    }
    break;
  default: break;
  }
  return 1;
}

/* ---- Pressing ---- */

static void StepMarker(HWND pane, POINT p, HGLOBAL records, int index, int cw)
{
  // The marker centres and half the first zone's width cut the pane into four: minus and plus for
  // marker 1, then for marker 2. With c1 = 100, w1 = 160 and c2 = 300, the borders lie at x = 100,
  // 180 and 300.
  int w1, w2, c1, c2;
  GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2);
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  if (!r) return;
  int32_t *distance = NULL, *offset = NULL;
  int step = 0;
  if (p.x < c1) distance = &r->marker1Distance, offset = &r->marker1Offset, step = -1;
  else if (p.x < c1 + w1 / 2) distance = &r->marker1Distance, offset = &r->marker1Offset, step = 1;
  else if (p.x < c2) distance = &r->marker2Distance, offset = &r->marker2Offset, step = -1;
  else distance = &r->marker2Distance, offset = &r->marker2Offset, step = 1;
  int d = *distance + step;
  // The distance stays within -10 to 10; a step past either end leaves the record as it was.
  if (d < -10 || d > 10) return;
  *distance = d;
  // The offset in pixels follows from the distance: a client width of 800, distance 3 and length
  // 300 give 800 * 3 * 10 / 300 = 80. A length of 0 gives offset 0 and avoids the division.
  int32_t length = GetRadioPhysicalSize(r, lock.Handles());
  *offset = length ? cw * d * 10 / length : 0;
}

// A tool that takes the press returns at once, so the order of the tests decides between tools
// active together. A press that starts a drag leaves its kind in gDrag for ImageWindowMouseMove
// and ImageWindowButtonUp. The right button also comes here in ruler and zoom mode, which is why
// the ruler looks at keys.
void ImageWindowButtonDown(HWND pane, WPARAM keys, LPARAM lParam)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(pane)) return;
  POINT p = LParamToPoint(lParam);
  RECT client;
  GetClientRect(pane, &client);
  // Read before MarkPane changes it: the bone-density branch needs to know whether this press has
  // just moved the mark to this pane.
  bool wasMarked = GetRadioProp(pane, RADIO_PROP_MARKED) != NULL;
  if (!wasMarked) {
    MarkPane(pane);
    RefreshToneControls(pane);
  }
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  bool small = SmallSingle(pane);
  RECT smallRect = R(s->smallImageRect);
  if (small && OverlayButtonHit(pane, lParam)) {
    // Tested after the command has run, because 611 can have cleared the zoom and 606 to 609
    // stepped it.
    if (IsPaneZoomActive(pane)) ApplySensorProcessing(records, index);
    return;
  }
  if (IsPaneZoomActive(pane)) {
    RECT frame;
    GetZoomRect(pane, &frame, 1);
    // A press beside the frame shows or hides it and starts no drag.
    if (!PtInRect(&frame, p)) {
      SetZoomFrameVisible(pane, !GetZoomFrameVisible(pane));
      InvalidateRect(pane, NULL, TRUE);
      return;
    }
    // In this drag, pointer holds the grab offset inside the frame, not a point of the pane; the
    // move handler subtracts it so the frame keeps its place under the cursor.
    s->pointer = POINT{p.x - frame.left, p.y - frame.top};
    gDrag.frame = frame;
    Capture(pane, DRAG_ZOOM_FRAME);
    // The whole picture replaces the enlarged region while the frame moves, so the user can see
    // where to put it. PaintImagePane likewise leaves the region out while dragging is set.
    HDC dc = GetDC(pane);
    int contrast = 0, brightness = 0, flags = 0, gamma = 100;
    GetRadioToneSettings(records, index, &contrast, &brightness, &flags, &gamma);
    WsSize z = ShownSize(pane);
    if (HDIB dib = GetImageWindowDib(pane))
      DrawRadioDib(dc, RADIO_PAL_GREY, contrast, brightness, flags, gamma, dib, 0, 0, z.w, z.h, 0, 0, client.right, client.bottom);
    DrawFocusFrame(dc, &frame, 3, 3);
    ReleaseDC(pane, dc);
    return;
  }
  if (IsBoneDensityOpen()) {
    if (!wasMarked) ResetDensityProfile();
    BeginDensityLine(pane, p);
    // The dragging flag is not set here. The density tool gets its moves and its release because
    // both handlers test IsBoneDensityOpen themselves.
    gDrag.kind = DRAG_DENSITY;
    return;
  }
  if (IsPaneRulerMode(pane)) {
    // Equal anchor and pointer stand for a line without length, which EndRuler discards.
    s->anchor = s->pointer = p;
    if (small && !PtInRect(&smallRect, p)) return;
    // With neither button flag set, the press counts as left. A left line needs a picture of known
    // size and is refused with a warning otherwise; a right line is let through because EndRuler
    // can offer calibration for it.
    bool left = (keys & MK_LBUTTON) || !(keys & MK_RBUTTON);
    if (left && !PaneHasImageSize(pane)) {
      ReleaseCapture();
      s->dragging = 0;
      gDrag.kind = DRAG_NONE;
      ShowNoDimensionWarning();
      return;
    }
    Capture(pane, DRAG_RULER);
    return;
  }
  if (GetWorkspaceValues()->dessinMode) {
    if (PtInRect(small ? &smallRect : &client, p)) {
      Capture(pane, DRAG_NONE);   /* the moves go to the annotation tool until the release */
      DessinMouseDown(pane, keys, p.x, p.y);
    }
    return;
  }
  WsSize z = ShownSize(pane);
  if (s->loupe && z.w) {
    DropRulerMeasures(pane);
    ClearZoom(pane);
    // A factor outside 3 to 10 falls back to 6. The shorter side of the area is divided by it: 800
    // × 600 gives a square of 100, while a small picture of 160 × 200 gives 26, doubled to 52.
    int factor = s->loupeFactor >= 3 && s->loupeFactor <= 10 ? s->loupeFactor : 6;
    const RECT &area = small ? smallRect : client;
    int side = (area.right - area.left < area.bottom - area.top ? area.right - area.left : area.bottom - area.top) / factor;
    if (small) side *= 2;
    RECT square = {p.x - side / 2, p.y - side / 2, p.x + side / 2, p.y + side / 2};
    // The square must lie wholly inside the pane. Nearer the edge the press starts no loupe, yet
    // it is still used up.
    if (square.left >= client.left && square.top >= client.top && square.right <= client.right && square.bottom <= client.bottom) {
      Capture(pane, DRAG_LOUPE);
      TrackLoupe(pane, WM_LBUTTONDOWN, lParam);
      gDrag.savedCursor = SetCursor(NULL);
    }
    return;
  }
  if (HasPanoMarkers(pane)) {
    int w1, w2, c1, c2;
    GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2);
    // The rectangles start empty and so contain no point if the record cannot be locked. The inner
    // block releases the lock before StepMarker locks the same record.
    RECT first = {}, second = {};
    {
      RadioRecordLock lock(records, index);
      if (lock.Get()) GetPanoMarkerRects(&client, &first, &second, lock.Get(), c1, c2);
    }
    if (PtInRect(&first, p) || PtInRect(&second, p)) {
      Capture(pane, PtInRect(&first, p) ? DRAG_MARKER1 : DRAG_MARKER2);
      return;
    }
    // A press beside both markers steps the nearer zone's marker instead. Either way the press
    // ends here, so a pane with markers neither pans nor starts an image drag.
    StepMarker(pane, p, records, index, client.right);
    InvalidateRect(pane, NULL, TRUE);
    return;
  }
  s->anchor = p;
  if (GetScrollExtent(pane, SB_HORZ) > 0 || GetScrollExtent(pane, SB_VERT) > 0) {
    Capture(pane, DRAG_PAN);
    SetPanCursor();
    return;
  }
  Capture(pane, DRAG_IMAGE);
}

/* ---- Moving ---- */

static void DrawRulerLine(HWND pane)
{
  // R2_NOT inverts the pixels, so drawing the same line again restores them. A caller must
  // therefore draw once with the old pointer before changing it, then again with the new one.
  RadioModuleState *s = GetRadioModuleState();
  HDC dc = GetDC(pane);
  int rop = SetROP2(dc, R2_NOT);
  HGDIOBJ old = SelectPen(dc, 15);
  Zeruda_LineWithEndMarks(dc, s->anchor.x, s->anchor.y, s->pointer.x, s->pointer.y, RULER_MARK);
  SelectObject(dc, old);
  SetROP2(dc, rop);
  ReleaseDC(pane, dc);
}

static void Pan(HWND pane, POINT p)
{
  RadioModuleState *s = GetRadioModuleState();
  // Anchor minus pointer makes the picture follow the hand. From anchor 100 to 130 with position
  // 20, the delta is -30, the position stops at 0, moved is -20 and the content shifts right by
  // 20.
  int delta[2] = {s->anchor.x - p.x, s->anchor.y - p.y}, moved[2] = {0, 0};
  const int bars[2] = {SB_HORZ, SB_VERT};
  for (int i = 0; i < 2; ++i) {
    int extent = GetScrollExtent(pane, bars[i]);
    if (extent <= 0) continue;
    int old = GetScrollPos(pane, bars[i]), pos = old + delta[i];
    pos = pos < 0 ? 0 : pos > extent ? extent : pos;
    SetScrollPos(pane, bars[i], pos, TRUE);
    moved[i] = pos - old;
  }
  if (moved[0] || moved[1]) {
    RECT client, clip;
    GetClientRect(pane, &client);
    // The two outer pixels are left out so that the pane's frame does not scroll with the picture.
    clip = RECT{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
    ScrollWindowEx(pane, -moved[0], -moved[1], &clip, &clip, NULL, NULL, SW_INVALIDATE);
    UpdateWindow(pane);
  }
  s->anchor = p;
}

static void DragImageToPane(HWND pane, POINT p)
{
  RadioModuleState *s = GetRadioModuleState();
  // Nothing happens until the pointer leaves the system's drag distance around the press, so an
  // unsteady click does not become a drag.
  RECT slop = {s->anchor.x - GetSystemMetrics(SM_CXDRAG), s->anchor.y - GetSystemMetrics(SM_CYDRAG),
               s->anchor.x + GetSystemMetrics(SM_CXDRAG), s->anchor.y + GetSystemMetrics(SM_CYDRAG)};
  if (PtInRect(&slop, p)) return;
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  int tw = 0, th = 0;
  if (HDIB thumb = GetPaneThumbnail(pane)) DibGetInfo(thumb, &tw, &th, NULL);
  // A thumbnail over 120 on a side is fitted into 80 × 100 if upright, else 100 × 80, keeping its
  // proportions. For 240 × 160, 240 * 80 exceeds 160 * 100, so the width becomes 100 and the
  // height 160 * 100 / 240 = 66. The other side is computed before the first is overwritten.
  if (tw > 120 || th > 120) {
    int bw = tw < th ? 80 : 100, bh = tw < th ? 100 : 80;
    if (tw * bh > th * bw) th = th * bw / tw, tw = bw;
    else tw = tw * bh / (th ? th : 1), th = bh;
  }
  RECT rect = {p.x - tw / 2, p.y - th / 2, p.x - tw / 2 + tw, p.y - th / 2 + th};
  // The pane's drag ends before the thumbnail's begins; a move reaching the pane meanwhile finds
  // dragging at 0 and does not enter here again.
  s->dragging = 0;
  ReleaseCapture();
  gDrag.kind = DRAG_NONE;
  if (!records || !DragRadioThumbnail(pane, records, index, &rect, tw / 2, th / 2)) return;
  POINT screen;
  // The cursor is read anew because p dates from before the thumbnail was dragged.
  GetCursorPos(&screen);
  HWND target = FindPaneAtPoint(screen.x, screen.y, TRUE);
  if (!target || target == pane) return;
  if (target == s->listWnd) {
    DropRadioOnList(records, index);
    return;
  }
  // The mark goes along with the image, so the target becomes the marked pane.
  RemovePropA(pane, MAKEINTATOM(RADIO_PROP_MARKED));
  SetPropA(target, MAKEINTATOM(RADIO_PROP_MARKED), (HANDLE)1);
  SetImageWindowRadio(target, records, index);
  Zeruda_RelayoutWindow(s->workspaceWnd);
  Zeruda_RedrawWindow(pane);
  Zeruda_RedrawWindow(target);
}

void ImageWindowMouseMove(HWND pane, WPARAM keys, LPARAM lParam)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(pane)) return;
  POINT p = LParamToPoint(lParam);
  if (IsBoneDensityOpen()) TrackDensityLine(pane, keys, p);
  if (!s->dragging) return;
  RECT client;
  GetClientRect(pane, &client);
  switch (gDrag.kind) {
  case DRAG_ZOOM_FRAME: {
    HDC dc = GetDC(pane);
    // The frame is drawn once more at its old place before the new one is drawn, so gDrag.frame
    // must not change in between.
    DrawFocusFrame(dc, &gDrag.frame, 3, 3);
    int w = gDrag.frame.right - gDrag.frame.left, h = gDrag.frame.bottom - gDrag.frame.top;
    int x = p.x - s->pointer.x, y = p.y - s->pointer.y;
    // One pixel stays free on each side: in a client 800 wide, a frame of 200 can have x from 1 to
    // 599.
    if (x < 1) x = 1;
    if (y < 1) y = 1;
    if (x + w > client.right - 1) x = client.right - 1 - w;
    if (y + h > client.bottom - 1) y = client.bottom - 1 - h;
    gDrag.frame = RECT{x, y, x + w, y + h};
    DrawFocusFrame(dc, &gDrag.frame, 3, 3);
    ReleaseDC(pane, dc);
    SetZoomRect(pane, &gDrag.frame, 1);
    return;
  }
  case DRAG_RULER:
    DrawRulerLine(pane);
    s->pointer = Clamp(p, client);
    DrawRulerLine(pane);
    return;
  case DRAG_LOUPE: TrackLoupe(pane, WM_MOUSEMOVE, lParam); return;
  case DRAG_MARKER1:
  case DRAG_MARKER2: {
    int w1, w2, c1, c2;
    GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2);
    bool first = gDrag.kind == DRAG_MARKER1;
    int centre = first ? c1 : c2, half = (first ? w1 : w2) / 2, offset = p.x - centre;
    // A pointer beyond half the zone's width is ignored, and the marker stays at its last valid
    // offset.
    if (offset < -half || offset > half) return;
    HGLOBAL records;
    int index;
    GetImageWindowRecords(pane, &records, &index);
    {
      RadioRecordLock lock(records, index);
      RadioInfo *r = lock.Get();
      if (!r) return;
      (first ? r->marker1Offset : r->marker2Offset) = offset;
      // Both distances are derived again from the offsets, the reverse of StepMarker: length 300,
      // offset 80 and width 800 give 300 * 80 / 800 / 10 = 3.
      int32_t length = GetRadioPhysicalSize(r, lock.Handles());
      int32_t offsets[2] = {r->marker1Offset, r->marker2Offset};
      int32_t *distances[2] = {&r->marker1Distance, &r->marker2Distance};
      for (int i = 0; i < 2; ++i)
        if (client.right) *distances[i] = (int32_t)lround((double)length * offsets[i] / client.right / 10.0);
    }
    if (s->bmpModule) SetCursor(LoadCursorA(s->bmpModule, MAKEINTRESOURCEA(QXBMP_CURSOR_MARQUEUR)));
    InvalidateRect(pane, NULL, TRUE);
    return;
  }
  case DRAG_PAN: Pan(pane, p); return;
  case DRAG_IMAGE: DragImageToPane(pane, p); return;
  default:
    if (GetWorkspaceValues()->dessinMode) DessinMouseMove(pane, keys, Clamp(p, client).x, Clamp(p, client).y);
    return;
  }
}

/* ---- Releasing ---- */

static void EndRuler(HWND pane, int rightButton)
{
  RadioModuleState *s = GetRadioModuleState();
  // The second inversion erases the line still on screen.
  DrawRulerLine(pane);
  if (s->anchor.x == s->pointer.x && s->anchor.y == s->pointer.y) {
    InvalidateRect(pane, NULL, TRUE);
    return;
  }
  RECT area;
  GetClientRect(pane, &area);
  // The end is moved on by one pixel so that a line drawn from pixel 10 to pixel 109 counts 100.
  POINT a = s->anchor, b = {s->pointer.x + 1, s->pointer.y + 1};
  // AddMeasureSegment expects points relative to the drawn picture: the small one is shifted to
  // its own origin, a scrolled one gets the scroll positions added.
  if (SmallSingle(pane)) {
    area = R(s->smallImageRect);
    OffsetRect(&area, -area.left, -area.top);
    a.x -= s->smallImageRect.left, a.y -= s->smallImageRect.top;
    b.x -= s->smallImageRect.left, b.y -= s->smallImageRect.top;
  } else {
    int sx = GetScrollPos(pane, SB_HORZ), sy = GetScrollPos(pane, SB_VERT);
    a.x += sx, a.y += sy, b.x += sx, b.y += sy;
  }
  AddMeasureSegment(pane, &area, a.x, a.y, b.x, b.y);
  if (rightButton) {
    InvalidateRect(pane, NULL, TRUE);
    if (abs(b.x - a.x) > RULER_MARK || abs(b.y - a.y) > RULER_MARK) ShowCalibrationDialog(pane, &area, a.x, a.y, b.x, b.y);
  }
  InvalidateRect(pane, NULL, TRUE);
}

void ImageWindowButtonUp(HWND pane, int rightButton, LPARAM lParam)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(pane)) return;
  POINT p = LParamToPoint(lParam);
  RECT client;
  GetClientRect(pane, &client);
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  // Without the dragging flag, a kind left from an earlier press must not be acted on.
  DragKind kind = s->dragging ? gDrag.kind : DRAG_NONE;
  if (kind == DRAG_ZOOM_FRAME) {
    WsSize z = ShownSize(pane);
    RECT region = gDrag.frame;
    // Up to here the frame was in pane coordinates; the zoom region is stored in image
    // coordinates, for which the last argument of SetZoomRect is 0.
    PaneToImagePoints(pane, z.w, z.h, &region);
    SetZoomRect(pane, &region, 0);
    if (IsXraySensorLoaded()) ApplySensorProcessing(records, index);
    InvalidateRect(pane, NULL, TRUE);
  } else if (IsBoneDensityOpen()) {
    EndDensityLine(pane);
  } else if (kind == DRAG_RULER && IsPaneRulerMode(pane)) {
    EndRuler(pane, rightButton);
  } else if (GetWorkspaceValues()->dessinMode) {
    POINT c = Clamp(p, SmallSingle(pane) ? R(s->smallImageRect) : client);
    DessinMouseUp(pane, c.x, c.y);
  } else if (kind == DRAG_LOUPE) {
    TrackLoupe(pane, WM_LBUTTONUP, lParam);
    InvalidateCurrentImagePane();
    SetCursor(gDrag.savedCursor);
  } else if (kind == DRAG_MARKER1 || kind == DRAG_MARKER2) {
    InvalidateRect(pane, NULL, TRUE);
  }
  // The drag state is cleared after each release, also when no tool handled it, and before the
  // capture goes.
  s->dragging = 0;
  gDrag.kind = DRAG_NONE;
  ReleaseCapture();
}

/* ---- The tone scroll bars of the tools bar ---- */

int OnToneScroll(HWND tools, WPARAM code, HWND bar)
{
  RadioModuleState *s = GetRadioModuleState();
  int id = GetDlgCtrlID(bar);
  int low, high;
  if (id == IDC_RADIO_TOOLS_GAMMA) low = 1, high = 193;
  else if (id == IDC_RADIO_TOOLS_CONTRAST || id == IDC_RADIO_TOOLS_BRIGHTNESS) low = -100, high = 100;
  else return 0;
  if (!s) return 0;
  HWND pane = GetCurrentImageWindow();
  if (pane && !GetRadioProp(pane, RADIO_PROP_MARKED)) {
    MarkPane(pane);
    RefreshToneControls(pane);
  }
  int pos = GetScrollPos(bar, SB_CTL);
  WORD request = LOWORD(code);
  switch (request) {
  case SB_LINEUP: pos -= 1; break;
  case SB_LINEDOWN: pos += 1; break;
  case SB_PAGEUP: pos -= 10; break;
  case SB_PAGEDOWN: pos += 10; break;
  case SB_TOP: pos = low; break;
  case SB_BOTTOM: pos = high; break;
  case SB_THUMBPOSITION:
  // The thumb position arrives as 16 bits; the cast restores the sign, so 0xFFCE becomes -50.
  case SB_THUMBTRACK: pos = (short)HIWORD(code); break;
  default: break;
  }
  pos = pos < low ? low : pos > high ? high : pos;
  // A scroll bar control does not move its own thumb, so the position must be set here even for
  // single steps.
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  int contrast = 0, brightness = 0, flags = 0, gamma = 100;
  // The stored settings are read first, so that the two values this bar does not control are
  // written back unchanged.
  GetRadioToneSettings(records, index, &contrast, &brightness, &flags, &gamma);
  if (id == IDC_RADIO_TOOLS_CONTRAST) contrast = -pos;
  else if (id == IDC_RADIO_TOOLS_BRIGHTNESS) brightness = -pos;
  else gamma = GammaFromScrollPos(pos);
  SetRadioTone(records, index, contrast, brightness, flags, gamma);
  SetToneText(tools, contrast, brightness);
  SetGammaText(tools, gamma);
  // Tone is set at each step of a scroll, but saving and sensor processing wait for its end.
  if (request == SB_ENDSCROLL) SaveRadioInfoIfEnabled(records, index);
  ApplyTonePalette(pane, flags, contrast, brightness, gamma);
  if (request == SB_ENDSCROLL) ApplySensorProcessing(records, index);
  if (GetScreenBitsPixel() != 8) {
    InvalidateImageWindow(pane);
    Zeruda_RefreshItem(tools, IDC_RADIO_TOOLS_GRADIENT);
    Zeruda_InvalidateItem(tools, IDC_RADIO_TOOLS_GRADIENT);
  }
  InvalidateLocalProcessingPreview();
  return 1;
}

/* ---- Measurement segments ---- */

int GetMeasureSegmentCount(HWND pane)
{
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  RadioRecordLock lock(records, index);
  return lock.Get() ? lock.Get()->measurementCount : 0;
}

int GetMeasureSegment(HWND pane, int i, int32_t *coords)
{
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  RadioRecordLock lock(records, index);
  // A missing record or block, or an index outside 0 to count - 1, returns 0 and leaves coords
  // untouched.
  if (!lock.Get() || !lock.Handles() || i < 0 || i >= lock.Get()->measurementCount || !lock.Handles()->measurements) return 0;
  const uint8_t *p = (const uint8_t *)GlobalLock(lock.Handles()->measurements);
  if (!p) return 0;
  memcpy(coords, p + (size_t)i * SEGMENT_BYTES, 4 * sizeof(int32_t));
  GlobalUnlock(lock.Handles()->measurements);
  return 1;
}

int AddMeasureSegment(HWND pane, const RECT *rect, int x1, int y1, int x2, int y2)
{
  HGLOBAL records;
  int index;
  if (!rect || !GetImageWindowRecords(pane, &records, &index)) return 0;
  WsSize z = ShownSize(pane);
  // Visible size plus scroll range is the full drawn size. A picture 1600 wide fitted into 800
  // turns x = 400 into 800; shown unscaled with a range of 800, x stays as it is.
  int W = rect->right - rect->left + GetScrollExtent(pane, SB_HORZ), H = rect->bottom - rect->top + GetScrollExtent(pane, SB_VERT);
  if (!z.w || !z.h || W <= 0 || H <= 0) return 0;
  int32_t entry[4] = {x1 * z.w / W, y1 * z.h / H, x2 * z.w / W, y2 * z.h / H};
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r || !h) return 0;
  SIZE_T size = (SIZE_T)(r->measurementCount + 1) * SEGMENT_BYTES;
  HGLOBAL block = h->measurements ? GlobalReAlloc(h->measurements, size, GMEM_MOVEABLE | GMEM_ZEROINIT)
                                  : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  // When GlobalReAlloc fails, the old block stays valid, so the handle is replaced after success
  // and the count raised last.
  if (!block) return 0;
  h->measurements = block;
  uint8_t *p = (uint8_t *)GlobalLock(block);
  if (!p) return 0;
  uint8_t *e = p + (size_t)r->measurementCount * SEGMENT_BYTES;
  memset(e, 0, SEGMENT_BYTES);
  memcpy(e, entry, sizeof entry);
  GlobalUnlock(block);
  ++r->measurementCount;
  int dx = entry[2] - entry[0], dy = entry[3] - entry[1];
  return IntSqrtCeil(dx * dx + dy * dy);
}

void ClearMeasureSegments(HWND pane)
{
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  RadioRecordLock lock(records, index);
  if (!lock.Get() || !lock.Handles()) return;
  // Block, locked pointer and count are reset together: GetMeasureSegment uses the count as its
  // bound, and AddMeasureSegment allocates afresh for a null handle.
  if (lock.Handles()->measurements) GlobalFree(lock.Handles()->measurements);
  lock.Handles()->measurements = NULL;
  lock.Handles()->measurementsLocked = NULL;
  lock.Get()->measurementCount = 0;
}

void MirrorMeasureSegments(HWND pane, int vertical, int transpose)
{
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  WsSize z = ShownSize(pane);
  RadioRecordLock lock(records, index);
  if (!lock.Get() || !lock.Handles() || !lock.Handles()->measurements) return;
  uint8_t *p = (uint8_t *)GlobalLock(lock.Handles()->measurements);
  if (!p) return;
  for (int i = 0; i < lock.Get()->measurementCount; ++i) {
    int32_t c[4];
    memcpy(c, p + (size_t)i * SEGMENT_BYTES, sizeof c);
    for (int k = 0; k < 4; k += 2) {
      int32_t x = c[k], y = c[k + 1];
      // Transposing maps (x, y) to (y, height - x). This stays in range if the picture shown has
      // already been turned: at 600 × 800, (100, 50) becomes (50, 700). Without it, x is mirrored
      // in either case and y when vertical is set.
      if (transpose) {
        c[k] = y;
        c[k + 1] = z.h - x;
      } else {
        c[k] = z.w - x;
        if (vertical) c[k + 1] = z.h - y;
      }
    }
    memcpy(p + (size_t)i * SEGMENT_BYTES, c, sizeof c);
  }
  GlobalUnlock(lock.Handles()->measurements);
}

/* ---- The record's tool flags ---- */

int IsPaneZoomActive(HWND pane)
{
  HGLOBAL records;
  int index;
  if (!GetImageWindowRecords(pane, &records, &index)) return 0;
  RadioRecordLock lock(records, index);
  return lock.Get() ? lock.Get()->tools.zoomActive != 0 : 0;
}

int IsPaneRulerMode(HWND pane)
{
  HGLOBAL records;
  int index;
  if (!GetImageWindowRecords(pane, &records, &index)) return 0;
  RadioRecordLock lock(records, index);
  return lock.Get() ? lock.Get()->rulerFlag != 0 : 0;
}

int PaneHasImageSize(HWND pane)
{
  HDIB dib = GetImageWindowDib(pane);
  if (!dib) return 0;
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)GlobalLock(dib);
  if (!bi) return 0;
  // The bitmap's own resolution is enough if both directions have one; otherwise the sensor
  // calibration for this pixel size must give both dimensions. A top-down bitmap has a negative
  // height, hence the sign change.
  bool resolution = bi->biXPelsPerMeter != 0 && bi->biYPelsPerMeter != 0;
  int w = bi->biWidth, h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  GlobalUnlock(dib);
  if (resolution) return 1;
  int32_t pw = 0, ph = 0;
  GetSensorCalibration(0, w, h, &pw, &ph);
  return pw != 0 && ph != 0;
}
