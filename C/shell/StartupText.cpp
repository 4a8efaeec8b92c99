/* Start-up texts and boxes. */
#include "C/shell/StartupText.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "maker/qx_msgex/qx_msgex.h"

// Fetches start-up strings and shows them in message boxes: StartupMessage gets its text and title
// through StartupText, where a missing string becomes an empty one, and passes both to
// StartupMessageText, which logs the text before the box opens.
int StartupText(UINT id, char *buf, int size)
{
  if (!buf || size <= 0) return 0;
  buf[0] = 0;
  HINSTANCE own = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  int n = LoadStringA(own, id, buf, size);
  // The second try is skipped when both handles are the same module, since its string table has
  // just failed to give the string.
  if (n <= 0 && ResInstance() != own) n = LoadStringA(ResInstance(), id, buf, size);
  if (n <= 0) {
    buf[0] = 0;
    n = 0;
  }
  return n;
}

int StartupMessageText(const char *text, const char *title, UINT flags)
{
  LOG(INFO) << "StartupMessage : " << (text ? text : "");
  return QxMsg_Box(NULL, text ? text : "", title ? title : "", flags, 0);
}

int StartupMessage(UINT textId, UINT titleId, UINT flags)
{
  char text[512], title[128];
  StartupText(textId, text, sizeof text);
  if (titleId) StartupText(titleId, title, sizeof title);
  else title[0] = 0;
  return StartupMessageText(text, title, flags);
}
