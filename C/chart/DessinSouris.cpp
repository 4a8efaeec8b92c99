/* The pointer input of the chart child while the drawing overlay is edited:
 * a press begins a shape, moves with the left button follow it (rubber
 * bands drawn inverted), the release ends it. The chart child's class owns
 * its dc, so the pen selected at the press stays in force until the release. */
#include <string.h>

#include <vector>

#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ChartIds.h"
#include "res/DessinIds.h"

namespace {

/* The chart child's dc with the chart's mapping. */
HDC DcSchema(HWND w)
{
  // Fetched again for each mouse message and paired with ReleaseDC. The mapping is set each time
  // because the chart's size may have changed.
  HDC dc = GetDC(w);
  if (dc) MappingSchemaDessin(w, dc);
  return dc;
}

POINT Convertit(HDC dc, int x, int y)
{
  POINT p = {x, y};
  DPtoLP(dc, &p, 1);
  return p;
}

/* A new shape of the current tool's kind with that payload. */
int NouvelleForme(int genre, const void *charge, int n, uint16_t mot)
{
  const EtatDessin *e = GetEtatDessin();
  std::vector<uint8_t> f;
  try {
    // The header and payload are zeroed first, so header bytes not set below are 0. If memory runs
    // out the function returns 0, like a failed addition, and no exception reaches the window
    // procedure.
    f.assign(DESSIN_ENTETE + n, 0);
  } catch (...) {
    return 0;
  }
  FormeDessin *h = (FormeDessin *)f.data();
  h->longueur = (uint32_t)f.size();
  h->genre = (uint16_t)genre;
  h->epaisseur = (uint16_t)e->epaisseur;
  // The colour value is stored, not its index, so later choices in the palette leave existing
  // shapes alone.
  h->couleur = ProgramColour(e->couleur);
  h->mot = mot;
  // Pen strokes and lines start with no payload and a NULL pointer; their points are added one by
  // one with AjoutePointDessin.
  if (n) memcpy(f.data() + DESSIN_ENTETE, charge, n);
  return AjouteFormeDessin(h);
}

int DeuxCoins(int genre, POINT a, POINT b)
{
  const int16_t c[4] = {(int16_t)a.x, (int16_t)a.y, (int16_t)b.x, (int16_t)b.y};
  // The 4 counts the coordinates of the two corners, the least BoiteFormeDessin accepts for these
  // kinds.
  return NouvelleForme(genre, c, sizeof c, 4);
}

// DrawFocusRect needs left before right and top before bottom, but the user may drag up or to the
// left.
RECT Normalise(POINT a, POINT b)
{
  RECT r = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
  return r;
}

void Figure(HDC dc, int genre, POINT a, POINT b, int focus)
{
  if (genre == DESSIN_RECTANGLE) {
    Rectangle(dc, a.x, a.y, b.x, b.y);
    return;
  }
  if (focus) {
    RECT r = Normalise(a, b);
    // DrawFocusRect inverts pixels by itself, so a second call with the same corners removes it.
    // The focus argument must therefore be the same when a band is drawn and when it is erased.
    DrawFocusRect(dc, &r);
  }
  Ellipse(dc, a.x, a.y, b.x, b.y);
}

/* Invalidates a shape's box on the chart child (pixels, grown by `marge`). */
void InvalideForme(HWND w, HDC dc, int k, int marge)
{
  RECT r;
  if (!BoiteFormeDessin(dc, k, &r)) return;
  // The margin is in pixels, so the box is converted from chart units before it grows.
  LPtoDP(dc, (POINT *)&r, 2);
  InflateRect(&r, marge, marge);
  InvalidateRect(w, &r, FALSE);
}

HCURSOR Curseur(int id) { return LoadCursorA(GetAppHandles()->hBmpInst, MAKEINTRESOURCEA(id)); }

void Deselectionne(HWND w, HDC dc)
{
  EtatDessin *e = GetEtatDessin();
  // Done before the selection is cleared, while its number can still be used. The palette may be
  // closed, hence the test below.
  if (e->selection) InvalideForme(w, dc, e->selection, 2);
  e->selection = 0;
  if (e->palette) {
    Zeruda_EnableItem(e->palette, IDC_DESSIN_DELETE_ONE, 0);
    Zeruda_EnableItem(e->palette, IDC_DESSIN_DELETE_ALL, NbFormesDessin() > 0);
  }
}

/* The text entry's contents as a text shape at the anchor. */
void TermineTexte(HWND w)
{
  EtatDessin *e = GetEtatDessin();
  const int n = GetWindowTextLengthA(e->texte);
  /* the record holds the shape and its key within the engine's longest record */
  const int plafond = BTR_MAX_RECORD - (int)sizeof(DessinRec) - DESSIN_ENTETE - 4;
  // An empty text, or one above either limit, makes no shape; the entry is closed in all cases.
  if (n >= 1 && n <= DESSIN_MAX_TEXTE && n <= plafond) {
    // Four bytes for the anchor, then the characters and the terminator GetWindowTextA writes.
    // "ABC" with two blanks has n = 5 and needs 10 bytes; after trimming lu is 3, the payload 7
    // bytes and f->mot 3.
    std::vector<char> t(n + 1 + 4);
    int lu = GetWindowTextA(e->texte, t.data() + 4, n + 1);
    while (lu > 0 && (unsigned char)t[4 + lu - 1] <= 32) lu--;
    // Trailing blanks and line ends are cut first, so an entry of blanks alone leaves nothing to
    // store.
    if (lu > 0) {
      const int16_t xy[2] = {(int16_t)e->ancre.x, (int16_t)e->ancre.y};
      memcpy(t.data(), xy, 4);
      if (NouvelleForme(DESSIN_TEXTE, t.data(), 4 + lu, (uint16_t)lu)) e->modifie = 1;
    }
  }
  DestroyWindow(e->texte);
  e->texte = NULL;
  InvalidateRect(w, NULL, FALSE);
}

void OuvreTexte(HWND w, int x, int y)
{
  EtatDessin *e = GetEtatDessin();
  HFONT police = GetAppHandles()->hFonts[2];
  if (!police) police = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  /* 24 average characters by 3 lines of the frame's character metrics */
  const FrameState *fs = GetFrameState();
  int moyenne = fs->main.avgCharWidth, ligne = fs->main.lineHeight;
  // If the frame has no usable metrics yet, the system font's are measured instead; otherwise the
  // entry would have no size.
  if (moyenne <= 0 || ligne <= 0) {
    HDC dc = GetDC(NULL);
    HGDIOBJ ancienne = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, ancienne);
    ReleaseDC(NULL, dc);
    moyenne = tm.tmAveCharWidth;
    ligne = tm.tmHeight + tm.tmExternalLeading;
  }
  // With characters of 8 by 16 pixels this makes an entry of 192 by 48.
  const int largeur = 24 * moyenne, hauteur = 3 * ligne;
  RECT client;
  GetClientRect(w, &client);
  // Keeps the entry inside the chart with 4 pixels to spare: x = 400 and a width of 192 in a
  // client of 500 give 304. Only the entry moves; the text shape keeps the clicked anchor.
  if (x + largeur > client.right) x = client.right - largeur - 4;
  if (y + hauteur > client.bottom) y = client.bottom - hauteur - 4;
  e->texte = CreateWindowExA(0, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL |
                                 ES_AUTOVSCROLL,
                             x, y, largeur, hauteur, w, (HMENU)(INT_PTR)DESSIN_ID_TEXTE, GetModuleHandleA(NULL), NULL);
  // The handle stays NULL on failure, so the next click tries to open an entry again.
  if (!e->texte) return;
  SendMessageA(e->texte, WM_SETFONT, (WPARAM)police, 0);
  SetFocus(e->texte);
}

