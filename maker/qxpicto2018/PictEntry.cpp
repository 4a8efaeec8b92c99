/* qxpicto2018.dll holds resources only; its entry point does nothing. */
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
