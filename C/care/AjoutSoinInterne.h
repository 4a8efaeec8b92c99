/* What the two roads of adding an act share (AjoutSoinCommun.cpp): the
 * halving of a second act, the stopwatch and the duration, the radiograph
 * number, the detail's print text and ceilings, the observation of the act,
 * the refresh after the act. Care-entry rules stay in ReglesFacturation.h. */
#ifndef CARE_AJOUTSOININTERNE_H
#define CARE_AJOUTSOININTERNE_H

#include <windows.h>
#include <stdint.h>

#include "C/care/InscriptionSoin.h"
#include "C/care/LigneHisto.h"
#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"


/* `date` when above 0, else today. */
int32_t DateOuAujourdhui(int32_t date);
/* The kind of a new line: 'i' for an act of type 1 or the initial state,
 * '*' for the plan, 'D' otherwise. */
char TypeLigneDestination(const NactePara *acte, int16_t destination);
/* The amount of the line's column (S when the column is none of A, C). */
int32_t *MontantDeColonne(soinW *ligne);
/* 1 for column 'A' or 'C' (the detail's byte 8). */
uint8_t OctetColonneAC(const soinW *ligne);
/* Sum of the three amounts, in 64 bits. */
int64_t TotalLigne(const soinW *ligne);
/* No print mark 'O'. */
int SansMarqueImpression(const soinW *ligne);
/* The tooth number of zones 0 and 1: two digits, or the first byte. */
int16_t NumeroZoneLigne(const uint8_t zones[4]);

/* Clears what the shared current line's detail keeps from the last act
 * added and belongs to that act alone: the bridge follow-up answer and the
 * stock mark (neither is cleared with the CCAM fields). */
void OublieActePrecedent(soinW2 *detail);

/* The second-act question (string 1154) for key letters K, KC, SF, SFI,
 * AMx when such a line is already on `date` (plan set for 320): 1 Yes, 0 No
 * or not asked. */
int QuestionSecondActe(HWND window, const NactePara *acte, int16_t destination, int32_t date);
/* A second act of the day at half price: coefficient and the three amounts,
 * each (x * 5 + 5) / 10. */
void DemiTarifLigne(soinW *ligne);
/* The stopwatch (dialog 119) over `window`: 1 with the seconds in *duree,
 * 0 when cancelled (*duree as it was). */
int ChronometreActe(HWND window, int32_t *duree);
/* The duration on the line: offset 83, the label "(n mn)", and for key
 * letters CHR the column's amount times the seconds over 60. */
void AppliqueDureeLigne(soinW *ligne, int32_t duree);
/* Key letters beginning 'Z' or the regrouping code "ADI". */
int EstLigneRadio(const soinW *ligne, const soinW2 *detail);
/* The radiograph label of a line of `n` films (the billing library's count,
 * discounted by the caller): for performed care (`realise`) the numbers are
 * taken from the practice file's counter at once; for other lines the next
 * number is shown and none taken. 0 when the counter cannot be taken (the
 * label stays as it is, logged). */
int NumeroteLigneRadio(soinW *ligne, int n, int realise);
/* The detail's print text (rule 1012003 of the act: the low-income text for
 * a low-income patient), the low-income ceiling at 277 and, when none for an
 * NGAP line, the transposition code at 275. The line part of *ligne is the
 * working line. */
void CompleteTexteEtPlafondDetail(LigneHisto *ligne, const NactePara *acte, int32_t date);
/* The act's own observation (a block for the caller to free) when its flag
 * byte 239 has bit 0, else null. */
HGLOBAL ObservationDeLActe(const NactePara *acte);
/* The care-history window (null while closed). */
HWND FenetreHistorique(void);
/* After an act was added: the tooth history of `numDent`, the totals of the
 * destination's view and the patient's treatment dates. */
void FinAjoutActe(int16_t destination, int32_t date, int16_t numDent);

#endif
