/* The sizing of the imaging panel and the tools bar: three shapes each,
 * chosen by the width the window takes and snapped to while an edge is
 * dragged; the window moves from any point that is not a border. */
#include "C/imaging/viewer/RadioLayout.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Draw.h"
#include "res/ImagingIds.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

// Keeps two windows in one of three template layouts each. Both public hooks pass their messages
// to SizingHook with their own table of shapes. While an edge is dragged, WM_SIZING snaps the
// rectangle to a template's size; the WM_SIZE that follows chooses the layout from the new width
// and applies it. Hit testing reports the inside as caption, which lets the window be dragged from
// there, unless this flag, shared by both windows, is set.
int gHitTestOverride = 0;

/* One window's three shapes: the order tried when a side edge is dragged
 * (narrowest first), when the top or bottom is dragged (lowest first), the
 * shape taken by RADIO_MSG_FIT_LAYOUT, the child whose size is the minimum. */
struct SizingShapes {
  int byWidth[3];
  int byHeight[3];
  int fitted;
  bool panel;
};

const SizingShapes kPanel = {{IDR_RADIO_LAYOUT_PANEL_NARROW, IDR_RADIO_LAYOUT_PANEL_MEDIUM, IDR_RADIO_LAYOUT_PANEL_WIDE},
                             {IDR_RADIO_LAYOUT_PANEL_WIDE, IDR_RADIO_LAYOUT_PANEL_MEDIUM, IDR_RADIO_LAYOUT_PANEL_NARROW},
                             IDR_RADIO_LAYOUT_PANEL_MEDIUM, true};
const SizingShapes kTools = {{IDR_RADIO_LAYOUT_TOOLS_COLUMN, IDR_RADIO_LAYOUT_TOOLS_MEDIUM, IDR_RADIO_LAYOUT_TOOLS_STRIP},
                             {IDR_RADIO_LAYOUT_TOOLS_STRIP, IDR_RADIO_LAYOUT_TOOLS_MEDIUM, IDR_RADIO_LAYOUT_TOOLS_COLUMN},
                             IDR_RADIO_LAYOUT_TOOLS_MEDIUM, false};

// May be null; the caller then leaves the minimum size as the system filled it in.
HWND MinimumChild(HWND window, const SizingShapes &shapes)
{
  return shapes.panel ? GetWindow(window, GW_CHILD) : GetDlgItem(window, IDCANCEL);
}

int LineUnit(void)
{
  return HIWORD(Zeruda_CharSize(GetAppHandles()->hFonts[2]));
}

// Takes the first shape in the order that is at least as large as the dragged size, or the last
// when none is. With widths 100, 200 and 300, dragging to 150 gives 200 and dragging to 350 gives
// 300.
void Snap(HWND window, const SizingShapes &shapes, WPARAM edge, RECT *r)
{
  bool side = edge == WMSZ_LEFT || edge == WMSZ_RIGHT;
  bool topBottom = edge == WMSZ_TOP || edge == WMSZ_BOTTOM;
  if (!side && !topBottom) return;   /* corners stay as dragged */
  int dragged = side ? r->right - r->left : r->bottom - r->top;
  const int *order = side ? shapes.byWidth : shapes.byHeight;
  int w = 0, h = 0;
  for (int i = 0; i < 3; ++i) {
    // A template that cannot be measured leaves the rectangle as dragged.
    if (!GetLayoutTemplateSize(window, order[i], &w, &h)) return;
    if ((side ? w : h) >= dragged) break;
  }
  // The edge opposite the dragged one stays in place; the other dimension follows the template
  // from the top left corner.
  switch (edge) {
  case WMSZ_LEFT: r->left = r->right - w; r->bottom = r->top + h; break;
  case WMSZ_RIGHT: r->right = r->left + w; r->bottom = r->top + h; break;
  case WMSZ_TOP: r->top = r->bottom - h; r->right = r->left + w; break;
  default: r->bottom = r->top + h; r->right = r->left + w; break;
  }
  // Moves the window back without changing its size, so the snapped shape is kept.
  if (r->left < 0) OffsetRect(r, -r->left, 0);
  if (r->top < 0) OffsetRect(r, 0, -r->top);
}

