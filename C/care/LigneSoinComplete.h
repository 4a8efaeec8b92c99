/* A whole care line across its four files: the line (SOINS.DAT), its CCAM
 * detail (SOINS2.DAT; none for an initial-state line), its observation text
 * (OBSSOINS.DAT) and its tooth data (SOINS3.DAT), handled as one.
 * They work on the shared SOINS.DAT object, which the caller has opened
 * (OpenBtrSoin), and on the shared working line, which they overwrite. */
#ifndef CARE_LIGNESOINCOMPLETE_H
#define CARE_LIGNESOINCOMPLETE_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

/* Writes a new line: the line part of *ligne takes the next free care number
 * of its date, its observation mark follows `obs` (a movable block holding a
 * zero-terminated text, left to the caller; null or empty for none), and
 * the detail and, with `avecSoin3`, the tooth data take the line's key. When
 * one of the companion records cannot be written, the records already
 * written are removed again: the line is either whole or absent.
 * -> 1 done (*ligne then holds the key it was stored under), 0 after the
 * failure was reported (a SOINS.DAT that is not open included). */
int InsereLigneSoin(LigneHisto *ligne, HGLOBAL obs, int avecSoin3);

/* Rewrites a stored line (same date and care number) with its detail and,
 * with `avecSoin3`, its tooth data; the observation is left as it is. When
 * the detail or the tooth data cannot be written, the line as it was stored
 * is put back. 1 done, 0 after the failure was reported. */
int RecritLigneSoin(LigneHisto *ligne, int avecSoin3);

/* Reads a stored line into *ligne: the line, its detail (without one, only
 * the detail's key, taken from the line), its tooth data (zero when none);
 * *obs (may be null) receives the observation text block or null, which the
 * caller frees. -> Btrieve status of the line's read (0 found). */
int LitLigneSoin(int32_t date, int32_t numSoin, LigneHisto *ligne, HGLOBAL *obs);

/* Removes a line and its companion records. 1 when the line was deleted;
 * 0 when there was none (4, not reported) or after a reported failure. */
int SupprimeLigneSoin(int32_t date, int32_t numSoin);

#endif
