/* QCTRL32: the maker's controls and skin library. This folder is the
 * project's own stand-in; each function carries the ordinal the program
 * knows it by. */
#ifndef MAKER_QCTRL32_H
#define MAKER_QCTRL32_H

#include <windows.h>

/* ---- Text and locale (QctrlLocale.cpp) ---- */

/* ordinal 109: trims blanks at both ends of text, in place. Answers the new length. */
int Qctrl_Trim(char *text);

/* ordinal 154: locale override. code 1: the currency digit count as text into
 * buf (16 bytes); code 4: buf holds "1" followed by zeros and receives the
 * currency sign first. Answers 1 when it gave a value, 0 when it has none
 * (the caller then asks the system). */
int Qctrl_LocaleOverride(int code, char *buf);

/* Test seam: make code 1 answer `digits` (-1 = no override). */
void Qctrl_SetCurrencyDigitsOverride(int digits);

/* ---- Skin (QctrlSkin.cpp) ----
 * The skin is a small table of colours. Dialog backgrounds are painted in the
 * colour of their style; lists get the list colours. A colour set to
 * CLR_INVALID means "not skinned": the system colours stay (button face for
 * dialogs, button highlight for the top of panels, window text for list
 * text; an unskinned list gets no brush). By default only lists are skinned. */
enum QctrlSkinColour {
  QCTRL_SKIN_DIALOG = 0,   /* background of style 0, the plain dialog */
  QCTRL_SKIN_PANEL,        /* top colour of style 1, the shaded panel (fades to the dialog colour) */
  QCTRL_SKIN_LIST,         /* list background */
  QCTRL_SKIN_LIST_TEXT,    /* list text */
  QCTRL_SKIN_COUNT
};
COLORREF Qctrl_SkinColour(int which);          /* the colour in use; CLR_INVALID for an unknown entry or an unskinned list */
void Qctrl_SetSkinColour(int which, COLORREF colour);
void Qctrl_ResetSkin(void);                    /* the default colours */

/* ordinal 220: paints the background of `window` into dc in the colour of
 * `style` (0 plain, 1 shaded panel; any other style paints as 0). The shaded
 * panel keeps a bitmap of the window's size as a window property until
 * ordinal 221. Answers 1, 0 when there is no window or dc. */
int Qctrl_PaintDialogBackground(HWND window, HDC dc, int style);

/* ordinal 221: frees what ordinal 220 keeps for the window and removes its property. */
void Qctrl_FreeDialogBackground(HWND window);

/* ordinal 53: the text colour of a list (the two further arguments are not used). */
COLORREF Qctrl_ListTextColour(HWND list, void *reserved1, void *reserved2);

/* ordinal 54: the background brush of a list, null when lists are not skinned.
 * The brush belongs to the library. */
HBRUSH Qctrl_ListBrush(HWND list);

/* ---- Pictures of controls (QctrlBitmaps.cpp) ---- */

/* ordinal 6: gives control `ctl` the bitmap of one of its four states
 * (0 normal, 1 pressed, 2 focused, 3 disabled; null clears it). The library
 * owns the bitmap from then on, draws it centred over the control (top-left
 * pixel transparent) and deletes it when the control goes or the state gets
 * another bitmap. Answers 1, 0 for a bad control or state. */
int Qctrl_SetControlBitmap(HWND ctl, HBITMAP bitmap, int state);

/* The bitmap a control holds for a state, null when none (tests, painting). */
HBITMAP Qctrl_ControlBitmap(HWND ctl, int state);

/* ordinal 230: draws `bitmap` at (x, y) with `transparent` as the colour left
 * out. Answers 1, 0 when nothing could be drawn. */
int Qctrl_DrawTransparent(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);

/* ---- Drawing helpers (QctrlDraw.cpp) ---- */

/* ordinal 233: horizontal gradient over rect from `from` (left) to `to` (right). Answers 1. */
int Qctrl_GradientFill(HDC dc, const RECT *rect, COLORREF from, COLORREF to);

/* ordinal 249: a one-pixel line of `length` pixels from (x, y), rightwards or,
 * with `vertical`, downwards. Answers 1. */
int Qctrl_DrawLine(HDC dc, int x, int y, int length, COLORREF colour, int vertical);

/* ordinal 48: sets the height of a combo box's drop-down list to `height`
 * pixels (`item` -1: the list; other values are not used). Answers 1, 0 for a
 * window that is no combo box. */
int Qctrl_SetComboDropHeight(HWND combo, int item, int height);

/* ---- The entry and button controls (QctrlClasses.cpp) ----
 * Window classes "SAISIE" (the entry control, an edit) and "BOUTON" (the
 * button control), global classes of the process. */

/* Registers both classes once; further calls do nothing. Answers 1 when they are registered. */
int Qctrl_RegisterClasses(void);

/* ordinal 12: the background colour of an entry control while it has the focus. */
int Qctrl_SetEntryFocusColour(HWND entry, COLORREF colour);
/* ordinal 13: the background colour of an entry control otherwise. */
int Qctrl_SetEntryColour(HWND entry, COLORREF colour);
/* Reads both back (CLR_INVALID when never set). Answers 1 for an entry control. */
int Qctrl_EntryColours(HWND entry, COLORREF *focus, COLORREF *normal);

/* ---- Dragging a picture (QctrlDrag.cpp) ---- */

/* ordinal 237: lets the user drag `bitmap` with the mouse (the left button
 * held), shown half-transparent under the cursor; `rect` is where the
 * picture starts, in `window`'s client coordinates (screen coordinates when
 * window is null), and (hotX, hotY) the cursor's place in the picture.
 * Answers 1 when the button is released (dropped), 0 when Escape, another
 * button or a lost capture ends the drag. */
int Qctrl_DragImage(HWND window, HBITMAP bitmap, const RECT *rect, int hotX, int hotY);

#endif
