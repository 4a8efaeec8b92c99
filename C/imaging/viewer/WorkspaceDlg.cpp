/* The workspace's dialog procedure (dialog 751): its messages, commands,
 * closing and destruction, the panoramic driver's reconstruction, and the
 * small services the other windows call. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioSharpen.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"
#include "res/ChartIds.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

// Turns the messages of the workspace dialog into work on the shared RadioModuleState and
// WorkspaceValues, and on the image panes. RadioWorkspaceDlgProc hands the larger messages to the
// On... functions and passes what it does not handle to CommonDialogProc. The display mode in the
// module state decides, through ModePanes, which panes are erased around, repainted or searched.
// Closing runs in two stages: OnClose commits text, hands windows back to the chart and destroys
// the dialog, and OnDestroy then saves the settings and clears workspaceWnd. The state pointer may
// be null and windows may be gone, so handles are tested with Alive before use.
static bool Alive(HWND w) { return w && IsWindow(w); }
static HWND ChartPane(void) { return GetAppHandles()->hPanes[APP_PANE_SCHEMA]; }

/* The panes of a display mode. */
static int ModePanes(int mode, int *ids)
{
  if (mode == 1) {
    ids[0] = IDC_RADIO_PANE_LEFT;
    ids[1] = IDC_RADIO_PANE_RIGHT;
    return 2;
  }
  if (mode == 2) {
    // The four series ids must stay consecutive for this sum to find them, and `ids` must have
    // room for four entries.
    for (int i = 0; i < 4; ++i) ids[i] = IDC_RADIO_PANE_SERIES1 + i;
    return 4;
  }
  // A mode other than 1 and 2 counts as a single view, so a caller gets at least one id.
  ids[0] = IDC_RADIO_PANE_SINGLE;
  return 1;
}

/* A window owned by `owner` from now on; a child window keeps its parent. */
static void SetOwner(HWND window, HWND owner)
{
  if (Alive(window) && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) SetWindowLongPtrA(window, GWLP_HWNDPARENT, (LONG_PTR)owner);
}

static void OnClose(HWND window)
{
  RadioModuleState *s = GetRadioModuleState();
  WorkspaceValues *v = GetWorkspaceValues();
  v->panoMarkers = 0;
  // A nonzero answer stops the close here, before focus, owners or positions are touched.
  if (CommitDessinText()) return;   /* the text typed is kept, the workspace stays */
  RadioSetFocus();
  // The position is saved while the window still exists and before anything is hidden.
  SaveWorkspacePos();
  HWND chart = ChartPane();
  if (Alive(RadioHostWnd) && RadioHostWnd != chart) ShowWindow(RadioHostWnd, SW_HIDE);
  if (s) {
    // Windows destroys owned windows along with their owner, so those that must outlive the
    // workspace are given to the chart before DestroyWindow below.
    SetOwner(s->panelWnd, chart);
    SetOwner(s->acquisitionWnd, chart);
    if (Alive(s->listWnd)) {
      SetOwner(s->listWnd, chart);
      ShowRadioListWindow(0);
    }
    // The export dialog is offered only when no status window is open, the panel is there and at
    // least one X-ray is flagged.
    if (!Alive(s->statusWnd) && Alive(s->panelWnd) && AnyRadioFlagged()) ShowExportDialog(RadioHostWnd, 1);
  }
  EnableRadioPatientControls(1);
  if (s && Alive(s->statusFixWnd)) {
    SetFocus(s->statusFixWnd);
  } else if (Alive(chart)) {
    SetFocus(chart);
    // Set after SetFocus, because moving the focus can deactivate the workspace and OnActivate
    // then clears activeDialog.
    GetFrameState()->activeDialog = chart;
  }
  ShowRadioWorkspace(0, NULL, 0);
  // The test is needed because the call above may already have destroyed the window.
  if (IsWindow(window)) DestroyWindow(window);   /* until the creator does it */
  if (s && Alive(s->statusWnd)) {
    ShowWindow(s->statusWnd, SW_SHOW);
    InvalidateRect(s->statusWnd, NULL, TRUE);
    // Mode 7 is set only after the destruction: OnDestroy writes the display mode to the profile
    // and picks the panel button to clear from it, so setting it earlier would save 7 instead of
    // the mode the user worked in.
    s->displayMode = 7;
    if (Alive(s->panelWnd) && IsDlgButtonChecked(s->panelWnd, IDC_RADIO_PANEL_STATUS) != BST_CHECKED)
      CheckRadioButton(s->panelWnd, IDC_RADIO_PANEL_SINGLE, IDC_RADIO_PANEL_STATUS, IDC_RADIO_PANEL_STATUS);
  }
}

