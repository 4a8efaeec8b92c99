/* Drawing of the act-entry pane: the act items (each rendered once into a
 * bitmap kept in its block, drawn again only when its selection changes),
 * the family items, the tooth picture of an item and its drag image, and
 * the items' height. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <string.h>

#include "C/acts/Familles.h"
#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Paints the pane's owner-drawn items and the tooth pictures on them. DessineItemActe copies the
// item's kept bitmap while its selection state and size still match; otherwise Rendu lays down
// background, text, picture or code, stock mark and frame in a new bitmap stored with the item.
// List and drag image share DessineImageItem, which picks the tooth and has DessineApercuDent
// scale it into a rectangle. The look follows FondUni, AfficheCodes and SansImages in the shared
// pane state, but the bitmap test does not look at them, so a bitmap drawn before such a change
// remains in use until the item's cache is emptied.
enum {
  IMAGE_LARGEUR = 23,  /* the tooth picture of an item */
  GLISSE_LARGEUR = 26, /* the picture part of an item, and the drag image */
  HAUTEUR_MIN = 34,
  /* colours of the program's table */
  NOIR = 0, BLANC = 15, GRIS = 8, GRIS_CLAIR = 7, SELECTION_DEGRADE = 6, T_CLAIR = 11, T_OMBRE = 3
};

// The result indexes the table of practice colours, so a number outside 0 to CONSTW_MAX_CABINETS
// falls back on 0.
int Cabinet(void)
{
  const int c = CabinetCourant();
  return c >= 0 && c <= CONSTW_MAX_CABINETS ? c : 0;
}

// A stored colour of 0 means "not set" and gives the system colour, so pure black cannot be had
// from this table.
COLORREF CouleurCabinet(int i)
{
  COLORREF c = GetFrameState()->main.practiceColours[Cabinet()][i];
  return c ? c : GetSysColor(i ? COLOR_BTNFACE : COLOR_WINDOW);
}

// The system colours are only starting values, which Qctrl_PracticeColours may replace. The light
// lines are one pixel shorter than the dark ones: on an item 100 wide the bottom line takes 100
// pixels and the top one 99, which leaves the corner to the dark edge.
void Cadre(HDC dc, const RECT *r)
{
  int flag = 0;
  COLORREF haut = GetSysColor(COLOR_BTNHIGHLIGHT), bas = GetSysColor(COLOR_BTNSHADOW);
  Qctrl_PracticeColours(Cabinet(), &flag, &haut, &bas);
  const int l = r->right - r->left - 1, h = r->bottom - r->top - 1;
  Qctrl_DrawLine(dc, r->left, r->bottom - 1, l + 1, bas, 0);
  Qctrl_DrawLine(dc, r->right - 1, r->top, h + 1, bas, 1);
  Qctrl_DrawLine(dc, r->left, r->top, l, haut, 0);
  Qctrl_DrawLine(dc, r->left, r->top, h, haut, 1);
}

// On the plain background eligibility does not show here, only in the text colours. On the
// gradient one, selection is tested first, so a selected ineligible act looks selected.
void Fond(HDC dc, const RECT *r, const ItemActe *it, int selectionne)
{
  const EtatSaisieActe *e = GetEtatSaisieActe();
  if (e->FondUni) {
    if (selectionne) {
      FillRect(dc, r, GetSysColorBrush(COLOR_HIGHLIGHT));
      return;
    }
    ScopedGdiObject b(CreateSolidBrush(CouleurCabinet(0)));
    FillRect(dc, r, (HBRUSH)b.Get());
    RECT in = *r;
    InflateRect(&in, -2, -2);
    HBRUSH liste = ProgramBrush(15);
    FillRect(dc, &in, liste ? liste : GetSysColorBrush(COLOR_WINDOW));
    Cadre(dc, &in);
    return;
  }
  if (selectionne)
    Qctrl_GradientFill(dc, r, ProgramColour(SELECTION_DEGRADE), ProgramColour(SELECTION_DEGRADE));
  else if (it->eligible)
    Qctrl_GradientFill(dc, r, CouleurCabinet(0), CouleurCabinet(1));
  else
    Qctrl_GradientFill(dc, r, ProgramColour(GRIS_CLAIR), ProgramColour(NOIR));
}

