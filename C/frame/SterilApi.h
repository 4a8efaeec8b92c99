/* Forwarders to the optional sterilisation module "QXSTER32.dll"
 * (OptionalModules.h): each fills the table on first use, answers 0 when
 * the module or its entry is missing, and runs inside the help bracket. The
 * number in a name is the entry's ordinal. */
#ifndef FRAME_STERILAPI_H
#define FRAME_STERILAPI_H

#include <windows.h>
#include <stdint.h>

struct soinW;

/* 3: command 1511 (the patient's traceability). */
int SterilApi3(HWND mainWnd, int32_t patient);
/* 7: command 1622. */
int SterilApi7(HWND mainWnd);
/* 19: command 1623. */
int SterilApi19(HWND mainWnd);
/* 12: command 1624. */
int SterilApi12(HWND mainWnd);
/* 9: command 1227. */
int SterilApi9(HWND mainWnd, int32_t patient);
/* 8: the sterilisation trace of a care line. */
int SterilApi8(HWND window, const soinW *ligne);

#endif
