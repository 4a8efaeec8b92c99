/* Gradients of the controls library: the one fill behind the horizontal
 * gradient (233) and the vertical one (234). */
#include "maker/QCTRL32/QCTRL32.h"

int QctrlGradient(HDC dc, const RECT *rect, COLORREF from, COLORREF to, ULONG mode)
{
  if (!dc || !rect) return 0;
  TRIVERTEX v[2] = {};
  v[0].x = rect->left; v[0].y = rect->top;
  v[0].Red = (COLOR16)(GetRValue(from) << 8); v[0].Green = (COLOR16)(GetGValue(from) << 8); v[0].Blue = (COLOR16)(GetBValue(from) << 8);
  v[1].x = rect->right; v[1].y = rect->bottom;
  v[1].Red = (COLOR16)(GetRValue(to) << 8); v[1].Green = (COLOR16)(GetGValue(to) << 8); v[1].Blue = (COLOR16)(GetBValue(to) << 8);
  GRADIENT_RECT gr = {0, 1};
  if (GdiGradientFill(dc, v, 2, &gr, 1, mode)) return 1;
  HBRUSH b = CreateSolidBrush(from);
  FillRect(dc, rect, b);
  DeleteObject(b);
  return 1;
}

int Qctrl_GradientFillV(HDC dc, const RECT *rect, COLORREF from, COLORREF to)
{
  return QctrlGradient(dc, rect, from, to, GRADIENT_FILL_RECT_V);
}
