/* Temporary bodies of the imaging module: not built yet. */
#include "C/frame/Pending.h"

#include "C/imaging/viewer/RadioSharpen.h"

// Gives the viewer's functions placeholder bodies, so that the module links and its callers can
// run. Each body passes its own name to TALVO_PENDING or TALVO_PENDING_ARG, and those that return
// a plain number hand back the marker's value. RadioModuleInit calls the two load functions and
// RadioModuleTerm the save function, and both ignore the results. A body must be taken out of here
// when a full one is added under the same signature, or the linker finds two definitions. The
// signatures have to match the included headers, because C++ would take a different parameter list
// as another function.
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
// Passing messages on to DefWindowProcA matters even for a placeholder: a procedure that answered
// 0 to WM_NCCREATE would make CreateWindowEx fail, so no window of the class could exist.
RADIO_PENDING_PROC(RadioDentWndProc)
RADIO_PENDING_PROC(ReliefWndProc)
RADIO_PENDING_PROC(StatusFixTileWndProc)

int ShowStatusWindow(int, HWND) { return TALVO_PENDING("ShowStatusWindow"); }
// Dialog procedures, unlike the window procedures above, must not call DefWindowProcA; the dialog
// manager does its default work itself when the procedure returns FALSE.
INT_PTR CALLBACK RadioPanelDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("RadioPanelDlgProc"); }
INT_PTR CALLBACK RadioListDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("RadioListDlgProc"); }
INT_PTR CALLBACK RadiototaliteDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("RadiototaliteDlgProc"); }
INT_PTR CALLBACK StatusFixDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("StatusFixDlgProc"); }
INT_PTR CALLBACK RadioToolsBarDlgProc(HWND, UINT, WPARAM, LPARAM) { return TALVO_PENDING("RadioToolsBarDlgProc"); }

#include "C/imaging/viewer/RadioWorkspace.h"

int GetRadioFilterClass(const RadioInfo *, HDIB) { return TALVO_PENDING("GetRadioFilterClass"); }
bool IsRadioCephOrHand(const RadioInfo *) { return TALVO_PENDING("IsRadioCephOrHand"); }
void EnableToneSliders(int) { TALVO_PENDING("EnableToneSliders"); }
int DetachRadioFromStatusFix(HGLOBAL, int) { return TALVO_PENDING("DetachRadioFromStatusFix"); }
int RemoveFromPanoList(HGLOBAL, int) { return TALVO_PENDING("RemoveFromPanoList"); }

#include "C/imaging/viewer/WorkspaceLater.h"

// The command goes to the marker along with the name, which tells the tool commands apart;
// TrackLoupe does the same with its message.
void OnRadioToolCommand(HWND, HWND, int command) { TALVO_PENDING_ARG("OnRadioToolCommand", command); }
BOOL CopyRadioWithPatientName(const char *, char *target, const void *, const RadioInfo *)
{
  // The target becomes an empty string, so a caller that reads it without looking at the result
  // does not meet uninitialised characters. A null target is accepted.
  if (target) target[0] = 0;
  return TALVO_PENDING("CopyRadioWithPatientName");
}
void RefreshToneControls(HWND) { TALVO_PENDING("RefreshToneControls"); }
void ShowNoDimensionWarning(void) { TALVO_PENDING("ShowNoDimensionWarning"); }
void SaveRadioInfoIfEnabled(HGLOBAL, int) { TALVO_PENDING("SaveRadioInfoIfEnabled"); }
void TrackLoupe(HWND, UINT message, LPARAM) { TALVO_PENDING_ARG("TrackLoupe", (long long)message); }
int IsBoneDensityOpen(void) { return TALVO_PENDING("IsBoneDensityOpen"); }
void BeginDensityLine(HWND, POINT) { TALVO_PENDING("BeginDensityLine"); }
void TrackDensityLine(HWND, WPARAM, POINT) { TALVO_PENDING("TrackDensityLine"); }
void EndDensityLine(HWND) { TALVO_PENDING("EndDensityLine"); }
void DrawDensityLine(HWND) { TALVO_PENDING("DrawDensityLine"); }
void ResetDensityProfile(void) { TALVO_PENDING("ResetDensityProfile"); }
int IsImplantToolOpen(void) { return TALVO_PENDING("IsImplantToolOpen"); }
int SetImplantHoverCursor(HWND, int, int) { return TALVO_PENDING("SetImplantHoverCursor"); }
int IsLocalProcessingApplied(void) { return TALVO_PENDING("IsLocalProcessingApplied"); }
void InvalidateLocalProcessingPreview(void) { TALVO_PENDING("InvalidateLocalProcessingPreview"); }
void FreeLocalProcessingPreview(void) { TALVO_PENDING("FreeLocalProcessingPreview"); }
int ShowCalibrationDialog(HWND, const RECT *, int, int, int, int) { return TALVO_PENDING("ShowCalibrationDialog"); }
int ShowMaxiRad(HWND) { return TALVO_PENDING("ShowMaxiRad"); }
void ShowScalingMenu(HWND, POINT) { TALVO_PENDING("ShowScalingMenu"); }
int DragRadioThumbnail(HWND, HGLOBAL, int, RECT *, int, int) { return TALVO_PENDING("DragRadioThumbnail"); }
int DropRadioOnList(HGLOBAL, int) { return TALVO_PENDING("DropRadioOnList"); }

#include "C/imaging/viewer/RadioPrintView.h"

int PrintStatusFixTiles(HWND) { return TALVO_PENDING("PrintStatusFixTiles"); }
int PrintStatusTiles(HWND) { return TALVO_PENDING("PrintStatusTiles"); }
// The comma operator evaluates the marker, drops its value and returns a null handle, since the
// marker's number is not an HDIB.
HDIB GetLocalProcessingDib(void) { return TALVO_PENDING("GetLocalProcessingDib"), (HDIB)NULL; }

#include "C/imaging/viewer/ImplantTool.h"

// Nothing is drawn and the device context is left as it was, so a paint routine can call this at
// any point.
void DrawImplantObject(HWND, HDC, const void *, int, int) { TALVO_PENDING("DrawImplantObject"); }
int FindImplantAt(HWND, int, int) { return TALVO_PENDING("FindImplantAt"); }
int AddOrEditImplant(HWND, int, int, int) { return TALVO_PENDING("AddOrEditImplant"); }
int DragImplant(HWND, int, int) { return TALVO_PENDING("DragImplant"); }
int EndImplantDrag(HWND, int, int) { return TALVO_PENDING("EndImplantDrag"); }
int IsImplantDragging(void) { return TALVO_PENDING("IsImplantDragging"); }
int OpenImplantTool(HWND) { return TALVO_PENDING("OpenImplantTool"); }
int CloseImplantTool(void) { return TALVO_PENDING("CloseImplantTool"); }
