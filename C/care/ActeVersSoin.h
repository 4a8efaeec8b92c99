/* From parameterised act to priced care line: the one place where a care
 * line's fee is decided. ActP_to_histo turns a catalogue act (NactePara) into
 * the coded line (soinW) and its CCAM detail (soinW2) for the current
 * patient: code checked at the line's date, CCAM detail, age modifiers, fee
 * from the act and the billing library, low-income ceilings, overseas
 * coefficient, fee raised to the insurance base. Beside it the insurance
 * (Sécu) base of a code or of an act, and the three boxes it shows. */
#ifndef CARE_ACTEVERSSOIN_H
#define CARE_ACTEVERSSOIN_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "C/tables/RecActePara.h"
#include "C/tables/RecSoin.h"

/* The act's low-income block kinds (offset 180) under which its low-income
 * overrun cause applies. */
enum { ACTE_CMU_DEPASSEMENT_1 = 267269, ACTE_CMU_DEPASSEMENT_2 = 267270 };

/* Makes the line (and, when given, its detail) of `acte` for the current
 * patient. The line's date (offset 10) is set by the caller; the other
 * fields are filled here. z1-z4: four zone codes when z1 is a tooth-group
 * code, else two two-digit tooth numbers as characters. `type` goes to byte
 * 87; a nonzero `bridge` makes the detail's bridge mark 'O'. A nonzero
 * `cmuParAppelant` (the caller handles the low-income fee) switches the
 * low-income rules off. The act is never written to: the low-income amount
 * is asked for a copy. 1 when the line is made, 0 when it is refused (no
 * CCAM fee and the user said No; a transposition code on an act priced at
 * the base). */
int ActP_to_histo(HWND owner, const NactePara *acte, soinW *ligne, soinW2 *detail, char z1, char z2, char z3,
                  char z4, unsigned char type, int bridge, int cmuParAppelant);

/* The current patient's rights aggregate, as the printing module gets it
 * (zeroed when no source is installed). */
struct sclient;
void AgregatPatientCourant(sclient *out);
/* 1 when the current patient has the low-income cover (C2S) at `date`. */
int IsPatientCourantC2S(int32_t date);

/* The zone bytes of four tooth characters as the pricing reads them: four
 * zone codes when z1 is a tooth-group code, else two two-digit tooth
 * numbers (bytes 0 and 2; a number that is no tooth gives 0). */
void ZonesDepuisDents(char z1, char z2, char z3, char z4, uint8_t zones[4]);
/* The CCAM modifiers the patient's age requires on a CCAM detail: 'N' under
 * 13 when allowed, 'E' for a radiograph under 5; each once. */
void AjouteModificateursAge(const soinW *ligne, soinW2 *detail, int32_t naissance, int32_t date);

/* Fills the CCAM part of a detail from the act: 1 for a CCAM or CCAM bis act
 * (also when the bis data are missing), 0 for an NGAP act (its transposition
 * code then at 275). */
int CCAM_ActP_to_CCAM_Soins2(soinW2 *detail, const NactePara *acte);

/* The insurance base (cents) of NGAP key letters (at most 5 characters) for
 * `coef` (hundredths), or of a CCAM code, at `date`. *trouve: 1 when the code
 * is known. *fixe (the name the callers know): 1 when the answer is a euro
 * amount already — a franc letter value converted in the euro period, or a
 * CCAM price. 0 for an empty or unknown code. */
int32_t CalculBaseSecuActe(const char *code, int32_t coef, int32_t date, int16_t *fixe, int32_t *trouve);
/* The base of an act (adult or child side) at the current act date: its own
 * fee, replaced by the base of its key letters when nonzero, or the CCAM
 * price of its code, or its CCAM bis unit base. The second argument is not
 * read. */
int32_t CalculBaseSecuActeP(const NactePara *acte, int inutilise, int16_t *fixe, int enfant);

/* String 1156 with the code (trimmed) and the date: into control
 * IDC_MESSAGE_CODE_ACTE (300, res/CareIds.h) of
 * `window` when `dansControle`, else an error box. */
void MessageCodeActeInvalide(HWND window, const char *code, int32_t date, int dansControle);
/* String 1167 with the code (16 characters, trimmed), Yes/No: the button. */
int QuestionCodeSansMontant(HWND window, const char *code);
/* String 1162 with the code, error box. */
void MessageMontantCCAMNul(HWND window, const char *code);

/* A fixed-width text field (at most n bytes, a zero ends it) without its
 * blanks at both ends, into out (n + 1 bytes). */
void CopieChampTrim(const char *src, size_t n, char *out);

/* The overseas fee coefficient (thousandths) of a code, asked of the
 * printing module loaded for the call and freed after it: 0 when the module
 * or its entry is missing. Tests replace the module's name, or the entry. */
typedef int32_t(WINAPI *CoefficientDomFn)(const char *code, char activite, int16_t phase, int32_t date);
int32_t CoefficientDomActe(const char *code, char activite, int16_t phase, int32_t date);
void SetCoefficientDomPourTests(const char *module, CoefficientDomFn entree); /* null, null: as delivered */

#endif
