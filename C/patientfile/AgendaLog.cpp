/* The agenda audit log: its files, the block of a run, the records. */
#include "C/patientfile/AgendaLog.h"

#include <new>
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/patientfile/AgendaJour.h"
#include "maker/DADODOR/DADODOR.h"

namespace {
// The eight bytes take in both jourModif (2) and heureModif (6) of AgendaLogRecord. The key admits
// duplicates, as several changes can fall within the same second.
const BtrKeySeg kLogQuand[] = {{0, 8, BK_STRING, 0}};
const BtrKeyDef kLogKeys[] = {{BKF_DUPLICATES, 1, kLogQuand}};
#define LOG_SPEC(n) {"AGLOG" #n ".DAT", AGENDA_LOG_SIZE, 0, 1, 1, kLogKeys}
const BtrFileSpec kLogSpecs[AGENDA_CABINETS] = {LOG_SPEC(1), LOG_SPEC(2), LOG_SPEC(3), LOG_SPEC(4), LOG_SPEC(5),
                                                LOG_SPEC(6), LOG_SPEC(7), LOG_SPEC(8), LOG_SPEC(9)};

struct LogAgenda {
  AgendaLogRecord *bloc;
  BtrLogAgenda *table;
};
LogAgenda g_log;
}  // namespace

const BtrFileSpec *BtrLogAgenda::SpecCabinet(int cabinet)
{
  // A number outside 1 to AGENDA_CABINETS falls back on the first file: 0 or 12 gives AGLOG1.DAT.
  return &kLogSpecs[cabinet >= 1 && cabinet <= AGENDA_CABINETS ? cabinet - 1 : 0];
}

BtrLogAgenda::BtrLogAgenda(int cabinet, HWND owner) : BtrBase(owner, SpecCabinet(cabinet)) {}

int AlloueLogAgenda(void)
{
  // A block already held is kept. The empty parentheses zero the new one, and nothrow turns a
  // shortage of memory into a null pointer.
  if (!g_log.bloc) g_log.bloc = new (std::nothrow) AgendaLogRecord();
  return g_log.bloc != NULL;
}

void LibereLogAgenda(void)
{
  delete g_log.bloc;
  g_log.bloc = NULL;
}

int OuvreLogAgenda(int cabinet)
{
  // Frees the table of an earlier call, whose pointer the next line would otherwise overwrite.
  FermeLogAgenda();
  g_log.table = new BtrLogAgenda(cabinet, GetAppHandles()->hMainWnd);
  const int st = g_log.table->Open(0, 3);
  if (st == B_OK) return 1;
  LOG(INFO) << "OuvreLogAgenda : practice " << cabinet << " status " << st;
  // Leaves g_log.table null, which is how AgendaLogRemoval knows that no log is open.
  FermeLogAgenda();
  return 0;
}

void FermeLogAgenda(void)
{
  delete g_log.table;
  g_log.table = NULL;
}

int AgendaLogRemoval(int cabinet, int index, int genre, const AgendaRdv *apres)
{
  (void)cabinet;  /* the open log is that practice's */
  const AgendaJour *jour = JourAgenda(AGENDA_TAMPON_COMMUN);
  // Needs AlloueLogAgenda and OuvreLogAgenda to have succeeded and the shared day buffer to exist.
  if (!g_log.table || !g_log.bloc || !jour) return 0;
  AgendaLogRecord *r = g_log.bloc;
  // The block serves every record of the run, so without this an absent `avant` or `apres` would
  // keep the previous record's appointment.
  memset(r, 0, sizeof *r);
  r->jourModif = Dadodor_NumeroJour(TodayPacked());
  SYSTEMTIME now;
  ClockLocalTime(&now);
  char hms[8];
  // The remainders hold each part to two digits: 9:05:07 gives "090507", and the copy below leaves
  // out the terminator.
  snprintf(hms, sizeof hms, "%02d%02d%02d", now.wHour % 100, now.wMinute % 100, now.wSecond % 100);
  memcpy(r->heureModif, hms, 6);
  r->jour = jour->jour;
  memcpy(r->tete, jour->tete, sizeof r->tete);
  r->genre = (uint8_t)genre;
  if (index >= 0 && index < AGENDA_RDV_MAX) r->avant = jour->rdv[index];
  if (apres) r->apres = *apres;
  memcpy(g_log.table->pRec, r, sizeof *r);
  return g_log.table->IndexLen(B_INSERT, AGENDA_LOG_SIZE, 0, 0);
}
