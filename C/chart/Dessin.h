/* The drawing overlay of the tooth chart: free shapes drawn over the chart
 * of the current patient, kept in DESSIN.DAT of the data folder (one record
 * per shape), painted over the chart and its print-out, edited with the
 * pointer while the tool palette (template 601) is open.
 *
 * Coordinates are the chart's logical units: the chart child's mapping
 * (QschmMapping) turns them into pixels. The loading, saving and erasing
 * entries are declared in ChartWindows.h. User-interface thread only. */
#ifndef CHART_DESSIN_H
#define CHART_DESSIN_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
/* One shape, the same bytes in memory and in the record; the payload, by
 * kind, follows the header. */
struct FormeDessin {
  uint32_t longueur;   /*  0 the whole shape: 18 + the payload */
  uint16_t genre;      /*  4 DESSIN_* */
  uint16_t epaisseur;  /*  6 pen width 1, 3 or 5 */
  uint32_t couleur;    /*  8 COLORREF */
  uint32_t zero12;     /* 12 */
  uint16_t mot;        /* 16 payload word: coordinate words, 4, 5 or the text length */
};
/* The record: the key, then the shape. */
struct DessinRec {
  int32_t numPatient;  /* 0 key segment 1 */
  uint16_t zero4;      /* 4 key segment 2, always 0 */
  uint16_t sequence;   /* 6 key segment 3: 1 to n in drawing order */
};
#pragma pack(pop)
static_assert(sizeof(FormeDessin) == 18, "FormeDessin header");
static_assert(offsetof(FormeDessin, genre) == 4 && offsetof(FormeDessin, epaisseur) == 6, "FormeDessin kind");
static_assert(offsetof(FormeDessin, couleur) == 8 && offsetof(FormeDessin, mot) == 16, "FormeDessin colour");
static_assert(sizeof(DessinRec) == 8 && offsetof(DessinRec, sequence) == 6, "DessinRec key");

enum {
  DESSIN_MAIN = 0,       /* freehand stroke: points (x, y) */
  DESSIN_SELECTION = 1,  /* the selection tool, never stored */
  DESSIN_LIGNE = 2,      /* x1, y1, x2, y2 */
  DESSIN_TEXTE = 3,      /* x, y, then n characters */
  DESSIN_RECTANGLE = 4,  /* the two corners */
  DESSIN_ELLIPSE = 5,    /* the bounding box's two corners */
  DESSIN_SYMBOLE = 6,    /* character, left, top, width, height */
  DESSIN_ENTETE = 18,
  DESSIN_MAX_POINTS = 16377,   /* a stroke stops taking points there */
  DESSIN_MAX_TEXTE = 32766,
  DESSIN_SPEC_LEN = 176,
  DESSIN_ID_TEXTE = 500        /* the text-entry edit of the chart child */
};

/* The drawing of the current patient, in drawing order (shape k is 1-based). */
int NbFormesDessin(void);
const FormeDessin *FormeDessinN(int k);
/* Appends a copy of a whole shape (its length field gives its size); 0 when
 * memory runs out or the shape is shorter than its header. Tests and the
 * benchmarks build drawings with it. */
int AjouteFormeDessin(const FormeDessin *forme);
/* Appends a point to the last shape (freehand, line); 0 when it cannot
 * take one (a stroke stops at DESSIN_MAX_POINTS, or where its record would
 * pass the engine's longest record). */
int AjoutePointDessin(int x, int y);
/* Removes shape k (1-based); deleting the last one frees the list. */
void SupprimeFormeDessin(int k);
int DessinModifie(void);

/* Paints the loaded drawing into a dc that carries the chart's mapping. */
int PeintDessin(HDC dc);
/* The box of shape k in chart units, grown by (width + 1) / 2; 0 for none. */
int BoiteFormeDessin(HDC dc, int k, RECT *out);
/* The shape hit at p (chart units) for the selection tool: the search
 * starts after the selected shape and goes round; 0 for none. */
int FormeSousPoint(HDC dc, POINT p, int selection);
/* The shape hit first, counted from shape 1. */
int PremiereFormeSousPoint(HDC dc, POINT p);

/* Shape k alone, as PeintDessin paints it unselected. */
void PeintFormeDessin(HDC dc, int k);
/* A WingDings character's size in chart units at the dc's scale. */
SIZE TailleSymbole(HDC dc, int code);

/* The overlay's editing state. */
struct EtatDessin {
  int outil;          /* DESSIN_* of the current tool */
  int couleur;        /* colour index 0-15 */
  int epaisseur;      /* 1, 3, 5 */
  int modeSymbole;    /* the next press places the chosen symbol */
  int suivi;          /* a press is being followed */
  int modifie;
  POINT ancre, courant;
  int selection;      /* selected shape, 0 none */
  HWND texte;         /* the text entry */
  HWND palette;
  HCURSOR curseurSymbole;
  HPEN plume, anciennePlume;
  HGDIOBJ ancienneBrosse;
  int symbole;        /* the palette's chosen symbol code, 0 none */
};
EtatDessin *GetEtatDessin(void);
/* Frees the drawing and clears the state (tests). */
void ResetEtatDessin(void);

/* The pointer input of the chart child while the overlay is edited (the
 * image pane has its own functions of the same names). */
namespace chart {
void DessinMouseDown(HWND schema, WPARAM keys, int x, int y);
void DessinMouseMove(HWND schema, WPARAM keys, int x, int y);
void DessinMouseUp(HWND schema, int x, int y);
}  // namespace chart

/* The palette (template 601). */
INT_PTR CALLBACK OutilsDessin_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* The mapping of a chart child into its dc (its layout single or double). */
void MappingSchemaDessin(HWND schema, HDC dc);

#endif
