/* The chart's balance window (template 158): the care history's totals and
 * code tally of the current patient beside the chart, its currency box 107,
 * its rectangle kept as "Solde" of section "BoucheMain". */
#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/WindowPos.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

namespace {

const char SECTION[] = "BoucheMain";
const char CLE[] = "Solde";

void Ferme(HWND w)
{
  // DestroyWindow runs OnDestroy before it returns, so the rectangle is saved and the chart's box
  // unchecked by the time the focus moves.
  DestroyWindow(w);
  if (HWND c = GetChartWindow()) FocusDlgItem(c, IDC_SCHEMA_DATE);
}

BOOL OnInitDialog(HWND w)
{
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(w, app->hFonts[2], app->hFonts[1]);
  SetToolWindowStyle(w);
  GetEtatBoucheMain()->fenetreSolde = w;
  RECT r = {};
  // A missing or empty stored rectangle leaves the window where the template put it.
  if (ReadProfileRect(SECTION, CLE, &r) && !IsRectEmpty(&r))
    MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  if (Qctrl_AffichageEuro())
    SetDlgItemCheck(w, IDC_HISTO_EUROS, Zeruda_ConversionEuro() != 0);
  else if (HWND b = GetDlgItem(w, IDC_HISTO_EUROS))
    DestroyWindow(b);
  RecalculeTotauxHisto(w);
  AfficheNomPatientHisto(w);
  SetCaptionNomPatient(w);
  // FALSE keeps the dialog manager from setting the focus itself.
  return FALSE;
}

/* The window grows no further than the tally's last text, lower right. */
void OnGetMinMaxInfo(HWND w, MINMAXINFO *mm)
{
  HWND dernier = GetDlgItem(w, IDC_HISTO_DECOMPTE_DERNIER);
  RECT fenetre, coin;
  if (!dernier || !GetWindowRect(w, &fenetre) || !GetWindowRect(dernier, &coin)) return;
  // Measured from the window's corner, plus one frame width: a window at 100 whose last text ends
  // at 400, with a frame of 4, can grow to 304.
  mm->ptMaxTrackSize.x = coin.right - fenetre.left + GetSystemMetrics(SM_CXSIZEFRAME);
  mm->ptMaxTrackSize.y = coin.bottom - fenetre.top + GetSystemMetrics(SM_CYSIZEFRAME);
}

void OnDestroy(HWND w)
{
  RECT r;
  if (GetWindowRect(w, &r)) WriteProfileRect(SECTION, CLE, &r);
  EtatBoucheMain *b = GetEtatBoucheMain();
  // Cleared only if the state still points to this window, so a newer one would keep its place.
  if (b->fenetreSolde == w) b->fenetreSolde = NULL;
  if (HWND c = GetChartWindow()) SetDlgItemCheck(c, IDC_BOUCHE_SOLDE, 0);
}

INT_PTR CALLBACK SoldeDlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: return OnInitDialog(w);
  case WM_GETMINMAXINFO:
    OnGetMinMaxInfo(w, (MINMAXINFO *)lp);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDC_HISTO_EUROS) {
      RafraichitFenetreHisto(w, 0);
      return TRUE;
    }
    if (LOWORD(wp) == IDCANCEL) {
      Ferme(w);
      return TRUE;
    }
    break;
  case WM_CLOSE:
    Ferme(w);
    return TRUE;
  case WM_DESTROY:
    OnDestroy(w);
    break;
  case WM_ERASEBKGND:
    // A dialog procedure's TRUE only says the message was handled; the real answer has to go
    // through DWLP_MSGRESULT.
    SetWindowLongPtrA(w, DWLP_MSGRESULT, PaintDialogBackground(w, (HDC)wp, 23));
    return TRUE;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

}  // namespace

// The stored handle is checked with IsWindow, so callers get a live window or NULL.
HWND GetFenetreSoldeSchema(void)
{
  HWND w = GetEtatBoucheMain()->fenetreSolde;
  return w && IsWindow(w) ? w : NULL;
}

// A flag of 0 closes the window without moving the focus, unlike Ferme; otherwise an open window
// is reused and shown. The answer is 1 even when no window could be created.
int OuvreFermeSolde(int flag, HWND chart)
{
  HWND w = GetFenetreSoldeSchema();
  if (!flag) {
    if (w) DestroyWindow(w);
    return 1;
  }
  if (!w) w = CreateModelessDialogParam(GetAppHandles()->hInst, IDD_SOLDE_SCHEMA, chart, SoldeDlgProc, 0);
  if (w) ShowWindow(w, SW_SHOW);
  return 1;
}
