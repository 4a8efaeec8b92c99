/* Filling the patient form from the current patient (AttribNewChamps, in
 * PatientFileServices.h), the work-accident block of the ALD page both ways,
 * and the rights-period dates of a CLIENTW2 record. */
#ifndef PATIENTFILE_FICHEFILL_H
#define PATIENTFILE_FICHEFILL_H

#include <windows.h>
#include <stddef.h>

/* LitBlocAT receives the CLIENTW4 block from this offset on. */
enum { CLIENTW4_COPIE_DEBUT = 6 };

/* Fills the work-accident block of the ALD page from a CLIENTW4 record. 1. */
int AfficheBlocAT(HWND form, const void *clientw4);
/* Reads the block back into a copy of the CLIENTW4 record that begins at its
 * offset 6: the code of combo 633 at 243, the eight dates as yyyymmdd (eight
 * zero bytes for an empty field), item 111 as two characters and a NUL at
 * 115 (one character c as "0" and c). 1. */
int LitBlocAT(HWND form, void *copie);
/* Writes the dates of rows 1 to 5 of the dialog (113/114 ... 129/130) into
 * the third list of the record's period block (count at 4, 13-byte rows from
 * 54), for the first `count` rows. 1, 0 without a period block. */
int GetPeriodesDroitsFromDlg(HWND dialog, void *clientw2, size_t size);
/* 1 when the current patient's five affiliate and five family slots are 0. */
int IsSansAffiliesNiFamille(void);
/* "dd/mm/yyyy" -> eight characters yyyymmdd in one static buffer (the next
 * call overwrites it); an empty text gives zero bytes. */
const char *DateTexteVersAAAAMMJJ(const char *text);

/* The correction the fill makes to the current patient's CLIENTS2.DAT record
 * when its rights aggregate asks for it (rights code 5 with an expired
 * reference date: the code becomes 2 and the fund code 368-370 is copied to
 * 299-301). The stored record is read again under its lock and only those
 * bytes change there, so that another workstation's newer record keeps its
 * other fields; the record in memory takes the same correction. 1 when the
 * stored record was written, 0 otherwise (a file that cannot be opened is
 * written to the log). */
int CorrigeDroitsClients2(int32_t numero);

#endif
