/* Drawing of the teeth and of the acts on them: the tooth by its kind
 * (incisors, canine, premolars, molars with their roots; deciduous teeth
 * smaller), the picture of each graphic code in the act's colour, the
 * displacement, the backgrounds and the ISO 3950 notation. */
#include <stdio.h>

#include "maker/qschm32/QschmInterne.h"

namespace {

/* What the drawing of one act changes in the caller's dc, put back when it
 * ends: the pen, the brush, the background mode and the current position.
 * Cheaper than SaveDC and RestoreDC, which also select the font again (on
 * some systems a costly call), for a few hundred acts a paint. */
class EtatDc {
public:
  explicit EtatDc(HDC dc) : dc_(dc)
  {
    stylo_ = GetCurrentObject(dc, OBJ_PEN);
    brosse_ = GetCurrentObject(dc, OBJ_BRUSH);
    fond_ = GetBkMode(dc);
    GetCurrentPositionEx(dc, &position_);
  }
  ~EtatDc()
  {
    SelectObject(dc_, stylo_);
    SelectObject(dc_, brosse_);
    SetBkMode(dc_, fond_);
    MoveToEx(dc_, position_.x, position_.y, NULL);
  }

private:
  HDC dc_;
  HGDIOBJ stylo_, brosse_;
  int fond_;
  POINT position_;
  EtatDc(const EtatDc &) = delete;
  EtatDc &operator=(const EtatDc &) = delete;
};

/* The dc's own clip region, put back when the holder ends (through SaveDC
 * and RestoreDC when it cannot be read). */
class ClipSauve {
public:
  explicit ClipSauve(HDC dc) : dc_(dc), rgn_(CreateRectRgn(0, 0, 0, 0)), sauve_(0)
  {
    /* 1: a clip region was set; 0: none */
    aClip_ = rgn_ ? GetClipRgn(dc, rgn_) : -1;
    if (aClip_ < 0) sauve_ = SaveDC(dc);
  }
  ~ClipSauve()
  {
    if (aClip_ >= 0) SelectClipRgn(dc_, aClip_ == 1 ? rgn_ : NULL);
    else if (sauve_) RestoreDC(dc_, sauve_);
    if (rgn_) DeleteObject(rgn_);
  }

private:
  HDC dc_;
  HRGN rgn_;
  int aClip_, sauve_;
  ClipSauve(const ClipSauve &) = delete;
  ClipSauve &operator=(const ClipSauve &) = delete;
};

/* The drawn shape of a tooth inside its box. */
struct Forme {
  RECT couronne;     /* crown as drawn */
  RECT racine;       /* root area as drawn (junction to apex) */
  int nbRacines;
  int haut, versMilieu;
};

void CalculeForme(const QschmDent &d, int t, int lactee, int style, Forme *f)
{
  f->haut = d.haut;
  f->versMilieu = d.versMilieu;
  QschmFormeDent(d, t, lactee, style, &f->couronne, &f->racine);
  if (t >= 5)
    f->nbRacines = lactee ? 2 : (d.haut ? 3 : 2);
  else if (t == 3 && d.haut && !lactee)
    f->nbRacines = 2;
  else
    f->nbRacines = 1;
}

/* The roots as polygons from the junction to the apices. */
void Racines(HDC dc, const Forme &f)
{
  const RECT &r = f.racine;
  int apex = f.haut ? r.top : r.bottom;
  int base = f.haut ? r.bottom : r.top;
  int w = r.right - r.left;
  int n = f.nbRacines == 3 ? 2 : f.nbRacines;  /* the palatal root hides behind */
  for (int i = 0; i < n; i++) {
    int x0 = r.left + w * i / n, x1 = r.left + w * (i + 1) / n;
    int xa = (x0 + x1) / 2;
    POINT pts[4] = {{x0, base}, {x1, base}, {xa + (x1 - x0) / 8, apex}, {xa - (x1 - x0) / 8, apex}};
    Polygon(dc, pts, 4);
  }
}

void Couronne(HDC dc, const Forme &f)
{
  RoundRect(dc, f.couronne.left, f.couronne.top, f.couronne.right, f.couronne.bottom, 24, 24);
}

/* A point of the crown given in the hundredths the partition works in
 * (QschmPartieCouronne: fx across, fy from the root edge). */
POINT PointCouronne(const Forme &f, double fx, double fy)
{
  const RECT &c = f.couronne;
  int w = c.right - c.left, h = c.bottom - c.top;
  int d = (int)(fy * h / 100.0 + 0.5);
  POINT p = {c.left + (int)(fx * w / 100.0 + 0.5), f.haut ? c.top + d : c.bottom - d};
  return p;
}

void PolygoneCouronne(HDC dc, const Forme &f, const double (*pts)[2], int n)
{
  POINT p[4];
  for (int i = 0; i < n; i++) p[i] = PointCouronne(f, pts[i][0], pts[i][1]);
  Polygon(dc, p, n);
}

/* Fills the parts of `bits` with the current brush: the same partition as
 * the hit tests, drawn as its polygons (the collar band, the centre, and the
 * four sides that meet along the diagonals of the rest of the crown), and
 * the four quarters of the root area. */
void RemplitParties(HDC dc, const Forme &f, int bits)
{
  EtatDc sauve(dc);
  SelectObject(dc, GetStockObject(NULL_PEN));
  /* the sides' share of the crown: fy 12.5 .. 100, diagonals meeting at 55.75 */
  static const double gauche[][2] = {{0, 12.5}, {43.75, 56.25}, {0, 100}};
  static const double droite[][2] = {{100, 12.5}, {56.25, 56.25}, {100, 100}};
  static const double racine[][2] = {{0, 12.5}, {100, 12.5}, {56.25, 56.25}, {43.75, 56.25}};
  static const double bord[][2] = {{0, 100}, {100, 100}, {56.25, 56.25}, {43.75, 56.25}};
  int mesialGauche = f.versMilieu < 0;
  int bitGauche = mesialGauche ? QSCHM_FACE_MESIALE : QSCHM_FACE_DISTALE;
  int bitDroite = mesialGauche ? QSCHM_FACE_DISTALE : QSCHM_FACE_MESIALE;
  POINT c0 = PointCouronne(f, 30, 35), c1 = PointCouronne(f, 70, 75);
  RECT centre = {c0.x, c0.y < c1.y ? c0.y : c1.y, c1.x, c0.y < c1.y ? c1.y : c0.y};
  int cotes = bits & (bitGauche | bitDroite | QSCHM_FACE_VESTIBULAIRE | QSCHM_FACE_LINGUALE);
  if (cotes) {
    ClipSauve clip(dc);
    ExcludeClipRect(dc, centre.left, centre.top, centre.right, centre.bottom);
    if (bits & bitGauche) PolygoneCouronne(dc, f, gauche, 3);
    if (bits & bitDroite) PolygoneCouronne(dc, f, droite, 3);
    if (bits & QSCHM_FACE_VESTIBULAIRE) PolygoneCouronne(dc, f, racine, 4);
    if (bits & QSCHM_FACE_LINGUALE) PolygoneCouronne(dc, f, bord, 4);
  }
  HBRUSH b = (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH);
  if (bits & QSCHM_FACE_OCCLUSALE) FillRect(dc, &centre, b);
  if (bits & QSCHM_FACE_CERVICALE) {
    /* the rows the partition gives the collar: h / 8 from the root edge */
    RECT r = f.couronne;
    int bande = (r.bottom - r.top) / 8;
    if (f.haut) r.bottom = r.top + bande;
    else r.top = r.bottom - bande;
    FillRect(dc, &r, b);
  }
  const RECT &r = f.racine;
  int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
  int gaucheMesiale = f.versMilieu < 0;
  struct {
    int bit, gauche, cervical;
  } quarts[] = {{QSCHM_RACINE_MESIALE, gaucheMesiale, 1}, {QSCHM_RACINE_DISTALE, !gaucheMesiale, 1},
                {QSCHM_APEX_MESIAL, gaucheMesiale, 0}, {QSCHM_APEX_DISTAL, !gaucheMesiale, 0}};
  for (const auto &k : quarts) {
    if (!(bits & k.bit)) continue;
    int enHaut = f.haut ? !k.cervical : k.cervical;
    RECT q = {k.gauche ? r.left : mx, enHaut ? r.top : my, k.gauche ? mx : r.right, enHaut ? my : r.bottom};
    FillRect(dc, &q, b);
  }
}

void Ligne(HDC dc, int x0, int y0, int x1, int y1)
{
  MoveToEx(dc, x0, y0, NULL);
  LineTo(dc, x1, y1);
}

/* The bar of a bridge across the box at mid-crown. */
void Barre(HDC dc, const QschmDent &d, const Forme &f)
{
  int y = (f.couronne.top + f.couronne.bottom) / 2;
  Rectangle(dc, d.boite.left, y - 6, d.boite.right, y + 6);
}

void Vis(HDC dc, const Forme &f)
{
  const RECT &r = f.racine;
  int cx = (r.left + r.right) / 2;
  Rectangle(dc, cx - 10, r.top, cx + 10, r.bottom);
  for (int y = r.top + 10; y < r.bottom; y += 16) Ligne(dc, cx - 12, y, cx + 12, y + 6);
}

void Canaux(HDC dc, const Forme &f, int epaisseur)
{
  const RECT &r = f.racine;
  int apex = f.haut ? r.top + 6 : r.bottom - 6;
  int base = f.haut ? f.couronne.top + 10 : f.couronne.bottom - 10;
  int n = f.nbRacines == 3 ? 2 : f.nbRacines;
  int w = r.right - r.left;
  for (int i = 0; i < n; i++) {
    int xa = r.left + w * (2 * i + 1) / (2 * n);
    RECT c = {xa - epaisseur, f.haut ? apex : base, xa + epaisseur, f.haut ? base : apex};
    FillRect(dc, &c, (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH));
  }
}

/* The tooth itself: roots and crown in `fond`, outlined with the dc's pen. */
void DentNue(HDC dc, const Forme &f, COLORREF fond, int style, int ombre)
{
  HBRUSH b = CreateSolidBrush(fond);
  HGDIOBJ ancienne = SelectObject(dc, b);
  if ((style & 0xFF) == 2) {
    /* crowns emphasised: roots in outline only */
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Racines(dc, f);
    SelectObject(dc, b);
  } else {
    Racines(dc, f);
  }
  Couronne(dc, f);
  if (ombre) {
    /* a lighter band on the crown gives the shaded look */
    HBRUSH clair = CreateSolidBrush(RGB((GetRValue(fond) + 255) / 2, (GetGValue(fond) + 255) / 2, (GetBValue(fond) + 255) / 2));
    RECT r = f.couronne;
    InflateRect(&r, -10, -10);
    r.right = r.left + (r.right - r.left) / 3;
    FillRect(dc, &r, clair);
    DeleteObject(clair);
  }
  SelectObject(dc, ancienne);
  DeleteObject(b);
}

/* The act colour's brush and 3-unit pen, made when first needed and deleted
 * at the end of the drawing (after the dc let go of them). */
struct Outils {
  COLORREF c;
  HBRUSH brosse = NULL;
  HPEN trait = NULL;
  explicit Outils(COLORREF couleur) : c(couleur) {}
  ~Outils()
  {
    if (brosse) DeleteObject(brosse);
    if (trait) DeleteObject(trait);
  }
  HBRUSH Brosse() { return brosse ? brosse : (brosse = CreateSolidBrush(c)); }
  HPEN Trait() { return trait ? trait : (trait = CreatePen(PS_SOLID, 3, c)); }
};

}  // namespace

