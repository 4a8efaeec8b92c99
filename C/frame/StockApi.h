/* Forwarders to the optional stock module (entries of its table, bound on
 * first use): those the act tables and the main window's commands call. The
 * module table itself comes with the optional-module bridges. */
#ifndef FRAME_STOCKAPI_H
#define FRAME_STOCKAPI_H

#include <windows.h>
#include <stdint.h>

/* The act record of the shared tables, handed to the module as it is. */
struct NactePara;

/* stock 5: an act was deleted. */
int StockApi5(HWND window, const NactePara *acte);
/* stock 6: an act was rewritten under a new code. */
int StockApi6(HWND window, const NactePara *ancien, const NactePara *nouveau);
/* stock 28: an act carrying stock articles was inserted under a new code. */
int StockApi28(HWND window, const NactePara *ancien, const char *nouveauCode);

/* stock 15: the practice changed (from the second switch of the run on). */
int StockApi15(HWND window, int flags);
/* stock 26: once per run, at the first practice switch. */
int StockApi26(HWND window, int flags);

/* stock 4: the article dialog of an act (the act editor's stock button). */
int StockApi4(HWND window, const NactePara *acte);
/* stock 14: 1 when the act carries stock articles, else 0. */
int StockApi14(HWND window, const NactePara *acte);

/* The main window's commands: the stock window and its pages, for the
 * current patient where one is passed (0: no patient). */
int StockApi3(HWND mainWnd, int32_t patient);
int StockApi7(HWND mainWnd);
int StockApi9(HWND mainWnd, int32_t patient);
int StockApi11(HWND mainWnd, int32_t patient);
int StockApi12(HWND mainWnd);
int StockApi18(HWND mainWnd, int32_t patient);
int StockApi19(HWND mainWnd);

/* stock 17: a care line was written; nonzero when the module handled it
 * (stock movements, sterilisation traceability), 0 without the module. */
struct soinW;
int StockApi17(HWND window, const soinW *ligne);
/* stock 24: nonzero when the module holds a traceability specificity for
 * the act, 0 without the module. */
int StockApi24(HWND window, const NactePara *acte);
/* stock 8: the stock consumption of a care line; sterilisation 8: its
 * traceability (the chart's tooth-history buttons). The module's answer, 0 without it. */
int StockApi8(HWND window, const soinW *ligne);
int SterilApi8(HWND window, const soinW *ligne);
/* stock 10: nonzero when the module manages the stock of the care line. */
int StockApi10(const soinW *ligne);

#endif
