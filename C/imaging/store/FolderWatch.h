/* Watches on the current patient's X-ray and image folders. */
#ifndef IMAGING_STORE_FOLDERWATCH_H
#define IMAGING_STORE_FOLDERWATCH_H

#include <windows.h>

/* Starts watching {X-ray root}XRAY\{n} and {image root}IMAGE\{n}; 1. */
int StartFolderWatch(void);
/* Closes both watches; 1. */
int StopFolderWatch(void);

/* Stop the X-ray and the colour-image folder watch (patient change). */
int EndRadioFolderWatch(void);
int EndImageFolderWatch(void);

/* Nonzero when the watched X-ray (colour-image) folder changed since the
 * last poll; the rescan of a folder that changed. */
int PollRadioFolderWatch(void);
int PollImageFolderWatch(void);
int RefreshRadioFolder(void);
int RefreshImageFolder(void);

/* Every workspace, fixed-status and image-pair pane showing record
 * (oldArray, oldIndex) is set to (newArray, newIndex). (PaneRepoint.cpp) */
void RepointWorkspacePanes(HGLOBAL oldArray, int oldIndex, HGLOBAL newArray, int newIndex);

#endif
