/* The main window (class "TALVO", created from template 105) and the
 * status line (class "statline"): life of the window, its timers, the
 * owner-drawn practice menu, the private messages and WM_COPYDATA that other
 * programs send it; commands go to hndl_Command.
 *
 * Other programs may only make the window act within what each message is
 * for: a practice number outside the installation's practices, a patient
 * number that is not positive, a document path outside the data folder (or
 * the PDF printer's output folder) and a malformed data block are refused,
 * logged, and change nothing. */
#ifndef FRAME_SHELL_MAINWND_H
#define FRAME_SHELL_MAINWND_H

#include <windows.h>
#include <stdint.h>

/* Private messages of the protocol with the maker's other programs. */
enum {
  WM_TALVO_QUIT_CONFIRM = 1216,  /* sets QuitConfirmRequested; answers 1 */
  WM_TALVO_PATIENT_CLIPBOARD = 1217,
  WM_TALVO_IS_FREE = 1220,       /* 1 when the patient form is not being edited */
  WM_TALVO_SWITCH_CABINET = 1221,/* wParam: the practice */
  WM_TALVO_IS_FREE2 = 1222,
  WM_TALVO_OPEN_PATIENT = 1223   /* lParam: the patient number */
};

/* WM_COPYDATA identifiers. */
enum {
  COPYDATA_PDF_IMPRIME = 28658,
  COPYDATA_RECU_HONO = 28659,
  COPYDATA_Q_MEDICAL = 28660,
  COPYDATA_DEVIS = 28661,
  COPYDATA_APECS = 28662,
  COPYDATA_TEXT_MAX = 1023
};

/* Main-window timers. */
enum { TIMER_CLOCK = 1, TIMER_POLL = 2, TIMER_NEW_AGENDA = 3 };

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK StatLineWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

/* Sends the main window its initialisation (start-up step "Init main
 * dialog"); the WM_INITDIALOG the dialog manager sends at creation is not
 * the one that initialises it. */
void RunMainInitDialog(HWND mainWnd);

/* The caption of the main window: the product caption and the current
 * practice ("TALVO - 2:Cabinet Sud"). */
void UpdateMainCaption(HWND mainWnd);
void MainCaptionText(int practice, const char *nameEntry, char *out, int size);

/* Message 1223: patient n becomes current, the form is refilled, the views
 * follow, and the patient's alert is shown when there is one. */
void OpenPatientFromMessage(int32_t patient);
/* The current patient's alert (its note), when the options or the
 * patient's alert state ask for it. */
void ShowPatientAlert(void);

/* ---- Rules, exposed for the tests ---- */

/* The document kind of a WM_COPYDATA identifier 28659..28662, null otherwise. */
const char *CopyDataDocumentKind(ULONG_PTR id);

/* Checks a WM_COPYDATA block: the text copied into out (1024 bytes,
 * truncated to 1023) and 1 when it is usable; 0 for a null block, an empty
 * or absent text, a text with control characters, or a path outside the
 * allowed folders: the printed document (28658) must lie in the PDF
 * printer's output folder, a document to send (28659..28662) must be a
 * ".pdf" file in the data folder or that output folder. A path must be
 * absolute, hold no component made of dots only, and lead to an existing
 * file: it is judged by its final path (links and junctions resolved), taken
 * against the folder's own final path, and `out` then holds that final path,
 * the file that was checked. `why` receives the reason. */
int CheckCopyDataBlock(const COPYDATASTRUCT *cds, char out[COPYDATA_TEXT_MAX + 1], const char **why);

/* 1 when `path` is an absolute local path to an existing file whose final
 * path lies inside the final path of `folder`. */
int PathInsideFolder(const char *path, const char *folder);

/* What timer 1 does at tick count t: bit 1 the minute jobs (next
 * appointment, day strip, form appointments), bit 2 the status pane repaint. */
enum { TIMER1_MINUTE = 1, TIMER1_STATUS = 2 };
int Timer1Jobs(DWORD ticks);

/* The light colour of a practice menu item: c / 2 + 128 per component,
 * 0x808080 when it equals a grey menu colour 0xC0C0C0. */
COLORREF PracticeLightColour(COLORREF first, COLORREF menuColour);

#endif
