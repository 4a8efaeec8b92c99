/* The chart window's layout: the two schema children, the placement of the
 * controls under the top band when the window is resized, the proportions
 * kept while its frame is dragged, and the quote and X-ray controls shown or
 * hidden. The arithmetic is in two pure functions (CalculeTailleSchemas,
 * CalculeLimiteTaille); the rest measures the window and moves controls. */
#include "C/chart/BoucheMain.h"

#include <string.h>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "res/ChartIds.h"

namespace {

const int LARGEUR_MIN_SCHEMA = 150;     /* child 120 is never narrower */
const int LARGEUR_MIN_INTERIEUR = 160;  /* the inner width while the frame is dragged */

/* The chart extents of the drawing library for the layout, bottom less 40;
 * the single layout's proportions when the library is missing. */
SIZE EtendueSchema(int dbl)
{
  RECT r = {};
  // An extent that is empty once 40 is taken off the bottom also falls back, so both results are
  // above zero. The fallback gives 1600 by 680.
  if (!QschmEtendue(dbl, &r) || r.right <= r.left || r.bottom - 40 <= r.top) r = RECT{0, 0, 1600, 720};
  return SIZE{r.right - r.left, r.bottom - 40 - r.top};
}

RECT Rect(HWND chart, int id)
{
  RECT r = {};
  HWND c = GetDlgItem(chart, id);
  // A missing control gives an empty rectangle, so the heights and widths derived from it are 0
  // and the layout closes up around it.
  if (c) GetChildRect(c, chart, &r);
  return r;
}

int Hauteur(HWND chart, int id)
{
  RECT r = Rect(chart, id);
  return r.bottom - r.top;
}

}  // namespace

/* ---- The arithmetic ---- */

SIZE CalculeTailleSchemas(const MesuresBouche *m, int largeurClient, int hauteurClient)
{
  const int parts = m->dbl ? 2 : 1;
  int w = largeurClient - m->coin.x - 1;
  if (w < LARGEUR_MIN_SCHEMA) w = LARGEUR_MIN_SCHEMA;
  // Both bands come off the height before it is shared, so with two schemas each gets half of what
  // remains. A client area too small still gives 1.
  int h = (hauteurClient - m->coin.y - 1 - m->bandeSchema - (m->dbl ? m->bandeDouble : 0)) / parts;
  if (h < 1) h = 1;
  const long long ew = m->etendue.cx > 0 ? m->etendue.cx : 1, eh = m->etendue.cy > 0 ? m->etendue.cy : 1;
  /* the chart's proportions inside the area each schema has */
  if ((long long)h * ew > (long long)w * eh)
    h = (int)((long long)w * eh / ew);
  else
    w = (int)((long long)h * ew / eh);
  // The minimum width wins over the available height: at 150 wide with an extent of 1600 by 680
  // the height is 63, even if that goes beyond the client area.
  if (w < LARGEUR_MIN_SCHEMA) {
    w = LARGEUR_MIN_SCHEMA;
    h = (int)((long long)w * eh / ew);
  }
  return SIZE{w, h};
}

int CalculeLimiteTaille(const MesuresBouche *m, const CadreBouche *c, SIZE ecran, int hauteurDabord, SIZE actuelle,
                        SIZE *proposee)
{
  const int parts = m->dbl ? 2 : 1;
  const long long ew = m->etendue.cx > 0 ? m->etendue.cx : 1, eh = m->etendue.cy > 0 ? m->etendue.cy : 1;
  /* what the window keeps besides the schemas, across and down */
  const int autourX = 2 * c->bordX + m->coin.x + 1;
  const int autourY = 2 * c->bordY + c->legende + m->coin.y + 1 + m->bandeSchema + (m->dbl ? m->bandeDouble : 0);
  // The proportions concern only the schemas, so the frame, caption and bands are taken off first
  // and added back unscaled after the calculation.
  int innerW = proposee->cx - autourX;
  if (innerW < LARGEUR_MIN_INTERIEUR) innerW = LARGEUR_MIN_INTERIEUR;
  int innerH = proposee->cy - autourY;
  if (innerH < 1) innerH = 1;
  const int largeurChange = proposee->cx != actuelle.cx, hauteurChange = proposee->cy != actuelle.cy;
  int depuisHauteur;
  // With `hauteurDabord`, a changed height decides; otherwise the height decides only when the
  // width has not changed. If neither differs from the present size, 0 is returned and the
  // proposal is untouched.
  if (hauteurDabord ? hauteurChange : !largeurChange && hauteurChange)
    depuisHauteur = 1;
  else if (largeurChange)
    depuisHauteur = 0;
  else
    return 0;
  if (depuisHauteur)
    innerW = (int)((long long)(innerH / parts) * ew / eh);
  else
    innerH = (int)((long long)innerW * eh / ew) * parts;
  long long w = innerW + autourX, h = innerH + autourY;
  // A size reaching the screen is scaled down as a whole, frame included, height first and then
  // width, so the second step can only reduce the height further.
  if (ecran.cy > 0 && h >= ecran.cy) {
    w = w * ecran.cy / h;
    h = ecran.cy;
  }
  if (ecran.cx > 0 && w >= ecran.cx) {
    h = h * ecran.cx / w;
    w = ecran.cx;
  }
  proposee->cx = (int)w;
  proposee->cy = (int)h;
  return 1;
}

