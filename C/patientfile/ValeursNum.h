/* The two small value dialogs: the six amounts of the current patient
 * (template 111, kept in the patient record) and the three default amounts
 * (template 141, kept in the configuration block). Both show the current
 * practice's two headings; Enter moves to the next amount, 8 saves. */
#ifndef PATIENTFILE_VALEURSNUM_H
#define PATIENTFILE_VALEURSNUM_H

#include <windows.h>
#include <stdint.h>

/* Dialog 111 over `owner`: the current patient's six amounts. Saved only when
 * the record could be locked; a refused lock is told. Answers 0. */
int SaisieValeursNumPatient(HWND owner);
/* Dialog 141 over the main window: on save, the configuration block is read
 * again, the three amounts put in it and the block written back. Answers 1
 * when the dialog was saved, else 0. */
int SaisieValeursNumDefaut(void);

INT_PTR CALLBACK ValeursNumPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ValeursNumDefaut_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Byte offsets of the three default amounts in the configuration block. */
enum { VALEURS_DEFAUT_OFFSET1 = 313, VALEURS_DEFAUT_OFFSET2 = 317, VALEURS_DEFAUT_OFFSET3 = 321 };

/* The smallest default amount kept (1,00); anything below it, a negative
 * amount too, is refused. */
enum { VALEUR_DEFAUT_MINIMUM = 100, VALEUR_DEFAUT_PREMIERE = 7000 };
/* The first default amount shown: 70,00 in place of one below 1,00. */
int32_t ValeurDefautPremiereAffichee(int32_t stored);
/* 1 when a default amount typed in a field is kept, 0 when the field is emptied. */
int ValeurDefautRetenue(int32_t amount);

#endif
