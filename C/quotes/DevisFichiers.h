/* The quote files' operations beyond the opening and the raw operations of
 * QuotesServices.h: keys, the next line number, the deposit record, the
 * observations, the deletions and the quote numbers. Answers: 1 success,
 * 0 failure, unless told; table operations answer the Btrieve status. */
#ifndef QUOTES_DEVISFICHIERS_H
#define QUOTES_DEVISFICHIERS_H

#include <windows.h>
#include <stdint.h>

#include "C/quotes/RecDevis.h"

/* The file-name format of the quote errors. */
extern const char DEVIS_FILE[];

/* The key (practice, patient, quote, proposition, date, line). */
DevisKey CleDevis(int16_t cabinet, int32_t patient, int numDevis, int proposition, int32_t date, int numLigne);
/* 1 when `rec` belongs to that practice, patient, quote and (proposition > 0) proposition. */
int MemeProposition(const DevisKey *rec, int16_t cabinet, int32_t patient, int numDevis, int proposition);

/* The number a new line of the proposition takes: the line number of the
 * last record on or before `date` (get-less-or-equal on (..., date, -1)) +
 * 1 when it belongs to the proposition (and to that date when sameDate), else 1.
 * The quote files must be open. */
int16_t ProchainNumLigneDevis(const DevisKey *prop, int32_t date, int sameDate);
/* Inserts a DEVIS.DAT record whose key line number was given by
 * ProchainNumLigneDevis: a duplicate that another workstation caused (it
 * took the number meanwhile) takes the next free number again, and a lock is
 * tried again, for the patience of a care-line write (then the user decides,
 * RessaieEcritureSoin); a duplicate that is not a race answers 5 at once.
 * ordinalSuitNumero: the line's ordinal (soinW +90) is its number.
 * -> the insert's status; rec->key.numLigne is the number written. */
int InsereLigneDevisNumerotee(DevisRec *rec, int32_t dateRecherche, int sameDate, int ordinalSuitNumero = 0);

/* Blanks the fields of a deposit record other than its key, amount and
 * euro mark (a record whose status is not 'R' is left alone). 1. */
int InitLigneRepriseRec(DevisRec *rec);
int InitLigneReprise(void);
/* Reads (write 0) or writes the deposit of a proposition, in euros (euros
 * nonzero) or francs. -> the amount read, or the amount now stored: when
 * the stored record cannot be locked or rewritten, the failure is reported
 * and the stored amount is answered. */
int32_t AcompteProposition(int numDevis, int proposition, int32_t montant, int write, int euros);
/* Copies the care part of line `index` of a line block into *dest; 0 when
 * the block cannot be locked. */
int GetLigneDevisSoin(soinW *dest, HGLOBAL bloc, int index);

/* ---- A line and its records (LigneDevisRecords.cpp) ---- */
/* The line of a DEVIS.DAT record: care part, number, date, refunds,
 * validated; the DEVIS2.DAT part zero, computed mark 'N', no text. */
void LigneDepuisDevis(const DevisRec *r, LigneDevis *l);
/* The DEVIS2.DAT part of the line from its record. */
void LigneDepuisDevis2(const Devis2Rec *r2, LigneDevis *l);
/* The records of a line under `key` (the DEVIS.DAT refunds and care part;
 * the DEVIS2.DAT figures, tooth data and detail). */
void DevisDepuisLigne(const LigneDevis *l, const DevisKey *key, DevisRec *r);
void Devis2DepuisLigne(const LigneDevis *l, const DevisKey *key, Devis2Rec *r2);
/* The key of a loaded line: practice and patient of its care part. */
DevisKey CleLigneDevis(const LigneDevis *l, int numDevis, int proposition);

/* One write of the quote files (open) in one transaction of the record
 * library, OBSDEVIS.DAT opened before it begins when avecTextes: ecrit
 * answers 0 or a status, and sets *passager when another workstation caused
 * it (a lock, a line number taken meanwhile); such a refusal is tried again
 * for the patience of a care-line write, then as the user decides, each try
 * from the start. A refusal leaves nothing of the write (unless it ran in a
 * transaction the caller began, whose abort is the caller's). -> 0 or the
 * last status, not reported. */
