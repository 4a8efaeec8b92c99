/* The image panes: their properties, attaching and detaching records, the
 * current pane and the mapping of pane points to image points. */
#include "C/imaging/viewer/RadioPanes.h"

#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/core/RadioState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ImagingIds.h"

// Ties pane windows to image records through two window properties, a record array handle and an
// index, so a pane holds no picture of its own. Lookups read both properties through
// GetImageWindowRecords and then lock the record they name. Attaching frees the pictures of the
// old record, takes the new record off the other workspace panes and only then writes the
// properties. Detaching and renumbering walk the workspace panes listed here. The current pane and
// the point mapping also depend on the module state: display mode, fit-to-pane and the small-image
// rectangle.
static const int kWorkspacePanes[] = {IDC_RADIO_PANE_SINGLE, IDC_RADIO_PANE_LEFT,    IDC_RADIO_PANE_RIGHT,  IDC_RADIO_PANE_SERIES1,
                                      IDC_RADIO_PANE_SERIES2, IDC_RADIO_PANE_SERIES3, IDC_RADIO_PANE_SERIES4};

HANDLE GetRadioProp(HWND window, int n) { return window && IsWindow(window) ? GetPropA(window, MAKEINTATOM(n)) : NULL; }

static void SetRadioProp(HWND window, int n, INT_PTR value)
{
  // A zero value is removed instead of stored, so index 0 and a missing index read alike. Only the
  // records property tells an empty pane from one showing record 0.
  if (value) SetPropA(window, MAKEINTATOM(n), (HANDLE)value);
  else RemovePropA(window, MAKEINTATOM(n));
}

static HWND Workspace(void)
{
  RadioModuleState *s = GetRadioModuleState();
  return s && s->workspaceWnd && IsWindow(s->workspaceWnd) ? s->workspaceWnd : NULL;
}

// Both outputs are cleared before the first check, so callers may pass uninitialised variables,
// and either pointer may be null. The answer rests on the array handle alone because index 0 is
// valid.
int GetImageWindowRecords(HWND pane, HGLOBAL *records, int *index)
{
  if (records) *records = NULL;
  if (index) *index = 0;
  if (!pane || !IsWindow(pane)) return 0;
  HGLOBAL r = (HGLOBAL)GetRadioProp(pane, RADIO_PROP_RECORDS);
  if (records) *records = r;
  if (index) *index = (int)(INT_PTR)GetRadioProp(pane, RADIO_PROP_INDEX);
  return r != NULL;
}

static bool Shows(HWND pane, HGLOBAL records, int index)
{
  HGLOBAL r;
  int i;
  // An empty pane never matches, even when `records` is null, because the lookup answers 0 first.
  return GetImageWindowRecords(pane, &r, &i) && r == records && i == index;
}

HDIB GetImageWindowDib(HWND pane)
{
  HGLOBAL records;
  int index;
  if (!GetImageWindowRecords(pane, &records, &index)) return NULL;
  return GetRadioDib(records, index);
}

int SetPaneUnfilteredDib(HWND pane, HDIB dib)
{
  HGLOBAL records;
  int index;
  if (!GetImageWindowRecords(pane, &records, &index)) return 0;
  RadioRecordLock lock(records, index);
  if (!lock.Handles()) return 0;
  // The old handle is overwritten without being freed. Whoever replaces a picture must fetch and
  // free the former one, as FreePanePictures does.
  lock.Handles()->unfiltered = dib;
  return 1;
}

int GetRadioToneSettings(HGLOBAL records, int index, int *contrast, int *brightness, int *flags, int *gamma)
{
  RadioRecordLock lock(records, index);
  const RadioInfo *r = lock.Get();
  if (!r) return 0;
  if (contrast) *contrast = r->contrast;
  if (brightness) *brightness = r->brightness;
  if (flags) *flags = r->flags;
  if (gamma) *gamma = r->gamma;
  return 1;
}

/* The pane gives up its pictures: they are the record's, made again from
 * the file when it shows next. */
