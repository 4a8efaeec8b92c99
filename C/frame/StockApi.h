/* Forwarders to the optional stock module "QXSTOK32.dll" (OptionalModules.h):
 * each fills the table on first use and answers 0 when the module or its
 * entry is missing; the arguments go on unchanged. The number in a name is
 * the entry's ordinal. Those marked H run inside the help bracket
 * (ModuleHelpBracket): the help state is as it was after the call. */
#ifndef FRAME_STOCKAPI_H
#define FRAME_STOCKAPI_H

#include <windows.h>
#include <stdint.h>

/* The act record and the care line of the shared tables, handed to the
 * module as they are. */
struct NactePara;
struct soinW;

/* 3 (H): the stock of the patient (command 1510). */
int StockApi3(HWND mainWnd, int32_t patient);
/* 4 (H): an act code not found in the act table. */
int StockApi4(HWND window, const char *codeActe);
/* 5: an act was deleted. */
int StockApi5(HWND window, const NactePara *acte);
/* 6: an act was rewritten under a new code. */
int StockApi6(HWND window, const NactePara *ancien, const NactePara *nouveau);
/* 28: an act carrying stock articles was inserted under a new code. */
int StockApi28(HWND window, const NactePara *ancien, const char *nouveauCode);
/* 7 (H): command 1617. */
int StockApi7(HWND mainWnd);
/* 8 (H): the stock consumption of a care line. */
int StockApi8(HWND window, const soinW *ligne);
/* 9 (H): commands 1225 and 1619 (patient 0: none). */
int StockApi9(HWND mainWnd, int32_t patient);
/* 10: nonzero when the module manages the stock of the care line. */
int StockApi10(HWND window, const soinW *ligne);
/* 11 (H): command 1226. */
int StockApi11(HWND mainWnd, int32_t patient);
/* 12 (H): command 1620. */
int StockApi12(HWND mainWnd);
/* 13: nonzero when the module has stock movements for the patient. */
int StockApi13(HWND window, int32_t patient);
/* 14: 1 when the act carries stock articles. */
int StockApi14(HWND window, const NactePara *acte);
/* 15 (H): the practice changed (from the second switch of the run on). */
int StockApi15(HWND window, int flags);
/* 16: a care line moved to another key (the line before and after). */
int StockApi16(HWND window, const soinW *avant, const soinW *apres);
/* 17 (H): a care line was written; nonzero when the module handled it. */
int StockApi17(HWND window, const soinW *ligne);
/* 18 (H): command 1224. */
int StockApi18(HWND mainWnd, int32_t patient);
/* 19 (H): command 1618. */
int StockApi19(HWND mainWnd);
/* 21: a care line was deleted: its stock given back. */
int StockApi21(HWND window, const soinW *ligne);
/* 23: the patient's stock movements cancelled. */
int StockApi23(HWND window, int32_t patient);
/* 24 (H): nonzero when the module holds a traceability specificity for the act. */
int StockApi24(HWND window, const NactePara *acte);
/* 25 (H): the module fills a stock-item list for the act. */
int StockApi25(HWND list, const NactePara *acte);
/* 26 (H): command 1515 (0) and, once per run, the first practice switch (1). */
int StockApi26(HWND window, int flags);
/* 27 (H): the act editor. */
int StockApi27(INT_PTR first, INT_PTR second);

#endif
