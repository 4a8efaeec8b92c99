/* The regulatory-data library's answers to the patient form. The stand-in
 * keeps no visit dates and no reference records: it answers as for a patient
 * the library knows nothing of. */
#include "maker/DADODOR/DADODOR.h"

int32_t Dadodor_DatePatient(HWND, int32_t) { return 0; }
int Dadodor_ControlePatient(const void *, const void *) { return 0; }
const void *Dadodor_ReferencePatient(int32_t, const void *) { return 0; }

/* ---- The contact page's city and reference combos ---- */
#include <string.h>

void Dadodor_DessineComboFiche(const DRAWITEMSTRUCT *d)
{
  if (!d || d->itemID == (UINT)-1) return;
  const bool choisi = (d->itemState & ODS_SELECTED) != 0;
  FillRect(d->hDC, &d->rcItem, GetSysColorBrush(choisi ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  char t[256] = "";
  if (SendMessageA(d->hwndItem, CB_GETLBTEXTLEN, d->itemID, 0) < (LRESULT)sizeof t)
    SendMessageA(d->hwndItem, CB_GETLBTEXT, d->itemID, (LPARAM)t);
  SetBkMode(d->hDC, TRANSPARENT);
  SetTextColor(d->hDC, GetSysColor(choisi ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT r = d->rcItem;
  r.left += 2;
  DrawTextA(d->hDC, t, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

int Dadodor_PrepareComboFiche(HWND combo) { return combo != NULL; }
int Dadodor_CodePostalChange(HWND, int, int, int) { return 0; }
int Dadodor_VilleCommande(HWND, WPARAM, LPARAM, int, int) { return 0; }
int Dadodor_ComboFicheCommande(HWND, WPARAM, LPARAM) { return 0; }
int Dadodor_SupprimeItemFiche(HWND combo, int index)
{
  if (!combo || index < 0) return 0;
  return SendMessageA(combo, CB_DELETESTRING, index, 0) != CB_ERR;
}
