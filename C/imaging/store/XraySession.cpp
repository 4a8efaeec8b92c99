/* The sensor session: opening it (OpenXrayDevice), the patient's name to
 * the sensor, the picture an acquisition leaves (PostProcessAcquiredRadio),
 * the main window's 300 ms poll of the sensor (PollXrayDevice) and the
 * session's end (CloseXraySession). */
#include "C/imaging/store/XrayAcquisition.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"
#include "res/MainIds.h"

#include <string.h>

// The two folder watches are looked at on one poll in six, so about every 1.8 s at the 300 ms
// poll. Polls that leave PollXrayDevice early do not count.
enum { kPollFoldersEvery = 6 };

// One of the three flags is enough for OpenXrayDevice to open the driver; with none set the
// session flag stays 0.
static bool SensorBound(const XrayDeviceConfig *c) { return c->rvgPc || c->cardSensor || c->parallelSensor; }

int OpenXrayDevice(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  // Cleared before the test, so a configuration without a bound sensor answers 0 and not the flag
  // of a former session.
  XraySessionOpen = 0;
  int m = c->sensorModel;
  if (SensorBound(c)) {
    XraySessionOpen = SensorDrvOpen(GetAppHandles()->hMainWnd);
    if (XraySessionOpen) {
      // The mode goes into the bits from 12 up, and only the low ten bits of paramWord are kept.
      // Model 6 with a cable and paramWord 0x405 gives mode 1 and the word 0x1005; models other
      // than 6 and 11 send mode 0.
      int mode = (m == 6 || m == 11) ? (c->cable ? 1 : 2) : 0;
      uint16_t word = (uint16_t)((mode << 12) | (c->paramWord & 0x3FF));
      int answer = SensorDrvSetParams(word);
      if (c->cable || m == 7 || m == 8 || m == 10 || m == 12 || m == 13 || m == 15) {
        // Only models 12 and 15 take their alternate mode from the answer; for the others
        // SensorAltMode keeps its value.
        if (m == 12 || m == 15) SensorAltMode = answer == 2;
        if (!c->cardSensor && !c->parallelSensor) {
          SensorDrvArm();
          // A status other than 0 after the first arming gets one second try; the result of that
          // one is not checked.
          if (SensorDrvGetStatus() != 0) SensorDrvArm();
        }
      }
    }
  }
  // Done whether or not a session was opened. The value 3 is replaced by ioRvgPc, other values go
  // through unchanged.
  VideoPrnOrd16(c->videoPrinter == 3 ? c->ioRvgPc : c->videoPrinter);
  ResetXrayPollState();
  return XraySessionOpen;
}

int SetSensorPatientName(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  // Only the card and the parallel sensor take a name; for others the driver is not called and the
  // answer is 0.
  if (!c->cardSensor && !c->parallelSensor) return 0;
  const CLIENTW *p = ClientCourant();
  char name[256];
  Dedod_NomPrenom(p->nom, sizeof p->nom, p->prenom, sizeof p->prenom, name);
  SensorDrvSetPatient(name);
  SensorDrvOrd20();
  return 1;
}

// The picture comes from the argument, else from the driver, else from the work picture already
// held. With none of them only the processing byte is updated. The answer is 1 in each case.
int PostProcessAcquiredRadio(int turnMode, int halfTurn, int mirror, HDIB picture)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 1;
  HDIB dib = picture ? picture : SensorDrvGetImage();
  if (!dib) dib = s->workDib;
  // A nonzero acquisitionState means panoramic, which is mirrored on request but gets no half
  // turn, no quarter turn and no driver flags.
  bool panoramic = s->acquisitionState != 0;
  if (dib) {
    if (halfTurn && !panoramic) DibRotate180(dib);
    if (mirror) DibMirror(dib);
    int w = 0, h = 0;
    DibGetInfo(dib, &w, &h, NULL);
    // Stored before the quarter turn, so that the unturned picture remains the work picture if
    // DibRotateLeft gives nothing.
    SetWorkPicture(s, dib, w, h);
    // Mode 1 wants an upright picture, mode 2 a wide one. With mode 1 a 1200 x 900 picture is
    // turned and stored as 900 x 1200; a square one is left as it is in both modes.
    if (!panoramic && ((turnMode == 1 && w > h) || (turnMode == 2 && w < h))) {
      if (HDIB turned = DibRotateLeft(dib)) SetWorkPicture(s, turned, h, w);   /* frees dib */
    }
  }
  /* the processing byte as the driver gives it: 0x80 (the preset) is the
   * neutral level the level strip draws as no shift, 0 no sensor value */
  s->processingFlags = 0;
  if (!panoramic && AcquisitionSource == 1) {
    int8_t flags = (int8_t)0x80;
    SensorDrvGetFlags(&flags);
    s->processingFlags = (uint8_t)flags;
  }
  return 1;
}

void CloseXraySession(void)
{
  // The driver is closed only for an open session, so a second call does nothing more.
  if (XraySessionOpen) SensorDrvClose();
  XraySessionOpen = 0;
}

