/* The sheet viewer of the scanned-sheets page (class "qxViewScan"): it
 * owns the sheet shown (property 1, a packed DIB), scrolls it 1:1 or fits it
 * to its width (box 106 of its page), paints off screen, hatches what the
 * sheet leaves uncovered, and lets the user drag, wheel and double-click. */
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FichePages.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/FrameIds.h"
#include "res/PatientFileIds.h"

namespace {

// Shows one packed DIB in a child window and keeps its scroll position. Each window has a ViewScan
// in its user data from WM_CREATE to WM_DESTROY, while the image hangs on it as property 1.
// ScanScrollRanges computes ranges and positions from plain numbers, SetScanScrollRanges feeds it
// the window's sizes and sets the bars, and Paint draws from the result. Scroll bars, wheel and
// drag all end in ScrollTo, which clamps and moves the picture. After a change of image or of the
// fit box the page must call SetScanScrollRanges and invalidate the window.
const char kClass[] = "qxViewScan";

/* What the viewer keeps besides its image: the scroll state and the drag. */
struct ViewScan {
  ScanScroll scroll;
  int dragging;
  POINT last;
};

// NULL before WM_CREATE has stored the state and after WM_DESTROY has cleared it, so callers test
// it.
ViewScan *State(HWND hwnd) { return (ViewScan *)GetWindowLongPtrA(hwnd, GWLP_USERDATA); }

int FitMode(HWND hwnd) { return IsDlgButtonChecked(GetParent(hwnd), IDC_SUB_AJUSTER) == BST_CHECKED; }

/* Width, height and bit depth of a packed DIB; 0 without one. */
int ImageSize(HGLOBAL image, int *w, int *h, int *depth)
{
  *w = *h = *depth = 0;
  if (!image) return 0;
  ScopedGlobalLock lock(image);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  // A block too small for the header counts as no image, so the fields below are not read past its
  // end.
  if (!bi || lock.Size() < sizeof *bi) return 0;
  *w = bi->biWidth;
  *h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  *depth = bi->biBitCount;
  return *w > 0 && *h > 0;
}

void ApplyScroll(HWND hwnd, const ScanScroll &s)
{
  // The ranges are set without redrawing, as the two position calls redraw the bars. A range of 0
  // to 0 hides its bar.
  SetScrollRange(hwnd, SB_HORZ, 0, s.rangeH, FALSE);
  SetScrollRange(hwnd, SB_VERT, 0, s.rangeV, FALSE);
  SetScrollPos(hwnd, SB_HORZ, s.posH, TRUE);
  SetScrollPos(hwnd, SB_VERT, s.posV, TRUE);
}

HBRUSH HatchBrush(void) { return CreateHatchBrush(HS_DIAGCROSS, RGB(192, 192, 192)); }

void FillHatch(HDC dc, const RECT *r, int posH, int posV)
{
  ScopedGdiObject brush(HatchBrush());
  SetBkColor(dc, RGB(255, 255, 255));
  // The brush origin follows the scroll position, so that newly painted hatching joins what
  // ScrollWindow has moved. The pattern repeats after 8 pixels: posH 10 gives an origin of -2.
  SetBrushOrgEx(dc, (-posH) % 8, (-posV) % 8, NULL);
  FillRect(dc, r, (HBRUSH)brush.Get());
}

void Paint(HWND hwnd, HDC target)
{
  RECT client;
  GetClientRect(hwnd, &client);
  const int cw = client.right, ch = client.bottom;
  if (cw <= 0 || ch <= 0) return;
  ViewScan *v = State(hwnd);
  HGLOBAL image = GetViewScanImage(hwnd);
  int iw, ih, depth;
  // These three are destroyed in reverse order: first the selection, then the bitmap, then the DC.
  ScopedCreatedDC mem(CreateCompatibleDC(target));
  ScopedGdiObject bitmap(CreateCompatibleBitmap(target, cw, ch));
  ScopedSelect selected(mem.Get(), bitmap.Get());
  const int posH = v ? v->scroll.posH : 0, posV = v ? v->scroll.posV : 0;
  if (!ImageSize(image, &iw, &ih, &depth)) {
    FillHatch(mem.Get(), &client, 0, 0);
  } else {
    ScopedGlobalLock lock(image);
    const BITMAPINFO *bi = (const BITMAPINFO *)lock.Get();
    const BITMAPINFOHEADER &h = bi->bmiHeader;
    // A colour count of 0 in the header stands for the full table of the depth: 2 entries for 1
    // bit, 256 for 8 bits, none above that. The pixels follow it, so a 1-bit image with a 40-byte
    // header starts them at byte 48.
    const int colours = h.biClrUsed ? (int)h.biClrUsed : (h.biBitCount <= 8 ? 1 << h.biBitCount : 0);
    const uint8_t *bits = (const uint8_t *)bi + h.biSize + 4 * colours;
    HDC dc = mem.Get();
    if (depth == 1) {
      SetStretchBltMode(dc, WHITEONBLACK);
      const RGBQUAD *pal = bi->bmiColors;
      SetBkColor(dc, RGB(pal[0].rgbRed, pal[0].rgbGreen, pal[0].rgbBlue));
      SetTextColor(dc, RGB(pal[1].rgbRed, pal[1].rgbGreen, pal[1].rgbBlue));
    } else {
      SetStretchBltMode(dc, HALFTONE);
      // HALFTONE requires the brush origin to be set again after the mode is chosen.
      SetBrushOrgEx(dc, 0, 0, NULL);
    }
    if (FitMode(hwnd)) {
      // Height at full client width, in 64 bits so that the product cannot overflow: a sheet of
      // 1700 x 2200 in a client 850 wide becomes 1100 high.
      const int sh = (int)((int64_t)ih * cw / iw);
      // In fit mode the part below a short sheet stays white; the hatching belongs to the 1:1
      // mode.
      PatBlt(dc, 0, 0, cw, ch, WHITENESS);
      StretchDIBits(dc, 0, -posV, cw, sh, 0, 0, iw, ih, bits, bi, DIB_RGB_COLORS, SRCCOPY);
    } else {
      StretchDIBits(dc, -posH, -posV, iw, ih, 0, 0, iw, ih, bits, bi, DIB_RGB_COLORS, SRCCOPY);
      /* the area right of and below the sheet */
      RECT right = {iw - posH, 0, cw, ch}, below = {0, ih - posV, cw, ch};
      // The strip at the right starts where the sheet ends on screen: a sheet 500 wide at position
      // 0 in a client of 800 leaves 500 to 800 to hatch.
      if (right.left < cw) FillHatch(dc, &right, posH, posV);
      if (below.top < ch) FillHatch(dc, &below, posH, posV);
    }
  }
  BitBlt(target, 0, 0, cw, ch, mem.Get(), 0, 0, SRCCOPY);
}

/* Moves one axis to `pos` (clamped), scrolling the window by the difference. */
void ScrollTo(HWND hwnd, int bar, int pos)
{
  ViewScan *v = State(hwnd);
  if (!v) return;
  int &cur = bar == SB_HORZ ? v->scroll.posH : v->scroll.posV;
  const int range = bar == SB_HORZ ? v->scroll.rangeH : v->scroll.rangeV;
  if (pos < 0) pos = 0;
  if (pos > range) pos = range;
  // The window contents move against the position: going from 100 to 130 shifts them by -30.
  // UpdateWindow then paints the uncovered strip at once, so a drag does not lag behind the mouse.
  const int delta = pos - cur;
  if (!delta) return;
  cur = pos;
  (bar == SB_HORZ ? v->scroll.memoH : v->scroll.memoV) = pos;
  SetScrollPos(hwnd, bar, pos, TRUE);
  if (bar == SB_HORZ) ScrollWindow(hwnd, -delta, 0, NULL, NULL);
  else ScrollWindow(hwnd, 0, -delta, NULL, NULL);
  UpdateWindow(hwnd);
}

void OnScroll(HWND hwnd, int bar, WPARAM wp)
{
  ViewScan *v = State(hwnd);
  if (!v) return;
  const int cur = bar == SB_HORZ ? v->scroll.posH : v->scroll.posV;
  const int range = bar == SB_HORZ ? v->scroll.rangeH : v->scroll.rangeV;
  int pos = cur;
  switch (LOWORD(wp)) {
  // The left and right codes of the horizontal bar have the same values as the up and down ones,
  // so these cases serve both bars. A page is a sixth of the range: 266 for a range of 1600.
  // Results outside the range are clamped by ScrollTo.
  case SB_LINEUP: pos = cur - 1; break;
  case SB_LINEDOWN: pos = cur + 1; break;
  case SB_PAGEUP: pos = cur - range / 6; break;
  case SB_PAGEDOWN: pos = cur + range / 6; break;
  case SB_TOP: pos = 0; break;
  case SB_BOTTOM: pos = range; break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: pos = HIWORD(wp); break;
  default: return;
  }
  ScrollTo(hwnd, bar, pos);
}

}  // namespace

