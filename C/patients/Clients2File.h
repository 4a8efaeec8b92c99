/* CLIENTS2.DAT: the CLIENTW2 extension record of a patient, read into and
 * written from the process-wide buffer (768 bytes at first, 32767 for long
 * records), and the pending rights-change marks. */
#ifndef PATIENTS_CLIENTS2FILE_H
#define PATIENTS_CLIENTS2FILE_H

#include <stdint.h>

/* 1 when the file is open (created when missing). Nested opens share it;
 * each 1 is matched by one CloseClients2File. Failures are reported for
 * "%sCLIENTS2.DAT". */
int OpenClients2File(void);
/* Releases one open; the last closes the file. Answers 1. */
int CloseClients2File(void);
/* One operation with the buffer: dataLength gives the length to write or the
 * room of a read (a longer record answers 22 with the first bytes) and receives
 * the length read; key holds the 4-byte number. 27 unlocks. -> status, -1 when
 * the file is not open. */
int Clients2Operation(int operation, uint16_t *dataLength, void *key);
/* With the file open: reads (and locks) patient n's record into the buffer,
 * growing it for a long record; pairs that point outside the record read are
 * cleared; pending marks of n are applied. 1 when read. */
int ReadClients2Record(int32_t numero);
/* With the file open: reads patient n's record with a wait lock into the
 * buffer, grown for a long record. -> status; *lu the length read (the fixed
 * part when a long record could not be read whole: status 22). */
int Clients2LitVerrouille(int32_t numero, uint16_t *lu);
/* With the file open: writes the buffer as patient n's record (update when it
 * exists, insert otherwise). 1 when written. */
int WriteClients2Record(int32_t numero);
/* Reads patient n's record (open, read, unlock, close), then its CLIENTW4 block
 * and checks them with the current record. 1 when the CLIENTS2 record was read. */
int ReadClients2AndCheck(int32_t numero);
/* Deletes patient n's CLIENTS2 record and CLIENTW4 block. 1 when the CLIENTS2
 * record was deleted. */
int DeleteClients2Record(int32_t numero);

/* The texts of a record (blocks of pairs 0..6, and the centre as the eighth
 * from version 10): a count and eight pointers (null for a missing text) into
 * the same block, each text terminated. */
struct Clients2Textes {
  int32_t count;
  const char *textes[8];
};
/* record: a whole CLIENTW2 record. 1 with *out a new fixed block of 32767 bytes
 * (free it with GlobalFree); 0 when the version is below 7 or memory is short. */
int ExtractClients2Textes(const void *record, Clients2Textes **out);
/* Frees the buffer, the pending marks and the file object. */
void FreeClients2Buffers(void);

/* Length of the record in a buffer: the fixed part and its variable part. */
uint16_t Clients2RecordLength(const void *record, size_t bufferSize);
/* Clears every pair of the record whose block does not lie inside `length`. */
void Clients2ClearBadPairs(void *record, size_t length);

/* Change flags of the patient form. */
void ResetFicheModifFlags(void);
void SetAmoModifFlag(void);
int GetAmoModifFlag(void);
void SetClie4ModifFlag(void);
int GetClie4ModifFlag(void);
void SetAmcModifFlag(void);
int GetAmcModifFlag(void);
void SetDroitsModifFlag(void);
int GetDroitsModifFlag(void);
void SetModeCarteClients2(void);
int GetModeCarteClients2(void);

/* The pending marks: those of patient n (allocated when `create`), or null. */
struct MarquesChangement *MarquesPatient(int32_t numero, int create);
void FreeMarques(void);

#endif
