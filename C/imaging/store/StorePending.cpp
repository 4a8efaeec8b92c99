/* Temporary bodies of the image store's later parts: the folder watches and
 * the 3D exams' information file. */
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/store/FolderWatch.h"

#include "C/frame/Pending.h"

// Gives functions such as the folder watches, the 3D exams, the plate scanner, the live video and
// the export name a body that callers can link against. Each body hands its own name to
// TALVO_PENDING or TALVO_PENDING_ARG. The int functions pass the macro's value on as their answer,
// and the void ones drop it. The bodies keep no state of their own and do not call one another.
int StartFolderWatch(void) { return TALVO_PENDING("StartFolderWatch"); }
int StopFolderWatch(void) { return TALVO_PENDING("StopFolderWatch"); }
int EndRadioFolderWatch(void) { return TALVO_PENDING("EndRadioFolderWatch"); }
int EndImageFolderWatch(void) { return TALVO_PENDING("EndImageFolderWatch"); }
int PollRadioFolderWatch(void) { return TALVO_PENDING("PollRadioFolderWatch"); }
int PollImageFolderWatch(void) { return TALVO_PENDING("PollImageFolderWatch"); }
int RefreshRadioFolder(void) { return TALVO_PENDING("RefreshRadioFolder"); }
int RefreshImageFolder(void) { return TALVO_PENDING("RefreshImageFolder"); }
int ReadExamInfo(const char *, void *, void *) { return TALVO_PENDING("ReadExamInfo"); }
int ReadExamDepth(const char *) { return TALVO_PENDING("ReadExamDepth"); }
int DeleteExam3DFolder(const char *) { return TALVO_PENDING("DeleteExam3DFolder"); }
// The comma runs the macro first, drops its value and answers a null handle, so the caller
// receives no block to free.
HGLOBAL AcquireExam3D(void) { return TALVO_PENDING("AcquireExam3D"), (HGLOBAL)NULL; }

#include "C/imaging/store/VistaScan.h"

// The macro's number becomes a bool here: 0 reads as not installed, any other value as installed.
bool IsVistaScanInstalled(void) { return TALVO_PENDING("IsVistaScanInstalled"); }
void ShowVistaScanConfig(HWND) { TALVO_PENDING("ShowVistaScanConfig"); }
int AcquireVistaScan(HWND) { return TALVO_PENDING("AcquireVistaScan"); }

#include "C/imaging/store/RadioArchive.h"

int AskArchiveDisk(HWND, const char *) { return TALVO_PENDING("AskArchiveDisk"); }

#include "C/imaging/store/RadioLists.h"

void DrawImageListItem(const DRAWITEMSTRUCT *) { TALVO_PENDING("DrawImageListItem"); }

#include "C/imaging/store/XrayAcquisition.h"

int ShowStvHistoDentDialog(int, HWND) { return TALVO_PENDING("ShowStvHistoDentDialog"); }
int ToggleStvHistoDent(int) { return TALVO_PENDING("ToggleStvHistoDent"); }
int CreateVgaStvWindow(int, HWND) { return TALVO_PENDING("CreateVgaStvWindow"); }
void LeaveStvVideo(HWND) { TALVO_PENDING("LeaveStvVideo"); }

#include "C/imaging/store/RadioLoad.h"

int FreePanoImageDib(int) { return TALVO_PENDING("FreePanoImageDib"); }

#include "C/imaging/store/StvVideo.h"

// Answers null, which the header defines as the state without a capture driver, so callers must
// already cope with it.
HWND GetStvVideoWindow(void) { return TALVO_PENDING("GetStvVideoWindow"), (HWND)NULL; }
int ShowImageInStvWindow(const RadioInfo *) { return TALVO_PENDING("ShowImageInStvWindow"); }
void RestoreStvVideoWindow(void) { TALVO_PENDING("RestoreStvVideoWindow"); }
// The mode asked for goes to the macro together with the name; SetStvLive does the same with its
// flag.
int SetStvMode(int mode) { return TALVO_PENDING_ARG("SetStvMode", mode); }
void OpenStvVideo(HWND) { TALVO_PENDING("OpenStvVideo"); }
int SetStvLive(int flag) { return TALVO_PENDING_ARG("SetStvLive", flag); }
int StvDrvOrd5(HWND) { return TALVO_PENDING("StvDrvOrd5"); }
void StvDrvOrd16(int) { TALVO_PENDING("StvDrvOrd16"); }
void StvDrvOrd23(HWND, int) { TALVO_PENDING("StvDrvOrd23"); }
void StvDrvOrd24(HWND) { TALVO_PENDING("StvDrvOrd24"); }
void ShowStvStripDialog(void) { TALVO_PENDING("ShowStvStripDialog"); }
void ShowPentagonDialog(void) { TALVO_PENDING("ShowPentagonDialog"); }
HWND GetPairCompareWindow(void) { return TALVO_PENDING("GetPairCompareWindow"), (HWND)NULL; }
void RefreshPairCompareLists(void) { TALVO_PENDING("RefreshPairCompareLists"); }


#include "C/imaging/store/RadioPrint.h"


#include "C/imaging/store/RadioExport.h"

void BuildExportFileName(char *out, const RadioInfo *, const CLIENTW *, int, char, int)
{
  // The name is emptied before anything else, so a caller reading `out` finds a terminated string
  // and not the buffer's former bytes. A null `out` is skipped.
  if (out) out[0] = 0;
  TALVO_PENDING("BuildExportFileName");
}
// The picture's block is neither changed nor freed; the caller still holds it as it was.
void DibApplySharpen(HDIB, const RadioInfo *) { TALVO_PENDING("DibApplySharpen"); }