int QschmDessine(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int dbl, int ombre)
{
  QschmDent d;
  if (!dc || !QschmGeometrie(q, t, dbl, &d)) return 0;
  if (code < 0 || (code > QSCHM_CODE_MAX && code != QSCHM_CODE_ABSENTE_SELECTION)) return 0;
  Forme f;
  CalculeForme(d, t, code == QSCHM_CODE_LACTEALE && t < 5, style, &f);
  Outils outils(colour);   /* deleted after the dc got its own objects back */
  EtatDc sauve(dc);
  switch (code) {
  case QSCHM_CODE_SAINE:
  case QSCHM_CODE_LACTEALE:
    DentNue(dc, f, colour, style, ombre);
    break;
  case QSCHM_CODE_ABSENTE:
  case QSCHM_CODE_ABSENTE_SELECTION: {
    /* the gum line, unless the alveolar line is switched off (faces bit 0) */
    int y = d.haut ? d.couronne.top : d.couronne.bottom;
    if (!(faces & 1)) {
      SelectObject(dc, outils.Trait());
      Ligne(dc, d.boite.left + 8, y, d.boite.right - 8, y);
    }
    if (code == QSCHM_CODE_ABSENTE_SELECTION) {
      HPEN pointille = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
      SelectObject(dc, pointille);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Couronne(dc, f);
      SelectObject(dc, GetStockObject(BLACK_PEN));
      DeleteObject(pointille);
    }
    break;
  }
  case QSCHM_CODE_INTERMEDIAIRE:
  case QSCHM_CODE_REMPLACEE:
  case 13: /* bridge abutment */
  case 18: /* bonded bridge */
    SelectObject(dc, outils.Brosse());
    Couronne(dc, f);
    Barre(dc, d, f);
    if (code == 13) Canaux(dc, f, 3);
    break;
  case QSCHM_CODE_AMOVIBLE: {
    HBRUSH hachure = CreateHatchBrush(HS_BDIAGONAL, colour);
    SelectObject(dc, hachure);
    SetBkMode(dc, TRANSPARENT);
    Couronne(dc, f);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(hachure);
    break;
  }
  case QSCHM_CODE_FACETTE: {
    SelectObject(dc, outils.Brosse());
    RECT r = f.couronne;
    InflateRect(&r, -6, -6);
    FillRect(dc, &r, outils.Brosse());
    break;
  }
  case 7: /* root canal */
    SelectObject(dc, outils.Brosse());
    Canaux(dc, f, 4);
    break;
  case 8: /* extraction */
    SelectObject(dc, outils.Trait());
    Ligne(dc, d.boite.left + 10, d.boite.top + 10, d.boite.right - 10, d.boite.bottom - 10);
    Ligne(dc, d.boite.right - 10, d.boite.top + 10, d.boite.left + 10, d.boite.bottom - 10);
    break;
  case 9: /* post and core */
    SelectObject(dc, outils.Brosse());
    Canaux(dc, f, 6);
    break;
  case QSCHM_CODE_IMPLANT:
    SelectObject(dc, outils.Brosse());
    Vis(dc, f);
    break;
  case QSCHM_CODE_COURONNE:
  case 17: /* crown on implant */
  case 24: { /* temporary crown */
    HBRUSH b = code == 24 ? CreateHatchBrush(HS_CROSS, colour) : CreateSolidBrush(colour);
    SelectObject(dc, b);
    SetBkMode(dc, TRANSPARENT);
    Couronne(dc, f);
    if (code == 17) {
      SelectObject(dc, outils.Brosse());
      Vis(dc, f);
    }
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(b);
    break;
  }
  case 15: /* sealant: the occlusal face */
    SelectObject(dc, outils.Brosse());
    RemplitParties(dc, f, QSCHM_FACE_OCCLUSALE);
    break;
  case 21: { /* scaling: a band at the collar */
    SelectObject(dc, outils.Trait());
    int y = d.haut ? f.couronne.top + 4 : f.couronne.bottom - 4;
    Ligne(dc, f.couronne.left, y, f.couronne.right, y);
    break;
  }
  case 22: { /* mobility */
    SelectObject(dc, outils.Trait());
    int y = (f.couronne.top + f.couronne.bottom) / 2;
    Ligne(dc, f.couronne.left - 8, y, f.couronne.right + 8, y);
    Ligne(dc, f.couronne.left - 8, y, f.couronne.left, y - 8);
    Ligne(dc, f.couronne.right + 8, y, f.couronne.right, y - 8);
    break;
  }
  case 23: { /* fracture */
    SelectObject(dc, outils.Trait());
    int x = f.couronne.left, y = f.couronne.top;
    int w = f.couronne.right - x, h = f.couronne.bottom - y;
    POINT z[4] = {{x, y + h / 3}, {x + w / 3, y + 2 * h / 3}, {x + 2 * w / 3, y + h / 3}, {x + w, y + 2 * h / 3}};
    Polyline(dc, z, 4);
    break;
  }
  default:
    /* fillings and the other face acts (4, 14, 16, 19, 20): the faces */
    SelectObject(dc, outils.Brosse());
    RemplitParties(dc, f, faces ? faces : QSCHM_FACE_OCCLUSALE);
    break;
  }
  return 1;
}

