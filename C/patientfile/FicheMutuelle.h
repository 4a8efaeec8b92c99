/* The contract block of the complementary-insurance page (organisation
 * combo 140, contract combo 120, items 103, 108, 121, 136, 137) shown from
 * and read back into the patient's mutuelle record (C/patients/Mutuelle.h),
 * the item functions of its combos (reference-combo items: a length byte,
 * the code as one byte or an int16, a length byte and the label; an
 * organisation item whose label length byte is 31 carries 30 label
 * characters, 176 further bytes and an int16) and the check of the
 * organisation typed at validation. */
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

/* The organisation of an item of combo 140. */
struct OrganismeAMC {
  int16_t code;
  char libelle[31];            /* at most 30 characters, terminated */
  int etendu;                  /* an extended item: the two fields below */
  uint8_t suite[176];
  int16_t mot;
};
/* The code of an item's code field (1 byte or an int16), 0 without one. */
int16_t CodeItemCombo(const void *item);
/* The selected organisation of the combo; 1 when it has a code. */
int GetComboItemOrganisme(HWND combo, OrganismeAMC *out);
/* Selects the item of combo `item` whose code is `code`; none for code 0 or
 * no match. 1 when one was selected. */
int SelectComboItemCode(HWND page, int item, int16_t code);

/* Text limits, the emptied items and combo 140 refilled with the patient's
 * organisation selected. */
void InitMutuelleBlock(HWND page);
/* The block filled from the current patient's stored record; edition: the
 * contracts of the organisation are listed. 1, 0 without a record buffer. */
int FillMutuelleBlock(HWND page, int edition);
/* The contract fields refreshed for the contract and organisation selected. 1. */
int GetMutuelleFromDlg(HWND page);
/* Reads the block into patient n's record of organisation `organisme` and
 * writes it; 1 written, 0 when the organisation is blank (the patient's
 * records are then deleted) or the write was refused. */
int ReadMutuelleBlock(HWND page, int32_t numero, int16_t organisme);
/* Note 300 shown when box 123 is checked and 109 is not; the form's icon
 * 516 shown when both are checked, hidden otherwise. */
void AfficheNoteMutuelle(HWND page);
/* 1 when the block on screen differs from the stored record. */
int IsMutuelleModifiee(HWND page);

#endif
