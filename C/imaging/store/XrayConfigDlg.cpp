/* Dialog 143: the X-ray device configuration of the workstation. The
 * sensor session is closed while it is open (the poll stops) and reopened
 * on either ending, with the configuration loaded again. */
#include "C/imaging/store/XrayDeviceConfig.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/VistaScan.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

// Fills dialog 143 from the process-wide configuration record and brings the user's choices back
// into it. Both ways out close the device, settle the record and reopen the device; OK also writes
// the choices to the settings file, while Cancel reads the old ones back from it. In the sensor
// and panoramic lists the leading character of an entry is its key: the code finds, stores and
// configures devices by that digit, not by the position in the list. The radio buttons of the RVG
// group take precedence over the sensor list, which counts just when the "other" button is
// checked.
int RestartForXrayConfig(void);   /* XraySystem.cpp */

namespace {

int32_t g_sessionBefore = 0;

// The buffer starts zeroed, so a control that is not there gives an empty string; a text longer
// than 259 characters is cut.
std::string ItemText(HWND dialog, int id)
{
  char text[XRAY_PATH] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Runs when a folder edit loses the focus. An empty edit stays empty, so that "no folder" does not
// turn into the root "\".
void AddBackslashToEdit(HWND dialog, int id)
{
  std::string t = ItemText(dialog, id);
  if (!t.empty() && t.back() != '\\') SetDlgItemTextA(dialog, id, (t + "\\").c_str());
}

void AddString(HWND combo, const std::string &text) { SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text.c_str()); }

/* Selects the entry whose first character is `lead`; the first one otherwise. */
void SelectLead(HWND combo, char lead)
{
  int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is asked first. An entry of 128 characters
    // or more leaves the buffer empty and is passed over.
    if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof text) SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
    if (text[0] == lead) {
      SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
      return;
    }
  }
  // The first entry is the "none" entry in both lists that use this, so an unknown lead ends as
  // "no device".
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

/* The third character of the selected entry ('?' marks software said absent). */
char ThirdChar(HWND dialog, int id)
{
  HWND combo = GetDlgItem(dialog, id);
  LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  char text[128] = {};
  // The same length check as in SelectLead; without a selection the text stays empty and the
  // answer is 0.
  if (sel != CB_ERR && SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)sel, 0) < (LRESULT)sizeof text)
    SendMessageA(combo, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)text);
  // The first two characters are tested so that a shorter text is not read past its end. "4 -
  // Name" gives '-', "4 ? Name" gives '?'.
  return text[0] && text[1] ? text[2] : 0;
}

// Control ids that ShowRvgDetails enables and disables together.
const int kRvgDetails[] = {305, 306, 307, 308, 309, 310, 124, 129, 130, 120, 121, 138, 139, 140, 141, 113, 116, 117, 118, 142};

