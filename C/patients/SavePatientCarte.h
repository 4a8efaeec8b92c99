/* The patient saved from a health-insurance card the managed-service
 * manager read (its PATDATA block): the record, its index entry, the
 * CLIENTS2.DAT record and CLIENTW4 block, the complementary cover and, for a
 * new patient, its family. */
#ifndef PATIENTS_SAVEPATIENTCARTE_H
#define PATIENTS_SAVEPATIENTCARTE_H

#include <windows.h>
#include <stdint.h>

#include "maker/qxnet/qxnet.h"

/* Creates or updates the patient of the card: the patient number (above 0)
 * on success; 0 when no number could be given or the creation failed; -1 on
 * a consistency or write error, or when a created patient's family could not
 * be written (the patient itself is then saved, and logged with its number).
 * After the save the saved patient is the current one and its windows are
 * refreshed. An unexpected failure inside the creation's writes leaves as the
 * text exception "Unexpected error in RDVCARDSV.SavePatientToFileNewLectureCV". */
int32_t SavePatientToFileNewLectureCV(HWND parent, PATDATA *data);

/* What the save asks of the windows above the patient records (the shell
 * installs it): the refresh of the current patient's windows and of the
 * cards-read window. Null members: not called. */
struct SavePatientCarteLink {
  void (*refreshPatientCourant)(int flags);
  void (*refreshCartesLues)(int flag);
};
void SetSavePatientCarteLink(const SavePatientCarteLink *link);

/* Test seam on the index writes of a creation: called before the open
 * (INDEX_CARTE_OPEN), each add and the delete of a stale entry; a nonzero
 * answer is taken as the operation's status. Null: none. */
enum { INDEX_CARTE_OPEN = 0, INDEX_CARTE_AJOUTE = 1, INDEX_CARTE_SUPPRIME = 2 };
typedef int (*IndexCarteHook)(int operation);
void SetIndexCarteHook(IndexCarteHook hook);

#endif
