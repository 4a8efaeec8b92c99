/* Field checks of the patient form: the key of a social-security number
 * (NIR), the colours of the number and telephone fields, the mobile-number
 * rule, the prefill of the number, the change tests used before a save,
 * whether the compulsory-insurance rights are open today and the day before
 * or after a date. Fields signal doubtful input by their colour (program
 * colours 0 black, 4 dark red, 12 red). */
#ifndef PATIENTFILE_FICHECHECKS_H
#define PATIENTFILE_FICHECHECKS_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/Dates.h"

/* 1 when characters 13 and 14 of the 15 significant characters are the key of
 * the 13-character number ("2A" read as "19", else "2B" as "18"), else 0. */
int IsCleNirValide(const char *text);
/* Red when the field holds 21 characters whose 15 significant ones carry a
 * wrong key, else black. Answers 1. */
int ColoreChampNir(HWND dialog, int item);
/* Dark red when the normalised number has 1 to 9 characters or a character
 * other than a digit, '.' or a blank, else black. Answers 1. */
int ColoreChampTelephone(HWND dialog, int item);
/* clientw2: a whole CLIENTW2 record in its buffer of `size` bytes. 0 without
 * a period block; 1 outside the migrant and abroad situations; otherwise 1
 * when one of the first three pairs of its first list is current today. */
int IsDroitsAmoOuverts(const void *clientw2, size_t size);

/* The period block of a CLIENTW2 record (pair 7, at most 1023 bytes), null
 * when it has none. */
const unsigned char *BlocPeriodes(const void *clientw2, size_t size, int *length);

/* A telephone field as the records keep it: trimmed, and through the
 * controls library's conversion (ordinal 20) when the form types telephones
 * formatted (bit 8 of OptionsFichePat); into out (`size` bytes, terminated). */
void LitTelephoneStocke(HWND dlg, int item, char *out, int size);

/* 1 for a French mobile number: "06", "07", "+336", "+337", or "0033"
 * followed by '6' or '7'; else 0 (also for null). */
int IsNumeroPortable(const char *text);

/* The prefill of the form's number 625 when it gets the focus: with at most
 * 6 significant characters and a valid birth date (104), the sex digit ('2'
 * for a civility MLL.../MM..., else '1'), the year and the month of the birth
 * date in the spaced form of 21 characters; the caret at the end. 1 when the
 * field was prefilled. */
int PreRemplitNumSS(HWND form);

/* Identity on the form (civility 122, name 101, first name 102) against the
 * stored one: `court` in the layout of CLIENTW from offset 6 (civility 3 at
 * 4, name 20 at 7, first name 20 at 27), `longue` in that of the index entry
 * (civility 30 at 4, name 80 at 34, first name 80 at 114). The long fields
 * are compared when the long name or first name is not blank, else the short
 * ones. 0 when equal, 1 otherwise. */
int IsIdentiteFicheModifiee(HWND form, const void *court, const void *longue);
/* The payer on the payer page (number 196, civility 201, name 202, first
 * name 203) against the stored one: `court` as CLIENTW from offset 439
 * (number at 0, civility 3 at 4, name 20 at 7, first name 20 at 27),
 * `longue` as the index payer part (number at 0, civility 30 at 4, name 80
 * at 34, first name 80 at 114). 0 when equal, 1 otherwise. */
int IsPayeurFicheModifie(HWND page, const void *court, const void *longue);
/* True when the command (wparam of WM_COMMAND, control) of the
 * compulsory-insurance page counts as a change of the rights; false outside a
 * modification. */
BOOL IsModifDroitsAMO(WPARAM wp, HWND control);

/* The day after (next) or before the date, as year * 10000 + month * 100 +
 * day; -1 for a bad date (year 0 or less, month outside 1 to 12, or a year
 * before 0 reached going back). February has 29 days in the years divisible
 * by 4. */
int32_t ShiftDateOneDay(PackedDate date, BOOL next);

#endif
