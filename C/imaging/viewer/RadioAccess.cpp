/* The accessors of one image record, the size and device tests, the
 * loading of a pane's picture, the marked pane and the tool window's texts. */
#include "C/imaging/viewer/RadioAccess.h"

#include "C/frame/Dialog.h"
#include "C/frame/Montants.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>

/* The record a pane shows, locked. */
struct PaneRecord {
  HGLOBAL records = NULL;
  int index = 0;
  // Only finds the array and index; the lock itself is the RadioRecordLock that each user builds
  // from them.
  explicit PaneRecord(HWND pane) { GetImageWindowRecords(pane, &records, &index); }
};

int GetRadioKind(HGLOBAL records, int index)
{
  RadioRecordLock lock(records, index);
  return lock.Get() ? lock.Get()->kind : 0;
}

int GetRadioDent(HGLOBAL records, int index, char *out)
{
  RadioRecordLock lock(records, index);
  if (!lock.Get() || !out) return 0;
  // Two bare characters, with no terminating zero: the caller adds one before using them as a
  // string.
  out[0] = lock.Get()->zone[0];
  out[1] = lock.Get()->zone[1];
  return 1;
}

/* One live handle of a record, read; or written through the pane showing it. */
static HDIB HandleOf(HGLOBAL records, int index, HGLOBAL RadioHandles::*field)
{
  RadioRecordLock lock(records, index);
  // The handle itself is returned, not a copy of its memory, and it stays in the record.
  return lock.Handles() ? lock.Handles()->*field : NULL;
}

static int SetHandleOf(HWND pane, HGLOBAL RadioHandles::*field, HDIB dib)
{
  PaneRecord p(pane);
  RadioRecordLock lock(p.records, p.index);
  if (!lock.Handles()) return 0;
  // The former handle is overwritten and not freed, so a caller that must release it has to read
  // it beforehand.
  lock.Handles()->*field = dib;
  return 1;
}

HDIB GetRadioThumbnail(HGLOBAL records, int index) { return HandleOf(records, index, &RadioHandles::thumbnail); }
HDIB GetRadioDib(HGLOBAL records, int index) { return HandleOf(records, index, &RadioHandles::image); }
HDIB GetRadioUnfilteredDib(HGLOBAL records, int index) { return HandleOf(records, index, &RadioHandles::unfiltered); }

HDIB GetPaneThumbnail(HWND pane)
{
  PaneRecord p(pane);
  return GetRadioThumbnail(p.records, p.index);
}

HDIB GetPaneUnfilteredDib(HWND pane)
{
  PaneRecord p(pane);
  return GetRadioUnfilteredDib(p.records, p.index);
}

int SetPaneThumbnail(HWND pane, HDIB dib) { return SetHandleOf(pane, &RadioHandles::thumbnail, dib); }
int SetImageWindowDib(HWND pane, HDIB dib) { return SetHandleOf(pane, &RadioHandles::image, dib); }

/* One 32-bit field of a record; 0 when it cannot be reached. */
static int32_t FieldOf(HGLOBAL records, int index, int32_t RadioInfo::*field)
{
  RadioRecordLock lock(records, index);
  return lock.Get() ? lock.Get()->*field : 0;
}

int32_t GetRadioRotationPending(HGLOBAL records, int index) { return FieldOf(records, index, &RadioInfo::rotationPending); }
int32_t IsRadio3D(HGLOBAL records, int index) { return FieldOf(records, index, &RadioInfo::is3D); }
int32_t IsRadioPano(HGLOBAL records, int index) { return FieldOf(records, index, &RadioInfo::panoramic); }
int32_t IsRadioArchived(HGLOBAL records, int index) { return FieldOf(records, index, &RadioInfo::archived); }

int SetRadioRotationPending(HGLOBAL records, int index, int32_t value)
{
  RadioRecordLock lock(records, index);
  if (!lock.Get()) return 0;
  lock.Get()->rotationPending = value;
  return 1;
}


int GetRadioProcessFlag(HGLOBAL records, int index)
{
  RadioRecordLock lock(records, index);
  const RadioInfo *r = lock.Get();
  // A panoramic record answers 0 whatever its byte holds, so callers need no test of their own.
  return r && !r->panoramic ? r->processing : 0;
}

int GetPaneProcessFlag(HWND pane)
{
  PaneRecord p(pane);
  return GetRadioProcessFlag(p.records, p.index);
}