void ScanScrollRanges(int iw, int ih, int cw, int ch, int fit, ScanScroll *s)
{
  if (iw <= 0 || ih <= 0) {
    s->rangeH = s->rangeV = s->posH = s->posV = 0;
    return;
  }
  if (!fit) {
    // 1:1 mode: a sheet of 1700 x 2200 in a client of 800 x 600 gives ranges of 900 and 1600. A
    // sheet smaller than the client gives 0, not a negative range.
    s->rangeH = iw - cw > 0 ? iw - cw : 0;
    s->rangeV = ih - ch > 0 ? ih - ch : 0;
    s->posH = s->memoH;
  } else {
    s->memoH = s->posH;
    s->memoV = s->posV;
    // Fit mode: the same sheet and client give a scaled height of 1035, hence a vertical range of
    // 435 and no horizontal one. A posV of 1000 is then cut to 435 below.
    const int sh = cw > 0 ? (int)((int64_t)ih * cw / iw) : 0;
    s->rangeH = 0;
    s->rangeV = sh - ch > 0 ? sh - ch : 0;
  }
  if (s->rangeH == 0 && s->rangeV == 0) {
    s->posH = s->posV = 0;
    return;
  }
  s->posV = s->memoV;
  if (s->posH > s->rangeH) s->posH = s->rangeH;
  if (s->posV > s->rangeV) s->posV = s->rangeV;
}

