/* Geometry of the schema: the boxes of the teeth in both layouts, the point
 * tests, the part tests and the walk along an arch. */
#include "maker/qschm32/QschmInterne.h"

int QschmColonne(int q, int t)
{
  /* 1x and 4x on the viewer's left, from the back to the midline */
  return (q == 0 || q == 3) ? 7 - t : 8 + t;
}

int QschmGeometrie(int q, int t, int dbl, QschmDent *d)
{
  if (!QschmPositionValide(q, t)) return 0;
  int x = QschmColonne(q, t) * QSCHM_COLONNE;
  d->haut = q < 2;
  d->versMilieu = (q == 0 || q == 3) ? 1 : -1;
  int y0, y1, jonction;
  if (d->haut) {
    y0 = 0;
    y1 = dbl ? 250 : 340;
    jonction = dbl ? 140 : 200;
  } else {
    y0 = dbl ? 270 : 380;
    y1 = dbl ? 520 : 720;
    jonction = dbl ? 380 : 520;
  }
  SetRect(&d->boite, x, y0, x + QSCHM_COLONNE, y1);
  if (d->haut) {
    SetRect(&d->racine, x, y0, x + QSCHM_COLONNE, jonction);
    SetRect(&d->couronne, x, jonction, x + QSCHM_COLONNE, y1);
  } else {
    SetRect(&d->couronne, x, y0, x + QSCHM_COLONNE, jonction);
    SetRect(&d->racine, x, jonction, x + QSCHM_COLONNE, y1);
  }
  return 1;
}

void QschmFormeDent(const QschmDent &d, int t, int lactee, int style, RECT *couronne, RECT *racine)
{
  static const int largeurs[8] = {56, 52, 62, 66, 66, 86, 82, 76};
  int cx = (d.boite.left + d.boite.right) / 2;
  int w = largeurs[t];
  int hc = (d.couronne.bottom - d.couronne.top) * 85 / 100;
  int hr = (d.racine.bottom - d.racine.top) * (t == 2 ? 95 : 82) / 100;
  if (lactee) {
    w = w * 3 / 4;
    hc = hc * 3 / 4;
    hr = hr * 3 / 5;
  }
  /* displacement: bits 8-9 sideways, 12-13 up or down */
  cx += (style & 0x100) ? -15 : (style & 0x200) ? 15 : 0;
  int jonction = (d.haut ? d.couronne.top : d.couronne.bottom) + ((style & 0x1000) ? -15 : (style & 0x2000) ? 15 : 0);
  if (d.haut) {
    SetRect(couronne, cx - w / 2, jonction, cx + w / 2, jonction + hc);
    SetRect(racine, cx - w / 2 + 6, jonction - hr, cx + w / 2 - 6, jonction);
  } else {
    SetRect(couronne, cx - w / 2, jonction - hc, cx + w / 2, jonction);
    SetRect(racine, cx - w / 2 + 6, jonction, cx + w / 2 - 6, jonction + hr);
  }
}

static int Boite(int q, int t, int dbl, RECT *out)
{
  QschmDent d;
  if (!out) return 0;
  if (!QschmGeometrie(q, t, dbl, &d)) {
    SetRectEmpty(out);
    return 0;
  }
  *out = d.boite;
  return 1;
}

extern "C" int __stdcall Qschm_BoiteSimple(int q, int t, RECT *out) { return Boite(q, t, 0, out); }
extern "C" int __stdcall Qschm_BoiteDouble(int q, int t, RECT *out) { return Boite(q, t, 1, out); }

extern "C" int __stdcall Qschm_EtendueSimple(RECT *out)
{
  if (!out) return 0;
  SetRect(out, 0, 0, QSCHM_LARGEUR, QSCHM_HAUTEUR_SIMPLE);
  return 1;
}
extern "C" int __stdcall Qschm_EtendueDouble(RECT *out)
{
  if (!out) return 0;
  SetRect(out, 0, 0, QSCHM_LARGEUR, QSCHM_HAUTEUR_DOUBLE);
  return 1;
}