// Folds the dialog out or in by changing its height. The hidden controls are disabled as well,
// because the Tab key would still reach them below the window's edge.
void ShowRvgDetails(HWND dialog, bool shown)
{
  for (int id : kRvgDetails) EnableWindow(GetDlgItem(dialog, id), shown);
  RECT bottom, window;
  GetWindowRect(GetDlgItem(dialog, shown ? IDC_XRAY_RVG_BOTTOM : IDC_XRAY_NONE), &bottom);
  GetWindowRect(dialog, &window);
  // The height runs from the window's top to the bottom of the lowest control wanted, plus the
  // frame. With the top at 100, the control's bottom at 500 and a frame of 3 it is 500 + 1 + 3 -
  // 100 = 404.
  int height = bottom.bottom + 1 + GetSystemMetrics(SM_CYDLGFRAME) - window.top;
  SetWindowPos(dialog, NULL, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ReadXrayConfigDialog holds the reverse of this table; change both together. Model 2 has two
// buttons, told apart by the interlace flag, and models without a button of their own go to 303,
// where the sensor list decides.
int RvgRadioOfModel(const XrayDeviceConfig *c)
{
  switch (c->sensorModel) {
  case 1: return 310;
  case 2: return c->interlace ? 309 : 308;
  case 4: return 307;
  case 5: return 306;
  case 6: return 305;
  case 11: return 304;
  default: return 303;
  }
}

// The reverse of kModels in ReadXrayConfigDialog: model 16 gives 'A', which is read back as digit
// 10 and so as 16. The fallback '0' leads SelectLead to the first entry unless another one begins
// with it.
char LeadOfModel(int model)
{
  switch (model) {
  case 9: return '4';
  case 12: return '7';
  case 13: return '5';
  case 14: return '6';
  case 16: return 'A';
  default: return '0';
  }
}

/* The values as "%X", the selection the count of values below `current`. */
void FillPortList(HWND combo, const std::vector<int> &values, int current)
{
  // The count is the right index because the values come in ascending order. A value between two
  // entries selects the next higher one: 0x305 in a list of 0x300, 0x310 and so on gives index 1.
  // A value above the last entry gives an index past the end, which clears the selection;
  // SelectedPort then answers -1.
  int below = 0;
  for (int v : values) {
    char text[8];
    snprintf(text, sizeof text, "%X", v);
    AddString(combo, text);
    if (v < current) ++below;
  }
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)below, 0);
}

// Both ends are included: 0x200 to 0x270 in steps of 0x10 makes 8 values. The step must be
// positive or the loop does not end.
std::vector<int> Steps(int from, int to, int step)
{
  std::vector<int> v;
  for (int x = from; x <= to; x += step) v.push_back(x);
  return v;
}

