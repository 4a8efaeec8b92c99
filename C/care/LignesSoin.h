/* Care-line records: inserting the working line into SOINS.DAT with a free
 * care number, writing and moving its CCAM detail (SOINS2.DAT), and the small
 * clean-ups of a line (CCAM fields, tooth coding, lines of other practices).
 * Layouts in C/frame/RecSoin.h and C/care/LigneHisto.h; the shared tables and
 * buffers in C/frame/ActeSoinTables.h. User-interface thread only. */
#ifndef CARE_LIGNESSOIN_H
#define CARE_LIGNESSOIN_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"
#include "C/tables/RecSoin.h"

/* With SOINS.DAT open: the care number that follows the last line of `date`
 * (1 for a date without lines), read through key 1 with (date, -1). The
 * working soinW is kept. 0 when SOINS.DAT cannot be read. */
int32_t ProchainNumSoin(int32_t date);
/* The same with the read's status: 0, and in *num the next care number of
 * `date` (1 for a date without lines); another status when SOINS.DAT
 * cannot be read. The working soinW is kept. */
int NumSoinSuivant(int32_t date, int32_t *num);

/* How long a write of a care line keeps trying on its own: while another
 * workstation holds the files or took the care number, it tries again
 * (after a short pause for a lock) for this long; then the user is asked
 * whether to keep trying (the question of a record held elsewhere). */
enum { ECRITURE_SOIN_PATIENCE_MS = 5000, ECRITURE_SOIN_PAUSE_MS = 5 };
/* After a refusal that another workstation causes: 1 to try again (after
 * the pause when `pause` is set), 0 when the user gave up. *debut: the tick
 * count the patience runs from, renewed when the user asks to go on. */
int RessaieEcritureSoin(DWORD *debut, int pause);
/* Status 5 on the insert of care number `num` of `date`: 1 when another
 * workstation took it (the last number of the date is at least `num`; *suivant
 * then the next free one), 0 when it is not a race (a damaged file: no line
 * of the date holds that number or a later one). The working soinW is kept. */
int NumSoinPrisAilleurs(int32_t date, int32_t num, int32_t *suivant);

/* One try of a write in one transaction of the record library (the files it
 * writes opened before, so that the transaction never waits in the middle):
 * begins it, or joins the one the caller began (*jointe set: its end or
 * abort stays the caller's), runs ecrit(contexte), then ends the
 * transaction on 0 and aborts it on any other status. -> 0, ecrit's status,
 * or the status of the begin or end refused (*refus set then). */
int EcritEnTransaction(int (*ecrit)(void *), void *contexte, int *jointe, int *refus);
/* The same with any callable answering a status: ecrit(). */
template <class F> int EcritEnTransaction(const F &ecrit, int *jointe, int *refus)
{
  return EcritEnTransaction([](void *c) { return (int)(*(const F *)c)(); }, (void *)&ecrit, jointe, refus);
}

/* Runs essai(contexte, &passager, &jointe) until it answers 0: a refusal
 * that another workstation caused (essai sets *passager: a lock, or a number
 * it drew taken meanwhile) is tried again for the patience above (after the
 * pause when the status is a lock), then as the user decides; any other
 * refusal, or a try that joined a transaction the caller began (essai sets
 * *jointe: its end or abort is the caller's), is the answer at once.
 * Nothing may be held between two tries. -> essai's last status. */
int EcritAvecPatience(int (*essai)(void *, int *, int *), void *contexte);
/* The same with any callable essai(int *passager, int *jointe). */
template <class F> int EcritAvecPatience(const F &essai)
{
  return EcritAvecPatience([](void *c, int *p, int *j) { return (int)(*(const F *)c)(p, j); }, (void *)&essai);
}

/* Inserts the working soinW (SOINS.DAT open). A care number already taken
 * on that date (another workstation was faster) is replaced by the next free
 * one, and a locked file or record is tried again, for as long as the
 * patience above lasts (then the user decides); a duplicate that is not a
 * race answers 5 at once.
 * -> the last status, 16 bits sign-extended; on 0 the working line holds the
 * care number it was stored under. */
int InsertSoinCourant(void);

/* Writes one CCAM detail under its own key (date, care number): updated when
 * stored, inserted when not. Opens and closes SOINS2.DAT when `open` is set
 * and nobody holds it. The shared soinW2 block receives the record.
 * 1 on success; 0 after the report through ErrBtrv. */
int WriteSoin2(const soinW2 *rec, int open);
/* The same on the open shared SOINS2.DAT object, without a report.
 * -> the status (0 written). */
int WriteSoin2Status(const soinW2 *rec);
/* Rewrites the detail stored under the target's key with the source's bytes;
 * on success *cible becomes a copy of *source. 1/0. */
int RemplaceSoin2(soinW2 *cible, const soinW2 *source);
/* Removes the link between the line and its linked line, in both details,
 * in one transaction. 1 when the linked line's detail was found and
 * unlinked; 0 otherwise (a failure reported, both details as they were). */
int DelieSoin2(const soinW *ligne);

/* Clears the CCAM fields of a detail; with `tout` also the link date, the
 * activity, phase, modifiers, bridge mark and the surcharge flags. -> rec. */
soinW2 *RazChampsCCAMSoin2(soinW2 *rec, int tout);
/* Clears the tooth coding of a line (mask, flag byte, zones). -> ligne. */
LigneHisto *RazCodageDentsLigne(LigneHisto *ligne);
/* Keeps, in their order, the lines of [premier, fin) that belong to the
 * current practice at the front of the range; -> the new end. */
LigneHisto *GardeLignesCabinetCourant(LigneHisto *premier, LigneHisto *fin);

#endif
