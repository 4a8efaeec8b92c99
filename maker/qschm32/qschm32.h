/* qschm32.dll: the maker's tooth-chart drawing library (stand-in), loaded by
 * the program at run time and bound by ordinal (C/chart/Qschm.h).
 *
 * Positions are (quadrant q 0-3, tooth t 0-7): FDI 11 + 10q + t. Every entry
 * ignores positions out of range (0, null rect or nothing drawn).
 *
 * Geometry, in logical units; a schema window maps the extent isotropically
 * into its client area, centred in it: the extent fills the client's width
 * or its height and the margins of the other side are equal (QschmMapping
 * below). Between the crowns of the two arches lies the band of the ISO 3950
 * notation: the occlusal plane at its middle (y 360 single, 260 double), the
 * FDI numbers of the upper teeth above it and those of the lower teeth
 * below it, off the crowns as drawn:
 *   single layout  extent 1600 x 720; upper boxes y 0..340 (crown 200..340,
 *                  roots upwards), lower boxes y 380..720 (crown 380..520,
 *                  roots downwards)
 *   double layout  extent 1600 x 520; upper y 0..250 (crown 140..250),
 *                  lower y 270..520 (crown 270..380)
 * Columns of 100 units, left to right as the practitioner faces the mouth:
 * 18 ... 11 | 21 ... 28 above, 48 ... 41 | 31 ... 38 below.
 *
 * Part bits (the faces word of an act, the answers of #10 and #9):
 *   crown (#10)  0x01 mesial (towards the midline), 0x04 distal, 0x02 lingual
 *                (palatal on the upper jaw: the crown's band away from the
 *                root), 0x08 vestibular (the band next to the root), 0x10
 *                cervical (the collar), 0x20 occlusal (the centre)
 *   roots (#9)   0x80 mesial cervical, 0x100 distal cervical, 0x200 mesial
 *                apical, 0x400 distal apical quarter of the root area (on
 *                the upper first premolar 0x80 is its vestibular root, the
 *                other quarters its palatal root)
 *   0x780 (1920) is the whole second view: the four quarters.
 *
 * Style word of #3/#26/#29/#32: bits 0-7 the chart style (2 crowns
 * emphasised, roots in outline; 3 the whole tooth), bits 8-9 horizontal
 * displacement (1 towards the viewer's left, 2 right), bits 12-13 vertical
 * (0x1000 up, 0x2000 down). The outline uses the pen selected in the dc.
 *
 * Graphic codes 0 to QSCHM_CODE_MAX; their names are the strings of the
 * library's own string table whose id is the code. 102 is the absent tooth
 * drawn selected (no name).
 *
 * #4 takes three colour blocks, each three 16-bit values red, green, blue
 * (0-255): the permanent-tooth colour, the deciduous-tooth colour and the
 * act's colour. Code 0 is drawn in the first, code 1 in the second, every
 * other code in the third. */
#ifndef MAKER_QSCHM32_H
#define MAKER_QSCHM32_H

#include <windows.h>

enum {
  QSCHM_LARGEUR = 1600,
  QSCHM_HAUTEUR_SIMPLE = 720,
  QSCHM_HAUTEUR_DOUBLE = 520,
  QSCHM_COLONNE = 100,
  QSCHM_CODE_MAX = 24,
  QSCHM_CODE_ABSENTE_SELECTION = 102
};

/* Graphic codes the chart and the starter catalogue name. */
enum {
  QSCHM_CODE_SAINE = 0,
  QSCHM_CODE_LACTEALE = 1,
  QSCHM_CODE_ABSENTE = 2,
  QSCHM_CODE_INTERMEDIAIRE = 3,
  QSCHM_CODE_OBTURATION = 4,
  QSCHM_CODE_AMOVIBLE = 5,
  QSCHM_CODE_FACETTE = 6,
  QSCHM_CODE_RADICULAIRE = 7,
  QSCHM_CODE_EXTRACTION = 8,
  QSCHM_CODE_INLAY_CORE = 9,
  QSCHM_CODE_IMPLANT = 10,
  QSCHM_CODE_REMPLACEE = 11,
  QSCHM_CODE_COURONNE = 12
};

/* Part bits. */
enum {
  QSCHM_FACE_MESIALE = 0x01,
  QSCHM_FACE_LINGUALE = 0x02,
  QSCHM_FACE_DISTALE = 0x04,
  QSCHM_FACE_VESTIBULAIRE = 0x08,
  QSCHM_FACE_CERVICALE = 0x10,
  QSCHM_FACE_OCCLUSALE = 0x20,
  QSCHM_RACINE_MESIALE = 0x80,
  QSCHM_RACINE_DISTALE = 0x100,
  QSCHM_APEX_MESIAL = 0x200,
  QSCHM_APEX_DISTAL = 0x400
};

