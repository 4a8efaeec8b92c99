/* What the workspace and its panes call of the viewer's other windows and
 * tools: the tool commands and tone controls, the zoom frame, rulers and panoramic markers, annotations, the loupe,
 * bone density, implants, local processing, calibration, full-screen view,
 * the scaling menu and the thumbnail drag. The ones not built yet have
 * temporary bodies in RadioModulePending.cpp. */
#ifndef IMAGING_VIEWER_WORKSPACELATER_H
#define IMAGING_VIEWER_WORKSPACELATER_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioHost.h"

#include <windows.h>
#include <vector>

/* Tool commands and tone controls. */
void OnRadioToolCommand(HWND workspace, HWND tools, int command);
void RefreshToneControls(HWND pane);
/* The record's zoom-active and ruler flags; 0 without a record. */
int IsPaneZoomActive(HWND pane);
int IsPaneRulerMode(HWND pane);
/* The pane's picture carries a resolution both ways, or the calibration
 * table knows its pixel size. */
int PaneHasImageSize(HWND pane);
void ShowNoDimensionWarning(void);
void SaveRadioInfoIfEnabled(HGLOBAL records, int index);
/* Copies `source` under a readable name made of the patient's names and the
 * image date (`record`, or none) into `target` (MAX_PATH); the copy's result. */
BOOL CopyRadioWithPatientName(const char *source, char *target, const void *patient, const RadioInfo *record);

/* The module windows' creators (1 creates once, 0 destroys) are in
 * RadioHost.h. */

/* The zoom frame of a pane. */
int GetZoomRect(HWND pane, RECT *rect, int frame);
int SetZoomRect(HWND pane, const RECT *rect, int frame);
int GetZoomFrameVisible(HWND pane);
int SetZoomFrameVisible(HWND pane, int visible);
int ClearZoom(HWND pane);
int StartZoom(HWND pane);
/* 606 up, 607 left, 608 right, 609 down: half the region's size. */
int StepZoom(HWND pane, int command);
/* The ruler flag of the pane's record; switching it on for a picture of no
 * known size shows the missing-size warning (the one box of it). Answers value. */
int SetRulerMode(HWND pane, int value);
/* With the ruler flag set: the segments dropped and the flag cleared; 1. */
int DropRulerMeasures(HWND pane);
int StopMagnifier(void);

/* Rulers and panoramic markers (RadioRulers.cpp, RadioPanoMarkers.cpp). */
#pragma pack(push, 1)
/* One ruler segment of a record's list (image pixels). */
struct RulerSegment {
  int32_t x1, y1, x2, y2;
  int16_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(RulerSegment) == 18, "RulerSegment size");
/* The physical width along the picture's x axis in tenths of a millimetre:
 * the stored pair (+302, +306) when both are set, else worked out from the
 * working picture (`handles`) and stored; 0 when the picture has no size. */
int32_t GetRadioPhysicalSize(RadioInfo *record, const RadioHandles *handles);
/* One text of the rulers: a length, or a chain's total, at its place. */
struct RulerLabel {
  char text[16];
  RECT place;
  int colour;   /* 12 a segment's length, 14 a chain's total */
};
/* The rulers' texts and places as DrawRulerSegments writes them (measured in dc). */
int RulerLabels(HDC dc, const RECT *drawn, RadioInfo *record, const RadioHandles *handles, int scrollX, int scrollY,
                int extraW, int extraH, std::vector<RulerLabel> *labels);
void DrawRulerSegments(HDC dc, const RECT *drawn, RadioInfo *record, const RadioHandles *handles, int scrollX, int scrollY,
                       int extraW, int extraH, HFONT font);
void DrawPanoMarkers(HWND pane, HDC dc);
void DrawPanoMarkerValues(HWND pane, HDC dc, int firstCentre, int secondCentre, const RadioInfo *record);
int GetPanoMarkerZones(HWND pane, int *firstWidth, int *secondWidth, int *firstCentre, int *secondCentre);
int GetPanoMarkerRects(const RECT *client, RECT *first, RECT *second, const RadioInfo *record, int firstCentre, int secondCentre);

/* Annotations. */
int CommitDessinText(void);
int ShowDessinTool(HWND workspace, int open);
int IsDessinToolOpen(void);
void DessinMouseDown(HWND pane, WPARAM keys, int x, int y);
void DessinMouseMove(HWND pane, WPARAM keys, int x, int y);
void DessinMouseUp(HWND pane, int x, int y);
void DrawDessinLayer(HWND pane, HDC dc);
void InvalidateCurrentImagePane(void);

/* The loupe: 513 press, 512 move, 514 release. */
void TrackLoupe(HWND pane, UINT message, LPARAM lParam);

/* Bone density and implants. */
int IsBoneDensityOpen(void);
void BeginDensityLine(HWND pane, POINT point);
void TrackDensityLine(HWND pane, WPARAM keys, POINT point);
void EndDensityLine(HWND pane);
void DrawDensityLine(HWND pane);
void ResetDensityProfile(void);
int IsImplantToolOpen(void);
int SetImplantHoverCursor(HWND pane, int x, int y);

/* Local processing. */
int IsLocalProcessingApplied(void);
void InvalidateLocalProcessingPreview(void);
void FreeLocalProcessingPreview(void);

/* Calibration, full screen, scaling menu, thumbnail drag. */
int ShowCalibrationDialog(HWND pane, const RECT *drawn, int x1, int y1, int x2, int y2);
int ShowMaxiRad(HWND owner);
void ShowScalingMenu(HWND window, POINT screen);
int DragRadioThumbnail(HWND window, HGLOBAL records, int index, RECT *rect, int dx, int dy);
/* The X-ray list window files a dropped image in the list of the mode. */
int DropRadioOnList(HGLOBAL records, int index);

#endif
