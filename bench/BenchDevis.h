/* What the quote benchmarks share: the data folder and the current
 * practice and patient set, and the quote dialog opened on its first
 * quote. */
#ifndef BENCH_BENCHDEVIS_H
#define BENCH_BENCHDEVIS_H

#include <windows.h>
#include <stdio.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DialogueDevis.h"
#include "C/tables/ActeSoinState.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/QuotesIds.h"
#include "tests/support/TestSupport.h"

inline void PrepareEtatDevisBench(const std::string &dossier, int32_t patient)
{
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  GetPatientsState()->client.numero = patient;
}

/* The quote dialog shown with its first quote selected; null after a
 * message when the resource library or the dialog is missing. */
inline HWND OuvreDialogueDevisBench(void)
{
  if (!LoadTestResources()) {
    printf("no resource library beside the benchmark\n");
    return NULL;
  }
  EnregistreClasseProposition();
  HWND dialogue = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_DEVIS), NULL, DevisDlgProc, 0);
  if (!dialogue) {
    printf("the quote dialog did not open\n");
    return NULL;
  }
  ShowWindow(dialogue, SW_SHOW);
  SendDlgItemMessageA(dialogue, IDC_DEVIS_LISTE_DEVIS, LB_SETCURSEL, 0, 0);
  BenchPump();
  return dialogue;
}

#endif
