/* Helpers shared by the tests.
 *
 * Every test executable runs in the build tree's own Wine prefix, in French
 * (LC_ALL=fr_FR.UTF-8, given to Wine by tools/wine64.sh), so nothing depends on the machine.
 * A test that needs files asks for a fresh data folder:
 *     std::string dir = FreshDataDir("patients");   // ends with "\"
 * which is emptied and created anew under the prefix's temporary folder. */
#ifndef TESTS_TESTSUPPORT_H
#define TESTS_TESTSUPPORT_H

#include <windows.h>

#include <string>

#include "C/frame/ConstW.h"

/* A new, empty folder for this test process, ending with a backslash. */
std::string FreshDataDir(const char *name);

/* The folder of the running test executable (where the DLLs are built), with "\". */
std::string BinDir(void);

/* Loads the resource library beside the tests and makes it the program's:
 * qxres32t.dll, the real library plus the test resources (res/tests.rc). */
HINSTANCE LoadTestResources(void);

/* The program's log file, which every program of the test prefix writes
 * (LogFilePath); "" when there is none. */
std::string ProgramLogPath(void);

/* A name no other test program uses at the same time: `prefix`, the process
 * and the tick count (to find one's own lines in the shared log). */
std::string UniqueName(const char *prefix);

/* Whole file as bytes ("" when missing). */
std::string ReadWholeFile(const std::string &path);

/* Deletes a folder and everything below it; a link below it goes, never
 * what the link leads to. */
void RemoveTree(const std::string &dir);

/* Makes `link` a symbolic link to the existing file or folder `target` (both
 * Windows paths) in the host's file system, which Wine follows as a link of
 * its own. Answers 1 once the link leads to the target.
 * WORKAROUND: Wine's CreateSymbolicLink answers TRUE and creates nothing, so
 * the host's `ln -s` is run. */
int MakeHostSymlink(const std::string &link, const std::string &target);

/* Starts this test program again as a second process, on the one test
 * `test` ("Suite.Name"), with `value` in its environment variable `var`.
 * Answers the process handle (the caller closes it), null when it did not start. */
HANDLE StartThisProgramOn(const char *test, const char *var, const std::string &value);
/* Waits at most `timeoutMs` for the process `child` (StartThisProgramOn) to
 * end, ending it past that, and closes its handle: its exit code, 1002 when it
 * had to be ended, 1001 when its code could not be read. */
DWORD AwaitThisProgram(HANDLE child, DWORD timeoutMs);
/* The same, started and waited for (at most a minute, then ended): the second
 * process's exit code, 1000 when it could not start, 1002 when it had to be ended. */
DWORD RunThisProgramOn(const char *test, const char *var, const std::string &value);
/* Waits until the file `path` exists (the start signal a test gives the
 * processes it started), at most `timeoutMs`; true when it appeared. */
bool WaitForFile(const std::string &path, DWORD timeoutMs = 60000);

/* Fixes the program's clock (SetTestClock, ticks at 1000) at this local date
 * and time. */
void SetTestDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

/* String `id` of the resource library (empty when it has none). */
std::string ResText(UINT id);

/* The text of a system error code (GetLastError), with its number. */
std::string SystemErrorText(DWORD code);

/* The host path of a Windows path ("" when Wine cannot say). */
std::string HostPathOf(const std::string &windowsPath);

/* Runs `script` with the host's /bin/sh (host paths, single quotes, no
 * double quotes) and waits up to `timeoutMs` for it to end; answers its exit
 * status, -1 when it could not run or did not end. `output` receives what it
 * wrote on both streams. */
int RunHostScript(const std::string &script, std::string *output, DWORD timeoutMs);

/* CONST_W.DAT written anew: a blank header and practice 1, blank but for its
 * radiograph counter `compteur`; that record into *cabinet (may be null).
 * 1 when both records were written. */
int EcritCabinetAvecCompteurRadio(int32_t compteur, ConstWRecord *cabinet);
/* The radiograph counter of practice 1 in CONST_W.DAT, -1 when unreadable. */
int32_t LitCompteurRadio(void);

#endif