/* The symbol chosen in the palette at p, centred on it. */
void PlaceSymbole(HDC dc, POINT p)
{
  EtatDessin *e = GetEtatDessin();
  if (!e->symbole) return;
  const SIZE s = TailleSymbole(dc, e->symbole);
  // Half the size is taken off to centre the symbol: a width of 20 at x = 100 starts at 90. The
  // five words are in the order PeintSymbole reads them.
  const int16_t c[5] = {(int16_t)e->symbole, (int16_t)(p.x - s.cx / 2), (int16_t)(p.y - s.cy / 2), (int16_t)s.cx,
                        (int16_t)s.cy};
  if (!NouvelleForme(DESSIN_SYMBOLE, c, sizeof c, 5)) return;
  e->modifie = 1;
  // The new shape has the highest number, so it can be painted at once without redrawing the
  // chart.
  PeintFormeDessin(dc, NbFormesDessin());
}

}  // namespace

namespace chart {

void DessinMouseDown(HWND w, WPARAM keys, int x, int y)
{
  EtatDessin *e = GetEtatDessin();
  HDC dc = DcSchema(w);
  if (!dc) return;
  const POINT p = Convertit(dc, x, y);
  // Ctrl and a press on the selected shape delete it. This path returns with neither capture nor
  // tracking, so the move and release that follow are ignored.
  if (e->outil == DESSIN_SELECTION && e->selection && (keys & MK_CONTROL)) {
    const int k = PremiereFormeSousPoint(dc, p);
    if (k == e->selection) {
      Deselectionne(w, dc);
      // The box is read from the shape itself, so it is invalidated before the shape is removed.
      InvalideForme(w, dc, k, 2);
      SupprimeFormeDessin(k);
      e->modifie = 1;
      if (e->palette) Zeruda_EnableItem(e->palette, IDC_DESSIN_DELETE_ALL, NbFormesDessin() > 0);
    }
    ReleaseDC(w, dc);
    return;
  }
  // The pen lives in EtatDessin from the press to the release, where DessinMouseUp deselects and
  // deletes it.
  e->plume = CreatePen(PS_SOLID, e->epaisseur, ProgramColour(e->couleur));
  e->anciennePlume = (HPEN)SelectObject(dc, e->plume);
  e->ancienneBrosse = NULL;
  if (e->modeSymbole) {
    PlaceSymbole(dc, p);
  } else {
    switch (e->outil) {
    case DESSIN_MAIN:
      // Sets the current position from which the first LineTo of a move will start.
      MoveToEx(dc, p.x, p.y, NULL);
      // The stroke exists from the press with its first point, and each move adds one more.
      if (NouvelleForme(DESSIN_MAIN, NULL, 0, 0)) AjoutePointDessin(p.x, p.y);
      break;
    case DESSIN_LIGNE:
      // R2_NOT inverts the pixels, so drawing the same line twice restores the chart. The mode
      // stays on the owned dc during the moves.
      SetROP2(dc, R2_NOT);
      e->ancre = e->courant = p;
      MoveToEx(dc, p.x, p.y, NULL);
      if (NouvelleForme(DESSIN_LIGNE, NULL, 0, 0)) AjoutePointDessin(p.x, p.y);
      break;
    case DESSIN_RECTANGLE:
    case DESSIN_ELLIPSE:
      SetROP2(dc, R2_NOT);
      e->ancre = e->courant = p;
      e->ancienneBrosse = SelectObject(dc, GetStockObject(NULL_BRUSH));
      // This first figure has no size, but it must be drawn: the first move begins by erasing it.
      Figure(dc, e->outil, e->ancre, e->courant, 1);
      break;
    default: break;
    }
  }
  // With the capture the release reaches the chart even when the pointer has left it, so the pen
  // is always given back there.
  SetCapture(w);
  e->suivi = 1;
  ReleaseDC(w, dc);
}

void DessinMouseMove(HWND w, WPARAM keys, int x, int y)
{
  EtatDessin *e = GetEtatDessin();
  // Moves count only between a press and its release. Symbols are placed at the press and do not
  // follow the pointer.
  if (!e->suivi || !(keys & MK_LBUTTON) || e->modeSymbole) return;
  HDC dc = DcSchema(w);
  if (!dc) return;
  const POINT q = Convertit(dc, x, y);
  switch (e->outil) {
  case DESSIN_MAIN:
    LineTo(dc, q.x, q.y);
    if (AjoutePointDessin(q.x, q.y)) e->modifie = 1;
    break;
  case DESSIN_LIGNE:
    // The old line is inverted once more to erase it, then the new one is drawn. This works only
    // if e->courant holds exactly the last end drawn.
    MoveToEx(dc, e->ancre.x, e->ancre.y, NULL);
    LineTo(dc, e->courant.x, e->courant.y);
    MoveToEx(dc, e->ancre.x, e->ancre.y, NULL);
    LineTo(dc, q.x, q.y);
    e->courant = q;
    break;
  case DESSIN_RECTANGLE:
  case DESSIN_ELLIPSE:
    Figure(dc, e->outil, e->ancre, e->courant, 1);
    Figure(dc, e->outil, e->ancre, q, 1);
    e->courant = q;
    break;
  default: break;
  }
  ReleaseDC(w, dc);
}

void DessinMouseUp(HWND w, int x, int y)
{
  EtatDessin *e = GetEtatDessin();
  if (!e->suivi) return;
  HDC dc = DcSchema(w);
  if (!dc) return;
  const POINT r = Convertit(dc, x, y);
  // In symbol mode -1 matches no case, so only the clean-up at the end runs.
  switch (e->modeSymbole ? -1 : e->outil) {
  case DESSIN_SELECTION: {
    // The old selection is passed in before it is cleared, because the search starts after it;
    // this lets repeated clicks reach shapes lying under others.
    const int k = FormeSousPoint(dc, r, e->selection);
    if (e->selection) {
      InvalideForme(w, dc, e->selection, 1);
      e->selection = 0;
    }
    if (k) {
      e->selection = k;
      InvalideForme(w, dc, k, 1);
      UpdateWindow(w);
    }
    if (e->palette) Zeruda_EnableItem(e->palette, IDC_DESSIN_DELETE_ONE, e->selection != 0);
    SetCurseurSchema(Curseur(e->selection ? QXBMP_DESSIN_CURSOR_SELECTION_OBJET : QXBMP_DESSIN_CURSOR_SELECTION));
    break;
  }
  case DESSIN_LIGNE:
    SetROP2(dc, R2_COPYPEN);
    MoveToEx(dc, e->ancre.x, e->ancre.y, NULL);
    LineTo(dc, r.x, r.y);
    e->ancre = e->courant = r;
    // The press stored the start point, and this adds the end, which completes the two points of a
    // line.
    AjoutePointDessin(r.x, r.y);
    e->modifie = 1;
    break;
  case DESSIN_TEXTE:
    // One click opens the entry and the next one on the chart ends it, turning its contents into a
    // shape.
    if (e->texte) {
      TermineTexte(w);
    } else {
      e->ancre = e->courant = r;
      POINT ecran = {x, y};
      ClientToScreen(w, &ecran);
      // The capture also brings releases made elsewhere, so the entry opens only if the chart
      // itself is under the pointer.
      if (WindowFromPoint(ecran) == w) OuvreTexte(w, x, y);
    }
    break;
  case DESSIN_RECTANGLE:
  case DESSIN_ELLIPSE:
    // Erases the last band while the inverting mode is still on; the final figure is then drawn
    // with the real pen and without the focus frame.
    Figure(dc, e->outil, e->ancre, e->courant, 1);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, e->plume);
    Figure(dc, e->outil, e->ancre, r, 0);
    if (e->ancienneBrosse) SelectObject(dc, e->ancienneBrosse);
    e->ancienneBrosse = NULL;
    // A click without movement makes no shape. A difference in one direction is enough: from (50,
    // 10) to (50, 20) is kept.
    if (r.x != e->ancre.x || r.y != e->ancre.y) {
      if (DeuxCoins(e->outil, e->ancre, r)) e->modifie = 1;
    }
    break;
  default: break;
  }
  SetROP2(dc, R2_COPYPEN);
  // The old pen goes back first, since a pen still selected in a dc must not be deleted. As the
  // chart keeps its dc, anything left selected would also affect later painting.
  SelectObject(dc, e->anciennePlume);
  DeleteObject(e->plume);
  e->plume = e->anciennePlume = NULL;
  ReleaseCapture();
  e->suivi = 0;
  ReleaseDC(w, dc);
}

}  // namespace chart
