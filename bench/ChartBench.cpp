/* bench_chart [folder]: the tooth chart's rebuild and repaint for two
 * patients, of 300 and of 2,000 care lines, among 200,000 lines of SOINS.DAT
 * (a detail in SOINS2.DAT for one line in three), in one run:
 *   1. baseline: the engine reading the patient's lines plainly (SOINS.DAT
 *      by key 0 with each line's SOINS2.DAT and SOINS3.DAT reads);
 *   2. the rebuild (ChargeBufferHistoSchema after a free and reset);
 *   3. the repaint of both schemas (two "bouche" children, 800 x 260).
 * Closing lines: a 300-line rebuild under 50 ms, the chart's own share of a
 * rebuild (rebuild - baseline) at most the baseline, a repaint of both
 * schemas within one frame (16 ms). Exits 2 when one falls short.
 * bench_chart folder tries: each figure the best of `tries` runs (3). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/care/BtrSoin3.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "res/ChartIds.h"

namespace {

const int TOTAL = 200000;
const int32_t PETIT = 5000, GRAND = 6000;   /* the two patients */

double Now() { return BenchNowMs(); }

/* 200,000 lines: 300 for PETIT, 2,000 for GRAND, the rest spread over
 * 10,000 other patients; teeth, kinds and graphic codes vary. */
void Remplit(void)
{
  static const uint8_t dents[] = {11, 16, 21, 26, 36, 46, 14, 24, 3, 52, 47, 31};
  RemplitSoinsBench(
      TOTAL,
      [](int i, soinW *s) {
        int32_t patient = i < 300 ? PETIT : i < 2300 ? GRAND : 10 + i % 10000;
        memcpy(s->codeActe, "SC12  ", 6);
        s->numPatient = patient;
        s->date = 1200101 + (i % 12) * 100 + i % 28;
        s->cabinet = 1;
        s->zones[0] = dents[i % 12];
        if (i % 7 == 0) {
          s->zones[2] = 26;
          s->flags = 0x04;
        }
        s->codeGraphique = (uint16_t)(i % 5 == 0 ? 12 : i % 5 == 1 ? 4 : 0);
        s->styleDessin = 0x21;
        s->couleur = RGB(200, 100, 50);
        s->type = i % 9 == 0 ? '*' : i % 11 == 0 ? 'i' : 'D';
        s->marqueObs = 'N';
        memset(s->libelle, ' ', sizeof s->libelle);
      },
      [](int i, soinW2 *) { return i % 3 == 0; });
}


double Reconstruction(int32_t patient)
{
  GetPatientsState()->client.numero = patient;
  double t0 = Now();
  LibereEtatSchema();
  ResetEtatSchema();
  ChargeBufferHistoSchema();
  return Now() - t0;
}

double Repeint(HWND haut, HWND bas)
{
  const int fois = 20;
  double t0 = Now();
  for (int i = 0; i < fois; i++) {
    InvalidateRect(haut, NULL, FALSE);
    InvalidateRect(bas, NULL, FALSE);
    UpdateWindow(haut);
    UpdateWindow(bas);
  }
  GdiFlush();
  return (Now() - t0) / fois;
}

/* Runs of each figure (three unless the command line asks for more), the
 * best kept: the machine is shared. */
int g_essais = 3;

}  // namespace

int main(int argc, char **argv)
{
  char dossier[MAX_PATH];
  BenchDataFolder(argc, argv, "chart", dossier, sizeof dossier);
  if (argc > 2 && atoi(argv[2]) > 0) g_essais = atoi(argv[2]);
  Vizova_SetDataDir(dossier);
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 0;
  double t0 = Now();
  Remplit();
  printf("fill: %d lines in %.0f ms\n", TOTAL, Now() - t0);

  RegisterBoucheClass(GetModuleHandleA(NULL));
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 820, 560, NULL, NULL, NULL, NULL);
  GetEtatSchema()->ModeSchemaDouble = 1;
  HWND haut = CreateWindowA(ClasseSchemaBouche, "", WS_CHILD | WS_VISIBLE, 10, 10, 800, 260, parent,
                            (HMENU)IDC_SCHEMA_PRINCIPAL, NULL, NULL);
  HWND bas = CreateWindowA(ClasseSchemaBouche, "", WS_CHILD | WS_VISIBLE, 10, 280, 800, 260, parent,
                           (HMENU)IDC_SCHEMA_DOUBLE, NULL, NULL);

  int ok = 1;
  const struct {
    int32_t patient;
    const char *nom;
  } patients[] = {{PETIT, "300"}, {GRAND, "2000"}};
  for (const auto &p : patients) {
    int n = 0;
    double ouverture = 0;
    double base = MeilleurDe(g_essais, [&] { return LectureSimpleSoins(p.patient, &n, &ouverture); });
    double rebuild = MeilleurDe(g_essais, [&] { return Reconstruction(p.patient); });
    double repaint = MeilleurDe(g_essais, [&] { return Repeint(haut, bas); });
    double part = rebuild - base;
    printf("patient of %d lines: plain read %.2f ms (opening the files %.2f ms), rebuild %.2f ms (chart's share %.2f ms), repaint of both schemas %.2f ms\n",
           n, base, ouverture, rebuild, part, repaint);
    std::string f = std::string("rebuild_") + p.nom;
    if (p.patient == PETIT) ok &= BenchLine("chart", f.c_str(), rebuild, "ms", 50);
    ok &= BenchLine("chart", (std::string("rebuild_share_vs_plain_read_") + p.nom).c_str(), base > 0 ? part / base : 0, "ratio", 1.0);
    ok &= BenchLine("chart", (std::string("repaint_both_schemas_") + p.nom).c_str(), repaint, "ms", 16);
  }
  DestroyWindow(parent);
  return ok ? 0 : 2;
}
