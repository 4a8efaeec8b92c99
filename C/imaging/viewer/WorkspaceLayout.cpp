/* The workspace's opening, its display modes and their control sets, the
 * sizing of the window to its content and by the aspect of its content,
 * the panes' places, caption rows and scroll ranges; the tools bar's
 * opening; the acquisition layout's frames; the choice of a colour image
 * from a tooth window. The numbers come from WorkspaceGeometry. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Profile.h"
#include "C/frame/WindowPos.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ImagingIds.h"

/* The caption rows: zone, date, caption, name buttons. */
struct CaptionRow {
  // Control ids rather than window handles, so that the rows can be constants. The name button is
  // declared last, after the caption text, and the initialisers below follow that order.
  int first, second, text, third;
};
static const CaptionRow kRowA = {IDC_RADIO_ROWA_ZONE, IDC_RADIO_ROWA_DATE, IDC_RADIO_ROWA_TEXT, IDC_RADIO_ROWA_NAME};
static const CaptionRow kRowB = {IDC_RADIO_ROWB_ZONE, IDC_RADIO_ROWB_DATE, IDC_RADIO_ROWB_TEXT, IDC_RADIO_ROWB_NAME};
static const CaptionRow kRowC = {IDC_RADIO_ROWC_ZONE, IDC_RADIO_ROWC_DATE, IDC_RADIO_ROWC_TEXT, IDC_RADIO_ROWC_NAME};
static const CaptionRow kRowD = {IDC_RADIO_ROWD_ZONE, IDC_RADIO_ROWD_DATE, IDC_RADIO_ROWD_TEXT, IDC_RADIO_ROWD_NAME};
// In the order of the rectangles that LayoutPanes returns: LayoutWorkspacePanes walks both arrays
// with one index, so neither can be reordered alone.
static const int kPaneIds[7] = {IDC_RADIO_PANE_SINGLE,  IDC_RADIO_PANE_LEFT,    IDC_RADIO_PANE_RIGHT,  IDC_RADIO_PANE_SERIES1,
                                IDC_RADIO_PANE_SERIES2, IDC_RADIO_PANE_SERIES3, IDC_RADIO_PANE_SERIES4};

static RadioModuleState *State(void) { return GetRadioModuleState(); }
static bool Alive(HWND w) { return w && IsWindow(w); }

// Row A's caption stands for the height of every row in the layout sums; a dialog without that
// control counts as height 0.
static int CaptionHeight(HWND workspace)
{
  RECT r;
  return GetChildRect(GetDlgItem(workspace, IDC_RADIO_ROWA_TEXT), workspace, &r) ? r.bottom - r.top : 0;
}

/* The measures of the window: its frame as drawn (the sizing frame, no title). */
static WsMetrics Metrics(HWND workspace)
{
  WsMetrics m = {};
  RECT wr = {}, cr = {};
  if (Alive(workspace)) {
    GetWindowRect(workspace, &wr);
    GetClientRect(workspace, &cr);
  }
  // Outer size less client size covers both sides, hence the half: 816 outside and 800 inside give
  // a frame of 8. Without a live window both rectangles stay zero and so do the measures.
  m.frameW = (wr.right - wr.left - cr.right) / 2;
  m.frameH = (wr.bottom - wr.top - cr.bottom) / 2;
  // The height of a caption row under or over a pane, not that of a title bar.
  m.caption = Alive(workspace) ? CaptionHeight(workspace) : 0;
  m.vscrollW = GetSystemMetrics(SM_CXVSCROLL);
  m.hscrollH = GetSystemMetrics(SM_CYHSCROLL);
  m.iconW = GetSystemMetrics(SM_CXICON);
  m.iconH = GetSystemMetrics(SM_CYICON);
  m.screen = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &m.workArea, 0)) m.workArea = m.screen;
  return m;
}

static WsSize ImageSize(HWND pane)
{
  WsSize s = {0, 0};
  GetImageWindowDibSize(pane, &s.w, &s.h);
  return s;
}

static int CurrentIsPano(void)
{
  HGLOBAL records;
  int index;
  GetCurrentRadio(&records, &index);
  return IsRadioPano(records, index);
}

static void ShowItem(HWND dialog, int id, bool on)
{
  if (HWND w = GetDlgItem(dialog, id)) ShowWindow(w, on ? SW_SHOWNA : SW_HIDE);
}

static void ShowRow(HWND dialog, const CaptionRow &row, bool on)
{
  const int ids[4] = {row.first, row.second, row.text, row.third};
  for (int id : ids) {
    if (on) ShowItem(dialog, id, false);   /* hidden and shown again: repainted */
    ShowItem(dialog, id, on);
  }
}

static void ShowPane(HWND dialog, int id, bool on)
{
  HWND pane = GetDlgItem(dialog, id);
  if (!pane) return;
  // A hidden pane is disabled as well, so that it cannot take input or the focus while another
  // mode is on.
  EnableWindow(pane, on ? TRUE : FALSE);
  ShowWindow(pane, on ? SW_SHOWNA : SW_HIDE);
}

