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

/* Writes a new line whole, in one transaction of the record library: the
 * line part of *ligne takes the next free care number of its date, drawn
 * inside the transaction; its observation mark follows `obs` (a movable
 * block holding a zero-terminated text, left to the caller; null or empty
 * for none); the detail (not for an initial-state line) and, with
 * `avecSoin3`, the tooth data take the line's key. A workstation that dies
 * while writing leaves the whole line or nothing. While other workstations
 * hold the files or take the number drawn, the line is tried again for
 * ECRITURE_SOIN_PATIENCE_MS, then the user is asked whether to go on; a line
 * that cannot be written is reported once (IDS_SOIN_NON_ECRIT) and nothing
 * of it stays. -> 1 done (*ligne then holds the key it was stored under), 0
 * after the report (a SOINS.DAT that is not open included). Inside a
 * transaction the caller began, the line joins it and its failure leaves the
 * abort to the caller. */
int InsereLigneSoin(LigneHisto *ligne, HGLOBAL obs, int avecSoin3);
/* The same with the companions named: LIGNE_DETAIL, LIGNE_SOIN3 (the
 * observation follows `obs`). */
enum { LIGNE_DETAIL = 1, LIGNE_SOIN3 = 2 };
int InsereLigneSoinParties(LigneHisto *ligne, HGLOBAL obs, unsigned parties);
/* Test seam: called inside the transaction once the line itself is
 * written (inserted, rewritten, moved or removed), before its companions
 * (null: none). */
typedef void (*EtapeLigneSoinFn)(const soinW *ligne);
void SetEtapeLigneSoinEcrite(EtapeLigneSoinFn fn);

/* Rewrites a stored line (same date and care number) with its detail and,
 * with `avecSoin3`, its tooth data, in one transaction; the observation is
 * left as it is. Tried again while other workstations hold the files, as
 * InsereLigneSoin. 1 done; 0 after the failure was reported, the stored
 * line and its companions as they were. */
int RecritLigneSoin(LigneHisto *ligne, int avecSoin3);

/* Moves the line stored under (date, numSoin) to another key, in one
 * transaction: the stored line is removed and *ligne inserted under its own
 * date with the next free care number of that date, drawn inside the
 * transaction; its detail (not for an initial-state line) and, with
 * `avecSoin3`, its tooth data are written under the new key and the old
 * ones removed; the stored observation (and, without `avecSoin3`, the
 * stored tooth data) follow the line. A workstation that dies in the middle
 * leaves the line under its old key or under its new one, whole. 1 done
 * (*ligne holds the new key); 0 after the failure was reported, nothing
 * moved. */
int DeplaceLigneSoin(LigneHisto *ligne, int32_t date, int32_t numSoin, int avecSoin3);

/* Reads a stored line into *ligne: the line, its detail (without one, only
 * the detail's key, taken from the line), its tooth data (zero when none);
 * *obs (may be null) receives the observation text block or null, which the
 * caller frees. -> Btrieve status of the line's read (0 found). */
int LitLigneSoin(int32_t date, int32_t numSoin, LigneHisto *ligne, HGLOBAL *obs);

/* Removes a line and its companion records, in one transaction. 1 when the
 * line was deleted; 0 when there was none (4, not reported) or after a
 * reported failure, the line and its companions left whole. */
int SupprimeLigneSoin(int32_t date, int32_t numSoin);

#endif