extern "C" int __stdcall Qschm_DessineActe(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag)
{
  return QschmDessine(dc, q, t, code, faces, colour, style, 0, 0);
}
extern "C" int __stdcall Qschm_DessineOmbre(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag)
{
  return QschmDessine(dc, q, t, code, faces, colour, style, 0, 1);
}
extern "C" int __stdcall Qschm_DessineDouble(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag)
{
  return QschmDessine(dc, q, t, code, faces, colour, style, 1, 0);
}
extern "C" int __stdcall Qschm_DessineDoubleOmbre(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag)
{
  return QschmDessine(dc, q, t, code, faces, colour, style, 1, 1);
}

namespace {
COLORREF g_couleurSymbole = CLR_INVALID;

COLORREF CouleurBloc(const QschmCouleurRvb *b)
{
  if (!b) return RGB(0, 0, 0);
  return RGB(b->rouge > 255 ? 255 : b->rouge, b->vert > 255 ? 255 : b->vert, b->bleu > 255 ? 255 : b->bleu);
}
}  // namespace

/* An act's symbol in a list, an editor or the style preview, drawn in the
 * single layout: code 0 in the permanent-tooth block, code 1 in the
 * deciduous-tooth block, every other code in the act's. */
extern "C" int __stdcall Qschm_SymboleActe(HDC dc, int q, int t, int code, int faces, const QschmCouleurRvb *dent,
                                           const QschmCouleurRvb *lactee, const QschmCouleurRvb *courante, int flag,
                                           int vue)
{
  const QschmCouleurRvb *bloc = code == QSCHM_CODE_SAINE ? dent : code == QSCHM_CODE_LACTEALE ? lactee : courante;
  const COLORREF c = CouleurBloc(bloc);
  const int fait = QschmDessine(dc, q, t, code, faces, c, 3, 0, 0);
  if (fait) g_couleurSymbole = c;
  return fait;
}

