/* The acquisition side of the imaging view: the acquisition dialog, the
 * tooth-history dialog and the live-video window, each shown (1) or
 * destroyed (0) beside the host window. */
#ifndef IMAGING_STORE_XRAYACQUISITION_H
#define IMAGING_STORE_XRAYACQUISITION_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <stdint.h>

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

/* 1 while the capture driver of the first card type is loaded
 * (StvFirstCardLoaded). */
int IsStvFirstCardDriverLoaded(void);

/* Process-wide flags of the acquisition, each kept in one variable:
 * the sensor session is open (set by OpenXrayDevice, cleared when it
 * closes); a new picture waits in the workspace picture (set by the
 * acquisition, cleared by the window that takes or discards it); the
 * capture driver of the first card type is loaded (LoadStvDriver). */
extern int32_t XraySessionOpen;
extern int32_t RadioImageAcquired;
extern int32_t StvFirstCardLoaded;
/* Where the workspace picture came from: 1 sensor, 2 vendor bridge, 3 3D
 * device, -1 TWAIN, -2 image file (0 none yet). */
extern int32_t AcquisitionSource;
/* A sensor of model 12 or 15 answered 2 to its parameters. */
extern int32_t SensorAltMode;

/* The sensor poll's own values: the last status, the call counter of the
 * folder-watch polls, the guard set while it asks for a patient. */
struct XrayPollState {
  int32_t lastStatus;
  int32_t counter;
  int32_t guard;
};
XrayPollState &GetXrayPollState(void);
void ResetXrayPollState(void);

/* Sensor-driver processing of a shown picture, in place: the module's
 * filter index, the record's tool values at +252, +256 and +260, the
 * record, the acquisition values block and 0. */
int SensorDrvProcessImage(HDIB dib, int16_t filter, int32_t zoomActive, int16_t regionLeft, int16_t regionTop, RadioInfo *record,
                          uint8_t *acquisitionValues, int reserved);

/* After an acquisition, once (the workspace's arrival calls it for every
 * road): the picture given (else the driver's, else the workspace picture)
 * turned a half turn and mirrored as asked, then a quarter turn by the turn
 * mode (1 landscape to portrait, 2 portrait to landscape); 1. */
int PostProcessAcquiredRadio(int turnMode, int halfTurn, int mirror, HDIB picture);
/* A picture through the TWAIN wrapper from the named source (imaging
 * windows disabled meanwhile); null when none came. */
HDIB AcquireTwainDib(const char *source);
/* A panoramic picture through TWAIN ("Panoram"), rows padded to 4 bytes. */
HDIB AcquireTwainPanoImage(void);
/* A panoramic picture through the vendors' libraries or program. */
HDIB AcquireDigipanImage(void);
HDIB AcquireEtrixPanoImage(void);
HDIB AcquireDabipanImage(void);
HDIB AcquireDxisImage(void);
/* Stores a 24-bit picture as a new colour image of the current patient
 * (the record dialog first when `ask`); 1 when stored. */
int SaveStvCapture(HDIB picture, int ask);

/* ---- The acquisition panel (dialog 776) and its sources ---- */
INT_PTR CALLBACK AcquisitionDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
/* The tooth edit's text (two digits 1-8, else the zone cleared and two
 * blanks shown when the edit lost the focus), copied to the chart. */
void ApplyAcquisitionTooth(HWND dialog, bool focusLost);
/* One picture from the sensor into the workspace picture, as the sensor
 * gave it: the workspace's arrival turns it by the panel's orientation
 * (`orientation`, 1 or 2, is that check box + 1) and the tooth. The answer
 * is 1 unless a card or parallel sensor gave no picture, or no sensor of
 * either road is configured (0). */
int AcquireSensorImage(HWND owner, HWND target, int orientation);
/* One picture through TWAIN ("Radios"): grey into the workspace picture,
 * colour stored as a colour image; 1. */
int AcquireTwainImage(HWND owner, HWND parent);
/* The vendors' bridges: the picture they answer, null without one. */
HDIB AcquireSidexisImage(void);
HDIB AcquirePlanmecaImage(void);
/* The picture of an image file: ".BMP" by the bitmap reader, anything else
 * by the image-file library; null when it cannot be read. */
HDIB ReadImportFile(const char *path);
/* The file the user picks is left in the workspace as a new acquisition
 * (grey) or stored as a colour image. */
void ImportRadioFileDialog(HWND owner);
/* ImportRadioFileDialog once the file is chosen (tests); 1 when a picture
 * came. */
int ImportRadioPath(HWND owner, const char *path);
/* True for a name longer than 2 characters ending with "JPG" (any case). */
bool IsJpegFileName(const char *name);

/* Set by an extra-oral bridge while the picture it left is panoramic. */
extern int32_t RadioPanoAcquisition;

/* Stores the workspace picture as a new X-ray of the current patient (kind,
 * comment block or null, taken over) and makes it the current X-ray; 0
 * only when no record could be made. */
int SaveNewRadio(int kind, HGLOBAL comment);
/* 1 when an X-ray of the patient carries a delete or an act mark. */
int AnyRadioFlagged(void);
/* Dialog 756 of the marked images (marked only: 1). */
int ShowExportDialog(HWND ignored, int markedOnly);
/* The sensor's text for a new record (a block the caller takes), or null. */
HGLOBAL GetSensorText(void);
/* Arms the sensor for the next picture. */
int SensorDrvArm(void);
/* The panoramic device's driver library, null without it. */
HMODULE LoadPanoDriver(void);

#endif
