/* The scripted answers of modal dialogs (see DialogScript.h).
 *
 * An expected dialog runs under a small wrapper procedure: it forwards every
 * message to the dialog's own procedure and, once WM_INITDIALOG is done,
 * posts itself a first private message. That one arrives when the modal loop
 * runs: the test's act is called, then a second private message is posted.
 * If the act (a click on OK, say) ended the dialog, the modal loop is over
 * before the second message comes; otherwise the second message ends the
 * dialog with the scripted answer. So a dialog that refuses to close (a check
 * failed) is still ended, and one that closed itself keeps its own result. */
#include "C/frame/DialogScript.h"

#include <string.h>

#include <algorithm>
#include <deque>
#include <map>

namespace {

struct Step {
  UINT templ;
  DialogScriptAct act;
  INT_PTR answer;
  HWND *kept;     /* non-null: modeless-style */
};

struct Script {
  bool active = false;
  std::deque<Step> steps;
  std::vector<UINT> opened;
  std::string problems;
};

struct Guard {
  bool on = false;
  std::string refused;
};

Script &TheScript()
{
  static Script s;
  return s;
}
Guard &TheGuard()
{
  static Guard g;
  return g;
}

/* A running expected dialog. */
struct Run {
  DLGPROC proc;
  LPARAM param;
  DialogScriptAct act;
  INT_PTR answer;
};

std::map<HWND, Run *> g_runs;   /* dialogs past WM_INITDIALOG */
Run *g_starting;                /* the dialog being created (messages before WM_INITDIALOG) */

UINT ActMessage()
{
  static UINT m = RegisterWindowMessageA("TalvoDialogScriptAct");
  return m;
}
UINT EndMessage()
{
  static UINT m = RegisterWindowMessageA("TalvoDialogScriptEnd");
  return m;
}

INT_PTR CALLBACK ScriptedProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  Run *run = NULL;
  std::map<HWND, Run *>::iterator it = g_runs.find(dlg);
  if (it != g_runs.end()) run = it->second;
  if (msg == WM_INITDIALOG) {
    run = (Run *)lp;
    g_runs[dlg] = run;
    if (g_starting == run) g_starting = NULL;
    INT_PTR r = run->proc(dlg, msg, wp, run->param);
    PostMessageA(dlg, ActMessage(), 0, 0);
    return r;
  }
  if (!run) run = g_starting;
  if (!run) return FALSE;
  if (msg == ActMessage()) {
    /* The modal loop shows its dialog only once the queue is empty, which
     * our message keeps it from being: show it as the loop would. */
    if (!IsWindowVisible(dlg)) {
      ShowWindow(dlg, SW_SHOWNORMAL);
      SetActiveWindow(dlg);
      UpdateWindow(dlg);
    }
    if (run->act) run->act(dlg);
    if (IsWindow(dlg)) PostMessageA(dlg, EndMessage(), 0, 0);
    return TRUE;
  }
  if (msg == EndMessage()) {
    EndDialog(dlg, run->answer);
    return TRUE;
  }
  INT_PTR r = run->proc(dlg, msg, wp, lp);
  if (msg == WM_DESTROY) g_runs.erase(dlg);
  return r;
}

/* The act of the system dialog being run, reached from a thread timer that
 * fires in the dialog's modal loop; the dialogs already open before it, so
 * that the act gets the new one. */
DialogScriptAct g_systemAct;
UINT_PTR g_systemTimer;
std::vector<HWND> g_dialogsBefore;

BOOL CALLBACK CollectThreadDialog(HWND w, LPARAM lp)
{
  char cls[16] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w)) ((std::vector<HWND> *)lp)->push_back(w);
  return TRUE;
}

std::vector<HWND> OpenThreadDialogs(void)
{
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), CollectThreadDialog, (LPARAM)&found);
  return found;
}

void CALLBACK SystemDialogTimer(HWND, UINT, UINT_PTR, DWORD)
{
  HWND dlg = NULL;
  for (HWND w : OpenThreadDialogs())
    if (IsWindowEnabled(w) && std::find(g_dialogsBefore.begin(), g_dialogsBefore.end(), w) == g_dialogsBefore.end())
      dlg = w;
  if (!dlg) return;   /* not up yet: the next tick */
  KillTimer(NULL, g_systemTimer);
  g_systemTimer = 0;
  DialogScriptAct act = g_systemAct;
  g_systemAct = DialogScriptAct();
  if (act) act(dlg);
  if (IsWindow(dlg)) PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(dlg, IDCANCEL));
}

