/* bench_rdvhorsagenda [folder]: the search of appointments outside the
 * agenda over 20,000 patients with three future slots each in three
 * practices (half of them in an agenda), against the floor: the same
 * patient records and agenda days read in a bare loop, in the same run.
 * Closing line: our share (the search less the floor) at most the floor.
 * Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Dates.h"
#include "C/patients/PatientTables.h"
#include "C/patients/TeinteAgenda.h"
#include "C/shell/RdvHorsAgenda.h"
#include "bench/BenchReport.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/shell/RdvHorsAgendaFixture.h"
#include "tests/support/TestSupport.h"

namespace {

enum { PATIENTS = 20000, CABINETS = 3, JOURS = 365 };

int Prepare(uint16_t aujourdhui)
{
  std::vector<CLIENTW> patients;
  std::vector<RdvAgendaFixture> agendas[CABINETS];
  patients.reserve(PATIENTS);
  for (int32_t n = 1; n <= PATIENTS; n++) {
    std::vector<CreneauFixture> c;
    for (int k = 0; k < 3; k++) {
      const uint16_t jour = (uint16_t)(aujourdhui + 1 + (n * 7 + k * 13) % JOURS);
      const uint16_t heure = (uint16_t)(0x0800 + ((n + k) % 10) * 0x100 + ((n % 4) * 0x15));
      const int cabinet = 1 + (n + k) % CABINETS;
      c.push_back({jour, heure, (int8_t)cabinet});
      /* Half the slots are in their practice's agenda. */
      if ((n + k) % 2) agendas[cabinet - 1].push_back({jour, heure, n});
    }
    patients.push_back(PatientAvecCreneaux(n, "PATIENT", "Banc", c));
  }
  if (!EcritFichierPatients(patients)) return 0;
  for (int i = 0; i < CABINETS; i++)
    if (!EcritAgendaCabinet(i + 1, agendas[i])) return 0;
  return 1;
}

/* The floor: every patient read in key order, and for each of its future
 * slots the day record of every practice read by its key. */
long Plancher(BtrClient &clients, BtrAgenda *const *agendas, uint16_t aujourdhui)
{
  long lus = 0;
  for (int st = clients.Index(B_GET_FIRST, 0, 0); st == B_OK; st = clients.Index(B_GET_NEXT, 0, 0)) {
    const CLIENTW *c = (const CLIENTW *)clients.pRec;
    for (int i = 0; i < 10; i++) {
      if (c->rdvJour[i] <= aujourdhui) continue;
      for (int k = 0; k < CABINETS; k++) {
        memset(agendas[k]->KeyBuf, 0, sizeof agendas[k]->KeyBuf);
        memcpy(agendas[k]->KeyBuf, &c->rdvJour[i], 2);
        if (agendas[k]->Index(B_GET_EQUAL, 0, 0) == B_OK) lus++;
      }
    }
  }
  return lus;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dossier = BenchFolder(argc, argv, "bench_rdvhorsagenda");
  for (const char *f : {"CLIENTS.DAT", "AGENDA1.DAT", "AGENDA2.DAT", "AGENDA3.DAT"}) DeleteFileA((dossier + f).c_str());
  Vizova_SetDataDir(dossier.c_str());
  if (!LoadTestResources()) {
    printf("no resource library beside the benchmark\n");
    return 1;
  }
  const uint16_t aujourdhui = Dadodor_NumeroJour(TodayPacked());
  if (!Prepare(aujourdhui)) {
    printf("the fixture files could not be written\n");
    return 1;
  }
  BtrClient clients(NULL);
  BtrAgenda a1(1, NULL), a2(2, NULL), a3(3, NULL);
  BtrAgenda *agendas[CABINETS] = {&a1, &a2, &a3};
  if (clients.Open(0, 0) != B_OK || !clients.EnsureRecordCapacity(CLIENTW_SIZE)) return 1;
  for (BtrAgenda *a : agendas)
    if (a->Open(0, 0) != B_OK || !a->EnsureRecordCapacity(AGENDA_JOUR_MAX)) return 1;

  long lignes = 0;
  const double plancher = BenchBestOf(2, [&] { Plancher(clients, agendas, aujourdhui); });
  const double recherche = BenchBestOf(2, [&] {
    std::string csv;
    lignes = ParcoursRdvHorsAgenda(clients, agendas, CABINETS, aujourdhui, &csv, NULL, NULL).lignes;
  });
  printf("patients %d, lines %ld: search %.1f ms, floor %.1f ms\n", PATIENTS, lignes, recherche, plancher);
  BenchLine("rdvhorsagenda", "floor", plancher, "ms", 1e9);
  const int ok = BenchLine("rdvhorsagenda", "search_share_over_floor", recherche - plancher, "ms", plancher);
  return ok ? 0 : 2;
}
