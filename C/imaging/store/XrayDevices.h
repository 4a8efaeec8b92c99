/* Services of the image store and devices (subsystem 8) that the frame
 * calls: the X-ray sensor and the video capture card. */
#ifndef IMAGING_STORE_XRAYDEVICES_H
#define IMAGING_STORE_XRAYDEVICES_H

#include <windows.h>

/* The workstation's X-ray device configuration; answers the device type (0 none). */
int LoadXrayDeviceConfig(void);
/* Opens the sensor session when a sensor is configured; the session flag. */
int OpenXrayDevice(void);
int ReopenXrayDevice(void);
void CloseXraySession(void);
void UnloadXrayDriver(void);
/* Nonzero while an acquisition or an image import runs. */
int IsXrayAcquisitionBusy(void);
/* Nonzero when the configuration hands imaging to an external program. */
int UsesExternalImagingProgram(void);
/* Timer polls of the capture card and of the sensor. */
void PollStvTrigger(void);
/* The main window's 300 ms poll of the sensor: 0 while its own patient
 * question is open, else 1. */
int PollXrayDevice(void);
int LoadStvDriver(HWND mainWnd);
int CloseStvDriver(HWND mainWnd);
void UnloadStvDriver(void);
void LoadRadioFilters(void);

/* Stops and closes the sensor session and unloads the sensor driver. */
void CloseXrayDevice(void);
/* Dialog 143: the X-ray device configuration (the filters saved first). */
void ShowXrayConfigDialog(HWND mainWnd);
/* Dialog 770: the X-ray archive. */
void ShowArchiveDialog(HWND mainWnd);
/* Dialog 771 when a patient is open; 0 otherwise. */
int ShowUnarchiveDialog(HWND mainWnd);
/* The external imaging program of the configuration (1 to 3; 0 none). */
int ExternalImagingProgram(void);
/* The sensor model of the device configuration (0 none). */
int GetXraySensorModel(void);
/* 1 when an X-ray sensor driver is loaded. */
int IsXraySensorLoaded(void);

/* The 3D root of the device configuration, ending with "\" ("C:\REVARO\"
 * by default). */
const char *GetRadio3DRoot(void);

/* The filter switch of new images, panoramic (1) or intraoral (0), as
 * LoadRadioFilters read it. */
int GetRadioFilterSwitch(int panoramic);
/* The capture card of the device configuration (0 none). */
int GetXrayCaptureCard(void);

#endif