// Besides filling the controls this also changes the record, by dropping models and the video
// printer. OnCancel therefore loads the configuration again instead of just closing.
void InitXrayConfigDialog(HWND dialog)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  const char *roots[] = {Vizova_XRayRoot(), Vizova_XRayArchiveRoot(), Vizova_ImageRoot(), Vizova_ImageArchiveRoot(), c->path3D};
  const int edits[] = {IDC_XRAY_ROOT, IDC_XRAY_ARCHIVE, IDC_XRAY_IMAGE_ROOT, IDC_XRAY_IMAGE_ARCHIVE, IDC_XRAY_3D};
  for (int i = 0; i < 5; ++i) SetDlgItemTextA(dialog, edits[i], WithBackslash(roots[i] ? roots[i] : "").c_str());

  // With these controls destroyed, ReadXrayConfigDialog finds no printer list and takes 0 for the
  // printer.
  DestroyWindow(GetDlgItem(dialog, IDC_XRAY_VIDEOPRINTER));
  DestroyWindow(GetDlgItem(dialog, IDC_XRAY_VIDEOPRINTER_LABEL));
  c->videoPrinter = 0;

  // Of the models 1 to 14 this keeps 3, 9, 12 and 13, the same set as KeptModel in
  // XrayDeviceConfig.cpp; the two must stay in step.
  if (c->sensorModel >= 1 && c->sensorModel <= 14 && c->sensorModel != 3 && c->sensorModel != 9 && c->sensorModel != 12 &&
      c->sensorModel != 13)
    c->sensorModel = 0;
  HWND sensors = GetDlgItem(dialog, IDC_XRAY_SENSOR);
  AddString(sensors, ItemText(dialog, IDC_XRAY_NONE));
  if (IsSidexisInstalled()) AddString(sensors, "4 - " + ItemText(dialog, IDC_XRAY_NAME_SIDEXIS));
  AddString(sensors, "7 - KMR & Quarzo-X");
  // Entry 7 is listed in either case, but it is not preselected when its library is absent.
  if (c->sensorModel == 12 && !Vizova_ModuleInstalled("qingx232.DLL")) c->sensorModel = 0;
  if (Vizova_ModuleInstalled("QXPMIN32.DLL")) AddString(sensors, "5 - " + ItemText(dialog, IDC_XRAY_NAME_PMIN));
  if (Vizova_ModuleInstalled("QXVIST32.DLL")) AddString(sensors, "6 - " + ItemText(dialog, IDC_XRAY_NAME_VIST));
  if (IsVistaScanInstalled()) AddString(sensors, "A - Durr Dental VISTASCAN");
  else if (c->sensorModel == 16) c->sensorModel = 0;
  // The selection comes after the last entry is added and after the model has been corrected for
  // absent software.
  SelectLead(sensors, LeadOfModel(c->sensorModel));

  CheckRadioButton(dialog, IDC_XRAY_RVG_OTHER, IDC_XRAY_RVG_310, RvgRadioOfModel(c));
  CheckRadioButton(dialog, IDC_XRAY_CABLE, IDC_XRAY_NO_CABLE, c->cable ? IDC_XRAY_CABLE : IDC_XRAY_NO_CABLE);
  std::vector<int> ports = Steps(0x200, 0x270, 0x10);
  // 0x278 and, below, 0x378 lie off the 0x10 grid. They are put in at their place in the order
  // because FillPortList needs ascending values: for 0x278 there are 8 smaller ones, and index 8
  // is 0x278.
  ports.push_back(0x278);
  for (int v : Steps(0x280, 0x3F0, 0x10)) {
    ports.push_back(v);
    if (v == 0x370) ports.push_back(0x378);
  }
  FillPortList(GetDlgItem(dialog, IDC_XRAY_IORVGPC), ports, c->ioRvgPc);
  CheckRadioButton(dialog, IDC_XRAY_LPT1, IDC_XRAY_LPT2, c->parallelPort == 1 ? IDC_XRAY_LPT1 : IDC_XRAY_LPT2);
  // The card number is added to the first button's id, so the five ids must be consecutive. A
  // number outside 0 to 4 checks button 0.
  CheckRadioButton(dialog, IDC_XRAY_CARD0, IDC_XRAY_CARD4, IDC_XRAY_CARD0 + (c->captureCard >= 0 && c->captureCard <= 4 ? c->captureCard : 0));
  HWND irq = GetDlgItem(dialog, IDC_XRAY_IRQ);
  for (const char *t : {"2", "3", "4", "5"}) AddString(irq, t);
  // The list starts at 2, so the index is the IRQ less 2: IRQ 3 is index 1. ReadXrayConfigDialog
  // adds the 2 again.
  SendMessageA(irq, CB_SETCURSEL, (WPARAM)(c->irq >= 2 && c->irq <= 5 ? c->irq - 2 : 0), 0);
  FillPortList(GetDlgItem(dialog, IDC_XRAY_IO), Steps(0x300, 0x3F0, 0x10), c->ioBase);

  CheckRadioButton(dialog, IDC_XRAY_DRIVER_ON, IDC_XRAY_DRIVER_OFF, c->module ? IDC_XRAY_DRIVER_OFF : IDC_XRAY_DRIVER_ON);
  // Above model 5 the driver cannot be switched off here: the "on" button is checked, whatever the
  // module flag says, and both buttons are locked.
  if (c->sensorModel > 5) {
    CheckRadioButton(dialog, IDC_XRAY_DRIVER_ON, IDC_XRAY_DRIVER_OFF, IDC_XRAY_DRIVER_ON);
    EnableWindow(GetDlgItem(dialog, IDC_XRAY_DRIVER_ON), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_XRAY_DRIVER_OFF), FALSE);
  }
  EnableWindow(GetDlgItem(dialog, IDC_XRAY_CONFIG_SENSOR), c->sensorModel >= 7 && c->sensorModel != 11);

  HWND pano = GetDlgItem(dialog, IDC_XRAY_PANO);
  AddString(pano, ItemText(dialog, IDC_XRAY_NONE));
  if (Vizova_ModuleInstalled("QXDIGIPAN32.DLL")) AddString(pano, "1 - Trophy DIGIPAN");
  if (IsSidexisInstalled()) AddString(pano, "3 - Sirona Sidexis");
  if (Vizova_ModuleInstalled("QXPMPA32.DLL")) AddString(pano, "4 - Planmeca Dimaxis");
  if (IsVistaScanInstalled()) AddString(pano, "6 - Durr Dental VISTASCAN");
  // This one entry stands for two types, 5 and 8, which is why type 8 is selected by '5' below.
  if (PanoDriverExists() || Pano3DDriverExists()) AddString(pano, "5 - Brisca E-TRIX");
  EnableWindow(GetDlgItem(dialog, IDC_XRAY_CONFIG_PANO), c->digiPanType == 1 || c->digiPanType == 9);
  SelectLead(pano, c->digiPanType == 8 ? '5' : (char)('0' + (c->digiPanType % 10)));

  int m = c->sensorModel;
  ShowRvgDetails(dialog, (m >= 1 && m <= 6) || m == 11);
}

