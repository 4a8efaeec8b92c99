/* The main window's worker threads (the update thread, the agenda and
 * accounting loaders): started with the C run-time's thread start, on the
 * desktop of the thread that starts them, where the main window is. */
#ifndef FRAME_SHELL_WORKERTHREAD_H
#define FRAME_SHELL_WORKERTHREAD_H

#include <windows.h>

typedef void(__cdecl *WorkerProc)(void *arg);

/* Runs proc(arg) on a new thread: its id, known before the thread can end,
 * or 0 when it could not start (arg is then the caller's again). */
DWORD StartWorkerThread(WorkerProc proc, void *arg);

#endif
