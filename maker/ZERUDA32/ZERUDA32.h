/* ZERUDA32: the maker's utility library (profile access, dialog layout, dates
 * and numbers, library loading). This folder is the project's own stand-in:
 * each function carries the name of what it does and the ordinal the program
 * knows it by. */
#ifndef MAKER_ZERUDA32_H
#define MAKER_ZERUDA32_H

#include <stdint.h>

/* ordinal 113: packed date -> "dd/mm/yyyy" into out (at least 11 bytes),
 * dates before 1900 (negative values) included; 0 gives "". Answers the
 * text length. */
int Zeruda_PackedDateText(int32_t packed, char *out);
/* ordinal 115: packed date -> day-month-year text into out (at least 11
 * bytes): day in characters 0-1, month in 3-4, year in 6-9 ("dd/mm/yyyy");
 * 0 gives "". Answers the text length. */
int Zeruda_DateTexteJMA(int32_t packed, char *out);
/* The year, month and day of a packed date, also before 1900. */
void Zeruda_SplitPackedDate(int32_t packed, int *year, int *month, int *day);

/* ordinal 100: day of week (0 = Sunday .. 6) of a date text in the form
 * dd/mm/yyyy, dd/mm/yy or ddmmyy (two-digit years below 80 are 20yy);
 * `mode` 0 is the only one used. Answers -1 for a text that is no date. */
int Zeruda_JourSemaine(const char *text, int mode);

/* Day of week (0 = Sunday) of a calendar date, -1 when it is no date. */
int Zeruda_WeekdayOf(int year, int month, int day);

/* ---- Profile (ZeruProfile.cpp) ----
 * Values are texts kept by section and key in the profile files that the
 * configuration library names (Vizova_ProfileFile, Vizova_PracticeProfileFile):
 * the program profile and the practices' profiles live in the data folder and
 * are shared by its workstations; the workstation profile is the
 * workstation's own (window places). Ordinals 52/50 take a selector:
 * ZERUDA_PROFILE_PROGRAM (2) the program profile, ZERUDA_PROFILE_WORKSTATION
 * the workstation's, ZERUDA_PROFILE_PRINT (1) the workstation's print
 * settings, 3..9 or 99 a practice's. Ordinals 51/49 take a
 * practice number: 1..9, or ZERUDA_PROFILE_ALL_PRACTICES (99) for the values
 * common to all practices (one value of its own, not a fallback). */
enum {
  ZERUDA_PROFILE_PRINT = 1,          /* the workstation's print settings */
  ZERUDA_PROFILE_PROGRAM = 2,
  ZERUDA_PROFILE_ALL_PRACTICES = 99,
  ZERUDA_PROFILE_WORKSTATION = 100
};

/* ordinal 52: reads `key` of `section` into buf (size bytes, always
 * terminated). Answers 1 when the key exists; otherwise buf receives `def`,
 * or is left as it was when `def` is null, and the answer is 0. */
int Zeruda_ReadProfile(const char *section, const char *key, const char *def, char *buf, int size, int selector);

/* ordinal 50: writes `text` under `key` of `section` (a null text removes the
 * key). Answers 1, 0 when it could not be written. */
int Zeruda_WriteProfile(const char *section, const char *key, const char *text, int selector);

/* ordinal 51: Zeruda_ReadProfile for the practice `practice` (1..9, 99). */
int Zeruda_ReadPracticeProfile(const char *section, const char *key, const char *def, char *buf, int size,
                               int practice);

/* ordinal 49: Zeruda_WriteProfile for the practice `practice` (1..9, 99). */
int Zeruda_WritePracticeProfile(const char *section, const char *key, const char *text, int practice);

/* ---- Controls (ZeruControls.cpp) ---- */
#include <windows.h>

/* ordinal 219: sets the text of control `item` of `dialog` to the first
 * `length` characters of `text` (all of it when length is negative).
 * Answers 1, 0 when the control is missing. */
int Zeruda_SetItemTextLen(HWND dialog, int item, const char *text, int length);

