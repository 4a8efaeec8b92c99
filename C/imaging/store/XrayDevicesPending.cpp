/* Temporary bodies of the device services: the image store is not built yet. */
#include "C/imaging/store/XrayDevices.h"

#include "C/frame/Pending.h"

int UsesExternalImagingProgram(void) { return 0; }
void PollStvTrigger(void) {}
int LoadStvDriver(HWND) { return TALVO_PENDING("LoadStvDriver"); }
int CloseStvDriver(HWND) { return TALVO_PENDING("CloseStvDriver"); }
void UnloadStvDriver(void) { TALVO_PENDING("UnloadStvDriver"); }


void ShowArchiveDialog(HWND) { TALVO_PENDING("ShowArchiveDialog"); }
int ShowUnarchiveDialog(HWND) { return TALVO_PENDING("ShowUnarchiveDialog"); }
int ExternalImagingProgram(void) { return TALVO_PENDING("ExternalImagingProgram"); }