// The values are stored without a range check: contrast, brightness and gamma are cut to 16 bits
// and flags to its low 8. The picture is not redrawn here.
int SetRadioTone(HGLOBAL records, int index, int contrast, int brightness, int flags, int gamma)
{
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  if (!r) return 0;
  r->contrast = (int16_t)contrast;
  r->brightness = (int16_t)brightness;
  r->flags = (uint8_t)flags;
  r->gamma = (int16_t)gamma;
  return 1;
}

static int Larger(int a, int b) { return a > b ? a : b; }
static int Smaller(int a, int b) { return a < b ? a : b; }

// The larger side decides, so turning the picture by 90 degrees changes nothing: 896 by 632 is
// small, while 900 by 600 is not.
bool IsSmallRadio(int w, int h) { return Larger(w, h) < 900; }
bool IsSensorSize896(int w, int h) { return Larger(w, h) == 896 && (Smaller(w, h) == 632 || Smaller(w, h) == 630); }
bool IsSensorSize1792(int w, int h) { return Larger(w, h) == 1792 && Smaller(w, h) == 1260; }

// Compares exactly two characters, so the code needs no terminating zero.
static bool Device(const RadioInfo *r, const char *code) { return memcmp(r->expData.deviceCode, code, 2) == 0; }

bool IsPanoDevicePV(const RadioInfo *r) { return r && HasExpData(r) && Device(r, "PV"); }
bool IsPanoDeviceRO(const RadioInfo *r)
{
  // Without the code RO, a record still passes with current 10, provided its program is not 13.
  return r && HasExpData(r) && (Device(r, "RO") || (r->expData.programName != 13 && r->expData.current == 10));
}
bool IsPanoDeviceST(const RadioInfo *r)
{
  // This is the complement of the fallback in IsPanoDeviceRO, so a record with exposure data
  // passes at least one of the two. It can pass both: code RO with current 8 does, which makes the
  // order in which a caller asks matter.
  return r && HasExpData(r) && (Device(r, "ST") || r->expData.programName == 13 || r->expData.current != 10);
}

int HasPanoMarkers(HWND pane)
{
  RadioModuleState *s = GetRadioModuleState();
  PaneRecord p(pane);
  RadioRecordLock lock(p.records, p.index);
  const RadioInfo *r = lock.Get();
  if (!s || !r || !r->panoramic) return 0;
  int program = r->expData.programName;
  // Only programs 11, 15 and 16 carry markers; the display conditions are looked at after that.
  if (program != 11 && program != 15 && program != 16) return 0;
  return s->displayMode == 0 && s->fitToPane && s->workspaceWnd && IsDlgButtonChecked(s->workspaceWnd, IDC_RADIO_MARKERS) == BST_CHECKED;
}

void ShowPanoEnhanceButton(int enable)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND button = s && s->toolsWnd ? GetDlgItem(s->toolsWnd, IDC_RADIO_TOOLS_PANO_ENHANCE) : NULL;
  if (!button) return;
  // Shown and enabled together, so that a hidden button cannot keep the keyboard or answer a
  // shortcut.
  ShowWindow(button, enable ? SW_SHOW : SW_HIDE);
  EnableWindow(button, enable ? TRUE : FALSE);
}

/* The tool window follows the record's filter class: the panoramic
 * enhancement of class 10 (not a cephalometric or hand radiograph) replaces
 * the tone sliders. */
static void FollowFilterClass(HGLOBAL records, int index)
{
  RadioRecordLock lock(records, index);
  const RadioInfo *r = lock.Get();
  if (!r) return;
  // The picture may not be loaded yet, in which case the class is asked for with a null handle.
  bool enhance = GetRadioFilterClass(r, lock.Handles() ? lock.Handles()->image : NULL) == 10 && !IsRadioCephOrHand(r);
  ShowPanoEnhanceButton(enhance);
  EnableToneSliders(!enhance);
}

