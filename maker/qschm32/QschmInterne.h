/* What the files of the drawing library share: the layout of one tooth. */
#ifndef MAKER_QSCHM32_QSCHMINTERNE_H
#define MAKER_QSCHM32_QSCHMINTERNE_H

#include <windows.h>

#include "maker/qschm32/qschm32.h"

struct QschmDent {
  RECT boite;        /* the whole box */
  RECT couronne;     /* the crown area */
  RECT racine;       /* the root area */
  int haut;          /* upper jaw */
  int versMilieu;    /* +1 when the midline is on the right, -1 on the left */
};

inline int QschmPositionValide(int q, int t) { return q >= 0 && q < 4 && t >= 0 && t < 8; }
/* The tooth's layout; 0 out of range. */
int QschmGeometrie(int q, int t, int dbl, QschmDent *out);
/* The crown and root rectangles of a tooth as drawn in its box (deciduous
 * smaller, moved by the displacement bits of the style word). */
void QschmFormeDent(const QschmDent &d, int t, int lactee, int style, RECT *couronne, RECT *racine);
/* Column 0-15 of a position. */
int QschmColonne(int q, int t);

/* The part under p of a crown or root rectangle (0 outside): the partition
 * of the hit tests, which the face drawing paints as its polygons. */
int QschmPartieCouronne(const RECT *couronne, int haut, int versMilieu, POINT p);
int QschmPartieRacine(const RECT *racine, int haut, int versMilieu, POINT p);

/* Selection and allowed marks (QschmSelection.cpp). */
int QschmEstSelectionnee(int q, int t);
int QschmEstPermise(int q, int t);

/* Drawing of one act (QschmDessin.cpp). */
int QschmDessine(HDC dc, int q, int t, int code, int faces, COLORREF colour, int style, int dbl, int ombre);

#endif
