/* bench_agendajour [folder]: the day agenda strip opened on a day of two
 * chairs of 75 appointments each, from the click that opens it to the strip
 * painted (its day read, settings, layout and paint), against the floor:
 * the same popup painted by a window procedure that does nothing, plus one
 * plain read of the same day record. Closing line: our share (the strip less
 * the floor) under 30 ms. Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/PatientFileServices.h"
#include "bench/BenchReport.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/TestSupport.h"

namespace {

LRESULT CALLBACK Rien(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

/* Today's day: chair 1 then chair 2, 75 appointments each of 8 minutes from 8:00. */
int EcritJour(uint16_t jour)
{
  AgendaJour j = {};
  j.jour = jour;
  j.nombre = 150;
  for (int i = 0; i < 150; i++) {
    AgendaRdv &a = j.rdv[i];
    a.fauteuil = (uint8_t)(1 + i / 75);
    a.heure = Zeruda_MinutesEnHeure(480 + (i % 75) * 8);
    a.duree = 8;
    a.patient = 100 + i;
    memset(a.nom, ' ', sizeof a.nom);
    memset(a.prenom, ' ', sizeof a.prenom);
    memcpy(a.nom, "PATIENT", 7);
    memcpy(a.libelle, "Contrôle", 8);
    a.marqueurs = (uint16_t)(1u << (i % 16));
  }
  BtrAgenda t(1, NULL);
  t.Cree();
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(sizeof j)) return 0;
  memcpy(t.pRec, &j, sizeof j);
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  memcpy(t.KeyBuf, &jour, 2);
  return t.IndexLen(B_INSERT, (int)sizeof j, 0, 0) == B_OK;
}

void Pompe(void)
{
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_agendajour");
  DeleteFileA((dossier + "AGENDA1.DAT").c_str());
  Vizova_SetDataDir(dossier.c_str());
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dossier, {"Cabinet un"}).c_str());
  if (!LoadTestResources()) {
    printf("no resource library beside the benchmark\n");
    return 1;
  }
  Zeruda_WritePracticeProfile("Agenda", "Nb fauteuil", "2", 1);
  const uint16_t jour = Dadodor_NumeroJour(TodayPacked());
  if (!EcritJour(jour)) {
    printf("the day could not be written\n");
    return 1;
  }
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Rien;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchMain";
  RegisterClassA(&wc);
  wc.lpszClassName = "BenchVide";
  wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
  RegisterClassA(&wc);
  WNDCLASSA fa = wc;
  fa.lpfnWndProc = AgendaJour_WndProc;
  fa.lpszClassName = "fagjour";
  RegisterClassA(&fa);
  HWND main = CreateWindowA("BenchMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 740, NULL, NULL, wc.hInstance, NULL);
  CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 220, 740, main, (HMENU)101, wc.hInstance, NULL);
  GetAppHandles()->hMainWnd = main;
  GetAppHandles()->hInst = wc.hInstance;
  Pompe();

  const double plancher = BenchBestOf(15, [&] {
    HWND w = CreateWindowA("BenchVide", NULL, WS_POPUP | WS_BORDER, 220, 0, 780, 740, main, NULL, wc.hInstance, NULL);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    BtrAgenda t(1, NULL);
    if (t.Open(0, 3) == B_OK && t.EnsureRecordCapacity(AGENDA_JOUR_MAX)) {
      memset(t.KeyBuf, 0, sizeof t.KeyBuf);
      memcpy(t.KeyBuf, &jour, 2);
      t.Index(B_GET_EQUAL, 0, 0);
    }
    GdiFlush();
    DestroyWindow(w);
    Pompe();
  });
  const double bandeau = BenchBestOf(15, [&] {
    CreateAgendaJourWindow();
    GdiFlush();
    DestroyAgendaJourWindow();
    Pompe();
  });
  CreateAgendaJourWindow();
  const AgendaJour *j = JourAgenda(AGENDA_TAMPON_BANDEAU);
  printf("strip: %.2f ms, floor: %.2f ms, appointments shown: %d\n", bandeau, plancher, j ? j->nombre : -1);
  DestroyAgendaJourWindow();
  const int ok = BenchLine("agendajour", "strip_share_over_floor", bandeau - plancher, "ms", 30);
  DestroyWindow(main);
  return ok ? 0 : 2;
}
