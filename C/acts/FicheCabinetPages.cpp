/* What every page of the practice sheet does alike. */
#include "C/acts/FicheCabinet.h"

#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"

INT_PTR FicheCabinetPageProc(HWND page, UINT msg, WPARAM wp, int style)
{
  switch (msg) {
  case WM_INITDIALOG:
    Qctrl_RegisterPage(page);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, style);
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    /* Enter moves on to the next field */
    if (LOWORD(wp) == IDOK) PostMessageA(page, WM_NEXTDLGCTL, 0, 0);
    return TRUE;
  case WM_DESTROY:
    FreeDialogBackground(page);
    RemoveAllProps(page);
    break;
  }
  return FALSE;
}

namespace {

FicheCabinetEtat g_etat;

}  // namespace

FicheCabinetEtat *GetFicheCabinetEtat(void) { return &g_etat; }

void ResetFicheCabinetEtat(void) { g_etat = FicheCabinetEtat(); }
