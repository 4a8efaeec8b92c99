/* The arrival of a new acquisition in the workspace: the timer finds the
 * picture the acquisition left in the module's workspace picture, turns it
 * for the tooth it was taken for, stores it as the patient's next image and
 * shows it in the current pane. A picture that cannot be stored is freed.
 *
 * The workspace picture is the module's until it is stored; from then on it
 * belongs to the new record (or is freed), and the field is cleared wherever
 * it is handed on or freed, so that no paint draws a picture gone. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"
#include "res/ChartIds.h"


static bool Alive(HWND w) { return w && IsWindow(w); }

/* The record the last store added, as the store left it. */
static WsAddedRecord LastAdded(const RadioModuleState *s)
{
  WsAddedRecord a = {s->lastAddedArray, s->lastAddedIndex, 0};
  if (RadioArray *array = FindRadioArray(a.array)) a.count = array->count;
  return a;
}

static void EndTick(RadioModuleState *s, HWND workspace)
{
  WorkspaceValues *v = GetWorkspaceValues();
  v->acquisitionPending = 0;
  RadioImageAcquired = 0;
  Zeruda_RelayoutWindow(workspace);
}

/* Step 13: the picture could not be stored. */
static int DropPicture(RadioModuleState *s, HWND workspace)
{
  SetWorkPicture(s, NULL, 0, 0);
  EndTick(s, workspace);
  if (XraySessionOpen) SensorDrvArm();
  GetWorkspaceValues()->acquisitionBusy = 0;
  LOG(WARNING) << "TakeNewAcquisition : the new picture is not stored, it is dropped";
  return 1;
}

/* The new record shows in the current pane (or, without one, keeps the
 * picture itself). */
static void ShowStoredRecord(RadioModuleState *s, HWND workspace, HWND pane, HGLOBAL records, int index)
{
  int filterClass = 0;
  bool ceph = false;
  {
    RadioRecordLock lock(records, index);
    if (lock.Get()) {
      filterClass = GetRadioFilterClass(lock.Get(), s->workDib);
      ceph = IsRadioCephOrHand(lock.Get());
    }
  }
  bool enhance = filterClass == 10 && !ceph;
  ShowPanoEnhanceButton(enhance);
  EnableToneSliders(!enhance);
  if (!pane) {
    RadioRecordLock lock(records, index);
    RadioHandles *h = lock.Handles();
    HDIB picture = TakeWorkPicture(s);
    if (h && !h->image) h->image = picture;
    else if (picture) GlobalFree(picture);
    return;
  }
  bool panoramic = IsRadioPano(records, index) != 0;
  if (s->displayMode == 2 && panoramic) {
    /* a panoramic image is not shown in a series tile */
    SetWorkPicture(s, NULL, s->workDibWidth, s->workDibHeight);
  } else {
    SetImageWindowRadio(pane, records, index);
    if (HDIB former = GetImageWindowDib(pane))
      if (former != s->workDib) GlobalFree(former);
    SetImageWindowDib(pane, TakeWorkPicture(s));
    if (s->acquisitionFlag == 1) SetRadioTone(records, index, 0, 0, 0, 100);
    LoadRadioFilters();
    int kind = GetRadioKind(records, index);
    if (GetRadioFilterSwitch(kind == RADIO_KIND_PANO_JPEG ? 1 : 0))
      OnRadioToolCommand(workspace, s->toolsWnd, enhance ? IDC_RADIO_TOOLS_PANO_ENHANCE : IDC_RADIO_TOOLS_SHARPEN);
    if (s->acquisitionFlag == 0) SaveRadioInfoIfEnabled(records, index);
    if (IsXraySensorLoaded()) {
      ApplySensorProcessing(records, index);
      s->sensorOption = 0;
      SensorDrvOrd8(0);
    }
    if (s->displayMode == 1) GetWorkspaceValues()->stacked = AreComparePanesPano();
  }
  if (s->displayMode == 2) Zeruda_RelayoutWindow(workspace);
  InvalidateRect(pane, NULL, TRUE);
  UpdateWindow(pane);
}