/* The window's point (client pixels) in logical units of the layout. */
static int PointLogique(HWND window, int dbl, int x, int y, POINT *out)
{
  RECT client;
  if (!IsWindow(window) || !GetClientRect(window, &client)) return 0;
  HDC dc = GetDC(window);
  if (!dc) return 0;
  /* WORKAROUND: Wine hands the same cached DC to the window's next paint
   * with the mapping left on it; the conversion puts the DC back as it was. */
  const int saved = SaveDC(dc);
  QschmMapping(dc, &client, dbl);
  out->x = x;
  out->y = y;
  DPtoLP(dc, out, 1);
  RestoreDC(dc, saved);
  ReleaseDC(window, dc);
  return 1;
}

/* The layout of the last point test: the part tests that follow it answer
 * in its units. */
static int g_dernierDouble;

static int Point(HWND window, int q, int t, int x, int y, int dbl)
{
  g_dernierDouble = dbl;
  QschmDent d;
  POINT p;
  if (!QschmGeometrie(q, t, dbl, &d) || !PointLogique(window, dbl, x, y, &p)) return 0;
  return PtInRect(&d.boite, p);
}

extern "C" int __stdcall Qschm_PointSimple(HWND window, int q, int t, int x, int y) { return Point(window, q, t, x, y, 0); }
extern "C" int __stdcall Qschm_PointDouble(HWND window, int q, int t, int x, int y) { return Point(window, q, t, x, y, 1); }

int QschmPartieCouronne(const RECT *c, int haut, int versMilieu, POINT p)
{
  if (!PtInRect(c, p)) return 0;
  int h = c->bottom - c->top, w = c->right - c->left;
  /* the collar: the eighth next to the root */
  int dRacine = haut ? p.y - c->top : c->bottom - 1 - p.y;
  if (dRacine < h / 8) return QSCHM_FACE_CERVICALE;
  int fx = (p.x - c->left) * 100 / w;        /* 0..99 left to right */
  int fy = dRacine * 100 / h;                /* 0 at the root, 99 at the edge */
  if (fx >= 30 && fx < 70 && fy >= 35 && fy < 75) return QSCHM_FACE_OCCLUSALE;
  /* the nearest side of the square */
  int gauche = fx, droite = 99 - fx, racine = fy - 12, bord = 99 - fy;
  int m = gauche;
  int face = versMilieu > 0 ? QSCHM_FACE_DISTALE : QSCHM_FACE_MESIALE;
  if (droite < m) { m = droite; face = versMilieu > 0 ? QSCHM_FACE_MESIALE : QSCHM_FACE_DISTALE; }
  if (racine < m) { m = racine; face = QSCHM_FACE_VESTIBULAIRE; }
  if (bord < m) face = QSCHM_FACE_LINGUALE;
  return face;
}

int QschmPartieRacine(const RECT *r, int haut, int versMilieu, POINT p)
{
  if (!PtInRect(r, p)) return 0;
  int milieuX = (r->left + r->right) / 2, milieuY = (r->top + r->bottom) / 2;
  int mesial = (p.x >= milieuX) == (versMilieu > 0);
  int cervical = haut ? p.y >= milieuY : p.y < milieuY;
  if (cervical) return mesial ? QSCHM_RACINE_MESIALE : QSCHM_RACINE_DISTALE;
  return mesial ? QSCHM_APEX_MESIAL : QSCHM_APEX_DISTAL;
}

/* A point of the crown or root area, brought into the part as drawn (a
 * permanent tooth in place): the tests answer what the drawing paints. */
static int Ramene(const RECT &zone, const RECT &dessin, POINT *p)
{
  if (!PtInRect(&zone, *p)) return 0;
  if (p->x < dessin.left) p->x = dessin.left;
  if (p->x >= dessin.right) p->x = dessin.right - 1;
  if (p->y < dessin.top) p->y = dessin.top;
  if (p->y >= dessin.bottom) p->y = dessin.bottom - 1;
  return 1;
}

