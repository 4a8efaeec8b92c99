/* The .NET component's pages of the online services (NetPages.h). */
#include "C/shell/NetPages.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/shell/MainServices.h"
#include "CX/CompoV3NetManager.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/MainIds.h"

namespace {

/* A page of the process's client: the message `absentId` without the
 * component, nothing without an account, else `show` with the code. */
int PageClient(HWND mainWnd, CCompoV3NetManager &net, UINT absentId,
               void (*show)(CCompoV3NetManager &net, const char *code))
{
  // The component is tested before the account: when both are absent, the user still gets the
  // message.
  if (!net.IsCreated()) {
    MessageTexteId(mainWnd, absentId, MB_OK | MB_ICONSTOP);
    return 0;
  }
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
  // A zero answer means no customer account; the function ends silently and `show` is not called.
  if (!GetCodeClient(code, sizeof code)) return 0;
  show(net, code);
  return 1;
}

}  // namespace

int ShowAssistantCreationCompte(HWND mainWnd, CCompoV3NetManager &net)
{
  return PageClient(mainWnd, net, IDS_NET_ASSISTANT_ABSENT,
                    [](CCompoV3NetManager &n, const char *code) { n.ShowAccountWizard(code); });
}

int ShowConnexionEnLigne(HWND mainWnd, CCompoV3NetManager &net)
{
  return PageClient(mainWnd, net, IDS_NET_CONNEXION_ABSENT,
                    [](CCompoV3NetManager &n, const char *code) { n.ShowOnlineConnection(code); });
}

int ShowOnlineServicePage(HWND)
{
  char code[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
  // Here the account comes first, so no client is built for an installation without one. Both
  // refusals go to the log alone, with no message to the user.
  if (!GetCodeClient(code, sizeof code)) {
    LOG(INFO) << "ShowOnlineServicePage : the installation has no customer account";
    return 0;
  }
  // A local object, separate from the CompoV3Net() client the other two pages use; it is destroyed
  // on every return from here on.
  CCompoV3NetManager net;
  if (!net.IsCreated()) {
    LOG(INFO) << "ShowOnlineServicePage : the .NET component is not created";
    return 0;
  }
  net.ShowOnlineService(code);
  return 1;
}

void ShowNetServicePage(int command)
{
  HWND mainWnd = GetAppHandles()->hMainWnd;
  // The answers of the three functions are dropped, so the caller cannot tell whether a page was
  // asked. The first two share the process's client; another command number does nothing.
  switch (command) {
  case IDM_NOUVEL_AGENDA: ShowAssistantCreationCompte(mainWnd, CompoV3Net()); break;
  case IDM_SERVICES_EN_LIGNE: ShowConnexionEnLigne(mainWnd, CompoV3Net()); break;
  case IDM_SERVICES_AUTRES: ShowOnlineServicePage(mainWnd); break;
  }
}
