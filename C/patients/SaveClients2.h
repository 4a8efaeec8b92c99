/* SaveClients2Patient: builds a patient's CLIENTS2.DAT record from the rights
 * gathered by the patient form or the card save, merges it with the stored
 * record, writes it, then updates the patient's CLIENTW4 block. */
#ifndef PATIENTS_SAVECLIENTS2_H
#define PATIENTS_SAVECLIENTS2_H

#include <stdint.h>

#include "C/patients/Clients2Records.h"

struct SaveClients2Args {
  int32_t numero;
  int depuisFiche;                /* 1 from the patient form, 0 from the card save */
  const CLIENTW2 *fixe;           /* required: the 714-byte fixed part */
  const char *textes[CLIENTW2_TEXTES]; /* the six organisation texts (each may be null) */
  const char *itemOrganisme;      /* the organisation item (length-prefixed code and label) */
  const void *droits;             /* the 119-byte rights block */
  const char *texte748;
  const char *centre;             /* null or "99999...": no centre */
  const char *texte756;
  const char *texte760;
  const void *bloc121;            /* 121 bytes */
  const void *clie4Travail;       /* CLIENTW4 bytes 6..653 (648 bytes) */
  int16_t clie4VarLength;         /* the CLIENTW4 variable part */
  const void *clie4Var;
  const void *mutuelle;           /* the complementary-insurance record (organisation code at 4) */
  int couvertureComp;             /* the complementary-cover flag */
  const void *bloc56;             /* CLIENTW4 bytes 654..709 */
  const uint8_t *masque1;         /* ALD change masks, each may be null */
  const uint8_t *masque2;
  int droitsImportes;             /* the form's complementary rights were just fetched */
  int droitsModifies;             /* the form's rights changed this edit (FicheDroitsModifies, taken) */
};

/* 1 when the CLIENTS2 record was written, 0 otherwise (nothing written when the
 * record would pass 32766 bytes or memory is short). Clears the card mode. */
int SaveClients2Patient(const SaveClients2Args *args);

/* 1 when the rights fields of the two records are equal. */
int EgaliteDroitsClients2(const CLIENTW2 *stored, const CLIENTW2 *given);

#endif
