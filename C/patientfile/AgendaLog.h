/* The agenda audit log: one file per practice (BtrLogAgenda, AGLOG<n>.DAT),
 * a 206-byte record (AgendaLogRecord) for each appointment changed by this
 * program, with the day's header words and the appointment before and after
 * the change. The record is built in a block allocated for one run of
 * changes (AlloueLogAgenda .. LibereLogAgenda) from the shared day buffer
 * (AgendaJour.h). */
#ifndef PATIENTFILE_AGENDALOG_H
#define PATIENTFILE_AGENDALOG_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patients/TeinteAgenda.h"

enum { AGENDA_LOG_SIZE = 206, AGENDA_LOG_RDV_ENLEVE = 4 };

#pragma pack(push, 1)
struct AgendaLogRecord {   /* 206 bytes */
  uint16_t jourModif;      /* the day the change was made (today) */
  char heureModif[6];      /* its local time, hhmmss */
  uint16_t jour;           /* the agenda day changed */
  uint8_t zero[3];
  uint16_t tete[4];        /* header words 1 to 4 of the day */
  uint8_t genre;           /* AGENDA_LOG_RDV_ENLEVE, ... */
  AgendaRdv avant;         /* the appointment before the change */
  AgendaRdv apres;         /* after it (none for a removal) */
};
#pragma pack(pop)
static_assert(sizeof(AgendaLogRecord) == AGENDA_LOG_SIZE, "AgendaLogRecord is 206 bytes");
static_assert(offsetof(AgendaLogRecord, jour) == 8 && offsetof(AgendaLogRecord, tete) == 13 &&
                  offsetof(AgendaLogRecord, genre) == 21 && offsetof(AgendaLogRecord, avant) == 22 &&
                  offsetof(AgendaLogRecord, apres) == 114,
              "AgendaLogRecord fields");

class BtrLogAgenda : public BtrBase {
public:
  /* The audit log of practice `cabinet` (1 to 9), created when missing. */
  BtrLogAgenda(int cabinet, HWND owner);
  static const BtrFileSpec *SpecCabinet(int cabinet);
};

/* The block of a run of changes: allocated zero-filled (1, 0 when memory is
 * short), then freed. */
int AlloueLogAgenda(void);
void LibereLogAgenda(void);
/* Opens practice `cabinet`'s log (open mode 3) for the following records;
 * 1 when open. FermeLogAgenda closes it. */
int OuvreLogAgenda(int cabinet);
void FermeLogAgenda(void);

/* Records a change of the day in the shared buffer (AGENDA_TAMPON_COMMUN):
 * appointment `index` of it as before (-1: none), `apres` after (null: none),
 * of kind `genre`, in the open log of practice `cabinet`. Answers the
 * insert status, 0 when no log is open. */
int AgendaLogRemoval(int cabinet, int index, int genre, const AgendaRdv *apres);

#endif
