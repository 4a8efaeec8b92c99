/* The imaging-plate scanner bridge: what the device configuration and the
 * acquisition panel need of it. */
#ifndef IMAGING_STORE_VISTASCAN_H
#define IMAGING_STORE_VISTASCAN_H

#include <windows.h>

/* True when the plate-scanner application is installed. */
bool IsVistaScanInstalled(void);
/* Its configuration form. */
void ShowVistaScanConfig(HWND owner);
/* One acquisition through the application; 1 when an image came. */
int AcquireVistaScan(HWND owner);

#endif