/* ordinal 206: sets the text of control `item` of `dialog` to the first
 * `length` characters of `text` (a NUL ends it sooner), with its trailing
 * blanks removed when `cut` is 1 (printf "%.*s"). Answers 1, 0 when the
 * control is missing. */
int Zeruda_SetItemTextCut(HWND dialog, int item, const char *text, int length, int cut);

/* ordinal 208: sets the text of control `item` of `dialog` to `value` written
 * as a signed number. Answers 1, 0 when the control is missing. */
int Zeruda_SetItemInt(HWND dialog, int item, int value);
/* ordinal 207: shows a patient number in control `item` ("%ld"). Answers 1,
 * 0 when the control is missing. */
int Zeruda_SetItemNumero(HWND dialog, int item, int32_t numero);

/* ordinal 204: control `item` of `dialog` takes the text of control
 * `sourceItem` of `source`. Answers 1, 0 when either control is missing. */
int Zeruda_CopyItemText(HWND dialog, int item, HWND source, int sourceItem);

/* ordinal 205: empties the text of control `item` of `dialog`. Answers 1, 0
 * when the control is missing. */
int Zeruda_ClearItemText(HWND dialog, int item);

/* ---- Windows and pictures (ZeruWindows.cpp) ---- */
#include <windows.h>

/* ordinal 43: loads a .BMP file into a packed device-independent bitmap
 * (header, colour table and pixel rows in one movable global block, the
 * "HDIB" of the imaging code); the caller frees it with GlobalFree. Null when
 * the file is missing, is no bitmap or is damaged. */
HGLOBAL Zeruda_LoadBmpFile(const char *path);

/* ordinal 212: centres `window` on `parent` (on the primary screen's work
 * area when parent is null or minimised), kept inside the work area; size
 * and z-order unchanged. Answers 1, 0 without a window. */
int Zeruda_CentreWindow(HWND window, HWND parent);

/* ordinal 248: the average character width (low word) and the character
 * height (high word) of `font`; null means the system font. */
DWORD Zeruda_CharSize(HFONT font);
/* ordinal 246: the same measured in `dc` (its resolution and mapping), the
 * dc's own font when `font` is null; the dc keeps its font. */
DWORD Zeruda_CharSizeDC(HDC dc, HFONT font);
/* ordinal 202: the outline of `rect` drawn with the dc's pen, the inside
 * left as it is. Answers 1, 0 without a dc or a rectangle. */
int Zeruda_FrameRect(HDC dc, const RECT *rect);

/* ---- System, libraries and window helpers (ZeruSystem.cpp) ---- */
#include <windows.h>

/* ordinal 307: nonzero on Windows Vista or later. */
int Zeruda_IsVistaOrLater(void);
/* ordinal 468: nonzero when a process whose file name is the first
 * `nameLength` characters of `exeName` (case ignored) runs. */
int Zeruda_IsProcessRunning(const char *exeName, int nameLength);
/* ordinal 18: loads a library without the system's error box; null when it cannot. */
HMODULE Zeruda_LoadLibrary(const char *name);
/* ordinal 63: enables (1) or disables (0) a window. Answers 1, 0 without a window. */
int Zeruda_EnableWindow(HWND window, int enable);
/* ordinal 36: ShowWindow on control `item`. Answers 1, 0 when it is missing. */
int Zeruda_ShowItem(HWND dialog, int item, int showCmd);
/* ordinal 220: the control's rectangle in screen coordinates (empty and 0 when missing). */
int Zeruda_ItemRect(HWND dialog, int item, RECT *out);
/* ordinal 34: the control's rectangle in the dialog's client coordinates (empty and 0 when missing). */
int Zeruda_ItemClientRect(HWND dialog, int item, RECT *out);
/* ordinal 33: moves and sizes control `item` (dialog client coordinates). */
int Zeruda_MoveItem(HWND dialog, int item, int x, int y, int width, int height);
/* ordinal 234: repaints control `item` at once. */
int Zeruda_RefreshItem(HWND dialog, int item);
/* ordinal 232: repaints control `item` and its children at once, without
 * erasing their backgrounds. Answers 1, 0 when it is missing. */
int Zeruda_RepaintItem(HWND dialog, int item);
/* ordinal 233: repaints a window and its children at once (backgrounds
 * erased). Answers 1, 0 without a window. */