/* The text colours of an item: eligible acts with a shadow, ineligible
 * ones greyed without. */
void Couleurs(const ItemActe *it, int selectionne, int *texte, int *ombre)
{
  // Dark text is used just for an unselected item on the plain background; a selection or a
  // gradient needs the light one.
  const int uni = GetEtatSaisieActe()->FondUni;
  if (it->eligible) {
    *texte = uni && !selectionne ? NOIR : BLANC;
    *ombre = uni && !selectionne ? BLANC : NOIR;
  } else {
    *texte = uni && !selectionne ? GRIS : GRIS_CLAIR;
    *ombre = -1;
  }
}

// A negative ombre means no shadow, and the text is then drawn here directly. Couleurs gives -1
// for ineligible acts.
void Texte(HDC dc, const char *t, int n, const RECT *r, UINT format, int texte, int ombre)
{
  if (ombre >= 0) {
    DrawTextShadow(dc, t, n, r, format, texte, ombre);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ProgramColour(texte));
  DrawTextA(dc, t, n, (RECT *)r, format);
}

int AvecImage(const ItemActe *it) { return it->genre == ITEM_ACTE_DESSINE && !GetEtatSaisieActe()->SansImages; }

/* The tooth picture's rectangle in an item. */
RECT RectImage(const RECT *item, int selectionne)
{
  // A selected item's picture moves one pixel right and down. In an item 100 by 34 at the origin
  // it spans 75 to 98 across and 4 to 31 down, and 76 to 99 and 5 to 32 when selected.
  RECT r;
  r.right = item->right - 2 + (selectionne ? 1 : 0);
  r.left = r.right - IMAGE_LARGEUR;
  r.top = item->top + 4 + (selectionne ? 1 : 0);
  r.bottom = item->bottom - 3 + (selectionne ? 1 : 0);
  return r;
}

void DessineImageItem(HDC dc, const ItemActe *it, const RECT *r)
{
  if (!QschmLoad()) return;
  int q, t, lactee;
  // A default tooth that cannot be decoded is replaced by q = 3, t = 6, so the act still gets a
  // picture.
  if (!DecodeNumDent(it->dentDefaut, &q, &t, &lactee)) {
    q = 3;
    t = 6;
  }
  RECT boite;
  if (!QschmBoite(0, q, t, &boite)) return;
  DessineApercuDent(dc, q, t, r, &boite, it->codeGraphique, it->faces, (COLORREF)it->couleur,
                    GetFrameState()->options.clrLact, 1);
}

void Rendu(HDC dc, const RECT *r, const ItemActe *it, int selectionne)
{
  const EtatSaisieActe *e = GetEtatSaisieActe();
  Fond(dc, r, it, selectionne);
  int texte, ombre;
  Couleurs(it, selectionne, &texte, &ombre);
  const int image = AvecImage(it);
  char t[24];
  int n;
  if (e->AfficheCodes) {
    CodeVisibleActe(it->code, t);
    n = (int)strlen(t);
  } else {
    // The label is 20 characters padded with spaces and has no terminator; the padding is cut so
    // that it does not count in the measure below.
    memcpy(t, it->libelle, 20);
    t[20] = 0;
    n = (int)strlen(t);
    while (n > 0 && t[n - 1] == ' ') n--;
    t[n] = 0;
  }
  HGDIOBJ ancienne = SelectFont(dc, 2);
  RECT zone = *r;
  zone.left += 4;
  zone.top += 3;
  zone.right -= image ? 32 : 6;
  // DT_CALCRECT rewrites the rectangle it is given, so the measure works on a copy. A word too
  // long for the zone widens that copy past zone.right, and DrawTextWrapped then takes over.
  RECT calcul = zone;
  DrawTextA(dc, t, n, &calcul, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  if (calcul.right > zone.right) {
    SetTextColor(dc, ProgramColour(texte));
    SetBkMode(dc, TRANSPARENT);
    DrawTextWrapped(dc, t, n, &zone);
  } else {
    Texte(dc, t, n, &zone, DT_WORDBREAK | DT_NOPREFIX, texte, ombre);
  }
  if (image) {
    const RECT ri = RectImage(r, selectionne);
    DessineImageItem(dc, it, &ri);
  } else if (!e->AfficheCodes) {
    // The code goes in the bottom corner only when that place holds no picture and the code is not
    // already the main text.
    char code[8];
    CodeVisibleActe(it->code, code);
    SelectFont(dc, 1);
    RECT rc = *r;
    rc.right -= 4;
    rc.bottom -= 2;
    Texte(dc, code, (int)strlen(code), &rc, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX, texte,
          ombre >= 0 ? ombre : -1);
  }
  if (it->stock == ITEM_ACTE_STOCK) {
    SelectFont(dc, 1);
    RECT rt = *r;
    // The mark stays clear of the picture: 28 pixels from the right edge with one, 4 without.
    rt.right -= image ? GLISSE_LARGEUR + 2 : 4;
    rt.top += 2;
    DrawTextShadow(dc, "T", 1, &rt, DT_RIGHT | DT_TOP | DT_SINGLELINE, T_CLAIR, T_OMBRE);
  }
  if (ancienne) SelectObject(dc, ancienne);
  // The frame comes last so that neither text nor picture covers it.
  Cadre(dc, r);
}

}  // namespace