int EcritDevisEnTransaction(int avecTextes, int (*ecrit)(void *, int *), void *contexte);
template <class F> int EcritDevisEnTransaction(int avecTextes, const F &ecrit)
{
  return EcritDevisEnTransaction(avecTextes, [](void *c, int *p) { return (int)(*(const F *)c)(p); }, (void *)&ecrit);
}

/* ---- Observations (ObsDevis.cpp): OBSDEVIS.DAT, one object per call ---- */
/* A new movable block with the line's text (trailing blanks, tabs and line
 * ends cut), or null. */
HGLOBAL LitObsDevis(const DevisKey *key);
/* Writes the text of a line: mode 101 updates or inserts, otherwise inserts;
 * an empty text deletes an existing record and inserts an empty one for a
 * new line. A null text is success with nothing written. */
int EcritObsDevis(const DevisKey *key, HGLOBAL texte, int mode);
/* The same, -> the status (0 written). */
int EcritObsDevisStatut(const DevisKey *key, HGLOBAL texte, int mode);
/* Deletes the text of a line (none is success). 1. */
int EffaceObsDevis(const DevisKey *key);
/* The same, -> the status (0 deleted or none). */
int EffaceObsDevisStatut(const DevisKey *key);
/* A run of reads: between the two calls LitObsDevis reads through one
 * table object instead of opening its own (a quote's loading reads one
 * text per line). Runs nest. */
void DebutLecturesObsDevis(void);
void FinLecturesObsDevis(void);

/* ---- Deletions and quote numbers (DevisOperations.cpp) ---- */
/* Deletes one line in one transaction (EcritDevisEnTransaction): its
 * DEVIS.DAT record (locked read, delete), its DEVIS2.DAT record and, when
 * hasObs, its observation; a refusal leaves all three. The quote files must
 * be open. -> the status (0 deleted), not reported. */
int EffaceLigneDevisCle(const DevisKey *key, int hasObs);
/* Every line of a proposition, of a quote of the current patient, or of all
 * its quotes (0): each line with its detail and text in one transaction, a
 * line held elsewhere passed over whole. 1; 0 when the files do not open. */
int EffacePropositionDevis(int16_t numDevis, int16_t numProposition);
int EffaceDevis(int16_t numDevis);
int16_t GetDernierNumDevis(int32_t patient);
/* The number of a new quote of the patient in the current practice, held so
 * that no other workstation takes it until LibereNumDevis: the highest
 * number + 1, or the next free one when another workstation took it
 * meanwhile. 0 when none could be held (reported). Opens the quote files
 * when they are closed. */
int16_t ReserveNumDevis(int32_t patient);
/* Gives back the hold on a new quote's number once its first lines are
 * written (they hold it from then on) or when it was left without lines.
 * Opens the quote files when they are closed. */
void LibereNumDevis(int32_t patient, int16_t numDevis);
/* Fills a list box (isCombo 0) or combo box with the current patient's
 * quotes; the number of quote rows, 0 when the files cannot be opened. */
int RemplitListeDevisPatient(HWND dialog, int16_t controlId, int isCombo);

/* ---- Validation (ValidationProposition.cpp) and copies (CopiesDevis.cpp) ---- */
/* Validates the proposition into treatment-plan lines of today; keepOthers
 * 0 deletes the quote's other propositions. 1 when the quote and care files
 * opened (nothing is marked validated when the care files do not), else 0. */
int ValideProposition(int16_t numDevis, int16_t numProposition, int keepOthers);
/* Cancels the validation on the quote side (the care lines stay); 1 when the
 * quote files opened. */
int DevalideProposition(int16_t numDevis, int16_t numProposition);
/* Copies every line of a proposition into another of the same quote,
 * numbered 1, 2, ..., validation marks cleared; the quote files must be open. 1. */
int DupliqueProposition(int16_t numDevis, int16_t fromProposition, int16_t toProposition);
/* Copies proposition `proposition` of the current patient's quote into
 * proposition 1 of quote `nouveauDevis` of patient `patient`, dated today,
 * the lines numbered 1, 2, ... and not validated; each line whole or not at
 * all (a failure reported). The quote files must be open. 1. */
int CopiePropositionAutrePatient(int16_t numDevis, int16_t proposition, int32_t patient, int16_t nouveauDevis);
/* Copies the observation of the line of key `source` to key `cible`; 1 when
 * a text was copied. */
int CopieObsLigneDevis(const DevisKey *source, const DevisKey *cible);

#endif
