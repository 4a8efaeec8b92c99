/* The dialog layer: every dialog of the system is a template of the resource
 * library, created by number through the functions below, and every dialog
 * procedure hands the messages it does not handle to CommonDialogProc
 * (background, control colours, dragging, active-dialog tracking, clean-up
 * of window properties). The program's own window classes end in
 * CommonWindowProc the same way. Also the small helpers dialog procedures
 * share.
 *
 * The first argument of the creation functions is not used (callers pass the
 * program module): templates always come from the resource library. Modal
 * results: -1 (the dialog could not be created) is answered as 0, like Cancel.
 * In tests, modal dialogs are answered by the script of DialogScript.h. */
#ifndef FRAME_DIALOG_H
#define FRAME_DIALOG_H

#include <windows.h>

#include <string>

/* ---- Creation (DialogCreate.cpp) ---- */

/* Modeless: the dialog window, null when the resource library is not loaded or creation fails. */
HWND CreateModelessDialog(HINSTANCE ignored, UINT templ, HWND parent, DLGPROC proc);
HWND CreateModelessDialogParam(HINSTANCE ignored, UINT templ, HWND parent, DLGPROC proc, LPARAM param);

/* Modal with initial parameter 0; 0 when the resource library is not loaded. */
INT_PTR ModalDialog(HINSTANCE ignored, UINT templ, HWND parent, DLGPROC proc);

/* Modal through the ActiveX-hosting dialog box (DialogAx.h: controls whose
 * class is a bracketed class id are ActiveX controls); 0 when the resource
 * library is not loaded; 65535 when the one-time set-up of the ActiveX
 * container fails (nothing is shown; the next call tries again). */
INT_PTR ModalAxDialog(HINSTANCE ignored, UINT templ, HWND parent, DLGPROC proc, LPARAM param);

/* Modal through the controls library (QCTRL32 201), for the dialogs that
 * hold its pages; they end through Qctrl_EndDialog. 0 when the resource
 * library is not loaded. */
INT_PTR ModalPagesDialog(UINT templ, HWND parent, DLGPROC proc);

/* 0 without a procedure; else ModalAxDialog, after which ActiveDialog is null. */
INT_PTR RunModalDialog(HWND parent, DLGPROC proc, UINT templ, HINSTANCE ignored, LPARAM param);

enum { DIALOG_AX_INIT_FAILED = 65535 };

/* State of the layer (one per process). The lock-windows option is
 * FrameState's options.lockWin; the active dialog is FrameState's activeDialog. */
struct DialogLayerState {
  HCURSOR keptCursor;          /* cursor in place before a caption drag began */
  int axReady;                 /* the ActiveX container is set up */
  HINSTANCE axModule;          /* module given to the container */
  HINSTANCE axResInst;         /* resource library of the last modal dialog */
  UINT lastModalTemplate;      /* read again by dialogs that host ActiveX controls */
  int (*axInit)(HINSTANCE module); /* sets the container up; 1 on success (tests replace it) */
};
DialogLayerState *GetDialogLayerState(void);
void ResetDialogLayerState(void);

/* ---- Default procedures (DialogProc.cpp) ---- */

INT_PTR CALLBACK CommonDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

/* The answer to WM_CTLCOLORSTATIC over the dialog background: text drawn
 * transparent, and the background brush (colour 18 of the drawing tables),
 * with which a static, a read-only or a disabled edit fills its rectangle
 * before it draws its text. Never a null brush: a control that is not filled
 * keeps the previous text under the new one. */
HBRUSH StaticBackgroundBrush(HDC dc);

/* ---- Shared helpers (DialogUtil.cpp) ---- */

int RemoveAllProps(HWND hwnd);                       /* every window property; EnumProps' result */
int PaintDialogBackground(HWND hwnd, HDC dc, int style); /* the skin's painting, its result */
void FreeDialogBackground(HWND hwnd);
/* A resizable dialog's WM_INITDIALOG, WM_SIZE and WM_DESTROY, handed to the
 * controls library's layout keeper. 1, 0 without a dialog (Resize and Free:
 * also for a dialog the keeper does not know). */
int InitDlgLayout(HWND dialog);
int ResizeDlgLayout(HWND dialog);
int FreeDlgLayout(HWND dialog);
/* Fonts and state pictures of the controls listed in RCDATA `listId` of the
 * resource library, else of `module` (format: res/ControlList.h); pictures from `module`, the
 * bitmap and cursor library when null. Answers 1, also when the list is missing. */
int InitDlgControlsRes(HWND dlg, UINT listId, HINSTANCE module);
void SetDlgItemTextId(HWND dlg, int item, UINT stringId);   /* empty when the string is missing */
int ChargeTexteRessource(UINT stringId, char *buf, int size); /* size 0 means 255; the length */
void FocusDlgItem(HWND dlg, int item);
void SetDlgItemFont(HWND dlg, int item, int fontIndex);      /* a font of AppHandles, no redraw */
void LimitComboText(HWND dlg, int item, int length);
int EnableDlgChildren(HWND hwnd, int enable);                /* all but statics; 1 */
void SetToolWindowStyle(HWND hwnd);
void ClearNoParentNotify(HWND hwnd);
void RefreshNcActive(HWND hwnd);
HCURSOR SetWaitCursor(void);                                 /* the previous cursor */
int SendCtrlKey(HWND hwnd, UINT vk);                         /* 1 */
void SetListItemHeight(HWND list, int item, int height);
/* The window rectangle of `child` in the client coordinates of `in`: 1, 0
 * when it has none (no such window; *out is then not to be read). */
