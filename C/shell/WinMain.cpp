/* Program entry: the program reads no arguments; its run is TalvoRun. */
#include <windows.h>

#include "C/shell/Startup.h"

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int showCmd) { return TalvoRun(inst, showCmd); }
