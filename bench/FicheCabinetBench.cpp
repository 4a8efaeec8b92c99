/* bench_fichecabinet [folder]: the practice sheet, 115, opened until painted
 * (its pages created and filled from the practice file and the practitioner
 * data, the identity page shown), then closed. Floor, in the same run:
 * template 115 and the templates of its pages created and painted by
 * procedures that do nothing. Closing line: the sheet's own share (its time
 * less the floor) at most the floor. Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>

#include "C/acts/FicheCabinet.h"
#include "C/frame/FrameState.h"
#include "bench/BenchDialogs.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"
#include "tests/support/TestSupport.h"

int main(int argc, char **argv)
{
  if (!BenchPracticeFolder(argc, argv, "bench_fichecabinet")) return 1;
  GetFrameState()->cabinetCourant = 1;
  GetFrameState()->cabinets.nbCabinets = 1;
  BenchOpenDialogMs(IDD_FICHE_CABINET, FicheCabinet_DlgProc, 0); /* loads the libraries and the files */
  const double plancher = MeilleurDe(9, [] {
    return BenchOpenEmptyPagesMs(IDD_FICHE_CABINET,
                                 {IDD_FICHCAB_INSTALLATION, IDD_FICHCAB_IDENTITE, IDD_FICHCAB_OPTIONS, IDD_FICHCAB_CODES,
                                  IDD_FICHCAB_COMPTES, IDD_FICHCAB_PRATICIEN},
                                 IDD_FICHCAB_IDENTITE);
  });
  const double fiche = MeilleurDe(9, [] { return BenchOpenDialogMs(IDD_FICHE_CABINET, FicheCabinet_DlgProc, 0); });
  printf("dialog 115 opened until painted: %.2f ms; its templates with empty procedures: %.2f ms\n", fiche, plancher);
  const int ok = BenchLine("fichecabinet", "own_share_ms", fiche - plancher, "ms", plancher);
  return ok ? 0 : 2;
}
