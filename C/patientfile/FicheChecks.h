/* Field checks of the patient form: the key of a social-security number
 * (NIR), the colours of the number and telephone fields, and whether the
 * compulsory-insurance rights are open today. Fields signal doubtful input by
 * their colour (program colours 0 black, 4 dark red, 12 red). */
#ifndef PATIENTFILE_FICHECHECKS_H
#define PATIENTFILE_FICHECHECKS_H

#include <windows.h>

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

#endif
