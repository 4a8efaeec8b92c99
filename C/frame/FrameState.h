/* Process-wide state of the application frame, in one place.
 * Handles of windows and modules are in AppHandles.h. */
#ifndef FRAME_FRAMESTATE_H
#define FRAME_FRAMESTATE_H

#include <windows.h>
#include <stdint.h>

struct HelpContextT {
  int16_t mode;   /* -1: the dialog in front answers F1 through its command 11; 0..3 help by topic */
  int32_t topic;
};

struct FrameState {
  int16_t cabinetCourant;    /* current practice, 1..9 (0 before start-up chose one) */
  HWND activeDialog;         /* active modeless dialog, null after every modal dialog */
  HelpContextT helpContext;
  int captureAllowed;        /* cleared while a main-window command runs a dialog */
};

FrameState *GetFrameState(void);
void ResetFrameState(void);

/* The product caption "TALVO": main window class and message-box title. */
extern const char ProductCaption[];

/* Shorthands used everywhere. */
inline int16_t CabinetCourant(void) { return GetFrameState()->cabinetCourant; }
inline HWND ActiveDialog(void) { return GetFrameState()->activeDialog; }

#endif
