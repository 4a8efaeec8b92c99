/* Writing an image out (the export dialog 756 and the image browser 766
 * call ExportRadioFile) and the pieces the export is made of. */
#ifndef IMAGING_STORE_RADIOEXPORT_H
#define IMAGING_STORE_RADIOEXPORT_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"

#include <windows.h>
#include <commdlg.h>

struct CLIENTW;

/* Asks for a file and writes the record's image to it: `tone` burns the
 * record's tone settings into the pixels, `source` 1 takes the image from its
 * file when it is not loaded (0: only a loaded image is exported). */
void ExportRadioFile(HWND owner, RadioInfo *record, RadioHandles *handles, int tone, int source, int reserved);
/* The copy to write (the caller frees it): with `source` 0 a copy of the
 * loaded image only; else the unfiltered image (unless `tone`), the loaded
 * one, or the file's read for the moment and given up again (sharpened
 * with `tone` when the record asks). Null without a picture. */
HDIB ImageToExport(RadioInfo *record, RadioHandles *handles, int tone, int source);
/* The export once the file is chosen; 1 when written. */
int ExportRadioTo(const char *path, RadioInfo *record, RadioHandles *handles, int tone, int source);
/* A name ending neither with TIF nor JPG gets the chosen filter's extension
 * (kind 6: 1 ".jpg", 2 ".tif"; other kinds: 1 ".tif", 2 ".jpg"), replacing
 * the file name's own extension. */
void ExportFileName(char *path, int size, int filterIndex, int kind);
/* Every pixel byte of an 8-bit picture through the record's tone table
 * (gamma, automatic contrast, contrast and brightness, negative). */
void BurnExportTones(HDIB dib, const RadioInfo *record);

/* The proposed name of an exported file: the patient's names, the record's
 * date and name; `letter` '_' or a type letter, `plain` 0 adds "Pr",
 * `dicom` gives ".dcm". */
void BuildExportFileName(char *out, const RadioInfo *record, const CLIENTW *patient, int plain, char letter, int dicom);
/* The record's stored sharpening applied to a picture, in place. */
void DibApplySharpen(HDIB dib, const RadioInfo *record);

/* ---- The DICOM export (RadioDicom.cpp) ---- */

/* Asks for a ".dcm" file and writes a copy of the record's image to it
 * (the record's own pictures stay as they are); 1 when written. */
int ExportRadioDicom(HWND owner, RadioInfo *record, RadioHandles *handles);
/* The current patient's and the record's texts, then the DICOM writer;
 * `recordDate` dd/mm/yyyy (10 characters). 0 for a null image. */
int SaveRadioDicom(const char *path, HDIB image, const char *recordDate, int isXray, int isPanoramic);
/* The patient's name and first name trimmed, one blank between (256 bytes). */
void JoinPatientNames(const CLIENTW *patient, char *out);
/* The DICOM sex of a civility: "F", "M" or "O". */
const char *DicomSexOfCivility(const char civility[3]);
/* A date dd/mm/yyyy as yyyymmdd; "" when the text is no such date. */
void DicomDateOf(const char *date, char out[9]);
/* The path given ".dcm" unless it ends with "DCM" (any case). */
void DicomFileName(char *path, size_t size);
/* The save dialog of the exports: `filter` with its last character as the
 * separator, the first filter selected, starting in the folder of "Export"
 * of section "Export" when set. 1 when a name was chosen into `path`
 * (`filterIndex` the chosen filter, may be null). */
int AskExportPath(HWND owner, const char *filter, char *path, int size, DWORD flags, int *filterIndex);
/* Tests: the save dialog of the exports (null: the system's). */
void SetExportSaveDialogSeam(BOOL (*show)(OPENFILENAMEA *ofn));

#endif