static void OnDestroy(HWND window)
{
  RadioModuleState *s = GetRadioModuleState();
  EnableRadioPatientControls(1);
  // Without module state there is nothing to save, but the patient controls have already been
  // enabled again.
  if (!s) return;
  HGLOBAL records;
  int index;
  GetCurrentRadio(&records, &index);
  // The window handle is still valid during WM_DESTROY, so its rectangle can still be read here.
  SaveWorkspacePosition(window, s->displayMode, IsRadioPano(records, index));
  KillTimer(window, IDT_RADIO_WORKSPACE);
  int mode = s->displayMode;
  /* the comparison and the series force fit on: the single view's choice is
   * the one kept aside */
  int fit = mode == 1 || mode == 2 || mode == 6 || mode == 8 ? s->savedFitToPane : s->fitToPane;
  WriteProfileSetting("Radios", "CmpTailleEquiv", s->equalSizeCompare ? "1" : "0");
  // The stored value is the opposite of `fit`: a fitted view is written as "0", an unfitted one as
  // "1".
  WriteProfileSetting("Radios", "Taille", fit ? "0" : "1");
  char digit[4];
  // The remainder keeps the text to one digit, so it fits the small buffer with its terminator;
  // mode 12 would be stored as "2".
  snprintf(digit, sizeof digit, "%d", mode % 10);
  WriteProfileSetting("Radios", "Mode", digit);
  SaveSharpenRadios();
  ShowToolsWindow(0, NULL);
  if (Alive(s->panelWnd))
    CheckDlgButton(s->panelWnd, mode == 2 ? IDC_RADIO_PANEL_SERIES : mode == 1 ? IDC_RADIO_PANEL_COMPARE : IDC_RADIO_PANEL_SINGLE,
                   BST_UNCHECKED);
  // Cleared only when it names this window, so that another workspace already recorded there is
  // not forgotten.
  if (s->workspaceWnd == window) s->workspaceWnd = NULL;
  FreeLocalProcessingPreview();
  GetWorkspaceValues()->stacked = 0;
  GetWorkspaceValues()->liveSizing = 0;
}

static void RepaintModePanes(HWND window, int mode)
{
  int ids[4];
  int n = ModePanes(mode, ids);
  for (int i = 0; i < n; ++i) InvalidateRect(GetDlgItem(window, ids[i]), NULL, TRUE);
}

static void OnCommand(HWND window, int id)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND tools = s ? s->toolsWnd : NULL;
  switch (id) {
  case IDOK: OnRadioToolCommand(window, tools, IDOK); return;
  case IDCANCEL:
    // An Escape that commits typed text ends here; with nothing to commit it falls through and
    // closes like the caption rows.
    if (CommitDessinText()) return;
    /* Escape closes as the row buttons do */
    [[fallthrough]];
  case IDC_RADIO_ROWA_NAME:
  case IDC_RADIO_ROWA_ZONE:
  case IDC_RADIO_ROWB_NAME:
    // The close is posted, not sent, so this handler returns before any window is torn down.
    if (Alive(tools)) PostMessageA(tools, WM_COMMAND, IDCANCEL, 0);
    else PostMessageA(window, WM_CLOSE, 0, 0);   /* no tools bar to close the annotation tool first */
    return;
  case IDC_RADIO_MARKERS:
    GetWorkspaceValues()->panoMarkers = IsDlgButtonChecked(window, IDC_RADIO_MARKERS) == BST_CHECKED;
    if (s && (s->displayMode == 0 || s->displayMode == 1)) RepaintModePanes(window, s->displayMode);
    return;
  case IDC_RADIO_RECONSTRUCT: ReconstructWithPanoDriver(window); return;
  case IDM_RADIO_SCALING_1:
  case IDM_RADIO_SCALING_2:
    if (SetResizeMethod(id == IDM_RADIO_SCALING_1 ? 0 : 1)) {
      Zeruda_RedrawWindow(window);
      UpdateWindow(window);
    }
    return;
  default: return;
  }
}

