/* QCTRL32: the maker's controls and skin library. This folder is the
 * project's own stand-in; each function carries the ordinal the program
 * knows it by. */
#ifndef MAKER_QCTRL32_H
#define MAKER_QCTRL32_H

#include <windows.h>
#include <stdint.h>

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

/* ordinal 155: nonzero when the installation shows amounts in euros beside
 * the former currency (the euro option is offered); on by default. */
int Qctrl_AffichageEuro(void);
/* Test seam: the answer of ordinal 155 (-1: the default again). */
void Qctrl_SetAffichageEuro(int on);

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

/* ordinal 24: the text colour of a control's items (a combo's, a list's):
 * the grey text colour while the control is disabled, else the list text
 * colour of ordinal 53. */
COLORREF Qctrl_ControlTextColour(HWND control);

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

/* The library's own painting of a button it draws (WM_PAINT): its frame,
 * the picture of its state at the top when it has one, and `label` below
 * (centred when there is no picture; an "&" underlines the next character). */
void QctrlPaintMarkupButton(HWND ctl, const char *label);

/* ordinal 230: draws `bitmap` at (x, y) with `transparent` as the colour left
 * out. Answers 1, 0 when nothing could be drawn. */
int Qctrl_DrawTransparent(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);

/* ---- Drawing helpers (QctrlDraw.cpp) ---- */

/* ordinal 233: horizontal gradient over rect from `from` (left) to `to` (right). Answers 1. */
int Qctrl_GradientFill(HDC dc, const RECT *rect, COLORREF from, COLORREF to);

/* ordinal 249: a one-pixel line of `length` pixels from (x, y), rightwards or,
 * with `vertical`, downwards. Answers 1. */
int Qctrl_DrawLine(HDC dc, int x, int y, int length, COLORREF colour, int vertical);

/* ordinal 236: the separator line under an item drawn on two lines: one
 * pixel of `colour` from (x, y), `width` pixels rightwards. Answers 1, 0
 * without a dc. */
int Qctrl_DrawSeparator(HDC dc, int x, int y, int width, COLORREF colour);

/* ordinal 48: sets the height of a combo box's drop-down list to `height`
 * pixels (`item` -1: the list; other values are not used). Answers 1, 0 for a
 * window that is no combo box. */
int Qctrl_SetComboDropHeight(HWND combo, int item, int height);

/* ---- The entry and button controls (QctrlClasses.cpp) ----
 * Window classes "SAISIE" (the entry control, an edit), "BOUTON" (the
 * button control) and "QXCOMBO" (the combo box), global classes of the process. */

/* Registers both classes once; further calls do nothing. Answers 1 when they are registered. */
int Qctrl_RegisterClasses(void);

/* ordinal 12: the background colour of an entry control while it has the focus. */
int Qctrl_SetEntryFocusColour(HWND entry, COLORREF colour);
/* ordinal 13: the background colour of an entry control otherwise. */
int Qctrl_SetEntryColour(HWND entry, COLORREF colour);
/* ordinal 43: the background colour of a combo box (kept; CLR_INVALID when never set). */
int Qctrl_SetComboColour(HWND combo, COLORREF colour);
COLORREF Qctrl_ComboColour(HWND combo);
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

/* ordinal 17: a registration number as typed or stored (the first `srcLength`
 * characters of src; a NUL ends it) -> its compact form: every blank removed,
 * into dst of `size` bytes, terminated (cut to size - 1). Answers the length. */
int Qctrl_NumSSCompact(const char *src, int srcLength, char *dst, int size);

/* ordinal 153: coefficient (hundredths) x value of a key letter in centimes of
 * francs, in euro cents: coef x value / 100 / 6.55957, rounded to the cent. */
int32_t Qctrl_CoefValeurEnEuros(int32_t coef, int32_t valeur);

/* ---- Session, windows and practice colours (QctrlSession.cpp) ---- */

/* ordinal 56: the display style of the installation: 0 or 1 the new look
 * (resource library "qxres032.dll", pictures from the picture libraries), any
 * other value the classic look. This installation has the classic look: 2. */
int Qctrl_DisplayStyle(void);

/* ordinal 250: the main window's session with the library begins.
 * ordinal 251: it ends; the library frees the drawing objects it made
 * (the list brush; it is made again when a list asks for it). */
