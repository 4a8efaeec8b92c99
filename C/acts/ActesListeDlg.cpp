/* The common procedure of the act-list dialogs (the act-parameter and
 * act-choice dialogs): the two lists follow the dialog's size, are framed and
 * drawn, their item blocks freed and the act list sorted. */
#include "C/acts/ActesListe.h"

#include "C/acts/Familles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum { MARGE_BAS = 4, STYLE_FOND = 35 };

/* Control `id` in the dialog's client coordinates; 0 when it is missing. */
int RectControle(HWND dlg, int id, RECT *out)
{
  HWND h = GetDlgItem(dlg, id);
  if (!h) return 0;
  GetChildRect(h, dlg, out);
  return 1;
}

void OnSize(HWND dlg)
{
  RECT client, r;
  GetClientRect(dlg, &client);
  if (RectControle(dlg, IDC_ACTES_FAMILLES, &r)) {
    Zeruda_MoveItem(dlg, IDC_ACTES_FAMILLES, r.left, r.top, r.right - r.left, client.bottom - MARGE_BAS - r.top);
    Zeruda_RefreshItem(dlg, IDC_ACTES_FAMILLES);
  }
  if (RectControle(dlg, IDC_ACTES_LISTE, &r)) {
    Zeruda_MoveItem(dlg, IDC_ACTES_LISTE, r.left, r.top, client.right - MARGE_BAS - r.left,
                    client.bottom - MARGE_BAS - r.top);
    Zeruda_RefreshItem(dlg, IDC_ACTES_LISTE);
  }
}

void OnPaint(HWND dlg)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  static const int listes[] = {IDC_ACTES_FAMILLES, IDC_ACTES_LISTE};
  for (int id : listes) {
    RECT r;
    if (!RectControle(dlg, id, &r)) continue;
    InflateRect(&r, 1, 1);
    DrawFrameRect(dc, &r);
  }
  EndPaint(dlg, &ps);
}

/* The smallest height reaches the top of control 118, the widest width its
 * left edge + 2 (both in the dialog window's coordinates). */
void OnMinMax(HWND dlg, MINMAXINFO *mm)
{
  HWND bas = GetDlgItem(dlg, IDC_ACTES_BAS);
  if (!bas || !mm) return;
  RECT w, r;
  GetWindowRect(dlg, &w);
  GetWindowRect(bas, &r);
  mm->ptMinTrackSize.y = r.top - w.top;
  mm->ptMaxTrackSize.x = r.left - w.left + 2;
}

int GrandesIcones(HWND dlg) { return IsDlgButtonChecked(dlg, IDC_ACTES_GRANDES_ICONES) == BST_CHECKED; }

}  // namespace

/* The family list in large icons: a brush of the practice's colour, made
 * anew on every request and kept in property 3003 until the next one or the
 * dialog's end. */
HBRUSH BrosseCabinetActes(HWND dlg)
{
  HANDLE ancienne = RemovePropA(dlg, (LPCSTR)MAKEINTATOM(PROP_ACTES_BROSSE_FAMILLES));
  if (ancienne) DeleteObject((HGDIOBJ)ancienne);
  const int cabinet = CabinetCourant();
  const COLORREF c = cabinet >= 0 && cabinet <= CONSTW_MAX_CABINETS ? GetFrameState()->main.practiceColours[cabinet][0]
                                                                    : GetSysColor(COLOR_WINDOW);
  HBRUSH b = CreateSolidBrush(c);
  if (b && !SetPropA(dlg, (LPCSTR)MAKEINTATOM(PROP_ACTES_BROSSE_FAMILLES), (HANDLE)b)) {
    DeleteObject(b);
    return NULL;
  }
  return b;
}

void LibereBrosseCabinetActes(HWND dlg)
{
  HANDLE b = RemovePropA(dlg, (LPCSTR)MAKEINTATOM(PROP_ACTES_BROSSE_FAMILLES));
  if (b) DeleteObject((HGDIOBJ)b);
}

HBRUSH GetBrosseFamillesActes(HWND dlg) { return (HBRUSH)GetPropA(dlg, (LPCSTR)MAKEINTATOM(PROP_ACTES_BROSSE_FAMILLES)); }

INT_PTR CALLBACK ActesListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_SIZE:
    OnSize(dlg);
    return TRUE;

  case WM_PAINT:
    OnPaint(dlg);
    return TRUE;

  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, STYLE_FOND);
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;

  case WM_GETMINMAXINFO:
    OnMinMax(dlg, (MINMAXINFO *)lp);
    return TRUE;

  case WM_CTLCOLORLISTBOX:
    if ((HWND)lp == GetDlgItem(dlg, IDC_ACTES_FAMILLES) && GrandesIcones(dlg)) {
      HBRUSH b = BrosseCabinetActes(dlg);
      if (b) return (INT_PTR)b;
    }
    break;

  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (wp == IDC_ACTES_LISTE) DrawActeItem(dis, dlg);
    else if (wp == IDC_ACTES_FAMILLES) DrawActeListItem(dis, GrandesIcones(dlg));
    else break;
    return TRUE;
  }

  case WM_DELETEITEM:
    if (wp != IDC_ACTES_LISTE) break;
    LibereActeListeItem((const DELETEITEMSTRUCT *)lp);
    return TRUE;

  case WM_COMPAREITEM: {
    if (wp != IDC_ACTES_LISTE) break;
    const int c = CompareActesListeItems(dlg, (const COMPAREITEMSTRUCT *)lp);
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, c);
    return (INT_PTR)c;
  }

  case WM_DESTROY:
    LibereBrosseCabinetActes(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
