/* CLIENTS4.DAT: the CLIENTW4 extension block of a patient (an 840-byte fixed
 * part and a variable part), read into the process-wide block (841 bytes at
 * first, 32768 for a long record). */
#ifndef PATIENTS_CLIE4FILE_H
#define PATIENTS_CLIE4FILE_H

#include <stdint.h>

/* 1 when the file is open (the block allocated). Nested opens share it; each 1
 * is matched by one CloseClie4File. */
int OpenClie4File(void);
void CloseClie4File(void);
void FreeClie4Buffer(void);
/* With the file open: reads patient n's block (growing it for a variable part).
 * -> status; a block that cannot grow closes the file and answers 666. */
int LitClie4Record(int32_t numero, int operation);
/* Opens, reads patient n's block, closes. 1 when read. */
int LoadClie4Record(int32_t numero);
/* Deletes patient n's block. 1 when deleted. */
int DeleteClie4Record(int32_t numero);
/* With the file open: writes the block as patient n's (insert when missing). -> status */
int WriteClie4Record(int32_t numero);
/* Length of the stored form of a block: the fixed part and its variable part. */
uint16_t Clie4RecordLength(const void *block, size_t size);

#endif
