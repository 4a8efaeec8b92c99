/* QXVer.dll: answers the product version text and nothing else. */
#include <windows.h>

#include "QXVerNumbers.h"

static const char VersionText[] = QXVER_TEXT;

extern "C" __declspec(dllexport) const char *GetVersionText(void) { return VersionText; }

extern "C" __declspec(dllexport) const char *GetVersionText2(void) { return VersionText; }

/* No work of its own: loading and unloading leave nothing behind. */
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
