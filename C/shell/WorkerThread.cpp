/* Worker threads of the main window. */
#include "C/shell/WorkerThread.h"

#include <process.h>

namespace {

/* The desktop is that of the starting thread: the process's first one
 * unless the program's windows were moved to another (the tests give
 * theirs a desktop of their own). */
struct WorkerStart {
  WorkerProc proc;
  void *arg;
  HDESK desktop;
};

unsigned __stdcall WorkerEntry(void *start)
{
  WorkerStart w = *(WorkerStart *)start;
  delete (WorkerStart *)start;
  if (w.desktop) SetThreadDesktop(w.desktop);
  w.proc(w.arg);
  return 0;
}

}  // namespace

DWORD StartWorkerThread(WorkerProc proc, void *arg)
{
  unsigned id = 0;
  WorkerStart *start = new WorkerStart{proc, arg, GetThreadDesktop(GetCurrentThreadId())};
  /* Suspended until its id is known. */
  uintptr_t h = _beginthreadex(NULL, 0, WorkerEntry, start, CREATE_SUSPENDED, &id);
  if (h == 0) {
    delete start;
    return 0;
  }
  ResumeThread((HANDLE)h);
  CloseHandle((HANDLE)h);
  return id;
}
