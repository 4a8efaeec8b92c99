/* The complementary-insurance record of a patient (the mutuelle): one
 * 406-byte record per patient and organisation in MUTUEL2.DAT (record class
 * BtrMut2, key 0 the patient number followed by the organisation code), the
 * process-wide record buffer, and the reading, writing and deleting of a
 * patient's records. The page block that shows and reads it back is the
 * form's (C/patientfile/FicheMutuelle.h). */
#ifndef PATIENTS_MUTUELLE_H
#define PATIENTS_MUTUELLE_H

#include <stddef.h>
#include <stdint.h>

#include "C/tables/TableIo.h"

enum { MUTUELLE_SIZE = 406 };

#pragma pack(push, 1)
struct MUTUELLE {
  int32_t numero;              /*   0 key: patient number */
  int16_t organisme;           /*   4 key: organisation code (CLIENTW 370) */
  int16_t contrat;             /*   6 code of contract combo 120's item */
  char numeroOrganisme[16];    /*   8 item 103 */
  char texteContrat[16];       /*  24 item 136 */
  char couverture[30];         /*  40 written by the card-read save */
  int16_t nombre108;           /*  70 item 108 */
  char box109;                 /*  72 'O'/'N' */
  char attestation;            /*  73 '4' or 'O': the next write deletes the attestation */
  uint8_t octet74;             /*  74 cleared with 73 */
  uint8_t zone75[3];
  char libelleContrat[40];     /*  78 label of combo 120's item */
  char texte121[9];            /* 118 item 121 */
  uint8_t carte127[16];        /* 127 written by the card-read save */
  uint8_t zone143[7];
  uint8_t zone150[3];          /* 150 cleared at every save from the form */
  uint8_t zone153;
  char zone154[16];            /* 154 not interpreted */
  uint8_t zone170[161];
  char box124;                 /* 331 'O'/'N' */
  char box125;                 /* 332 'O'/'N' */
  uint8_t zone333[9];
  char nomOrganisme[30];       /* 342 organisation name put by the printing module's entry 152 */
  uint8_t zone372[32];
  int16_t motFinal;            /* 404 */
};
#pragma pack(pop)
static_assert(sizeof(MUTUELLE) == MUTUELLE_SIZE, "MUTUELLE is 406 bytes");
static_assert(offsetof(MUTUELLE, organisme) == 4 && offsetof(MUTUELLE, contrat) == 6, "key, contract");
static_assert(offsetof(MUTUELLE, numeroOrganisme) == 8 && offsetof(MUTUELLE, texteContrat) == 24, "texts");
static_assert(offsetof(MUTUELLE, couverture) == 40 && offsetof(MUTUELLE, nombre108) == 70, "cover");
static_assert(offsetof(MUTUELLE, box109) == 72 && offsetof(MUTUELLE, attestation) == 73, "marks");
static_assert(offsetof(MUTUELLE, octet74) == 74 && offsetof(MUTUELLE, libelleContrat) == 78, "label");
static_assert(offsetof(MUTUELLE, texte121) == 118 && offsetof(MUTUELLE, carte127) == 127, "card");
static_assert(offsetof(MUTUELLE, zone150) == 150 && offsetof(MUTUELLE, zone154) == 154, "cleared");
static_assert(offsetof(MUTUELLE, box124) == 331 && offsetof(MUTUELLE, box125) == 332, "boxes");
static_assert(offsetof(MUTUELLE, nomOrganisme) == 342 && offsetof(MUTUELLE, motFinal) == 404, "end");

class BtrMut2 : public BtrBase { TALVO_TABLE_CLASS(BtrMut2); };

/* The record buffer (null until allocated). */
MUTUELLE *MutuelleCourante(void);
/* 1 when the buffer exists (allocated, zeroed, when missing). */
int AllocMutuelleBuffer(void);
void FreeMutuelleBuffer(void);
/* 1 when the table object is open; on failure the buffer is freed. */
int OpenMutuelleTable(void);

/* Patient n's record of organisation `organisme` into the buffer (cleared
 * first, and left cleared when not found). With both 0, 1 at once. 1 when found. */
int ReadMutuelleRecord(int32_t numero, int16_t organisme);
/* Writes the buffer as its patient's only record: the record of its key is
 * updated or inserted first, then the patient's records of other
 * organisations are deleted, all under the transaction rule; a refused write
 * leaves the stored records as they were. retrait: the attestation mark
 * becomes '0' (no attestation deleted). 1 when written; 0 without a buffer
 * or patient number, when the table does not open or a write is refused. */
int WriteMutuelleRecord(int retrait);
/* Deletes every record of patient n. 1 when none of them remains. */
int DeleteMutuelleRecords(int32_t numero);

/* Test seam: called before each write (insert, update, delete) with its
 * operation; a nonzero answer is taken as the write's status and the write
 * is not made. Null: none. */
typedef int (*MutuelleWriteHook)(int operation);
void SetMutuelleWriteHook(MutuelleWriteHook hook);
/* Tests: closes the object and frees the buffer. */
void ResetMutuelleState(void);

#endif