int Zeruda_RedrawWindow(HWND window);
/* ordinal 237: 1 when control `item` exists, is visible and enabled. */
int Zeruda_IsItemUsable(HWND dialog, int item);
/* ordinal 16: gives the dialog's controls the standard font (the caption
 * font is for captions the dialog draws itself). Answers 1. */
int Zeruda_SetDialogFonts(HWND dialog, HFONT standard, HFONT caption);

/* ordinal 48: opens the help at `topic` for `owner`: the help file
 * "TALVO.CHM" of the program folder, shown by the system's help viewer
 * ("hh.exe -mapid <topic> <file>"). Answers 1 when the viewer was started,
 * 0 when the installation has no help file or the viewer cannot start. */
int Zeruda_OpenHelp(HWND owner, int32_t topic);

/* ---- Currency (ZeruDates.cpp) ---- */

/* ordinal 59: the conversion switch: nonzero when amounts stored in francs are
 * converted to euros where they are used. On since the euro replaced the franc. */
int Zeruda_ConversionEuro(void);

/* ordinal 302: an amount in centimes of francs -> euro cents (divided by the
 * fixed rate 6.55957, rounded to the nearest cent). */
int32_t Zeruda_FrancsEnEuros(int32_t centimes);
/* ordinal 303: euro cents -> centimes of francs (times 6.55957, rounded). */
int32_t Zeruda_EurosEnFrancs(int32_t cents);

/* ---- Practitioner identification (ZeruPraticien.cpp) ---- */

/* ordinal 309: nonzero (low byte) when a practitioner identification was
 * read from a practitioner card; an installation that never read one answers 0. */
int Zeruda_HasPsIdentification(void);

/* ---- Items of a dialog: enabling, redrawing, pictures (ZeruItems.cpp) ---- */

/* ordinal 35: enables (1) or disables (0) control `item`. Answers 1, 0 when it is missing. */
int Zeruda_EnableItem(HWND dialog, int item, int enable);
/* ordinal 231: invalidates control `item` (background erased) for its next
 * painting. Answers 1, 0 when it is missing. */
int Zeruda_InvalidateItem(HWND dialog, int item);
/* ordinal 263: gives control `item` picture `picture` of `library` for one of
 * its states (0 normal, 1 pressed, 2 focused, 3 disabled), through the
 * controls library's state pictures. Answers 1, 0 when the control or the
 * picture is missing (the state then keeps its former picture). */
int Zeruda_SetItemPicture(HWND dialog, int item, int state, int picture, HINSTANCE library);
/* Test seam: called with each ordinal-263 request as it comes (null: none). */
typedef void (*ZerudaPictureCallFn)(int item, int state, int picture, HINSTANCE library);
void Zeruda_SetPictureCallFn(ZerudaPictureCallFn fn);

/* ---- Dates and fields of the patient form (ZeruFiche.cpp) ---- */

/* ordinal 306: a packed date as the text "yyyymmdd" (9 bytes with the NUL);
 * "00000000" for 0. Answers the text length. */
int Zeruda_PackedDateTextAAAAMMJJ(int32_t packed, char *out);
/* The other way: eight digits yyyymmdd (not terminated) as a packed date; 0
 * when they are not eight digits or no month and day. */
int32_t Zeruda_PackedFromAAAAMMJJ(const char *digits);

/* ordinal 218: reads control `item` of `dialog` blank-padded to `width`
 * characters (cut beyond), into out (width + 1 bytes, terminated). Answers
 * the text length before padding. */
int Zeruda_GetItemTextPadded(HWND dialog, int item, char *out, int width);

/* ---- The euro period and tooth numbers (ZeruDents.cpp) ---- */

/* The first day of the euro period, 1 January 2002 (PackedDate). */
enum { ZERUDA_DEBUT_EURO = 1020101 };
/* 1 when `date` (PackedDate) lies in the euro period, else 0 (0 for no date). */
int Zeruda_IsPeriodeEuro(int32_t date);
/* 1 when `n` is a tooth number (FDI: 11-18, 21-28, 31-38, 41-48 permanent,
 * 51-55, 61-65, 71-75, 81-85 deciduous), else 0. */
