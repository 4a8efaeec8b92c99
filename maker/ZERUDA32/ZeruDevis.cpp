/* The currency display and the placing of controls the quote windows use. */
#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_AppliqueDevises(HWND dialog, int item)
{
  HWND c = GetDlgItem(dialog, item);
  if (!c) return 0;
  char classe[16] = "";
  GetClassNameA(c, classe, sizeof classe);
  LONG type = GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK;
  if (lstrcmpiA(classe, "Button") == 0 && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX))
    SendMessageA(c, BM_SETCHECK, Zeruda_EuroMonnaieTravail() ? BST_CHECKED : BST_UNCHECKED, 0);
  else
    ShowWindow(c, Zeruda_ConversionEuro() ? SW_SHOW : SW_HIDE);
  return 1;
}

static int Rect(HWND dialog, int id, RECT *r)
{
  HWND c = GetDlgItem(dialog, id);
  if (!c || !GetWindowRect(c, r)) return 0;
  MapWindowPoints(NULL, dialog, (POINT *)r, 2);
  return 1;
}

int Zeruda_PlaceSous(HWND dialog, int item, int ref, int gap)
{
  RECT ri, rr;
  if (!Rect(dialog, item, &ri) || !Rect(dialog, ref, &rr)) return 0;
  return SetWindowPos(GetDlgItem(dialog, item), NULL, ri.left, rr.bottom + gap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Zeruda_PlaceACote(HWND dialog, int item, int ref, int gap)
{
  RECT ri, rr;
  if (!Rect(dialog, item, &ri) || !Rect(dialog, ref, &rr)) return 0;
  return SetWindowPos(GetDlgItem(dialog, item), NULL, rr.right + gap, rr.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
