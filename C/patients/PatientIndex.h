/* The patient index: the name search over CLIENTS.DAT and CLIEINDX.DAT. */
#ifndef PATIENTS_PATIENTINDEX_H
#define PATIENTS_PATIENTINDEX_H

#include <stdint.h>

/* With CLIENTS.DAT open: walks key 1 over the records whose name (20
 * characters), in the index's form (CleNomIndex), begins with the first n
 * characters of `cle` (an index-form name), or equals them when `exact`;
 * n 0: every record. Each record visited is current; the visitor answers 0
 * to end the walk. Records of one first byte come in name order, the runs of
 * the different bytes a letter is written with one after the other.
 * -> how many records were visited; *statut (may be null) the last read's
 * status: 0 when the visitor ended the walk, 9 at the end of the names. */
int ParcourtClientsParNom(const char *cle, int n, int exact, int (*visite)(void *ctx), void *ctx, int *statut);

/* The first patient in name order whose name, upper-cased and without
 * accents, equals that of `nom` (its first 20 characters) and whose first-name key equals that of `prenom` (any first name
 * when it is empty); 0 when there is none. The patient found is left in the
 * current record, with its index entry when the index holds one that pairs
 * with it (else the entry is cleared). On 0 the current patient is unchanged.
 * Opens and releases CLIENTS.DAT. */
int32_t FindClientByName(const char *nom, const char *prenom);

#endif
