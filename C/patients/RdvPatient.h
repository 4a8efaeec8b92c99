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

#endif
