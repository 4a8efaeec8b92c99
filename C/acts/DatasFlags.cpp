/* Dialog 545, the regulatory data's seven flags: button 102 checks or
 * clears them all, apply hands them to the regulatory-data library's data
 * selection; the dialog stays open until closed. */
#include "C/acts/ActsServices.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum { STYLE_FOND = 94 };

/* The boxes in the order the library takes them. */
const int kCases[7] = {IDC_DATAS_FLAG1, IDC_DATAS_FLAG2, IDC_DATAS_FLAG5, IDC_DATAS_FLAG3,
                       IDC_DATAS_FLAG4, IDC_DATAS_FLAG6, IDC_DATAS_FLAG7};

int bascule;  /* what button 102 did last: 0 after opening and after each apply */

void Applique(HWND dlg)
{
  int f[7];
  for (int i = 0; i < 7; i++) f[i] = IsDlgItemChecked(dlg, kCases[i]);
  Dadodor_SelectionDonnees(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
  bascule = 0;
}

}  // namespace

INT_PTR CALLBACK DatasFlagsDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    AppHandlesT *app = GetAppHandles();
    if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    bascule = 0;
    break;
  }
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, STYLE_FOND);
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_DATAS_TOUT:
      bascule = !bascule;
      for (int id : kCases) SetDlgItemCheck(dlg, id, bascule);
      return TRUE;
    case IDOK:
      Applique(dlg);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int RunDatasFlagsDialog(HWND parent)
{
  ModalAxDialog(NULL, IDD_DATAS_FLAGS, parent, DatasFlagsDlgProc, 0);
  return 1;
}
