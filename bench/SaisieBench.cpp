/* bench_saisie [folder]: refilling the act-entry pane's list 517 after a
 * filter or search change, over a catalogue of 1,500 acts (1,000 coded in
 * CCAM, 40 families, descriptors on a third of them), in one run:
 *   1. baseline: the plain scan of the practice's acts by key 1;
 *   2. RemplitListeActes for all families with the eligibility test for
 *      the teeth selected, after a search change, then after a tooth-group
 *      change, then after a faces change (the CCAM wordings from the
 *      printing module of the bin folder, the checks from the billing
 *      stand-ins).
 * Closing lines: each refill under 100 ms (the search refill's ratio to the
 * plain scan printed before them). Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/chart/ActesSaisie.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchActes.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ChartIds.h"

namespace {

using namespace bench_actes;

void Remplit(void)
{
  RemplitCatalogue('S', [](NactePara *a, int i) {
    if (i % 3 == 0) a->styleMot = (uint16_t)((1 + i % 3) << 1 | (1 + i % 5) << 4 | (1 + i % 6) << 10);
    a->octet76 = i % 2 ? 'O' : 'N';
    a->dentDefaut = 16;
  });
}

double Parcours(int *n) { return ParcoursCatalogue(n); }

LRESULT CALLBACK PaneProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_DELETEITEM) {
    LibereItemActe((ItemActe *)((const DELETEITEMSTRUCT *)lp)->itemData);
    return TRUE;
  }
  if (msg == WM_MEASUREITEM) {
    ((MEASUREITEMSTRUCT *)lp)->itemHeight = 34;
    return TRUE;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

double Refill(HWND list, const char *recherche, int faces, int groupe, int *n, int *montres)
{
  char texte[32];
  strcpy(texte, recherche);
  const double t0 = BenchNowMs();
  *n = RemplitListeActes(list, 0, texte, faces, groupe, 0, 1);
  const double t = BenchNowMs() - t0;
  *montres = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dossier = BenchFolder(argc, argv, ("bench_saisie_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dossier.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  double t0 = BenchNowMs();
  Remplit();
  printf("catalogue: %d acts (%d CCAM, %d families) in %.0f ms\n", ACTES, CCAM, FAMILLES, BenchNowMs() - t0);
  ClientCourant()->dateNaissance = 900101;

  WNDCLASSA wc = {};
  wc.lpfnWndProc = PaneProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchSaisie";
  RegisterClassA(&wc);
  HWND pane = CreateWindowA("BenchSaisie", "", WS_POPUP, 0, 0, 300, 600, NULL, NULL, NULL, NULL);
  for (int id : {IDC_SAISIE_MASQUER, IDC_SAISIE_TRI_CODE, IDC_SAISIE_TRI_POSITION, IDC_SAISIE_TOUTES})
    CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, pane, (HMENU)(INT_PTR)id, NULL, NULL);
  HWND list = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT, 0, 20, 280, 560, pane,
                            (HMENU)IDC_SAISIE_LISTE, NULL, NULL);

  int lus = 0, n = 0, montres = 0;
  const double base = MeilleurDe(5, [&] { return Parcours(&lus); });
  const double recherche = MeilleurDe(5, [&] { return Refill(list, "dent", 0, 0, &n, &montres); });
  printf("plain key-1 scan of %d acts: %.2f ms; refill after a search change (\"dent\", %d passed the filters, "
         "%d shown): %.2f ms\n",
         lus, base, n, montres, recherche);
  const double groupe = MeilleurDe(5, [&] { return Refill(list, "", 0, 4, &n, &montres); });
  printf("refill after a tooth-group change (molaire, %d shown): %.2f ms\n", montres, groupe);
  const double faces = MeilleurDe(5, [&] { return Refill(list, "", 2, 0, &n, &montres); });
  printf("refill after a faces change (2 faces, %d shown): %.2f ms\n", montres, faces);
  const double tout = MeilleurDe(5, [&] { return Refill(list, "", 0, 0, &n, &montres); });
  printf("refill of every act (%d shown): %.2f ms\n", montres, tout);
  int ok = BenchLine("saisie", "refill_search_eligibility", recherche, "ms", 100);
  ok &= BenchLine("saisie", "refill_group_eligibility", groupe, "ms", 100);
  ok &= BenchLine("saisie", "refill_faces_eligibility", faces, "ms", 100);
  ok &= BenchLine("saisie", "refill_all_eligibility", tout, "ms", 100);
  printf("the search refill against the plain scan it rests on: %.1f times\n", base > 0 ? recherche / base : 0);
  DestroyWindow(pane);
  return ok ? 0 : 2;
}