int TakeNewAcquisition(HWND workspace)
{
  RadioModuleState *s = GetRadioModuleState();
  WorkspaceValues *v = GetWorkspaceValues();
  /* a picture the module left, or one the sensor poll says is ready in the driver */
  if (!s || !(v->acquisitionPending || RadioImageAcquired) || v->acquisitionBusy) return 0;

  int32_t quadrant = -1, position = -1;
  GetPositionCourante(&quadrant, &position);
  const FrameOptions &o = GetFrameState()->options;
  WsAcqOptions options = {o.arcsup != 0, o.arcinf != 0, o.mesDDisGauche != 0, o.mesDDisDroite != 0};
  int halfTurn = 0, mirror = 0;
  ArrivalTurns(quadrant, options, &halfTurn, &mirror);
  v->acquisitionBusy = 1;
  bool toLandscape = Alive(s->acquisitionWnd) && IsDlgButtonChecked(s->acquisitionWnd, IDC_ACQ_ORIENTATION) == BST_CHECKED;
  int turnMode = ArrivalTurnMode(s->acquisitionState, toLandscape);
  if (s->acquisitionState) halfTurn = mirror = 0;
  if (s->displayMode == 1) CopyLeftPaneToRight();
  for (HGLOBAL &t : s->lastThumbs) t = NULL;   /* the records' own thumbnails */
  s->lastThumbCount = 0;
  PostProcessAcquiredRadio(turnMode, halfTurn, mirror, s->workDib);
  HGLOBAL comment = GetSensorText();

  bool shown = Alive(workspace);
  if (shown) {
    SaveWorkspacePos();
    RestoreRadioWindowPos(workspace, s->displayMode, s->workDibHeight < s->workDibWidth, RadioPanoAcquisition);
    v->sizingEdge = 0;
    Zeruda_RelayoutWindow(workspace);
    Zeruda_RedrawWindow(workspace);
    UpdateWindow(workspace);
  }

  HWND pane = GetCurrentImageWindow();
  HDIB panePicture = GetImageWindowDib(pane);
  WsSize work = {s->workDibWidth, s->workDibHeight}, shownSize = {0, 0};
  if (panePicture) DibGetInfo(panePicture, &shownSize.w, &shownSize.h, NULL);
  if (s->workDib && ArrivalNeedsQuarterTurn(s->displayMode, work, panePicture != NULL, shownSize, RadioPanoAcquisition != 0)) {
    if (HDIB turned = DibRotateLeft(s->workDib)) SetWorkPicture(s, turned, work.h, work.w);   /* frees the former */
  }
  if (pane && GetImageWindowRecords(pane, NULL, NULL)) {
    SetImageWindowRadio(pane, (HGLOBAL)1, 0);
    InvalidateRect(pane, NULL, TRUE);
  }

  int kind = StoredRadioKind(RadioPanoAcquisition != 0, GetXraySensorModel(), GetXrayCaptureCard(), s->singleFrame);
  if (!s->workDib) {
    if (comment) GlobalFree(comment);
    return DropPicture(s, workspace);
  }
  WsAddedRecord before = LastAdded(s);
  if (!SaveNewRadio(kind, comment)) return DropPicture(s, workspace);
  WsAddedRecord after = LastAdded(s);
  if (!StoreMadeRecord(before, after, s->radioSelArray, s->radioSelIndex) || !GetRadioHandles(after.array, after.index))
    return DropPicture(s, workspace);   /* no record of its own to show the picture under */

  ShowStoredRecord(s, workspace, pane, s->lastAddedArray, s->lastAddedIndex);
  if (o.bip) MessageBeep(MB_ICONINFORMATION);
  SetWorkPicture(s, NULL, 0, 0);   /* handed on: only the size is left */
  EndTick(s, workspace);
  if (HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA]) Zeruda_RefreshItem(chart, IDC_SCHEMA_PRINCIPAL);
  if (XraySessionOpen) SensorDrvArm();
  v->acquisitionBusy = 0;
  s->acquisitionFlag = 0;
  RefreshToneControls(pane);
  return 1;
}
