/* Temporary bodies of the imaging module: not built yet. */
#include "C/imaging/viewer/RadioModule.h"

#include "C/frame/Pending.h"

int IsRadioSchemaOpen(void) { return TALVO_PENDING("IsRadioSchemaOpen"); }

#include "C/imaging/viewer/RadioSharpen.h"

int LoadSharpenAll(void) { return TALVO_PENDING("LoadSharpenAll"); }
int SaveSharpenRadios(void) { return TALVO_PENDING("SaveSharpenRadios"); }
int LoadGlobalTones(void) { return TALVO_PENDING("LoadGlobalTones"); }

#include "C/imaging/viewer/RadioWindows.h"

/* The classes' procedures of the later windows: the windows are made and
 * behave as plain windows meanwhile. */
#define RADIO_PENDING_PROC(name)                                  \
  LRESULT CALLBACK name(HWND w, UINT m, WPARAM wp, LPARAM lp)     \
  {                                                               \
    TALVO_PENDING(#name);                                         \
    return DefWindowProcA(w, m, wp, lp);                          \
  }
RADIO_PENDING_PROC(RadioDentWndProc)
RADIO_PENDING_PROC(RadioPaneWndProc)
RADIO_PENDING_PROC(ReliefWndProc)
RADIO_PENDING_PROC(ToneGradientWndProc)
RADIO_PENDING_PROC(StatusFixTileWndProc)
RADIO_PENDING_PROC(SchemaPickerWndProc)

int ShowStatusWindow(int, HWND) { return TALVO_PENDING("ShowStatusWindow"); }
INT_PTR CALLBACK RadioPanelDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("RadioPanelDlgProc"); }
int ShowRadioListWindow(int) { return TALVO_PENDING("ShowRadioListWindow"); }

#include "C/imaging/viewer/RadioWorkspace.h"

int IsWorkspacePicturePending(void) { return TALVO_PENDING("IsWorkspacePicturePending"); }
void GetDefaultImageSize(int *width, int *height)
{
  TALVO_PENDING("GetDefaultImageSize");
  if (width) *width = 384;
  if (height) *height = 480;
}
int GetRadioFilterClass(const RadioInfo *, HDIB) { return TALVO_PENDING("GetRadioFilterClass"); }
bool IsRadioCephOrHand(const RadioInfo *) { return TALVO_PENDING("IsRadioCephOrHand"); }
void EnableToneSliders(int) { TALVO_PENDING("EnableToneSliders"); }
int DetachRadioFromStatusFix(HGLOBAL, int) { return TALVO_PENDING("DetachRadioFromStatusFix"); }
