/* The update and news thread and the named events shared with the maker's
 * updater. Start-up calls StartUpdateCheck; the main window's show sets the
 * start event that a waiting update thread is released by; command 1628
 * starts the thread again from the menu. The thread hands the installation's
 * identity to the maker's update library "qxupdate.dll" (program folder) and
 * reports its end with WM_COMMAND 1630 / 11 to the main window, whose
 * handler alone clears the thread id. */
#ifndef FRAME_SHELL_UPDATETHREAD_H
#define FRAME_SHELL_UPDATETHREAD_H

#include <windows.h>
#include <stdint.h>

#include "maker/qxupdate/qxupdate.h"

/* Start-up: no check without the data folder's "CLIEINDX.DAT" (1); else
 * the thread is started and awaited until the library's first answer.
 * 0 when the updater is about to replace the program (COM and the
 * application module are then released), or when the update folder is
 * unknown; else 1. */
int StartUpdateCheck(void);
/* Sets "QX_MainProgramStartEvent". */
void SignalMainProgramStart(void);

/* A new block (lists and string empty, every other field zero) with this
 * process id, `mainWnd`, `mode` and the three folders (configuration
 * ordinals 1, 13, 14). Null when the update folder is unknown. */
UpdateThreadParams *NewUpdateParams(HWND mainWnd, int mode);
/* Starts OnUpdateTalvoTh with `params`, which the thread then owns: its
 * id, or 0 (the block freed) when the thread could not start. The caller
 * records the id. */
DWORD StartUpdateThread(UpdateThreadParams *params);
/* The thread procedure: owns the block and frees it. */
void __cdecl OnUpdateTalvoTh(void *params);

/* The update servers and the news page of `subkey` under `root`: the
 * values "qxupdate1".."qxupdate50" up to the first missing one, each
 * ending with "/", else the two default addresses; "LicenceUrl", else the
 * default news page. The defaults are program-profile settings ("MiseAJour":
 * "ServeurFtp", "ServeurHttp", "Actualites") with our own default texts. */
void FillUpdateAddresses(HKEY root, const char *subkey, UpdateThreadParams *params);
/* The practice the library is told of: `configPractice` when set, else
 * `profilePractice` when set, else the first character of `env` when it is
 * 1-9, else 1. */
int16_t UpdatePracticeFallback(int configPractice, int profilePractice, const char *env);

/* The registry key the installer writes the update settings under (HKLM). */
extern const char kUpdateRegistryKey[];

/* Tests: the blocks alive now; a fault raised inside the thread's work
 * (an exception with `what`, null for none); the events the module keeps
 * closed and forgotten. */
int UpdateBlocksAlive(void);
void SetUpdateThreadFaultForTest(const char *what);
void ResetUpdateThreadForTest(void);

#endif
