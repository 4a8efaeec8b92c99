/* What the documents' sub-pages of the form ask of the imaging module and
 * of the .NET component, installed by the shell at start-up (the form's
 * library may not call them directly). Without a link (tests), or with a
 * null entry, the call is not made: the lists stay empty, nothing is
 * printed, opened, imported or signed. */
#ifndef PATIENTFILE_FICHEDOCUMENTSLINK_H
#define PATIENTFILE_FICHEDOCUMENTSLINK_H

#include <windows.h>
#include <stdint.h>

#include "maker/CompoV3/SignatureTablette.h"

struct FicheImagingLink {
  /* The module pointed at the current patient. */
  int (*radioOpenPatient)(void);
  /* The X-rays / colour images into a list (every record, long texts,
   * dated from/to dd/mm/yyyy, 11-byte buffers written back with the first
   * and last dates listed); the references freed. */
  int (*fillRadioList)(HWND list, char *from, char *to);
  int (*fillImageList)(HWND list, char *from, char *to);
  int (*freeRadioRefs)(HWND list);
  /* Imports a file as the current patient's next image; 1 when stored. */
  int (*importRadioFile)(const char *path);
  /* The image file of an item (its data) into path (MAX_PATH); 1 built. */
  int (*itemImagePath)(LPARAM itemData, char *path);
  /* A readable copy of `source` for a mail into target (MAX_PATH), named
   * after the current patient and the item's image (0: none); 1 copied. */
  int (*copyWithPatientName)(const char *source, char *target, LPARAM itemData);
  /* Shows an item in the workspace (X-ray) or the video window (colour
   * image), the chart opened first; 1 shown. */
  int (*openImageItem)(LPARAM itemData, int colour);
  void (*drawRadioItem)(const DRAWITEMSTRUCT *item);
  void (*drawImageItem)(const DRAWITEMSTRUCT *item);
  /* An 8-bit image of the bitmap library with palette `table` (256 RGBQUAD). */
  HGLOBAL (*createGray8)(int width, int height, const uint32_t *table);
  /* The scan print set-up (positive: print) and the print of a sheet. */
  int (*showScanPrintSetup)(HWND owner, RECT *rect);
  int (*printScan)(HGLOBAL image, RECT *rect);
  /* The palette messages of a window that shows pictures: the module's
   * palette realised in it; the message's answer. */
  int (*realizePalette)(HWND window, WPARAM wParam, UINT message);
};
void SetFicheImagingLink(const FicheImagingLink *link);   /* null: none */
const FicheImagingLink *GetFicheImagingLink(void);        /* null when none */

/* The .NET component's signing interface (a reference the caller releases),
 * null when the component is not created. */
typedef ISignatureTablette *(*SignatureTabletteFn)(void);
void SetSignatureTabletteFn(SignatureTabletteFn fn);
SignatureTabletteFn GetSignatureTabletteFn(void);

#endif
