/* The JPEG library's entry that the start-up check looks for. */
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" int __stdcall Qxjpeg_Capabilities(void) { return 1; }