/* A mode's control set: its panes shown and enabled, or hidden and
 * disabled; with on, the caption rows of `rows` (bits A 1, B 2, C 4, D 8)
 * shown and the others hidden. */
static int ShowControlSet(HWND workspace, const int *panes, int count, int rows, int on)
{
  if (!Alive(workspace)) return 0;
  for (int i = 0; i < count; ++i) ShowPane(workspace, panes[i], on);
  if (on) {
    const CaptionRow *all[] = {&kRowA, &kRowB, &kRowC, &kRowD};
    // Bit i stands for row i: 3 shows A and B and hides C and D, 15 shows all four. With on at 0
    // the rows are not touched, so a mode change hides the other sets and shows its own last.
    for (int i = 0; i < 4; ++i) ShowRow(workspace, *all[i], (rows >> i) & 1);
  }
  return 1;
}

int ShowSinglePane(HWND workspace, int on)
{
  const int panes[] = {IDC_RADIO_PANE_SINGLE};
  return ShowControlSet(workspace, panes, 1, 1, on);
}

int ShowComparisonPanes(HWND workspace, int on)
{
  const int panes[] = {IDC_RADIO_PANE_LEFT, IDC_RADIO_PANE_RIGHT};
  return ShowControlSet(workspace, panes, 2, 3, on);
}

int ShowBitewingPanes(HWND workspace, int on)
{
  const int panes[] = {IDC_RADIO_PANE_SERIES1, IDC_RADIO_PANE_SERIES2, IDC_RADIO_PANE_SERIES3, IDC_RADIO_PANE_SERIES4};
  if (!ShowControlSet(workspace, panes, 4, 15, on)) return 0;
  if (on) {
    // Opening the series always puts the mark on its first pane. The loop counts through the ids,
    // so SERIES2 to SERIES4 must stay consecutive.
    for (int id = IDC_RADIO_PANE_SERIES2; id <= IDC_RADIO_PANE_SERIES4; ++id) RemovePropA(GetDlgItem(workspace, id), MAKEINTATOM(RADIO_PROP_MARKED));
    SetPropA(GetDlgItem(workspace, IDC_RADIO_PANE_SERIES1), MAKEINTATOM(RADIO_PROP_MARKED), (HANDLE)1);
  }
  return 1;
}

/* The working picture and the unfiltered copy of a record turned a quarter
 * (right or left), the old ones freed. */
static void TurnRecordPictures(HGLOBAL records, int index, bool right)
{
  RadioRecordLock lock(records, index);
  RadioHandles *h = lock.Handles();
  if (!h) return;
  HGLOBAL *pictures[2] = {&h->image, &h->unfiltered};
  // Both pictures have to keep the same shape, because InitRadioWorkspace copies the unfiltered
  // one over the working one as a plain block. A picture whose turn fails keeps its old handle;
  // otherwise the old block is freed and the record takes the new one under the same lock.
  for (HGLOBAL *p : pictures) {
    if (!*p) continue;
    HDIB turned = right ? DibRotateRight(*p) : DibRotateLeft(*p);
    if (!turned) continue;
    GlobalFree(*p);
    *p = turned;
  }
}