/* The hexadecimal text of the selected port entry; -1 when none. */
int SelectedPort(HWND dialog, int id)
{
  // The answer -1 lies outside the ranges the callers accept, so a list without a selection leaves
  // the stored port as it was.
  HWND combo = GetDlgItem(dialog, id);
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return -1;
  char text[16] = {};
  SendMessageA(combo, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)text);
  return (int)strtol(text, NULL, 16);
}

// Takes the controls into the record. Model, card and driver flag are cleared first and built
// anew, while the ports and the IRQ keep their old value when the list gives no valid one. The
// X-ray and image folders are not part of the record and go straight to their own store.
void ReadXrayConfigDialog(HWND dialog)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  c->cardSensor = 0;
  c->acquisitionMode = c->sensorModel = c->captureCard = 0;
  c->rvgPc = 0;
  Vizova_StoreXRayRoot(ItemText(dialog, IDC_XRAY_ROOT).c_str());
  Vizova_StoreXRayArchiveRoot(ItemText(dialog, IDC_XRAY_ARCHIVE).c_str());
  Vizova_StoreImageRoot(ItemText(dialog, IDC_XRAY_IMAGE_ROOT).c_str());
  Vizova_StoreImageArchiveRoot(ItemText(dialog, IDC_XRAY_IMAGE_ARCHIVE).c_str());
  snprintf(c->path3D, sizeof c->path3D, "%s", WithBackslash(ItemText(dialog, IDC_XRAY_3D)).c_str());
  int port = SelectedPort(dialog, IDC_XRAY_IORVGPC);
  // The list begins at 0x200, but a choice below 0x278 leaves the old port. ReadSettingsFile
  // applies the same range.
  if (port >= 0x278 && port <= 0x3FF) c->ioRvgPc = (int16_t)port;

  auto checked = [&](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
  if (checked(IDC_XRAY_RVG_OTHER)) {
    // Indexed by the leading hexadecimal digit of the sensor entry: "7 - ..." gives 12, "A - ..."
    // gives 16. The mask with 15 keeps the index inside the 16 places.
    static const int kModels[16] = {0, 0, 7, 8, 9, 13, 14, 12, 10, 15, 16, 0, 0, 0, 0, 0};
    c->sensorModel = (int16_t)kModels[GetComboLeadDigit(dialog, IDC_XRAY_SENSOR) & 15];
  } else if (checked(IDC_XRAY_RVG_304)) c->sensorModel = 11;
  else if (checked(IDC_XRAY_RVG_305)) c->sensorModel = 6;
  else if (checked(IDC_XRAY_RVG_306)) c->sensorModel = 5;
  else if (checked(IDC_XRAY_RVG_307)) c->sensorModel = 4;
  else if (checked(IDC_XRAY_RVG_310)) c->sensorModel = 1;
  else if (checked(IDC_XRAY_RVG_309)) c->sensorModel = 2, c->interlace = 1;
  else if (checked(IDC_XRAY_RVG_308)) c->sensorModel = 2, c->interlace = 0;

  c->parallelPort = checked(IDC_XRAY_LPT1) ? 1 : 2;
  // Button 0 needs no test, since captureCard was set to 0 above.
  for (int card = 1; card <= 4; ++card)
    if (checked(IDC_XRAY_CARD0 + card)) c->captureCard = (int16_t)card;
  HWND irq = GetDlgItem(dialog, IDC_XRAY_IRQ);
  LRESULT sel = SendMessageA(irq, CB_GETCURSEL, 0, 0);
  if (sel != CB_ERR && sel >= 0 && sel <= 3) c->irq = (int16_t)(sel + 2);
  int io = SelectedPort(dialog, IDC_XRAY_IO);
  if (io >= 0x300 && io <= 0x3FF) c->ioBase = (int16_t)io;
  c->videoPrinter = GetDlgItem(dialog, IDC_XRAY_VIDEOPRINTER) ? (int16_t)GetComboLeadDigit(dialog, IDC_XRAY_VIDEOPRINTER) : 0;
  if ((c->sensorModel == 5 || c->sensorModel == 6) && !c->videoPrinter) c->videoPrinter = 3;
  c->cable = !checked(IDC_XRAY_NO_CABLE);
  // The flag means "driver switched off", the opposite of rvgPc.
  c->module = checked(IDC_XRAY_DRIVER_OFF);
  int m = c->sensorModel;
  // For models 5 and 6 the driver buttons decide; for the others the model alone does. Model 9
  // gets 0 here, yet BindSensor loads its driver without asking for this flag.
  if (m == 5 || m == 6) c->rvgPc = c->module ? 0 : 1;
  else c->rvgPc = (m == 7 || m == 8 || m == 10 || m == 11 || m == 12 || m == 13 || m == 14 || m == 15 || m == 17) ? 1 : 0;

  c->digiPanType = CheckPanoBridgePresence(GetComboLeadDigit(dialog, IDC_XRAY_PANO));
  LoadRadioFilters();
  char digit[4];
  snprintf(digit, sizeof digit, "%d", c->digiPanType % 10);
  // SaveXrayDeviceConfig does not write the DigiPan type, so it is stored here;
  // LoadXrayDeviceConfig reads it back from the profile.
  WriteProfileSetting("Radios", "DigiPan", digit);
}