/* ---- The window ---- */

namespace {

MesuresBouche Mesure(HWND chart)
{
  MesuresBouche m = {};
  const EtatSchemaDentaire *e = GetEtatSchema();
  m.dbl = e->ModeSchemaDouble;
  m.etendue = EtendueSchema(m.dbl);
  RECT r = Rect(chart, IDC_SCHEMA_PRINCIPAL);
  // The corner is where the first schema stands now. DisposeBoucheMain puts it back at the same
  // point, so repeated layouts do not drift.
  m.coin = POINT{r.left, r.top};
  m.bandeSchema = 2 + Hauteur(chart, IDC_BOUCHE_ONGLET_ACTES) + 2;
  // These bands repeat the gaps used in DisposeBoucheMain: 2 above the tabs, 4 before the buttons,
  // 2 at the end. A gap changed there must change here too, or the last row no longer fits.
  m.bandeDouble = 2 + Hauteur(chart, IDC_BOUCHE_PROP1) + 4 + Hauteur(chart, IDC_BOUCHE_VALIDE_PROP) + 2;
  return m;
}

/* Moves a control, keeping its size; `*x` then goes past it by `gap`. */
void Place(HDWP *dwp, HWND chart, int id, int x, int y)
{
  HWND c = GetDlgItem(chart, id);
  // DeferWindowPos may return a different handle, so the caller's is replaced each time. After a
  // failure it is NULL and further moves are skipped.
  if (c && *dwp) *dwp = DeferWindowPos(*dwp, c, NULL, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

int Largeur(HWND chart, int id)
{
  RECT r = Rect(chart, id);
  return r.right - r.left;
}

/* A row of controls from x, each `gap` right of the previous (the hidden
 * ones left out with `visibles`); the end. */
int Rangee(HDWP *dwp, HWND chart, const int *ids, int n, int x, int y, int gap, int visibles = 0)
{
  for (int i = 0; i < n; i++) {
    HWND c = GetDlgItem(chart, ids[i]);
    // The control's own style bit is tested rather than IsWindowVisible, which would also be false
    // for every control while the chart itself is hidden.
    if (!c || (visibles && !(GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE))) continue;
    Place(dwp, chart, ids[i], x, y);
    x += Largeur(chart, ids[i]) + gap;
  }
  // The end includes the gap after the last control. A row with nothing placed returns the
  // starting x, which the caller uses to detect an empty row.
  return x;
}

}  // namespace

void CreeSchemasBouche(HWND chart)
{
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  // The template control's rectangle is read before the loop destroys it, as it gives the position
  // and size of both new windows.
  RECT r = Rect(chart, IDC_SCHEMA_PRINCIPAL);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (int id : {IDC_SCHEMA_PRINCIPAL, IDC_SCHEMA_DOUBLE}) {
    HWND gabarit = GetDlgItem(chart, id);
    if (gabarit) DestroyWindow(gabarit);
    const int y = id == IDC_SCHEMA_PRINCIPAL ? r.top : r.bottom + 1;
    // The new window takes the id of the control it replaces, so GetDlgItem keeps finding it. The
    // second one starts just below the first; DisposeBoucheMain gives both their final place.
    CreateWindowExA(WS_EX_NOPARENTNOTIFY, ClasseSchemaBouche, "", style, r.left, y, w, h, chart,
                    (HMENU)(INT_PTR)id, inst, NULL);
  }
}

void DisposeBoucheMain(HWND chart, int largeur, int hauteur)
{
  HWND s1 = GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL), s2 = GetDlgItem(chart, IDC_SCHEMA_DOUBLE);
  if (!s1) return;
  EtatSchemaDentaire *e = GetEtatSchema();
  EtatBoucheMain *b = GetEtatBoucheMain();
  const MesuresBouche m = Mesure(chart);
  const SIZE t = CalculeTailleSchemas(&m, largeur, hauteur);
  const int x = m.coin.x, y1 = m.coin.y;
  // With the corner at 100, a height of 340 and a band of 24, the first schema ends at 440, the
  // second starts at 464 and ends at 804.
  const int bas1 = y1 + t.cy, y2 = bas1 + m.bandeSchema, bas2 = y2 + t.cy;
  const int devis = s2 && GetModeListeSchema(s2) == SCHEMA_MODE_DEVIS;

  // 40 is only the starting capacity; the system enlarges the structure if more windows are added.
  HDWP dwp = BeginDeferWindowPos(40);
  if (dwp) dwp = DeferWindowPos(dwp, s1, NULL, x, y1, t.cx, t.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  if (s2 && dwp) dwp = DeferWindowPos(dwp, s2, NULL, x, y2, t.cx, t.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  const int onglets1[] = {IDC_BOUCHE_ONGLET_ACTES, IDC_BOUCHE_ONGLET_INITIAL, IDC_BOUCHE_ONGLET_PLAN};
  Rangee(&dwp, chart, onglets1, 3, x, bas1 + 2, 0);
  /* under child 121: the view tabs, the propositions, the quote combo */
  const int yOnglets2 = bas2 + 2;
  int vues[4] = {IDC_BOUCHE_ONGLET_PLAN2, IDC_BOUCHE_ONGLET_PANO, IDC_BOUCHE_ONGLET_RADIO, IDC_BOUCHE_ONGLET_DEVIS};
  const int nVues = b->vueAssistantRadio ? 4 : 3;
  // Without the X-ray assistant the quote tab takes the third slot and only three tabs are placed,
  // so no hole is left between them.
  if (!b->vueAssistantRadio) vues[2] = IDC_BOUCHE_ONGLET_DEVIS;
  const int finVues = Rangee(&dwp, chart, vues, nVues, x, yOnglets2, 0);
  const int props[] = {IDC_BOUCHE_PROP1, IDC_BOUCHE_PROP1 + 1, IDC_BOUCHE_PROP1 + 2, IDC_BOUCHE_PROP4};
  const int finProps = Rangee(&dwp, chart, props, 4, finVues + 3, yOnglets2, 0);
  Place(&dwp, chart, IDC_BOUCHE_DEVIS_LISTE, finProps + 4, yOnglets2);
  Place(&dwp, chart, IDC_BOUCHE_ZOOM2, finProps + 4 + Largeur(chart, IDC_BOUCHE_DEVIS_LISTE) + 4, yOnglets2 - 1);
  // The panoramic control takes the same place as the propositions; AfficheVueRadioSchema and
  // AfficheControlesDevis decide which of them is seen.
  Place(&dwp, chart, IDC_BOUCHE_PANO, finVues + 3, yOnglets2 + 1);
  /* the quote's buttons and the second schema's options, below the tabs
   * and never over the top band */
  const RECT repere = Rect(chart, IDC_BOUCHE_REPERE);
  int yBoutons = yOnglets2 + Hauteur(chart, IDC_BOUCHE_PROP1) + 4;
  // When the schemas are short the row is pushed down to stay at least 6 below the marker control.
  if (repere.bottom + 6 > yBoutons) yBoutons = repere.bottom + 6;
  const int boutons[] = {IDC_BOUCHE_DUPLIQUE, IDC_BOUCHE_VALIDE_PROP, IDC_BOUCHE_EFFACE_PROP, IDC_BOUCHE_LISTE_DEVIS};
  // Hidden buttons take no room, so the options that follow start at the left edge when none of
  // the four is shown.
  const int finBoutons = Rangee(&dwp, chart, boutons, 4, x, yBoutons, 3, 1);
  const int yOptions = yBoutons + (Hauteur(chart, IDC_BOUCHE_VALIDE_PROP) - Hauteur(chart, IDC_BOUCHE_MANQUANTES)) / 2;
  const int options[] = {IDC_BOUCHE_MANQUANTES, IDC_BOUCHE_REMPLACEES};
  Rangee(&dwp, chart, options, 2, finBoutons > x ? finBoutons + 6 : x, yOptions, 4);
  /* the status items share the schema's width at their own height */
  const RECT statut = Rect(chart, IDC_SCHEMA_STATUT);
  HWND st1 = GetDlgItem(chart, IDC_SCHEMA_STATUT), st2 = GetDlgItem(chart, IDC_SCHEMA_STATUT2);
  // The second item takes the remainder, so an odd width loses nothing: 801 gives 400 and 401.
  const int moitie = t.cx / 2, hs = statut.bottom - statut.top;
  if (st1 && dwp) dwp = DeferWindowPos(dwp, st1, NULL, x, statut.top, moitie, hs, SWP_NOZORDER | SWP_NOACTIVATE);
  if (st2 && dwp) dwp = DeferWindowPos(dwp, st2, NULL, x + moitie, statut.top, t.cx - moitie, hs, SWP_NOZORDER | SWP_NOACTIVATE);
  /* 111 follows the schema's right edge when the window is wider */
  const RECT zoom = Rect(chart, IDC_BOUCHE_ZOOM1);
  if (largeur > x + t.cx && x + t.cx - (zoom.right - zoom.left) > zoom.left)
    Place(&dwp, chart, IDC_BOUCHE_ZOOM1, x + t.cx - (zoom.right - zoom.left), zoom.top);
  // The moves are applied together here. Until then the controls stand at their old positions, so
  // the code above relies only on their sizes or on coordinates that are not changing.
  if (dwp) EndDeferWindowPos(dwp);

  for (int id : {IDC_BOUCHE_ONGLET_PLAN2, IDC_BOUCHE_ONGLET_PANO, IDC_BOUCHE_ONGLET_DEVIS, IDC_BOUCHE_PROP1,
                 IDC_BOUCHE_PROP1 + 1, IDC_BOUCHE_PROP1 + 2, IDC_BOUCHE_PROP4, IDC_BOUCHE_DEVIS_LISTE,
                 IDC_BOUCHE_DUPLIQUE, IDC_BOUCHE_EFFACE_PROP, IDC_BOUCHE_VALIDE_PROP, IDC_BOUCHE_LISTE_DEVIS})
    EnableDlgItem(chart, id, e->ModeSchemaDouble);
  HWND radio = GetDlgItem(chart, IDC_BOUCHE_ONGLET_RADIO);
  if (radio) {
    const int on = e->ModeSchemaDouble && b->vueAssistantRadio;
    EnableWindow(radio, on);
    ShowWindow(radio, on ? SW_SHOWNA : SW_HIDE);
  }
  HWND combo = GetDlgItem(chart, IDC_BOUCHE_DEVIS_LISTE);
  if (combo) {
    ShowWindow(combo, devis ? SW_SHOWNA : SW_HIDE);
    if (devis) {
      /* the drop-down as wide as its selected text */
      char texte[256] = "";
      GetWindowTextA(combo, texte, sizeof texte);
      HDC dc = GetDC(combo);
      SIZE x1 = {8, 0};
      // The size of 8 set above serves when no device context is available. The previous font is
      // selected back before the context is released.
      if (dc) {
        HGDIOBJ ancienne = SelectObject(dc, (HGDIOBJ)SendMessageA(combo, WM_GETFONT, 0, 0));
        GetTextExtentPoint32A(dc, "X", 1, &x1);
        SelectObject(dc, ancienne);
        ReleaseDC(combo, dc);
      }
      // An estimate, the number of characters times the width of an X: 12 characters at 8 give 96.
      // An empty text leaves the drop-down width unchanged.
      const int largeurListe = (int)strlen(texte) * x1.cx;
      if (largeurListe > 0) SendMessageA(combo, CB_SETDROPPEDWIDTH, (WPARAM)largeurListe, 0);
    }
  }
  InvalidateRect(chart, NULL, TRUE);
  // Each layout remembers its own rectangle, which BasculeDoubleSchema restores. A maximised or
  // minimised window is not recorded, so the last ordinary size is kept.
  if (!IsZoomed(chart) && !IsIconic(chart)) GetWindowRect(chart, e->ModeSchemaDouble ? &b->rectDouble : &b->rectSimple);
}

void LimiteTailleBoucheMain(HWND chart, int bord, void *rectOuPosition, int windowPos)
{
  /* a maximised window takes the screen; its layout keeps the proportions inside */
  if (!rectOuPosition || !GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL) || IsZoomed(chart)) return;
  const MesuresBouche m = Mesure(chart);
  const DWORD style = (DWORD)GetWindowLongPtrA(chart, GWL_STYLE);
  CadreBouche c = {GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME),
                   GetSystemMetrics((style & WS_THICKFRAME) ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME),
                   (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0};
  const SIZE ecran = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT actuel;
  GetWindowRect(chart, &actuel);
  // The present size lets CalculeLimiteTaille tell which dimension is being changed.
  const SIZE actuelle = {actuel.right - actuel.left, actuel.bottom - actuel.top};
  // `rectOuPosition` is a WINDOWPOS when `windowPos` is set and a RECT otherwise; a wrong flag
  // would make the cast read the wrong structure. A pure move, marked SWP_NOSIZE, is left alone.
  if (windowPos) {
    WINDOWPOS *p = (WINDOWPOS *)rectOuPosition;
    if (p->flags & SWP_NOSIZE) return;
    SIZE s = {p->cx, p->cy};
    if (CalculeLimiteTaille(&m, &c, ecran, GetEtatBoucheMain()->pressionBordVertical, actuelle, &s)) {
      p->cx = s.cx;
      p->cy = s.cy;
    }
    return;
  }
  RECT *r = (RECT *)rectOuPosition;
  SIZE s = {r->right - r->left, r->bottom - r->top};
  // Dragging the top or bottom edge lets the height decide; a side or a corner lets the width
  // decide when it has changed.
  if (!CalculeLimiteTaille(&m, &c, ecran, bord == WMSZ_TOP || bord == WMSZ_BOTTOM, actuelle, &s)) return;
  /* the edge held still is the one opposite the dragged one */
  if (bord == WMSZ_LEFT || bord == WMSZ_TOPLEFT || bord == WMSZ_BOTTOMLEFT)
    r->left = r->right - s.cx;
  else
    r->right = r->left + s.cx;
  if (bord == WMSZ_TOP || bord == WMSZ_TOPLEFT || bord == WMSZ_TOPRIGHT)
    r->top = r->bottom - s.cy;
  else
    r->bottom = r->top + s.cy;
}

void AfficheControlesDevis(HWND chart, int show)
{
  for (int id : {IDC_BOUCHE_PROP1, IDC_BOUCHE_PROP1 + 1, IDC_BOUCHE_PROP1 + 2, IDC_BOUCHE_PROP4, IDC_BOUCHE_DEVIS_LISTE,
                 IDC_BOUCHE_VALIDE_PROP, IDC_BOUCHE_EFFACE_PROP, IDC_BOUCHE_DUPLIQUE, IDC_BOUCHE_LISTE_DEVIS}) {
    HWND c = GetDlgItem(chart, id);
    if (!c) continue;
    // Hidden controls are disabled as well, because a hidden but enabled button can still answer
    // its keyboard mnemonic.
    EnableWindow(c, show);
    ShowWindow(c, show ? SW_SHOW : SW_HIDE);
  }
}

void AfficheVueRadioSchema(HWND chart, int show)
{
  HWND pano = GetDlgItem(chart, IDC_BOUCHE_PANO);
  if (pano) ShowWindow(pano, show ? SW_SHOW : SW_HIDE);
  // These two boxes are shown exactly when the panoramic control is not, provided the controls
  // exist.
  for (int id : {IDC_BOUCHE_MANQUANTES, IDC_BOUCHE_REMPLACEES}) {
    HWND c = GetDlgItem(chart, id);
    if (c) ShowWindow(c, show ? SW_HIDE : SW_SHOW);
  }
  if (show && pano && GetBoucheMainLink()->updatePanoScroller) GetBoucheMainLink()->updatePanoScroller(pano);
  HWND s2 = GetDlgItem(chart, IDC_SCHEMA_DOUBLE);
  // In quote mode the quote controls are left to the caller. Otherwise they are the opposite of
  // the panoramic view, which also shows them for the plan; ChangeVueDouble hides them again
  // afterwards from PropositionSchema.
  if (!s2 || GetModeListeSchema(s2) != SCHEMA_MODE_DEVIS) AfficheControlesDevis(chart, !show);
}
