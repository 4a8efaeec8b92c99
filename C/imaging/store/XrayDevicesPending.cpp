/* Temporary bodies of the device services: the image store is not built yet. */
#include "C/imaging/store/XrayDevices.h"

#include "C/frame/Pending.h"

int LoadXrayDeviceConfig(void) { return TALVO_PENDING("LoadXrayDeviceConfig"); }
int OpenXrayDevice(void) { return TALVO_PENDING("OpenXrayDevice"); }
int ReopenXrayDevice(void) { return TALVO_PENDING("ReopenXrayDevice"); }
void CloseXraySession(void) { TALVO_PENDING("CloseXraySession"); }
void UnloadXrayDriver(void) { TALVO_PENDING("UnloadXrayDriver"); }
int UsesExternalImagingProgram(void) { return 0; }
void PollStvTrigger(void) {}
void PollXrayDevice(void) {}
int LoadStvDriver(HWND) { return TALVO_PENDING("LoadStvDriver"); }
int CloseStvDriver(HWND) { return TALVO_PENDING("CloseStvDriver"); }
void UnloadStvDriver(void) { TALVO_PENDING("UnloadStvDriver"); }
void LoadRadioFilters(void) { TALVO_PENDING("LoadRadioFilters"); }

void CloseXrayDevice(void) { TALVO_PENDING("CloseXrayDevice"); }
void ShowXrayConfigDialog(HWND) { TALVO_PENDING("ShowXrayConfigDialog"); }
void ShowArchiveDialog(HWND) { TALVO_PENDING("ShowArchiveDialog"); }
int ShowUnarchiveDialog(HWND) { return TALVO_PENDING("ShowUnarchiveDialog"); }
int ExternalImagingProgram(void) { return TALVO_PENDING("ExternalImagingProgram"); }
int IsXraySensorLoaded(void) { return TALVO_PENDING("IsXraySensorLoaded"); }

const char *GetRadio3DRoot(void)
{
  TALVO_PENDING("GetRadio3DRoot");
  return "C:\\REVARO\\";
}
int GetXraySensorModel(void) { return TALVO_PENDING("GetXraySensorModel"); }
int GetXrayCaptureCard(void) { return TALVO_PENDING("GetXrayCaptureCard"); }
int GetRadioFilterSwitch(int panoramic) { return TALVO_PENDING_ARG("GetRadioFilterSwitch", panoramic); }