/* The entries, by ordinal. */
enum {
  QSCHM_ORD_DESSINE_ACTE = 3,        /* single */
  QSCHM_ORD_SYMBOLE_ACTE = 4,
  QSCHM_ORD_PREPARE_FENETRE = 6,
  QSCHM_ORD_FOND_SIMPLE = 7,
  QSCHM_ORD_POINT_SIMPLE = 8,
  QSCHM_ORD_TEST_RACINE = 9,
  QSCHM_ORD_TEST_COURONNE = 10,
  QSCHM_ORD_REDESSINE_SIMPLE = 12,
  QSCHM_ORD_DENT_SUIVANTE = 13,
  QSCHM_ORD_BOITE_SIMPLE = 14,
  QSCHM_ORD_ETENDUE_SIMPLE = 16,
  QSCHM_ORD_CODE_MAX = 17,
  QSCHM_ORD_REDESSINE_DOUBLE = 18,
  QSCHM_ORD_POINT_DOUBLE = 19,
  QSCHM_ORD_BOITE_DOUBLE = 22,
  QSCHM_ORD_ETENDUE_DOUBLE = 24,
  QSCHM_ORD_FOND_DOUBLE = 25,
  QSCHM_ORD_DESSINE_DOUBLE = 26,     /* double, plain */
  QSCHM_ORD_EFFACE_FOND = 27,
  QSCHM_ORD_DESSINE_OMBRE = 29,      /* single, shaded */
  QSCHM_ORD_DESSINE_DOUBLE_OMBRE = 32,
  QSCHM_ORD_NOTATION = 40,
  QSCHM_ORD_BOITE_ZONE = 42,
  QSCHM_ORD_EFFACE_SELECTION = 43,
  QSCHM_ORD_EST_SELECTIONNEE = 44,
  QSCHM_ORD_SELECTIONNE = 45,
  QSCHM_ORD_EFFACE_PERMISES = 46,
  QSCHM_ORD_ACCEPTE_GLISSE = 47,
  QSCHM_ORD_MARQUE_PERMISE = 48,
  QSCHM_ORD_PLACE_DESSIN = 49,
  QSCHM_ORD_PLACE_DESSIN_DOUBLE = 50,
  QSCHM_ORD_CODE_CCAM = 51,
  QSCHM_ORD_CCAM_ELEMENT = 52,
  /* Tests only, by its name "Qschm_PermisesPourTest": the allowed-tooth
   * marks set (bit 8q + t), 0 while none are. */
  QSCHM_ORD_PERMISES_POUR_TEST = 900,
  /* Tests only, by its name "Qschm_CouleurSymbolePourTest": the colour #4
   * last drew with (CLR_INVALID before the first). */
  QSCHM_ORD_COULEUR_SYMBOLE_POUR_TEST = 901
};

/* One colour block of #4. */
struct QschmCouleurRvb {
  WORD rouge, vert, bleu;
};

/* The isotropic mapping of a schema window: the extent of the layout into
 * `client`, centred (the library's hit tests and the chart's painting both
 * use it). */
inline void QschmMapping(HDC dc, const RECT *client, int dbl)
{
  const int lw = QSCHM_LARGEUR, lh = dbl ? QSCHM_HAUTEUR_DOUBLE : QSCHM_HAUTEUR_SIMPLE;
  const int cw = client->right - client->left > 0 ? client->right - client->left : 1;
  const int ch = client->bottom - client->top > 0 ? client->bottom - client->top : 1;
  /* the smaller ratio: the extent fills that side of the client */
  int w = cw, h = ch;
  if ((long long)cw * lh > (long long)ch * lw)
    w = (int)((long long)ch * lw / lh);
  else
    h = (int)((long long)cw * lh / lw);
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, lw, lh, NULL);
  SetViewportExtEx(dc, w > 0 ? w : 1, h > 0 ? h : 1, NULL);
  SetWindowOrgEx(dc, 0, 0, NULL);
  SetViewportOrgEx(dc, client->left + (cw - w) / 2, client->top + (ch - h) / 2, NULL);
}

/* Signatures (all __stdcall). */
typedef int(__stdcall *QschmDessineActeFn)(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int flag);
typedef int(__stdcall *QschmSymboleActeFn)(HDC dc, int q, int t, int code, int faces, const QschmCouleurRvb *dent,
                                           const QschmCouleurRvb *lactee, const QschmCouleurRvb *courante, int flag,
                                           int vue);
typedef int(__stdcall *QschmFenetreFn)(HWND window);
typedef int(__stdcall *QschmFondFn)(HDC dc, const RECT *rect);
typedef int(__stdcall *QschmPointFn)(HWND window, int q, int t, int x, int y);
typedef int(__stdcall *QschmTestFn)(int q, int t, int x, int y);
typedef int(__stdcall *QschmRedessineFn)(HWND window, int q, int t);
typedef int(__stdcall *QschmDentSuivanteFn)(int fdi, int cible);
typedef int(__stdcall *QschmBoiteFn)(int q, int t, RECT *out);
typedef int(__stdcall *QschmEtendueFn)(RECT *out);
typedef int(__stdcall *QschmCodeMaxFn)(void);
typedef int(__stdcall *QschmEffaceFondFn)(HDC dc, int dbl);
typedef int(__stdcall *QschmNotationFn)(HDC dc, int dbl, int iso, int numeros, DWORD zones, DWORD surlignees, DWORD lactees);
typedef int(__stdcall *QschmBoiteZoneFn)(RECT *out, HDC dc, int zone, const RECT *rect);
typedef int(__stdcall *QschmDentFn)(int q, int t);
typedef int(__stdcall *QschmSelectionneFn)(HWND window, int q, int t, int on);
typedef int(__stdcall *QschmMarquePermiseFn)(HWND window, int q, int t, int reserved);
typedef int(__stdcall *QschmPlaceDessinFn)(const void *ligne, int position, int *code, COLORREF *colour);
typedef int(__stdcall *QschmCodeCcamFn)(const char *codeCCAM);

#endif
