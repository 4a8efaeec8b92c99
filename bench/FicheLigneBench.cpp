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
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"
#include "tests/support/TestSupport.h"

namespace {

INT_PTR CALLBACK Vide(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

/* Everything painted now. */
void Peint(HWND w)
{
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double Plancher(void)
{
  const double t = BenchNowMs();
  HWND host = CreateModelessDialogParam(NULL, IDD_FICHE_ACTE_LIGNE, NULL, Vide, 0);
  for (int gabarit : {IDD_PAGE_TARIF, IDD_PAGE_COMPLEMENTS, IDD_PAGE_DENTS, IDD_PAGE_MODIFICATEURS, IDD_PAGE_STYLE,
                      IDD_PAGE_MAJORATIONS}) {
    HWND p = CreateModelessDialogParam(NULL, (UINT)gabarit, host, Vide, 0);
    if (p && gabarit == IDD_PAGE_DENTS) ShowWindow(p, SW_SHOW);
  }
  ShowWindow(host, SW_SHOW);
  Peint(host);
  const double d = BenchNowMs() - t;
  DestroyWindow(host);
  return d;
}

double Editeur(uint8_t *ligne)
{
  const double t = BenchNowMs();
  HWND host = CreateModelessDialogParam(NULL, IDD_FICHE_ACTE_LIGNE, NULL, FicheActeLigne_DlgProc, (LPARAM)ligne);
  ShowWindow(host, SW_SHOW);
  Peint(host);
  const double d = BenchNowMs() - t;
  DestroyWindow(host);
  return d;
}

}  // namespace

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

  Editeur(ligne);  /* the first opening loads the libraries' tables */
  const double plancher = MeilleurDe(7, Plancher);
  const double editeur = MeilleurDe(7, [] { return Editeur(ligne); });
  printf("dialog 361 on a CCAM line, opened until painted: %.2f ms; its templates with empty procedures: %.2f ms\n",
         editeur, plancher);
  const int ok = BenchLine("ficheligne", "own_share_vs_floor", plancher > 0 ? (editeur - plancher) / plancher : 0,
                           "ratio", 1.0);
  return ok ? 0 : 2;
}
