/* What the patient's records say together: whether the index entry belongs
 * to the record, which names speak for the patient, and whether the patient
 * is archived. One function each, for every layer that asks. */
#ifndef PATIENTS_PATIENTIDENTITE_H
#define PATIENTS_PATIENTIDENTITE_H

#include <windows.h>

#include "C/patients/ClientRecords.h"

/* 1 when the index entry `e` belongs to the record `c` (the rights library's
 * consistency check on the number and the pairing value); 0 for a null entry.
 * `owner` is handed to the library, which shows nothing. */
int EntreeAccordeeAuDossier(HWND owner, const CLIENTW *c, const tag_clie3Indx *e);

/* The name and first name that speak for the patient: the entry's long
 * fields (80 characters, normalised) when the entry belongs to the record,
 * else the record's short ones (20). Fixed-width fields, not terminated. */
struct NomsPatient {
  const char *nom;
  const char *prenom;
  int largeur;
  int depuisIndex;     /* 1: the entry's fields */
};
NomsPatient ChoisitNomsPatient(HWND owner, const CLIENTW *c, const tag_clie3Indx *e);

/* The archive mark of a record (or of a copy of its byte 984). */
inline int EstMarqueArchive(char marque) { return marque == CLIENT_MARQUE_ARCHIVE; }
inline int EstPatientArchive(const CLIENTW *c) { return EstMarqueArchive(c->archive); }

#endif
