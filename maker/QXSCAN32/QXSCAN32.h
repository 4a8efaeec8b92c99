/* QXSCAN32: the maker's scanning library (stand-in): the two viewers of
 * scanned sheets. This installation has no scanner: no viewer is created. */
#ifndef MAKER_QXSCAN32_H
#define MAKER_QXSCAN32_H

#include <windows.h>
#include <stdint.h>

/* Display flag of the viewers (controls-library styles 0 and 1). */
enum { QXSCAN_FLAG_STYLE = 0x8000 };

/* ordinal 100: the scanned-sheets viewer of `patient` for `owner`, reading
 * its sheets under the data folder; null when none can be created. */
HWND Qxscan_CreateViewer(HWND owner, const char *dataDir, int32_t patient, int flags);
/* ordinal 106: the second viewer, as ordinal 100. */
HWND Qxscan_CreateViewer2(HWND owner, const char *dataDir, int32_t patient, int flags);


/* ordinal 101: closes the scanned-sheets viewer `viewer`; ordinal 107: the
 * second viewer. Nothing for null or a window already gone. */
void Qxscan_CloseViewer(HWND viewer);
void Qxscan_CloseViewer2(HWND viewer);
/* ordinal 108: shows sheet `sheet` (its name followed by " -") of `patient`
 * in `viewer`; `flag` 1 for the classic look. Answers 1 when shown. */
int Qxscan_ShowSheet(HWND owner, const char *dataDir, int32_t patient, const char *sheet, int flag, HWND viewer);

/* What the program asked of ordinals 100 and 108, oldest first (tests). */
struct QxscanCall {
  int ordinal;
  char dataDir[260];
  int32_t patient;
  char sheet[264];
  int flags;   /* 100: its flags; 108: its flag */
  HWND window; /* 100: the owner; 108: the viewer */
};
int Qxscan_Calls(const QxscanCall **out);   /* the count */
void Qxscan_ClearCalls(void);
/* Test seam: the window ordinal 100 answers (null: none, as without a scanner). */
typedef HWND (*QxscanViewerFactory)(HWND owner);
void Qxscan_SetViewerFactoryForTest(QxscanViewerFactory factory);

#endif
