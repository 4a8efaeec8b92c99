/* Dialog helpers that the patient form offers to the whole program: pressing
 * a button from the keyboard, moving to the next control, the composite
 * container of a control, combo item heights, the red frame around a field,
 * and the form's background colours. */
#ifndef PATIENTFILE_FICHEDIALOGS_H
#define PATIENTFILE_FICHEDIALOGS_H

#include <windows.h>

/* Presses button `item` from the keyboard (space down and up) and gives the
 * focus back to the window that had it. */
void ClickDlgButton(HWND dialog, int item);
/* Posts WM_NEXTDLGCTL (0, lparam) to the parent of the focused control's
 * container. */
void PostNextDlgCtl(HWND any, LPARAM lparam);
/* Null for null; the window itself without a parent; its parent when the
 * parent's class begins "QXCO" (a composite control), else the window. */
HWND GetConteneurControle(HWND window);
HWND GetFocusConteneur(void);
/* Sets or clears style bit 0x400 of control `item`. */
void SetDlgItemStyleBit(HWND dialog, int item, BOOL set);
/* The combo's item heights are its rectangle's height; its drop-down is as
 * wide as the combo and six items high. */
void SetComboItemHeight(HWND dialog, int item);
/* A one-pixel frame just outside control `item`: red (pen 12) when `flag`,
 * else the background (pen 18). */
void EncadreControle(HWND dialog, int item, BOOL flag);
/* Invalidates control `item`'s rectangle in the dialog, background erased. */
void InvalideControle(HWND dialog, int item);
/* WM_CTLCOLORDLG and WM_CTLCOLORSTATIC of the form and its pages: colour and
 * brush 18; for a static other than an icon, and for a read-only or disabled
 * edit, transparent text on brush 18 (StaticBackgroundBrush); a control that
 * was given a text colour (ordinal 14 of the controls library) is drawn in
 * it. Other messages answer 0. */
INT_PTR CouleurFondFiche(UINT msg, HDC dc, HWND control);

#endif
