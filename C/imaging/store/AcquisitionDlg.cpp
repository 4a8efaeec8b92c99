/* The acquisition panel (dialog 776): the buttons of the configured
 * sensor, the extra-oral bridge, TWAIN and image files, the maker's
 * external acquisition modules, the tooth the next image is for and the
 * orientation box. Its set-up keeps the buttons the devices need and
 * stacks them from the top; the panel's height follows. */
#include "C/imaging/store/XrayAcquisition.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/VistaScan.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "maker/qxnet/qxnet.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// Runs the modeless acquisition panel and leads each of its buttons to a picture in the workspace.
// InitPanel reads the device configuration, destroys the buttons that do not apply, stacks the
// rest and adds one for each external module listed in gPanel. The acquisition handlers disable
// the panel while a device or dialog is at work, so that no second acquisition starts from it, and
// enable it afterwards. Extra-oral pictures are handed to the module state, which the workspace
// refresh then reads. gPanel is a single shared instance, which fits the one panel
// ShowAcquisitionDialog keeps.
struct ModuleEntry {
  const char *name;
  const void *second, *third;
  const char *iconFile;
};
// The manager's table is cast to this type, so its layout must match: with 4-byte pointers, 4 × 4
// = 16 bytes.
static_assert(sizeof(void *) != 4 || sizeof(ModuleEntry) == 16, "16-byte entries of the manager");

// The module table is borrowed: the panel drops the pointer on WM_DESTROY without freeing it. The
// buttons are the panel's own windows.
struct PanelState {
  const ModuleEntry *modules = NULL;
  int moduleCount = 0;
  std::vector<HWND> moduleButtons;
};
PanelState gPanel;

// A stored handle can outlast its window, so a non-null value alone does not show that the window
// exists.
bool Alive(HWND w) { return w && IsWindow(w); }

HWND Chart(void) { return GetAppHandles()->hPanes[APP_PANE_SCHEMA]; }

// Runs before a rebuild and again on WM_DESTROY; clearing the list lets a repeated call do
// nothing.
void DestroyModuleButtons(void)
{
  for (HWND b : gPanel.moduleButtons)
    if (Alive(b)) DestroyWindow(b);
  gPanel.moduleButtons.clear();
}

/* 501 is offered for the plate scanner, a card or parallel sensor, or a
 * driver sensor without cable that the poll does not serve. */
bool SensorButtonKept(const XrayDeviceConfig *c)
{
  // With `rvgPc` set and no cable, card or parallel sensor, model 9 keeps the button and model 7
  // does not.
  int m = c->sensorModel;
  if (m == 16 || c->cardSensor || c->parallelSensor) return true;
  return c->rvgPc && !c->cable && m != 7 && m != 8 && m != 10 && m != 12 && m != 15;
}

void SetPictures(HWND dialog, int item, int normal, int pressed, int focused)
{
  HINSTANCE pictures = GetAppHandles()->hBmpInst;
  SetDlgItemTextA(dialog, item, "");   /* the picture says it */
  // An id of 0 leaves that state's picture unset; the wired sensors pass 0 for the pressed one.
  if (normal) Zeruda_SetItemPicture(dialog, item, 0, normal, pictures);
  if (pressed) Zeruda_SetItemPicture(dialog, item, 1, pressed, pictures);
  if (focused) Zeruda_SetItemPicture(dialog, item, 2, focused, pictures);
}

RECT ItemRect(HWND dialog, int item)
{
  RECT r = {};
  if (HWND w = GetDlgItem(dialog, item)) {
    GetWindowRect(w, &r);
    // GetWindowRect answers in screen coordinates. The two corners are mapped as two points,
    // because SetWindowPos places child windows in the dialog's client coordinates.
    MapWindowPoints(NULL, dialog, (POINT *)&r, 2);
  }
  return r;
}

