/* The practice's cost rates (dialog 266, behind the practice password): the
 * structure rate by the 2035 method or the company method (SEL), the
 * fabrication rate, the five laboratories' names, each kept per practice in
 * the profile ("TauxChargeStructure", "TauxChargeStructureSEL",
 * "TauxChargeFabrication", "NomLaboratoires"), and the act's laboratory
 * prices (its complement record). Rates are hundredths of a percent. The
 * readers the quotes call are declared in ActsLaterDevis.h. */
#ifndef ACTS_TAUXCHARGE_H
#define ACTS_TAUXCHARGE_H

#include <windows.h>
#include <stdint.h>

#include "C/acts/ActsLaterDevis.h"

/* numerateur x 10000 / diviseur in 64 bits, truncated toward zero; 0 when
 * the divisor is 0 (1000.00 over 2500.00 gives 4000). */
int32_t TauxDe(int64_t numerateur, int64_t diviseur);

/* A stored amount's text made readable in the user's locale: the character
 * three places before the end, when neither `separateur` nor a digit,
 * becomes `separateur` ("12.50" -> "12,50"). Texts under 3 characters stay. */
void RepareSeparateur(char *texte, char separateur);

/* Shows a laboratory name (section "NomLaboratoires") in `control`. */
void ReadNomLabo(HWND dialog, const char *key, int control);

/* Compute a rate from the dialog's fields and show it (275, 287, 295). */
void CalculTauxChargeStructure(HWND dialog);
void CalculTauxChargeSEL(HWND dialog);
void CalculTauxChargeFabrication(HWND dialog);

/* Write a section from the dialog's fields, for the current practice: 1. */
int SaveTauxChargeStructure(HWND dialog);
int SaveTauxChargeSEL(HWND dialog);
int SaveTauxChargeFabrication(HWND dialog);
void SaveNomsLabos(HWND dialog);

/* The act's five laboratory prices (301-305) and its chosen laboratory
 * (radios 296-300) shown and read back into the complement record. */
void ShowPrixLabos(HWND dialog);
void ReadPrixLabos(HWND dialog);

INT_PTR CALLBACK TauxCharge_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* The current practice's password (the first practice code) in clear,
 * control characters as blanks, upper-cased and trimmed: empty when none is
 * set. */
void MotPasseCabinet(char out[11]);

/* The practice whose password the rates dialog accepted, 0 when none. */
int MotPasseTauxChargesAccepte(void);

/* The act editor's charges page filled for the current act, its complement
 * read from the file (shown blank when the act has none): 1. */
int AfficheCoutsActe(HWND page);

#endif
