/* The organisation of the complementary-insurance page at validation: the
 * item functions of its combo 140 (reference-combo items: a length byte, the
 * code as one byte or an int16, a length byte and the label) and the check
 * of the organisation typed. */
#ifndef PATIENTFILE_FICHEMUTUELLE_H
#define PATIENTFILE_FICHEMUTUELLE_H

#include <windows.h>
#include <stdint.h>

/* The selected item's code and label (at most size - 1 characters,
 * terminated). 1 when the code is not 0; code 0 and an empty text when
 * nothing is selected or the item has no data. */
int GetComboItemCode(HWND combo, int16_t *code, char *text, int size);
/* The index of the first item whose label (trimmed, at most 63 characters)
 * equals the text, -1 when none. */
int GetComboItemLabelIndex(HWND combo, const char *text);
/* 1 when the organisation typed in combo 140 of the page may stay (blank, a
 * listed one, or one the user chose to leave), 0 when the user must correct
 * it (the focus is on 140 then). creation: the patient is being created (an
 * unknown organisation may then be added). */
int ValideOrganismeMutuelle(HWND page, BOOL creation);

#endif
