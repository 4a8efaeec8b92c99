/* The intraoral sensors' driver libraries, bound by ordinal: the driver
 * table (the sensor maker's library chosen by sensor model), the client
 * table of model 17 ("VoviVovI.dll") and the video-printer table. Every
 * wrapper checks its entry and answers a neutral value when it is not
 * bound, so callers never test the tables. The libraries are other makers':
 * the program relies only on the answers documented here (session open,
 * status -2 exposure awaited / -1 image ready, pictures as HDIB blocks, the
 * flags byte). */
#ifndef IMAGING_STORE_SENSORDRIVER_H
#define IMAGING_STORE_SENSORDRIVER_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <stdint.h>

enum { SENSOR_STATUS_AWAITED = -2, SENSOR_STATUS_READY = -1 };

/* Binds the driver of the configured model (the client for model 17);
 * 1 when the sensor can be driven, 0 with the Module switch on, a model
 * outside 1..17 or a library that cannot be loaded. */
int LoadSensorDrvTable(void);
void ClearSensorDrvTable(void);
/* The driver library's file name of a model, in one buffer the next call
 * overwrites: "QXSIDX32.DLL" (9), "QINGX232.DLL" (12), "QXPMIN32.DLL" (13),
 * "QINGX332.DLL" (15), ".DLL" (4 and 10: loads nothing), else "RVG.DLL". */
const char *SensorDriverFileName(int model);
/* The driver library's handle, null when none is loaded. */
HMODULE SensorDriverModule(void);

/* The client library of model 17: 1 when loaded (its 11 entries bound). */
int LoadSensorClient(void);
int UnloadSensorClient(void);
void ClearSensorClientTable(void);
int IsSensorClientLoaded(void);

/* The video-printer library of a configured video printer (1..3), when
 * none is loaded yet; 1 when bound. */
int LoadVideoPrnTable(void);
/* Clears video-printer slot 16 (card and parallel sensors). */
void ClearVideoPrnOrd16(void);

/* Forwards to SensorDrvClose. */
int CloseSensorSession(void);

/* ---- Wrappers (model 17: the client's entries where it has one) ---- */
int SensorDrvOpen(HWND mainWnd);                /* #2 / client #100: nonzero = open */
int SensorDrvClose(void);                       /* #3 / client #103 then unload: 1 */
int SensorDrvSetParams(uint16_t word);          /* #4 / model 17: 1 without a call */
int SensorDrvGetStatus(void);                   /* #6 / client #101: -1 when it answers 1, else 0 */
HDIB SensorDrvGetImage(void);                   /* #10 / client #102 */
void SensorDrvDisarm(void);                     /* #14 / client #107 with 0 */
int SensorDrvAcquire(HWND target);              /* #18 (all models): nonzero = image taken */
HDIB SensorDrvCapture(int mode);                /* #18 (models 1-4) */
void SensorDrvSetPatient(const char *name);     /* #9 (models 1-4) */
int SensorDrvOrd16(void);                       /* #16 (models 1-3) */
int SensorDrvOrd42(HDIB dib, int slot, void *state);  /* #42 (models 1-3) */
void SensorDrvSetCard(int model, int card, int io, int irq, int interlace, int hertz);  /* #19 (models 1-3) */
int SensorDrvOrd20(void);                       /* #20 (models 1-3) */
int SensorDrvShowImage(HWND workspace, HDIB dib, int width, int height, RadioInfo *record);  /* #20 (model 4) */
/* #34 with the byte preset to 0x80 (client #104: its answer - 128); 1. The
 * byte stays 0x80 when the entry is missing. */
int SensorDrvGetFlags(int8_t *flags);

void VideoPrnOrd11(HDIB dib, int width, int height, void *a, void *b);
void VideoPrnOrd12(void *a, void *b);
int VideoPrnOrd15(void *a, void *b);
int VideoPrnOrd16(int32_t value);
int VideoPrnOrd17(void *a, void *b, void *c);
int VideoPrnOrd19(HDIB a, int aw, int ah, HDIB b, int bw, int bh, int v1, int v2, int v3);
void VideoPrnOrd20(HDIB dib, int v1, int v2, int v3, int v4);
int VideoPrnOrd21(HDIB a, int aw, int ah, HDIB b, int bw, int bh, int v1, int v2, int v3, int v4);

/* Tests: the client library's file name ("VoviVovI.dll" unless set; null
 * gives it back). */
void SetSensorClientFileName(const char *name);

#endif
