/* The acquisition's process-wide flags (XrayAcquisition.h). */
#include "C/imaging/store/XrayAcquisition.h"

int32_t XraySessionOpen = 0;
int32_t RadioImageAcquired = 0;
int32_t StvFirstCardLoaded = 0;
int32_t RadioPanoAcquisition = 0;
int32_t AcquisitionSource = 0;
int32_t SensorAltMode = 0;

XrayPollState &GetXrayPollState(void)
{
  static XrayPollState state;
  return state;
}

void ResetXrayPollState(void) { GetXrayPollState() = XrayPollState(); }

int IsStvFirstCardDriverLoaded(void) { return StvFirstCardLoaded != 0; }

#include "C/imaging/store/XrayDevices.h"

/* The main window's timer leaves the sensor alone while a new picture waits. */
int IsXrayAcquisitionBusy(void) { return RadioImageAcquired != 0; }