static void OnParentNotify(HWND window, LPARAM lParam)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  // GetKeyState sets the high bit of a SHORT while the key is down, which makes the value
  // negative.
  if (GetKeyState(VK_CONTROL) < 0) {
    POINT p;
    GetCursorPos(&p);
    ShowScalingMenu(window, p);
    return;
  }
  HWND pane = GetCurrentImageWindow();
  if (!Alive(s->acquisitionWnd) || IsPaneRulerMode(pane) || IsPaneZoomActive(pane)) return;
  // The coordinates are relative to this window's client area, as ChildWindowFromPoint expects;
  // the casts to short keep negative values negative.
  POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  bool onPane = pane && ChildWindowFromPoint(window, at) == pane;
  // In annotation mode a right click on the current pane is left to the pane; elsewhere, or
  // outside that mode, it sends the picker command to the acquisition window.
  if (!GetWorkspaceValues()->dessinMode || !onPane) PostMessageA(s->acquisitionWnd, WM_COMMAND, IDC_ACQ_PICKER, 0);
}

static void OnEraseBackground(HWND window, HDC dc)
{
  RadioModuleState *s = GetRadioModuleState();
  int ids[4];
  int n = ModePanes(s ? s->displayMode : 0, ids);
  // The saved state undoes the clip exclusions below, which would otherwise stay in the caller's
  // device context.
  int saved = SaveDC(dc);
  for (int i = 0; i < n; ++i) {
    HWND pane = GetDlgItem(window, ids[i]);
    RECT r;
    if (!pane || !GetChildRect(pane, window, &r)) continue;
    // Taking the panes out of the clip region keeps the background from being painted over
    // pictures, which would flicker.
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    ClearNoParentNotify(pane);
  }
  PaintDialogBackground(window, dc, 40);
  RestoreDC(dc, saved);
}

static void OnDropFiles(HDROP drop)
{
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
  for (UINT i = 0; i < count; ++i) {
    char path[MAX_PATH];
    if (DragQueryFileA(drop, i, path, sizeof path)) ImportRadioFile(path);
  }
  // Frees the memory behind the drop handle, so it must follow the last query.
  DragFinish(drop);
}

static void OnActivate(HWND window, WPARAM wp)
{
  FrameState *f = GetFrameState();
  // The low word holds the activation state and the high word the minimised flag, hence LOWORD.
  if (LOWORD(wp) != WA_INACTIVE) {
    f->activeDialog = window;
    if (GetXraySensorModel() <= 3 && GetXrayCaptureCard() == 4) SetStvMode(0);
    RefreshToneControls(GetCurrentImageWindow());
    f->screenContext = ScreenContextT{2, 1, 14384};
  } else {
    f->activeDialog = NULL;
    f->screenContext = ScreenContextT{2, 3, 0};
  }
}

