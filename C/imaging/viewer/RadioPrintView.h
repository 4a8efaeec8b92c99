/* Printing what a display window shows: the single image (with its
 * before/after pair), the two comparison images, the four bitewing panes,
 * and the fixed and radiological statuses, which print themselves. The
 * pictures' tone tables, settings words and captions go to the print
 * engine (RadioPrint.h) once the print-layout dialog 772 has placed them. */
#ifndef IMAGING_VIEWER_RADIOPRINTVIEW_H
#define IMAGING_VIEWER_RADIOPRINTVIEW_H

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioInfo.h"

#include <windows.h>
#include <stdint.h>

/* Prints the view of the current display mode; `view` is the workspace (or
 * the status window), whose panes are its child controls. */
void PrintRadioView(HWND view);

/* The tone table of a printed picture: the record's gamma, its automatic
 * contrast (display flag 0x80), then high contrast, negative, contrast and
 * brightness. A null record: the neutral table (gamma 100). */
void BuildPrintToneTable(const RadioInfo *record, HDIB picture, uint8_t *table);

enum { PANO_PRINT_LINE = 96 };
/* The two caption lines of a panoramic record with exposure data: program,
 * its angle, kilovolts, milliamperes, seconds; patient kind, size, arch. A
 * program number above 255 is kept with its bytes exchanged (in the record
 * too); one past the table has no name. False (lines empty) otherwise. */
bool FormatPanoPrintLines(RadioInfo *record, char *line1, char *line2);

/* ---- Later parts (RadioModulePending.cpp) ---- */
/* The fixed status display and the radiological status print themselves. */
int PrintStatusFixTiles(HWND view);
int PrintStatusTiles(HWND view);
/* The local-processing lens's result picture (owned by the lens); null when none. */
HDIB GetLocalProcessingDib(void);

#endif
