/* The workspace window, its tools bar and the fixed status display: what the
 * panes and the record access need of them. */
#ifndef IMAGING_VIEWER_RADIOWORKSPACE_H
#define IMAGING_VIEWER_RADIOWORKSPACE_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <stdint.h>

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

/* The workspace (dialog 751). */
INT_PTR CALLBACK RadioWorkspaceDlgProc(HWND, UINT, WPARAM, LPARAM);

/* The panoramic strip forgets a record removed from its array (its first
 * entry of the record cleared); 1, 0 without the strip's list. */
int RemoveFromPanoList(HGLOBAL records, int index);

/* The fixed status display drops a record from its tiles. */
int DetachRadioFromStatusFix(HGLOBAL records, int index);

/* ---- The workspace (dialog 751) ----
 * Its process-wide values, one block: the comparison stacked (two
 * panoramic images in mode 1), a new acquisition waiting in the module's
 * workspace picture and the timer storing it, the panoramic marker box,
 * the sizing edge the user pressed (12 to 17), whether the current pane
 * scrolls each way, and the annotation toggle of the tools bar. */
struct WorkspaceValues {
  int32_t stacked;
  int32_t acquisitionPending;
  int32_t acquisitionBusy;
  int32_t panoMarkers;
  int32_t sizingEdge;
  int32_t hScroll, vScroll;
  int32_t dessinMode;
  int32_t liveSizing;   /* the user is resizing the workspace: panes paint a draft */
};
WorkspaceValues *GetWorkspaceValues(void);
/* Tests: all cleared. */
void ResetWorkspaceValues(void);

INT_PTR CALLBACK RadioWorkspaceDlgProc(HWND, UINT, WPARAM, LPARAM);

/* The main window's patient controls, disabled while the workspace is open
 * (installed by the shell at start-up; nothing without it). */
typedef int (*RadioPatientControlsFn)(int enable);
void SetRadioPatientControlsFn(RadioPatientControlsFn fn);
int EnableRadioPatientControls(int enable);

/* Layout and positions (WorkspaceLayout.cpp, WorkspacePositions.cpp). Each
 * answers 0 and does nothing when its window is gone. */
int InitRadioWorkspace(HWND workspace, HGLOBAL records);
int InitRadioToolWindow(HWND tools);
int SetWorkspaceMode(HWND workspace, int mode);
int FitWorkspaceWindow(HWND workspace, int mode, int swap);
int LayoutWorkspacePanes(HWND workspace, int mode);
int PlacePaneCaptionRows(HWND workspace, int mode);
int UpdateWorkspaceScrollRanges(HWND pane);
/* WM_SIZING (a RECT) and WM_WINDOWPOSCHANGING (a WINDOWPOS, isPosition 1). */
int SizeWorkspaceByAspect(HWND workspace, void *rectOrPosition, int isPosition);
int SizeImageWindowByAspect(HWND window, void *rectOrPosition, int isPosition);
int ShowSinglePane(HWND workspace, int on);
int ShowComparisonPanes(HWND workspace, int on);
int ShowBitewingPanes(HWND workspace, int on);
void DrawSmallImageFrame(HDC dc);
int SelectWindowRadio(HWND window);
/* The position under the section of the mode (WorkspacePositionSection). */
int SaveWorkspacePosition(HWND workspace, int mode, int panoramic);
int RestoreRadioWindowPos(HWND window, int mode, BOOL landscape, BOOL panoramic);
/* The workspace's position, when it is shown, for its mode and image; 1. */
int SaveWorkspacePos(void);
/* The workspace's content: the current picture (the waiting workspace
 * picture first) and the panes of the mode, as WorkspaceGeometry reads it. */
struct WsContent;
void ReadWorkspaceContent(HWND workspace, int mode, WsContent *out);

/* Services (WorkspaceDlg.cpp). */
void RadioSetFocus(void);
int InvalidateImageWindow(HWND pane);
int RadioSizingHitTest(HWND window, int x, int y);
int AreComparePanesPano(void);
HWND FindPaneAtPoint(int x, int y, BOOL withList);
int CopyLeftPaneToRight(void);
int LeaveAnnotationMode(void);
/* Command 906: the panoramic driver's reconstruction of the current pane. */
int ReconstructWithPanoDriver(HWND workspace);

/* The timer's arrival of a new acquisition (WorkspaceArrival.cpp); 1 when
 * the tick stored or dropped a picture, 0 when nothing was waiting. */
int TakeNewAcquisition(HWND workspace);

/* ---- Pane painting and mouse (WorkspacePaint.cpp, WorkspaceMouse.cpp) ---- */
void PaintImagePane(HWND pane, HDC dc, HDIB dib, int contrast, int brightness, int flags, int gamma);
void PaintAcquisitionOverlay(HDC dc);
void PaintGradientFrame(HWND window, HDC dc);
void PaintMeasureOverlay(HWND pane, HDC dc, const RECT *rect);
void PaintToothImageWindow(HWND window);
/* A tooth window's controls laid out (103 and 106 the caption row, 104
 * under it, 110 at the bottom) and, with resize, the window sized to them
 * and its picture; 0 without controls 406, 104 and 103. The module's
 * default tooth-window sizes are set when still zero. */
int SizeImageWindow(HWND window, int resize);
/* One caption row placed against its pane (above it, or below with `below`):
 * the controls that move go into `*dirty` for one invalidation by the
 * caller (PlaceChildQuietly). */
int LayoutPaneCaption(HWND dialog, int reference, int below, int first, int second, int frame, int third, RECT *dirty);
int OverlayButtonHit(HWND pane, LPARAM lParam);
void ImageWindowButtonDown(HWND pane, WPARAM keys, LPARAM lParam);
void ImageWindowMouseMove(HWND pane, WPARAM keys, LPARAM lParam);
void ImageWindowButtonUp(HWND pane, int rightButton, LPARAM lParam);
int OnToneScroll(HWND tools, WPARAM code, HWND scrollBar);
/* Segments in image coordinates (18-byte entries of the record); the
 * new one's length in image pixels, 0 on failure. */
int AddMeasureSegment(HWND pane, const RECT *client, int x1, int y1, int x2, int y2);
void ClearMeasureSegments(HWND pane);
void MirrorMeasureSegments(HWND pane, int vertical, int transpose);
/* The pane's record's segment i (x1, y1, x2, y2); 0 out of range. */
int GetMeasureSegment(HWND pane, int i, int32_t *coords);
int GetMeasureSegmentCount(HWND pane);

#endif
