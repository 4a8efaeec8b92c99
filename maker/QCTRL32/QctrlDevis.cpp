/* The list background colour and the label colours the quote windows use. */
#include "maker/QCTRL32/QCTRL32.h"

namespace {
const char PROP_FOND[] = "QctrlFondEtiquette", PROP_STYLE[] = "QctrlStyleEtiquette";
}

COLORREF Qctrl_ListBackColour(HWND) { return GetSysColor(COLOR_WINDOW); }

int Qctrl_SetLabelBackColour(HWND label, COLORREF colour)
{
  return label && SetPropA(label, PROP_FOND, (HANDLE)(INT_PTR)(colour | 0x01000000));
}

int Qctrl_SetLabelStyle(HWND label, int style) { return label && SetPropA(label, PROP_STYLE, (HANDLE)(INT_PTR)(style + 1)); }

int Qctrl_LabelColours(HWND label, COLORREF *back, int *style)
{
  INT_PTR f = label ? (INT_PTR)GetPropA(label, PROP_FOND) : 0;
  INT_PTR s = label ? (INT_PTR)GetPropA(label, PROP_STYLE) : 0;
  if (back) *back = (COLORREF)(f & 0xFFFFFF);
  if (style) *style = s ? (int)s - 1 : 0;
  return f != 0;
}
