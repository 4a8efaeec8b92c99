/* New patient numbers and dossier numbers. */
#ifndef PATIENTS_NUMEROSPATIENT_H
#define PATIENTS_NUMEROSPATIENT_H

#include <stdint.h>

enum { NUMERO_PATIENT_MAX = 999999 };

/* The next free patient number, 0 when none can be found. nextDossier (may be
 * null) receives the last record's numeric dossier + 1 when it has one. Opens
 * and releases CLIENTS.DAT; the current patient and the file position are as
 * before when it returns. */
int32_t GetNouveauNumeroClient(int32_t *nextDossier);
/* The same search with CLIENTS.DAT already open. */
int32_t NouveauNumeroClientOuvert(int32_t *nextDossier);
/* dossier: a buffer of at least 7 bytes holding a NUL-terminated text. Keeps a
 * given free dossier number, otherwise writes the next free numeric one.
 * 1 when the buffer holds a usable dossier number afterwards. */
int AttribueNumeroDossier(char *dossier);
/* 1 when no patient uses the dossier number (a blank one is free only when the
 * file allows duplicate dossier numbers). The current patient is unchanged. */
int IsDossierLibre(const char *dossier);
/* With CLIENTS.DAT open: the first number from `depuis` upward (at most
 * NUMERO_PATIENT_MAX) that is free both as patient number and as dossier
 * number, 0 when none. The current patient is unchanged. */
int32_t NumeroEtDossierLibresOuvert(int32_t depuis);
/* 1 when the file statistics were read; *unique is 1 when key 2 refuses duplicates. */
int IsDossierKeyUnique(int *unique);

#endif