extern "C" COLORREF __stdcall Qschm_CouleurSymbolePourTest(void) { return g_couleurSymbole; }

static int Fond(HDC dc, const RECT *rect)
{
  if (!dc || !rect) return 0;
  HBRUSH b = CreateSolidBrush(RGB(0xF4, 0xF4, 0xF0));
  FillRect(dc, rect, b);
  DeleteObject(b);
  return 1;
}
extern "C" int __stdcall Qschm_FondSimple(HDC dc, const RECT *rect) { return Fond(dc, rect); }
extern "C" int __stdcall Qschm_FondDouble(HDC dc, const RECT *rect) { return Fond(dc, rect); }

extern "C" int __stdcall Qschm_EffaceFond(HDC dc, int dbl)
{
  RECT r = {0, 0, QSCHM_LARGEUR, dbl ? QSCHM_HAUTEUR_DOUBLE : QSCHM_HAUTEUR_SIMPLE};
  return Fond(dc, &r);
}

/* ISO 3950: the midline and the occlusal plane (iso), the FDI numbers
 * (numeros; deciduous positions numbered 40 higher, highlighted ones in
 * bold) and a frame around the teeth of the zone mask. */
extern "C" int __stdcall Qschm_Notation(HDC dc, int dbl, int iso, int numeros, DWORD zones, DWORD surlignees, DWORD lactees)
{
  if (!dc) return 0;
  /* the band between the crowns as drawn (a permanent tooth in place) */
  QschmDent haute, basse;
  RECT couronneHaute, couronneBasse, racine;
  QschmGeometrie(0, 0, dbl, &haute);
  QschmGeometrie(3, 0, dbl, &basse);
  QschmFormeDent(haute, 0, 0, 0, &couronneHaute, &racine);
  QschmFormeDent(basse, 0, 0, 0, &couronneBasse, &racine);
  const int milieuY = (couronneHaute.bottom + couronneBasse.top) / 2;
  const int demiBande = (couronneBasse.top - couronneHaute.bottom) / 2;
  const int hauteurNumero = demiBande - 4 < 30 ? demiBande - 4 : 30;
  int sauve = SaveDC(dc);
  HPEN gris = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  SelectObject(dc, gris);
  if (iso) {
    /* the cross runs to the edges of what the dc shows (the window's frame
     * around the centred extent), at least across the extent */
    RECT vue = {0, 0, QSCHM_LARGEUR, dbl ? QSCHM_HAUTEUR_DOUBLE : QSCHM_HAUTEUR_SIMPLE};
    RECT clip;
    if (GetClipBox(dc, &clip) > NULLREGION) UnionRect(&vue, &vue, &clip);
    Ligne(dc, QSCHM_LARGEUR / 2, vue.top, QSCHM_LARGEUR / 2, vue.bottom);
    Ligne(dc, vue.left, milieuY, vue.right, milieuY);
  }
  SetBkMode(dc, TRANSPARENT);
  /* the normal and the bold font, each made once and selected only when the
   * number drawn needs the other one (RestoreDC gives the dc its own back) */
  HFONT polices[2] = {NULL, NULL};
  int choisie = -1;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) {
      QschmDent d;
      QschmGeometrie(q, t, dbl, &d);
      DWORD bit = 1u << (8 * q + t);
      if (numeros) {
        char texte[4];
        int n = 11 + 10 * q + t + ((lactees & bit) && t < 5 ? 40 : 0);
        snprintf(texte, sizeof texte, "%d", n);
        int gras = (surlignees & bit) ? 1 : 0;
        if (!polices[gras])
          polices[gras] = CreateFontA(hauteurNumero, 0, 0, 0, gras ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                      0, 0, "Arial");
        if (choisie != gras) {
          SelectObject(dc, polices[gras]);
          choisie = gras;
        }
        RECT r = {d.boite.left, d.haut ? milieuY - 2 - hauteurNumero : milieuY + 2, d.boite.right,
                  d.haut ? milieuY - 2 : milieuY + 2 + hauteurNumero};
        DrawTextA(dc, texte, -1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
      }
      if (zones & bit) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, d.boite.left + 2, d.boite.top + 2, d.boite.right - 2, d.boite.bottom - 2);
      }
    }
  RestoreDC(dc, sauve);
  DeleteObject(gris);
  for (HFONT f : polices)
    if (f) DeleteObject(f);
  return 1;
}