/* The first of the four folder edits whose folder does not exist; 0 when all do. */
int FirstMissingFolder(HWND dialog)
{
  // The order of the ids decides which edit gets the focus. The 3D folder is not checked.
  for (int id : {IDC_XRAY_ROOT, IDC_XRAY_ARCHIVE, IDC_XRAY_IMAGE_ROOT, IDC_XRAY_IMAGE_ARCHIVE})
    if (!DirectoryExists(ItemText(dialog, id).c_str())) return id;
  return 0;
}

// The record must be final when this is called, because the device is reopened from it. The result
// becomes the modal dialog's answer: IDOK after OK, 0 after Cancel.
void EndReopening(HWND dialog, INT_PTR result)
{
  /* the toolbar is brought up to date by the command that opened the dialog */
  OpenXrayDevice();
  EndDialog(dialog, result);
}

// The folders are checked before the device is closed or a value stored, so a missing one leaves
// the dialog open to be corrected. Saving must come before loading, because LoadXrayDeviceConfig
// reads the file again and would lose unsaved choices.
void OnOk(HWND dialog)
{
  if (int missing = FirstMissingFolder(dialog)) {
    ShowMessageId(dialog, IDS_XRAY_MISSING_FOLDER);
    FocusDlgItem(dialog, missing);
    return;
  }
  CloseXrayDevice();
  ReadXrayConfigDialog(dialog);
  SaveXrayDeviceConfig();
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  // Model 5 with its driver on asks for a restart and does not reload the configuration.
  if (c->sensorModel == 5 && c->rvgPc) {
    if (AskQuestionId(dialog, IDS_XRAY_RESTART, 0)) {
      RestartForXrayConfig();
    } else {
      // A refusal clears the flags in memory; the settings file has already been written and is
      // not touched again.
      c->cardSensor = c->parallelSensor = c->rvgPc = 0;
      if (SensorDriverModule()) UnloadXrayDriver();
    }
  } else {
    LoadXrayDeviceConfig();
  }
  EndReopening(dialog, IDOK);
}

