/* The .NET component's pages of the online services (commands 1912 to
 * 1914), each given the installation's customer code. Without an account
 * nothing is shown; the first two tell when the component is missing. */
#ifndef SHELL_NETPAGES_H
#define SHELL_NETPAGES_H

#include <windows.h>

class CCompoV3NetManager;

/* 1912 and 1913 with the process's client `net`: 1 when the page was asked. */
int ShowAssistantCreationCompte(HWND mainWnd, CCompoV3NetManager &net);
int ShowConnexionEnLigne(HWND mainWnd, CCompoV3NetManager &net);
/* 1914: a client of its own for the call. */
int ShowOnlineServicePage(HWND mainWnd);

#endif
