/* Loading and saving the X-ray device configuration. */
#include "C/imaging/store/XrayDeviceConfig.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Draw.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

static const char kSection[] = "Radios";

static XrayDeviceConfig &Config(void)
{
  static XrayDeviceConfig c;
  static bool first = true;
  if (first) {
    // Cleared before the call, because ResetXrayDeviceConfig calls Config itself and would
    // otherwise come back here without end.
    first = false;
    ResetXrayDeviceConfig();
  }
  return c;
}

XrayDeviceConfig *GetXrayDeviceConfig(void) { return &Config(); }

void ResetXrayDeviceConfig(void)
{
  static XrayDeviceConfig defaults;
  // Fields not set below become 0, so the start has no sensor, no capture card and no panoramic
  // bridge.
  defaults = XrayDeviceConfig();
  defaults.hertz = 50;
  defaults.parallelPort = 1;
  defaults.irq = 3;
  defaults.ioBase = 0x300;
  defaults.ioRvgPc = 0x300;
  defaults.cable = 1;
  defaults.acquisitionMode = 1;
  snprintf(defaults.path3D, sizeof defaults.path3D, "%s", "C:\\REVARO\\");
  XrayDeviceConfig *c = &Config();
  *c = defaults;
}

/* The hexadecimal text of IO and IORVGPC; -1 for an empty or unreadable text. */
static int ParseHexPort(const char *text)
{
  // The callers test a range that excludes -1, so a bad text leaves the port they already have.
  if (!text || !text[0]) return -1;
  char *end = NULL;
  long v = strtol(text, &end, 16);
  while (end && *end == ' ') ++end;
  // Trailing blanks are accepted, other trailing characters are not: "300 " gives 0x300, "300h"
  // gives -1.
  return end && *end == 0 && v >= 0 && v <= 0xFFFF ? (int)v : -1;
}

static int ReadInt(const char *file, const char *key, int def) { return (int)GetPrivateProfileIntA(kSection, key, def, file); }

// A missing key gives the default named here, except for the two ports and the 3D folder, which
// keep what the record holds. Values are taken as they stand; ApplyRules corrects them afterwards.
static void ReadSettingsFile(XrayDeviceConfig *c, const char *file)
{
  c->sensorModel = (int16_t)ReadInt(file, "RVGMODEL", 0);
  c->captureCard = (int16_t)ReadInt(file, "CARD", 0);
  c->hertz = (int16_t)ReadInt(file, "HERTZ", 50);
  c->interlace = (int16_t)ReadInt(file, "INTERLACE", 0);
  c->parallelPort = (int16_t)ReadInt(file, "PARALLEL", 0);
  c->videoPrinter = (int16_t)ReadInt(file, "VIDEOPRINTER", 0);
  c->irq = (int16_t)ReadInt(file, "IRQ", 0);
  char text[XRAY_PATH] = {};
  GetPrivateProfileStringA(kSection, "IO", "", text, sizeof text, file);
  int io = ParseHexPort(text);
  if (io >= 0x300 && io <= 0x3FF) c->ioBase = (int16_t)io;
  char path[XRAY_PATH] = {};
  // The present folder serves as the default, so the text is read into a buffer of its own and
  // copied back afterwards.
  GetPrivateProfileStringA(kSection, "3DPATH", c->path3D, path, sizeof path, file);
  snprintf(c->path3D, sizeof c->path3D, "%s", path);
  GetPrivateProfileStringA(kSection, "IORVGPC", "", text, sizeof text, file);
  int port = ParseHexPort(text);
  if (port >= 0x278 && port <= 0x3FF) c->ioRvgPc = (int16_t)port;
  c->rvgPc = ReadInt(file, "RVGPC", 0) != 0;
  // The key says "no cable", hence the inversion; without the key the cable counts as present.
  c->cable = ReadInt(file, "NOCABLECCX", 0) == 0;
}

// Numbers above 17 pass here too; ApplyRules sets them to 0 with its own range test.
static bool KeptModel(int m) { return m == 3 || m == 9 || m == 12 || m == 13 || m >= 15; }

