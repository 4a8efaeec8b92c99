/* The grid of the code-table editors: each column of list 122 is as wide as
 * the edit-row field above it, each cell closed by a grey line on its right
 * and at its bottom. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Montants.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/CodeTablesIds.h"

// Paints one entry of the owner-drawn list 122. The entry's block is copied out, turned into a
// LigneCodes by the table's own versLigne, then drawn column by column. No widths are stored:
// GetColumnRect measures the edit-row controls at each paint, so a moved field moves its column
// the next time the list is drawn. PlaceEditRowControl sets the height and visibility of those
// same controls and leaves their horizontal extent alone.
enum { GRILLE_GRIS = 8, GRILLE_GRIS_CLAIR = 7 };

void DrawCellLines(HDC dc, const RECT *cellule, int couleur)
{
  RECT r = *cellule;
  InflateRect(&r, 3, 0);
  COLORREF c = ProgramColour(couleur);
  Qctrl_DrawLine(dc, r.right - 1, r.top, r.bottom - r.top, c, 1);
  Qctrl_DrawLine(dc, r.left, r.bottom - 1, r.right - r.left, c, 0);
}

// Returns 0 and leaves `out` untouched when the list has no such child, which is how callers learn
// that a table lacks a field or a currency box. A hidden control still counts.
int GetColumnRect(HWND list, int id, RECT *out, const RECT *ligne)
{
  HWND c = GetDlgItem(list, id);
  if (!c) return 0;
  RECT r;
  GetChildRect(c, list, &r);
  out->left = r.left + 3;
  out->right = r.right - 4;
  out->top = ligne->top;
  out->bottom = ligne->bottom;
  return 1;
}

void PlaceEditRowControl(HWND list, int id, int top, int height, int shown)
{
  HWND c = GetDlgItem(list, id);
  if (!c) return;
  RECT r;
  GetChildRect(c, list, &r);
  SetWindowPos(c, NULL, r.left, top, r.right - r.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

namespace {

void Texte(HDC dc, const char *t, RECT *r, UINT align)
{
  DrawTextA(dc, t, -1, r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

void DessineLigneCodes(const CodesTableDef *def, const DRAWITEMSTRUCT *dis, HWND list)
{
  // Item -1 means an empty list. A change of focus alone is skipped because no focus rectangle is
  // drawn here.
  if (dis->itemID == (UINT)-1 || (dis->itemAction & ODA_FOCUS && !(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))))
    return;
  unsigned char rec[1024];
  HGLOBAL h = (HGLOBAL)dis->itemData;
  if (!h || def->recLen > sizeof rec || GlobalSize(h) < def->recLen) return;
  {
    // The inner scope unlocks the block before versLigne and the painting, which work on the copy.
    ScopedGlobalLock p(h);
    if (!p.Get()) return;
    memcpy(rec, p.Get(), def->recLen);
  }
  HWND dlg = GetParent(list);
  LigneCodes l;
  def->versLigne(rec, JeuTarifs(dlg), &l);

  HDC dc = dis->hDC;
  const int choisi = (dis->itemState & ODS_SELECTED) != 0;
  COLORREF fond, texte;
  if (choisi) {
    fond = GetSysColor(COLOR_HIGHLIGHT);
    texte = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    HBRUSH b = Qctrl_ListBrush(list);
    LOGBRUSH lb;
    fond = (b && GetObject(b, sizeof lb, &lb)) ? lb.lbColor : GetSysColor(COLOR_WINDOW);
    texte = Qctrl_ListTextColour(list, NULL, NULL);
    if (texte == CLR_INVALID) texte = GetSysColor(COLOR_WINDOWTEXT);
  }
  ScopedGdiObject brosse(CreateSolidBrush(fond));
  FillRect(dc, &dis->rcItem, (HBRUSH)brosse.Get());
  ScopedSelect police(dc, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0));
  int ancienMode = SetBkMode(dc, TRANSPARENT);
  COLORREF ancienTexte = SetTextColor(dc, texte);
  const int grille = choisi ? GRILLE_GRIS_CLAIR : GRILLE_GRIS;

  for (int i = 0; i < def->nbColonnes; i++) {
    const ColonneCodes &c = def->colonnes[i];
    RECT r;
    if (!GetColumnRect(list, c.id, &r, &dis->rcItem)) continue;
    RECT cellule = r;
    char t[64];
    switch (c.genre) {
      case COL_CODE:
        snprintf(t, sizeof t, "%-.*s", def->codeLargeur, l.code);
        Texte(dc, t, &r, DT_LEFT);
        break;
      case COL_CCAM:
        snprintf(t, sizeof t, "%-.7s", l.codeCCAM);
        Texte(dc, t, &r, DT_LEFT);
        break;
      case COL_MONTANT: {
        int32_t m = l.montants[c.index];
        char d = l.devises[c.index];
        snprintf(t, sizeof t, "%s", FormatMontant(m, 9, def->deuxDecimales || d == 'O'));
        Texte(dc, t, &r, DT_RIGHT);
        RECT boite;
        // The box of amount index 2 is control 161 + 2 x 2 = 165. When it exists the cell
        // stretches over it, so one line closes both; a zero amount shows no currency sign.
        if (GetColumnRect(list, IDC_CODES_DEVISE1 + 2 * c.index, &boite, &dis->rcItem)) {
          if (m != 0) Texte(dc, d == 'O' ? "\x80" : "F", &boite, DT_CENTER);
          cellule.right = boite.right;
        }
        break;
      }
      case COL_DATE:
        Texte(dc, l.dates[c.index] ? PackedDateText(l.dates[c.index]) : "", &r, DT_RIGHT);
        break;
    }
    DrawCellLines(dc, &cellule, grille);
  }
  SetTextColor(dc, ancienTexte);
  SetBkMode(dc, ancienMode);
}
