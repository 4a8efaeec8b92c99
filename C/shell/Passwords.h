/* Access passwords: the practice password (asked before sensitive commands)
 * and the practitioner password of each practice (asked when switching to
 * it), the two per-practice flags that say when they are asked, and the
 * comparison (case and blanks at either end do not count).
 *
 * Passwords are 10 characters, blank-padded; characters below blank count as
 * blanks; an all-blank password means none is set. No password is ever
 * logged; the entry fields mask what is typed. */
#ifndef FRAME_SHELL_PASSWORDS_H
#define FRAME_SHELL_PASSWORDS_H

#include <windows.h>

enum { PASSWORD_LEN = 10 };

/* The comparable form of a stored or typed password (up to `len` bytes):
 * cut at the first zero, characters below blank as blanks, trimmed at both
 * ends, upper-cased. out: at least PASSWORD_LEN + 1 bytes. Answers its length. */
int NormalisePassword(const char *text, int len, char *out);

/* 1 when the typed entry matches the stored password (pure). */
int PasswordsMatch(const char *entry, int entryLen, const char *stored, int storedLen);

/* The decoded practitioner password of a practice record (the 10 bytes at
 * offset 228, the file's shift taken off), normalised. Answers its length:
 * 0 means that the practice has none. */
int PraticienPasswordOf(const void *cabinetRecord512, char out[PASSWORD_LEN + 1]);

/* Flags: with `write` 0 the profile value is read, kept and answered; with
 * `write` nonzero the kept value is written back as "1" or "0" and answered. */
int FlagCModif(int write);                       /* of the current practice */
int FlagCPraticien(int write, int practice);

/* Dialog 147 on `parent`: 1 when the entry equals `stored` (clear text,
 * 10 characters), 0 when it differs or the dialog was cancelled. */
int CheckCabinetPassword(HWND parent, const char *stored);

/* 1 at once when practice n has no practitioner password; else as
 * CheckCabinetPassword with it. The current practice's record is unchanged. */
int CheckPraticienPassword(HWND parent, int practice);

/* Changes the practice password through dialogs 132 and 131; 1 when changed. */
int ChangeCabinetPassword(void);

INT_PTR CALLBACK PasswordEntry_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK PasswordChange_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Title of dialog 147 for `practice` (0 = the current one) into out. */
void PasswordDialogTitle(int practice, char *out, int size);

#endif
