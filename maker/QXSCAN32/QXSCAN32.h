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

#endif