/* The part tests take logical units of the layout of the last point test. */
static int TestePartie(int q, int t, int x, int y, int racine)
{
  QschmDent d;
  POINT p = {x, y};
  RECT couronne, racines;
  if (!QschmGeometrie(q, t, g_dernierDouble, &d)) return 0;
  QschmFormeDent(d, t, 0, 0, &couronne, &racines);
  if (racine)
    return Ramene(d.racine, racines, &p) ? QschmPartieRacine(&racines, d.haut, d.versMilieu, p) : 0;
  return Ramene(d.couronne, couronne, &p) ? QschmPartieCouronne(&couronne, d.haut, d.versMilieu, p) : 0;
}

extern "C" int __stdcall Qschm_TestCouronne(int q, int t, int x, int y) { return TestePartie(q, t, x, y, 0); }
extern "C" int __stdcall Qschm_TestRacine(int q, int t, int x, int y) { return TestePartie(q, t, x, y, 1); }

/* Rank 0-15 along its arch (18 ... 11 21 ... 28; 48 ... 41 31 ... 38) and
 * the arch (0 upper, 1 lower); 0 for a number that is no tooth. */
static int Rang(int fdi, int *arcade, int *rang)
{
  int d = fdi / 10, u = fdi % 10;
  if (d >= 5 && d <= 8) d -= 4;
  if (d < 1 || d > 4 || u < 1 || u > 8) return 0;
  int q = d - 1, t = u - 1;
  *arcade = q >= 2;
  *rang = QschmColonne(q, t);
  return 1;
}

static int DentDeRang(int arcade, int rang)
{
  int q = arcade ? (rang < 8 ? 3 : 2) : (rang < 8 ? 0 : 1);
  int t = rang < 8 ? 7 - rang : rang - 8;
  return 11 + 10 * q + t;
}

/* The next tooth after `fdi` towards `cible` along the arch, in permanent
 * numbering; `fdi` itself when it is the target; 0 when either is no tooth
 * or they lie on different arches. */
extern "C" int __stdcall Qschm_DentSuivante(int fdi, int cible)
{
  int a1, r1, a2, r2;
  if (!Rang(fdi, &a1, &r1) || !Rang(cible, &a2, &r2) || a1 != a2) return 0;
  if (r1 == r2) return DentDeRang(a1, r1);
  return DentDeRang(a1, r1 < r2 ? r1 + 1 : r1 - 1);
}

/* Box of a group zone: 0 the whole mouth, 1 and 2 the arches, 3-8 the
 * sextants, 10-40 the quadrants (the union of their teeth's boxes in the
 * single layout); `rect`, when given, is the schema's rectangle the box is
 * mapped into (device units of dc). */
extern "C" int __stdcall Qschm_BoiteZone(RECT *out, HDC dc, int zone, const RECT *rect)
{
  static const struct { int zone, q1, t1, q2, t2; } zones[] = {
      {0, 0, 7, 2, 7}, {1, 0, 7, 1, 7}, {2, 3, 7, 2, 7}, {3, 0, 7, 0, 3}, {4, 0, 2, 1, 2}, {5, 1, 3, 1, 7},
      {6, 2, 7, 2, 3}, {7, 3, 2, 2, 2}, {8, 3, 3, 3, 7}, {10, 0, 7, 0, 0}, {20, 1, 0, 1, 7}, {30, 2, 0, 2, 7},
      {40, 3, 7, 3, 0}};
  if (!out) return 0;
  SetRectEmpty(out);
  for (const auto &z : zones) {
    if (z.zone != zone) continue;
    RECT a, b;
    Qschm_BoiteSimple(z.q1, z.t1, &a);
    Qschm_BoiteSimple(z.q2, z.t2, &b);
    UnionRect(out, &a, &b);
    if (dc && rect) {
      int sauve = SaveDC(dc);
      QschmMapping(dc, rect, 0);
      LPtoDP(dc, (POINT *)out, 2);
      RestoreDC(dc, sauve);
    }
    return 1;
  }
  return 0;
}