// Maps the tooth's box, in drawing units, onto the target rectangle and lets QschmSymboleActe draw
// in those units. second allows a smaller second drawing for the codes listed in petit.
void DessineApercuDent(HDC dc, int q, int t, const RECT *cible, const RECT *boite, int code, int faces,
                       COLORREF couleur, COLORREF couleurLactee, int second)
{
  const int largeur = boite->right - boite->left, hauteur = boite->bottom - boite->top - 60;
  if (largeur <= 0 || hauteur <= 0) return;
  const int bas = q >= 2;
  // Start of the visible part of the box. For q of 2 or more it is 60 units down; otherwise it
  // depends on the tooth: t = 6 gives 10 + 120 / 7 = 27, and t = 2 gives 5.
  const int y0 = boite->top + (bas ? 60 : t == 2 ? 5 : 10 + (20 * t) / 7);
  // The clipping, mapping mode, extents and origins set below are undone together by RestoreDC.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, cible->left, cible->top, cible->right, cible->bottom);
  SetMapMode(dc, MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent must be set before the viewport extent, which Windows then
  // adjusts to keep the proportions. The viewport sides are kept at 1 or more.
  SetWindowExtEx(dc, largeur, hauteur, NULL);
  SetViewportExtEx(dc, cible->right - cible->left > 0 ? cible->right - cible->left : 1,
                   cible->bottom - cible->top > 0 ? cible->bottom - cible->top : 1, NULL);
  SetViewportOrgEx(dc, cible->left, cible->top, NULL);
  SetWindowOrgEx(dc, boite->left, y0, NULL);
  const COLORREF dent = GetFrameState()->options.clrDent;
  const int style = code == 2 ? 0 : faces;
  QschmSymboleActe(dc, q, t, code, style, dent, couleurLactee, couleur, 0, 2);
  const int petit = code == 0 || code == 1 || code == 5 || code == 7 || code == 8 || code == 9 || code == 20;
  if (second && petit) {
    /* Once more, smaller, at the left of the rectangle, 30 units above its bottom. */
    const int l = bas && t >= 5 ? 22 : 17;
    RECT r2 = *cible;
    // The width is l units scaled to pixels: for l = 17, a target of 23 pixels and a box of 46
    // units, 17 * 23 / 46 + 1 = 9. The + 1 keeps a tiny target from giving a zero extent.
    r2.right = r2.left + l * (cible->right - cible->left) / (largeur > 0 ? largeur : 1) + 1;
    SetViewportExtEx(dc, r2.right - r2.left, cible->bottom - cible->top, NULL);
    SetWindowOrgEx(dc, boite->left, y0 - 30 + (bas ? 0 : 100), NULL);
    QschmSymboleActe(dc, q, t, code, style, dent, couleurLactee, couleur, 0, 1);
  }
  SetMapMode(dc, MM_TEXT);
  RestoreDC(dc, saved);
}

void DessineItemActe(const DRAWITEMSTRUCT *dis)
{
  RECT r = dis->rcItem;
  // With no item, or when just the focus changes, only the focus rectangle is drawn. It is drawn
  // by inversion, so a second call erases it.
  if (dis->itemID == (UINT)-1 || dis->itemAction == ODA_FOCUS || !dis->itemData) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dis->hDC, &r);
    return;
  }
  ItemActe *it = (ItemActe *)dis->itemData;
  const int selectionne = (dis->itemState & ODS_SELECTED) != 0;
  const int etat = selectionne ? 2 : 1;
  const int w = r.right - r.left, h = r.bottom - r.top;
  HBITMAP cache = GetCacheItemActe(it);
  BITMAP bm;
  if (!cache || it->cacheEtat != etat || !GetObjectA(cache, sizeof bm, &bm) || bm.bmWidth != w || bm.bmHeight != h) {
    HDC mem = CreateCompatibleDC(dis->hDC);
    // The bitmap is made from the item's DC: a new memory DC holds a monochrome bitmap and would
    // give another one.
    cache = CreateCompatibleBitmap(dis->hDC, w > 0 ? w : 1, h > 0 ? h : 1);
    if (!mem || !cache) {
      if (mem) DeleteDC(mem);
      if (cache) DeleteObject(cache);
      // Without the resources for a bitmap the item is painted straight to the screen and nothing
      // is kept, so the next paint tries again.
      Rendu(dis->hDC, &r, it, selectionne);
      return;
    }
    HGDIOBJ ancien = SelectObject(mem, cache);
    RECT local = {0, 0, w, h};
    Rendu(mem, &local, it, selectionne);
    // The bitmap leaves this DC before it is stored, because it can be selected in one DC at a
    // time and the copy below selects it again.
    SelectObject(mem, ancien);
    DeleteDC(mem);
    SetCacheItemActe(it, cache, etat);
  }
  HDC mem = CreateCompatibleDC(dis->hDC);
  HGDIOBJ ancien = SelectObject(mem, cache);
  BitBlt(dis->hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
  SelectObject(mem, ancien);
  DeleteDC(mem);
}