void InitPanel(HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  AppHandlesT *app = GetAppHandles();

  DestroyModuleButtons();
  int count = 0;
  gPanel.modules = (const ModuleEntry *)GetTalvoManager()->GetAcquisitionModules(&count);
  // The count is taken over only with a table, so loops up to `moduleCount` do not touch a null
  // pointer.
  gPanel.moduleCount = gPanel.modules ? count : 0;

  bool sensorKept = SensorButtonKept(c);
  char caption[32] = {};
  LoadResString(IDS_RADIO_ACQ_CAPTION, caption, sizeof caption);
  SetWindowTextA(dialog, caption);
  if (c->parallelSensor) {
    HWND mode = GetDlgItem(dialog, IDC_ACQ_MODE);
    // For a parallel sensor this button is a plain command; otherwise OnMode reads its checked
    // state. The button type is a number within BS_TYPEMASK, not a set of flags, so the old one is
    // cleared before the new one is put in.
    LONG style = GetWindowLongA(mode, GWL_STYLE) & ~(BS_TYPEMASK | BS_PUSHLIKE);
    SetWindowLongA(mode, GWL_STYLE, style | BS_PUSHBUTTON);
  }
  Zeruda_SetDialogFonts(dialog, app->hFonts[2], app->hFonts[1]);
  Zeruda_LimitText(dialog, IDC_ACQ_TOOTH, 2);

  /* the buttons kept, from the top */
  std::vector<int> column;
  bool wired = c->cardSensor || c->parallelSensor;
  if (wired) {
    int m = c->sensorModel;
    SetPictures(dialog, IDC_ACQ_MODE, m == 1 ? QXBMP_ACQ_SENSOR_MODEL1 : m == 2 ? QXBMP_ACQ_SENSOR_MODEL2 : QXBMP_ACQ_SENSOR_OTHER, 0,
                c->cardSensor ? (m == 1 ? QXBMP_ACQ_SENSOR_MODEL1_OPTION : QXBMP_ACQ_SENSOR_MODEL2_OPTION) : 0);
    column.push_back(IDC_ACQ_MODE);
    if (c->cardSensor) column.push_back(IDC_ACQ_OPTION);
  }
  if (sensorKept) {
    if (c->sensorModel == 16) SetPictures(dialog, IDC_ACQ_SENSOR, QXBMP_ACQ_PLATES, QXBMP_ACQ_PLATES_PRESSED, QXBMP_ACQ_PLATES_FOCUS);
    column.push_back(IDC_ACQ_SENSOR);
  }
  if (c->digiPanType) {
    if (c->digiPanType == 6) SetPictures(dialog, IDC_ACQ_EXTRAORAL, QXBMP_ACQ_PLATES, QXBMP_ACQ_PLATES_PRESSED, QXBMP_ACQ_PLATES_FOCUS);
    column.push_back(IDC_ACQ_EXTRAORAL);
  }
  // TWAIN and file import depend on no configured device, so the column holds at least these two.
  column.push_back(IDC_ACQ_TWAIN);
  column.push_back(IDC_ACQ_FILE);

  int all[] = {IDC_ACQ_MODE, IDC_ACQ_OPTION, IDC_ACQ_SENSOR, IDC_ACQ_EXTRAORAL, IDC_ACQ_TWAIN, IDC_ACQ_FILE};
  // Measured before any button is destroyed: these two give the column's origin and pitch even
  // when neither is kept.
  RECT first = ItemRect(dialog, IDC_ACQ_MODE), second = ItemRect(dialog, IDC_ACQ_OPTION);
  int step = second.top - first.top;
  for (int id : all) {
    bool kept = false;
    for (int k : column) kept = kept || k == id;
    if (!kept) DestroyWindow(GetDlgItem(dialog, id));
  }
  for (size_t i = 0; i < column.size(); ++i) {
    HWND w = GetDlgItem(dialog, column[i]);
    // With `first.top` 10 and a step of 30, the third kept button goes to 10 + 2 × 30 = 70, so
    // dropped buttons leave no gap.
    SetWindowPos(w, NULL, first.left, first.top + (int)i * step, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  /* the tooth row and the orientation box follow the column */
  int below = first.top + (int)column.size() * step;
  RECT toothRow = ItemRect(dialog, IDC_ACQ_TOOTH);
  // If the column ends at 100 and the tooth field stands at 190, the shift is -90: the rows below
  // move up and the panel gets that much shorter. Each module button adds one step back.
  int shift = below - toothRow.top;

  /* one button per external module, the size of the orientation box's row */
  int moduleH = second.bottom - second.top;
  for (int i = 0; i < gPanel.moduleCount; ++i) {
    char text[160];
    snprintf(text, sizeof text, "BB:^%s", gPanel.modules[i].name ? gPanel.modules[i].name : "");
    // All module buttons share one id, so WM_COMMAND tells them apart by the window handle in its
    // lParam, which OnModule compares.
    HWND b = CreateWindowExA(0, "BOUTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, first.left, below + i * step,
                             first.right - first.left, moduleH, dialog, (HMENU)(INT_PTR)IDC_ACQ_MODULE, NULL, NULL);
    if (!b) continue;
    SendMessageA(b, WM_SETFONT, (WPARAM)app->hFonts[2], TRUE);
    if (gPanel.modules[i].iconFile) {
      HICON icon = NULL;
      if (ExtractIconExA(gPanel.modules[i].iconFile, 0, NULL, &icon, 1) && icon) {
        ICONINFO info = {};
        if (GetIconInfo(icon, &info)) {
          // GetIconInfo makes new bitmaps that the caller has to delete. The mask is not needed
          // and goes at once; the colour bitmap goes to the button and does not depend on the icon
          // destroyed below.
          if (info.hbmMask) DeleteObject(info.hbmMask);
          Qctrl_SetControlBitmap(b, info.hbmColor, 0);
        }
        DestroyIcon(icon);
      }
    }
    gPanel.moduleButtons.push_back(b);
  }
  shift += gPanel.moduleCount * step;
  int rows[] = {IDC_ACQ_TOOTH_LABEL, IDC_ACQ_TOOTH, IDC_ACQ_PICKER, IDC_ACQ_ORIENTATION};
  for (int id : rows) {
    RECT r = ItemRect(dialog, id);
    SetWindowPos(GetDlgItem(dialog, id), NULL, r.left, r.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  /* placed by the host's dialog units, then where the user left it */
  RECT units = {34, 230, 34, 230};
  // Turns dialog units into pixels, so the starting place follows the dialog's font; just left and
  // top are used.
  MapDialogRect(dialog, &units);
  RECT frame;
  GetWindowRect(dialog, &frame);
  int height = frame.bottom - frame.top + shift;
  SetWindowPos(dialog, NULL, units.left, units.top, frame.right - frame.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (s) RestoreWindowPosition(dialog, s->label244);
  GetWindowRect(dialog, &frame);
  // Sets the height again after the restore, so that the panel fits this set-up's buttons whatever
  // size the restore left.
  SetWindowPos(dialog, NULL, 0, 0, frame.right - frame.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  char orientation[8] = {};
  Zeruda_ReadProfile("XAcquisition", "Orientation", "0", orientation, sizeof orientation, ZERUDA_PROFILE_PROGRAM);
  CheckDlgButton(dialog, IDC_ACQ_ORIENTATION, orientation[0] == '1' ? BST_CHECKED : BST_UNCHECKED);
}

/* The workspace shows the new picture, its size and kind taken into account. */
void RefreshWorkspace(RadioModuleState *s)
{
  if (!Alive(s->workspaceWnd)) return;
  // Wider than high counts as landscape: 1200 × 900 passes 1, a square picture 0.
  // `acquisitionState` goes in as the panoramic flag, so handlers must set it before they refresh.
  ViewerRestoreRadioWindowPos(s->workspaceWnd, s->displayMode, s->workDibWidth > s->workDibHeight, s->acquisitionState);
  Zeruda_RelayoutWindow(s->workspaceWnd);
  Zeruda_RedrawWindow(s->workspaceWnd);
  UpdateWindow(s->workspaceWnd);
}

// RefreshWorkspace tests the window again, so a workspace that could not be opened ends quietly
// there.
void ShowWorkspace(RadioModuleState *s)
{
  if (!Alive(s->workspaceWnd)) ViewerShowRadioWorkspace(1, RadioHostWnd, 0);
  RefreshWorkspace(s);
}

/* The plate scanner takes over; the panel waits. */
void ScanPlates(HWND dialog)
{
  EnableWindow(dialog, FALSE);
  AcquireVistaScan(dialog);
  EnableWindow(dialog, TRUE);
}

// The sensor handler does not call this, because an open status window can be the target of its
// picture.
void CloseSideWindows(void)
{
  ViewerShowStatusFixWindow(0, NULL);
  ViewerShowStatusWindow(0, NULL);
  ViewerShowRadiototaliteWindow(0, NULL);
}

void OnFileOrTwain(HWND dialog, int id)
{
  RadioModuleState *s = GetRadioModuleState();
  ViewerSaveWorkspacePos();
  EnableWindow(dialog, FALSE);
  CloseSideWindows();
  if (id == IDC_ACQ_FILE) ImportRadioFileDialog(RadioHostWnd);
  else AcquireTwainImage(dialog, GetParent(dialog));
  if (RadioImageAcquired && s) ShowWorkspace(s);
  EnableWindow(dialog, TRUE);
}

void OnSensor(HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  if (!s) return;
  // ScanPlates disables and enables the panel itself, so this path leaves before the handler does
  // so.
  if (c->sensorModel == 16) return ScanPlates(dialog);
  ViewerSaveWorkspacePos();
  EnableWindow(dialog, FALSE);
  if (c->cardSensor || c->parallelSensor || (c->rvgPc && !c->cable)) {
    s->acquisitionState = 0;
    // The workspace is opened only when neither status window is there to take the picture.
    if (!Alive(s->workspaceWnd) && !Alive(s->statusFixWnd) && !Alive(s->statusWnd)) ViewerShowRadioWorkspace(1, RadioHostWnd, 0);
    RefreshWorkspace(s);
  }
  s->acquisitionFlag = 0;
  // The first live window wins: fixed status, status, workspace, then the panel's parent.
  HWND target = Alive(s->statusFixWnd) ? s->statusFixWnd : Alive(s->statusWnd) ? s->statusWnd : Alive(s->workspaceWnd) ? s->workspaceWnd : GetParent(dialog);
  // The orientation box becomes 1 when clear and 2 when checked.
  RadioImageAcquired = AcquireSensorImage(dialog, target, (IsDlgButtonChecked(dialog, IDC_ACQ_ORIENTATION) == BST_CHECKED) + 1);
  if (c->cardSensor) {
    // The option lasts for one acquisition; state and driver are reset together so that the next
    // toggle starts from the same value in both.
    s->sensorOption = 0;
    SensorDrvOrd8(0);
  }
  EnableWindow(dialog, TRUE);
}

void OnExtraOral(HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  int type = GetXrayDeviceConfig()->digiPanType;
  if (!s || type == 0) return;
  if (type == 6) return ScanPlates(dialog);
  ViewerSaveWorkspacePos();
  EnableWindow(dialog, FALSE);
  CloseSideWindows();
  HDIB dib = NULL;
  // Type 6 has already left for the plate scanner. An unknown type, or a source that answers null,
  // leaves `dib` null and the current work picture untouched.
  switch (type) {
  case 1: dib = AcquireDigipanImage(); break;
  case 2: dib = AcquireDxisImage(); break;
  case 3: dib = AcquireSidexisImage(); break;
  case 4: dib = AcquirePlanmecaImage(); break;
  case 5: dib = AcquireEtrixPanoImage(); break;
  case 7: dib = AcquireDabipanImage(); break;
  case 8: dib = AcquireExam3D(); break;
  case 9: dib = AcquireTwainPanoImage(); break;
  default: break;
  }
  if (dib) {
    int w = 0, h = 0;
    DibGetInfo(dib, &w, &h, NULL);
    // The state owns the picture from here on. Its size is read beforehand because the workspace
    // refresh judges landscape by the stored width and height.
    SetWorkPicture(s, dib, w, h);
    s->acquisitionFlag = 0;
    RadioImageAcquired = 1;
    // Set before ShowWorkspace, which passes it on as the panoramic flag.
    s->acquisitionState = 1;
    SetPositionCourante(-1, -1);
    ShowWorkspace(s);
  }
  EnableWindow(dialog, TRUE);
}

void OnMode(HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  if (!s) return;
  // With a parallel sensor the button hands the current record's picture to the driver; with other
  // sensors it switches the sensor mode.
  if (c->parallelSensor) {
    HGLOBAL records = NULL;
    int index = 0;
    if (ViewerGetCurrentRadio(&records, &index)) {
      // The lock lasts to the end of this block, so `r` stays valid throughout the driver's call.
      RadioRecordLock lock(records, index);
      if (RadioInfo *r = lock.Get()) {
        RadioHandles *h = lock.Handles();
        HWND parent = GetParent(dialog);
        Zeruda_EnableWindow(s->workspaceWnd, 0);
        Zeruda_EnableWindow(dialog, 0);
        Zeruda_EnableWindow(parent, 0);
        int w = 0, hh = 0;
        if (h && h->image) DibGetInfo(h->image, &w, &hh, NULL);
        // A record without a picture still goes to the driver, with a null handle and a size of 0
        // × 0.
        SensorDrvShowImage(s->workspaceWnd, h ? h->image : NULL, w, hh, r);
        // The windows are enabled in the reverse order of disabling, the parent first.
        Zeruda_EnableWindow(parent, 1);
        Zeruda_EnableWindow(dialog, 1);
        Zeruda_EnableWindow(s->workspaceWnd, 1);
      }
    }
  } else {
    s->sensorMode = (int16_t)(IsDlgButtonChecked(dialog, IDC_ACQ_MODE) == BST_CHECKED);
    if (s->displayMode == 0 && Alive(s->workspaceWnd)) ViewerInvalidateImageWindow(GetDlgItem(s->workspaceWnd, IDC_RADIO_PANE_SINGLE));
  }
  ViewerRadioSetFocus();
}

void OnModule(HWND dialog, HWND button)
{
  EnableWindow(dialog, FALSE);
  for (size_t i = 0; i < gPanel.moduleButtons.size() && (int)i < gPanel.moduleCount; ++i)
    if (gPanel.moduleButtons[i] == button) GetTalvoManager()->StartAcquisitionModule(NumPatientCourant(), gPanel.modules[i].name);
  EnableWindow(dialog, TRUE);
}

void OnTwainRightButton(HWND dialog)
{
  HMODULE lib = Zeruda_LoadLibrary("qtwain32.dll");
  if (!lib) return;
  typedef int(WINAPI * SelectFn)(HWND, const char *, int);
  // The function is fetched by ordinal 100, not by name. The question is asked only if it was
  // found; the library is released either way.
  if (SelectFn select = (SelectFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(100)))
    if (MessageIdTitreId(dialog, IDS_RADIO_TWAIN_NOTICE, IDS_RADIO_TWAIN_TITLE, MB_YESNO | MB_TASKMODAL) == IDYES) select(dialog, "Radios", 1);
  FreeLibrary(lib);
}

}  // namespace

/* Two digits 1-8 make the current tooth zone; anything else clears it. */
void ApplyAcquisitionTooth(HWND dialog, bool focusLost)
{
  char text[8] = {};
  GetDlgItemTextA(dialog, IDC_ACQ_TOOTH, text, sizeof text);
  // EN_CHANGE also arrives after the first digit; returning here keeps the current zone until a
  // second one is typed.
  if (strlen(text) != 2) return;
  if (text[0] >= '1' && text[0] <= '8' && text[1] >= '1' && text[1] <= '8') {
    int q = text[0] - '1';
    // Quadrants 5 to 8 fold onto 1 to 4, and both numbers become zero-based: "46" gives 3 and 5,
    // "85" gives 7 - 4 = 3 and 4.
    SetPositionCourante(q < 4 ? q : q - 4, text[1] - '1');
  } else {
    SetPositionCourante(-1, -1);
    strcpy(text, "  ");
  }
  // Writing the field can raise EN_CHANGE and come back here, but then with `focusLost` false, so
  // it is not written again. Rewriting during typing would disturb the user's entry.
  if (focusLost) SetDlgItemTextA(dialog, IDC_ACQ_TOOTH, text);
  if (HWND chart = Chart()) {
    if (IsWindow(chart)) {
      SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, text);
      SetDlgItemTextA(chart, IDC_SCHEMA_DENT, text);
    }
  }
}

INT_PTR CALLBACK AcquisitionDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp)
{
  RadioModuleState *s = GetRadioModuleState();
  switch (msg) {
  case WM_INITDIALOG:
    InitPanel(dialog);
    return TRUE;
  case WM_DESTROY:
    DestroyModuleButtons();
    gPanel.modules = NULL;
    gPanel.moduleCount = 0;
    // Saved under the label InitPanel restores from, while the window still exists to be measured.
    if (s) SaveWindowPosition(dialog, s->label244, 0);
    return CommonDialogProc(dialog, msg, wp, lp);
  case WM_ERASEBKGND: {
    /* the panel has the system's caption: no caption band of its own over the client */
    PaintDialogBackground(dialog, (HDC)wp, 48);
    // A dialog procedure's TRUE only says the message was handled; the result goes through
    // DWLP_MSGRESULT, and 1 tells Windows the background is already erased.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  case WM_WINDOWPOSCHANGED: {
    INT_PTR r = CommonDialogProc(dialog, msg, wp, lp);
    // Raises this window again after the panel has moved or changed its place in the stack,
    // without activating it.
    if (s && Alive(s->vgaStvWnd)) SetWindowPos(s->vgaStvWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return r;
  }
  case WM_PARENTNOTIFY:
    // A right click on a child control reaches the panel as this notification. On the TWAIN button
    // it offers the source choice; elsewhere it opens the tooth picker.
    if (LOWORD(wp) == WM_RBUTTONDOWN) {
      POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
      HWND child = ChildWindowFromPoint(dialog, p);
      if (child && GetDlgCtrlID(child) == IDC_ACQ_TWAIN) OnTwainRightButton(dialog);
      else PostMessageA(dialog, WM_COMMAND, IDC_ACQ_PICKER, 0);
    }
    return FALSE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDCANCEL:
      // Cancel does not destroy the panel itself: it asks the workspace to close, or without one
      // sends the chart its radio command.
      if (s && Alive(s->workspaceWnd)) SendMessageA(s->workspaceWnd, WM_CLOSE, 0, 0);
      else if (HWND chart = Chart()) SendMessageA(chart, WM_COMMAND, IDC_BOUCHE_RADIOS, 0);
      return TRUE;
    case IDC_ACQ_PICKER:
      if (s && !Alive(s->pickerWnd)) ViewerShowDentSchemaPopup(dialog);
      return TRUE;
    case IDC_ACQ_FILE:
    case IDC_ACQ_TWAIN: OnFileOrTwain(dialog, LOWORD(wp)); return TRUE;
    case IDC_ACQ_ORIENTATION:
      // Stored at each click, so the next InitPanel finds the choice however the panel was closed.
      Zeruda_WriteProfile("XAcquisition", "Orientation", IsDlgButtonChecked(dialog, IDC_ACQ_ORIENTATION) == BST_CHECKED ? "1" : "0",
                          ZERUDA_PROFILE_PROGRAM);
      return TRUE;
    case IDC_ACQ_TOOTH:
      if (HIWORD(wp) == EN_CHANGE || HIWORD(wp) == EN_KILLFOCUS) ApplyAcquisitionTooth(dialog, HIWORD(wp) == EN_KILLFOCUS);
      return TRUE;
    case IDC_ACQ_SENSOR: OnSensor(dialog); return TRUE;
    case IDC_ACQ_EXTRAORAL: OnExtraOral(dialog); return TRUE;
    case IDC_ACQ_OPTION:
      if (s && GetXrayDeviceConfig()->cardSensor) {
        // The state keeps the option's value because the driver is sent the new setting, not a
        // request to toggle.
        s->sensorOption = !s->sensorOption;
        SensorDrvOrd8(s->sensorOption);
      }
      ViewerRadioSetFocus();
      return TRUE;
    case IDC_ACQ_MODE: OnMode(dialog); return TRUE;
    case IDC_ACQ_MODULE: OnModule(dialog, (HWND)lp); return TRUE;
    default: break;
    }
    return CommonDialogProc(dialog, msg, wp, lp);
  default: return CommonDialogProc(dialog, msg, wp, lp);
  }
}

int ShowAcquisitionDialog(int show, HWND parent)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  if (show) {
    // A live panel is reused, since a second one would share gPanel and replace its button list.
    if (!Alive(s->acquisitionWnd))
      s->acquisitionWnd = CreateModelessDialog(NULL, IDD_RADIO_ACQUISITION, parent, AcquisitionDlgProc);
    return s->acquisitionWnd != NULL;
  }
  // DestroyWindow runs the WM_DESTROY branch before it returns, so the position is saved before
  // the handle is cleared.
  if (Alive(s->acquisitionWnd)) DestroyWindow(s->acquisitionWnd);
  s->acquisitionWnd = NULL;
  return 0;
}
