/* bench_inscritacte [folder [tries]]: entering an act on the tooth chart for
 * a patient of 300 care lines among 50,000 lines of SOINS.DAT (one in three
 * with a detail in SOINS2.DAT), on the real chart window (900 x 700, act
 * entry open, a plain act of the catalogue chosen that asks no question),
 * in one run:
 *   1. the entry: the press and release on tooth 16 of the main schema sent
 *      to the window, the line written, the chart rebuilt and what the entry
 *      made invalid repainted (each run adds one line);
 *   2. baseline: the chart's rebuild alone (ChargeBufferHistoSchema after a
 *      free and reset) and the repaint of the chart's schemas;
 *   3. what no entry can do without: one care line and its detail written
 *      alone (InsereLigneSoin, the whole-line insert the entry uses; each
 *      file's write is committed to the disk), removed again untimed.
 * Closing lines: the entry under 100 ms, the entry's own share (entry -
 * baseline) under a third of the entry. Any box or dialog met is refused
 * and counted: the run fails (exit 1) when one came. Exits 2 when a figure
 * falls short. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/acts/Familles.h"
#include "C/care/LigneSoinComplete.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/DialogScript.h"
#include "C/frame/Dates.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchChart.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "res/ChartIds.h"
#include "tests/chart/PointDent.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

const int TOTAL = 50000;
const int32_t PATIENT = 5000;
int g_essais = 5;

double Now() { return BenchNowMs(); }

/* 50,000 lines: the patient's 300 first, the rest over 4,000 others. */
void RemplitSoins(void)
{
  static const uint8_t dents[] = {11, 16, 21, 26, 36, 46, 14, 24, 3, 52, 47, 31};
  RemplitSoinsBench(
      TOTAL,
      [](int i, soinW *s) {
        s->numPatient = i < 300 ? PATIENT : 10 + i % 4000;
        memcpy(s->codeActe, "SC12  ", 6);
        s->date = 1200101 + (i % 12) * 100 + i % 28;
        s->cabinet = 1;
        s->zones[0] = dents[i % 12];
        s->codeGraphique = (uint16_t)(i % 5 == 0 ? 12 : i % 5 == 1 ? 4 : 0);
        s->styleDessin = 0x21;
        s->couleur = RGB(200, 100, 50);
        s->type = i % 9 == 0 ? '*' : 'D';
        s->marqueObs = 'N';
        memset(s->libelle, ' ', sizeof s->libelle);
        memcpy(s->lettreCle, "SC   ", 5);
      },
      [](int i, soinW2 *) { return i % 3 == 0; });
}

/* Practice 1 in CONST_W.DAT, the patient in CLIENTS.DAT, one family and one
 * plain act (no CCAM code, no faces asked, no arch) in the catalogue. */
int PoseDonnees(void)
{
  if (!PoseCabinetEtPatientBench(PATIENT)) return 0;
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, "SC12  ", 6);
  memcpy(a->famille, "01", 2);
  a->cabinet = 1;
  memset(a->libelle, ' ', sizeof a->libelle);
  memcpy(a->libelle, "Soin conservateur", 17);
  a->octet76 = 'N';
  a->codeGraphique = 12;
  a->styleDessin = 0x21;
  a->couleur = RGB(40, 90, 200);
  if (WriteActePara(a->code, 0) != 0) return 0;
  WriteProfileSetting("BoucheSaisie", "Famille", "1");
  return QschmLoad();
}

int NbLignesPatient(void)
{
  int n = 0;
  double ouverture;
  LectureSimpleSoins(PATIENT, &n, &ouverture);
  return n;
}

/* The press and release on the point, to the chart repainted; *appui the
 * press's part (the act loaded again, the tooth highlighted). */
