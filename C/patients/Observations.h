/* The patients' observations: one free text per patient in OBSPAT.DAT
 * (record class BtrObserv, key 0 the patient number; the patient number,
 * the 16-bit text length n, the text, two NULs: n + 8 bytes), the
 * observations window (dialog 130) that edits the current patient's, and
 * the workstation's ready-made phrases. The functions the main window
 * already called are declared in PatientsServices.h. */
#ifndef PATIENTS_OBSERVATIONS_H
#define PATIENTS_OBSERVATIONS_H

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "C/patients/PatientsServices.h"
#include "C/tables/TableIo.h"

enum { OBSERV_HEADER = 6, OBSERV_EXTRA = 8 };

class BtrObserv : public BtrBase { TALVO_TABLE_CLASS(BtrObserv); };

/* ---- The table (Observations.cpp) ---- */
/* The shared object while a piece of work holds it, else null. */
BtrObserv *ObservFile(void);
/* The observations window's text as the current patient's record: read
 * with a wait lock, then updated or inserted (an empty text too, length 0).
 * 1, 0 after an error reported through AfficheErreur. Needs the table open. */
int WriteObservPatient(void);
/* Removes the current patient's record; 1, 0 when the table does not open. */
int DeleteObservPatient(void);
/* Appends `text` to the current patient's observation (a window open with
 * unsaved typing is written first, so that nothing typed is lost) and shows
 * the whole text in the window. 1, 0 after an error. */
int AppendObservPatient(const char *text);
/* The whole record of patient `numero` in a new movable block (text at 6,
 * NUL-terminated), null when none or unreadable; the caller frees it. */
HGLOBAL GetObservTexte(int32_t numero);

/* ---- The window (ObservWindow.cpp) ---- */
/* The window's text (edit 100) and the caret at its end. */
void SetObservText(const char *text);
/* Edit 100 created again with or without wrapping (box 141), its text kept. */
void RecreateObservEdit(HWND dialog);
INT_PTR CALLBACK Observations_DlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
/* What the window asks of the main window (installed by the shell): the
 * patient buttons refreshed, the focus to the next main pane. */
struct ObservShellLink {
  int (*updatePatientToolbar)(void);
  void (*focusNextMainPane)(HWND window);
};
void SetObservShellLink(const ObservShellLink *link); /* null: none */

/* ---- The phrases (ObservPhrases.cpp) ---- */
/* The phrase file of the workstation: "%sPHRASE%2.2d" of the data folder and
 * the number of "POSTE" (1 to 9, 1 otherwise). */
std::string PhraseFileName(void);
/* The lines of a phrase file's bytes: cut at every CR or LF (CR LF ends one
 * line), each trimmed, the empty ones dropped; a last line without its line
 * end is kept. */
std::vector<std::string> PhraseLines(const char *data, size_t n);
/* The phrase file into the combo (emptied first): 1 when the file was read. */
int LoadPhrases(HWND combo);
/* Every item of the combo, trimmed and followed by CR LF, into the file
 * created anew: 1 when written. */
int SavePhrases(HWND combo);

#endif