/* The acquisition's windows shown once an image is ready. */
static void ShowArrivedImage(RadioModuleState *s)
{
  // An existing chart is raised; otherwise one is made, but only for an open patient, and its
  // handle is then read again from the pane table.
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (chart && IsWindow(chart)) BringWindowToTop(chart);
  else if (NumPatientCourant()) {
    InitBoucheMain(1);
    chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  }
  // Acts as a click on the chart's X-ray button. SendMessageA returns after the click is handled,
  // so the window tests below see what it opened.
  if (!GetFrameState()->imagingViewOpen && chart && IsWindow(chart))
    SendMessageA(chart, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_RADIOS, BN_CLICKED), 0);
  s->acquisitionFlag = 0;
  // From here on PollXrayDevice returns before its folder watches, until the flag is cleared.
  RadioImageAcquired = 1;
  auto open = [](HWND w) { return w && IsWindow(w); };
  // The workspace is opened only when none of the three windows that can show the picture exists.
  if (!open(s->workspaceWnd) && !open(s->statusFixWnd) && !open(s->statusWnd)) ViewerShowRadioWorkspace(1, chart, 0);
  if (open(s->statusFixWnd)) {
    SetFocus(s->statusFixWnd);
  } else if (open(s->statusWnd)) {
    // The workspace is closed before the status window takes over, and displayMode and the panel's
    // button are set to match it.
    if (open(s->workspaceWnd)) SendMessageA(s->workspaceWnd, WM_CLOSE, 0, 0);
    ShowWindow(s->statusWnd, SW_SHOW);
    s->displayMode = 7;
    if (open(s->panelWnd)) CheckRadioButton(s->panelWnd, IDC_RADIO_PANEL_SINGLE, IDC_RADIO_PANEL_STATUS, IDC_RADIO_PANEL_STATUS);
    SetFocus(s->statusWnd);
  }
  // Tested again because the lines above may have opened or closed the workspace; when present it
  // gets the focus last.
  if (open(s->workspaceWnd)) SetFocus(s->workspaceWnd);
}

int PollXrayDevice(void)
{
  XrayPollState &p = GetXrayPollState();
  // The no-patient message below runs its own message loop, so the timer can call this again
  // meanwhile; the guard stops a second question.
  if (p.guard) return 0;
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  int m = c->sensorModel;
  bool polled = (c->rvgPc && c->cable && !c->cardSensor && !c->parallelSensor) || m == 7 || m == 8 || m == 9 || m == 10 ||
                m == 12 || m == 13 || m == 15;
  RadioModuleState *s = GetRadioModuleState();
  if (XraySessionOpen && polled && s) {
    int status = SensorDrvGetStatus();
    HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
    // The waiting text is removed only on the poll where the status leaves AWAITED, not on each
    // idle poll.
    if (status != p.lastStatus && p.lastStatus == SENSOR_STATUS_AWAITED && chart && IsWindow(chart))
      SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, "");
    p.lastStatus = status;
    if (status == SENSOR_STATUS_AWAITED) {
      RadioImageAcquired = 0;
      if (chart && IsWindow(chart)) {
        char text[128] = {};
        LoadResString(IDS_RADIO_EXPOSURE_AWAITED, text, sizeof text);
        SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, text);
      }
    } else if (status == SENSOR_STATUS_READY) {
      AcquisitionSource = 1;
      HWND main = GetAppHandles()->hMainWnd;
      HWND active = GetForegroundWindow();
      char cls[64] = {};
      // A running screen saver is recognised by its window class and closed, so that the picture
      // or the question below can be seen.
      if (active && active != main && !IsChild(main, active) && GetClassNameA(active, cls, sizeof cls) &&
          strcmp(cls, "WindowsScreenSaverClass") == 0)
        SendMessageA(active, WM_CLOSE, 0, 0);
      s->acquisitionState = 0;
      if (main && IsIconic(main)) ShowWindow(main, SW_RESTORE);
      bool ready = true;
      // Without a patient the user is told and sent to the patient command. If there is still none
      // afterwards, the picture is not shown.
      if (!NumPatientCourant() && !RadioImageAcquired) {
        p.guard = 1;
        ShowMessageId(main, IDS_RADIO_NO_PATIENT);
        if (main) SendMessageA(main, WM_COMMAND, IDC_MAIN_PATIENT, 0);
        p.guard = 0;
        if (!NumPatientCourant()) {
          RadioImageAcquired = 0;
          ready = false;
        }
      }
      if (ready) ShowArrivedImage(s);
      // The sensor is armed again even when the picture was not shown, ready for the next
      // exposure.
      SensorDrvArm();
    }
  }
  // Folder changes are not looked at while an acquired picture is flagged, and the counter stands
  // still.
  if (RadioImageAcquired) return 1;
  if (++p.counter >= kPollFoldersEvery) {
    p.counter = 0;
    if (PollRadioFolderWatch()) RefreshRadioFolder();
    if (PollImageFolderWatch()) RefreshImageFolder();
  }
  return 1;
}

int XraySensorNeedsOpening(void)
{
  int m = GetXrayDeviceConfig()->sensorModel;
  // Only models 10, 12 and 15 are reported; other models answer 0 even with the session closed.
  return (m == 10 || m == 12 || m == 15) && !XraySessionOpen ? 1 : 0;
}