/* The validation of the fields as read. */
static void ApplyRules(XrayDeviceConfig *c)
{
  size_t n = strlen(c->path3D);
  // The backslash needs room beside the closing zero: 258 characters can still take it in the 260
  // bytes, 259 are left as they are.
  if (n && n + 1 < sizeof c->path3D && c->path3D[n - 1] != '\\') strcat(c->path3D, "\\");
  if (c->hertz != 50 && c->hertz != 60) c->hertz = 50;
  if (c->sensorModel >= 1 && c->sensorModel <= 14 && !KeptModel(c->sensorModel)) c->sensorModel = 0;
  // Printer and capture card are set to 0 whatever the file says.
  c->videoPrinter = 0;
  c->captureCard = 0;
  if (c->sensorModel < 1 || c->sensorModel > 17) c->sensorModel = 0;
  if (c->ioBase < 0x200 || c->ioBase > 0x3FF || c->captureCard > 4) c->captureCard = 0;
  if (c->parallelPort != 1 && c->parallelPort != 2) c->parallelPort = 1;
  // Must follow the corrections of the model: a model just set to 0 loses its driver flag here,
  // and BindSensor then loads nothing for it.
  if (c->sensorModel < 5 || c->sensorModel > 17) c->rvgPc = 0;
  c->acquisitionMode = 1;
}

/* Step 7: the sensor of the model. */
static void BindSensor(XrayDeviceConfig *c)
{
  int m = c->sensorModel;
  if (m >= 1 && m <= 3) {
    c->parallelSensor = c->rvgPc = 0;
    if (c->captureCard) {
      c->paramWord = (uint16_t)((c->irq << 12) | (c->interlace ? 0x8000 : 0) | c->ioBase);
      if (c->captureCard == 3) c->acquisitionMode = 2;
      c->cardSensor = LoadSensorDrvTable();
      ClearVideoPrnOrd16();
      c->videoPrinter = 0;
      if (c->cardSensor) SensorDrvSetCard(m, c->captureCard, c->ioBase, c->irq, c->interlace, c->hertz);
    }
  } else if (m == 4) {
    c->acquisitionMode = 1;
    c->rvgPc = c->cardSensor = 0;
    c->parallelSensor = LoadSensorDrvTable();
    ClearVideoPrnOrd16();
    c->paramWord = (uint16_t)c->parallelPort;
  } else if ((m >= 5 && m <= 8) || (m >= 10 && m <= 15)) {
    if (m == 5) c->acquisitionMode = 3;
    c->cardSensor = c->parallelSensor = 0;
    if (c->rvgPc) {
      // Before this line rvgPc is the wish from the file, after it the answer of
      // LoadSensorDrvTable.
      c->rvgPc = LoadSensorDrvTable();
      if ((m == 5 || m == 6) && SensorDriverModule() && !c->videoPrinter) c->videoPrinter = 3;
    }
    if (!SensorDriverModule() && c->videoPrinter != 1 && c->videoPrinter != 2) c->videoPrinter = 0;
    c->paramWord = (uint16_t)c->ioRvgPc;
  } else if (m == 9) {
    c->rvgPc = c->cardSensor = c->parallelSensor = 0;
    c->cable = 0;
    // Model 9 loads its driver whatever RVGPC says in the file.
    c->rvgPc = LoadSensorDrvTable();
  } else if (m == 16) {
    // No driver is loaded for model 16, and rvgPc stays as read.
    c->cardSensor = c->parallelSensor = 0;
  } else {
    // Models 0 and 17 end here, with the three sensor flags cleared.
    c->acquisitionMode = 1;
    c->rvgPc = c->cardSensor = c->parallelSensor = 0;
    if (c->videoPrinter != 1 && c->videoPrinter != 2) c->videoPrinter = 0;
  }
  // These models have the cable set even if the file says NOCABLECCX=1.
  if (m == 7 || m == 8 || m == 10 || m == 12 || m == 13) c->cable = 1;
}

