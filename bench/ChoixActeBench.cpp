/* bench_choixacte [folder]: the act-choice dialog 122 over a catalogue of
 * 1,500 acts in 40 families, in one run:
 *   ours:  the dialog opened, a family's acts listed (Enter on the family
 *          side) and the dialog painted, then closed;
 *   floor: template 122 created and painted by a procedure that does
 *          nothing, plus the plain key-1 scan of that family's acts.
 * Closing line: our share (ours less the floor) at most the floor.
 * Exits 2 when the figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/acts/ActesListe.h"
#include "C/acts/ActsLaterDevis.h"
#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "bench/BenchActes.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ActsIds.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace bench_actes;

const int FAMILLE = 7;

void Peint(HWND dlg)
{
  ShowWindow(dlg, SW_SHOWNA);
  BenchPaintAll(dlg);
}

/* Ours: open, list family FAMILLE, paint, close; the acts listed in *n. */
double Ouvre(int *n)
{
  char tampon[16] = "";
  const double t0 = BenchNowMs();
  HWND dlg = CreateModelessDialogParam(NULL, IDD_CHOIX_ACTE, NULL, ChoixActeDlgProc, (LPARAM)tampon);
  if (!dlg) return 0;
  HWND familles = GetDlgItem(dlg, IDC_ACTES_FAMILLES);
  SetFocus(familles);
  SendMessageA(familles, LB_SETCURSEL, (WPARAM)FindListItemByNum(familles, FAMILLE, 0), 0);
  SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  Peint(dlg);
  *n = (int)SendDlgItemMessageA(dlg, IDC_ACTES_LISTE, LB_GETCOUNT, 0, 0);
  DestroyWindow(dlg);
  return BenchNowMs() - t0;
}

/* The floor: the template by a do-nothing procedure, and the family's plain scan. */
double Plancher(int *n)
{
  const double t0 = BenchNowMs();
  HWND dlg = CreateDialogParamA(GetAppHandles()->hResInst, MAKEINTRESOURCEA(IDD_CHOIX_ACTE), NULL, BenchEmptyDlgProc, 0);
  if (!dlg) return 0;
  Peint(dlg);
  DestroyWindow(dlg);
  *n = 0;
  if (OpenBtrActePara()) {
    CleFamilleActePara(1, FAMILLE);
    for (int st = BtrActeParaOperation(B_GET_GE, 1); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 1)) {
      const NactePara *a = GetNactePara();
      if (a->cabinet != 1 || (a->famille[0] - '0') * 10 + (a->famille[1] - '0') != FAMILLE) break;
      (*n)++;
    }
    BtrActeParaOperation(B_CLOSE, 0);
  }
  return BenchNowMs() - t0;
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dossier = BenchFolder(argc, argv, ("bench_choixacte_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dossier.c_str());
  LoadTestResources();
  UpdateSystemDrawColours();
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  HMODULE bmp = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
  GetAppHandles()->hBmpInst = bmp;
  for (int f = 1; f <= FAMILLES; f++) {
    char nom[24];
    snprintf(nom, sizeof nom, "Famille %02d", f);
    AjouteFamille(nom, 1 + f % 12, f);
  }
  RemplitCatalogue('A', [](NactePara *a, int) { a->euro = 'O'; });
  memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
  WriteProfileSetting("Actes", "Masquer actes in\xe9ligibles", "0");

  int nous = 0, plancher = 0;
  const double t = MeilleurDe(5, [&] { return Ouvre(&nous); });
  const double p = MeilleurDe(5, [&] { return Plancher(&plancher); });
  printf("dialog 122 opened, family %d listed (%d acts) and painted: %.2f ms; floor (template by a do-nothing "
         "procedure, painted, and the plain scan of the family's %d acts): %.2f ms\n",
         FAMILLE, nous, t, plancher, p);
  const int ok = BenchLine("choixacte", "share_vs_floor", p > 0 ? (t - p) / p : 0, "ratio", 1);
  if (bmp) FreeLibrary(bmp);
  return ok && nous > 0 ? 0 : 2;
}
