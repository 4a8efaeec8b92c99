/* The search of appointments outside the agenda (RdvHorsAgenda.h). */
#include "C/shell/RdvHorsAgenda.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patients/ClientRecords.h"
#include "C/patients/PatientTables.h"
#include "C/patients/TeinteAgenda.h"
#include "C/shell/JobsCsv.h"
#include "C/shell/MainServices.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FrameIds.h"
#include "res/MainIds.h"

namespace {

const char kFichier[] = "RDV_HORS_AGENDA.CSV";
// The number of slots read from each patient record, and so the size of the array they are sorted
// in.
enum { CRENEAUX = 10 };

struct Creneau {
  uint16_t jour, heure;
  // The practice code from the patient record, counted from 1. It goes into the CSV line but does
  // not narrow the search: a slot counts as found in whichever agenda holds it.
  int cabinet;
};

// Strict order: two slots with the same day and time are not swapped by the sort.
bool Avant(const Creneau &a, const Creneau &b) { return a.jour != b.jour ? a.jour < b.jour : a.heure < b.heure; }

/* Day number (days since 01/01/1980) -> "dd/mm/yyyy". */
std::string TexteJour(uint16_t jour)
{
  SYSTEMTIME base = {};
  base.wYear = 1980;
  base.wMonth = 1;
  base.wDay = 1;
  // Whole days added to noon stay at noon, so the date is never near a midnight limit.
  base.wHour = 12;
  FILETIME ft;
  SystemTimeToFileTime(&base, &ft);
  ULARGE_INTEGER u;
  u.LowPart = ft.dwLowDateTime;
  u.HighPart = ft.dwHighDateTime;
  // A FILETIME counts units of 100 ns: 86,400 s times 10,000,000 gives the day's 864,000,000,000.
  // Day 31 thus becomes 01/02/1980.
  u.QuadPart += (ULONGLONG)jour * 864000000000ULL;
  ft.dwLowDateTime = u.LowPart;
  ft.dwHighDateTime = u.HighPart;
  SYSTEMTIME d;
  FileTimeToSystemTime(&ft, &d);
  char out[16];
  // The packed form counts years from 1900: 5 January 2024 is (124 * 100 + 1) * 100 + 5 = 1240105.
  Zeruda_DateTexteJMA(((d.wYear - 1900) * 100 + d.wMonth) * 100 + d.wDay, out);
  return out;
}

/* One agenda and the day it read last: a patient's slots on one day, or
 * the next patient's on the same day, read the day once. */
struct AgendaLu {
  // Borrowed: the caller opens the table and frees it after the pass.
  BtrAgenda *table;
  // Wider than the 16-bit day so that -1 equals no real day and the first lookup reads the file.
  int32_t jour = -1;
  // Also remembers a failed read, so a day without a record is not asked for again.
  bool present = false;
};

// True when the day's record holds this patient at this time. The practice code of the slot is not
// compared.
bool DansAgenda(AgendaLu &a, const Creneau &c, int32_t numero)
{
  if (a.jour != c.jour) {
    a.jour = c.jour;
    // The key is the two bytes of the day; the rest of the buffer is cleared so that nothing of an
    // earlier key remains.
    memset(a.table->KeyBuf, 0, sizeof a.table->KeyBuf);
    memcpy(a.table->KeyBuf, &c.jour, 2);
    a.present = a.table->Index(B_GET_EQUAL, 0, 0) == B_OK && a.table->RecLen >= AGENDA_JOUR_TETE;
  }
  if (!a.present) return false;
  const char *r = (const char *)a.table->pRec;
  // Fields are copied out with memcpy because their offsets in the record need not be aligned.
  int16_t n;
  memcpy(&n, r + AGENDA_NOMBRE, 2);
  if (n > AGENDA_RDV_MAX) n = AGENDA_RDV_MAX;
  // The stored count is not enough: it is cut to the maximum and then to the entries the length
  // read can hold, so the loop stays inside the record. A count of 12 in a record with room for 9
  // gives 9.
  const int tient = (int)((a.table->RecLen - AGENDA_JOUR_TETE) / AGENDA_RDV_SIZE);
  if (n > tient) n = (int16_t)tient;
  for (int k = 0; k < n; k++) {
    const char *rdv = r + AGENDA_RDV + AGENDA_RDV_SIZE * k;
    uint16_t heure;
    int32_t patient;
    memcpy(&heure, rdv, 2);
    memcpy(&patient, rdv + AGENDA_RDV_PATIENT, 4);
    if (heure == c.heure && patient == numero) return true;
  }
  return false;
}

// What the stop callback needs, passed through the pass as its untyped context.
struct Arret {
  HWND owner;
  long total;
};

bool DemandeArret(void *context, long traites)
{
  const Arret *a = (const Arret *)context;
  // The question is put only once an interruption was asked for; any answer but Yes lets the pass
  // go on.
  if (!Zeruda_InterruptionDemandee()) return false;
  std::string q = TexteRes(IDS_RDVHA_ARRETER, traites, a->total);
  return MessageTexteAvecTitre(a->owner, q.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

std::string LigneRdvHorsAgenda(int cabinet, uint16_t jour, uint16_t heure, int32_t numero, const char *nom,
                               const char *prenom)
{
  char c[16], n[16], h[8];
  snprintf(c, sizeof c, "%d", cabinet);
  snprintf(n, sizeof n, "%ld", (long)numero);
  Zeruda_HeureTexte(heure, h);
  // Day 0 gives index 2, Tuesday; day 5, 06/01/1980, gives (6 + 1) mod 7 = 0, Sunday.
  char jourSemaine[32] = "";
  /* Day 0 (01/01/1980) was a Tuesday: (day + 1) mod 7 counts from Monday,
   * the string table's week from Sunday. */
  LoadResString(IDS_JOUR_LONG + ((jour + 1) % 7 + 1) % 7, jourSemaine, sizeof jourSemaine);
  return LigneCsv({c, TexteJour(jour), h, n, std::string(nom) + " " + prenom, jourSemaine});
}

RdvHorsAgendaPasse ParcoursRdvHorsAgenda(BtrClient &clients, BtrAgenda *const *agendas, int nbCabinets,
                                         uint16_t aujourdhui, std::string *csv,
                                         bool (*stop)(void *context, long traites), void *context)
{
  RdvHorsAgendaPasse p;
  // Lives for the whole pass, so the day each agenda read last also serves the following patients.
  std::vector<AgendaLu> lus(nbCabinets);
  for (int i = 0; i < nbCabinets; i++) lus[i].table = agendas[i];
  if (!clients.EnsureRecordCapacity(CLIENTW_SIZE)) return p;
  int st = clients.Index(B_GET_FIRST, 0, 0);
  // Any status but success ends the loop, the end of the file as well as a read error.
  while (st == B_OK) {
    CLIENTW c;
    memcpy(&c, clients.pRec, sizeof c);
    p.traites++;
    Creneau choisis[CRENEAUX];
    int n = 0;
    // Today's slots are left out, as are empty ones and those with a practice code outside the
    // range, such as 0.
    for (int i = 0; i < CRENEAUX; i++)
      if (c.rdvJour[i] > aujourdhui && c.rdvCabinet[i] >= 1 && c.rdvCabinet[i] <= nbCabinets)
        choisis[n++] = {c.rdvJour[i], c.rdvHeure[i], c.rdvCabinet[i]};
    for (int i = 1; i < n; i++)  /* by date, then time: at most ten slots */
      for (int j = i; j > 0 && Avant(choisis[j], choisis[j - 1]); j--) {
        const Creneau t = choisis[j];
        choisis[j] = choisis[j - 1];
        choisis[j - 1] = t;
      }
    for (int i = 0; i < n; i++) {
      bool trouve = false;
      // Stops at the first agenda that holds the slot.
      for (int k = 0; k < nbCabinets && !trouve; k++) trouve = DansAgenda(lus[k], choisis[i], c.numero);
      if (trouve) continue;
      *csv += LigneRdvHorsAgenda(choisis[i].cabinet, choisis[i].jour, choisis[i].heure, c.numero,
                                 ChampTexte(c.nom, sizeof c.nom).c_str(), ChampTexte(c.prenom, sizeof c.prenom).c_str());
      p.lignes++;
    }
    // Asked after the patient's slots are done, so a stopped pass has counted and listed that
    // patient whole.
    if (stop && stop(context, p.traites)) break;
    st = clients.Index(B_GET_NEXT, 0, 0);
  }
  return p;
}

// Checks the patient file and its count before creating the CSV, then opens the agendas, runs the
// pass with the lines kept in memory, writes them in one go and reports the result.
void RechercheRdvHorsAgenda(HWND owner)
{
  if (MessageTexteIdAvecTitre(owner, IDS_RDVHA_CONTINUER, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  BtrClient clients(owner);
  if (clients.Open(0, 0) != B_OK || !clients.EnsureRecordCapacity(CLIENTW_SIZE)) {
    LOG(ERROR) << "RechercheRdvHorsAgenda : CLIENTS.DAT does not open";
    return;
  }
  memset(clients.pRec, 0, CLIENTW_SIZE);
  long total = 0;
  // The statistics land in the record buffer, which the pass refills with its first read. The
  // count serves the messages and stops the job early when there is no patient.
  if (clients.Index(B_STAT, 0, 0) == B_OK) {
    BtrStatFilePart stat;
    memcpy(&stat, clients.pRec, sizeof stat);
    total = (long)stat.recordCount;
  }
  if (total <= 0) return;

  HANDLE fichier;
  std::string chemin;
  if (!CreeCsvJob(owner, kFichier, IDS_RDVHA_ANNULEE, &fichier, &chemin)) return;
  // Closes the file on the early returns below too.
  ScopedHandle tenu(fichier);
  ProgressionJob progression(owner, TexteRes(IDS_RDVHA_PROGRESSION).c_str(), "");
  std::string csv = LigneCsv({"Cabinet", "Date", "Heure", "Dossier", "Patient", "Jour"});

  const int nb = GetFrameState()->cabinets.nbCabinets;
  std::vector<BtrAgenda *> agendas;
  // Declared after the vector, so it is destroyed first and still finds the tables to delete,
  // whichever way the function ends.
  struct Liberation {
    std::vector<BtrAgenda *> &a;
    ~Liberation() { for (BtrAgenda *t : a) delete t; }
  } liberation{agendas};
  for (int i = 1; i <= nb; i++) {
    BtrAgenda *t = new BtrAgenda(i, owner);
    // Stored before it is opened, so a table that fails to open is freed as well.
    agendas.push_back(t);
    if (t->Open(0, 0) != B_OK || !t->EnsureRecordCapacity(AGENDA_JOUR_MAX)) {
      LOG(ERROR) << "RechercheRdvHorsAgenda : the agenda of practice " << i << " does not open";
      // One missing agenda ends the search: without it, all the appointments it holds would be
      // listed as being in none.
      return;
    }
  }
  const uint16_t aujourdhui = NumeroJourAgenda(0, NULL);
  Arret arret = {owner, total};
  std::string lignes;
  RdvHorsAgendaPasse p = ParcoursRdvHorsAgenda(clients, agendas.data(), nb, aujourdhui, &lignes, DemandeArret, &arret);
  const bool ecrit = EcritCsv(fichier, csv + lignes);
  // Closed before the file is handed to Explorer below.
  tenu.Reset(NULL);
  progression.Ferme();
  if (!ecrit) LOG(ERROR) << "RechercheRdvHorsAgenda : " << chemin << " could not be written whole";

  std::string fin;
  // The file is opened for the user only when it has lines beyond the heading; otherwise the
  // message just gives the counts.
  if (p.lignes > 0 && GetFileAttributesA(chemin.c_str()) != INVALID_FILE_ATTRIBUTES) {
    DWORD erreur = OuvreDansExplorer(chemin);
    if (erreur) fin = TexteRes(IDS_JOB_OUVERTURE_ECHOUEE, chemin.c_str(), (int)erreur);
    else if (p.lignes == 1) fin = TexteRes(IDS_RDVHA_FIN_UN, p.traites, total, chemin.c_str());
    else fin = TexteRes(IDS_RDVHA_FIN, p.lignes, p.traites, total, chemin.c_str());
  } else {
    fin = TexteRes(IDS_RDVHA_FIN_AUCUN, p.traites, total);
  }
  MessageTexteAvecTitre(owner, fin.c_str(), MB_OK | MB_ICONINFORMATION);
}