int LoadPaneRadio(HGLOBAL records, int index)
{
  RadioModuleState *s = GetRadioModuleState();
  {
    // The block ends the lock before FollowFilterClass takes its own on the same record.
    RadioRecordLock lock(records, index);
    // A record that already has its picture returns 0 here, so 0 alone does not mean that loading
    // failed.
    if (!s || !lock.Handles() || lock.Handles()->image) return 0;
    HCURSOR previous = SetWaitCursor();
    int loaded = LoadRadioImage(lock.Get(), lock.Handles());
    // The cursor is put back before the result is tested, so a failed load does not leave the wait
    // cursor.
    SetCursor(previous);
    if (!loaded) return 0;
    // The mask makes the four slots a ring: a count of 5 writes slot 1. The count itself is not
    // advanced here.
    s->lastThumbs[s->lastThumbCount & 3] = lock.Handles()->thumbnail;
  }
  FollowFilterClass(records, index);
  return 1;
}

void ApplySensorProcessing(HGLOBAL records, int index)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !IsXraySensorLoaded()) return;
  RadioRecordLock lock(records, index);
  RadioInfo *r = lock.Get();
  // The driver is called only with a picture in memory, and the lock is held throughout the call
  // because it receives the record's own pointer.
  if (!r || !lock.Handles() || !lock.Handles()->image) return;
  SensorDrvProcessImage(lock.Handles()->image, (int16_t)s->filtre, r->tools.zoomActive, (int16_t)r->tools.region[0],
                        (int16_t)r->tools.region[1], r, s->newExpData, 0);
}

void MarkPane(HWND pane)
{
  if (!pane || !IsWindow(pane)) return;
  // The previous pane is found and unmarked before the new mark is set, so two panes are not left
  // marked; its redraw removes the mark from the screen. The same pane marked again simply loses
  // and regains it.
  if (HWND previous = GetCurrentImageWindow()) {
    RemovePropA(previous, MAKEINTATOM(RADIO_PROP_MARKED));
    Zeruda_RedrawWindow(previous);
  }
  SetPropA(pane, MAKEINTATOM(RADIO_PROP_MARKED), (HANDLE)1);
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  // Neutral settings, kept if the pane has no record to read: gamma is in hundredths, so 100 means
  // 1.00.
  int contrast = 0, brightness = 0, flags = 0, gamma = 100;
  GetRadioToneSettings(records, index, &contrast, &brightness, &flags, &gamma);
  // The palette is set before the redraw, so the pane is painted with its own tone.
  ApplyTonePalette(pane, flags, contrast, brightness, gamma);
  Zeruda_RedrawWindow(pane);
  FollowFilterClass(records, index);
}

HWND FindMarkedSeriesPane(HWND workspace)
{
  for (int id = IDC_RADIO_PANE_SERIES1; id <= IDC_RADIO_PANE_SERIES4; ++id) {
    HWND pane = GetDlgItem(workspace, id);
    if (GetRadioProp(pane, RADIO_PROP_MARKED)) return pane;
  }
  return GetDlgItem(workspace, IDC_RADIO_PANE_SERIES1);
}

int MarkNextSeriesPane(HWND pane)
{
  if (!pane || !IsWindow(pane)) return 0;
  int id = GetDlgCtrlID(pane);
  // An id outside the series, like that of the last pane, leads back to the first one.
  int next = id >= IDC_RADIO_PANE_SERIES1 && id < IDC_RADIO_PANE_SERIES4 ? id + 1 : IDC_RADIO_PANE_SERIES1;
  MarkPane(GetDlgItem(GetParent(pane), next));
  return 1;
}

void SetGammaText(HWND tools, int gamma)
{
  char text[40];
  snprintf(text, sizeof text, "G %s", FormatMontantLargeur(gamma, 4));
  SetDlgItemTextA(tools, IDC_RADIO_TOOLS_GAMMA_TEXT, text);
}

void SetToneText(HWND tools, int contrast, int brightness)
{
  char text[40];
  // One value other than 0 is enough to show both: contrast 0 with brightness 5 gives C0 and L5.
  if (contrast || brightness) {
    snprintf(text, sizeof text, "C%d\tL%d", contrast, brightness);
  } else {
    text[0] = 0;
    // The limit of 17 counts the terminating zero, so at most 16 characters are copied; the text
    // emptied just before stays empty if the control cannot be read.
    GetDlgItemTextA(tools, IDC_RADIO_TOOLS_ZONE, text, 17);
  }
  SetDlgItemTextA(tools, IDC_RADIO_TOOLS_TONE, text);
}

POINT LParamToPoint(LPARAM lParam)
{
  // The casts to short keep positions left of or above the window negative, as they occur while
  // the mouse is captured: a low word of 0xFFFB becomes -5, not 65531.
  POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  return p;
}