INT_PTR CALLBACK RadioWorkspaceDlgProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
  RadioModuleState *s = GetRadioModuleState();
  switch (msg) {
  case WM_INITDIALOG:
    DragAcceptFiles(window, TRUE);
    GetWorkspaceValues()->panoMarkers = 0;
    CheckDlgButton(window, IDC_RADIO_MARKERS, BST_UNCHECKED);
    InitRadioWorkspace(window, (HGLOBAL)lp);
    // FALSE tells the dialog manager not to set the default focus itself.
    return FALSE;
  case WM_SIZE:
    // Sizes that arrive while this window is not the recorded workspace are ignored, since the
    // layout works from the recorded state.
    if (s && s->workspaceWnd == window) {
      LayoutWorkspacePanes(window, s->displayMode);
      PlacePaneCaptionRows(window, s->displayMode);
      UpdateWorkspaceScrollRanges(GetCurrentImageWindow());
    }
    return FALSE;
  case WM_WINDOWPOSCHANGING:
  case WM_SIZING:
    // A single view with fit off may be resized to any shape; in all other cases the aspect is
    // kept. `lp` points to a WINDOWPOS for one message and to a RECT for the other, and the last
    // argument tells which.
    if (s && s->workspaceWnd == window && (s->fitToPane || s->displayMode != 0))
      SizeWorkspaceByAspect(window, (void *)lp, msg == WM_WINDOWPOSCHANGING);
    if (s && Alive(s->lensWnd)) Zeruda_RefreshItem(s->lensWnd, IDC_RADIO_LENS_PREVIEW);
    // A dialog procedure returns a message's result through DWLP_MSGRESULT, with TRUE to say it
    // was handled. WM_SIZING answers TRUE when processed, WM_WINDOWPOSCHANGING 0.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, msg == WM_SIZING ? TRUE : 0);
    return TRUE;
  case WM_ENTERSIZEMOVE:
    GetWorkspaceValues()->liveSizing = 1;
    return FALSE;
  case WM_EXITSIZEMOVE:
    GetWorkspaceValues()->liveSizing = 0;
    RedrawWindow(window, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return FALSE;
  case WM_NCLBUTTONDOWN:
    // The range runs from 12 (HTTOP) to 17 (HTBOTTOMRIGHT), so it covers top, bottom and the
    // corners. HTLEFT (10), HTRIGHT (11) and the caption (2) leave the flag off.
    GetWorkspaceValues()->sizingEdge = wp >= HTTOP && wp <= HTBOTTOMRIGHT;
    return FALSE;
  case WM_ERASEBKGND:
    OnEraseBackground(window, (HDC)wp);
    // A nonzero result says the background is done, so the system does not erase it again over the
    // panes.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_ACTIVATE: OnActivate(window, wp); return FALSE;
  case WM_COMMAND: OnCommand(window, LOWORD(wp)); return TRUE;
  case WM_TIMER:
    if (wp == IDT_RADIO_WORKSPACE) TakeNewAcquisition(window);
    return TRUE;
  case WM_PARENTNOTIFY:
    if (LOWORD(wp) == WM_RBUTTONDOWN) OnParentNotify(window, lp);
    return FALSE;
  case WM_DROPFILES: OnDropFiles((HDROP)wp); return TRUE;
  case WM_QUERYNEWPALETTE:
  case WM_PALETTECHANGED: return RadioRealizePalette(window, wp, msg);
  case WM_CLOSE: OnClose(window); return TRUE;
  case WM_DESTROY:
    // Runs before the common handling, while the state and the child windows it reads are still
    // there.
    OnDestroy(window);
    return CommonDialogProc(window, msg, wp, lp);
  default: return CommonDialogProc(window, msg, wp, lp);
  }
}

/* ---- Reconstruction through the panoramic driver ---- */

typedef HGLOBAL(WINAPI *PanoReconstructFn)(HWND, int32_t, int32_t);
// Both driver functions are called through these types; parameters or a calling convention that
// differ from the driver's exports would upset the stack in a 32-bit build.
typedef int(WINAPI *PanoValuesFn)(void *, void *, int);

