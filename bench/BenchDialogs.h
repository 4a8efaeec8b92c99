/* Timing a dialog opened until painted, and its floor: the same templates
 * created and painted by the do-nothing procedure. */
#ifndef BENCH_BENCHDIALOGS_H
#define BENCH_BENCHDIALOGS_H

#include <windows.h>

#include <initializer_list>

#include "C/frame/Dialog.h"
#include "bench/BenchReport.h"

/* Milliseconds to create dialog `templ` under `proc` with `param`, show it
 * and paint it whole; it is destroyed afterwards. */
inline double BenchOpenDialogMs(UINT templ, DLGPROC proc, LPARAM param)
{
  const double t = BenchNowMs();
  HWND host = CreateModelessDialogParam(NULL, templ, NULL, proc, param);
  ShowWindow(host, SW_SHOW);
  BenchPaintAll(host);
  const double d = BenchNowMs() - t;
  DestroyWindow(host);
  return d;
}

/* The floor of a dialog with pages: template `templ` and each of `pages`
 * created under the do-nothing procedure, page `shown` visible, all painted. */
inline double BenchOpenEmptyPagesMs(UINT templ, std::initializer_list<int> pages, int shown)
{
  const double t = BenchNowMs();
  HWND host = CreateModelessDialogParam(NULL, templ, NULL, BenchEmptyDlgProc, 0);
  for (int page : pages) {
    HWND p = CreateModelessDialogParam(NULL, (UINT)page, host, BenchEmptyDlgProc, 0);
    if (p && page == shown) ShowWindow(p, SW_SHOW);
  }
  ShowWindow(host, SW_SHOW);
  BenchPaintAll(host);
  const double d = BenchNowMs() - t;
  DestroyWindow(host);
  return d;
}

#endif
