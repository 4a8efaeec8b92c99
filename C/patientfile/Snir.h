/* The code table `BtrSnir` (SNIR.DAT): 40-byte records, a 6-character code
 * at 0 (key 0) and its 30-character label at 6, listed in a combo box as
 * the record's first 40 bytes. */
#ifndef PATIENTFILE_SNIR_H
#define PATIENTFILE_SNIR_H

#include <windows.h>

#include "C/tables/TableIo.h"

enum { SNIR_SIZE = 40, SNIR_CODE_LEN = 6, SNIR_LIBELLE_LEN = 30, SNIR_ITEM_LEN = 40 };

class BtrSnir : public BtrBase { TALVO_TABLE_CLASS(BtrSnir); };

/* The process-wide BtrSnir object is created and the table opened (open
 * mode 1): 1 when the open answers 0. FermeSnir deletes the object. */
int OuvreSnir(void);
void FermeSnir(void);
/* Fills `combo` with the table's codes in key order, a record whose first
 * byte is a blank or below skipped, the NULs of each item's first 7 bytes
 * made blanks. 1 when the table opened (the object is deleted after). */
int RemplitComboSnir(HWND combo);

#endif