// Has the driver build a picture from the two marker distances of the current pane's record, then
// makes it the work picture with an acquisition pending. Returns 1 only when a picture was made; a
// missing state, marker, record, driver or export gives 0.
int ReconstructWithPanoDriver(HWND workspace)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND pane = GetCurrentImageWindow();
  if (!s || !HasPanoMarkers(pane)) return 0;
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  int32_t first = 0, second = 0;
  {
    // The inner block ends the record's lock before the driver is called.
    RadioRecordLock lock(records, index);
    if (!lock.Get()) return 0;
    first = lock.Get()->marker1Distance;
    second = lock.Get()->marker2Distance;
  }
  // Cleared first, so values of an earlier exposure do not remain when the driver supplies none.
  memset(s->newExpData, 0, sizeof s->newExpData);
  HMODULE driver = LoadPanoDriver();
  if (!driver) return 0;
  PanoReconstructFn reconstruct = (PanoReconstructFn)(void *)GetProcAddress(driver, MAKEINTRESOURCEA(104));
  HGLOBAL picture = NULL;
  if (reconstruct) {
    // The windows are disabled while the driver works and enabled again whether or not it gives a
    // picture.
    RadioDisableWindows(1);
    picture = reconstruct(workspace, first, second);
    RadioDisableWindows(0);
    if (picture)
      if (PanoValuesFn values = (PanoValuesFn)(void *)GetProcAddress(driver, MAKEINTRESOURCEA(101)))
        values(s->newExpData, s->newExpData, (int)sizeof s->newExpData);
  }
  // The function pointers are dead after this, so the values are fetched before it; the picture is
  // global memory and outlives the library.
  FreeLibrary(driver);
  if (!picture) return 0;
  int w = 0, h = 0;
  DibGetInfo(picture, &w, &h, NULL);
  SetWorkPicture(s, picture, w, h);
  s->acquisitionFlag = 0;
  GetWorkspaceValues()->acquisitionPending = 1;
  // A nonzero state is the case for which ArrivalTurnMode answers 0.
  s->acquisitionState = 1;
  SetPositionCourante(-1, -1);
  if (!Alive(s->workspaceWnd)) ShowRadioWorkspace(1, RadioHostWnd, 0);
  // Tested again because opening the workspace just above may have failed.
  if (Alive(s->workspaceWnd)) {
    RestoreRadioWindowPos(s->workspaceWnd, s->displayMode, h < w, RadioPanoAcquisition);
    Zeruda_RelayoutWindow(s->workspaceWnd);
    Zeruda_RedrawWindow(s->workspaceWnd);
    UpdateWindow(s->workspaceWnd);
  }
  return 1;
}

/* ---- Services ---- */

void RadioSetFocus(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (s) {
    // The first living window in this order gets the focus; when there is none, or no module
    // state, it goes to the chart's date field.
    HWND order[] = {s->workspaceWnd, s->galleryWnd, s->statusFixWnd, s->statusWnd};
    for (HWND w : order)
      if (Alive(w)) {
        SetFocus(w);
        return;
      }
  }
  if (HWND chart = ChartPane()) FocusDlgItem(chart, IDC_SCHEMA_DATE);
}

int InvalidateImageWindow(HWND pane)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(pane)) return 0;
  HGLOBAL records;
  int index;
  GetImageWindowRecords(pane, &records, &index);
  if (s->displayMode == 0) {
    HDIB dib = GetImageWindowDib(pane);
    int width = dib ? DibWidth(dib) : 0;
    // A small picture, or no picture (width 0), repaints only the acquisition rectangle; a wider
    // one needs the whole pane.
    if (width <= WS_SMALL_SIDE) {
      const RadioRect16 &a = s->acquisitionRects[5];
      RECT area = {a.left, a.top, a.right, a.bottom};
      InvalidateRect(pane, &area, TRUE);
    } else {
      InvalidateRect(pane, NULL, TRUE);
    }
  } else {
    InvalidateRect(pane, NULL, TRUE);
  }
  // A panoramic picture also redraws the schema double. The 0 returned otherwise does not mean
  // failure: the pane has been invalidated all the same.
  if (records && IsRadioPano(records, index)) return Zeruda_RedrawWindow(GetSchemaDouble());
  return 0;
}

