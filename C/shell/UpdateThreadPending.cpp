/* The update check until the update thread is built: the named events are
 * created so that the updater sees a running program, and no update is
 * ever applied (the thread itself answers through TALVO_PENDING). */
#include "C/shell/UpdateThread.h"

#include <windows.h>

#include "C/frame/Pending.h"

namespace {
HANDLE g_startEvent;
HANDLE g_waitEvent;
}  // namespace

int StartUpdateCheck(void)
{
  if (!g_startEvent) g_startEvent = CreateEventA(NULL, TRUE, FALSE, "QX_MainProgramStartEvent");
  if (!g_waitEvent) g_waitEvent = CreateEventA(NULL, TRUE, FALSE, "QX_WaitForUpdater");
  TALVO_PENDING("OnUpdateTalvoTh");
  return 1;
}

void SignalMainProgramStart(void)
{
  if (g_startEvent) SetEvent(g_startEvent);
}
