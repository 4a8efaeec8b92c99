/* Family and payer links. A patient either pays for its own care (its payer
 * number is its own number) or belongs to the family of a payer: another
 * patient of the file, or a person outside the file (payer number 0, the
 * identity kept in the patient's payer block and index payer part).
 *
 * The links are kept in two forms, side by side:
 *   - the payer links: each member's payer block (CLIENTW 439-485) names the
 *     payer; the payer lists its members in its two 5-slot tables (CLIENTW
 *     486 and 945) and in the 10-slot link table of its CLIENTW2 (517);
 *   - the family list: the 20 slots of CLIENTW2 557, slot 0 the payer,
 *     slots 1 to 19 the members (kept in the payer's record).
 *
 * The link operations read and lock the patients through the current-patient
 * buffers and leave the patient they were given current; they open and close
 * the files themselves. A change that writes several patients runs inside one
 * transaction when the marker file exists (PatientTransaction.h): it is one
 * change, kept whole or not at all. Every CLIENTS.DAT write is preceded in the
 * index audit log by a heading naming the operation and by the record.
 *
 * The searches walk CLIENTS.DAT in name order with buffers of their own: the
 * current patient never changes while they look. */
#ifndef PATIENTS_LIENSPAYEUR_H
#define PATIENTS_LIENSPAYEUR_H

#include <windows.h>
#include <stdint.h>

#include "C/patients/ClientRecords.h"
#include "C/patients/PatientsState.h"

enum {
  PAYEUR_BLOC_SIZE = 47,         /* CLIENTW 439-485: number, civility, name, first name */
  INDEX_PAYEUR_SIZE = 194,       /* tag_clie3Indx 200-393, mirroring 0-193 */
  CLIENTS2_LIENS = 10,           /* CLIENTW2 517: link table of a payer */
  CLIENTS2_FAMILLE = 20,         /* CLIENTW2 557: family list, slot 0 the payer */
  RECHERCHE_NOM_MAX = 20         /* a name given to a search is cut to this */
};

/* ---- Link operations (LiensPayeur.cpp) ---- */

/* Makes patient p its own payer: its payer block and index payer part take
 * its own identity, its tables and link table are emptied, and its former
 * payer no longer lists it. 1 done, 0 when nothing could be changed (no
 * record, lock refused, failed write: reported). */
int rend_payeur(int32_t patient);

/* Makes patient p a member of payer q of the file: q lists p in the first
 * free slot of its affiliate table, else of its family table, else of its
 * link table; p's payer block and index payer part take q's identity, its
 * own tables are emptied, its balance date and payer page number cleared,
 * and (unless kept) its address and telephones become q's. The former payer
 * is not told: callers that move a member call rend_payeur first. 1 done;
 * 0 when q's lists are full (message 161, nothing written), when a lock is
 * refused or a write fails. */
int rend_nonpayeur(int32_t patient, int32_t payeur, BOOL gardeAdresse, BOOL gardeTelephones);

/* Makes patient p a member of a payer outside the file: `identite` is the
 * 47-byte payer block (its number is not read), `indexPayeur` the 194-byte
 * index payer part; both are stored with payer number 0. 1 done, 0 otherwise. */
int rend_nonpayeur_horsfichier(int32_t patient, const void *identite, const void *indexPayeur);

/* Rewrites the family lists of CLIENTS2.DAT: p's list names q in slot 0
 * (q = p: an empty list and the quality code "00"), p's former payer drops
 * it, and q's list holds p in slots 1 to 19 with q in slot 0. When q's list
 * has no room for p, message 161 and nothing is written. 1 done, 0 otherwise. */
int RattachePatientAuPayeur(int32_t patient, int32_t payeur);

/* ---- Tests on the current patient ---- */

/* True when one of slots 1 to 19 of the current patient's family list names
 * a patient whose CLIENTS2 record exists. The buffer keeps the current
 * patient's record. */
bool HasMembreFamilleClients2(void);
/* True when all 5 affiliate and all 5 family slots of the current record are taken. */
bool IsTablesFamillePleines(void);
/* True when slots 1 to 19 of the current patient's family list are all taken. */
bool IsFamilleClients2Pleine(void);
/* True when the current patient's CLIENTS2 record reads, its quality code is
 * "00" or two zero bytes, and its family list has a free member slot. */
bool IsPayeurClients2Disponible(void);

/* ---- Searches in name order (RecherchePayeurs.cpp) ----
 * Each answers the number of the patient found, 0 when none. The patient
 * found (record, key and index entry) goes to `trouve` when it is given, else
 * into the current-patient buffers; when none is found nothing changes. A
 * starting patient of 0 starts at the first (next) or last (previous) record;
 * a name is cut to 20 characters and its trailing blanks and control
 * characters removed. */

/* Own payers whose two tables are not full. */
int32_t GetPayeurSuivant(int32_t depuis, PatientSnapshot *trouve = NULL);
int32_t GetPayeurPrecedent(int32_t depuis, PatientSnapshot *trouve = NULL);
/* The first such payer whose name equals the name or follows it. */
int32_t FindPayeurByName(const char *nom, PatientSnapshot *trouve = NULL);
/* Patients whose CLIENTS2 record can head a family (IsPayeurClients2Disponible). */
int32_t GetPayeurClients2Suivant(int32_t depuis, PatientSnapshot *trouve = NULL);
int32_t GetPayeurClients2Precedent(int32_t depuis, PatientSnapshot *trouve = NULL);
/* The first such patient whose name begins with the name (0 for an empty name). */
int32_t FindPayeurClients2ByName(const char *nom, PatientSnapshot *trouve = NULL);
/* Own payers without members. */
int32_t GetPatientLibreSuivant(int32_t depuis, PatientSnapshot *trouve = NULL);
int32_t GetPatientLibrePrecedent(int32_t depuis, PatientSnapshot *trouve = NULL);
/* The first such patient whose name begins with the name. */
int32_t FindPatientLibreByName(const char *nom, PatientSnapshot *trouve = NULL);

/* Reads patient n's record and index entry into `out` (the entry cleared
 * when the index holds none), leaving the current patient as it is. 1 when
 * the record was read. */
int LitPatientCopie(int32_t numero, PatientSnapshot *out);

/* Record-level tests the searches and the operations share. */
bool TablesFamillePleines(const CLIENTW *c);
bool PayeurClients2Disponible(const CLIENTW2 *r);

#endif
