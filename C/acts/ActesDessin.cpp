/* Drawing an act item of an act list: the columns follow the dialog's header
 * controls above the list; in the drawing view the code column shows the
 * act's drawing on its default tooth, made by the tooth-chart drawing
 * library. */
#include "C/acts/ActesListe.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Qschm.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum {
  COULEUR_SEPARATEUR = 7, /* silver, of the program's colours */
  GROUPE_TEXTE_MAX = 240,
  MARQUE_CACHE = 4
};

/* Graphic codes drawn a second time, shifted by one tooth. */
int DessinDouble(int code) { return code == 1 || code == 5 || code == 7 || code == 8 || code == 9; }

/* The column of header control `id`: 2 pixels inside its left and right
 * edges, in the list's coordinates, over the item's height. 0 when the
 * dialog has no such control. */
int Colonne(HWND dlg, HWND list, int id, const RECT *item, RECT *out)
{
  HWND h = GetDlgItem(dlg, id);
  if (!h) return 0;
  RECT r;
  GetChildRect(h, list, &r);
  *out = *item;
  out->left = r.left + 2;
  out->right = r.right - 2;
  return 1;
}

/* The right edge of control `id` in the list's coordinates (the list's
 * right edge when it is missing). */
int BordDroit(HWND dlg, HWND list, int id, const RECT *item)
{
  HWND h = GetDlgItem(dlg, id);
  if (!h) return item->right;
  RECT r;
  GetChildRect(h, list, &r);
  return r.right;
}

void Ligne(HDC dc, int x0, int y0, int x1, int y1)
{
  MoveToEx(dc, x0, y0, NULL);
  LineTo(dc, x1, y1);
}

/* A text on one line in r, vertically centred. */
void Texte(HDC dc, const char *t, int n, RECT r, UINT format)
{
  DrawTextA(dc, t, n, &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

/* A field of fixed width, blanks and zero bytes cut at its end. */
int LongueurChamp(const char *champ, int n)
{
  while (n > 0 && ((unsigned char)champ[n - 1] <= ' ')) n--;
  return n;
}

/* The act's drawing on its default tooth, mapped isotropically into r. */
void DessineDent(HDC dc, const NactePara *a, const RECT *r)
{
  if (!QschmLoad()) return;
  int q, t;
  DentDessinActe(a->dentDefaut, &q, &t);
  RECT boite;
  if (!QschmBoite(0, q, t, &boite) || boite.right <= boite.left || boite.bottom <= boite.top) return;
  const int code = a->codeGraphique;
  const int decale = DessinDouble(code);
  const int largeur = boite.right - boite.left;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r->left, r->top, r->right, r->bottom);
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, largeur * (decale ? 2 : 1), boite.bottom - boite.top, NULL);
  SetViewportExtEx(dc, r->right - r->left > 0 ? r->right - r->left : 1, r->bottom - r->top > 0 ? r->bottom - r->top : 1,
                   NULL);
  SetViewportOrgEx(dc, r->left, r->top, NULL);
  const COLORREF c = (COLORREF)a->couleur & 0xFFFFFF;
  const FrameOptions &o = GetFrameState()->options;
  SetWindowOrgEx(dc, boite.left, boite.top, NULL);
  QschmSymboleActe(dc, q, t, code, a->styleDessin, o.clrDent, o.clrLact, c, 0, 1);
  if (decale) {
    SetWindowOrgEx(dc, boite.left - largeur, boite.top, NULL);
    QschmSymboleActe(dc, q, t, code, a->styleDessin, o.clrDent, o.clrLact, c, 0, 1);
  }
  RestoreDC(dc, saved);
}

/* The small T of an act with stock articles, in the lower right corner of r. */
void MarqueStock(HDC dc, const RECT *r, int largeurCar, COLORREF c)
{
  const int w = largeurCar * 2 / 3 > 3 ? largeurCar * 2 / 3 : 3;
  const int x = r->right - w - 1, y = r->bottom - w - 2;
  ScopedGdiObject pen(CreatePen(PS_SOLID, 1, c));
  HGDIOBJ ancien = SelectObject(dc, pen.Get());
  Ligne(dc, x, y, x + w, y);
  Ligne(dc, x + w / 2, y, x + w / 2, y + w);
  SelectObject(dc, ancien);
}

