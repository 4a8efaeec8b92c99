/* Temporary bodies until the optional-module entry tables are built. */
#include "C/frame/StockApi.h"

#include "C/frame/Pending.h"

int StockApi5(HWND, const NactePara *) { return TALVO_PENDING("StockApi5"); }
int StockApi6(HWND, const NactePara *, const NactePara *) { return TALVO_PENDING("StockApi6"); }
int StockApi28(HWND, const NactePara *, const char *) { return TALVO_PENDING("StockApi28"); }
int StockApi4(HWND, const NactePara *) { return TALVO_PENDING("StockApi4"); }
int StockApi14(HWND, const NactePara *) { return TALVO_PENDING("StockApi14"); }
int StockApi15(HWND, int) { return TALVO_PENDING("StockApi15"); }
int StockApi26(HWND, int) { return TALVO_PENDING("StockApi26"); }
int StockApi3(HWND, int32_t) { return TALVO_PENDING("StockApi3"); }
int StockApi7(HWND) { return TALVO_PENDING("StockApi7"); }
int StockApi9(HWND, int32_t) { return TALVO_PENDING("StockApi9"); }
int StockApi11(HWND, int32_t) { return TALVO_PENDING("StockApi11"); }
int StockApi12(HWND) { return TALVO_PENDING("StockApi12"); }
int StockApi18(HWND, int32_t) { return TALVO_PENDING("StockApi18"); }
int StockApi19(HWND) { return TALVO_PENDING("StockApi19"); }
int StockApi17(HWND, const soinW *) { return TALVO_PENDING("StockApi17"); }
int StockApi24(HWND, const NactePara *) { return TALVO_PENDING("StockApi24"); }
int StockApi8(HWND, const soinW *) { return TALVO_PENDING("StockApi8"); }
int SterilApi8(HWND, const soinW *) { return TALVO_PENDING("SterilApi8"); }
int StockApi10(const soinW *) { return TALVO_PENDING("StockApi10"); }
