/* bench_ficheligne [folder]: the care-line editor, dialog 361, opened on a
 * CCAM line of a catalogue of one act until it is painted (its six pages
 * created and filled, the teeth page shown), then closed. Floor, in the same
 * run: template 361 and its six page templates created and painted by
 * procedures that do nothing. Closing line: the editor's own share (its time
 * less the floor) at most the floor. Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/acts/FicheActe.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/RecSoin.h"
#include "bench/BenchDialogs.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"
#include "tests/support/TestSupport.h"

int main(int argc, char **argv)
{
  const std::string dossier = BenchFolder(argc, argv, ("bench_ficheligne_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  LoadTestResources();
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, "HBMD49", 6);
  memcpy(a->famille, "01", 2);
  memcpy(a->libelle, "Couronne", 8);
  WriteActePara("HBMD49", 2);

  static uint8_t ligne[FICHE_LIGNE_LEN];
  soinW *s = (soinW *)ligne;
  soinW2 *d = (soinW2 *)(ligne + 120);
  memcpy(s->codeActe, "HBMD49", 6);
  s->date = GetDateActeCourant();
  s->cabinet = 1;
  s->zones[0] = 36;
  memcpy(s->libelle, "Couronne            ", 20);
  s->colonne = 'S';
  s->montantS = 12000;
  d->date = s->date;
  d->flags = SOIN2_FLAG_CCAM;
  memcpy(d->codeCCAM, "HBMD049", 7);
  d->activite = '1';
  d->modificateurs[0] = 'F';

  BenchOpenDialogMs(IDD_FICHE_ACTE_LIGNE, FicheActeLigne_DlgProc, (LPARAM)ligne); /* loads the libraries' tables */
  const double plancher = MeilleurDe(7, [] {
    return BenchOpenEmptyPagesMs(IDD_FICHE_ACTE_LIGNE,
                                 {IDD_PAGE_TARIF, IDD_PAGE_COMPLEMENTS, IDD_PAGE_DENTS, IDD_PAGE_MODIFICATEURS,
                                  IDD_PAGE_STYLE, IDD_PAGE_MAJORATIONS},
                                 IDD_PAGE_DENTS);
  });
  const double editeur =
      MeilleurDe(7, [] { return BenchOpenDialogMs(IDD_FICHE_ACTE_LIGNE, FicheActeLigne_DlgProc, (LPARAM)ligne); });
  printf("dialog 361 on a CCAM line, opened until painted: %.2f ms; its templates with empty procedures: %.2f ms\n",
         editeur, plancher);
  const int ok = BenchLine("ficheligne", "own_share_vs_floor", plancher > 0 ? (editeur - plancher) / plancher : 0,
                           "ratio", 1.0);
  return ok ? 0 : 2;
}