/* An amount right-aligned on `places`, its currency mark after it when it is
 * not 0. */
void TexteMontant(char *out, size_t size, int32_t montant, int places, char marque)
{
  snprintf(out, size, "%s%c", FormatMontantLargeur(montant, places), montant ? marque : ' ');
}

/* Column 108 (premier) or 111: a CCAM act's base amount on the first line,
 * then the act's amount when it differs from the base. */
void ColonneMontant(HDC dc, ActeListeItem *item, HWND list, RECT r, int premier, int euros)
{
  NactePara *a = &item->acte;
  const int ccam = a->marqueCCAM == ACTE_MARQUE_CCAM;
  int32_t base = 0;
  char t[40];
  const int h = (r.bottom - r.top) / 2;
  if (ccam) {
    if (!a->honoraireCCAM && a->codeCCAM[0]) {
      char code[sizeof a->codeCCAM + 1];
      memcpy(code, a->codeCCAM, sizeof a->codeCCAM);
      code[sizeof a->codeCCAM] = 0;
      int32_t prix = 0, valeur = 0;
      CcamGetTarifPS(list, code, '1', 0, TodayPacked(), &prix, &valeur);
      a->honoraireCCAM = prix;
    }
    base = a->honoraireCCAM;
    TexteMontant(t, sizeof t, base, 9, '\x80');
    RECT haut = r;
    haut.bottom = r.top + h;
    Texte(dc, t, -1, haut, DT_RIGHT);
  }
  const int32_t montant = premier ? a->montant1 : a->montant2;
  const int32_t enEuros = a->euro == 'O' ? montant : ConvertitFrancsEnEuros(montant);
  if (enEuros == base) return;
  if (euros) TexteMontant(t, sizeof t, enEuros, 9, '\x80');
  else TexteMontant(t, sizeof t, a->euro == 'O' ? ConvertitEurosEnFrancs(montant) : montant, 9, 'F');
  RECT bas = r;
  if (ccam) bas.top = r.top + h;
  Texte(dc, t, -1, bas, DT_RIGHT);
}

/* Column 107 (premier) or 110: the CCAM code, or the key letters and the
 * coefficient. */
void ColonneCotation(HDC dc, const NactePara *a, RECT r, int premier)
{
  if (a->marqueCCAM == ACTE_MARQUE_CCAM) {
    Texte(dc, a->codeCCAM, LongueurChamp(a->codeCCAM, 7), r, DT_LEFT);
    return;
  }
  Texte(dc, a->lettreCle, LongueurChamp(a->lettreCle, sizeof a->lettreCle), r, DT_LEFT);
  Texte(dc, FormatMontantLargeur(premier ? a->coef1 : a->coef2, 7), -1, r, DT_RIGHT);
}

}  // namespace

void DentDessinActe(int dentDefaut, int *q, int *t)
{
  int dizaine = dentDefaut / 10;
  const int unite = dentDefaut % 10;
  if (dizaine >= 5 && dizaine <= 8) dizaine -= 4;
  if (dizaine >= 1 && dizaine <= 4 && unite >= 1 && unite <= 8) {
    *q = dizaine - 1;
    *t = unite - 1;
  } else {
    *q = 3;
    *t = 6;
  }
}

