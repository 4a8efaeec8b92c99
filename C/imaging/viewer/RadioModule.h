/* Services of the image viewer (subsystem 9) that the frame calls: the
 * imaging module's start and end and the current patient in it. */
#ifndef IMAGING_VIEWER_RADIOMODULE_H
#define IMAGING_VIEWER_RADIOMODULE_H

#include <windows.h>
#include <stdint.h>

/* Allocates the module's state, registers its classes and hands the store
 * the viewer's functions (InstallViewerInStore); 0 on failure. */
int RadioModuleInit(void);
/* The viewer's functions the store calls (C/imaging/core/RadioViewerLink.h). */
void InstallViewerInStore(void);
/* Closes the patient, saves the settings and frees the state; 0 (nothing
 * without a state). */
int RadioModuleTerm(void);
/* Recovers the loaded patient's XRAYTMP images, closes the view's windows
 * and the folder watches, removes an empty 3D folder; 1 (0 without state). */
int RadioClosePatient(void);
/* Points the module at the current patient (`patient` names its folders;
 * `keep` goes to the folder scan); 1 also when it is loaded already. */
int RadioOpenPatient(int32_t patient, int keep);

/* Moves the patient's images left in {program}XRAYTMP\{n} into its X-ray
 * folder, numbered like new images, never over an existing file. */
void RecoverXrayTmpFiles(int32_t patient);
/* The highest number of the TIF, GIF, JPG and PCX files of the X-ray folder
 * (any size; 0 when none). */
int GetHighestRadioNumber(void);
/* An image file's number (its name up to a blank or a dot, eight characters
 * at most), -1 when the extension is not an image's. */
long ImageFileNumber(const char *name);

/* The gamma scale: 193 steps, 1 to 102 then growing to 785. */
enum { RADIO_GAMMA_STEPS = 193 };
void FillGammaScale(uint16_t *scale);

/* Enters the imaging view in `window` (the panel, the acquisition dialog,
 * the image count); 1, 0 without state. */
int RadioOpenPanel(HWND window);
/* Leaves the imaging view: "Filtre" saved, the windows closed, the images
 * of the fixed status display written into the patient's record when the
 * module changed them; 0. */
int RadioLeaveView(void);
/* 1 disables the view's windows and the main panes for modal work, 0 enables
 * them again (a window disabled by another part of the program stays so). */
int RadioDisableWindows(int flag);
/* The frame's lock of its main panes (installed by the shell at start-up). */
typedef void (*RadioLockPanesFn)(int lock);
void SetRadioLockPanesFn(RadioLockPanesFn fn);
/* 1 while the tooth chart's X-ray pane is open: from RadioOpenPanel to
 * RadioLeaveView, the view kept in the frame's RadioViewState. */
int IsRadioSchemaOpen(void);

#endif
