/* The single message loop of the user-interface thread: which modeless
 * window gets keyboard navigation, when the main window's accelerators
 * apply, the windows of hosted .NET components left alone, and the keys of
 * the main window handed to it from its controls: the main window is a
 * dialog, so the focus sits on one of its toolbar buttons and the keyboard
 * sends the keys there. */
#ifndef FRAME_SHELL_MESSAGELOOP_H
#define FRAME_SHELL_MESSAGELOOP_H

#include <windows.h>

/* Who took a message. */
enum LoopRoute {
  ROUTE_PRETRANSLATED = 1,  /* the controls library, for the patient form */
  ROUTE_ACTIVE_DIALOG,      /* IsDialogMessage on ActiveDialog */
  ROUTE_POPUP,              /* IsDialogMessage on the main window's last active popup */
  ROUTE_ACCELERATOR,        /* accelerator table 1 for the main window */
  ROUTE_WORD_WINDOW,        /* IsDialogMessage on the word-processing module's window */
  ROUTE_DISPATCHED,         /* translated and dispatched */
  ROUTE_MAIN_KEY            /* a key of the main window typed on one of its controls, dispatched to it */
};

/* What the routing reads and calls; the loop fills it from the process
 * state and the system functions, the tests with their own. */
struct LoopContext {
  HWND activeDialog;
  HWND mainWnd;
  HWND patientForm;
  HWND wordWindow;
  HACCEL accelerators;
  int (*isWindow)(HWND);
  int (*isHostedComponent)(HWND);        /* class name contains "HwndWrapper" */
  HWND (*lastActivePopup)(HWND);
  int (*preTranslate)(HWND form, MSG *msg);
  int (*isDialogMessage)(HWND, MSG *);
  int (*translateAccelerator)(HWND, HACCEL, MSG *);
  void (*dispatch)(MSG *);
  /* 1 when the message is a key of the main window (IsMainWindowKey) sent
   * to one of the main window's own controls; null: never. */
  int (*isMainWindowKey)(HWND mainWnd, const MSG *msg);
};

/* Routes one message; answers the route that took it. */
LoopRoute RouteLoopMessage(MSG *msg, const LoopContext *ctx);
/* The context of the running program (system functions, current state). */
void CurrentLoopContext(LoopContext *ctx);
/* 1 when the window's class name contains "HwndWrapper". */
int IsHostedComponentWindow(HWND hwnd);

/* Runs until WM_QUIT; answers its exit code. */
int RunMessageLoop(HACCEL accelerators);

#endif
