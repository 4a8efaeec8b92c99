/* bench_actes [folder]: filling an act list over a catalogue of 1,500 acts
 * (1,000 coded in CCAM, 40 families), in one run:
 *   1. baseline: the plain scan of the practice's acts by key 1;
 *   2. FillActesList for all families with a search text and the
 *      eligibility test for the teeth being entered (the billing stand-ins
 *      answer from the reference tables), into a sorted owner-drawn list.
 * Closing lines: a fill under 100 ms, and its ratio to the plain scan it
 * rests on (at most 10: the list's own work stays of the scan's order).
 * Then where the time goes: the same fill without the eligibility test, and
 * without the search either. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/acts/ActesListe.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchActes.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"

namespace {

const char RECHERCHE[] = "DENT";

using namespace bench_actes;

void Remplit(void)
{
  RemplitCatalogue('A', [](NactePara *a, int i) {
    if (i >= CCAM) {
      memcpy(a->lettreCle, "SC   ", 5);
      a->coef1 = 1200;
    }
    a->montant1 = 2000 + i;
    a->euro = 'O';
  });
}

double Parcours(int *n) { return ParcoursCatalogue(n); }

/* The dialog side of the list: its order and the release of its blocks. */
LRESULT CALLBACK ParentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMPAREITEM) return CompareActesListeItems(w, (const COMPAREITEMSTRUCT *)lp);
  if (msg == WM_DELETEITEM) {
    LibereActeListeItem((const DELETEITEMSTRUCT *)lp);
    return TRUE;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

double Remplissage(HWND list, int *n, int *montres, int eligibilite = 1)
{
  const double t0 = BenchNowMs();
  *n = FillActesList(list, NULL, 0, 0, eligibilite);
  const double t = BenchNowMs() - t0;
  *montres = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dossier = BenchFolder(argc, argv, ("bench_actes_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  double t0 = BenchNowMs();
  Remplit();
  printf("catalogue: %d acts (%d CCAM, %d families) in %.0f ms\n", ACTES, CCAM, FAMILLES, BenchNowMs() - t0);

  /* The teeth being entered: 16; a patient born in 1990. */
  memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
  ((soinW *)LigneSaisieActe())->zones[0] = 16;
  ((soinW *)LigneSaisieActe())->masqueDents = 1u << 5;
  ClientCourant()->dateNaissance = 900101;

  WNDCLASSA wc = {};
  wc.lpfnWndProc = ParentProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchActes";
  RegisterClassA(&wc);
  HWND parent = CreateWindowA("BenchActes", "", WS_POPUP, 0, 0, 600, 400, NULL, NULL, NULL, NULL);
  CreateWindowA("EDIT", RECHERCHE, WS_CHILD, 0, 0, 100, 20, parent, (HMENU)IDC_ACTES_RECHERCHE, NULL, NULL);
  CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 20, 10, 10, parent, (HMENU)IDC_ACTES_MASQUER, NULL,
                NULL);
  CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 30, 10, 10, parent, (HMENU)IDC_ACTES_TRI_CODE, NULL,
                NULL);
  HWND list = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT, 0, 40, 580, 340, parent,
                            (HMENU)IDC_ACTES_LISTE, NULL, NULL);

  int lus = 0, n = 0, montres = 0;
  const double base = MeilleurDe(5, [&] { return Parcours(&lus); });
  const double fill = MeilleurDe(5, [&] { return Remplissage(list, &n, &montres); });
  int ineligibles = 0;
  for (int i = 0; i < montres; i++) ineligibles += !GetActeListeItem(list, i)->eligible;
  printf("plain key-1 scan of %d acts: %.2f ms; fill of %d acts read, %d shown, %d of them greyed (search \"%s\", "
         "eligibility): %.2f ms\n",
         lus, base, n, montres, ineligibles, RECHERCHE, fill);
  /* Where the time goes: without the eligibility test, then without the search either. */
  const double sansEligibilite = MeilleurDe(5, [&] { return Remplissage(list, &n, &montres, 0); });
  SetDlgItemTextA(parent, IDC_ACTES_RECHERCHE, "");
  const double simple = MeilleurDe(5, [&] { return Remplissage(list, &n, &montres, 0); });
  printf("the same fill without the eligibility test: %.2f ms; without the search either (%d shown): %.2f ms\n",
         sansEligibilite, montres, simple);
  int ok = BenchLine("actes", "fill_all_search_eligibility", fill, "ms", 100);
  ok &= BenchLine("actes", "fill_vs_plain_scan", base > 0 ? fill / base : 0, "ratio", 10);
  DestroyWindow(parent);
  return ok ? 0 : 2;
}
