/* bench_correspondants: the correspondents of a file of 5,000, in one run:
 *   1. page 209 of the patient form filled again for a new current patient
 *      (SetCorrespondantLabels: the category combo, the list of 5,000 read in
 *      key-2 order, the four slots), against its floor: the same controls of
 *      the same template filled with the same texts by a procedure that does
 *      nothing else, plus the engine walking the same records plainly;
 *   2. dialog 110 opened (categories, list, the first record shown) until
 *      its procedure hands it to the user, against the same floor.
 * Closing lines: each share (the time above its floor) at most the floor
 * itself, the refill's share under 50 ms. Exits 2 when one falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/DialogScript.h"
#include "C/patients/CorrespondantsDlg.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"
#include "res/PatientsIds.h"
#include "tests/support/TestSupport.h"

namespace {

const int TOTAL = 5000;
const char *const kCategories[] = {"MEDECIN", "LABORATOIRE", "ORTHODONTISTE", "RADIOLOGUE", "KINE"};

void Put(char *f, size_t n, const char *t)
{
  memset(f, ' ', n);
  memcpy(f, t, strnlen(t, n));
}

void Remplit(void)
{
  BtrCorr t(NULL);
  t.Open(0, 1);
  for (int i = 1; i <= TOTAL; i++) {
    CORRESPW c;
    memset(&c, 0, sizeof c);
    c.numero = i;
    char nom[24];
    snprintf(nom, sizeof nom, "NOM%05d", (i * 7919) % 100000);
    Put(c.categorie, sizeof c.categorie, kCategories[i % 5]);
    Put(c.civilite, 3, "DR");
    Put(c.nom, 20, nom);
    Put(c.prenom, 20, "Prenom");
    Put(c.ville, 30, "LYON");
    memcpy(t.pRec, &c, sizeof c);
    t.RecLen = sizeof c;
    t.Index(B_INSERT, 0, 0);
  }
}

INT_PTR CALLBACK Rien(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

/* The floor: the engine walking the 5,000 records by key 2, and the same
 * texts put into the same controls of a page that does nothing else. */
double Plancher(HWND hote, UINT templ)
{
  return BenchBestOf(5, [hote, templ] {
    std::vector<std::string> textes;
    BtrCorr t(NULL);
    t.Open(0, 1);
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    int st = t.Index(B_GET_GE, CORR_KEY_LISTE, 0);
    while (st == B_OK) {
      textes.push_back(TexteListeCorrespondant(*(const CORRESPW *)t.pRec));
      st = t.Index(B_GET_NEXT, CORR_KEY_LISTE, 0);
    }
    HWND p = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(templ), hote, Rien, 0);
    HWND list = GetDlgItem(p, IDC_CORR_LISTE), filtre = GetDlgItem(p, IDC_CORR_FILTRE);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (const std::string &s : textes) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)s.c_str());
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    for (const char *c : kCategories) SendMessageA(filtre, CB_ADDSTRING, 0, (LPARAM)c);
    for (int i = 0; i < 4; i++) SetDlgItemTextA(p, IDC_CORR_SLOT1 + i, "MEDECIN");
    DestroyWindow(p);
  });
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = argc > 1 ? std::string(argv[1]) : FreshDataDir("bench-correspondants");
  Vizova_SetDataDir(dir.c_str());
  LoadTestResources();
  Remplit();
  CLIENTW *c = ClientCourant();
  c->numero = 1;
  for (int i = 0; i < 4; i++) c->corresp[i].numero = 100 + i * 1000;

  HWND hote = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 800, 600, NULL, NULL, NULL, NULL);
  HWND page = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_PAGE_CORRESP), hote,
                                 CorrespondantsPage_DlgProc, 0);
  const double refill = BenchBestOf(5, [page] { SetCorrespondantLabels(page, FALSE); });
  const double plancher209 = Plancher(hote, IDD_PAGE_CORRESP);
  DestroyWindow(page);

  double ouverture = 1e30;
  for (int i = 0; i < 5; i++) {
    DialogScript_Begin();
    const double t0 = BenchNowMs();
    static double t1;
    DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND) { t1 = BenchNowMs(); }, IDCANCEL);
    ShowFichierCorrespondants(hote);
    DialogScript_End(NULL);
    if (t1 - t0 < ouverture) ouverture = t1 - t0;
  }
  const double plancher110 = Plancher(hote, IDD_FICHIER_CORRESPONDANTS);

  printf("page 209 refill %.1f ms (floor %.1f), dialog 110 opening %.1f ms (floor %.1f), %d correspondents\n",
         refill, plancher209, ouverture, plancher110, TOTAL);
  /* Our share: what the procedure costs above the floor. */
  const double part209 = refill - plancher209, part110 = ouverture - plancher110;
  int ok = BenchLine("correspondants", "refill_209_share_ms", part209, "ms", 50);
  ok &= BenchLine("correspondants", "refill_209_share_vs_floor", part209 / plancher209, "ratio", 1);
  ok &= BenchLine("correspondants", "open_110_share_vs_floor", part110 / plancher110, "ratio", 1);
  DestroyWindow(hote);
  return ok ? 0 : 2;
}
