/* Services of the image viewer (subsystem 9) that the frame calls: the
 * imaging module's start and end and the current patient in it. */
#ifndef IMAGING_VIEWER_RADIOMODULE_H
#define IMAGING_VIEWER_RADIOMODULE_H

#include <windows.h>
#include <stdint.h>

/* Allocates the module's state and registers its classes; 0 on failure. */
int RadioModuleInit(void);
/* Closes the patient, saves the settings and frees the state. */
int RadioModuleTerm(void);
int RadioClosePatient(void);
int RadioOpenPatient(int32_t patient, int keep);

/* Brings up the imaging control panel in `window`; nonzero when it is open. */
int RadioOpenPanel(HWND window);
/* 1 while the tooth chart's X-ray pane is open (a flag of the state block). */
int IsRadioSchemaOpen(void);

#endif
