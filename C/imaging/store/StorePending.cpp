/* Temporary bodies of the image store's later parts: the folder watches and
 * the 3D exams' information file. */
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/store/FolderWatch.h"

#include "C/frame/Pending.h"

int StartFolderWatch(void) { return TALVO_PENDING("StartFolderWatch"); }
int StopFolderWatch(void) { return TALVO_PENDING("StopFolderWatch"); }
int EndRadioFolderWatch(void) { return TALVO_PENDING("EndRadioFolderWatch"); }
int EndImageFolderWatch(void) { return TALVO_PENDING("EndImageFolderWatch"); }
int ReadExamInfo(const char *, void *, void *) { return TALVO_PENDING("ReadExamInfo"); }
int ReadExamDepth(const char *) { return TALVO_PENDING("ReadExamDepth"); }

#include "C/imaging/store/XrayAcquisition.h"

int ShowAcquisitionDialog(int, HWND) { return TALVO_PENDING("ShowAcquisitionDialog"); }
int ShowStvHistoDentDialog(int, HWND) { return TALVO_PENDING("ShowStvHistoDentDialog"); }
int ToggleStvHistoDent(int) { return TALVO_PENDING("ToggleStvHistoDent"); }
int CreateVgaStvWindow(int, HWND) { return TALVO_PENDING("CreateVgaStvWindow"); }
int SetSensorPatientName(void) { return TALVO_PENDING("SetSensorPatientName"); }
int XraySensorNeedsOpening(void) { return TALVO_PENDING("XraySensorNeedsOpening"); }
int SensorDrvOrd8(int) { return TALVO_PENDING("SensorDrvOrd8"); }
void LeaveStvVideo(HWND) { TALVO_PENDING("LeaveStvVideo"); }
int IsStvFirstCardDriverLoaded(void) { return TALVO_PENDING("IsStvFirstCardDriverLoaded"); }

#include "C/imaging/store/RadioLoad.h"

int GetSensorCalibration(int, int, int32_t *, int32_t *) { return TALVO_PENDING("GetSensorCalibration"); }
int FreePanoImageDib(int) { return TALVO_PENDING("FreePanoImageDib"); }
