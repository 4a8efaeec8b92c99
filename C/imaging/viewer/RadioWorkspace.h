/* The workspace window, its tools bar and the fixed status display: what the
 * panes and the record access need of them. */
#ifndef IMAGING_VIEWER_RADIOWORKSPACE_H
#define IMAGING_VIEWER_RADIOWORKSPACE_H

#include "C/imaging/store/RadioInfo.h"
#include "C/imaging/viewer/Dib.h"

#include <windows.h>

/* 1 while a new acquisition waits in the module's workspace picture: the
 * panes then show that picture's size. */
int IsWorkspacePicturePending(void);
/* The size a pane takes without a picture of its own (by the workspace
 * picture, the stacked comparison and the sensor model). */
void GetDefaultImageSize(int *width, int *height);

/* The filter class of a record whose working picture is `picture`:
 * 0 to 11, or 88. */
int GetRadioFilterClass(const RadioInfo *record, HDIB picture);
/* True for a cephalometric or hand radiograph (program 10 or 13). */
bool IsRadioCephOrHand(const RadioInfo *record);
/* The tools bar's contrast, brightness and gamma sliders enabled or not. */
void EnableToneSliders(int enable);

/* The fixed status display drops a record from its tiles. */
int DetachRadioFromStatusFix(HGLOBAL records, int index);

#endif
