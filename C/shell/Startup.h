/* The program's run: start-up in its fixed order, the message loop and the
 * shut-down. WinMain only calls TalvoRun. */
#ifndef FRAME_SHELL_STARTUP_H
#define FRAME_SHELL_STARTUP_H

#include <windows.h>

/* Exit codes. */
enum {
  TALVO_EXIT_OK = 0,        /* normal end, another instance, update installing, old Windows, ... */
  TALVO_EXIT_CHECKS = 1,    /* a library check, the updater, the classes or the practice data */
  TALVO_EXIT_NO_WINDOW = 2  /* the main window cannot be created */
};

int TalvoRun(HINSTANCE inst, int showCmd);

/* The resource libraries tried, in order, for an appearance setting: 0 and 1
 * "qxres032.dll" (the new look) then "qxres32.dll"; any other value
 * "qxres32.dll" only. */
int ResourceLibraryChoices(int appearance, const char *out[2]);

/* Loads the resource library by the rule above with `load` (the utility
 * library's loader in the program); the program instance stands in when
 * none loads. Sets *pictoImages. */
HINSTANCE LoadResourceLibrary(int appearance, HINSTANCE program, HMODULE (*load)(const char *), int *pictoImages);

/* The one-time corrections of start-up: the fees of the national tariff's
 * cut (marked done in the all-practices profile once both ran; the mark's
 * first byte 'O' skips them), then the insurance codes added to every practice. */
void OneTimeFeeCorrections(HWND owner);

/* The show command: `given`, replaced by SW_MAXIMIZE on a screen 640 pixels
 * wide or when the window restored a stored placement. */
int MainShowCommand(int given, int screenWidth, int restoredPlacement);

#endif
