/* Temporary bodies of the imaging services the chart reaches: not built yet. */
#include "C/imaging/store/ChartRadio.h"

#include "C/frame/Pending.h"

int OpenPanoImage(int index) { return TALVO_PENDING_ARG("OpenPanoImage", index); }
int PaintPanoImage(HWND, HDC, int index) { return TALVO_PENDING_ARG("PaintPanoImage", index); }