void SetScanScrollRanges(HWND viewer)
{
  ViewScan *v = State(viewer);
  if (!v) return;
  RECT client;
  GetClientRect(viewer, &client);
  int iw, ih, depth;
  // The result needs no test: without an image the sizes are 0, and ScanScrollRanges answers with
  // zero ranges and positions.
  ImageSize(GetViewScanImage(viewer), &iw, &ih, &depth);
  ScanScrollRanges(iw, ih, client.right, client.bottom, FitMode(viewer), &v->scroll);
  ApplyScroll(viewer, v->scroll);
}

void SetViewScanImage(HWND viewer, HGLOBAL image)
{
  HGLOBAL old = (HGLOBAL)RemovePropA(viewer, MAKEINTATOM(1));
  // Takes ownership of the new image and frees the former one, except when the same handle is set
  // again. NULL just empties the viewer.
  if (old && old != image) GlobalFree(old);
  if (image) SetPropA(viewer, MAKEINTATOM(1), image);
}

// The handle is lent: it still belongs to the viewer, so a caller must not free it.
HGLOBAL GetViewScanImage(HWND viewer) { return viewer ? (HGLOBAL)GetPropA(viewer, MAKEINTATOM(1)) : NULL; }

void ResetViewScanPositions(HWND viewer)
{
  // The memo values are cleared as well, since ScanScrollRanges takes positions back from them.
  if (ViewScan *v = State(viewer)) v->scroll.memoH = v->scroll.memoV = v->scroll.posH = v->scroll.posV = 0;
}