int LoadXrayDeviceConfig(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  // Closed first, then unloaded, and both before the flags that describe the old driver are
  // cleared.
  if (SensorDriverModule()) {
    SensorDrvClose();
    UnloadXrayDriver();
  }
  c->sensorModel = c->captureCard = c->acquisitionMode = 0;
  c->parallelSensor = c->rvgPc = c->cardSensor = 0;
  c->cable = 1;
  c->videoPrinter = 0;
  c->module = 0;

  const char *file = Vizova_DeviceSettingsFile(1, 1);
  // Without a usable file the cleared record goes through the same rules and ends with no sensor.
  if (file && EnsureRadiosHeader(file, 0)) ReadSettingsFile(c, file);
  ApplyRules(c);

  const char *root = Vizova_XRayRoot();
  // A missing X-ray folder stops the load just when a driver, a card or model 4 would need it. The
  // return comes before BindSensor, so no driver is loaded, and digiPanType keeps its former
  // value.
  if ((!root || !DirectoryExists(root)) && (c->rvgPc || c->captureCard || c->sensorModel == 4)) {
    ShowMessageId(GetAppHandles()->hMainWnd, IDS_XRAY_NO_ROOT);
    c->parallelSensor = c->rvgPc = c->cardSensor = 0;
    return 0;
  }
  BindSensor(c);
  if (c->videoPrinter) LoadVideoPrnTable();
  if (GetScreenBitsPixel() < 8 && !c->module && (c->cardSensor || c->parallelSensor || c->rvgPc))
    ShowMessageId(GetFocus(), IDS_XRAY_LOW_COLOURS);

  int type = CheckPanoBridgePresence(ReadProfileInt(kSection, "DigiPan"));
  // Types outside this list, 2 or 7 for example, become 0 even if the presence check lets them
  // through.
  c->digiPanType = (type == 1 || type == 3 || type == 4 || type == 5 || type == 6 || type == 8) ? type : 0;
  LoadRadioFilters();
  std::string kmr = std::string(XrayWindowsDir()) + "KMR730.INI";
  WritePrivateProfileStringA("KMR730", "HIDE_FILTER_OSP", "1", kmr.c_str());
  return c->digiPanType;
}

// The format must suit the reader: the ports go out with "%x", so 0x300 is written as "300", which
// ParseHexPort reads as hexadecimal.
static void WriteKey(const char *file, const char *key, const char *format, int value)
{
  char text[32];
  snprintf(text, sizeof text, format, value);
  WritePrivateProfileStringA(kSection, key, text, file);
}

int SaveXrayDeviceConfig(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  const char *path = Vizova_DeviceSettingsFile(0, 0);
  if (path) {
    std::string file = path;
    // Deleting the file removes keys left from earlier; the first key written creates it again,
    // with the section at its start.
    DeleteFileA(file.c_str());
    WriteKey(file.c_str(), "IO", "%x", c->ioBase);
    WriteKey(file.c_str(), "IORVGPC", "%x", c->ioRvgPc);
    WriteKey(file.c_str(), "RVGMODEL", "%d", c->sensorModel);
    WriteKey(file.c_str(), "RVGPC", "%d", c->rvgPc ? 1 : 0);
    WriteKey(file.c_str(), "NOCABLECCX", "%d", 1 - (c->cable ? 1 : 0));
    WriteKey(file.c_str(), "CARD", "%d", c->captureCard);
    WriteKey(file.c_str(), "IRQ", "%d", c->irq);
    WriteKey(file.c_str(), "INTERLACE", "%d", c->interlace);
    WriteKey(file.c_str(), "PARALLEL", "%d", c->parallelPort);
    WriteKey(file.c_str(), "HERTZ", "%d", c->hertz);
    WriteKey(file.c_str(), "VIDEOPRINTER", "%d", c->videoPrinter);
    WritePrivateProfileStringA(kSection, "3DPATH", c->path3D, file.c_str());
    WritePrivateProfileStringA(NULL, NULL, NULL, file.c_str());   /* flushed before anyone reads it */
  }
  WriteProfileSetting(kSection, "Module", c->module ? "1" : "0");
  SaveRadioFilters();
  // The driver lines of System.ini are installed for model 5 alone, while the two "rvgpc.drv" keys
  // below are written for every model.
  if (c->sensorModel == 5) InstallRvgPcSystemIni();
  std::string systemIni = std::string(XrayWindowsDir()) + "System.ini";
  // "1" needs all three: model 5, its driver in use and not switched off. Another model therefore
  // resets the entry to "0".
  WritePrivateProfileStringA("rvgpc.drv", "Instal", c->rvgPc && !c->module && c->sensorModel == 5 ? "1" : "0", systemIni.c_str());
  char port[16];
  snprintf(port, sizeof port, "%x", c->ioRvgPc);
  WritePrivateProfileStringA("rvgpc.drv", "port", port, systemIni.c_str());
  return 1;
}

/* ---- the device configuration's answers to the frame and the viewer ---- */

int GetXraySensorModel(void) { return GetXrayDeviceConfig()->sensorModel; }
int GetXrayCaptureCard(void) { return GetXrayDeviceConfig()->captureCard; }
// Points into the shared record, so the text changes with the next load or save of the dialog;
// copy it to keep it.
const char *GetRadio3DRoot(void) { return GetXrayDeviceConfig()->path3D; }
// A nonzero argument asks for the panoramic switch, 0 for the intraoral one.
int GetRadioFilterSwitch(int panoramic) { return panoramic ? GetXrayDeviceConfig()->filterPano : GetXrayDeviceConfig()->filterIntra; }
