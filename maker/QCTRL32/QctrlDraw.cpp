/* Drawing helpers of the controls library: gradients, lines, combo heights. */
#include "maker/QCTRL32/QCTRL32.h"

int Qctrl_GradientFill(HDC dc, const RECT *rect, COLORREF from, COLORREF to)
{
  return QctrlGradient(dc, rect, from, to, GRADIENT_FILL_RECT_H);
}

int Qctrl_DrawSeparator(HDC dc, int x, int y, int width, COLORREF colour)
{
  return Qctrl_DrawLine(dc, x, y, width, colour, 0);
}

int Qctrl_DrawLine(HDC dc, int x, int y, int length, COLORREF colour, int vertical)
{
  if (!dc || length <= 0) return dc ? 1 : 0;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  POINT prev;
  MoveToEx(dc, x, y, &prev);
  if (vertical) LineTo(dc, x, y + length);
  else LineTo(dc, x + length, y);
  MoveToEx(dc, prev.x, prev.y, NULL);
  SelectObject(dc, old);
  DeleteObject(pen);
  return 1;
}

int Qctrl_SetComboDropHeight(HWND combo, int item, int height)
{
  (void)item;
  char cls[32] = "";
  if (!combo || !GetClassNameA(combo, cls, sizeof cls) || lstrcmpiA(cls, "ComboBox") != 0) return 0;
  if (height < 0) height = 0;
  /* A drop-down combo's window height is its edit part plus its list. */
  RECT rc;
  GetWindowRect(combo, &rc);
  int editHeight = (int)SendMessageA(combo, CB_GETITEMHEIGHT, (WPARAM)-1, 0) + 2 * GetSystemMetrics(SM_CYEDGE);
  SetWindowPos(combo, NULL, 0, 0, rc.right - rc.left, editHeight + height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}
