/* bench_devis_fenetres [folder [tries]]: opening a quote of four
 * propositions of 40 lines each in the quote dialog, from its OK command to
 * every proposition window painted with its totals (the lines read from the
 * quote files, each with its detail and an observation, drawn in the
 * columns of the window). Baseline: the same four lists filled with no
 * window shown (RemplitListeProposition into hidden windows). The
 * platform's share, in the same run: four windows of the same template
 * with a procedure that does nothing, created, placed, shown and painted
 * (the controls and the top-level windows alone, as the system makes and
 * paints them). Closing line: the opening under 300 ms. Exits 2 when it
 * falls short. Each figure is the best of `tries` runs (3). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/QuotesServices.h"
#include "bench/BenchDevis.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/QuotesIds.h"
#include "tests/support/TestSupport.h"

namespace {

const int PROPOSITIONS = 4, LIGNES = 40;
const int32_t PATIENT = 5000, JOUR = 1240315;
const int DEVIS = 3;

void Remplit(void)
{
  static const uint8_t dents[] = {11, 16, 21, 26, 36, 46, 14, 24, 0, 47, 31};
  int st;
  BtrDevis *d = OpenTable<BtrDevis>(&st);
  BtrDevis2 *d2 = OpenTable<BtrDevis2>(&st);
  for (int p = 1; p <= PROPOSITIONS; p++)
    for (int l = 1; l <= LIGNES; l++) {
      DevisRec r;
      memset(&r, 0, sizeof r);
      r.key = CleDevis(1, PATIENT, DEVIS, p, JOUR, l);
      memcpy(r.soin.codeActe, "SC12  ", 6);
      r.soin.numPatient = PATIENT;
      r.soin.cabinet = 1;
      r.soin.date = JOUR;
      r.soin.zones[0] = dents[l % 11];
      r.soin.colonne = 'S';
      r.soin.montantS = 1000 + l * 10;
      r.soin.duree = 800;
      r.soin.numSoin = l;
      r.soin.euro = 'O';
      memset(r.soin.libelle, ' ', 20);
      memcpy(r.soin.libelle, "Soin conservateur", 17);
      memcpy(r.soin.lettreCle, "SC   ", 5);
      r.soin.coef = 1200;
      memcpy(d->pRec, &r, sizeof r);
      d->RecLen = DEVIS_LEN;
      if (d->Index(B_INSERT, 0, 0) != B_OK) continue;
      Devis2Rec r2;
      memset(&r2, 0, sizeof r2);
      r2.key = r.key;
      r2.calcule = 'O';
      r2.soin3.codeDessin = 255;
      memcpy(d2->pRec, &r2, sizeof r2);
      d2->RecLen = DEVIS2_LEN;
      d2->Index(B_INSERT, 0, 0);
      char texte[80];
      snprintf(texte, sizeof texte, "Observation de la ligne %d de la proposition %d", l, p);
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(texte) + 1);
      memcpy(GlobalLock(h), texte, strlen(texte) + 1);
      GlobalUnlock(h);
      EcritObsDevis(&r.key, h, 100);
      GlobalFree(h);
    }
  delete d;
  delete d2;
}

/* OK to every window painted: the windows opened and filled, then painted. */
double Ouverture(HWND dialogue)
{
  double t0 = BenchNowMs();
  OuvreFenetresDevis(dialogue);
  EtatDevis *e = GetEtatDevis();
  for (HWND w : e->FenetresProposition)
    if (w) RedrawWindow(w, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN); /* what is still to paint */
  double t = BenchNowMs() - t0;
  for (HWND &w : e->FenetresProposition)
    if (w) DestroyWindow(w);
  e->NbFenetresProposition = 0;
  BenchPump();
  return t;
}

/* The same four lists filled into windows never shown. */
double Remplissage(HWND fenetres[PROPOSITIONS])
{
  double t0 = BenchNowMs();
  OpenDevisFiles();
  for (int p = 0; p < PROPOSITIONS; p++) RemplitListeProposition(fenetres[p], DEVIS, (int16_t)(p + 1));
  CloseDevisFiles();
  return BenchNowMs() - t0;
}

INT_PTR CALLBACK ProcedureVide(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

/* Four windows of template 134 that nothing fills nor paints but the system. */
double FenetresVides(HWND dialogue)
{
  double t0 = BenchNowMs();
  HWND w[PROPOSITIONS];
  for (int p = 0; p < PROPOSITIONS; p++) {
    w[p] = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_DEVIS_PROPOSITION), dialogue, ProcedureVide, 0);
    SetWindowPos(w[p], NULL, 24 * p, 24 * p, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(w[p], SW_SHOW);
    UpdateWindow(w[p]);
  }
  double t = BenchNowMs() - t0;
  for (HWND f : w)
    if (f) DestroyWindow(f);
  BenchPump();
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_devis_fenetres");
  int essais = argc > 2 && atoi(argv[2]) > 0 ? atoi(argv[2]) : 3;
  PrepareEtatDevisBench(dossier, PATIENT);
  Remplit();
  HWND dialogue = OuvreDialogueDevisBench();
  if (!dialogue) return 1;

  HWND cachees[PROPOSITIONS];
  for (int p = 0; p < PROPOSITIONS; p++) {
    cachees[p] = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_DEVIS_PROPOSITION), dialogue,
                                    PropositionDevisProc, (LPARAM)(DEVIS * 65536 + p + 1));
    SetPropA(cachees[p], MAKEINTATOM(PROP_DEVIS_NUMERO), (HANDLE)(INT_PTR)DEVIS);
  }
  double base = MeilleurDe(essais, [&] { return Remplissage(cachees); });
  double ouverture = MeilleurDe(essais, [&] { return Ouverture(dialogue); });
  double vides = MeilleurDe(essais, [&] { return FenetresVides(dialogue); });
  printf("quote of %d x %d lines: lists filled alone %.2f ms, opened and painted %.2f ms\n", PROPOSITIONS, LIGNES, base,
         ouverture);
  printf("the platform alone: %d windows of the template created, shown and painted with nothing of ours %.2f ms; "
         "with the lists filled alone %.2f ms\n",
         PROPOSITIONS, vides, vides + base);
  int ok = BenchLine("devis_fenetres", "open_4x40_painted", ouverture, "ms", 300);
  BenchLine("devis_fenetres", "open_vs_fill_alone", base > 0 ? ouverture / base : 0, "ratio", 1e9);
  BenchLine("devis_fenetres", "platform_windows_alone", vides, "ms", 1e9);
  BenchLine("devis_fenetres", "platform_plus_fill", vides + base, "ms", 1e9);
  for (HWND w : cachees) DestroyWindow(w);
  DestroyWindow(dialogue);
  OublieClasseProposition();
  return ok ? 0 : 2;
}
