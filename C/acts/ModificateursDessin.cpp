/* The modifiers list 104 and the association combo 110 of the modifiers
 * page and of the chart's dialog 164: their owner drawing, the order of 104
 * and the release of what 104 keeps. */
#include "C/acts/FicheActe.h"

#include <string.h>

#include "C/acts/ModificateursListe.h"
#include "C/frame/ComboRef.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"

const char PROP_MODIFICATEURS[] = "MODIFICATEURS";
const char PROP_NB_MODIFICATEURS[] = "NBMODIFICATEURS";

int LitRecordModif(HGLOBAL bloc, int index, RecordModif *out)
{
  memset(out, 0, sizeof *out);
  if (!bloc || index < 0 || (SIZE_T)(index + 1) * MODIF_REC_LEN > GlobalSize(bloc)) return 0;
  const char *base = (const char *)GlobalLock(bloc);
  if (!base) return 0;
  const char *r = base + (size_t)index * MODIF_REC_LEN;
  /* The code ends at its zero; the label starts after the zero bytes that
   * follow it. Neither runs past the record. */
  size_t i = strnlen(r, MODIF_REC_LEN - 1);
  memcpy(out->code, r, i);
  while (i < MODIF_REC_LEN - 1 && r[i] == 0) i++;
  const size_t n = strnlen(r + i, MODIF_REC_LEN - 1 - i);
  memcpy(out->libelle, r + i, n);
  GlobalUnlock(bloc);
  return 1;
}

int ModificateurSignale(HWND liste, const char *lettre)
{
  HGLOBAL bloc = (HGLOBAL)GetPropA(liste, PROP_MODIFICATEURS);
  const int n = (int)(INT_PTR)GetPropA(liste, PROP_NB_MODIFICATEURS);
  RecordModif r;
  for (int i = 0; i < n && LitRecordModif(bloc, i, &r); i++)
    if (strcmp(r.code, lettre) == 0) return 1;
  return 0;
}

void DrawModificateurItem(const DRAWITEMSTRUCT *di)
{
  if (!di || !di->hDC) return;
  if (di->itemID == (UINT)-1) {
    if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
    return;
  }
  HWND liste = di->hwndItem;
  HDC dc = di->hDC;
  RecordModif rec;
  LitRecordModif((HGLOBAL)di->itemData, (int)di->itemID, &rec);
  const int choisi = (di->itemState & ODS_SELECTED) != 0, focus = (di->itemState & ODS_FOCUS) != 0;
  const int alerte = rec.code[0] && !ModificateurSignale(liste, rec.code);
  const COLORREF rouge = ProgramColour(PROGRAM_COLOUR_ALERT);
  COLORREF texte = choisi ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Qctrl_ControlTextColour(liste);
  if (alerte && !choisi) texte = rouge;
  const int saved = SaveDC(dc);
  HBRUSH fondListe = Qctrl_ListBrush(liste);
  ScopedGdiObject fond(CreateSolidBrush(GetSysColor(choisi ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
  FillRect(dc, &di->rcItem, choisi || !fondListe ? (HBRUSH)fond.Get() : fondListe);
  HFONT police = (HFONT)SendMessageA(liste, WM_GETFONT, 0, 0);
  if (police) SelectObject(dc, police);
  SetBkMode(dc, TRANSPARENT);

  const int h = di->rcItem.bottom - di->rcItem.top;
  RECT boite = {di->rcItem.left + 2, di->rcItem.top + 2, di->rcItem.left + h - 2, di->rcItem.bottom - 2};
  DrawFrameControl(dc, &boite, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (choisi ? DFCS_CHECKED : 0));
  if (alerte && choisi) {
    /* a letter the library does not report, chosen: a mark in the box */
    ScopedGdiObject stylo(CreatePen(PS_SOLID, 2, rouge));
    SelectObject(dc, stylo.Get());
    const int x = (boite.left + boite.right) / 2;
    MoveToEx(dc, x, boite.top + 3, NULL);
    LineTo(dc, x, boite.bottom - 3);
  }

  /* The label starts after a row of '0' two longer than the letter. */
  char zeros[MODIF_REC_LEN];
  const int n = (int)strlen(rec.code) + 2;
  memset(zeros, '0', (size_t)n);
  SIZE largeur = {0, 0};
  GetTextExtentPoint32A(dc, zeros, n, &largeur);
  RECT r = di->rcItem;
  r.left = boite.right + 4;
  SetTextColor(dc, alerte && (!choisi || focus) ? rouge : texte);
  DrawTextA(dc, rec.code, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  r.left += largeur.cx;
  SetTextColor(dc, texte);
  DrawTextA(dc, rec.libelle, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  RestoreDC(dc, saved);
  if (focus) DrawFocusRect(dc, &di->rcItem);
}

void DrawModificateurComboItem(const DRAWITEMSTRUCT *di)
{
  /* The association codes are reference items: the code and its label. */
  DrawComboRefItem(di, 1, 0);
}

int CompareModificateurs(const COMPAREITEMSTRUCT *ci)
{
  if (!ci) return 0;
  /* Every item's data is the same block: an item's record is found by its
   * index, the item being inserted (index -1) owning the next record. */
  const int n = (int)SendMessageA(ci->hwndItem, LB_GETCOUNT, 0, 0);
  const int i1 = ci->itemID1 == (UINT)-1 ? n : (int)ci->itemID1;
  const int i2 = ci->itemID2 == (UINT)-1 ? n : (int)ci->itemID2;
  RecordModif a, b;
  LitRecordModif((HGLOBAL)ci->itemData1, i1, &a);
  LitRecordModif((HGLOBAL)ci->itemData2, i2, &b);
  const unsigned char ca = (unsigned char)a.code[0], cb = (unsigned char)b.code[0];
  if (ca != cb) return ca < cb ? -1 : 1;
  /* Equal letters keep the block's order: a new item goes after its
   * equals, so that index and record stay one. */
  return i1 < i2 ? -1 : i1 > i2 ? 1 : 0;
}

void LibereModificateursListe(HWND liste)
{
  if (!liste) return;
  HGLOBAL bloc = NULL;
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) > 0) {
    const LRESULT d = SendMessageA(liste, LB_GETITEMDATA, 0, 0);
    if (d != LB_ERR) bloc = (HGLOBAL)d;
  }
  /* The items go before their block: nothing draws from a freed block. */
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  if (bloc) GlobalFree(bloc);
  HGLOBAL signales = (HGLOBAL)RemovePropA(liste, PROP_MODIFICATEURS);
  if (signales) GlobalFree(signales);
  RemovePropA(liste, PROP_NB_MODIFICATEURS);
}
