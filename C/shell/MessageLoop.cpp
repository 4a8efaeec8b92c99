/* The message loop and its routing. */
#include "C/shell/MessageLoop.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/shell/MainKeys.h"
#include "maker/QCTRL32/QCTRL32.h"

namespace {

// Takes each message of the thread and offers it to a chain of possible takers, stopping at the
// first that accepts. RunMessageLoop fetches a message, CurrentLoopContext gathers the windows and
// the Sys functions below into a LoopContext, and RouteLoopMessage walks the chain through those
// pointers alone. The accelerator table is the one value kept here between messages.
int SysIsWindow(HWND h) { return h && IsWindow(h); }
HWND SysLastActivePopup(HWND h) { return GetLastActivePopup(h); }
int SysPreTranslate(HWND h, MSG *m) { return Qctrl_PreTranslateMessage(h, m); }
int SysIsDialogMessage(HWND h, MSG *m) { return IsDialogMessageA(h, m) ? 1 : 0; }
int SysTranslateAccelerator(HWND h, HACCEL a, MSG *m) { return a && h && TranslateAcceleratorA(h, a, m) ? 1 : 0; }
void SysDispatch(MSG *m)
{
  TranslateMessage(m);
  DispatchMessageA(m);
}

HACCEL g_accelerators;

/* A key of the main window's tables typed while the focus is on one of the
 * main window's own controls (a toolbar button, the status line); the panes
 * inside it (the patient form and its fields) keep their keys. */
int SysIsMainWindowKey(HWND mainWnd, const MSG *m)
{
  // Just the direct children of the main window qualify: a field inside a pane has the pane as its
  // parent, so its keys stay with it.
  if (!mainWnd || !m->hwnd || m->hwnd == mainWnd || GetParent(m->hwnd) != mainWnd) return 0;
  if (m->hwnd == GetAppHandles()->hPanes[APP_PANE_FICHE]) return 0;
  return IsMainWindowKey(m->message, m->wParam);
}

}  // namespace

int IsHostedComponentWindow(HWND hwnd)
{
  if (!hwnd) return 0;
  // If the class name cannot be read the buffer stays empty, and the window counts as not hosted.
  char name[1025] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return strstr(name, "HwndWrapper") != NULL;
}

LoopRoute RouteLoopMessage(MSG *msg, const LoopContext *c)
{
  HWND a = c->activeDialog;
  bool hosted = a && c->isHostedComponent(a);
  if (!hosted) {
    if (c->isWindow(a)) {
      if (a == c->patientForm && c->preTranslate(a, msg)) return ROUTE_PRETRANSLATED;
      if (c->isDialogMessage(a, msg)) return ROUTE_ACTIVE_DIALOG;
    } else {
      // The popup is looked up only without a valid active dialog. GetLastActivePopup answers the
      // main window itself when it has no popup, hence the comparison below.
      HWND t = c->mainWnd ? c->lastActivePopup(c->mainWnd) : NULL;
      if (t && c->isHostedComponent(t)) hosted = true;
      else if (c->isWindow(t) && t != c->mainWnd && c->isDialogMessage(t, msg)) return ROUTE_POPUP;
    }
    // Tried after the dialogs, so a key they use never fires an accelerator.
    if (!hosted && c->translateAccelerator(c->mainWnd, c->accelerators, msg)) return ROUTE_ACCELERATOR;
  }
  if (c->wordWindow && c->isWindow(c->wordWindow) && c->isDialogMessage(c->wordWindow, msg)) return ROUTE_WORD_WINDOW;
  if (c->isMainWindowKey && c->isMainWindowKey(c->mainWnd, msg)) {
    // Retargeted before the dispatch, so that the main window's procedure receives the key instead
    // of the control.
    msg->hwnd = c->mainWnd;
    c->dispatch(msg);
    return ROUTE_MAIN_KEY;
  }
  c->dispatch(msg);
  return ROUTE_DISPATCHED;
}

void CurrentLoopContext(LoopContext *ctx)
{
  FrameState *fs = GetFrameState();
  AppHandlesT *app = GetAppHandles();
  ctx->activeDialog = fs->activeDialog;
  ctx->mainWnd = app->hMainWnd;
  ctx->patientForm = app->hPanes[APP_PANE_FICHE];
  ctx->wordWindow = fs->main.wordLinkWindow;
  ctx->accelerators = g_accelerators;
  ctx->isWindow = SysIsWindow;
  ctx->isHostedComponent = IsHostedComponentWindow;
  ctx->lastActivePopup = SysLastActivePopup;
  ctx->preTranslate = SysPreTranslate;
  ctx->isDialogMessage = SysIsDialogMessage;
  ctx->translateAccelerator = SysTranslateAccelerator;
  ctx->dispatch = SysDispatch;
  ctx->isMainWindowKey = SysIsMainWindowKey;
}

int RunMessageLoop(HACCEL accelerators)
{
  g_accelerators = accelerators;
  MSG msg;
  for (;;) {
    BOOL r = GetMessageA(&msg, NULL, 0, 0);
    if (r == 0) break;
    // -1 is not zero, so without this test a failed call would route a message that was not
    // filled.
    if (r == -1) {
      LOG(ERROR) << "WinMain : MessageLoop : Error with message, code = " << GetLastError();
      continue;
    }
    // Rebuilt for each message, because handling the previous one may have changed the active
    // dialog or closed a window.
    LoopContext ctx;
    CurrentLoopContext(&ctx);
    RouteLoopMessage(&msg, &ctx);
  }
  return (int)msg.wParam;
}