static void FreePanePictures(HWND pane)
{
  if (HDIB dib = GetImageWindowDib(pane)) {
    SetImageWindowDib(pane, NULL);
    GlobalFree(dib);
  }
  // The handle is fetched first, then cleared in the record, then freed, so the record does not go
  // on naming freed memory.
  if (HDIB unfiltered = GetPaneUnfilteredDib(pane)) {
    SetPaneUnfilteredDib(pane, NULL);
    GlobalFree(unfiltered);
  }
}

int SetImageWindowRadio(HWND pane, HGLOBAL records, int index)
{
  if (!pane || !IsWindow(pane) || !records) return 0;
  // Null is refused above, so 1 is the only way to ask for an empty pane. From here on null means
  // "empty".
  if (records == (HGLOBAL)1) records = NULL;
  // Without this return, attaching the record already shown would free its own pictures and clear
  // this very pane.
  if (records && Shows(pane, records, index)) return 1;
  // Must run before the properties change, since the pictures are found through the record they
  // still name.
  FreePanePictures(pane);
  if (records) DetachRadioFromPanes(records, index);
  SetRadioProp(pane, RADIO_PROP_RECORDS, (INT_PTR)records);
  SetRadioProp(pane, RADIO_PROP_INDEX, records ? index : 0);
  if (!GetRadioModuleState() || GetRadioModuleState()->displayMode != 6) ShowPaneRadioInfo(pane, records, index);
  return 1;
}

int DetachRadioFromPanes(HGLOBAL records, int index)
{
  // Done ahead of the workspace check, so the status display is handled even when the answer is 0.
  DetachRadioFromStatusFix(records, index);
  HWND workspace = Workspace();
  if (!workspace) return 0;
  for (int id : kWorkspacePanes) {
    HWND pane = GetDlgItem(workspace, id);
    if (!pane || !Shows(pane, records, index)) continue;
    SetRadioProp(pane, RADIO_PROP_RECORDS, 0);
    SetRadioProp(pane, RADIO_PROP_INDEX, 0);
    Zeruda_RedrawWindow(pane);
  }
  return 1;
}

int ShowPaneRadioInfo(HWND pane, HGLOBAL records, int index)
{
  if (!pane || !IsWindow(pane)) return 0;
  static const struct { int pane, zone, date, comment, name; } kCaptions[] = {
      {IDC_RADIO_PANE_LEFT, 106, 103, 104, 105},    {IDC_RADIO_PANE_SINGLE, 106, 103, 104, 105},
      {IDC_RADIO_PANE_SERIES1, 106, 103, 104, 105}, {IDC_RADIO_PANE_RIGHT, 286, 283, 280, 285},
      {IDC_RADIO_PANE_SERIES2, 286, 283, 280, 285}, {IDC_RADIO_PANE_SERIES3, 108, 109, 107, 110},
      {IDC_RADIO_PANE_SERIES4, 112, 113, 111, 114},
  };
  int id = GetDlgCtrlID(pane);
  // A control that is not in the table fills nothing, yet the answer is still 1.
  for (const auto &c : kCaptions)
    if (c.pane == id) ShowRadioInfoFieldsEx(GetParent(pane), records, index, c.zone, c.date, c.comment, c.name);
  return 1;
}

// When several records shift, the order of calls matters. After record 2 is removed, call 3 to 2
// and then 4 to 3; the other way round, a pane on 4 would go to 3 and then on to 2.
int UpdatePaneRadioIndex(HGLOBAL records, int oldIndex, int newIndex)
{
  DetachRadioFromStatusFix(records, oldIndex);
  HWND workspace = Workspace();
  if (!workspace) return 0;
  for (int id : kWorkspacePanes) {
    HWND pane = GetDlgItem(workspace, id);
    if (pane && Shows(pane, records, oldIndex)) SetRadioProp(pane, RADIO_PROP_INDEX, newIndex);
  }
  return 1;
}

HWND FindComparePane(HWND dialog, HGLOBAL records, int index)
{
  // Relies on the four series pane ids being consecutive.
  for (int id = IDC_RADIO_PANE_SERIES1; id <= IDC_RADIO_PANE_SERIES4; ++id) {
    HWND pane = GetDlgItem(dialog, id);
    if (pane && Shows(pane, records, index)) return pane;
  }
  return NULL;
}

