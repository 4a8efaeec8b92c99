/* The process-wide state of the patient records, in one place: the current
 * patient (record, key buffer, index entry), the shared CLIENTS.DAT object and
 * its reference count, the family walk, the extension-record buffers and
 * objects, the change flags of the patient form and the navigation order.
 * Every subsystem reads the current patient through the accessors below;
 * ResetPatientsState() returns everything to the start (tests). */
#ifndef PATIENTS_PATIENTSSTATE_H
#define PATIENTS_PATIENTSSTATE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patients/AldTable.h"
#include "C/patients/ClientRecords.h"
#include "C/patients/Clients2Records.h"
#include "maker/qxbtrcl/BtrBase.h"

class BtrClient;
class BtrClients2;
class BtrClie4;

/* A movable global-memory block kept locked while it lives. */
struct GlobalBlock {
  HGLOBAL h;
  char *p;
  size_t size;
};
/* Allocates or grows the block to at least `size` bytes (new bytes zero).
 * Answers 1, 0 when the memory is not available (the block is unchanged). */
int GlobalBlockEnsure(GlobalBlock *block, size_t size);
void GlobalBlockFree(GlobalBlock *block);

/* Rights changes waiting for the patient's CLIENTS2.DAT record to be written. */
struct MarquesChangement {
  int32_t numero;
  uint8_t bits;      /* bits 0-3 mirror CLIENTW2 byte 703 bits 2-5 */
  uint8_t octet;
  uint8_t copie705;
};

/* Change flags of the patient form. */
enum FicheModifFlag {
  FICHE_MODIF_AMO = 0x01,
  FICHE_MODIF_CLIE4 = 0x02,
  FICHE_MODIF_AMC = 0x04,
  FICHE_MODIF_DROITS = 0x08,
  FICHE_MODE_CARTE = 0x10
};

/* The raw call used for transactions (test seam). */
typedef int (*PatientTransCall)(int operation);
/* Test seam: called by UpdateClientAndIndex between the index write and the
 * record write. */
typedef void (*PatientWriteHook)(void);

struct PatientsState {
  CLIENTW client;                    /* the current patient */
  char clientKey[CLIENT_KEY_SIZE];   /* its key buffer; the first 4 bytes: number for key 0 */
  tag_clie3Indx indx;                /* its index entry */
  BtrClient *clientFile;             /* the shared CLIENTS.DAT object */
  int clientRefs;
  int32_t payeurFamille;             /* current family payer, 0 = no family walk */
  int finFamille;                    /* the family walk has ended */
  int ordreNavigation;               /* profile "suivPrec": 1 family, 2 dossier, else name */
  char rawPosBlock[BTR_POSBLOCK_SIZE]; /* operation 28 */
  uint16_t rawDataLen;
  GlobalBlock clients2;              /* the CLIENTW2 buffer */
  BtrClients2 *clients2File;
  int clients2Refs;
  MarquesChangement *marques;        /* null when nothing is pending */
  GlobalBlock clie4;                 /* the CLIENTW4 block */
  BtrClie4 *clie4File;
  int clie4Refs;
  uint32_t modifFlags;               /* FicheModifFlag */
  int modeFiche;                     /* the form's mode: 0 consultation, 1 modification, 2 creation */
  AldTables ald;                     /* the ALD page's tables */
  PatientTransCall transCall;        /* null: the record library's raw call */
  PatientWriteHook apresIndex;       /* null in the program */
  int transactionOuverte;            /* a TransactionPatient of this process holds the transaction open */
  int32_t carteSauvee;               /* the card-save flag: 1 after each card-read save of the managed
                                        services; the form and the commands read and clear it */
};

PatientsState *GetPatientsState(void);
/* Closes every object, frees every buffer and clears the state. */
void ResetPatientsState(void);

/* The current patient. */
inline CLIENTW *ClientCourant(void) { return &GetPatientsState()->client; }
inline tag_clie3Indx *IndexCourant(void) { return &GetPatientsState()->indx; }
inline char *ClientKeyBuf(void) { return GetPatientsState()->clientKey; }
inline int32_t NumPatientCourant(void) { return GetPatientsState()->client.numero; }
/* The CLIENTW2 buffer (null before its first use) and its size. */
inline CLIENTW2 *Clients2Courant(void) { return (CLIENTW2 *)GetPatientsState()->clients2.p; }
inline size_t Clients2Taille(void) { return GetPatientsState()->clients2.size; }
/* The CLIENTW4 block (null before its first use) and its size. */
inline CLIENTW4 *Clie4Courant(void) { return (CLIENTW4 *)GetPatientsState()->clie4.p; }
inline size_t Clie4Taille(void) { return GetPatientsState()->clie4.size; }

/* A copy of the current patient's buffers, to put back when an operation
 * must not leave them changed. */
struct PatientSnapshot {
  CLIENTW client;
  char clientKey[CLIENT_KEY_SIZE];
  tag_clie3Indx indx;
};
void SavePatientSnapshot(PatientSnapshot *snap);
void RestorePatientSnapshot(const PatientSnapshot *snap);

/* The patient form's mode (ModeFiche): set by the form's commands, read by
 * the save of the form, the main window and the form's pages. */
int GetModeFiche(void);
void SetModeFiche(int mode);

/* The main window, owner of the patient questions. */
HWND PatientsOwner(void);

#endif
