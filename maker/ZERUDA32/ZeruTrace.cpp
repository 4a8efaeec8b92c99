/* Frames, lines, scroll bars and layout of the utility library. */
#include "ZERUDA32.h"

#include <math.h>

/* Entries 201 and 202 draw the same outline. */
int Zeruda_FrameRectPen(HDC dc, const RECT *rect) { return Zeruda_FrameRect(dc, rect); }

int Zeruda_DottedFrame(HDC dc, const RECT *rect, COLORREF colour)
{
  if (!dc || !rect) return 0;
  HPEN pen = CreatePen(PS_DOT, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  int mode = SetBkMode(dc, TRANSPARENT);
  Zeruda_FrameRect(dc, rect);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
  DeleteObject(pen);
  return 1;
}

int Zeruda_LineWithEndMarks(HDC dc, int x1, int y1, int x2, int y2, int size)
{
  if (!dc) return 0;
  MoveToEx(dc, x1, y1, NULL);
  LineTo(dc, x2, y2);
  double dx = x2 - x1, dy = y2 - y1, length = sqrt(dx * dx + dy * dy);
  /* the marks lie across the line: its normal, half the size each side */
  double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 1;
  int hx = (int)lround(nx * size / 2), hy = (int)lround(ny * size / 2);
  const POINT ends[2] = {{x1, y1}, {x2, y2}};
  for (const POINT &e : ends) {
    MoveToEx(dc, e.x - hx, e.y - hy, NULL);
    LineTo(dc, e.x + hx, e.y + hy);
  }
  return 1;
}

int Zeruda_RelayoutWindow(HWND window)
{
  if (!window || !IsWindow(window)) return 0;
  RECT client;
  GetClientRect(window, &client);
  SendMessageA(window, WM_SIZE, IsZoomed(window) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  InvalidateRect(window, NULL, TRUE);
  return 1;
}

int Zeruda_SetScrollBar(HWND dialog, int item, int minimum, int maximum, int position)
{
  HWND bar = GetDlgItem(dialog, item);
  if (!bar) return 0;
  if (position < minimum) position = minimum;
  if (position > maximum) position = maximum;
  SetScrollRange(bar, SB_CTL, minimum, maximum, FALSE);
  SetScrollPos(bar, SB_CTL, position, TRUE);
  return 1;
}
