/* The practice's correspondents (referring doctors, specialists,
 * laboratories) in "corresp.dat", the older file they are converted from
 * once, and the links of each patient to the four correspondents of its
 * record's slots (CLIENTW 596 + 47i), each with a note, in the link file.
 * The shared objects live between an open and its close. The dialogs are in
 * CorrespondantsDlg.cpp. */
#ifndef PATIENTS_CORRESPONDANTS_H
#define PATIENTS_CORRESPONDANTS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/patients/ClientRecords.h"
#include "C/tables/TableIo.h"

#pragma pack(push, 1)
/* A correspondent (314 bytes; texts blank- or zero-padded). */
struct CORRESPW {
  char categorie[30];  /*   0 the slot label (key 1) */
  int32_t numero;      /*  30 unique (key 0) */
  char civilite[3];    /*  34 */
  char nom[20];        /*  37 */
  char prenom[20];     /*  57 */
  char adresse1[30];   /*  77 */
  char adresse2[30];   /* 107 */
  char codePostal[5];  /* 137 */
  char ville[30];      /* 142 */
  char tel1[18];       /* 172 the stored form of the phone fields */
  char tel2[18];       /* 190 */
  char libre1[30];     /* 208 */
  char libre2[30];     /* 238 */
  char email[46];      /* 268 */
};
/* A correspondent of the older file: a 6-character category, the rest the same. */
struct CORRESPOLDW {
  char categorie[6];   /*   0 */
  int32_t numero;      /*   6 */
  char reste[280];     /*  10 civility to e-mail, as CORRESPW from 34 */
};
/* The link of a patient to one of its correspondents (331 bytes). */
struct CORRCLIW {
  int32_t patient;     /*   0 (key 0 with the correspondent's number) */
  CorrespSlot slot;    /*   4 copy of the patient slot */
  char note[80];       /*  51 */
  char date[11];       /* 131 the date of the save, dd/mm/yyyy */
  char reserve[189];   /* 142 zero here */
};
#pragma pack(pop)
static_assert(sizeof(CORRESPW) == 314, "a correspondent is 314 bytes");
static_assert(offsetof(CORRESPW, numero) == 30 && offsetof(CORRESPW, civilite) == 34, "correspondent");
static_assert(offsetof(CORRESPW, nom) == 37 && offsetof(CORRESPW, prenom) == 57, "correspondent names");
static_assert(offsetof(CORRESPW, codePostal) == 137 && offsetof(CORRESPW, ville) == 142, "correspondent town");
static_assert(offsetof(CORRESPW, tel1) == 172 && offsetof(CORRESPW, libre1) == 208, "correspondent phones");
static_assert(offsetof(CORRESPW, libre2) == 238 && offsetof(CORRESPW, email) == 268, "correspondent e-mail");
static_assert(sizeof(CORRESPOLDW) == 290 && offsetof(CORRESPOLDW, reste) == 10, "an old correspondent is 290 bytes");
static_assert(sizeof(CORRCLIW) == 331 && offsetof(CORRCLIW, slot) == 4, "a link is 331 bytes");
static_assert(offsetof(CORRCLIW, note) == 51 && offsetof(CORRCLIW, date) == 131, "link note and date");

class BtrCorr : public BtrBase { TALVO_TABLE_CLASS(BtrCorr); };
class BtrCorrOld : public BtrBase { TALVO_TABLE_CLASS(BtrCorrOld); };
class BtrCorrCli : public BtrBase { TALVO_TABLE_CLASS(BtrCorrCli); };

enum { CORR_KEY_NUMERO = 0, CORR_KEY_CATEGORIE = 1, CORR_KEY_LISTE = 2, CORR_KEY_LEN = 35 };

/* The shared correspondent object's record and key buffers (null while closed). */
CORRESPW *CorrespondantCourant(void);
char *CleCorrespondant(void);
/* The shared link object's record (null while closed). */
CORRCLIW *LienCorrespondant(void);
BtrCorrCli *LiensCorrespondants(void);

/* Opens "corresp.dat", converting the older file first when needed
 * (records inserted into an empty file; the free lines of records whose
 * own are empty; the older file then renamed with "OLD" before ".DAT").
 * 1 when open, 0 on failure. */
int OpenCorrespondantFile(void);
/* The shared object deleted, its buffers freed. 1. */
int CloseCorrespondantFile(void);
/* One operation on the shared object: 1 closes (the object deleted), 2 and
 * 3 write the record buffer, any other takes the key buffer as key and on
 * status 0 copies the record into the record buffer. -> status, 666 closed. */
int CorrespondantOperation(int operation, int keyNumber);
/* With the file open: the record of the current patient's correspondent in
 * slot 0..3, null without patient, for an empty slot or a number not found. */
const CORRESPW *GetCorrespondantPatient(int slot);
/* Opens the link file, building it from the patients' slots when it is
 * empty. 1 when open. */
int OpenCorrespondantLinks(void);
void CloseCorrespondantLinks(void);
/* Each link of patient `numero` (the link file from the number on, while
 * the number matches) given to each(link, data) in the file's order, on an
 * object of the call's own; answers the count, 0 also when the link file
 * cannot be opened. */
int ParcourtLiensPatient(int32_t numero, void (*each)(const CORRCLIW *lien, void *data), void *data);
/* One item (201 + slot, the trimmed address) per filled slot of the current
 * patient whose correspondent has an e-mail address; the file is closed
 * afterwards. 1 when an item was added. */
int AppendMenuCorrespondants(HMENU menu);

#endif
