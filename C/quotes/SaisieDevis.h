/* Entering acts into a quote: the writer of one act (WriteSoinDansDevis,
 * declared in QuotesServices.h, EcritSoinDevis.cpp), the operations of the
 * line-entry panel of a proposition window that fill it from an act and
 * check it (SaisieDevisActe.cpp), and the cost breakdown of an act for the
 * regulatory printed quote (DecompositionDevis.cpp). */
#ifndef QUOTES_SAISIEDEVIS_H
#define QUOTES_SAISIEDEVIS_H

#include <windows.h>
#include <stdint.h>

#include "res/QuotesIds.h"

/* 1 when proposition `numProposition` of quote `numDevis` of the current
 * patient is validated: by the chart's quote state when it holds that quote,
 * else by the proposition's records (a line with status 'V'). */
int IsPropositionDevisValidee(int16_t numDevis, int16_t numProposition);

/* ---- The line-entry panel (SaisieDevisActe.cpp) ----
 * `fenetre` is the proposition window holding the panel's fields. */
/* Fills the panel from the current act record; 1. */
int RemplitSaisieDevis(HWND fenetre);
/* Loads the act of a 6-character code into the current act record and fills
 * the panel; 1 when an act was found (the code, or its multiple act). */
int ChargeActeSaisieDevis(HWND fenetre, const char *code);
/* With a nonzero mode, the act-choice dialog on the teeth of field 301;
 * the chosen act is loaded and its code written into field 303. 1 when an
 * act was chosen and loaded. */
int ChoixActeSaisieDevis(HWND fenetre, int mode);
/* The code the act-choice dialog left in its buffer: 6 characters, a first
 * byte 7 (a multiple act) and control characters as blanks, trimmed; out
 * holds 8 bytes. */
void CodeChoisiSaisieDevis(const char *buffer, char *code);
/* 0 when the panel's fields are acceptable, else the id of the field to
 * correct (its message shown). */
int VerifieChampsSaisieDevis(HWND fenetre);
/* Shows, ticks or hides the bridge-conditions box 411 and label 400 for the
 * act of a 6-character code. */
void InitCaseConditionsBridge(HWND fenetre, const char *code);
/* 1 when the bridge lines (CCAM, prosthesis class 1) of the window's list
 * 127 all carry one bridge mark, returned in *mark; 0 otherwise. In entry
 * mode 101 the caret line is left out. */
int BridgeConditionsProposition(HWND fenetre, char *mark);

/* The low-income ceiling of a line (its NGAP transposition code when no
 * ceiling applies), then the TO exoneration question (DevisSchemaLignes.cpp). */
struct LigneDevis;
struct NactePara;
void RecalculePlafondsLigneDevis(LigneDevis *l);
/* The cost figures, fabrication cost and cost mark of a line from the act's
 * cost record, by the patient's low-income cover at the line date; nothing
 * when the act has no cost record (EcritSoinDevis.cpp). */
void FiguresCoutLigneDevis(LigneDevis *l, const NactePara *acte);

/* ---- Cost breakdown (DecompositionDevis.cpp) ---- */
/* The cost breakdown of the current act into the working cost record
 * (GetActeParact2()): amounts in cents, rates in hundredths of a percent;
 * `enfant` 1 when the line's first tooth is a child's permanent tooth. */
void CalculDecompositionDevis2020(int32_t honoraire, int32_t prixDispositif, int32_t montantFabrication, int enfant);

#endif
