/* Temporary bodies until the optional-module entry tables are built. */
#include "C/frame/StockApi.h"

#include "C/frame/Pending.h"

int StockApi5(HWND, const NactePara *) { return TALVO_PENDING("StockApi5"); }
int StockApi6(HWND, const NactePara *, const NactePara *) { return TALVO_PENDING("StockApi6"); }
int StockApi28(HWND, const NactePara *, const char *) { return TALVO_PENDING("StockApi28"); }
int StockApi15(HWND, int) { return TALVO_PENDING("StockApi15"); }
int StockApi26(HWND, int) { return TALVO_PENDING("StockApi26"); }
