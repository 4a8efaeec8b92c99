/* The zoom frame of a pane (the zoomed region of its picture, in picture
 * pixels, and the frame that marks it, in pane client coordinates), the
 * pane's ruler flag, and the loupe switched off. The fields live in the
 * pane's record (RadioToolValues, rulerFlag). */
#include "C/imaging/viewer/WorkspaceLater.h"

#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "res/ImagingIds.h"

namespace {

// Keeps two rectangles in step for each pane: the region of the picture being zoomed and the frame
// that marks it on screen. StartZoom sets both and switches the zoom on, StepZoom moves both by
// half their size, and ClearZoom only drops the active flag, leaving the rectangles in the record.
// Each access goes through a PaneRecordLock and gives 0 when there is no record. The ruler flag
// and the loupe are handled here too.
enum { ZOOM_MIN_WIDTH = 160, SMALL_IMAGE_SIDE = 260 };


RECT ToRect(const int32_t v[4]) { return RECT{v[0], v[1], v[2], v[3]}; }
void FromRect(int32_t v[4], const RECT &r)
{
  v[0] = r.left;
  v[1] = r.top;
  v[2] = r.right;
  v[3] = r.bottom;
}

RECT SmallRect(const RadioModuleState *s)
{
  return RECT{s->smallImageRect.left, s->smallImageRect.top, s->smallImageRect.right, s->smallImageRect.bottom};
}

// Only the width is compared, and only in display mode 0: a picture 260 wide counts as small, one
// of 261 does not.
bool SmallSingle(const RadioModuleState *s, int w) { return s && s->displayMode == 0 && w <= SMALL_IMAGE_SIDE; }

}  // namespace

int StartZoom(HWND pane)
{
  PaneRecordLock r(pane);
  RadioModuleState *s = GetRadioModuleState();
  int w = 0, h = 0;
  if (!r.Get() || !s || !GetImageWindowDibSize(pane, &w, &h) || w < ZOOM_MIN_WIDTH) return 0;
  RECT client;
  GetClientRect(pane, &client);
  int cw = client.right, ch = client.bottom;
  // Half the client area, centred: a client of 800 by 600 gives 200, 150, 600, 450.
  RECT frame = {cw / 4, ch / 4, cw / 4 + cw / 2, ch / 4 + ch / 2};
  bool small = SmallSingle(s, w);
  if (small) {
    const RadioRect16 &a = s->acquisitionRects[5];
    frame = RECT{a.left, a.top, a.right - 2, a.bottom - 2};
  }
  RECT region;
  if (s->fitToPane || small) {
    region = RECT{w / 4, h / 4, w / 4 + w / 2, h / 4 + h / 2};
  } else {
    /* unfitted: the part of the picture under the frame, so that the frame
     * marks the place zoomed */
    int x = GetScrollPos(pane, SB_HORZ) + frame.left, y = GetScrollPos(pane, SB_VERT) + frame.top;
    region = RECT{x, y, x + (frame.right - frame.left), y + (frame.bottom - frame.top)};
    // Right and bottom are pulled in first, left and top last, so a region larger than the picture
    // ends up starting at 0. With w 1000, a region from 700 to 1100 moves by -101 to 599..999.
    if (region.right > w - 1) OffsetRect(&region, w - 1 - region.right, 0);
    if (region.bottom > h - 1) OffsetRect(&region, 0, h - 1 - region.bottom);
    if (region.left < 0) OffsetRect(&region, -region.left, 0);
    if (region.top < 0) OffsetRect(&region, 0, -region.top);
  }
  // The acquisition rectangle is relative to the small picture, so the frame is moved to where
  // that picture lies in the pane.
  if (small) OffsetRect(&frame, s->smallImageRect.left, s->smallImageRect.top);
  r.Get()->tools.frameVisible = 1;
  FromRect(r.Get()->tools.frame, frame);
  FromRect(r.Get()->tools.region, region);
  r.Get()->tools.zoomActive = 1;
  InvalidateRect(pane, NULL, TRUE);
  return 1;
}

int ClearZoom(HWND pane)
{
  PaneRecordLock r(pane);
  if (!r.Get()) return 0;
  if (r.Get()->tools.zoomActive) {
    r.Get()->tools.zoomActive = 0;
    InvalidateRect(pane, NULL, TRUE);
  }
  return 1;
}

