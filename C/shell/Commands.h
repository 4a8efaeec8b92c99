/* The command dispatch of the main window: every menu item, toolbar button
 * and key of the main window ends as a WM_COMMAND that hndl_Command carries
 * out, after its preamble (a disabled main window lets only the agenda, the
 * letters, the accounting and the thread-end notice through; the help state
 * is reset; a pending practitioner password is asked first).
 *
 * State of the dispatch: PatientAvantEdition (the patient current when a
 * creation or modification began from the main window) and
 * RdvNavigationTime (where the day's appointment walk stands).
 *
 * Command lines started by commands are built by the pure functions below,
 * so that a path with blanks always names the program it names. */
#ifndef FRAME_SHELL_COMMANDS_H
#define FRAME_SHELL_COMMANDS_H

#include <windows.h>
#include <stdint.h>

#include "res/MainIds.h"

/* The dispatch: 0 for a command it knows (run, or dropped by the
 * preamble), DefWindowProc's answer for an id it does not know. */
LRESULT hndl_Command(HWND mainWnd, WPARAM wp, LPARAM lp);

/* 16-bit BCD hhmm of {hour, minute}: 9:05 gives 0x0905. */
uint16_t HeureToBCD(const uint8_t hourMinute[2]);

/* ---- State of the dispatch ---- */
struct CommandsState {
  int32_t patientAvantEdition; /* PatientAvantEdition; 0 none */
  uint16_t rdvNavigationTime;  /* RdvNavigationTime, BCD hhmm; 0 = now */
};
CommandsState *GetCommandsState(void);
void ResetCommandsState(void);
/* The practice switch and message 1223 start the appointment walk again. */
void ResetRdvNavigationTime(void);

/* ---- Test seam ----
 * With a probe set, hndl_Command runs its preamble, then tells the probe the
 * id and the name of the handler it reached (null for an id it does not
 * know, which still goes to DefWindowProc) instead of running the command. */
typedef void (*CommandProbe)(int id, const char *handler);
void SetCommandProbe(CommandProbe probe);
/* The handler name of a command id, null when the dispatch does not know it. */
const char *CommandHandlerName(int id);

/* ---- Command lines ---- */

/* `prefix` (may be empty, e.g. "explorer ") followed by `path` between
 * double quotes: the path is one argument whatever its blanks. Answers 1,
 * 0 (out "") for an empty path, a path holding a double quote or a line
 * that does not fit. */
int BuildQuotedCommandLine(const char *prefix, const char *path, char *out, int size);

/* The external imaging line "%s.pif %ld %c %s": program, patient number,
 * 'O' or 'N', display name. Answers 1, 0 when it does not fit. */
int BuildImagingCommandLine(const char *program, int32_t patient, char flag, const char *name, char *out, int size);

/* The external imaging program of a command: 0 "radios", 1 "radios_c",
 * 2 "fenduro", 3 "image". `configured` is the configuration's program 1..3
 * (anything else counts as 1); command 1609 always starts "image". */
int ImagingProgramIndex(int command, int configured);
const char *ImagingProgramName(int index);

/* IsWebAddress, OpenWebAddress: C/frame/WebAddress.h. */
#include "C/frame/WebAddress.h"
/* The web module's address of the current practice's practitioner, opened
 * as OpenWebAddress does (main window and care history, button 353). */
int OuvreWebPraticien(void);

#endif