int GetChildRect(HWND child, HWND in, RECT *out);
/* The text of entry `index` of a combo with strings ("" when there is none). */
std::string TexteEntreeCombo(HWND combo, int index);
/* The same for entry `index` of a list box with strings. */
std::string TexteEntreeListe(HWND list, int index);
/* Relayout of many children in one pass: each child is moved without being
 * redrawn, and only when its place in its parent changes; the union of its
 * old and new places grows `*dirty` (start it empty), which the caller hands
 * to InvalidateChildPlaces once every child is placed, so the parent and the
 * children there are erased and painted once, at the next paint, instead of
 * at each move. PlaceChildQuietly answers 1 when the child moved. */
int PlaceChildQuietly(HWND child, int x, int y, int width, int height, RECT *dirty);
void InvalidateChildPlaces(HWND parent, const RECT *dirty);
void CentreFenetreEcran(HWND hwnd);
/* A window the program opens (or opens again) shown in front of the others,
 * its owner included, restored when it was minimised, and made the active
 * window. */
void ShowWindowInFront(HWND hwnd);

/* ---- Thin control helpers (DialogControls.cpp) ----
 * One call each over a dialog's control `item`, no policy. A missing dialog
 * or control reads as unchecked, hidden, "" and changes nothing. */
int IsDlgItemChecked(HWND dlg, int item);                 /* 1 when BST_CHECKED, else 0 */
void SetDlgItemCheck(HWND dlg, int item, int on);         /* BST_CHECKED when on, else BST_UNCHECKED */
void EnableDlgItem(HWND dlg, int item, int on);
void ShowDlgItem(HWND dlg, int item, int show);           /* SW_SHOW when show, else SW_HIDE */
int IsDlgItemVisible(HWND dlg, int item);                 /* 1 when the control exists and is visible */
/* The control's text (size bytes, always terminated) trimmed of blanks at
 * both ends; answers its length. */
int GetDlgItemTrimmed(HWND dlg, int item, char *out, int size);
/* The number a control's text begins with (its first 15 characters,
 * trimmed; atol's reading: 0 when there is none). */
long GetDlgItemNumber(HWND dlg, int item);
int GetDlgItemSel(HWND dlg, int item);                    /* CB_GETCURSEL: -1 none, 0 without the control */
void SetDlgItemSel(HWND dlg, int item, int index);        /* a combo's CB_SETCURSEL */
void LimitDlgItemText(HWND dlg, int item, int length);    /* an edit's EM_LIMITTEXT */

/* The module holding the pictures and cursors: the bitmap and cursor library,
 * else the resource library (which carries the cursors the frame uses). */
HINSTANCE PictureLibrary(void);

/* ---- The current patient's name in captions (DialogPatient.cpp) ---- */

void GetNomPatientCourant(char *out);   /* display name (at least 256 bytes) */
void GetNomPayeurCourant(char *out);
void GetNomPrenomPatient(char *out);    /* "NAME First" (at least 256 bytes) */
void SetCaptionNomPatient(HWND hwnd);   /* the caption is a format with one %s */
/* The caption "<titre>: NAME First" (GetNomPrenomPatient: the names trimmed),
 * set only when it changes (a caption set repaints the frame at once). */
int SetCaptionTitreNomPatient(HWND hwnd, const char *titre);

/* The current patient's names as the patient records hold them. The frame
 * lies below the patient records, which hand it this at their start; until
 * then every name above is empty. Fields are fixed-width, not terminated. */
struct PatientNameFields {
  const char *recordNom, *recordPrenom;   /* the record's 20-character names */
  const char *indexNom, *indexPrenom;     /* the index entry's 80-character long names */
  int recordAndIndexAgree;                /* CheckConsistency of the record and the entry */
};
struct PatientNameLink {
  /* Fills the fields of the current patient; 0 when there is none. */
  int (*currentNames)(PatientNameFields *out);
  /* The display name (DEDOD32 ordinal 1547) of the current patient, or of
   * its payer when `payer` is 1, into out (256 bytes). */
  void (*displayName)(int payer, char *out);
};
void SetPatientNameLink(const PatientNameLink *source);   /* null: none */
enum { PATIENT_RECORD_NAME_LEN = 20, PATIENT_INDEX_NAME_LEN = 80 };

/* "name first": both trimmed of blanks, one blank between (none when either
 * is empty). The fields are fixed-width, not terminated. out: 256 bytes. */
void JoinNomPrenom(const char *nom, int nomWidth, const char *prenom, int prenomWidth, char *out);
/* `format` with its first "%s" replaced by `arg` and "%%" by "%"; any other
 * "%" is copied as it stands. Never reads an argument it was not given. */
void FormatCaptionText(const char *format, const char *arg, char *out, int size);

#endif
