/* Temporary bodies of the assistant's operations the care history uses: not
 * built yet. Without the assistant they answer 0. */
#include "C/quotes/AxAssistantBiblioCCAM.h"

#include "C/frame/Pending.h"

int AxAssistantBiblioCCAMManager::StartTalvoAssistant(HWND)
{
  return TALVO_PENDING("AxAssistantBiblioCCAMManager::StartTalvoAssistant");
}
int AxAssistantBiblioCCAMManager::CloseTalvoAssistant(void)
{
  return TALVO_PENDING("AxAssistantBiblioCCAMManager::CloseTalvoAssistant");
}
int AxAssistantBiblioCCAMManager::SetSchemaDest(int16_t)
{
  return TALVO_PENDING("AxAssistantBiblioCCAMManager::SetSchemaDest");
}
int AxAssistantBiblioCCAMManager::SetDevisProposition(int16_t, int16_t)
{
  return TALVO_PENDING("AxAssistantBiblioCCAMManager::SetDevisProposition");
}