static void CheckTool(int id, int checked)
{
  RadioModuleState *s = State();
  if (s && Alive(s->toolsWnd)) CheckDlgButton(s->toolsWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

static void ShowTool(int id, bool on)
{
  RadioModuleState *s = State();
  if (s && Alive(s->toolsWnd)) ShowItem(s->toolsWnd, id, on);
}

int InitRadioWorkspace(HWND workspace, HGLOBAL records)
{
  RadioModuleState *s = State();
  if (!s || !Alive(workspace)) return 0;
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(workspace, app->hFonts[2], app->hFonts[1]);
  EnableRadioPatientControls(0);
  // Stored before the other windows are closed or opened below, so that whatever runs during those
  // calls finds the workspace in the shared state.
  s->workspaceWnd = workspace;
  if (Alive(s->galleryWnd)) ShowRadiototaliteWindow(0, NULL);
  if (Alive(s->statusFixWnd)) ShowStatusFixWindow(0, NULL);
  if (Alive(s->statusWnd)) {
    // One checked mode button on the panel is enough for the status window to be destroyed; with
    // none checked, or no panel, it is only hidden and keeps its contents.
    bool ownMode = false;
    for (int id = IDC_RADIO_PANEL_SINGLE; id <= IDC_RADIO_PANEL_SERIES; ++id)
      ownMode = ownMode || (Alive(s->panelWnd) && IsDlgButtonChecked(s->panelWnd, id) == BST_CHECKED);
    if (ownMode) ShowStatusWindow(0, NULL);
    else ShowWindow(s->statusWnd, SW_HIDE);
  }
  // The stored value is the reverse of the flag: 0, or nothing stored as 0, means that the picture
  // is fitted to its pane.
  s->fitToPane = !ReadProfileInt("Radios", "Taille");
  s->savedFitToPane = s->fitToPane;
  s->equalSizeCompare = ReadProfileInt("Radios", "CmpTailleEquiv");
  // Comes after the profile is read, since InitRadioToolWindow ticks its fit button from
  // fitToPane.
  ShowToolsWindow(1, RadioHostWnd);
  HWND pane = GetDlgItem(workspace, IDC_RADIO_PANE_SINGLE);
  ApplyTonePalette(pane, 0, 0, 0, 100);
  // Set before SetWorkspaceMode is called below: with an old mode of 0 it does not put
  // savedFitToPane back, so the fit forced for a small picture survives.
  s->displayMode = 0;

  if (records) SetImageWindowRadio(pane, records, s->workspaceIndex);
  int index = 0;
  // Read back from the pane, because the caller may have passed no records and the pane may
  // already hold some.
  GetImageWindowRecords(pane, &records, &index);
  if (records && !GetRadioDib(records, index)) LoadPaneRadio(records, index);
  if (HDIB dib = GetRadioDib(records, index)) {
    int w = 0, h = 0;
    DibGetInfo(dib, &w, &h, NULL);
    // A picture lying on its side and still marked for a turn is set upright, and the mark is
    // cleared so that SetWorkspaceMode does not turn it a second time.
    if (w > h && GetRadioRotationPending(records, index)) {
      TurnRecordPictures(records, index, true);
      SetRadioRotationPending(records, index, 0);
    }
    // Both sides must be under the limit, so it does not matter that w and h still hold the values
    // from before the turn.
    if (w < WS_SMALL_SIDE && h < WS_SMALL_SIDE) {
      s->fitToPane = 1;
      CheckTool(IDC_RADIO_TOOLS_FIT, 1);
    }
    ApplySensorProcessing(records, index);
  }
  // Comes once the picture is loaded, turned and the fit flag settled, because the window is sized
  // from all three.
  SetWorkspaceMode(workspace, 0);
  // Neither moves nor sizes the window; SWP_FRAMECHANGED makes Windows work out the frame again.
  SetWindowPos(workspace, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

  int contrast = 0, brightness = 0, flags = 0, gamma = 100;
  GetRadioToneSettings(records, index, &contrast, &brightness, &flags, &gamma);
  if (Alive(s->toolsWnd)) RefreshToneControls(pane);
  if (flags & RADIO_FLAG_SENSOR_FILTER) {
    /* the sensor filter is to be applied again to the picture as read */
    HDIB unfiltered = GetRadioUnfilteredDib(records, index), dib = GetRadioDib(records, index);
    if (unfiltered && dib) CopyGlobalBlockInto(dib, unfiltered);
    // Only the filter bit is dropped; contrast, brightness, gamma and the other flags go back as
    // they were read.
    SetRadioTone(records, index, contrast, brightness, flags & ~RADIO_FLAG_SENSOR_FILTER, gamma);
    if (Alive(s->toolsWnd)) {
      RefreshToneControls(pane);
      int filterClass = 0;
      bool ceph = false;
      {
        // The braces end the lock before the message is posted, so the record is not held locked
        // while the rest of the opening runs.
        RadioRecordLock lock(records, index);
        if (lock.Get()) {
          filterClass = GetRadioFilterClass(lock.Get(), lock.Handles() ? lock.Handles()->image : NULL);
          ceph = IsRadioCephOrHand(lock.Get());
        }
      }
      // Posted, not sent: the filter runs from the message loop, after this opening has finished
      // and the workspace has its mode and size.
      PostMessageA(s->toolsWnd, WM_COMMAND, filterClass == 10 && !ceph ? IDC_RADIO_TOOLS_PANO_ENHANCE : 122, 0);
    }
  }
  if (!Alive(s->listWnd)) ShowRadioListWindow(1);
  /* owned by the workspace: the windows of their own (a child window keeps its parent) */
  HWND owned[] = {s->panelWnd, s->acquisitionWnd, s->listWnd};
  // For a window without WS_CHILD, GWLP_HWNDPARENT sets the owner: it then stays above the
  // workspace and is destroyed with it. On a child the same call would change its parent.
  for (HWND w : owned)
    if (Alive(w) && !(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) SetWindowLongPtrA(w, GWLP_HWNDPARENT, (LONG_PTR)workspace);
  if (Alive(s->panelWnd)) CheckDlgButton(s->panelWnd, IDC_RADIO_PANEL_LIST, BST_CHECKED);
  if (Alive(s->toolsWnd) && Alive(s->listWnd) && IsDlgButtonChecked(s->toolsWnd, IDC_RADIO_TOOLS_HOST) == BST_CHECKED &&
      IsDlgButtonChecked(s->listWnd, IDC_RADIO_LIST_WHOLE_MOUTH) != BST_CHECKED) {
    CheckDlgButton(s->listWnd, IDC_RADIO_LIST_WHOLE_MOUTH, BST_CHECKED);
    // CheckDlgButton changes the tick without notifying the dialog, so the command a click would
    // have sent is posted as well.
    PostMessageA(s->listWnd, WM_COMMAND, IDC_RADIO_LIST_WHOLE_MOUTH, 0);
  }
  MarkPane(pane);
  SetTimer(workspace, IDT_RADIO_WORKSPACE, 300, NULL);
  return 1;
}

int InitRadioToolWindow(HWND tools)
{
  RadioModuleState *s = State();
  if (!s || !Alive(tools)) return 0;
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(tools, app->hFonts[2], app->hFonts[1]);
  RestoreWindowRect(tools, "XPcmd");
  // Gamma rests at 100, the value InitRadioWorkspace also starts from, while contrast and
  // brightness rest at 0 in the middle of their range.
  Zeruda_SetScrollBar(tools, IDC_RADIO_TOOLS_GAMMA, 1, 193, 100);
  Zeruda_SetScrollBar(tools, IDC_RADIO_TOOLS_CONTRAST, -100, 100, 0);
  Zeruda_SetScrollBar(tools, IDC_RADIO_TOOLS_BRIGHTNESS, -100, 100, 0);
  // Buttons are looked up before use here and below, so a tools dialog that lacks one of them
  // still opens.
  if (GetDlgItem(tools, IDC_RADIO_TOOLS_FIT)) CheckDlgButton(tools, IDC_RADIO_TOOLS_FIT, s->fitToPane ? BST_CHECKED : BST_UNCHECKED);
  int style = Qctrl_DisplayStyle();
  if (style < 0 || style > 1) InitDlgControlsRes(tools, QXBMP_RADIO_TOOLS_LIST, app->hBmpInst);
  const int withPicture[] = {IDC_RADIO_TOOLS_ZONE, IDC_RADIO_TOOLS_GAMMA_RESET, IDC_RADIO_TOOLS_UNDO};
  for (int id : withPicture) Zeruda_SetItemPicture(tools, id, 0, QXBMP_RADIO_BUTTON, app->hBmpInst);
  if (IsXraySensorLoaded()) Zeruda_SetItemPicture(tools, IDC_RADIO_TOOLS_SENSOR, 0, QXBMP_RADIO_SENSOR, app->hBmpInst);
  char text[41] = "";
  // At most 40 characters and the terminator are taken; a longer caption is cut. The tone control
  // then bears the same text as the zone button.
  GetDlgItemTextA(tools, IDC_RADIO_TOOLS_ZONE, text, sizeof text);
  SetDlgItemTextA(tools, IDC_RADIO_TOOLS_TONE, text);
  int mode = s->displayMode == 2 ? IDC_RADIO_TOOLS_MODE_SERIES : s->displayMode == 1 ? IDC_RADIO_TOOLS_MODE_COMPARE : IDC_RADIO_TOOLS_MODE_SINGLE;
  for (int id = IDC_RADIO_TOOLS_MODE_SINGLE; id <= IDC_RADIO_TOOLS_MODE_SERIES; ++id)
    if (GetDlgItem(tools, id)) CheckDlgButton(tools, id, id == mode ? BST_CHECKED : BST_UNCHECKED);
  if (ReadProfileInt("XBkgnd", "XBkgnd") == 0 && GetDlgItem(tools, IDC_RADIO_TOOLS_HOST)) {
    CheckDlgButton(tools, IDC_RADIO_TOOLS_HOST, BST_CHECKED);
    // The tick alone would not run the button's action. Being posted, the command arrives when the
    // window has finished its setup.
    PostMessageA(tools, WM_COMMAND, IDC_RADIO_TOOLS_HOST, 0);
  }
  GetWorkspaceValues()->dessinMode = 0;
  return 1;
}

static int TargetPaneId(int mode)
{
  // The first pane of each mode receives the current picture; a mode other than 1 or 2 falls back
  // to the single pane.
  return mode == 2 ? IDC_RADIO_PANE_SERIES1 : mode == 1 ? IDC_RADIO_PANE_LEFT : IDC_RADIO_PANE_SINGLE;
}

int SetWorkspaceMode(HWND workspace, int mode)
{
  RadioModuleState *s = State();
  if (!s || !Alive(workspace)) return 0;
  int oldMode = s->displayMode;
  HWND target = GetDlgItem(workspace, TargetPaneId(mode));
  // Tested before anything is changed, so a missing pane leaves the former mode whole.
  if (!target) return 0;
  // Filed under the old mode and the picture still current, so it has to come before the panes
  // change hands. A window not yet visible has no place worth keeping.
  if (IsWindowVisible(workspace)) SaveWorkspacePosition(workspace, oldMode, CurrentIsPano());
  SendMessageA(workspace, WM_SETREDRAW, FALSE, 0);   /* hides the window to IsWindowVisible until redrawing is on again */
  ClearZoom(target);

  /* the image goes to the target pane first, so that leaving the former
   * pane takes nothing of it */
  HWND current = GetCurrentImageWindow();
  // With no other live pane current, source and target are the same and the two transfer steps
  // below are skipped.
  HWND source = Alive(current) && current != target ? current : target;
  HGLOBAL records = NULL;
  int index = 0;
  GetImageWindowRecords(source, &records, &index);
  // A panoramic picture is not carried into the series; the target then keeps what it already had.
  if (source != target && records && !(mode == 2 && IsRadioPano(records, index))) {
    SetImageWindowRadio(target, records, index);
    if (!GetRadioDib(records, index)) LoadPaneRadio(records, index);
    ApplySensorProcessing(records, index);
  }
  if (source != target) {
    SetImageWindowRadio(source, (HGLOBAL)1, 0);   /* blanks the caption row it may share with the target */
    HGLOBAL r;
    int i;
    // Row A serves the single, left and first series panes alike, so blanking the source may have
    // wiped the target's texts; they are written again here.
    if (GetImageWindowRecords(target, &r, &i)) ShowPaneRadioInfo(target, r, i);
  }

  if (mode == 1) {
    // The other sets are hidden first and the mode's own shown last, as only the showing call
    // settles which caption rows are visible.
    ShowSinglePane(workspace, 0);
    ShowBitewingPanes(workspace, 0);
    ShowComparisonPanes(workspace, 1);
    const int emptied[] = {IDC_RADIO_ROWB_TEXT, IDC_RADIO_ROWB_DATE, IDC_RADIO_ROWB_NAME, IDC_RADIO_ROWB_ZONE};
    // Row B is emptied first and filled again only if the right pane holds a record, so no text of
    // the fourfold view is left behind.
    for (int id : emptied) SetDlgItemTextA(workspace, id, "");
    HWND right = GetDlgItem(workspace, IDC_RADIO_PANE_RIGHT);
    SetPropA(target, MAKEINTATOM(RADIO_PROP_MARKED), (HANDLE)1);
    RemovePropA(right, MAKEINTATOM(RADIO_PROP_MARKED));
    HGLOBAL r;
    int i;
    if (GetImageWindowRecords(right, &r, &i)) ShowPaneRadioInfo(right, r, i);
  } else if (mode == 2) {
    ShowSinglePane(workspace, 0);
    ShowComparisonPanes(workspace, 0);
    ShowBitewingPanes(workspace, 1);
    for (int id = IDC_RADIO_PANE_SERIES1; id <= IDC_RADIO_PANE_SERIES4; ++id) {
      HGLOBAL r;
      int i;
      HWND pane = GetDlgItem(workspace, id);
      GetImageWindowRecords(pane, &r, &i);
      ShowPaneRadioInfo(pane, r, i);
    }
  } else if (mode == 0) {
    ShowBitewingPanes(workspace, 0);
    ShowComparisonPanes(workspace, 0);
    ShowSinglePane(workspace, 1);
  }

  /* the target's picture turned for the mode */
  GetImageWindowRecords(target, &records, &index);
  if (HDIB dib = GetRadioDib(records, index)) {
    int w = 0, h = 0;
    DibGetInfo(dib, &w, &h, NULL);
    // Single and comparison views undo the turn made for the series. A 1200 x 1600 picture
    // entering mode 2 is turned left to 1600 x 1200 and marked; back in mode 0 it is wider than
    // high and marked, so it is turned right again. A wide picture without the mark is left alone
    // in every mode.
    if (mode != 2 && w > h && GetRadioRotationPending(records, index)) {
      TurnRecordPictures(records, index, true);
      SetRadioRotationPending(records, index, 0);
      // The measures are drawn in image pixels, so they must follow the picture; the second
      // argument tells the direction, 1 for right and 0 for left.
      MirrorMeasureSegments(target, 1, 1);
    } else if (mode == 2 && w <= h) {
      TurnRecordPictures(records, index, false);
      SetRadioRotationPending(records, index, 1);
      MirrorMeasureSegments(target, 0, 1);
    }
  }

  s->displayMode = (int16_t)mode;
  // Settled before the window is sized, since the caption rows and the aspect rule read it.
  if (mode == 1) GetWorkspaceValues()->stacked = AreComparePanesPano();
  /* modes 1 and 2 force fit on; the single view's choice is kept aside
   * once, so that going from one forced mode to the other keeps it */
  bool forced = oldMode == 1 || oldMode == 2 || oldMode == 6 || oldMode == 8;
  if (mode == 0) {
    if (forced) s->fitToPane = s->savedFitToPane;
    CheckTool(IDC_RADIO_TOOLS_FIT, s->fitToPane);
    ShowTool(IDC_RADIO_TOOLS_FIT, true);
  } else {
    if (!forced) s->savedFitToPane = s->fitToPane;
    s->fitToPane = 1;
    // In comparison the button reflects the equal-size choice, not fitToPane, which is 1 there
    // whatever the button shows. In the series it is hidden.
    CheckTool(IDC_RADIO_TOOLS_FIT, mode == 1 ? !s->equalSizeCompare : 1);
    ShowTool(IDC_RADIO_TOOLS_FIT, mode == 1);
  }

  // Must precede the sizing: FitWorkspaceWindow saves the position only of a visible window, and
  // with redraw off IsWindowVisible answers no.
  SendMessageA(workspace, WM_SETREDRAW, TRUE, 0);
  WorkspaceValues *v = GetWorkspaceValues();
  // Cleared so that the aspect rule does not take the size changes made below for an edge being
  // dragged.
  v->sizingEdge = 0;
  WsSize image = ImageSize(target);
  // A remembered place wins over a fitted one. The image size was read after the turn, so the wide
  // or high choice matches what is on screen.
  if (RestoreRadioWindowPos(workspace, mode, image.w > image.h, CurrentIsPano())) {
    v->sizingEdge = 0;
    Zeruda_RelayoutWindow(workspace);
  } else {
    FitWorkspaceWindow(workspace, mode, 0);
  }
  UpdateWorkspaceScrollRanges(target);
  RedrawWindow(workspace, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  return 1;
}

int FitWorkspaceWindow(HWND workspace, int mode, int swap)
{
  RadioModuleState *s = State();
  if (!s || !Alive(workspace)) return 0;
  WsContent c;
  ReadWorkspaceContent(workspace, mode, &c);
  WsSize content = FitContentSize(c);
  // Nothing to show means no size to aim at: the window and its panes are left as they are.
  if (content.w <= 0 || content.h <= 0) return 0;
  RECT wr;
  GetWindowRect(workspace, &wr);
  WsMetrics m = Metrics(workspace);
  WsSize old = {wr.right - wr.left, wr.bottom - wr.top};
  WsSize outer = FitOuterSize(content, c.current, s->fitToPane != 0, swap != 0, old, wr.left, wr.top, m);
  // The top left corner stays put. The panes are then laid out in the new client area, the caption
  // rows set by the panes, and the scroll ranges taken from the final pane sizes, so these calls
  // keep this order.
  SetWindowPos(workspace, NULL, 0, 0, outer.w, outer.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  LayoutWorkspacePanes(workspace, mode);
  PlacePaneCaptionRows(workspace, mode);
  UpdateWorkspaceScrollRanges(GetCurrentImageWindow());
  // Without fit the window's size follows the picture shown, so it is not stored as the user's
  // place.
  if (IsWindowVisible(workspace) && s->fitToPane) SaveWorkspacePosition(workspace, mode, CurrentIsPano());
  return 1;
}

int LayoutWorkspacePanes(HWND workspace, int mode)
{
  RadioModuleState *s = State();
  if (!s || !Alive(workspace)) return 0;
  WsContent c;
  ReadWorkspaceContent(workspace, mode, &c);
  RECT client;
  GetClientRect(workspace, &client);
  int cw = client.right, ch = client.bottom, caption = CaptionHeight(workspace);
  if (!s->fitToPane) {
    WorkspaceValues *v = GetWorkspaceValues();
    HWND pane = GetCurrentImageWindow();
    int lo = 0, hi = 0;
    // A bar counts only if the last range update left it on and its range goes beyond 1. The
    // others get the range 0 to 0, which makes Windows hide them and give their room back.
    bool hasV = pane && GetScrollRange(pane, SB_VERT, &lo, &hi) && v->vScroll && hi > 1;
    bool hasH = pane && GetScrollRange(pane, SB_HORZ, &lo, &hi) && v->hScroll && hi > 1;
    if (pane && !hasV) SetScrollRange(pane, SB_VERT, 0, 0, TRUE);
    if (pane && !hasH) SetScrollRange(pane, SB_HORZ, 0, 0, TRUE);
    WsSize content = LayoutContentSize(c);
    // One side within the limit is enough here, unlike the test at opening, which asks for both.
    bool small = c.current.w < WS_SMALL_SIDE + 1 || c.current.h <= WS_SMALL_SIDE;
    WsSize shrunk = ShrinkClientToContent(cw, ch, caption, content, hasV, hasH, small, Metrics(workspace));
    cw = shrunk.w;
    ch = shrunk.h;
  }
  WsPaneRects rects = LayoutPanes(c, cw, ch, caption);
  RECT dirty = {};
  // All seven panes are placed in every mode, hidden ones too. Their dirty areas gather in one
  // rectangle, repainted once after the loop.
  for (int i = 0; i < 7; ++i) {
    HWND pane = GetDlgItem(workspace, kPaneIds[i]);
    const RECT &r = rects.pane[i];
    if (pane) PlaceChildQuietly(pane, r.left, r.top, r.right - r.left, r.bottom - r.top, &dirty);
  }
  InvalidateChildPlaces(workspace, &dirty);
  return 1;
}

int PlacePaneCaptionRows(HWND workspace, int mode)
{
  if (!Alive(workspace)) return 0;
  struct Placed {
    int pane;
    const CaptionRow *row;
    int below;
  };
  // The flag that sends the right pane's row to the other side in a stacked comparison; in the
  // series the third and fourth panes always have it set.
  bool stacked = GetWorkspaceValues()->stacked != 0;
  Placed rows[4];
  int n = 0;
  if (mode == 0) {
    rows[n++] = {IDC_RADIO_PANE_SINGLE, &kRowA, 0};
  } else if (mode == 1) {
    rows[n++] = {IDC_RADIO_PANE_LEFT, &kRowA, 0};
    rows[n++] = {IDC_RADIO_PANE_RIGHT, &kRowB, stacked ? 1 : 0};
  } else if (mode == 2) {
    rows[n++] = {IDC_RADIO_PANE_SERIES1, &kRowA, 0};
    rows[n++] = {IDC_RADIO_PANE_SERIES2, &kRowB, 0};
    rows[n++] = {IDC_RADIO_PANE_SERIES3, &kRowC, 1};
    rows[n++] = {IDC_RADIO_PANE_SERIES4, &kRowD, 1};
  }
  RECT dirty = {};
  // An unknown mode leaves n at 0: no row is moved, and the answer is still 1.
  for (int i = 0; i < n; ++i)
    LayoutPaneCaption(workspace, rows[i].pane, rows[i].below, rows[i].row->first, rows[i].row->second, rows[i].row->text,
                      rows[i].row->third, &dirty);
  InvalidateChildPlaces(workspace, &dirty);
  Zeruda_RefreshItem(workspace, IDC_RADIO_ROWA_ZONE);
  return 1;
}

int UpdateWorkspaceScrollRanges(HWND pane)
{
  RadioModuleState *s = State();
  if (!s || !Alive(pane)) return 0;
  WorkspaceValues *v = GetWorkspaceValues();
  WsSize image = ImageSize(pane);
  int hMax = 0, vMax = 0;
  /* twice: a bar that appears takes room from the other way */
  for (int pass = 0; pass < 2; ++pass) {
    RECT client;
    GetClientRect(pane, &client);
    ScrollMaxima(image, WsSize{client.right, client.bottom}, s->fitToPane != 0, &hMax, &vMax);
    SetScrollRange(pane, SB_HORZ, 0, hMax, TRUE);
    SetScrollRange(pane, SB_VERT, 0, vMax, TRUE);
  }
  // Kept for LayoutWorkspacePanes, which has to know whether a bar is really in use before
  // allowing room for it.
  v->hScroll = hMax != 0;
  v->vScroll = vMax != 0;
  return 1;
}

/* The size a WM_SIZING (RECT) or WM_WINDOWPOSCHANGING (WINDOWPOS) asks
 * for, and its place, into the request; false when it asks no size. */
static bool ReadAskedSize(HWND window, void *p, int isPosition, WsAspectRequest *r)
{
  RECT wr;
  GetWindowRect(window, &wr);
  r->present = WsSize{wr.right - wr.left, wr.bottom - wr.top};
  r->left = wr.left;
  r->top = wr.top;
  if (isPosition) {
    const WINDOWPOS *pos = (const WINDOWPOS *)p;
    // With SWP_NOSIZE the cx and cy of the structure mean nothing, so they are not read; likewise
    // x and y under SWP_NOMOVE, where the window's present place stands.
    if (pos->flags & SWP_NOSIZE) return false;
    r->asked = WsSize{pos->cx, pos->cy};
    if (!(pos->flags & SWP_NOMOVE)) {
      r->left = pos->x;
      r->top = pos->y;
    }
  } else {
    const RECT *rect = (const RECT *)p;
    r->asked = WsSize{rect->right - rect->left, rect->bottom - rect->top};
    r->left = rect->left;
    r->top = rect->top;
  }
  return true;
}

/* The rule's answer written back into the message's structure; 0 when the
 * rule left the size as asked. */
static int WriteAnsweredSize(void *p, int isPosition, WsSize out)
{
  // A size of 0 x 0 is the rule's way of saying that nothing is to change.
  if (!out.w && !out.h) return 0;
  if (isPosition) {
    ((WINDOWPOS *)p)->cx = out.w;
    ((WINDOWPOS *)p)->cy = out.h;
  } else {
    RECT *rect = (RECT *)p;
    // The left and top edges stay as asked and the others follow: left 100 with an answer of 800
    // gives right 900.
    rect->right = rect->left + out.w;
    rect->bottom = rect->top + out.h;
  }
  return 1;
}

// Gathers the asked size, the content's proportions and the fixed parts around it, lets
// ApplyAspectRule decide, and writes the answer into the message's own structure. Answers 1 only
// when that structure was changed.
int SizeWorkspaceByAspect(HWND workspace, void *p, int isPosition)
{
  RadioModuleState *s = State();
  WsAspectRequest r = {};
  if (!s || !Alive(workspace) || !p || !ReadAskedSize(workspace, p, isPosition, &r)) return 0;
  int mode = s->displayMode;
  WsContent c;
  ReadWorkspaceContent(workspace, mode, &c);
  r.content = AspectContentSize(c);
  WsMetrics m = Metrics(workspace);
  // The frame stands on both sides, whereas the height also depends on how many caption rows the
  // mode puts one above the other.
  r.overheadW = 2 * m.frameW;
  r.overheadH = AspectOverheadH(mode, GetWorkspaceValues()->stacked != 0, m);
  r.sizingEdge = GetWorkspaceValues()->sizingEdge != 0;
  r.smallSingle = mode != 1 && mode != 2 && c.current.w <= WS_SMALL_SIDE;
  return WriteAnsweredSize(p, isPosition, ApplyAspectRule(r, m));
}

int SizeImageWindowByAspect(HWND window, void *p, int isPosition)
{
  RadioModuleState *s = State();
  WsAspectRequest q = {};
  if (!s || !Alive(window) || !p || !ReadAskedSize(window, p, isPosition, &q)) return 0;
  bool colour = GetRadioProp(window, RADIO_PROP_COLOUR) != NULL;
  // Colour images and X-rays keep separate proportions in the shared state; a pair not yet set
  // leaves the window free to take any size.
  WsSize aspect = colour ? WsSize{s->imageDentWidth, s->imageDentHeight} : WsSize{s->radioDentWidth, s->radioDentHeight};
  if (aspect.w <= 0 || aspect.h <= 0) return 0;
  RECT r;
  int overhead = GetChildRect(GetDlgItem(window, IDC_RADIO_DENT_COMMENT), window, &r) ? r.bottom - r.top : 0;
  HWND extra = GetDlgItem(window, IDC_RADIO_DENT_SCROLL);
  // The scroll control adds to the fixed height only while it is visible, so showing or hiding it
  // changes the answer for the same asked size.
  if (extra && IsWindowVisible(extra) && GetChildRect(extra, window, &r)) overhead += r.bottom - r.top;
  q.content = aspect;
  q.overheadH = overhead;
  q.sizingEdge = GetWorkspaceValues()->sizingEdge != 0;
  // Asked without a window, so frame and caption are 0 and only the system's own measures are
  // filled in.
  WsMetrics m = Metrics(NULL);
  /* no work-area cut but the screen's height */
  m.workArea = RECT{0, 0, 0x3FFFFFFF, GetSystemMetrics(SM_CYSCREEN)};
  // The place is set to the origin, so that only the size is weighed against the screen's height
  // and not where the window stands.
  q.left = q.top = 0;
  return WriteAnsweredSize(p, isPosition, ApplyAspectRule(q, m));
}

void DrawSmallImageFrame(HDC dc)
{
  RadioModuleState *s = State();
  if (!s || !dc) return;
  auto R = [](const RadioRect16 &r) { return RECT{r.left, r.top, r.right, r.bottom}; };
  // The sixth rectangle surrounds the whole layout and is filled first; the frames are drawn over
  // it.
  RECT outer = R(s->acquisitionRects[5]);
  FillRect(dc, &outer, ProgramBrush(0));
  int model = GetXraySensorModel();
  // Sensor models 1 and 3 get the five separate frames even when a single frame is asked for.
  if (s->singleFrame && model != 1 && model != 3) {
    FrameRect(dc, &outer, ProgramBrush(15));
    return;
  }
  for (int i = 0; i < 5; ++i) {
    RECT r = R(s->acquisitionRects[i]);
    FrameRect(dc, &r, ProgramBrush(15));
  }
}

int SelectWindowRadio(HWND window)
{
  RadioModuleState *s = State();
  if (!s || !Alive(window)) return 0;
  int q = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_QUADRANT), p = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_POSITION);
  int index = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_SHOWN);
  // Eight positions to a quadrant: quadrant 2, position 3 gives (2 - 1) * 8 + 2 = 10. A quadrant
  // or position below 1, or a zone past the table, falls back to the general list. The reference
  // avoids copying the list.
  RadioArray &list = q < 1 || p < 1 || (q - 1) * 8 + (p - 1) >= RADIO_ZONES ? s->imageGeneral : s->imageZones[(q - 1) * 8 + (p - 1)];
  // An empty list leaves the former selection in force.
  if (!list.records || !list.count) return 0;
  s->imageSelArray = list.records;
  s->imageSelIndex = (int16_t)index;
  RadioRecordLock lock(list.records, index);
  // An archived record becomes the selection but is not displayed. The lock lasts to the end of
  // the function because the call receives a pointer into the locked record.
  if (lock.Get() && !lock.Get()->archived) ShowImageInStvWindow(lock.Get());
  return 1;
}
