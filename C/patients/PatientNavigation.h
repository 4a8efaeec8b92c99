/* Moving from patient to patient: next and previous in name order, in dossier
 * order or family by family, and the family list of a payer. */
#ifndef PATIENTS_PATIENTNAVIGATION_H
#define PATIENTS_PATIENTNAVIGATION_H

#include <stdint.h>

#include "C/patients/ClientRecords.h"

enum {
  ORDRE_FAMILLE = 1,    /* profile "suivPrec" of section "Options" */
  ORDRE_DOSSIER = 2,    /* any other value: name order */
  FAMILLE_MAX = 11      /* the payer, five affiliates, five family members */
};

/* The navigation order, read from the profile by the frame. */
void SetOrdreNavigation(int ordre);
int GetOrdreNavigation(void);

/* 1 when a patient was reached. */
int PatientSuivant(void);
int PatientPrecedent(void);
/* One step (next: 1, previous: 0). 1 when the walk ended on a patient; in
 * family order a step taken within the family answers 0 (the windows are
 * refreshed by the caller in any case). Archived patients are skipped; at the
 * end of the file the starting patient stays current. */
int NaviguePatient(int next);
/* One step of the family walk. 1 when it handled the step, 0 when there is no
 * current patient or CLIENTS.DAT does not open. */
int NaviguePatientFamille(int next);

/* The family list of the loaded record: the payer, then the affiliates and
 * family members (1 to 99999), each once. -> count, the payer included. */
int ListeFamillePatient(int32_t liste[FAMILLE_MAX]);
/* 1 when the current record names affiliates or family members. */
int HasAyantsDroit(void);
/* The current record's payer when it has a family (it becomes the current
 * family payer), else 0. */
int32_t GetPayeurIfFamille(void);
/* The payer and its non-archived family members with their index entries;
 * the current patient is loaded again afterwards. -> count, 0 when
 * CLIENTS.DAT does not open. Both arrays hold FAMILLE_MAX entries. */
int GetFamilleClients(FamilleMembre *membres, tag_clie3Indx *entrees);

#endif
