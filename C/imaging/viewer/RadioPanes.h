/* Image panes: the controls of the workspace (and of the series tiles and
 * tooth windows) that each show one image record. A pane does not own its
 * image: window properties 5 and 6 name a record of a record array, and
 * everything shown (working picture, unfiltered picture, tone settings,
 * annotations) is reached through that record. An image shows in one pane
 * at a time. */
#ifndef IMAGING_VIEWER_RADIOPANES_H
#define IMAGING_VIEWER_RADIOPANES_H

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"

#include <windows.h>

/* Window properties RADIO_PROP_* (RadioState.h). */
/* The property value of `n`, or 0. */
HANDLE GetRadioProp(HWND window, int n);

/* Properties 5 and 6 (both 0 when the pane is not a window); nonzero when
 * a record array is set. */
int GetImageWindowRecords(HWND pane, HGLOBAL *records, int *index);

/* The pane's record array and index (records null when the pane is not a
 * window or is empty). */
struct PaneRecordRef {
  HGLOBAL records;
  int index;
  explicit PaneRecordRef(HWND pane);
};
/* The record the pane shows, locked while the holder lives; Get() is null
 * when there is none. */
class PaneRecordLock : public PaneRecordRef {
public:
  explicit PaneRecordLock(HWND pane) : PaneRecordRef(pane), lock_(records, index) {}
  RadioInfo *Get() const { return lock_.Get(); }
  RadioHandles *Handles() const { return lock_.Handles(); }

private:
  RadioRecordLock lock_;
};
/* The working picture of the pane's record; 0 when the pane is not a
 * window, is empty or its array cannot be locked. */
HDIB GetImageWindowDib(HWND pane);
/* The unfiltered picture (as read from the file) into the pane's record;
 * 0 when the pane is not a window or is empty. */
int SetPaneUnfilteredDib(HWND pane, HDIB dib);
/* Contrast, brightness (signed, widened), display flags and gamma of a
 * record; 0 on a null array or a failed lock (outputs left). */
int GetRadioToneSettings(HGLOBAL records, int index, int *contrast, int *brightness, int *flags, int *gamma);
/* The record's panoramic and archived flags; 0 on a null array or a failed lock. */
int32_t IsRadioPano(HGLOBAL records, int index);
int32_t IsRadioArchived(HGLOBAL records, int index);

/* Attaches a record to a pane (records (HGLOBAL)1: empties it): the pane's
 * former pictures are freed, the record leaves every other pane, the
 * captions are filled. 0 when the pane is not a window or records is null. */
int SetImageWindowRadio(HWND pane, HGLOBAL records, int index);
/* Takes one record off the fixed status display and every workspace pane
 * (repainted); 0 when the workspace does not exist. */
int DetachRadioFromPanes(HGLOBAL records, int index);
/* Fills the pane's four caption controls in its parent; 0 when the pane is
 * not a window. */
int ShowPaneRadioInfo(HWND pane, HGLOBAL records, int index);
/* Re-points the workspace panes that show (records, oldIndex) after a list
 * change; 0 when the workspace does not exist. */
int UpdatePaneRadioIndex(HGLOBAL records, int oldIndex, int newIndex);
/* The first of the series panes 801 to 804 of `dialog` showing the record. */
HWND FindComparePane(HWND dialog, HGLOBAL records, int index);

/* The current pane by display mode: 200 (single), 191 when marked else 190
 * (comparison), the marked series pane else 801 (series); null otherwise
 * or without a workspace. */
HWND GetCurrentImageWindow(void);
/* The record of the current pane; 0 when there is no current pane. */
int GetCurrentRadio(HGLOBAL *records, int *index);
/* The size of the picture the pane shows (the waiting workspace picture,
 * else the pane's, else the default image size); nonzero when both are. */
int GetImageWindowDibSize(HWND pane, int *width, int *height);

/* Pane client coordinates to image coordinates, in place: the small-image
 * rectangle of a single pane showing a picture at most 260 wide; scaled
 * with fit-to-pane, else shifted by the scroll positions. */
void PaneToImagePoint(HWND pane, int width, int height, POINT *point);
void PaneToImagePoints(HWND pane, int width, int height, RECT *corners);
/* Maximum minus minimum of the window's scroll range on `bar`. */
int GetScrollExtent(HWND window, int bar);
/* Sets the panning cursor (15001 of the bitmap-and-cursor module) and
 * answers the previous one; without that module only the current cursor. */
HCURSOR SetPanCursor(void);

#endif
