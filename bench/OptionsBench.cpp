/* bench_options [folder]: the options dialog, 101, opened until painted (its
 * four pages created, every control filled from the profile, the first page
 * shown), then closed. Floor, in the same run: template 101 and its four
 * page templates created and painted by procedures that do nothing. Closing
 * line: the dialog's own share (its time less the floor) under 50 ms. Exits
 * 2 when it falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>

#include "C/frame/FrameState.h"
#include "C/shell/MainInit.h"
#include "C/shell/OptionsDialog.h"
#include "bench/BenchDialogs.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/MainIds.h"
#include "tests/support/TestSupport.h"

int main(int argc, char **argv)
{
  if (!BenchPracticeFolder(argc, argv, "bench_options")) return 1;
  BenchOpenDialogMs(IDD_OPTIONS, OptionsDlgProc, 0); /* loads the libraries and the profile */
  const double plancher = MeilleurDe(9, [] {
    return BenchOpenEmptyPagesMs(IDD_OPTIONS, {IDD_OPTIONS_PAGE1, IDD_OPTIONS_PAGE2, IDD_OPTIONS_PAGE3, IDD_OPTIONS_PAGE4},
                                 IDD_OPTIONS_PAGE1);
  });
  const double options = MeilleurDe(9, [] { return BenchOpenDialogMs(IDD_OPTIONS, OptionsDlgProc, 0); });
  printf("dialog 101 opened until painted: %.2f ms; its five templates with empty procedures: %.2f ms\n", options,
         plancher);
  const int ok = BenchLine("options", "own_share_ms", options - plancher, "ms", 50.0);
  return ok ? 0 : 2;
}