// Corners count as caption too, so they move the window and do not resize it.
LRESULT HitTest(HWND window, LPARAM lParam)
{
  RECT r;
  GetWindowRect(window, &r);
  // Screen coordinates are signed: they are negative on a monitor left of or above the primary
  // one.
  int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
  int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  bool betweenTopAndBottom = y >= r.top + fy && y < r.bottom - fy;
  bool betweenSides = x >= r.left + fx && x < r.right - fx;
  if (x < r.left + fx && betweenTopAndBottom) return HTLEFT;
  if (x >= r.right - fx && betweenTopAndBottom) return HTRIGHT;
  if (y < r.top + fy && betweenSides) return HTTOP;
  if (y >= r.bottom - fy && betweenSides) return y >= r.bottom ? HTCAPTION : HTBOTTOM;
  return HTCAPTION;
}

int SizingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const SizingShapes &shapes)
{
  switch (message) {
  case WM_SIZE: {
    // A minimized window has no useful width, so its layout is kept for the restore.
    if (wParam == SIZE_MINIMIZED) return 1;
    int width = LOWORD(lParam);
    int layout;
    if (shapes.panel) {
      RECT first = {0, 0, 0, 0};
      HWND child = GetWindow(window, GW_CHILD);
      if (child) GetWindowRect(child, &first);
      // Without a child the reference width is 0, which selects the wide layout.
      layout = ChoosePanelLayout(width, first.right - first.left);
    } else {
      layout = ChooseToolsLayout(width, LineUnit());
    }
    ApplyLayoutTemplate(window, layout);
    if (shapes.panel) PaintCaptionBar(window, NULL, 1, 1);
    return 1;
  }
  case WM_GETMINMAXINFO: {
    HWND child = MinimumChild(window, shapes);
    RECT r;
    if (child && GetWindowRect(child, &r)) {
      MINMAXINFO *info = (MINMAXINFO *)lParam;
      info->ptMinTrackSize.x = r.right - r.left;
      info->ptMinTrackSize.y = r.bottom - r.top;
    }
    return 1;
  }
  case WM_NCHITTEST:
    if (gHitTestOverride) return 0;
    // A dialog returns a message's value through DWLP_MSGRESULT; the 1 returned after it makes
    // that value count.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, HitTest(window, lParam));
    return 1;
  case WM_SIZING:
    Snap(window, shapes, wParam, (RECT *)lParam);
    return 1;
  case RADIO_MSG_FIT_LAYOUT: {
    RECT before, after;
    GetWindowRect(window, &before);
    after = before;
    // Snaps a copy as a probe. If its size changes, the window does not have the exact size of a
    // shape and takes the fitted one.
    SendMessageA(window, WM_SIZING, WMSZ_TOP, (LPARAM)&after);
    int w, h;
    if ((after.right - after.left != before.right - before.left || after.bottom - after.top != before.bottom - before.top) &&
        GetLayoutTemplateSize(window, shapes.fitted, &w, &h)) {
      SetWindowPos(window, NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyLayoutTemplate(window, shapes.fitted);
    }
    return 0;
  }
  default: return 0;
  }
}

}  // namespace

// Multiplying both sides avoids fractions of a third. With c 100, widths up to 133 are narrow, 134
// to 299 medium, and 300 or more wide.
int ChoosePanelLayout(int width, int c)
{
  if (width >= 3 * c) return IDR_RADIO_LAYOUT_PANEL_WIDE;
  if (3 * width < 4 * c) return IDR_RADIO_LAYOUT_PANEL_NARROW;
  return IDR_RADIO_LAYOUT_PANEL_MEDIUM;
}

// With u 16, widths up to 256 give the column, 257 to 768 the medium shape, and more the strip.
int ChooseToolsLayout(int width, int u)
{
  if (width <= 16 * u) return IDR_RADIO_LAYOUT_TOOLS_COLUMN;
  if (width > 48 * u) return IDR_RADIO_LAYOUT_TOOLS_STRIP;
  return IDR_RADIO_LAYOUT_TOOLS_MEDIUM;
}

void SetSizingHitTestOverride(int on) { gHitTestOverride = on; }

int PanelSizingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return SizingHook(window, message, wParam, lParam, kPanel);
}

int ToolsWindowSizingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return SizingHook(window, message, wParam, lParam, kTools);
}
