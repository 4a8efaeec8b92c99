/* The family of a patient created from a health-insurance card: the new
 * patient linked into the lists of its payer, or, when it is its own payer,
 * the members the card lists made its dependants. Each function works in the
 * current-patient buffers and answers true (nonzero) when done; the three
 * adjustments of one patient need CLIENTS.DAT open (OpenClientFile). */
#ifndef PATIENTS_FAMILLECARTE_H
#define PATIENTS_FAMILLECARTE_H

#include <stdint.h>

#include "maker/DEDOD32/DEDOD32.h"

/* Links the newly created patient of the aggregate (its number at CLIENTW 6,
 * its payer at 439) into its family, all of it in one transaction under the
 * marker rule: a failure leaves every member as before. */
int AjusteLaFamilleNew(const sclient &agregat);
/* Adds patient p to the lists of payer q (a patient q already lists is not
 * added again). */
int AjusteFichePayeur(int32_t p, int32_t q);
/* Makes patient p a dependant of payer q: q's number, civility and names as
 * its payer, its own tables cleared, and p removed from its former payer. */
int AjusteFicheNonPayeur(int32_t p, int32_t q);
/* Removes patient p from the lists of payer q. */
int SupprimePatientDeLaFamille(int32_t p, int32_t q);

/* Test seam: called with each member before AjusteFicheNonPayeur; a nonzero
 * answer makes it fail. Null: none. */
typedef int (*FamilleCarteHook)(int32_t membre);
void SetFamilleCarteHook(FamilleCarteHook hook);

#endif
