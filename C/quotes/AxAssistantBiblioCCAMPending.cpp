/* Temporary bodies of the CCAM-library assistant host: not built yet.
 * Without the assistant nothing is created. */
#include "C/quotes/AxAssistantBiblioCCAM.h"

#include "C/frame/Pending.h"

// Answers for the manager while no assistant exists: both state queries are false, and the two
// setters drop their argument.
void AxAssistantBiblioCCAMManager::CreateAssistant(void) { TALVO_PENDING("AxAssistantBiblioCCAMManager::CreateAssistant"); }
bool AxAssistantBiblioCCAMManager::IsAssistantCreated(void) { return false; }
bool AxAssistantBiblioCCAMManager::IsWindowVisible(void) { return false; }
int AxAssistantBiblioCCAMManager::InitTalvoAssistant(HWND, int, int32_t, int, const char *, const char *,
                                                     const char *, int, int)
{
  return TALVO_PENDING("AxAssistantBiblioCCAMManager::InitTalvoAssistant");
}
void AxAssistantBiblioCCAMManager::SetCabinet(int) {}
void AxAssistantBiblioCCAMManager::SetMainWindowMinimized(BOOL) {}

// The static object is built on the first call and lasts until the process ends, so callers may
// keep the reference.
AxAssistantBiblioCCAMManager &AssistantBiblioCCAM(void)
{
  static AxAssistantBiblioCCAMManager manager;
  return manager;
}