void Qctrl_BeginSession(void);
void Qctrl_EndSession(void);
/* 1 between ordinals 250 and 251 (tests). */
int Qctrl_InSession(void);

/* ordinal 211: `window` is known to the library from now on: its skinned
 * background follows its size, and it carries the layout property (integer
 * atom QCTRL_LAYOUT_PROP, removed when it is forgotten). Answers 1, 0
 * without a window.
 * ordinal 210: a known window changed size: its background is made again at
 * the new size (the whole window repainted). Answers 1 for a known window.
 * ordinal 212: every known window is forgotten and what the library keeps for
 * it (the shaded panel of ordinal 220) freed. */
enum { QCTRL_LAYOUT_PROP = 0x22B };
int Qctrl_RegisterWindow(HWND window);
int Qctrl_RelayoutWindow(HWND window);
void Qctrl_ReleaseWindows(void);
/* ordinal 212 for one window (a resizable dialog's WM_DESTROY): only that
 * window is forgotten and what the library keeps for it freed. Answers 1
 * when it was known. */
int Qctrl_ForgetWindow(HWND window);

/* ordinal 57: nonzero when the 2018 toolbar pictures ("qxpicto2018.dll")
 * are the installation's; else the older set ("qxpict32.dll"). This
 * installation has the 2018 set. */
int Qctrl_HasPictures2018(void);

/* ordinal 203: the library's look at a message meant for the patient form
 * before the dialog manager: nonzero when it consumed it. The library's
 * controls take their keys through the dialog manager: it answers 0. */
int Qctrl_PreTranslateMessage(HWND form, MSG *msg);

/* ordinal 244: the data folder (ending in a backslash) where the library keeps
 * the values shared by the practice's workstations. Answers 1, 0 for a null
 * or too long folder (the folder in use then stays). */
int Qctrl_SetDataDir(const char *dir);

/* ordinal 248: keeps the two colours of practice `practice` (1..99) and the
 * flag given with them, in "QCTRL32.INI" of the data folder (section
 * "Cabinet<n>", key "Couleurs", "flag,first,second"). Answers 1 when written,
 * 0 without a data folder or for a practice outside 1..99.
 * ordinal 247: reads them back; answers 1 when the practice has colours,
 * 0 otherwise (the out-values are then left as they were). */
int Qctrl_SetPracticeColours(int practice, int flag, COLORREF first, COLORREF second);
int Qctrl_PracticeColours(int practice, int *flag, COLORREF *first, COLORREF *second);

/* ordinal 252: the appearance dialog of the skin for `owner`, applied to
 * `target`; 1 when the appearance changed. This installation has no skin
 * editor: nothing is shown, 0. */
int Qctrl_ShowAppearanceDialog(HWND owner, HWND target);

/* ---- Vertical gradient (QctrlGradient.cpp) ----
 * ordinal 234: vertical gradient over rect from `from` (top) to `to` (bottom).
 * Answers 1, 0 without dc or rect. QctrlGradient is the fill both gradients
 * share (mode GRADIENT_FILL_RECT_H or _V). */
int Qctrl_GradientFillV(HDC dc, const RECT *rect, COLORREF from, COLORREF to);
int QctrlGradient(HDC dc, const RECT *rect, COLORREF from, COLORREF to, ULONG mode);

/* ---- The patient form's controls (QctrlFiche.cpp) ---- */

/* ordinal 14: the text colour of control `item` of `dialog`, kept by the
 * library and applied when the control is drawn (Qctrl_TextColourOf).
 * Answers 1, 0 when the control is missing. */
int Qctrl_SetItemTextColour(HWND dialog, int item, COLORREF colour);
/* The colour kept for a control, CLR_INVALID when none was given. */
COLORREF Qctrl_TextColourOf(HWND control);

/* ordinal 18: shows a registration number: 15 significant characters are
 * written in the spaced form of 21 (1 2 2 2 3 3 2 separated by blanks), any
 * other text as it is. Answers 1, 0 when the control is missing. */
int Qctrl_SetNumSSText(HWND dialog, int item, const char *numero);