void OnCancel(HWND dialog)
{
  CloseXrayDevice();
  LoadXrayDeviceConfig();
  EndReopening(dialog, 0);
}

/* Entry #30 of a driver or bridge library: its own configuration window. */
void RunLibraryConfig(HWND dialog, HMODULE library)
{
  // Takes over the library handle and frees it once the window has closed, so callers must not use
  // it afterwards. A library without entry 30 is simply released.
  if (!library) return;
  typedef int(WINAPI * ConfigFn)(HWND);
  if (ConfigFn f = (ConfigFn)(void *)GetProcAddress(library, MAKEINTRESOURCEA(30))) f(dialog);
  FreeLibrary(library);
}

void OnConfigureSensor(HWND dialog)
{
  int d = GetComboLeadDigit(dialog, IDC_XRAY_SENSOR);
  if (d == 0) return;
  // Digit 10 is the entry "A": its configuration window does not come from a driver library.
  if (d == 10) {
    if (IsVistaScanInstalled() && ThirdChar(dialog, IDC_XRAY_SENSOR) != '?') ShowVistaScanConfig(dialog);
    return;
  }
  // The running driver is closed and then unloaded before its library is opened for configuration.
  // It is not loaded again here; Cancel and the usual OK path do that through
  // LoadXrayDeviceConfig.
  if (SensorDriverModule()) {
    CloseSensorSession();
    UnloadXrayDriver();
  }
  if (ThirdChar(dialog, IDC_XRAY_SENSOR) == '?') return;
  // Agrees with kModels for the digits 2 to 9, so a change there belongs here too; what remains,
  // such as digit 1, is treated as model 7.
  int model = d == 4 ? 9 : d == 3 ? 8 : d == 7 ? 12 : d == 5 ? 13 : d == 6 ? 14 : d == 8 ? 10 : d == 9 ? 15 : 7;
  RunLibraryConfig(dialog, Zeruda_LoadLibrary(SensorDriverFileName(model)));
}

void OnConfigurePano(HWND dialog)
{
  int d = GetComboLeadDigit(dialog, IDC_XRAY_PANO);
  if (ThirdChar(dialog, IDC_XRAY_PANO) == '?') return;
  HMODULE library = NULL;
  switch (d) {
  case 6:
    if (IsVistaScanInstalled()) ShowVistaScanConfig(dialog);
    return;
  case 1: library = Zeruda_LoadLibrary("QXDIGIPAN32.DLL"); break;
  case 3: library = Zeruda_LoadLibrary("QXSDXP32.DLL"); break;
  case 4: library = Zeruda_LoadLibrary("QXPMPA32.DLL"); break;
  case 7: library = Zeruda_LoadLibrary("DABIPAN.DLL"); break;
  // Entry 5 covers two drivers, and the stored type, not the list, tells which one is opened.
  case 5: library = GetXrayDeviceConfig()->digiPanType == 8 ? LoadPano3DDriver() : LoadPanoDriver(); break;
  case 8: library = LoadPano3DDriver(); break;
  default: return;
  }
  RunLibraryConfig(dialog, library);
}

void OnRvgRadio(HWND dialog, int id)
{
  // Buttons 303 to 305 force the driver on and lock the choice; 306 to 310, which are models 5, 4,
  // 2 (twice) and 1, leave it to the user.
  bool early = id >= 303 && id <= 305;
  if (early) {
    CheckRadioButton(dialog, IDC_XRAY_DRIVER_ON, IDC_XRAY_DRIVER_OFF, IDC_XRAY_DRIVER_ON);
  }
  bool rvg = id >= 306 && id <= 310;
  EnableWindow(GetDlgItem(dialog, IDC_XRAY_DRIVER_ON), rvg);
  EnableWindow(GetDlgItem(dialog, IDC_XRAY_DRIVER_OFF), rvg);
  int d = GetComboLeadDigit(dialog, IDC_XRAY_SENSOR);
  EnableWindow(GetDlgItem(dialog, IDC_XRAY_CONFIG_SENSOR), id == IDC_XRAY_RVG_OTHER && d >= 2 && d != 11);
}

}  // namespace

