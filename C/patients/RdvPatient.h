/* The patient's appointment slots: the ten slots of the patient record
 * (CLIENTW 74 day numbers, 94 times BCD hhmm, 114 practice codes, negative
 * for an appointment marked missed), the one rule that clears the slots that
 * cannot be real appointments, and the choice of the slot a new appointment
 * takes. The dialogs 8130 (the list) and 8140 (an appointment entered) are
 * in RdvPatientDialogs.cpp. */
#ifndef PATIENTS_RDVPATIENT_H
#define PATIENTS_RDVPATIENT_H

#include <windows.h>
#include <stdint.h>

#include "C/patients/ClientRecords.h"

enum {
  RDV_SLOTS = 10,
  RDV_JOURS_MAX = 3650   /* a slot dated further after today is cleared */
};

/* A BCD hhmm time with valid digits, hours 0-23 and minutes 0-59. */
bool HeureBcdValide(uint16_t heure);

/* True when slot i of `c` can stand: its practice code is 1 to `nbCabinets`
 * or -1 to -`nbCabinets`, its time valid, its day at most RDV_JOURS_MAX days
 * after `aujourdhui`. */
bool RdvSlotValide(const CLIENTW *c, int i, uint16_t aujourdhui, int nbCabinets);

/* Clears (day, time and code 0) every slot of `c` that cannot stand; answers
 * how many were cleared. Only the record in memory changes. */
int NettoieRdvPatient(CLIENTW *c, uint16_t aujourdhui, int nbCabinets);

/* Today's day number (the regulatory-data library's count from 01/01/1980). */
uint16_t JourAujourdhui(void);

/* Loads the current patient again and cleans its slots in memory (not
 * written). 1 done, 0 when the patient does not load or is archived. */
int VerifieRdvPatient(void);

/* The slot a new appointment (day, time) takes in `c`: the first free slot;
 * else the one with the oldest day before today; else, among the slots of
 * today, the earliest time before 06:00; else the slot with the latest day
 * after the new day; else, among the slots of the new day, the latest time
 * after the new time. Ties: the lowest slot. -1 when none may be taken. */
int ChoisitSlotRdv(const CLIENTW *c, uint16_t jour, uint16_t heure, uint16_t aujourdhui);

/* What the appointment dialogs ask above the patient records, installed by
 * the shell: the SMS module (present, on for the practice, entries 34, 38
 * and 25) and the care history's line of a missed appointment. A null link
 * or entry: the module counts as absent, the call is not made. */
#pragma pack(push, 1)
struct RdvSmsQuery {   /* 11 bytes: the appointment the SMS entries 38 and 47 ask about */
  int32_t patient;
  int16_t cabinet;
  uint16_t jour;
  uint16_t heure;
  uint8_t fauteuil;    /* the agenda's chair; 0 from the patient's list */
};
#pragma pack(pop)
static_assert(sizeof(RdvSmsQuery) == 11, "the SMS query is 11 bytes");
struct RdvPatientLink {
  int (*isSmsApiAvailable)(void);
  int (*smsIsActifCabinet)(int practice);
  int (*smsApi34)(int practice);
  int (*smsApi38)(HWND window, const void *query, int flag);
  void (*smsApi25)(HWND window, int practice, int32_t patient, const void *record, int32_t date, int32_t time,
                   int32_t minusOne, int32_t zero);
  /* The care history: the missed-appointment line of that day recorded
   * (mark 0) or removed (mark 'M'); 1 done, 0 declined; *choix317 set when
   * the user chose the excused form. */
  int (*majHistoRdvManque)(uint16_t jour, char marque, int *choix317);
};
void SetRdvPatientLink(const RdvPatientLink *link);   /* null: none */

/* The pieces of the dialogs 8130 and 8140 (RdvPatientDialogs.cpp). */
int RemplitListeRdv(HWND dialog);
int BasculeRdvManque(HWND dialog);
int EnregistreRdvPatient(HWND dialog);
/* The checks of an appointment entered: 0 valid, else the message's id;
 * *jour and *heure the day number and the time. */
UINT VerifieSaisieRdv(const char *date, const char *heure, uint16_t aujourdhui, int anneeCourante, uint16_t *jour,
                      uint16_t *heureBcd);

#endif
