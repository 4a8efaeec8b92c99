/* What the patient form and its pages answer alike. */
#include "C/patientfile/FichePages.h"

#include "C/frame/Dialog.h"
#include "C/patientfile/FicheDialogs.h"

HWND FichePage(HWND owner, int prop) { return owner ? (HWND)GetPropA(owner, MAKEINTATOM(prop)) : NULL; }

INT_PTR FichePageMessage(HWND page, UINT msg, WPARAM wp, LPARAM lp, int style, int ficheColours, int *handled)
{
  *handled = 1;
  switch (msg) {
  case WM_ERASEBKGND:
    return PaintDialogBackground(page, (HDC)wp, style);
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
    if (!ficheColours) break;
    return CouleurFondFiche(msg, (HDC)wp, (HWND)lp);
  case WM_SETFOCUS:
    if (!ficheColours) break;
    SetFicheInputContext(page);
    return 0;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) ResizeDlgLayout(page);
    return 0;
  case WM_DESTROY:
    FreeDlgLayout(page);
    FreeDialogBackground(page);
    RemoveAllProps(page);
    return 0;
  default:
    break;
  }
  *handled = 0;
  return 0;
}

int SwitchPage(HWND owner, const int *ids, int count, int clicked)
{
  HWND shown = NULL;
  int shownId = 0;
  for (int i = 0; i < count && !shown; i++) {
    HWND p = FichePage(owner, ids[i]);
    if (p && IsWindowVisible(p)) {
      shown = p;
      shownId = ids[i];
    }
  }
  HWND target = FichePage(owner, clicked);
  if (!target || !shown || target == shown) return shownId;
  ShowWindow(target, SW_SHOW);
  ShowWindow(shown, SW_HIDE);
  return clicked;
}