HWND GetCurrentImageWindow(void)
{
  HWND workspace = Workspace();
  if (!workspace) return NULL;
  // The state needs no null test here, because Workspace() answers a window only when the state
  // exists.
  switch (GetRadioModuleState()->displayMode) {
  case 0: return GetDlgItem(workspace, IDC_RADIO_PANE_SINGLE);
  case 1: {
    HWND right = GetDlgItem(workspace, IDC_RADIO_PANE_RIGHT);
    return GetRadioProp(right, RADIO_PROP_MARKED) ? right : GetDlgItem(workspace, IDC_RADIO_PANE_LEFT);
  }
  case 2: return FindMarkedSeriesPane(workspace);
  default: return NULL;
  }
}

int GetCurrentRadio(HGLOBAL *records, int *index)
{
  if (records) *records = NULL;
  if (index) *index = 0;
  HWND pane = GetCurrentImageWindow();
  if (!pane) return 0;
  // The result is ignored on purpose: an empty current pane still answers 1 with null records, so
  // callers must test the handle too.
  GetImageWindowRecords(pane, records, index);
  return 1;
}

int GetImageWindowDibSize(HWND pane, int *width, int *height)
{
  int w = 0, h = 0;
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->workDib && IsWorkspacePicturePending()) {
    w = s->workDibWidth;
    h = s->workDibHeight;
  } else if (HDIB dib = GetImageWindowDib(pane)) {
    DibGetInfo(dib, &w, &h, NULL);
  }
  // One missing dimension is enough for the default to be asked for both.
  if (!w || !h) GetDefaultImageSize(&w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return w && h;
}

// Runs before the lock_ member of PaneRecordLock is built, which then locks the record found here.
PaneRecordRef::PaneRecordRef(HWND pane) : records(NULL), index(0)
{
  if (!pane || !IsWindow(pane) || !GetImageWindowRecords(pane, &records, &index)) records = NULL;
}

void PaneToImagePoint(HWND pane, int width, int height, POINT *point)
{
  if (!point || !pane || !IsWindow(pane)) return;
  RadioModuleState *s = GetRadioModuleState();
  RECT client = {};
  GetClientRect(pane, &client);
  // The small picture fills only part of the pane, so the point is first made relative to that
  // rectangle, whose size then replaces the client size in the scaling.
  if (s && width <= 260 && s->displayMode == 0) {
    const RadioRect16 &r = s->smallImageRect;
    client = RECT{r.left, r.top, r.right, r.bottom};
    point->x -= r.left;
    point->y -= r.top;
  }
  int cw = client.right - client.left, ch = client.bottom - client.top;
  if (s && s->fitToPane) {
    // With a picture 200 wide in a rectangle from 100 to 500, x = 300 becomes 200 and then 200 *
    // 200 / 400 = 100. Nothing is clamped: points outside the picture give coordinates outside it.
    if (cw > 0) point->x = width * point->x / cw;
    if (ch > 0) point->y = height * point->y / ch;
  } else {
    point->x += GetScrollPos(pane, SB_HORZ);
    point->y += GetScrollPos(pane, SB_VERT);
  }
}

void PaneToImagePoints(HWND pane, int width, int height, RECT *corners)
{
  if (!corners) return;
  POINT a = {corners->left, corners->top}, b = {corners->right, corners->bottom};
  PaneToImagePoint(pane, width, height, &a);
  PaneToImagePoint(pane, width, height, &b);
  *corners = RECT{a.x, a.y, b.x, b.y};
}

int GetScrollExtent(HWND window, int bar)
{
  int low = 0, high = 0;
  if (!GetScrollRange(window, bar, &low, &high)) return 0;
  return high - low;
}

HCURSOR SetPanCursor(void)
{
  RadioModuleState *s = GetRadioModuleState();
  HCURSOR pan = s && s->bmpModule ? LoadCursorA(s->bmpModule, MAKEINTRESOURCEA(QXBMP_CURSOR_DEPLACE)) : NULL;
  // Either way the result can be handed to SetCursor later to bring back the cursor that was
  // showing.
  return pan ? SetCursor(pan) : GetCursor();
}