double Saisie(HWND chart, HWND schema, POINT p, double *appui)
{
  const LPARAM l = MAKELPARAM(p.x, p.y);
  const double t0 = Now();
  SendMessageA(schema, WM_LBUTTONDOWN, MK_LBUTTON, l);
  const double t1 = Now();
  SendMessageA(schema, WM_LBUTTONUP, 0, l);
  RedrawWindow(chart, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  const double t = Now() - t0;
  if (t1 - t0 < *appui) *appui = t1 - t0;
  BenchPump();
  return t;
}

/* The chart's rebuild and the repaint of its schemas. */
double Reconstruction(HWND chart)
{
  const double t0 = Now();
  LibereEtatSchema();
  ResetEtatSchema();
  ChargeBufferHistoSchema();
  for (int id : {IDC_SCHEMA_PRINCIPAL, IDC_SCHEMA_DOUBLE})
    if (HWND w = GetDlgItem(chart, id)) InvalidateRect(w, NULL, FALSE);
  RedrawWindow(chart, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  return Now() - t0;
}

/* One line of the patient and its detail written as the entry writes them. */
double EcritureSeule(void)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  soinW &s = l.soin;
  memcpy(s.codeActe, "SC12  ", 6);
  s.numPatient = PATIENT;
  s.date = TodayPacked();
  s.cabinet = 1;
  s.zones[0] = 16;
  s.type = 'D';
  s.colonne = 'S';
  s.euro = 'O';
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, "Soin conservateur", 17);
  memcpy(s.lettreCle, "SC   ", 5);
  if (!OpenBtrSoin()) return -1;
  const double t0 = Now();
  const int ok = InsereLigneSoin(&l, NULL, 0);
  const double t = Now() - t0;
  if (ok) SupprimeLigneSoin(l.soin.date, l.soin.numSoin);
  BtrSoinOperation(B_CLOSE, 0);
  return ok ? t : -1;
}

}  // namespace

int main(int argc, char **argv)
{
  /* a folder of its own, empty: the data are made afresh on each run */
  DebutBenchChart(argc, argv, "bench_inscritacte", &g_essais);

  double t0 = Now();
  RemplitSoins();
  if (!PoseDonnees()) {
    printf("bench: the data could not be set up\n");
    return 1;
  }
  printf("fill: %d lines in %.0f ms\n", TOTAL, Now() - t0);

  if (InitBoucheMain(1) != 1 || !GetChartWindow()) {
    printf("bench: the chart did not open\n");
    return 1;
  }
  HWND chart = GetChartWindow();
  SetWindowPos(chart, NULL, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE);
  BenchPump();
  SendMessageA(chart, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_SAISIE, BN_CLICKED), (LPARAM)GetDlgItem(chart, IDC_BOUCHE_SAISIE));
  BenchPump();
  HWND pane = GetFenetreSaisieActe();
  HWND liste = pane ? GetDlgItem(pane, IDC_SAISIE_LISTE) : NULL;
  if (!liste || SendMessageA(liste, LB_SETCURSEL, 0, 0) == LB_ERR) {
    printf("bench: no act in the entry pane\n");
    return 1;
  }
  SendMessageA(pane, WM_COMMAND, MAKEWPARAM(IDC_SAISIE_LISTE, LBN_SELCHANGE), (LPARAM)liste);
  BenchPump();
  HWND schema = GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL);
  const POINT p = PointSurDent(schema, 0, 5);
  if (p.x < 0) {
    printf("bench: tooth 16 not found on the chart\n");
    return 1;
  }

  const int avant = NbLignesPatient();
  double appui = 1e30;
  const double saisie = MeilleurDe(g_essais, [&] { return Saisie(chart, schema, p, &appui); });
  const int apres = NbLignesPatient();
  const double base = MeilleurDe(g_essais, [&] { return Reconstruction(chart); });
  const double ecriture = MeilleurDe(g_essais, [&] { return EcritureSeule(); });

  std::string problemes;
  const bool sansBoite = QxMsgScript_End(&problemes);
  const bool sansDialogue = DialogScript_End(&problemes);
  printf("patient of %d lines: %d entries wrote %d lines; entry to the chart repainted %.2f ms (the press at best "
         "%.2f ms); rebuild and repaint alone %.2f ms (the entry's own share %.2f ms)\n",
         avant, g_essais, apres - avant, saisie, appui, base, saisie - base);
  printf("one line and its detail written alone, as the entry writes them: %.2f ms (%.2f of the entry; the "
         "share's goal leaves the entry's own part %.2f ms)\n",
         ecriture, saisie > 0 ? ecriture / saisie : 0, base / 2);
  if (!sansBoite || !sansDialogue || apres - avant != g_essais) {
    printf("bench: the entry asked or did not write: %s\n", problemes.c_str());
    return 1;
  }
  int ok = BenchLine("inscritacte", "entry_to_repaint_300", saisie, "ms", 100);
  ok &= BenchLine("inscritacte", "entry_share_of_entry_300", saisie > 0 ? (saisie - base) / saisie : 0, "ratio",
                  1.0 / 3);
  BenchLine("inscritacte", "line_written_alone", ecriture, "ms", 1e9);
  InitBoucheMain(0);
  BenchPump();
  if (HMODULE bmp = GetAppHandles()->hBmpInst) FreeLibrary(bmp);
  return ok ? 0 : 2;
}
