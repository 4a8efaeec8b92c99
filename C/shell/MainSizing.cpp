/* The main window keeps the screen's proportions while it is sized. */
#include "C/shell/CaptionBar.h"

#include "C/frame/FrameState.h"
#include "maker/QCTRL32/QCTRL32.h"

// The frame is counted once on each side, the caption and the menu bar once, so the result is the
// room left inside a window that fills the screen.
UsableScreen ComputeUsableScreen(void)
{
  UsableScreen s;
  s.width = GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXFRAME);
  s.height = GetSystemMetrics(SM_CYSCREEN) - (2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
                                              GetSystemMetrics(SM_CYCAPTION));
  return s;
}

// Top and bottom edges make the width follow the height; other edges and the corners make the
// height follow the width. Proportions apply inside the decorations: with a 1904 x 1000 screen,
// frameX 8 and decorY 80, a width of 968 gives 1000 * 952 / 1904 + 80 = 580.
void KeepScreenProportions(WPARAM edge, const RECT *before, RECT *rect, UsableScreen screen, int frameX, int decorY)
{
  if (!before || !rect) return;
  int sw = screen.width, sh = screen.height;
  if (sw <= 0 || sh <= 0) {
    // Also keeps the divisions below from dividing by zero.
    sw = 640;
    sh = 480;
  }
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (edge == WMSZ_TOP || edge == WMSZ_BOTTOM) {
    if (h != before->bottom - before->top) rect->right = rect->left + sw * (h - decorY) / sh + 2 * frameX;
  } else if (w != before->right - before->left) {
    rect->bottom = rect->top + sh * (w - 2 * frameX) / sw + decorY;
  }
}

void OnMainSizing(HWND mainWnd, WPARAM edge, RECT *rect)
{
  if (!mainWnd || !rect || !GetPropA(mainWnd, MAKEINTATOM(QCTRL_LAYOUT_PROP))) return;
  UsableScreen screen = ComputeUsableScreen();
  MainWindowState &m = GetFrameState()->main;
  m.usableWidth = (int16_t)screen.width;
  m.usableHeight = (int16_t)screen.height;
  RECT before;
  GetWindowRect(mainWnd, &before);
  const int fy = GetSystemMetrics(SM_CYFRAME);
  // The same decorations ComputeUsableScreen took off the screen height.
  KeepScreenProportions(edge, &before, rect, screen, GetSystemMetrics(SM_CXFRAME),
                        2 * fy + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION));
}