// Commands 606 to 609 move frame and region by half their own size; another command returns 0 with
// nothing written.
int StepZoom(HWND pane, int command)
{
  PaneRecordLock r(pane);
  RadioModuleState *s = GetRadioModuleState();
  int w = 0, h = 0;
  if (!r.Get() || !s || !GetImageWindowDibSize(pane, &w, &h)) return 0;
  RECT frame = ToRect(r.Get()->tools.frame), region = ToRect(r.Get()->tools.region);
  RECT bounds;
  GetClientRect(pane, &bounds);
  // A small picture covers only part of the pane, so the frame is held inside that part.
  if (SmallSingle(s, w)) bounds = SmallRect(s);
  int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  int rw = region.right - region.left, rh = region.bottom - region.top;
  switch (command) {
  case 606:   /* up */
    OffsetRect(&frame, 0, -fh / 2);
    OffsetRect(&region, 0, -rh / 2);
    if (frame.top < bounds.top) OffsetRect(&frame, 0, bounds.top - frame.top);
    // A frame touching the edge takes the region to the picture's edge, even if rounding or
    // different scales left it short; otherwise the last strip could not be reached.
    if (frame.top == bounds.top || region.top < 0) OffsetRect(&region, 0, -region.top);
    break;
  case 607:   /* left */
    OffsetRect(&frame, -fw / 2, 0);
    OffsetRect(&region, -rw / 2, 0);
    if (frame.left < bounds.left) OffsetRect(&frame, bounds.left - frame.left, 0);
    if (frame.left == bounds.left || region.left < 0) OffsetRect(&region, -region.left, 0);
    break;
  case 608:   /* right */
    OffsetRect(&frame, fw / 2, 0);
    OffsetRect(&region, rw / 2, 0);
    if (frame.right > bounds.right) OffsetRect(&frame, bounds.right - frame.right, 0);
    // With w 1000 and a region of 250..750, the step gives 500..1000, which is brought back to
    // 499..999.
    if (frame.right == bounds.right || region.right > w - 1) OffsetRect(&region, w - 1 - region.right, 0);
    break;
  case 609:   /* down */
    OffsetRect(&frame, 0, fh / 2);
    OffsetRect(&region, 0, rh / 2);
    if (frame.bottom > bounds.bottom) OffsetRect(&frame, 0, bounds.bottom - frame.bottom);
    if (frame.bottom == bounds.bottom || region.bottom > h - 1) OffsetRect(&region, 0, h - 1 - region.bottom);
    break;
  default:
    return 0;
  }
  FromRect(r.Get()->tools.frame, frame);
  FromRect(r.Get()->tools.region, region);
  InvalidateRect(pane, NULL, TRUE);
  return 1;
}

int GetZoomFrameVisible(HWND pane)
{
  PaneRecordLock r(pane);
  return r.Get() ? r.Get()->tools.frameVisible : 0;
}

int SetZoomFrameVisible(HWND pane, int visible)
{
  PaneRecordLock r(pane);
  if (!r.Get()) return 0;
  r.Get()->tools.frameVisible = visible;
  return 1;
}

// The result tells whether the zoom is active, not whether the rectangle was filled: an inactive
// zoom returns 0 with its last rectangle copied out.
int GetZoomRect(HWND pane, RECT *rect, int frame)
{
  PaneRecordLock r(pane);
  if (!r.Get() || !rect) {
    if (rect) SetRectEmpty(rect);
    return 0;
  }
  *rect = ToRect(frame ? r.Get()->tools.frame : r.Get()->tools.region);
  return r.Get()->tools.zoomActive;
}

int SetZoomRect(HWND pane, const RECT *rect, int frame)
{
  PaneRecordLock r(pane);
  if (!r.Get() || !rect) return 0;
  FromRect(frame ? r.Get()->tools.frame : r.Get()->tools.region, *rect);
  return r.Get()->tools.zoomActive;
}

int SetRulerMode(HWND pane, int value)
{
  {
    // The inner block releases the record before the size test and the warning run.
    PaneRecordLock r(pane);
    if (!r.Get()) return 0;
    r.Get()->rulerFlag = value;
  }
  if (value && !PaneHasImageSize(pane)) ShowNoDimensionWarning();
  return value;
}

int DropRulerMeasures(HWND pane)
{
  if (!IsPaneRulerMode(pane)) return 0;
  // Cleared before this function takes its own lock on the pane's record.
  ClearMeasureSegments(pane);
  PaneRecordLock r(pane);
  if (r.Get()) r.Get()->rulerFlag = 0;
  return 1;
}

int StopMagnifier(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  if (s->loupe) {
    s->loupe = 0;
    // The tool window's box is unchecked with the flag, or it would go on showing the loupe as
    // active.
    if (s->toolsWnd && IsWindow(s->toolsWnd)) CheckDlgButton(s->toolsWnd, IDC_RADIO_TOOLS_LOUPE, BST_UNCHECKED);
  }
  return 1;
}
