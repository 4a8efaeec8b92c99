/* The dialog library's interface-version entry. */
#include <windows.h>

#include "maker/xqdlg32/xqdlg32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" int __stdcall Xqdlg_InterfaceVersion(void) { return XQDLG_INTERFACE_VERSION; }
