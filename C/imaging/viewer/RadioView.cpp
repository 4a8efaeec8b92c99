/* Entering and leaving the imaging view in the tooth chart's pane. */
#include "C/imaging/viewer/RadioModule.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>

// Brings up the imaging view in the tooth chart's pane and takes it down again, both over the
// shared module state. Entering opens the sensor if needed, resets the flags of the visit, sets up
// the panel and acquisition dialogs and ends by setting radioViewState to 2, which
// IsRadioSchemaOpen reads. Leaving clears that value first, saves the filter, closes the windows,
// dispatches the messages still queued and only then writes changed fixed status images back to
// the patient's record.
void FormatRadioCountText(int count, const char *suffix, char *out, int size)
{
  // snprintf cuts a long text to `size`; the empty case writes by itself and so checks that there
  // is room for the terminator.
  if (count) snprintf(out, size, "%d %s", count, suffix);
  else if (size > 0) out[0] = 0;
}

int RadioOpenPanel(HWND parent)
{
  if (XraySensorNeedsOpening()) {
    LoadXrayDeviceConfig();
    OpenXrayDevice();
  }
  RadioModuleState *s = GetRadioModuleState();
  if (!RadioStateMem || !s) return 0;
  s->patientChanged = 0;
  s->sensorOption = 1;
  s->sensorMode = 0;
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  RadioHostWnd = chart;
  s->filtre = ReadProfileInt("Radios", "Filtre");
  // A panel still alive from an earlier entry is kept with its check boxes, which decide below
  // whether the list and history windows appear. A handle whose window is gone is replaced.
  if (!s->panelWnd || !IsWindow(s->panelWnd))
    s->panelWnd = CreateModelessDialog(NULL, IDD_RADIO_PANEL, parent, RadioPanelDlgProc);
  ShowAcquisitionDialog(1, parent);
  char suffix[256], text[256];
  LoadResString(IDS_RADIO_COUNT_SUFFIX, suffix, sizeof suffix);
  FormatRadioCountText(s->radioGeneral.count, suffix, text, sizeof text);
  if (chart) {
    SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, text);
    SetDlgItemTextA(chart, IDC_SCHEMA_DENT, "");
  }
  if (s->panelWnd) {
    ShowRadioListWindow(IsDlgButtonChecked(s->panelWnd, IDC_RADIO_PANEL_LIST) == BST_CHECKED);
    ToggleStvHistoDent(IsDlgButtonChecked(s->panelWnd, IDC_RADIO_PANEL_HISTO) == BST_CHECKED);
  }
  SetSensorPatientName();
  s->sensorOption = 0;
  if (IsXraySensorLoaded()) SensorDrvOrd8(0);
  GetFrameState()->radioViewState = 2;
  return 1;
}

/* The images of the fixed status display go into the patient's record read
 * again under lock, so that what another workstation or window changed
 * meanwhile stays; a failed open, lock or write is reported (the record
 * layer's own messages) and logged. */
static int WriteBackStatusFixImages(void)
{
  // Taken out before the open and the lock, because the locked read replaces the current record
  // and these values with it.
  int16_t images[20];
  memcpy(images, ClientCourant()->StatusFixImages, sizeof images);
  if (!OpenClientFile()) {
    LOG(WARNING) << "RadioLeaveView : CLIENTS.DAT does not open, the fixed status images of patient "
                 << ClientCourant()->numero << " are not written";
    return 0;
  }
  int ok = 0;
  if (LockClientRecord()) {
    memcpy(ClientCourant()->StatusFixImages, images, sizeof images);
    // UpdateClientRecord answers 0 for success, the reverse of the open and lock calls above.
    ok = UpdateClientRecord() == 0;
  }
  if (!ok) {
    LOG(WARNING) << "RadioLeaveView : the fixed status images of patient " << ClientCourant()->numero << " are not written";
    memcpy(ClientCourant()->StatusFixImages, images, sizeof images);   /* the view keeps showing them */
  }
  CloseClientFile();
  return ok;
}

int IsRadioSchemaOpen(void) { return GetFrameState()->radioViewState != 0; }

int RadioLeaveView(void)
{
  // Cleared ahead of the state check, so that IsRadioSchemaOpen answers 0 during the closing below
  // and also when there is no module state.
  GetFrameState()->radioViewState = 0;
  RadioModuleState *s = GetRadioModuleState();
  if (!RadioStateMem || !s) return 0;
  char filtre[8];
  // Written as two digits: 7 gives "07", 123 keeps only "23", and a negative value gives "00".
  int f = s->filtre < 0 ? 0 : s->filtre % 100;
  snprintf(filtre, sizeof filtre, "%d%d", f / 10, f % 10);
  WriteProfileSetting("Radios", "Filtre", filtre);
  CloseRadioWindows();
  MSG msg;
  // Runs until the queue is empty or a left click or key press comes; that message is removed and
  // dropped, so it does not act on a window behind the closed view.
  while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Checked after the windows are closed and their messages handled, so that a change flagged
  // during the closing is still written.
  if (s->patientChanged) {
    WriteBackStatusFixImages();
    s->patientChanged = 0;
  }
  LeaveStvVideo(RadioHostWnd);
  if (IsXraySensorLoaded()) SensorDrvOrd8(1);
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (chart) CheckDlgButton(chart, RADIO_CHART_BUTTON_VIEW, BST_UNCHECKED);
  RefreshDocumentsPage();
  return 0;
}