ATOM RegisterViewScanClass(void)
{
  HINSTANCE instance = GetModuleHandleA(NULL);
  WNDCLASSEXA known;
  memset(&known, 0, sizeof known);
  known.cbSize = sizeof known;
  // A class can be registered only once per module, so later pages stop here.
  if (ATOM atom = (ATOM)GetClassInfoExA(instance, kClass, &known)) return atom;
  WNDCLASSA wc;
  memset(&wc, 0, sizeof wc);
  // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK; without it a double-click would arrive
  // as two plain clicks.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ViewScan_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
  wc.lpszClassName = kClass;
  return RegisterClassA(&wc);
}

LRESULT CALLBACK ViewScan_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  ViewScan *v = State(hwnd);
  switch (msg) {
  case WM_CREATE: {
    ViewScan *n = new ViewScan();
    memset(n, 0, sizeof *n);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)n);
    ApplyScroll(hwnd, n->scroll);
    return 0;
  }
  case WM_DESTROY:
    SetViewScanImage(hwnd, NULL);
    Qctrl_ForgetWindow(hwnd);
    // Cleared before the delete, so that messages still coming during destruction find NULL and
    // not freed memory.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete v;
    return 0;
  case WM_SIZE:
    SetScanScrollRanges(hwnd);
    InvalidateRect(hwnd, NULL, FALSE);
    return 0;
  case WM_ERASEBKGND:
    if (!GetViewScanImage(hwnd)) {
      RECT r;
      GetClientRect(hwnd, &r);
      FillHatch((HDC)wp, &r, 0, 0);
    }
    // With an image nothing is erased, because Paint covers the whole client area in one copy;
    // erasing first would flicker.
    return 1;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Paint(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_HSCROLL:
    OnScroll(hwnd, SB_HORZ, wp);
    return 0;
  case WM_VSCROLL:
    OnScroll(hwnd, SB_VERT, wp);
    return 0;
  case WM_LBUTTONDOWN:
    if (v && GetViewScanImage(hwnd) && (v->scroll.rangeH > 0 || v->scroll.rangeV > 0)) {
      SetCapture(hwnd);
      v->dragging = 1;
      // The casts to short keep the sign: with the mouse captured, coordinates left of or above
      // the window are negative.
      v->last.x = (short)LOWORD(lp);
      v->last.y = (short)HIWORD(lp);
      if (HCURSOR c = LoadCursorA(ResInstance(), MAKEINTRESOURCEA(IDC_DEPLACE))) SetCursor(c);
    }
    return 0;
  case WM_MOUSEMOVE:
    if (v && v->dragging && (wp & MK_LBUTTON)) {
      const int x = (short)LOWORD(lp), y = (short)HIWORD(lp);
      const int dx = x - v->last.x, dy = y - v->last.y;
      v->last.x = x;
      v->last.y = y;
      // The sheet follows the mouse: moving 10 pixels to the right lowers posH by 10.
      if (dx) ScrollTo(hwnd, SB_HORZ, v->scroll.posH - dx);
      if (dy) ScrollTo(hwnd, SB_VERT, v->scroll.posV - dy);
      if (HCURSOR c = LoadCursorA(ResInstance(), MAKEINTRESOURCEA(IDC_DEPLACE))) SetCursor(c);
    }
    return 0;
  case WM_LBUTTONUP:
    if (v && v->dragging) {
      v->dragging = 0;
      ReleaseCapture();
      SetFocus(hwnd);
    }
    return 0;
  case WM_LBUTTONDBLCLK:
    PostMessageA(GetParent(hwnd), WM_COMMAND, IDC_SUB_OUVRIR, 0);
    return 0;
  case WM_MOUSEWHEEL:
    // Only the direction of the wheel counts; each message moves one page step.
    OnScroll(hwnd, SB_VERT, (short)HIWORD(wp) > 0 ? SB_PAGEUP : SB_PAGEDOWN);
    return 0;
  default:
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
}
