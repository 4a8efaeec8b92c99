/* Writing an image out (the export dialog 756 and the image browser 766
 * call ExportRadioFile) and the pieces the export is made of. */
#ifndef IMAGING_STORE_RADIOEXPORT_H
#define IMAGING_STORE_RADIOEXPORT_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"

#include <windows.h>

struct CLIENTW;

/* Asks for a file and writes the record's image to it: `tone` burns the
 * record's tone settings into the pixels, `source` 1 takes the image from its
 * file when it is not loaded (0: only a loaded image is exported). */
void ExportRadioFile(HWND owner, RadioInfo *record, RadioHandles *handles, int tone, int source, int reserved);
/* The export once the file is chosen; 1 when written. */
int ExportRadioTo(const char *path, RadioInfo *record, RadioHandles *handles, int tone, int source);
/* A name ending neither with TIF nor JPG gets the chosen filter's extension
 * (kind 6: 1 ".jpg", 2 ".tif"; other kinds: 1 ".tif", 2 ".jpg"), replacing
 * the file name's own extension. */
void ExportFileName(char *path, int size, int filterIndex, int kind);
/* Every pixel byte of an 8-bit picture through the record's tone table
 * (gamma, automatic contrast, contrast and brightness, negative). */
void BurnExportTones(HDIB dib, const RadioInfo *record);

/* The proposed name of an exported file (patient, options). */
void BuildExportFileName(char *path, const CLIENTW *patient, int withDate, int separator, int reserved);
/* The record's stored sharpening applied to a picture, in place. */
void DibApplySharpen(HDIB dib, const RadioInfo *record);

#endif
