/* The checks and set-up steps that WinMain runs before the main window
 * exists: the single-instance lock, the updater test, the administrator
 * test, the interface versions of the maker's libraries, the JPEG and
 * ActiveX checks, the SMS client, the start-up picture and the program's
 * window classes. Each answers nonzero when start-up may go on; the checks
 * show their own message when they refuse. */
#ifndef FRAME_SHELL_STARTUPCHECKS_H
#define FRAME_SHELL_STARTUPCHECKS_H

#include <windows.h>

/* The interface version every checked library must reach. */
enum { REQUIRED_INTERFACE_VERSION = 14080 };

/* The named objects shared with other instances and the updater. */
extern const char kSingleInstanceMutex[];    /* "Talvo32__Main" */

/* 1 when this is the only instance. Otherwise the running instance's window
 * of class `className` is restored when minimised and focused; answers 0.
 * The mutex handle is kept until CloseSingleInstance. */
int CheckSingleInstance(const char *className);
void CloseSingleInstance(void);

/* True when the maker's updater "qxupdate.exe" runs. */
int CheckUpdateInProgress(void);

/* True when the user's token is a member of the built-in Administrators group. */
int IsUserAdmin(void);

/* Lets messages 563 (dropped files), 74 (data copy) and 73 through to the
 * program's windows from programs of lower integrity (administrators only). */
void ChangeWindowMessageFilterForAdmin(void);

/* 1 when the card component, the billing library and the dialog library
 * have at least REQUIRED_INTERFACE_VERSION; else its message and 0. */
int CheckInterfaceVersions(void);
/* The rule shared by the three checks. */
inline int InterfaceVersionOk(int version) { return version >= REQUIRED_INTERFACE_VERSION; }

/* 1 when "qxjpeg32.dll" loads and exports its entry 103; else its message and 0. */
int CheckJpegCompatibility(void);

/* COM, the application module and the two ActiveX classes. 1 when ready;
 * else its message and 0. The error code of the failure (1 module, 2/3 the
 * first class without program identifier / class object, 4/5 the second)
 * is kept for the log and the tests. */
int CheckActiveXSupport(HINSTANCE inst);
int LastActiveXError(void);
/* Releases what CheckActiveXSupport set up (application module, COM). */
void TermActiveXSupport(void);

/* Starts the SMS client when it is installed and not running. Answers 1. */
int StartSmsClient(void);
/* True when `upperPath` occurs in `upperModuleName` (both upper case). */
int ModulePathMatches(const char *upperModuleName, const char *upperPath);

/* Shows (show nonzero) or closes the start-up picture: the managed-service
 * manager's when `useManager`, else the wait window with "TALVO.BMP".
 * False only when the manager refuses to show its picture. */
int StartupScreen(int useManager, int show);

/* Registers "TALVO", "statline", "fagjour" and "FSCH". 0 when done, -1 when
 * one of the first three fails. */
int RegisterAppClasses(void);

/* The window class of the status line. */
extern const char StatLineClass[];

#endif
