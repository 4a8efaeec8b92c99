/* The patient index: the name search over CLIENTS.DAT and CLIEINDX.DAT. */
#ifndef PATIENTS_PATIENTINDEX_H
#define PATIENTS_PATIENTINDEX_H

#include <stdint.h>

/* The first patient in name order whose name equals `nom` (its first 20
 * characters) and whose first-name key equals that of `prenom` (any first name
 * when it is empty); 0 when there is none. The patient found is left in the
 * current record, with its index entry when the index holds one that pairs
 * with it (else the entry is cleared). On 0 the current patient is unchanged.
 * Opens and releases CLIENTS.DAT. */
int32_t FindClientByName(const char *nom, const char *prenom);

#endif