void DessineItemFamille(const DRAWITEMSTRUCT *dis)
{
  DrawActeListItem(dis, 1);
  if ((dis->itemState & ODS_FOCUS) && dis->itemID != (UINT)-1) {
    RECT f = dis->rcItem;
    InflateRect(&f, -2, -2);
    DrawFocusRect(dis->hDC, &f);
  }
}

// An act item is three and a half text heights, with a floor of 34: a height of 8 gives 28, raised
// to 34, and 13 gives 45.
void MesureItemSaisie(HWND pane, MEASUREITEMSTRUCT *mis)
{
  (void)pane;
  if (mis->CtlID == IDC_FICHE_FAMILLE) {
    mis->itemHeight = (UINT)GetFamilleItemHeight(pane, 0);
    return;
  }
  if (mis->CtlID == IDC_SAISIE_FAMILLES) {
    mis->itemHeight = (UINT)GetFamilleItemHeight(pane, 1);
    return;
  }
  int h = HauteurTexteDialogue() * 7 / 2;
  if (h < HAUTEUR_MIN) h = HAUTEUR_MIN;
  mis->itemHeight = (UINT)h;
}

// Returns NULL for an act without a picture or when a resource is lacking; otherwise the bitmap
// belongs to the caller. For a height of 34 it measures 26 by 36.
HBITMAP CreeImageItemActe(HWND list, const ItemActe *it, int hauteur)
{
  if (!AvecImage(it)) return NULL;
  HDC dc = GetDC(list);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP b = CreateCompatibleBitmap(dc, GLISSE_LARGEUR, hauteur + 2);
  ReleaseDC(list, dc);
  if (!mem || !b) {
    if (mem) DeleteDC(mem);
    if (b) DeleteObject(b);
    return NULL;
  }
  HGDIOBJ ancien = SelectObject(mem, b);
  RECT r = {0, 0, GLISSE_LARGEUR, hauteur + 2};
  HBRUSH fond = ProgramBrush(18);
  FillRect(mem, &r, fond ? fond : GetSysColorBrush(COLOR_BTNFACE));
  RECT ri = {1, 4, 1 + IMAGE_LARGEUR, hauteur - 1};
  DessineImageItem(mem, it, &ri);
  SelectObject(mem, ancien);
  DeleteDC(mem);
  return b;
}
