/* Choice boxes: the message-box library's box with buttons of our choosing. */
#include "C/frame/MsgBox.h"

#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"

int AskChoix(HWND parent, const char *text, UINT boutonsId, UINT icon)
{
  // Closed before the string is loaded, so it goes even when no box follows.
  ShowWaitWindow(NULL, 0, NULL);
  char boutons[256];
  if (!LoadResString(boutonsId, boutons, sizeof boutons)) return 0;
  const OptionsBoiteChoix options = QxMsg_OptionsChoix(boutons, 1, 0xBFFFFF);
  int r = QxMsg_BoiteChoix(parent, text ? text : "", ProductCaption, icon | (parent ? 0 : MB_TASKMODAL), &options);
  // The three choice codes are consecutive: the second button gives 2, and a result outside their
  // range gives 0.
  return r >= QXMSG_CHOIX_1 && r <= QXMSG_CHOIX_3 ? r - QXMSG_CHOIX_1 + 1 : 0;
}