int Zeruda_IsNumeroDent(int n);

/* ---- The working currency (ZeruDevises.cpp) ---- */

/* ordinal 60: nonzero when the euro is the working currency (new amounts
 * are typed in euros). On unless switched off; Zeruda_SetEuroMonnaieTravail
 * switches it (an installation's setting, tests). */
int Zeruda_EuroMonnaieTravail(void);
void Zeruda_SetEuroMonnaieTravail(int on);

/* ---- The splitter of a list (ZeruSplitter.cpp) ---- */

/* The answers of Zeruda_SplitterHandling. */
enum { ZERUDA_SPLITTER_IGNORE = 0, ZERUDA_SPLITTER_PRIS = 1, ZERUDA_SPLITTER_DEPLACE = 2 };
/* The splitter handling of a dialog: control `splitter` is a column header
 * of list `list` whose left edge divides two of the list's columns. The
 * dialog hands it its mouse messages (WM_SETCURSOR, WM_MOUSEMOVE, the
 * button messages, client coordinates in lp) while the cursor is over the
 * splitter or the dialog holds the capture. WM_SETCURSOR shows the
 * east-west cursor; a left button-down takes the capture; a move with the
 * capture carries the splitter's left edge with the cursor (its right edge
 * stays), never nearer than `margeGauche` pixels to the list's left edge
 * and leaving the splitter at least `margeDroite` pixels wide, and
 * repaints the list; the button-up (or losing the capture) ends the drag.
 * Answers ZERUDA_SPLITTER_DEPLACE when the splitter moved,
 * ZERUDA_SPLITTER_PRIS when the message was handled otherwise,
 * ZERUDA_SPLITTER_IGNORE when it was not its own. */
int Zeruda_SplitterHandling(HWND dialog, UINT msg, WPARAM wp, LPARAM lp, int splitter, int list, int margeGauche,
                            int margeDroite);

/* ---- Frames, lines, scroll bars and layout (ZeruTrace.cpp) ---- */

/* ordinal 201: the outline of rect (left, top to right - 1, bottom - 1)
 * with the dc's pen, nothing filled. Answers 1, 0 without dc or rect. */
int Zeruda_FrameRectPen(HDC dc, const RECT *rect);
/* Entry 202 (Zeruda_FrameRect) drawn with a dotted pen of `colour`, the
 * dc's pen kept. Answers 1, 0 without dc or rect. */
int Zeruda_DottedFrame(HDC dc, const RECT *rect, COLORREF colour);
/* ordinal 203: a line from (x1, y1) to (x2, y2) with the dc's pen and a
 * mark of `size` pixels across each end, square to the line. Answers 1. */
int Zeruda_LineWithEndMarks(HDC dc, int x1, int y1, int x2, int y2, int size);
/* ordinal 214: has the window lay itself out again at its present size (a
 * WM_SIZE of its client size) and repaints it. Answers 1, 0 without a window. */
int Zeruda_RelayoutWindow(HWND window);
/* ordinal 243: the range and position of scroll-bar control `item`
 * (position kept within the range). Answers 1, 0 when it is missing. */
int Zeruda_SetScrollBar(HWND dialog, int item, int minimum, int maximum, int position);

/* ---- The text limit of an edit (ZeruPlacement.cpp) ---- */

/* ordinal 39: an edit of the dialog takes at most `length` characters;
 * 0 without the control. */
int Zeruda_LimitText(HWND dialog, int item, int length);

/* ---- What the quote windows ask of the library (ZeruDevis.cpp) ---- */
/* ordinal 245: shows an amount control for the installation's currencies:
 * a check box of the euro display is ticked when the euro is the working
 * currency (ordinal 60), another control is shown only while the former
 * currency is still converted (ordinal 59). Answers 1, 0 when it is missing. */
int Zeruda_AppliqueDevises(HWND dialog, int item);
/* ordinal 225: moves control `item` `gap` pixels under control `ref`, its
 * left edge kept; ordinal 226: `gap` pixels right of `ref`, its top level
 * with ref's. Answers 1, 0 when either is missing. */