int RadioSizingHitTest(HWND window, int x, int y)
{
  if (!Alive(window)) return 0;
  RECT r;
  GetWindowRect(window, &r);
  // The rectangle is in screen coordinates, so x and y must be too.
  return SizingHitCode(r, x, y, 2 * GetSystemMetrics(SM_CXFRAME), 2 * GetSystemMetrics(SM_CYFRAME));
}

int AreComparePanesPano(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(s->workspaceWnd) || s->displayMode != 1) return 0;
  const int ids[2] = {IDC_RADIO_PANE_LEFT, IDC_RADIO_PANE_RIGHT};
  for (int id : ids) {
    HGLOBAL records;
    int index;
    // One pane without a record, or with one that is not panoramic, settles the answer as 0.
    if (!GetImageWindowRecords(GetDlgItem(s->workspaceWnd, id), &records, &index) || !IsRadioPano(records, index)) return 0;
  }
  return 1;
}

HWND FindPaneAtPoint(int x, int y, BOOL withList)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  POINT p = {x, y};
  // In modes 4 and 7 the answer is whatever window lies under the point, not necessarily a pane.
  if (s->displayMode == 4 || s->displayMode == 7) return WindowFromPoint(p);
  if (Alive(s->workspaceWnd)) {
    int ids[4];
    int n = ModePanes(s->displayMode, ids);
    for (int i = 0; i < n; ++i) {
      HWND pane = GetDlgItem(s->workspaceWnd, ids[i]);
      RECT r;
      // Panes are found by rectangle, not by stacking order, so one covered by another window
      // still counts; a hidden one does not.
      if (pane && IsWindowVisible(pane) && GetWindowRect(pane, &r) && PtInRect(&r, p)) return pane;
    }
  }
  if (withList && Alive(s->listWnd)) {
    HWND under = WindowFromPoint(p);
    if (under == s->listWnd || IsChild(s->listWnd, under)) return s->listWnd;
  }
  return NULL;
}

int CopyLeftPaneToRight(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !Alive(s->workspaceWnd) || s->displayMode != 1) return 0;
  HWND left = GetDlgItem(s->workspaceWnd, IDC_RADIO_PANE_LEFT), right = GetDlgItem(s->workspaceWnd, IDC_RADIO_PANE_RIGHT);
  HGLOBAL records;
  int index;
  // The record is read before the right pane is attached, since attaching takes it off the left
  // one.
  if (!GetImageWindowRecords(left, &records, &index)) return 0;
  /* attaching to the right pane takes the record off the left one, its
   * pictures kept */
  SetImageWindowRadio(right, records, index);
  SetImageWindowRadio(left, (HGLOBAL)1, 0);
  Zeruda_RedrawWindow(left);
  Zeruda_RedrawWindow(right);
  return 1;
}

int LeaveAnnotationMode(void)
{
  RadioModuleState *s = GetRadioModuleState();
  WorkspaceValues *v = GetWorkspaceValues();
  // With no annotation under way there is nothing to leave, which counts as success.
  if (!v->dessinMode || !s || !Alive(s->workspaceWnd) || !Alive(s->toolsWnd) || !IsDessinToolOpen()) return 1;
  // A refusal by the tool keeps annotation mode on and returns 0; in the single view the panel's
  // choice goes back to the single button.
  if (!ShowDessinTool(s->workspaceWnd, 0)) {
    if (s->displayMode == 0 && Alive(s->panelWnd))
      CheckRadioButton(s->panelWnd, IDC_RADIO_PANEL_SINGLE, IDC_RADIO_PANEL_GALLERY, IDC_RADIO_PANEL_SINGLE);
    return 0;
  }
  v->dessinMode = 0;
  Zeruda_RedrawWindow(s->workspaceWnd);
  return 1;
}