/* Under the script: the next step must be for `templ`. Answers 1 and the
 * step, or 0 after noting an unexpected dialog. */
int TakeStep(UINT templ, Step *step)
{
  Script &s = TheScript();
  s.opened.push_back(templ);
  if (s.steps.empty() || s.steps.front().templ != templ) {
    s.problems += "unexpected dialog " + std::to_string(templ) + "\n";
    return 0;
  }
  *step = s.steps.front();
  s.steps.pop_front();
  return 1;
}

/* Outside a script: 1 when the guard refuses the dialog (noted), 0 when it is to be shown. */
int GuardRefuses(UINT templ, const char *what)
{
  if (!TheGuard().on) return 0;
  TheGuard().refused += std::string(what) + " " + std::to_string(templ) + " outside a script\n";
  return 1;
}

}  // namespace

void DialogScript_Begin(void)
{
  Script &s = TheScript();
  s = Script();
  s.active = true;
}

void DialogScript_Expect(UINT templ, DialogScriptAct act, INT_PTR answer)
{
  TheScript().steps.push_back(Step{templ, act, answer, NULL});
}

void DialogScript_Keep(UINT templ, INT_PTR answer, HWND *kept)
{
  static HWND ignored;
  TheScript().steps.push_back(Step{templ, DialogScriptAct(), answer, kept ? kept : &ignored});
}

int DialogScript_End(std::string *problems)
{
  Script &s = TheScript();
  std::string p = s.problems;
  for (const Step &st : s.steps) p += "dialog " + std::to_string(st.templ) + " expected, never opened\n";
  s.active = false;
  s.steps.clear();
  s.problems.clear();
  if (problems) *problems = p;
  return p.empty() ? 1 : 0;
}

int DialogScript_Active(void) { return TheScript().active ? 1 : 0; }

const std::vector<UINT> &DialogScript_Opened(void) { return TheScript().opened; }

void DialogScript_SetGuard(int on) { TheGuard().on = on != 0; }

int DialogScript_TakeGuardProblems(std::string *problems)
{
  std::string p = TheGuard().refused;
  TheGuard().refused.clear();
  if (problems) *problems = p;
  return p.empty() ? 1 : 0;
}

int DialogScript_RunModal(HINSTANCE resInst, UINT templ, HWND parent, DLGPROC proc, LPARAM param,
                          INT_PTR *result, DialogScriptBox box)
{
  if (!TheScript().active) {
    if (!GuardRefuses(templ, "modal dialog")) return 0;
    *result = 0;
    return 1;
  }
  Step step;
  if (!TakeStep(templ, &step)) {
    *result = 0;
    return 1;
  }
  if (step.kept) {
    *step.kept = CreateDialogParamA(resInst, MAKEINTRESOURCEA(templ), parent, proc, param);
    *result = step.answer;
    return 1;
  }
  Run run = {proc, param, step.act, step.answer};
  Run *outer = g_starting;
  g_starting = &run;
  INT_PTR r = box ? box(resInst, templ, parent, ScriptedProc, (LPARAM)&run)
                  : DialogBoxParamA(resInst, MAKEINTRESOURCEA(templ), parent, ScriptedProc, (LPARAM)&run);
  g_starting = outer;
  for (std::map<HWND, Run *>::iterator it = g_runs.begin(); it != g_runs.end();) {
    if (it->second == &run) it = g_runs.erase(it);
    else ++it;
  }
  *result = r;
  return 1;
}

int DialogScript_RunSystem(UINT number, const std::function<INT_PTR()> &show, INT_PTR *result)
{
  if (!TheScript().active) {
    if (!GuardRefuses(number, "system dialog")) return 0;
    *result = 0;
    return 1;
  }
  Step step;
  if (!TakeStep(number, &step)) {
    *result = 0;
    return 1;
  }
  g_systemAct = step.act;
  g_dialogsBefore = OpenThreadDialogs();
  g_systemTimer = SetTimer(NULL, 0, 10, SystemDialogTimer);
  *result = show();
  if (g_systemTimer) KillTimer(NULL, g_systemTimer);
  g_systemTimer = 0;
  g_systemAct = DialogScriptAct();
  g_dialogsBefore.clear();
  return 1;
}
