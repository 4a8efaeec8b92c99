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
#include "C/frame/tables/ActeLookups.h"
#include "C/frame/tables/ActeSoinState.h"
#include "C/frame/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"

namespace {

const int ACTES = 1500, CCAM = 1000, FAMILLES = 40;
const char RECHERCHE[] = "DENT";

/* CCAM codes of the reference tables, with and without tooth rules. */
const char *const kCodes[] = {"HBQK389", "HBQK191", "HBMD053", "HBMD049", "HBMD058", "HBFD008", "HBFD006",
                              "HBLD038", "HBLD634", "HBLD073", "HBLD350", "HBGD036", "HBJD001", "HBBD005",
                              "HBLD090", "HBQK002", "HBFD019", "HBLD158"};
const char *const kLibelles[] = {"Couronne", "Soin", "Radio", "Extraction", "Detartrage", "Inlay", "Bridge",
                                 "Pulpectomie"};

void Remplit(void)
{
  OpenBtrActePara();
  BtrActeParaOperation(B_BEGIN_TRANS, 0);
  NactePara *a = GetNactePara();
  for (int i = 0; i < ACTES; i++) {
    InitNactePara(a);
    char code[8];
    snprintf(code, sizeof code, "A%05d", i);
    memcpy(a->code, code, 6);
    char famille[3];
    snprintf(famille, sizeof famille, "%02d", 1 + i % FAMILLES);
    memcpy(a->famille, famille, 2);
    a->cabinet = 1;
    char libelle[32];
    snprintf(libelle, sizeof libelle, "%s %04d", kLibelles[i % 8], i);
    memset(a->libelle, ' ', sizeof a->libelle);
    memcpy(a->libelle, libelle, strlen(libelle));
    if (i < CCAM) {
      a->marqueCCAM = ACTE_MARQUE_CCAM;
      memset(a->codeCCAM, 0, sizeof a->codeCCAM);
      memcpy(a->codeCCAM, kCodes[i % (sizeof kCodes / sizeof kCodes[0])], 7);
    } else {
      memcpy(a->lettreCle, "SC   ", 5);
      a->coef1 = 1200;
    }
    a->montant1 = 2000 + i;
    a->euro = 'O';
    if (i % 50 == 0) a->flagsDessin |= ACTE_CACHE;
    ActeParaKey *k = GetActeParaKey();
    memset(k, 0, sizeof *k);
    k->cabinet = 1;
    memcpy(k->code, a->code, 6);
    BtrActeParaOperation(B_INSERT, 0);
  }
  BtrActeParaOperation(B_END_TRANS, 0);
  BtrActeParaOperation(B_CLOSE, 0);
}

/* The plain scan: the practice's acts by key 1. */
double Parcours(int *n)
{
  const double t0 = BenchNowMs();
  *n = 0;
  if (!OpenBtrActePara()) return 0;
  ActeParaKey *k = GetActeParaKey();
  memset(k, 0, sizeof *k);
  k->cabinet = 1;
  memcpy(k->code, "00", 2);
  for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK && GetNactePara()->cabinet == 1;
       st = BtrActeParaOperation(B_GET_NEXT, 1))
    (*n)++;
  BtrActeParaOperation(B_CLOSE, 0);
  return BenchNowMs() - t0;
}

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

template <typename F> double Meilleur(F f)
{
  double best = 1e30;
  for (int i = 0; i < 5; i++) {
    const double t = f();
    if (t < best) best = t;
  }
  return best;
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
  const double base = Meilleur([&] { return Parcours(&lus); });
  const double fill = Meilleur([&] { return Remplissage(list, &n, &montres); });
  int ineligibles = 0;
  for (int i = 0; i < montres; i++) ineligibles += !GetActeListeItem(list, i)->eligible;
  printf("plain key-1 scan of %d acts: %.2f ms; fill of %d acts read, %d shown, %d of them greyed (search \"%s\", "
         "eligibility): %.2f ms\n",
         lus, base, n, montres, ineligibles, RECHERCHE, fill);
  /* Where the time goes: without the eligibility test, then without the search either. */
  const double sansEligibilite = Meilleur([&] { return Remplissage(list, &n, &montres, 0); });
  SetDlgItemTextA(parent, IDC_ACTES_RECHERCHE, "");
  const double simple = Meilleur([&] { return Remplissage(list, &n, &montres, 0); });
  printf("the same fill without the eligibility test: %.2f ms; without the search either (%d shown): %.2f ms\n",
         sansEligibilite, montres, simple);
  int ok = BenchLine("actes", "fill_all_search_eligibility", fill, "ms", 100);
  ok &= BenchLine("actes", "fill_vs_plain_scan", base > 0 ? fill / base : 0, "ratio", 10);
  DestroyWindow(parent);
  return ok ? 0 : 2;
}
