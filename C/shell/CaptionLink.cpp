/* The link box of the main window's caption bar: the maker's web address
 * scrolling in a framed box left of the caption buttons and the clock; a
 * click on it opens the web site (command 1904). */
#include "C/shell/CaptionBar.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

/* The box's background: the left third, then the rest (COLORREF values). */
const COLORREF kLeftFrom = 0xAAB4BE, kMiddle = 0xF5FAFA, kRightTo = 0xA0AAB4;
// Milliseconds per pixel of scrolling.
enum { LINK_STEP_MS = 600 };

/* The text shown: four blanks and the address; empty while it is not set. */
std::string LinkText(void)
{
  char address[512] = "";
  ReadProfileString("Adresses", "SiteWeb", address, sizeof address);
  return address[0] ? std::string("    ") + address : std::string();
}

// Used for both measuring and drawing, so the box width matches the text; the underlined font is
// built from it.
HFONT LinkFont(void)
{
  HFONT f = GetAppHandles()->hFonts[2];
  return f ? f : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

/* The box for the text shown (see CaptionLinkBox). */
int LinkBox(HWND mainWnd, const std::string &text, RECT *hit, RECT *drawn)
{
  // Emptied before the first return, so a caller that ignores the width of 0 still gets a
  // rectangle without height.
  if (hit) SetRectEmpty(hit);
  if (drawn) SetRectEmpty(drawn);
  if (!mainWnd || text.empty()) return 0;
  SIZE size = {0, 0};
  {
    ScopedWindowDC dc(mainWnd);
    if (!dc.Get()) return 0;
    ScopedSelect font(dc.Get(), LinkFont());
    GetTextExtentPoint32A(dc.Get(), text.c_str(), (int)text.size(), &size);
  }
  // One and a half times the text. CaptionLinkOffset takes two thirds of this back, which is the
  // text's width again: 120 gives a box of 180 and a period of 120.
  const int w = size.cx * 3 / 2;
  if (w <= 0) return 0;
  RECT wr;
  GetWindowRect(mainWnd, &wr);
  // Room is kept for three caption buttons and eight average characters of clock. For a window
  // 1000 wide, buttons of 18, characters of 7 and a frame of 4, the right edge is 1000 - 54 - 56 -
  // 4 - 2 = 884.
  const int right = (wr.right - wr.left) - 3 * GetSystemMetrics(SM_CXSIZE) - 8 * GetFrameState()->main.avgCharWidth -
                    GetSystemMetrics(SM_CXFRAME) - 2;
  const int fy = GetSystemMetrics(SM_CYFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  if (hit) SetRect(hit, right - w, fy + 1, right, fy + 1 + cap - fy - 2);
  if (drawn) SetRect(drawn, right - w, fy + 3, right, fy + 3 + cap - 3);
  return w;
}

}  // namespace

// With a width of 180, ticks 60000 give 100 and ticks 72000 wrap to 0. The wrap falls on a full
// text width, so the scrolling shows no jump.
int CaptionLinkOffset(DWORD ticks, int width)
{
  int period = 2 * width / 3;
  return period > 0 ? (int)((ticks / LINK_STEP_MS) % (DWORD)period) : 0;
}

int CaptionLinkBox(HWND mainWnd, RECT *hit, RECT *drawn) { return LinkBox(mainWnd, LinkText(), hit, drawn); }

int HitCaptionLink(HWND mainWnd, POINT screenPoint)
{
  if (!mainWnd || !IsWindowVisible(mainWnd)) return 0;
  RECT hit, wr;
  if (!CaptionLinkBox(mainWnd, &hit, NULL)) return 0;
  GetWindowRect(mainWnd, &wr);
  // The box is in window coordinates, so the window's corner is subtracted; a client conversion
  // would be off by the caption and frame.
  POINT p = {screenPoint.x - wr.left, screenPoint.y - wr.top};
  return PtInRect(&hit, p) ? 1 : 0;
}

void SetCaptionLinkState(HWND mainWnd, int pressed)
{
  if (!mainWnd || !IsWindowVisible(mainWnd)) return;
  RECT drawn;
  // Three copies keep the box filled at every offset: with a text of 120, the largest offset 119
  // plus the box's 180 reaches 299, beyond two copies (240) but within three (360).
  const std::string one = LinkText(), text = one + one + one;
  const int w = LinkBox(mainWnd, one, NULL, &drawn);
  const int h = drawn.bottom - drawn.top;
  if (w <= 0 || h <= 0) return;
  HDC window = GetWindowDC(mainWnd);
  if (!window) return;
  {
    // Drawn off screen and copied in one step, so the repeated redraw does not flicker. The
    // declaration order matters: destruction runs backwards, so each selection ends before the
    // object it holds is deleted.
    ScopedCreatedDC mem(CreateCompatibleDC(window));
    ScopedGdiObject bitmap(CreateCompatibleBitmap(window, w, h));
    ScopedSelect chosen(mem.Get(), bitmap.Get());
    LOGFONTA lf = {};
    GetObjectA(LinkFont(), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    ScopedGdiObject font(CreateFontIndirectA(&lf));
    ScopedSelect fontChosen(mem.Get(), font.Get());
    SetTextColor(mem.Get(), ProgramColour(1));
    SetBkMode(mem.Get(), TRANSPARENT);
    RECT left = {0, 0, w / 3, h}, rest = {w / 3, 0, w, h};
    Qctrl_GradientFill(mem.Get(), &left, kLeftFrom, kMiddle);
    Qctrl_GradientFill(mem.Get(), &rest, kMiddle, kRightTo);
    RECT place = {-CaptionLinkOffset(ClockTickCount(), w), 0, 3 * w, h};
    // Text moves one pixel right and down and the inner frame swaps its two pens, which gives the
    // pressed look.
    if (pressed) OffsetRect(&place, 1, 1);
    DrawTextA(mem.Get(), text.c_str(), (int)text.size(), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    RECT box = {0, 0, w - 1, h - 1};
    DrawFrame3DPens(mem.Get(), &box, 0, 16);
    InflateRect(&box, -1, -1);
    if (pressed) DrawFrame3DPens(mem.Get(), &box, 17, 16);
    else DrawFrame3DPens(mem.Get(), &box, 16, 17);
    BitBlt(window, drawn.left, drawn.top, w, h, mem.Get(), 0, 0, SRCCOPY);
  }
  ReleaseDC(mainWnd, window);
}

void UpdateCaptionLinkHover(HWND mainWnd)
{
  POINT cursor;
  // The order of the tests matters: `cursor` is filled only when GetCursorPos succeeds, and the
  // box is measured only while the button is down.
  int pressed = (GetKeyState(VK_LBUTTON) & 0x8000) && GetCursorPos(&cursor) && HitCaptionLink(mainWnd, cursor);
  SetCaptionLinkState(mainWnd, pressed);
}

void RedrawCaptionLink(HWND mainWnd)
{
  if (!mainWnd) return;
  RECT strip;
  // This repaints the strip in the client area; the link box itself is drawn by
  // SetCaptionLinkState.
  GetCaptionStripRect(mainWnd, &strip);
  InvalidateRect(mainWnd, &strip, FALSE);
  UpdateWindow(mainWnd);
}
