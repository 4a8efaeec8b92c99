/* Image records as thumbnail items of owner-drawn lists and tiles, and the
 * monochrome label bitmaps the printing code places beside the pictures. */
#ifndef IMAGING_VIEWER_RADIOTHUMBNAIL_H
#define IMAGING_VIEWER_RADIOTHUMBNAIL_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <string>

/* The panoramic programs' names, 16 characters each, blank-padded. */
enum { PANO_PROGRAM_COUNT = 20 };
extern const char PanoProgramNames[PANO_PROGRAM_COUNT][17];
/* Entry `index` of the table; null out of 0..19. */
const char *PanoProgramName(int index);
/* "8b ", "16b ", "12b " for those depths of a 3D exam, "???" for another. */
const char *Depth3DLabel(int depth);

/* The texts of a thumbnail item. */
struct RadioThumbTexts {
  std::string date;      /* the first 10 characters of the date */
  std::string zone;      /* the two tooth characters */
  std::string name;
  std::string program;   /* panoramic records: the program's name or "Prog n - Mode m" or "Pano Scanner" */
  std::string comment;   /* both lines trimmed, joined by a blank */
};
void GetRadioThumbTexts(const RadioInfo *record, RadioThumbTexts *out);

/* Paints one owner-drawn item whose data is a RadioRef block. */
void DrawRadioThumbnail(const DRAWITEMSTRUCT *item);

/* Monochrome bitmaps of width × height for the printed images, owned by
 * the caller; null for an array that cannot be locked, a height of 0 or a
 * GDI object that cannot be made. */
HBITMAP MakePatientLabelBitmap(int narrow, int width, int height);
HBITMAP MakeRadioPrintLabel(HGLOBAL records, int index, int width, int height, int side, int star);
HBITMAP MakePairLabelBitmap(HGLOBAL records1, int index1, HGLOBAL records2, int index2, int width, int height);
HBITMAP MakeRadioLabelBitmap(HGLOBAL records, int index, int width, int height);
/* The width of the first record's column on a pair label: the record's
 * stored size, or its picture's when the stored height is 0. */
int PairLabelColumnWidth(const RadioInfo *record, HDIB picture, int textHeight);

#endif
