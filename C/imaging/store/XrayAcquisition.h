/* The acquisition side of the imaging view: the acquisition dialog, the
 * tooth-history dialog and the live-video window, each shown (1) or
 * destroyed (0) beside the host window. */
#ifndef IMAGING_STORE_XRAYACQUISITION_H
#define IMAGING_STORE_XRAYACQUISITION_H

#include <windows.h>

int ShowAcquisitionDialog(int show, HWND parent);
int ShowStvHistoDentDialog(int show, HWND host);
int ToggleStvHistoDent(int show);
int CreateVgaStvWindow(int create, HWND host);
/* The current patient's name to the sensor's driver. */
int SetSensorPatientName(void);

/* 1 when the configured sensor model (10, 12 or 15) wants its session and
 * none is open or pending yet. */
int XraySensorNeedsOpening(void);
/* Sensor-driver entry 8: the sensor option (0 while the view is shown). */
int SensorDrvOrd8(int option);
/* Leaving the view: the live video of a loaded capture driver stops and the
 * chart's video button goes up. */
void LeaveStvVideo(HWND host);

/* 1 while the capture driver of the first card type is loaded. */
int IsStvFirstCardDriverLoaded(void);

#endif
