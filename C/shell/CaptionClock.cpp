/* The clock of the caption bar: the time of day in a framed box beside the
 * caption buttons (or after the system menu with the "gauche" option),
 * drawn once a second when the window's title leaves it room. */
#include "C/shell/CaptionBar.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Scoped.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

/* Windows versions above 3.11 draw a close button beside the others. */
enum { VERSION_CLOSE_BUTTON = 311 };

}  // namespace

// From the close button on, Windows draws the minimize and maximize boxes as a pair even when the
// style has only one, so either bit makes three buttons. Version 400 with neither gives 1; version
// 310 with both gives 2.
int CaptionButtonCount(int version, LONG style)
{
  const bool closeButton = version > VERSION_CLOSE_BUTTON;
  const bool min = (style & WS_MINIMIZEBOX) != 0, max = (style & WS_MAXIMIZEBOX) != 0;
  if (closeButton && (min || max)) return 3;
  return (closeButton ? 1 : 0) + (max ? 1 : 0) + (min ? 1 : 0);
}

// With a window 1000 wide, 3 buttons of 18, a frame of 4 and a clock of 56, the left edge is 1000
// - (54 + 4 + 1) - 56 = 885. On the left side one button width is left for the system menu.
void CaptionClockBox(int windowWidth, LONG style, LONG exStyle, int buttons, SIZE clock, int gauche, RECT *out)
{
  int frame, top;
  if (style & WS_THICKFRAME) {
    frame = GetSystemMetrics(SM_CXFRAME);
    top = GetSystemMetrics(SM_CYFRAME) + 1 + 3;
  } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & DS_MODALFRAME)) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
    top = GetSystemMetrics(SM_CYDLGFRAME) + 2;
  } else {
    frame = 0;
    top = 2;
  }
  int left;
  if (gauche) left = frame + GetSystemMetrics(SM_CXSIZE);
  else left = windowWidth - (buttons * GetSystemMetrics(SM_CXSIZE) + frame + 1) - clock.cx;
  SetRect(out, left, top, left + clock.cx, top + clock.cy);
}

// Hours below 10 are padded with a blank, so 9:05:07 still takes eight characters, the length
// DrawCaptionClock measures.
void CaptionClockText(int hour, int minute, int second, char out[16])
{
  snprintf(out, 16, "%2d:%2.2d:%2.2d", hour, minute, second);
}

int DrawCaptionClock(HWND window)
{
  if (!window || !IsWindowVisible(window)) return 0;
  const LONG style = GetWindowLongA(window, GWL_STYLE), exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  // WS_CAPTION is made of two bits, so the whole mask is compared; a window with only a border has
  // one of them.
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  const int buttons = CaptionButtonCount(Vizova_WindowsVersion(), style);
  HDC dc = GetWindowDC(window);
  if (!dc) return 0;
  int drawn = 0;
  {
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    SIZE titleSize = {0, 0}, clock = {0, 0};
    // Measured before the clock's font is selected, so the title's width is that of the window
    // DC's own font.
    GetTextExtentPoint32A(dc, title, (int)strlen(title), &titleSize);
    HFONT f = GetAppHandles()->hFonts[2] ? GetAppHandles()->hFonts[2] : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    ScopedSelect font(dc, f);
    GetTextExtentPoint32A(dc, "99999999", 8, &clock);
    RECT wr;
    GetWindowRect(window, &wr);
    const int width = wr.right - wr.left;
    // Half of the space beside the title must hold the clock: 1000 wide with a title of 200 leaves
    // 400. Otherwise nothing is drawn and the answer is 0.
    if ((width - titleSize.cx) / 2 >= clock.cx) {
      RECT box;
      CaptionClockBox(width, style, exStyle, buttons, clock, GetFrameState()->options.heureGauche, &box);
      TimeRecord now;
      NowTimeRecord(&now);
      char text[16];
      CaptionClockText(now.hour, now.minute, now.second, text);
      FillRect(dc, &box, ProgramBrush(0));
      SetTextColor(dc, ProgramColour(10));
      SetBkColor(dc, ProgramColour(0));
      int oldMode = SetBkMode(dc, OPAQUE);
      DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      SetBkMode(dc, oldMode);
      DrawFrame3DPens(dc, &box, 17, 16);
      drawn = 1;
    }
  }
  // Released after the inner block, so the font selection has ended while the DC was still valid.
  ReleaseDC(window, dc);
  return drawn;
}

HWND CaptionClockWindow(HWND mainWnd)
{
  if (!mainWnd || !GetFrameState()->options.heureFenetreActive) return mainWnd;
  HWND popup = GetLastActivePopup(mainWnd);
  // The main window stands in when there is no usable popup.
  return popup && IsWindow(popup) ? popup : mainWnd;
}
