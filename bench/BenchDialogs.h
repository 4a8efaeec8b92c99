/* Timing a dialog opened until painted, and its floor: the same templates
 * created and painted by the do-nothing procedure. */
#ifndef BENCH_BENCHDIALOGS_H
#define BENCH_BENCHDIALOGS_H

#include <windows.h>

#include <initializer_list>

#include <stdio.h>

#include <string>

#include "C/frame/Dialog.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

/* The data folder of a dialog benchmark named `name` (the command line's,
 * else a fresh one), with the resources loaded and one practice written.
 * False, told on stderr, when the practice cannot be written. */
inline bool BenchPracticeFolder(int argc, char **argv, const char *name)
{
  const std::string dossier = BenchFolder(argc, argv, (std::string(name) + "_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dossier.c_str());
  LoadTestResources();
  if (EcritCabinetAvecCompteurRadio(0, NULL) == 1) return true;
  fprintf(stderr, "%s: no practice could be written in %s\n", name, dossier.c_str());
  return false;
}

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
