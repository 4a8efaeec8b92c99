/* The one AppHandles instance of the process. */
#include "C/frame/AppHandles.h"

#include <string.h>

// Keeps one static table, zero until filled, that callers read and change in place through the
// returned pointer, without locking.
static AppHandlesT g_appHandles;

AppHandlesT *GetAppHandles(void) { return &g_appHandles; }

void ResetAppHandles(void) { memset(&g_appHandles, 0, sizeof g_appHandles); }

HINSTANCE ResInstance(void)
{
  if (g_appHandles.hResInst) return g_appHandles.hResInst;
  if (g_appHandles.hInst) return g_appHandles.hInst;
  return GetModuleHandleA(NULL);
}