/* The telephone conversions. ordinal 22: 1 when a stored number is in the
 * library's form (digits, an optional leading '+', nothing else once blanks
 * and dots are left out); ordinal 19: converts a stored number with the
 * postcode of its address into that form (into out, `size` bytes), 1 when
 * converted; ordinal 21: formats a number for display (pairs of digits
 * separated by blanks), into out; ordinal 20: the stored form of a shown
 * number (blanks and dots removed, at most `width` characters). */
int Qctrl_TelephoneValide(const char *stored);
int Qctrl_ConvertTelephone(const char *postcode, const char *stored, char *out, int size);
int Qctrl_FormatTelephone(const char *text, char *out, int size);
int Qctrl_TelephoneStocke(const char *shown, char *out, int width);

/* ordinal 66: `form` takes the library's keyboard pre-translation (mode 2:
 * the patient form); the message loop then hands it the form's messages
 * first (ordinal 203). Answers 1. The form last registered, null when none. */
int Qctrl_RegisterPreTranslate(HWND form, int mode);
HWND Qctrl_PreTranslateForm(void);

/* ordinal 200: creates page `templ` of resource library `res` as a child
 * dialog of `parent` with procedure `proc`, kept as the parent's property
 * `prop`; the page sits under the parent's button `prop`, at the left of the
 * parent's row of page buttons. Answers the page, null when it could not be
 * created (nothing is kept then). */
HWND Qctrl_CreatePage(HINSTANCE res, HWND parent, int templ, DLGPROC proc, int prop);

/* ordinal 201: runs dialog `templ` of resource library `res` modally, owned
 * by `owner`, with procedure `proc` (the dialog that holds the library's
 * pages); DialogBoxParam's answer. ordinal 202: ends it with `result`. */
INT_PTR Qctrl_DialogBox(HINSTANCE res, UINT templ, HWND owner, DLGPROC proc, LPARAM param);
int Qctrl_EndDialog(HWND dialog, INT_PTR result);

/* ordinal 301: a page tells the library it exists (its skin follows its
 * parent's). Answers 1. */
int Qctrl_RegisterPage(HWND page);

/* A button caption in the library's format "BB:label^tooltip@#n": the
 * button shows the label, trimmed of blanks. Answers 1, 0 when the button is missing. */
int Qctrl_SetButtonCaption(HWND dialog, int item, const char *caption);

/* ---- The two currencies of amount fields (QctrlDevises.cpp) ---- */

/* ordinal 160: nonzero when the dual franc and euro display is on: amount
 * fields carry a currency box beside them. On unless switched off;
 * Qctrl_SetDoubleAffichage switches it (an installation's setting, tests). */
int Qctrl_DoubleAffichage(void);
void Qctrl_SetDoubleAffichage(int on);
/* ordinal 161: marks amount field `item` of `dialog` as a euro (1) or franc
 * (0) field. Answers 1, 0 when the control is missing. Qctrl_IsEuroField
 * reads the mark back: 1 euro, 0 franc, -1 never marked. */
int Qctrl_SetEuroField(HWND dialog, int item, int euro);
int Qctrl_IsEuroField(HWND control);
/* ordinal 25: the same mark on an entry control given by its window (one
 * mark per control: Qctrl_IsEuroField reads either). Answers 1, 0 without a control. */
int Qctrl_SetEntryEuro(HWND entry, int euro);

/* ---- What the quote windows ask of the library (QctrlDevis.cpp) ---- */
/* ordinal 55: the background colour of a list's items (the window colour
 * while lists are not skinned). */
COLORREF Qctrl_ListBackColour(HWND list);
/* ordinals 31 and 34: a label's background colour and text style, kept for
 * its WM_CTLCOLORSTATIC (Qctrl_LabelColours answers them; 0 when none set). */
int Qctrl_SetLabelBackColour(HWND label, COLORREF colour);
int Qctrl_SetLabelStyle(HWND label, int style);
int Qctrl_LabelColours(HWND label, COLORREF *back, int *style);

/* The registration number of a record (20 characters, blanks allowed) as
 * the print-outs show it: its digits grouped 1 2 2 2 3 3 2, blank-padded to
 * 25 characters, into out (26 bytes). Answers 25. */
int Qctrl_FormatNumSS(const char *numero, char *out);

#endif
