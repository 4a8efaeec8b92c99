/* Small pieces shared by the act and care table functions: one operation of
 * a table object on a working record, the read of a variable-length record
 * that grows its block once, and the write of an observation record (fixed
 * head, text, zero byte). Internal to the shared tables. */
#ifndef FRAME_TABLES_TABLEIO_H
#define FRAME_TABLES_TABLEIO_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

/* Insert (2) and update (3) write `rec` (recLen bytes); every other operation
 * copies keyLen bytes of `key` and the record in, runs, and on status 0 copies
 * the record back (and the key, when keyBack is set). */
int OperationTable(BtrBase *t, int operation, int keyNumber, void *rec, uint16_t recLen,
                   void *key, int keyLen, int keyBack);

/* Sets the key and runs a read; on status 22 grows the record block to the
 * record's announced length (its 16-bit text length at lengthOffset plus
 * `extra`, or what the library reports, whichever is larger) and reads once
 * more. A block that cannot grow ends with the status 22. */
int LitEnregistrementVariable(BtrBase *t, int operation, int keyNumber, const void *key, int keyLen,
                              size_t lengthOffset, size_t extra);

/* The text of the observation record in the object's block: a new movable
 * block with the text (at most the stored length) and a zero byte, trailing
 * bytes up to the blank cut; null when empty or out of memory. */
HGLOBAL TexteObservation(BtrBase *t, size_t headerLen, size_t lengthOffset);

/* Writes an observation record under `key`: `header` (headerLen bytes, its
 * 16-bit length field at lengthOffset set here), then text, a zero byte and
 * one spare zero byte; record length = n + headerLen + 2. A non-empty text,
 * or no record yet, inserts or updates (flags 2); an empty text deletes an
 * existing record. -> status (0 done). */
int EcritObservation(BtrBase *t, int keyNumber, const void *key, int keyLen, void *header, size_t headerLen,
                     size_t lengthOffset, const char *text, size_t n);

/* Locks the text block of an observation write: *p its text (null without
 * a block), *n its length (length -1: up to its zero byte), never beyond the
 * block. 0 when the block cannot be locked; the caller unlocks a block. */
int VerrouilleTexte(HGLOBAL text, int length, const char **p, size_t *n);

/* Copies a code into 6 blank-padded characters: zero bytes become blanks. */
void CodeSurSix(char *dst, const char *code);

#endif
