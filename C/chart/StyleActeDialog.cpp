/* The drawing-style dialog of one care or quote line (template 127): the
 * style page's controls with OK and Cancel, placed under a control of its
 * owner. Cancel gives the chart both colours back as they were. */
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/StyleActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

/* The dialog's top-left corner at the left and bottom edges of the owner's
 * control, kept inside the screen. */
void PlaceSousControle(HWND dlg, int controle)
{
  HWND owner = GetWindow(dlg, GW_OWNER);
  RECT c, r;
  if (!owner || !Zeruda_ItemRect(owner, controle, &c)) return;
  GetWindowRect(dlg, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  int x = c.left, y = c.bottom;
  const int ecranW = GetSystemMetrics(SM_CXSCREEN), ecranH = GetSystemMetrics(SM_CYSCREEN);
  if (x + w > ecranW) x = ecranW - w;
  if (y + h > ecranH) y = ecranH - h;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  SetWindowPos(dlg, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Termine(HWND dlg, INT_PTR resultat)
{
  EndDialog(dlg, resultat);
  RedessineSchemasBouche();
}

}  // namespace

INT_PTR CALLBACK StyleActe_Dialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    SetToolWindowStyle(dlg);
    AppHandlesT *app = GetAppHandles();
    if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    StyleActeEdite *s = GetStyleActeEdite();
    const int dent = LOWORD(lp), controle = HIWORD(lp);
    if (controle) PlaceSousControle(dlg, controle);
    InitPageStyleActeCourant(dlg, dent != 0);
    if (dent) {
      const int q = dent / 10 - 1, t = dent % 10 - 1;
      if (q >= 0 && q <= 3 && t >= 0 && t <= 7) {
        s->q = q;
        s->t = t;
        SetScrollPos(GetDlgItem(dlg, IDC_STYLE_DENT), SB_CTL, q * 10 + t, TRUE);
      }
    }
    const FrameOptions &o = GetFrameState()->options;
    s->clrDentOuverture = o.clrDent;
    s->clrLactOuverture = o.clrLact;
    return TRUE;
  }
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_STYLE_OK:
      AppliqueStyleActeCourant(NULL);
      Termine(dlg, IDOK);
      return TRUE;
    case IDCANCEL: {
      FrameOptions &o = GetFrameState()->options;
      const StyleActeEdite *s = GetStyleActeEdite();
      o.clrDent = s->clrDentOuverture;
      o.clrLact = s->clrLactOuverture;
      Termine(dlg, 0);
      return TRUE;
    }
    default: break;
    }
    break;
  case WM_ERASEBKGND:
    if (PaintDialogBackground(dlg, (HDC)wp, 39)) return TRUE;
    break;
  default: break;
  }
  return StyleActe_DlgProc(dlg, msg, wp, lp);
}
