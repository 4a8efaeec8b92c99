/* The stopwatch (dialog 119): counts whole seconds of wall-clock time read
 * through the program's clock, can be paused, reset or set by hand (hh:mm),
 * and on OK hands the elapsed seconds to the caller. Run with RunModalDialog
 * or ModalAxDialog, the parameter pointing at the caller's 32-bit seconds
 * (null receives nothing): 1 for OK, 0 for Cancel (the integer untouched). */
#ifndef FRAME_CHRONOMETRE_H
#define FRAME_CHRONOMETRE_H

#include <windows.h>
#include <stdint.h>

INT_PTR CALLBACK Chronometre_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* The hh:mm text of the entry as seconds (hours at 1-2, minutes at 4-5);
 * -1 when it is not of that form. */
int32_t ChronometreSecondesSaisies(const char *texte);
/* The display text "%2d:%2.2d:%2.2d" of a count of seconds. */
void ChronometreTexte(int32_t secondes, char out[16]);

#endif