INT_PTR CALLBACK XrayConfigDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    g_sessionBefore = XraySessionOpen;
    XraySessionOpen = 0;
    /* the program's dialog font, as every dialog has it */
    if (GetAppHandles()->hFonts[2]) Zeruda_SetDialogFonts(dialog, GetAppHandles()->hFonts[2], GetAppHandles()->hFonts[1]);
    InitXrayConfigDialog(dialog);
    break;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dialog, (HDC)wParam, 70);
  case WM_ACTIVATE:
    GetFrameState()->screenContext = ScreenContextT{2, 1, 14399};
    break;
  case WM_COMMAND: {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDOK:
      // IDOK is what the Enter key sends. It moves the focus to the next control, and accepting
      // the dialog has its own id, IDC_XRAY_OK.
      SendMessageA(dialog, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    // The Esc key arrives here as well, so it also reloads the configuration and reopens the
    // device.
    case IDCANCEL:
      OnCancel(dialog);
      return TRUE;
    case IDC_XRAY_OK:
      OnOk(dialog);
      return TRUE;
    case IDC_XRAY_CONFIG_SENSOR:
      OnConfigureSensor(dialog);
      return TRUE;
    case IDC_XRAY_CONFIG_PANO:
      OnConfigurePano(dialog);
      return TRUE;
    case IDC_XRAY_PANO:
      if (code == CBN_SELCHANGE) {
        int d = GetComboLeadDigit(dialog, IDC_XRAY_PANO);
        EnableWindow(GetDlgItem(dialog, IDC_XRAY_CONFIG_PANO), d != 0 && d != 2);
      }
      break;
    case IDC_XRAY_SENSOR:
      if (code == CBN_CLOSEUP || code == CBN_SELCHANGE) {
        int d = GetComboLeadDigit(dialog, IDC_XRAY_SENSOR);
        EnableWindow(GetDlgItem(dialog, IDC_XRAY_CONFIG_SENSOR), d >= 2);
        // The "other" button is checked again because ReadXrayConfigDialog ignores the sensor list
        // while another button of the group is checked.
        if (d != 1) CheckRadioButton(dialog, IDC_XRAY_RVG_OTHER, IDC_XRAY_RVG_310, IDC_XRAY_RVG_OTHER);
        ShowRvgDetails(dialog, d == 1);
      }
      break;
    case IDC_XRAY_ROOT:
    case IDC_XRAY_ARCHIVE:
    case IDC_XRAY_3D:
    case IDC_XRAY_IMAGE_ROOT:
    case IDC_XRAY_IMAGE_ARCHIVE:
      if (code == EN_KILLFOCUS) AddBackslashToEdit(dialog, id);
      break;
    default:
      // The test relies on the button ids being consecutive.
      if (id >= IDC_XRAY_RVG_OTHER && id <= IDC_XRAY_RVG_310 && code == BN_CLICKED) OnRvgRadio(dialog, id);
      break;
    }
    break;
  }
  default:
    break;
  }
  return CommonDialogProc(dialog, message, wParam, lParam);
}

void ShowXrayConfigDialog(HWND owner)
{
  // The filter switches are stored first because both endings load them again, and a change not
  // yet saved would be lost.
  SaveRadioFilters();
  GetFrameState()->screenContext = ScreenContextT{2, 1, 14399};
  ModalAxDialog(NULL, IDD_XRAY_CONFIG, owner, XrayConfigDlgProc, 0);
}
