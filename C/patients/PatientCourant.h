/* The current patient: loading, clearing, locking, and finding a patient by
 * its dossier number. The buffers themselves are in PatientsState.h. */
#ifndef PATIENTS_PATIENTCOURANT_H
#define PATIENTS_PATIENTCOURANT_H

#include <stdint.h>

/* Makes patient n current (record and index entry). Answers n when both were
 * read and agree, else 0; on 0 the buffers are as they were before the call. */
int32_t LoadPatientCourant(int32_t numero);
/* With CLIENTS.DAT open: reads patient n's record and index entry into the
 * buffers. When the record is missing nothing changes; when only the entry is
 * missing it is cleared, so the buffers never pair a record with another
 * patient's entry. 1 when both were read and agree. The name order becomes the
 * path of the following next and previous operations. */
int ReadClientAndIndex(int32_t numero);
/* Reads patient n's index entry into the current entry (cleared when it is
 * missing or the index does not open). -> status */
int ReadIndexCourant(int32_t numero);
/* Clears the record, key buffer, index entry, extension buffers, family payer
 * and family-walk end flag. */
void ResetPatientCourant(void);
/* Clears the identity (first 53 bytes of the record, 200 of the entry). */
void ClearIdentitePatientCourant(void);
/* With CLIENTS.DAT open: locks the current patient's record and index entry and
 * re-reads both. A lock held elsewhere asks whether to retry. 1 when both are
 * locked; on 0 nothing stays locked. The locks end with the next update. */
int LockClientRecord(void);
/* With CLIENTS.DAT open: the patient whose dossier number is the text (as given,
 * right-justified, then left-justified in 6) becomes current with its entry, the
 * name order its path. Answers its number; 0 sets the current number to 0. */
int32_t SeekClientByDossier(const char *dossier);
/* SeekClientByDossier with its own open and release of CLIENTS.DAT. */
int32_t FindClientByDossier(const char *dossier);
/* Whether the current patient has the SMG right, from its rights aggregate
 * refilled from its records (rights library 1658). */
int IsPatientCourantSMG(void);

#endif