int Zeruda_PlaceSous(HWND dialog, int item, int ref, int gap);
int Zeruda_PlaceACote(HWND dialog, int item, int ref, int gap);

/* ordinal 101: whole years from the birth date to `date` (packed dates), 0
 * for a later or missing birth date (ZeruAge.cpp); a test may fix the
 * answer (-1: computed again). */
int Zeruda_AgeEnAnnees(int32_t naissance, int32_t date);
void Zeruda_SetAgePourTests(int age);

/* ---- Changes of a dropped-down combo (ZeruComboNotes.cpp) ----
 * A combo whose list is dropped down changes its selection at every arrow
 * key: the page notes the change and does its work once the list closes. */

/* ordinal 240: `note` 1: when the list of combo `item` is dropped down, a
 * change is noted and 1 answered (0 when it is not dropped down: nothing
 * noted, the caller works at once); `note` 0: the noted change is
 * forgotten (0). `reserve` is 1. */
int Zeruda_NoteComboChange(HWND dialog, int item, int reserve, int note);
/* ordinal 241: 1 when a change of combo `item` was noted (the mark is then
 * cleared), else 0. */
int Zeruda_ComboChangeNotee(HWND dialog, int item, int reserve);
/* ordinal 242: forgets combo `item`'s mark (its window's end). Answers 1. */
int Zeruda_OublieComboChange(HWND dialog, int item);

/* ---- The time word (ZeruHeures.cpp) ----
 * A time of day in 16 bits, BCD hhmm (9:05 is 0x0905). */
/* the minutes since midnight of a time word; -1 when it is none. */
int Zeruda_HeureEnMinutes(uint16_t heure);
/* the time word of `minutes` since midnight (kept within the day). */
uint16_t Zeruda_MinutesEnHeure(int minutes);
/* the time word of a time text ("7:30", "07h30", "19", blanks
 * and letters before the digits skipped); 0xFFFF when it holds no time. */
uint16_t Zeruda_LitHeureTexte(const char *text);
/* ordinal 103: the time word as "hh:mm" into out (at least 6 bytes); ""
 * for a word that is no time. Answers the text length. */
int Zeruda_HeureTexte(uint16_t heure, char *out);

/* ---- The record engine's path form (ZeruEnginePath.cpp) ---- */

/* ordinal 64: `path` in the form the record engine's raw open and create
 * take, zero-terminated in `size` bytes (the stand-in engine takes Windows
 * paths as they are). Answers 1, 0 (out empty) when it does not fit. */
int Zeruda_EnginePath(const char *path, char *out, int size);

/* ---- The interruption test (ZeruInterruption.cpp) ---- */
/* 1 when the user asked a long walk to stop: a key press waiting in the
 * calling thread's queue, which is then removed; else 0. */
int Zeruda_InterruptionDemandee(void);
/* Test seam: after `appels` further calls answer 0, the next answers 1
 * (once); -1 turns the seam off (the queue is read again). */
void Zeruda_SetInterruptionForTest(int appels);

/* ---- The busy state of the long jobs (ZeruOccupe.cpp) ---- */
/* ordinal 40: with 1 the wait cursor is shown until a call with 0, which
 * gives the previous cursor back; the calls are counted. Answers 1. */
int Zeruda_SetOccupe(int occupe);

/* ---- Practice files and their backup copies (ZeruSauvegarde.cpp) ---- */
/* ordinal 471: practice `practice`'s number as the text of its file names
 * ("1" .. "9", "99") into out (at least 4 bytes). Answers the length. */
int Zeruda_TexteCabinet(int practice, char *out);
/* ordinal 473: a backup copy of data file `name` (in the data folder) into
 * its "Sauvegardes" folder, created when missing, a copy already there
 * replaced; `mode` 1 is the only one the program uses. Nonzero when the copy
 * is there, or when the file does not exist (nothing to keep); 0 when the
 * copy failed. */
int Zeruda_SauvegardeFichier(const char *name, int mode);
/* Test seam: the name whose backup fails (null: none). */
void Zeruda_SetSauvegardeEchecForTest(const char *name);

#endif
