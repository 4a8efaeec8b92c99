/* Test seam of the modal dialogs run through the dialog layer (ModalDialog,
 * ModalAxDialog, RunModalDialog). Off in the program.
 *
 * While a script runs, each modal dialog takes the next queued step, which
 * must name its template:
 *   - DialogScript_Expect: the dialog is really created, modally, with its
 *     own procedure; once its modal loop runs, `act` is called with its
 *     window (set fields, click buttons, read texts...). If the dialog is
 *     still open afterwards it is ended with `answer`; if its procedure ended
 *     it, its own result stands.
 *   - DialogScript_Keep: the dialog is created modeless-style instead and
 *     left open for the test to inspect (*kept receives it; the test
 *     destroys it); the modal call answers `answer` at once. ActiveX
 *     controls of the template are not hosted this way: use Expect.
 * A dialog with no step, or with a step for another template, is not shown:
 * it answers 0 and is reported by DialogScript_End, as is a step never used.
 *
 * The system's own dialogs (the colour picker) take steps the same way under
 * a number of their own (DialogScript_RunSystem).
 *
 * Guard: the test programs turn it on once; outside a script a modal dialog
 * is then refused (answers 0, never shown) and reported by
 * DialogScript_TakeGuardProblems, so that no test ever blocks. */
#ifndef FRAME_DIALOGSCRIPT_H
#define FRAME_DIALOGSCRIPT_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

typedef std::function<void(HWND dlg)> DialogScriptAct;

void DialogScript_Begin(void);
void DialogScript_Expect(UINT templ, DialogScriptAct act, INT_PTR answer);
void DialogScript_Keep(UINT templ, INT_PTR answer, HWND *kept);
/* Stops the script: 1 when every step was used and no dialog was unexpected,
 * else 0 with a description in *problems (may be null). */
int DialogScript_End(std::string *problems);
int DialogScript_Active(void);
/* Templates of the modal dialogs met since DialogScript_Begin, in order. */
const std::vector<UINT> &DialogScript_Opened(void);

void DialogScript_SetGuard(int on);
int DialogScript_TakeGuardProblems(std::string *problems);

/* The system's own modal dialogs (the colour picker, ...) take script steps
 * too, under these numbers in place of a template. */
enum { DIALOG_SCRIPT_CHOOSECOLOR = 0xC001 };

/* For a system dialog: when the script or the guard is on, answers 1 and
 * *result. Under the script, `show` is called to run the real dialog and the
 * step's act gets its window once it is up; if it is still open after the
 * act it is cancelled (IDCANCEL), so its result is always its own and the
 * step's answer is not used. Under the guard alone nothing is shown (*result
 * 0). Answers 0 when neither is on: the caller shows the dialog for real. */
int DialogScript_RunSystem(UINT number, const std::function<INT_PTR()> &show, INT_PTR *result);

/* For the dialog layer: when the script or the guard is on, runs the modal
 * dialog as described above, sets *result and answers 1; answers 0 when the
 * dialog is to be run for real. */
typedef INT_PTR (*DialogScriptBox)(HINSTANCE lib, UINT templ, HWND parent, DLGPROC proc, LPARAM param);
/* `box` runs the dialog modally (null: DialogBoxParam). */
int DialogScript_RunModal(HINSTANCE resInst, UINT templ, HWND parent, DLGPROC proc, LPARAM param,
                          INT_PTR *result, DialogScriptBox box = NULL);

#endif
