/* The two writers every quote line goes through, and the amount slots of
 * a line: EcritLigneDevis for a line held in memory, EcritActeMultipleDansDevis
 * for a multiple act (one line per component act). */
#ifndef QUOTES_LIGNESDEVIS_H
#define QUOTES_LIGNESDEVIS_H

#include <windows.h>
#include <stdint.h>

#include "C/quotes/RecDevis.h"
#include "C/tables/RecSoin.h"

enum { MODE_LIGNE_NOUVELLE = 100, MODE_LIGNE_MODIFIEE = 101 };

/* Writes line `index` of a line block into DEVIS.DAT and DEVIS2.DAT: mode
 * 100 inserts it under the proposition's next line number (another
 * workstation taking it meanwhile: the next free one), mode 101 rewrites the
 * stored line; withObs also writes its text. The line, its detail and its
 * text go in one transaction of the record library, tried again while other
 * workstations hold the files (the patience of a care-line write). 1 on
 * success, 0 on failure (reported once, nothing of the write left). */
int EcritLigneDevis(short numDevis, short numProposition, HGLOBAL lines, short index, short mode, int withObs);
/* Writes every component of the current multiple act (NactePara byte 0 is 7)
 * as a line of the proposition and places it on the chart. The components
 * are made first (a component that cannot be converted or is refused ends
 * the act there, logged), then written together in one transaction of the
 * record library, tried again as EcritLigneDevis. 1 when they were written,
 * 0 when none was (not a multiple act, no component, or a failure, reported
 * once, that leaves none of them). computed: the lines' computed mark 'O',
 * else 'N'. */
int EcritActeMultipleDansDevis(short numDevis, short numProposition, long date, short tooth1, short tooth2,
                               int computed);

/* Test seam: called inside the transaction of a quote-line write once a
 * DEVIS.DAT record is written (a new line inserted or a stored one
 * rewritten), before its detail (null: none). */
typedef void (*EtapeLigneDevisFn)(const DevisKey *key);
void SetEtapeLigneDevisEcrite(EtapeLigneDevisFn fn);

/* The zone arguments of ActP_to_histo for a line's zone bytes: a group's
 * four codes as they are, else the two teeth (bytes 0 and 2) as two-digit
 * texts (blanks for none). */
void ZonesActeDevis(const uint8_t zones[4], char z[4]);

/* The amount slot that the fee of the line's kind leaves free (the element
 * type code): the first for 'A' and 'C', the second for 'S'. 1 when the kind
 * is one of those, else 0 and nothing is read or written. */
int GetMontantKind(const soinW *ligne, int32_t *value);
int SetMontantKind(soinW *ligne, int32_t value);
/* The materials text followed by "\r\n" and the old text (may be null) in
 * a new block; null when the materials text is empty. The caller frees the old block. */
HGLOBAL AjouteMateriauxObs(HGLOBAL obs, const uint8_t *materiaux);

#endif