void DrawActeItemColonnes(const DRAWITEMSTRUCT *dis, HWND dlg, int dessin, int euros)
{
  if (!dis || !dis->hDC) return;
  HDC dc = dis->hDC;
  const RECT r = dis->rcItem;
  if (dis->itemID == (UINT)-1) {
    DrawFocusRect(dc, &r);
    return;
  }
  ActeListeItem *item = (ActeListeItem *)dis->itemData;
  if (!item || dis->itemData == (ULONG_PTR)-1) return;
  const NactePara *a = &item->acte;
  HWND list = dis->hwndItem;
  const int selection = (dis->itemState & ODS_SELECTED) != 0;

  COLORREF texte;
  HBRUSH fond = NULL;
  if (selection) {
    fond = GetSysColorBrush(item->eligible ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    texte = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    fond = Qctrl_ListBrush(list);
    if (!fond) fond = GetSysColorBrush(COLOR_WINDOW);
    texte = item->eligible ? Qctrl_ListTextColour(list, NULL, NULL) : GetSysColor(COLOR_GRAYTEXT);
  }
  const int saved = SaveDC(dc);
  FillRect(dc, &r, fond);
  HFONT font = GetAppHandles()->hFonts[2];
  if (font) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, texte);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);

  /* The code column: the tooth drawing or the code. */
  RECT code = r;
  code.left = r.left + 3;
  code.right = BordDroit(dlg, list, IDC_ACTES_DESSIN, &r);
  const int groupe = IsActeGroupe(a);
  if (dessin && !groupe && a->codeGraphique) {
    RECT d = code;
    InflateRect(&d, 0, -1);
    DessineDent(dc, a, &d);
  } else if (groupe) {
    Texte(dc, a->code + 1, 5, code, DT_LEFT);
  } else {
    Texte(dc, a->code, 6, code, DT_LEFT);
  }

  RECT col;
  if (Colonne(dlg, list, IDC_ACTES_COL_LIBELLE, &r, &col)) {
    const int n = LongueurChamp(a->libelle, sizeof a->libelle);
    if (dessin) {
      RECT t = col;
      t.top += 1;
      DrawTextA(dc, a->libelle, n, &t, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    } else {
      Texte(dc, a->libelle, n, col, DT_LEFT);
    }
    if (a->stock == 'O') MarqueStock(dc, &col, tm.tmAveCharWidth, texte);
    if (!groupe && (a->flagsDessin & ACTE_CACHE)) {
      RECT m = {col.left - 3 - MARQUE_CACHE, col.top + 2, col.left - 3, col.top + 2 + MARQUE_CACHE};
      ScopedGdiObject b(CreateSolidBrush(texte));
      FillRect(dc, &m, (HBRUSH)b.Get());
    }
  }

  if (groupe) {
    if (Colonne(dlg, list, IDC_ACTES_COL_COTATION1, &r, &col)) {
      col.right = r.right - 2;
      char t[GROUPE_TEXTE_MAX + 1] = "";
      const int n = LoadResString(IDS_ACTE_GROUPE_SOUS_ACTES, t, sizeof t);
      FormatListeSousActes(t + n, (int)sizeof t - n, (const char *)a + 77);
      Texte(dc, t, -1, col, DT_LEFT);
    }
  } else {
    if (Colonne(dlg, list, IDC_ACTES_COL_COTATION1, &r, &col)) ColonneCotation(dc, a, col, 1);
    if (Colonne(dlg, list, IDC_ACTES_COL_COTATION2, &r, &col)) ColonneCotation(dc, a, col, 0);
    if (Colonne(dlg, list, IDC_ACTES_COL_MONTANT1, &r, &col)) ColonneMontant(dc, item, list, col, 1, euros);
    if (Colonne(dlg, list, IDC_ACTES_COL_MONTANT2, &r, &col)) ColonneMontant(dc, item, list, col, 0, euros);
  }

  /* Separators: a vertical line before every column, and in the drawing
   * view a line under each row but the last. */
  SelectObject(dc, ProgramPen(COULEUR_SEPARATEUR));
  static const int colonnes[] = {IDC_ACTES_COL_LIBELLE, IDC_ACTES_COL_COTATION1, IDC_ACTES_COL_MONTANT1,
                                 IDC_ACTES_COL_COTATION2, IDC_ACTES_COL_MONTANT2};
  for (int id : colonnes) {
    if (groupe && id != IDC_ACTES_COL_LIBELLE && id != IDC_ACTES_COL_COTATION1) break;
    if (Colonne(dlg, list, id, &r, &col)) Ligne(dc, col.left - 2, r.top, col.left - 2, r.bottom);
  }
  const int nb = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (dessin && (int)dis->itemID < nb - 1) Ligne(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
  RestoreDC(dc, saved);

  if ((dis->itemState & ODS_FOCUS) && !selection) {
    RECT f = r;
    InflateRect(&f, -1, -1);
    DrawFocusRect(dc, &f);
  }
}

void DrawActeItem(const DRAWITEMSTRUCT *dis, HWND dlg)
{
  const int dessin = IsDlgButtonChecked(dlg, IDC_ACTES_DESSIN) == BST_CHECKED;
  const int euros = GetDlgItem(dlg, IDC_ACTES_EUROS) && IsDlgButtonChecked(dlg, IDC_ACTES_EUROS) == BST_CHECKED;
  DrawActeItemColonnes(dis, dlg, dessin, euros);
}
