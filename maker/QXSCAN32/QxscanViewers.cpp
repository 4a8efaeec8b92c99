/* The viewers of the scanning library: none without a scanner installed. */
#include "maker/QXSCAN32/QXSCAN32.h"

HWND Qxscan_CreateViewer(HWND, const char *, int32_t, int) { return NULL; }
HWND Qxscan_CreateViewer2(HWND, const char *, int32_t, int) { return NULL; }
