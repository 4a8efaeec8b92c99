/* The intraoral video capture: what the imaging viewer needs of it (the
 * capture driver, its live-video window, the picture strip, the pentagon
 * composition and the image-pair dialog of the documents area). */
#ifndef IMAGING_STORE_STVVIDEO_H
#define IMAGING_STORE_STVVIDEO_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>

/* The capture driver's live-video window; null without a capture driver. */
HWND GetStvVideoWindow(void);
/* Shows a record's image in the live-video window (frozen); 0 when no
 * video window can be had. */
int ShowImageInStvWindow(const RadioInfo *record);
/* Live video unfrozen, the video window back at its saved rectangle. */
void RestoreStvVideoWindow(void);
/* Starts live video over `parent` and lays out the video window. */
void OpenStvVideo(HWND parent);
/* Live video run (1) or frozen (0); the driver's result, 0 while capture is off. */
int SetStvLive(int flag);
/* The live-video mode of the capture driver; the driver's result. */
int SetStvMode(int mode);
/* Capture-driver entries: 5 stops live video (1); 16 takes one integer;
 * 23 and 24 follow a colour-image tooth window (first card type only). */
int StvDrvOrd5(HWND owner);
void StvDrvOrd16(int value);
void StvDrvOrd23(HWND window, int value);
void StvDrvOrd24(HWND window);
/* The modal picture-strip dialog 768 and pentagon composition dialog 1100. */
void ShowStvStripDialog(void);
void ShowPentagonDialog(void);
/* The image-pair dialog of the documents area, null when closed; its lists
 * refilled when open. */
HWND GetPairCompareWindow(void);
void RefreshPairCompareLists(void);

#endif
