/* Painting the drawing overlay and finding its shapes under a point. */
#include <string.h>

#include "C/chart/ChartLater.h"
#include "C/chart/Dessin.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Qschm.h"

namespace {

// The payload is 16-bit words after the header. Pen strokes and lines hold x, y pairs; rectangles
// and ellipses two corners; a text its anchor and then its characters; a symbol its code, left,
// top, width and height.
const int16_t *Charge(const FormeDessin *f) { return (const int16_t *)((const uint8_t *)f + DESSIN_ENTETE); }

/* The text font of the overlay at the dc's scale. */
HFONT PoliceTexte(HDC dc)
{
  LOGFONTA lf;
  HFONT base = GetAppHandles()->hFonts[2];
  // Without the program's font, the stock GUI font fills the LOGFONT, so the fields changed below
  // always start from a real font.
  if (!base || !GetObjectA(base, sizeof lf, &lf)) GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  SIZE vp, win;
  GetViewportExtEx(dc, &vp);
  GetWindowExtEx(dc, &win);
  const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  // The height follows the vertical scale of the mapping: for h = 16 with a viewport of 600 on a
  // window of 400, 14 * 600 / 400 gives 21. The product is taken in 64 bits so that it cannot
  // overflow.
  int hauteur = win.cy ? (int)((long long)(h - 2) * vp.cy / win.cy) : h;
  // Small scales stop at 15 to stay readable: at one to one, h = 16 gives 14 and is raised to 15.
  if (hauteur < 15) hauteur = 15;
  lf.lfHeight = hauteur;
  lf.lfWeight = FW_THIN;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = 6;
  return CreateFontIndirectA(&lf);
}

HFONT PoliceSymbole(HDC dc)
{
  SIZE vp, win;
  GetViewportExtEx(dc, &vp);
  GetWindowExtEx(dc, &win);
  const int icone = GetSystemMetrics(SM_CYICON);
  const int h = win.cx ? (int)((long long)icone * vp.cx / win.cx) : icone;
  // The height is at least 1, because CreateFontA takes 0 as a request for a default size. The
  // scale here is the horizontal one: an icon of 32 at 300 / 400 gives 24.
  return CreateFontA(-(h > 1 ? h : 1), 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                     DRAFT_QUALITY, VARIABLE_PITCH, "WingDings");
}

/* Text mode on a dc keeping the chart's mapping to come back to. */
class ModeTexte {
public:
  // Build it only after LPtoDP and after creating the font, since both read the mapping it
  // replaces. Its destructor brings back the whole saved dc state, colours and background mode
  // included.
  explicit ModeTexte(HDC dc) : dc_(dc), sauve_(SaveDC(dc))
  {
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetViewportOrgEx(dc, 0, 0, NULL);
  }
  ~ModeTexte() { RestoreDC(dc_, sauve_); }

private:
  HDC dc_;
  int sauve_;
};

/* A text shape's characters and its rectangle in pixels. */
void RectTexte(HDC dc, const FormeDessin *f, RECT *px)
{
  const int16_t *c = Charge(f);
  POINT p = {c[0], c[1]};
  // The anchor becomes pixels while the chart's mapping is still in force; the font is then
  // already scaled, and text mode avoids scaling it twice.
  LPtoDP(dc, &p, 1);
  const char *texte = (const char *)(c + 2);
  HFONT police = PoliceTexte(dc);
  ModeTexte mode(dc);
  HGDIOBJ ancienne = SelectObject(dc, police);
  RECT r = {p.x, p.y, p.x, p.y};
  // For a text shape f->mot is the number of characters, and the text carries no terminator of its
  // own to rely on. DT_CALCRECT only measures and draws nothing.
  DrawTextA(dc, texte, f->mot, &r, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, ancienne);
  DeleteObject(police);
  *px = r;
}

void PeintTexte(HDC dc, const FormeDessin *f)
{
  const int16_t *c = Charge(f);
  POINT p = {c[0], c[1]};
  LPtoDP(dc, &p, 1);
  HFONT police = PoliceTexte(dc);
  ModeTexte mode(dc);
  HGDIOBJ ancienne = SelectObject(dc, police);
  SetTextColor(dc, f->couleur);
  SetBkColor(dc, ProgramColour(15));
  SetBkMode(dc, OPAQUE);
  const char *texte = (const char *)(c + 2);
  RECT r = {p.x, p.y, p.x, p.y};
  // The first call grows the empty rectangle to the size of the text and the second draws inside
  // it. Without the first there would be no width to draw in.
  DrawTextA(dc, texte, f->mot, &r, DT_CALCRECT | DT_NOPREFIX);
  DrawTextA(dc, texte, f->mot, &r, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, ancienne);
  DeleteObject(police);
}

void PeintSymbole(HDC dc, const FormeDessin *f)
{
  const int16_t *c = Charge(f);
  // Left and top plus width and height give the opposite corner. Both corners are converted
  // together before text mode takes over.
  POINT coins[2] = {{c[1], c[2]}, {c[1] + c[3], c[2] + c[4]}};
  LPtoDP(dc, coins, 2);
  HFONT police = PoliceSymbole(dc);
  ModeTexte mode(dc);
  HGDIOBJ ancienne = SelectObject(dc, police);
  SetTextColor(dc, f->couleur);
  SetBkMode(dc, TRANSPARENT);
  char car = (char)(uint8_t)c[0];
  RECT r = {coins[0].x, coins[0].y, coins[1].x, coins[1].y};
  DrawTextA(dc, &car, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  SelectObject(dc, ancienne);
  DeleteObject(police);
}

void PeintForme(HDC dc, const FormeDessin *f)
{
  const int16_t *c = Charge(f);
  switch (f->genre) {
  case DESSIN_MAIN:
  case DESSIN_LIGNE: {
    // The low 15 bits count coordinates, not points: 6 means three points. An empty stroke draws
    // nothing.
    const int points = (f->mot & 0x7FFF) / 2;
    if (points < 1) return;
    HPEN plume = CreatePen(PS_SOLID, f->epaisseur, f->couleur);
    HGDIOBJ ancienne = SelectObject(dc, plume);
    MoveToEx(dc, c[0], c[1], NULL);
    // LineTo leaves out its end point, so a stroke of one point is drawn one unit long to leave a
    // dot.
    if (points == 1) LineTo(dc, c[0] + 1, c[1]);
    for (int i = 1; i < points; i++) LineTo(dc, c[2 * i], c[2 * i + 1]);
    SelectObject(dc, ancienne);
    DeleteObject(plume);
    return;
  }
  case DESSIN_RECTANGLE:
  case DESSIN_ELLIPSE: {
    // PS_INSIDEFRAME keeps a thick outline within the two corners, and the null brush leaves the
    // teeth below visible.
    HPEN plume = CreatePen(PS_INSIDEFRAME, f->epaisseur, f->couleur);
    HGDIOBJ ancienne = SelectObject(dc, plume);
    HGDIOBJ brosse = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (f->genre == DESSIN_RECTANGLE) Rectangle(dc, c[0], c[1], c[2], c[3]);
    else Ellipse(dc, c[0], c[1], c[2], c[3]);
    SelectObject(dc, brosse);
    SelectObject(dc, ancienne);
    DeleteObject(plume);
    return;
  }
  case DESSIN_TEXTE: PeintTexte(dc, f); return;
  case DESSIN_SYMBOLE: PeintSymbole(dc, f); return;
  default: return;
  }
}

// The test is on the enclosing box, so a click inside an empty rectangle or beside a slanting line
// also hits the shape.
int Touche(HDC dc, int k, POINT p)
{
  RECT r;
  return BoiteFormeDessin(dc, k, &r) && PtInRect(&r, p);
}

}  // namespace

SIZE TailleSymbole(HDC dc, int code)
{
  SIZE s = {0, 0};
  // The font needs the chart's mapping, so it is created before the inner block. That block ends
  // before DPtoLP, which needs the mapping back.
  HFONT police = PoliceSymbole(dc);
  {
    ModeTexte mode(dc);
    HGDIOBJ ancienne = SelectObject(dc, police);
    char car = (char)(uint8_t)code;
    GetTextExtentPoint32A(dc, &car, 1, &s);
    SelectObject(dc, ancienne);
  }
  DeleteObject(police);
  /* back into chart units */
  POINT coins[2] = {{0, 0}, {s.cx, s.cy}};
  // Two points are converted and subtracted so that the mapping's origin cancels out and only the
  // scale is left.
  DPtoLP(dc, coins, 2);
  s.cx = coins[1].x - coins[0].x;
  s.cy = coins[1].y - coins[0].y;
  return s;
}

void PeintFormeDessin(HDC dc, int k)
{
  if (const FormeDessin *f = FormeDessinN(k)) PeintForme(dc, f);
}

// Painting and pointer input must share this mapping, or clicks would miss the shapes; it depends
// on the client size and on the single or double chart mode.
void MappingSchemaDessin(HWND schema, HDC dc)
{
  RECT client;
  GetClientRect(schema, &client);
  QschmMapping(dc, &client, GetEtatSchema()->ModeSchemaDouble);
}

int BoiteFormeDessin(HDC dc, int k, RECT *out)
{
  const FormeDessin *f = FormeDessinN(k);
  if (!f || !out) return 0;
  const int16_t *c = Charge(f);
  RECT r = {0, 0, 0, 0};
  switch (f->genre) {
  case DESSIN_MAIN: {
    const int points = (f->mot & 0x7FFF) / 2;
    if (points < 1) return 0;
    r = {c[0], c[1], c[0], c[1]};
    for (int i = 1; i < points; i++) {
      if (c[2 * i] < r.left) r.left = c[2 * i];
      if (c[2 * i] > r.right) r.right = c[2 * i];
      if (c[2 * i + 1] < r.top) r.top = c[2 * i + 1];
      if (c[2 * i + 1] > r.bottom) r.bottom = c[2 * i + 1];
    }
    break;
  }
  case DESSIN_LIGNE:
  case DESSIN_RECTANGLE:
  case DESSIN_ELLIPSE:
    if ((f->mot & 0x7FFF) < 4) return 0;
    // The corners are stored in the order they were drawn, so they are sorted here: (50, 10) and
    // (20, 40) give left 20, top 10, right 50, bottom 40.
    r = {c[0] < c[2] ? c[0] : c[2], c[1] < c[3] ? c[1] : c[3], c[0] < c[2] ? c[2] : c[0], c[1] < c[3] ? c[3] : c[1]};
    break;
  case DESSIN_TEXTE: {
    // The size of a text depends on its font, so it cannot be known without a dc. The other kinds
    // are worked out from their payload alone.
    if (!dc) return 0;
    RECT px;
    RectTexte(dc, f, &px);
    DPtoLP(dc, (POINT *)&px, 2);
    r = px;
    break;
  }
  case DESSIN_SYMBOLE: r = {c[1], c[2], c[1] + c[3], c[2] + c[4]}; break;
  default: return 0;
  }
  // Half the pen width rounded up, since a thick line spreads to both sides of its points: width 5
  // adds 3, width 1 adds 1.
  const int marge = (f->epaisseur + 1) / 2;
  InflateRect(&r, marge, marge);
  *out = r;
  return 1;
}

// Shapes are numbered from 1, so 0 means none. The lowest number wins, which is the shape painted
// first and so lies under the others.
int PremiereFormeSousPoint(HDC dc, POINT p)
{
  for (int k = 1; k <= NbFormesDessin(); k++)
    if (Touche(dc, k, p)) return k;
  return 0;
}

int FormeSousPoint(HDC dc, POINT p, int selection)
{
  const int n = NbFormesDessin();
  if (n == 0) return 0;
  // Clicking again on overlapping shapes steps through them. With n = 5 and selection 2 the order
  // is 3, 4, 5, 1, and 0 is returned if none is hit. With no selection, or the last shape
  // selected, all are tried from 1.
  const int arret = selection != 0 && selection != n;
  const int debut = arret ? selection + 1 : 1;
  for (int j = 0; j < n; j++) {
    const int k = (debut - 1 + j) % n + 1;
    if (arret && k == selection) break;
    if (Touche(dc, k, p)) return k;
  }
  return 0;
}

int PeintDessin(HDC dc)
{
  if (!dc) return 1;
  const int selection = GetEtatDessin()->selection;
  for (int k = 1; k <= NbFormesDessin(); k++) {
    // The selected shape's pen lines are drawn in the inverse colour. The previous mode is put
    // back after each shape, so the next one and the caller are not affected.
    const int rop = SetROP2(dc, k == selection ? R2_NOTCOPYPEN : R2_COPYPEN);
    PeintForme(dc, FormeDessinN(k));
    SetROP2(dc, rop);
  }
  RECT r;
  // The frame comes after the loop so that no later shape covers it.
  if (selection && BoiteFormeDessin(dc, selection, &r)) {
    InflateRect(&r, -1, -1);
    DrawFocusRect(dc, &r);
  }
  return 1;
}

void DessineOverlaySchema(HWND, HDC dc) { PeintDessin(dc); }
void DessineOverlayImpression(HDC dc) { PeintDessin(dc); }
