/* One way to paint an annotation object, whatever it is painted on: the
 * image pane maps the shown picture into its client area, the print-out
 * into the printed image's rectangle. */
#ifndef IMAGING_CORE_DESSINPAINT_H
#define IMAGING_CORE_DESSINPAINT_H

#include <windows.h>
#include <stdint.h>

#include "C/imaging/core/Dessin.h"

struct DessinPainter {
  int orientation;        /* the record's orientation code */
  int width, height;      /* the shown picture's size */
  /* a shown point (already turned) to the device, a shown box likewise */
  POINT (*toDevice)(const void *context, POINT shown);
  void (*boxToDevice)(const void *context, RECT *box);
  /* kind 7 (the object's block after its head); null: implants not painted */
  void (*implant)(const void *context, HDC dc, const uint8_t *implant, int size);
  const void *context;
  HFONT textFont, symbolFont;
  COLORREF textBack;      /* behind a text note, opaque */
};

/* Paints one object read through ViewDessinObject: strokes and lines with a
 * solid pen of the object's width and colour (a line only with its count
 * word 4), a text note from its anchor on the opaque background, rectangles
 * and ellipses hollow with an inside-frame pen, a symbol centred in its box
 * (the box's corners turned, its size kept). Every pen is deleted after its
 * object; the dc's text colour and background are the caller's to restore. */
void PaintDessinObject(HDC dc, const DessinPainter &painter, const DessinView &object);

#endif
