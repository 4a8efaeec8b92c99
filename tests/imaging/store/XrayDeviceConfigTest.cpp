/* The X-ray device configuration over fixture settings files, its save,
 * the RVG PC card's System.ini lines on a copy of the Windows folder, and
 * the sensor driver tables with the tests' driver (whole, with entries
 * missing, absent) and the session's parameter word. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Profile.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "tests/imaging/store/fakesensor/FakeSensor.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "res/ImagingIds.h"
#include "tests/support/TestSupport.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the X-ray configuration, the sensor driver wrappers and dialog 143 on folders made for each
// test. A test writes the settings file, loads it, and compares the shared configuration, the
// files written back or the calls a fake driver counted. Configuration, driver and platform
// folders are process-wide, so the fixture resets them before and after each test. A driver has to
// be installed before the load that binds it, and message answers and dialog scripts are queued
// before the call that uses them.
void WriteText(const std::string &path, const std::string &text)
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// Splits at line feeds and drops a carriage return before them. Empty lines are kept, but a final
// line feed adds no empty entry: "a\r\n\r\nb\r\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

/* An installation with a data folder, a program folder, and Windows and
 * system folders of the test's own. */
class XrayConfigTest : public ScriptedTest {
protected:
  std::unique_ptr<TestInstallation> inst;
  // Each folder ends in a backslash, so file names are appended directly.
  std::string data, program, windows, system;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst.reset(new TestInstallation(UniqueName("xray-config")));
    data = inst->Folder("data");
    program = inst->Folder("program");
    windows = inst->Folder("windows");
    system = inst->Folder("system");
    inst->Setting("DataDir", data);
    inst->Setting("ProgramDir", program);
    // The third member is the restart call; only the restart test supplies one.
    XrayPlatform p = {windows.c_str(), system.c_str(), NULL};
    SetXrayPlatform(&p);
    // The device is closed while its driver is still loaded, and the configuration is reset last,
    // so nothing an earlier test left behind is seen here.
    CloseXrayDevice();
    UnloadXrayDriver();
    ResetXrayDeviceConfig();
    SetDllDirectoryA(NULL);
  }
  void TearDown() override
  {
    CloseXrayDevice();
    // The driver must be released before the installation goes, as Windows does not delete a DLL
    // file that is still loaded.
    UnloadXrayDriver();
    ResetXrayDeviceConfig();
    SetXrayPlatform(NULL);
    SetDllDirectoryA(NULL);
    inst.reset();
    ScriptedTest::TearDown();
  }
  std::string SettingsFile() { return Vizova_DeviceSettingsFile(1, 1); }
  /* The tests' driver copied as `name` into a folder of its own, which the
   * loader then searches. */
  std::string InstallDriver(const char *dll, const char *name = "QINGX232.DLL")
  {
    std::string folder = inst->Folder(dll);
    EXPECT_TRUE(CopyFileA((BinDir() + dll + ".dll").c_str(), (folder + name).c_str(), FALSE));
    // This call holds one folder at a time: a second InstallDriver would replace the first, so a
    // test needing two driver names copies both into one folder.
    SetDllDirectoryA(folder.c_str());
    return folder;
  }
};

// One settings file with its surroundings, and the values expected after the load. `answer` is
// what the load itself returns, the DigiPan type finally accepted: 5 becomes 8 with the library
// and 0 without it.
struct LoadCase {
  const char *what;
  const char *settings;    /* the file's content */
  int digiPan;             /* profile Radios/DigiPan */
  bool vazov;              /* VazOv3E.dll in the system folder */
  int model, card, videoPrinter, hertz, parallel, io, answer;
};

// A value the file does not set is expected at its default: 50 Hz, parallel port 1, IO base 0x300
// and 0 for the rest.
const LoadCase kLoadCases[] = {
    {"a file without its header gets it and is read", "HERTZ=60\r\nRVGMODEL=17\r\n", 0, false, 17, 0, 0, 60, 1, 0x300, 0},
    {"HERTZ 55 loads as 50", "[Radios]\r\nHERTZ=55\r\n", 0, false, 0, 0, 0, 50, 1, 0x300, 0},
    {"PARALLEL 0 loads as 1", "[Radios]\r\nPARALLEL=0\r\n", 0, false, 0, 0, 0, 50, 1, 0x300, 0},
    {"model 5 is no longer offered: 0, no video printer nor card", "[Radios]\r\nRVGMODEL=5\r\nCARD=2\r\nVIDEOPRINTER=1\r\n", 0, false, 0, 0,
     0, 50, 1, 0x300, 0},
    {"model 17 stays and loads no driver", "[Radios]\r\nRVGMODEL=17\r\n", 0, false, 17, 0, 0, 50, 1, 0x300, 0},
    {"the IO base in hexadecimal", "[Radios]\r\nIO=3A0\r\n", 0, false, 0, 0, 0, 50, 1, 0x3A0, 0},
    {"an empty IO keeps the former base", "[Radios]\r\nIO=\r\n", 0, false, 0, 0, 0, 50, 1, 0x300, 0},
    {"DigiPan 5 with VazOv3E.dll loads as 8", "[Radios]\r\n", 5, true, 0, 0, 0, 50, 1, 0x300, 8},
    {"DigiPan 5 without the libraries loads as 0", "[Radios]\r\n", 5, false, 0, 0, 0, 50, 1, 0x300, 0},
    {"DigiPan 7 is never offered", "[Radios]\r\n", 7, false, 0, 0, 0, 50, 1, 0x300, 0},
};

TEST_F(XrayConfigTest, LoadXrayDeviceConfigValidatesWhatItReads)
{
  for (const LoadCase &c : kLoadCases) {
    SCOPED_TRACE(c.what);
    // Without this reset the cases would run into each other: the base 0x3A0 of one case would be
    // the "former base" of the next, which expects 0x300.
    ResetXrayDeviceConfig();
    WriteText(SettingsFile(), c.settings);
    char digit[8];
    snprintf(digit, sizeof digit, "%d", c.digiPan);
    WriteProfileSetting("Radios", "DigiPan", digit);
    std::string vazov = system + "VazOv3E.dll";
    // A library left by an earlier case would make "without the libraries" untrue.
    DeleteFileA(vazov.c_str());
    // Two bytes are no loadable DLL, so the expected 8 rests on the file being there and not on
    // loading it.
    if (c.vazov) WriteText(vazov, "MZ");
    EXPECT_EQ(c.answer, LoadXrayDeviceConfig());
    const XrayDeviceConfig *x = GetXrayDeviceConfig();
    EXPECT_EQ(c.model, x->sensorModel);
    EXPECT_EQ(c.card, x->captureCard);
    EXPECT_EQ(c.videoPrinter, x->videoPrinter);
    EXPECT_EQ(c.hertz, x->hertz);
    EXPECT_EQ(c.parallel, x->parallelPort);
    EXPECT_EQ(c.io, x->ioBase);
    // Model 17 is included here: it stays chosen, yet no driver is in the folders for any case.
    EXPECT_EQ(0, IsXraySensorLoaded());
    // The header with its line end is 10 characters, so this also proves that the first case had
    // it put in front of its keys.
    EXPECT_EQ(0, ReadWholeFile(SettingsFile()).compare(0, 10, "[Radios]\r\n"));
    // Loading also has to leave this key in the KMR730.INI of the test's own Windows folder.
    EXPECT_EQ(std::string("1"), [&] {
      char v[8] = {};
      GetPrivateProfileStringA("KMR730", "HIDE_FILTER_OSP", "", v, sizeof v, (windows + "KMR730.INI").c_str());
      return std::string(v);
    }());
  }
  /* a missing file or one too short keeps the defaults */
  DeleteFileA(SettingsFile().c_str());
  ResetXrayDeviceConfig();
  EXPECT_EQ(0, LoadXrayDeviceConfig());
  EXPECT_EQ(0, GetXrayDeviceConfig()->sensorModel);
  // Five characters are fewer than the header itself, so no header is added and the answer is 0.
  WriteText(SettingsFile(), "[Radi");
  EXPECT_EQ(0, EnsureRadiosHeader(SettingsFile().c_str(), 0));
}

TEST_F(XrayConfigTest, SaveWritesTheKeysInTheirOrderAndTheIoBaseRoundTrips)
{
  // Only four keys are given and HERTZ follows RVGMODEL directly, so the full ordered list below
  // can come only from the save.
  WriteText(SettingsFile(), "[Radios]\r\nIO=3A0\r\nIORVGPC=2F8\r\nRVGMODEL=12\r\nHERTZ=60\r\n");
  LoadXrayDeviceConfig();
  ASSERT_EQ(0x3A0, GetXrayDeviceConfig()->ioBase);
  ASSERT_EQ(0x2F8, GetXrayDeviceConfig()->ioRvgPc);
  GetXrayDeviceConfig()->digiPanType = 0;
  ASSERT_EQ(1, SaveXrayDeviceConfig());
  std::vector<std::string> keys;
  // The header line has no '=', so find gives npos and the whole line is kept as its "key".
  for (const std::string &l : Lines(ReadWholeFile(SettingsFile()))) keys.push_back(l.substr(0, l.find('=')));
  const std::vector<std::string> expected = {"[Radios]", "IO",   "IORVGPC",  "RVGMODEL", "RVGPC",        "NOCABLECCX", "CARD",
                                             "IRQ",      "INTERLACE", "PARALLEL", "HERTZ", "VIDEOPRINTER", "3DPATH"};
  EXPECT_EQ(expected, keys);
  // The base was read as 3A0 and is written in lower case; the reload below shows that both
  // spellings read as the same number.
  EXPECT_NE(std::string::npos, ReadWholeFile(SettingsFile()).find("IO=3a0"));
  // Clearing the memory first makes the values below come from the saved file.
  ResetXrayDeviceConfig();
  LoadXrayDeviceConfig();
  EXPECT_EQ(0x3A0, GetXrayDeviceConfig()->ioBase);
  EXPECT_EQ(12, GetXrayDeviceConfig()->sensorModel);
  EXPECT_EQ(60, GetXrayDeviceConfig()->hertz);
  char module[8] = {};
  ReadProfileString("Radios", "Module", module, sizeof module);
  EXPECT_STREQ("0", module);
  char instal[8] = {};
  // The save also carries IORVGPC into System.ini, in lower-case hexadecimal without a prefix.
  GetPrivateProfileStringA("rvgpc.drv", "port", "", instal, sizeof instal, (windows + "System.ini").c_str());
  EXPECT_STREQ("2f8", instal);
}

TEST_F(XrayConfigTest, InstallRvgPcSystemIniInsertsItsLineThroughACompleteCopy)
{
  const std::string ini = windows + "System.ini";
  WriteText(ini, "[boot]\r\nshell=explorer.exe\r\n[386Enh]\r\nwoafont=dosapp.fon\r\n[drivers]\r\nwave=mmdrv.dll\r\n");
  EXPECT_EQ(1, InstallRvgPcSystemIni());
  std::vector<std::string> lines = Lines(ReadWholeFile(ini));
  std::string device = "device=" + program + "VRVGPC.386";
  // The cast keeps toupper within its range for letters above 127, which are negative where char
  // is signed.
  for (char &ch : device) ch = (char)toupper((unsigned char)ch);
  // The loop raised the key too; its 7 characters are put back, so only the path is expected in
  // capitals.
  device.replace(0, 7, "device=");
  auto at = std::find(lines.begin(), lines.end(), "[386Enh]");
  // Both checks guard the iterator read below: the section must exist and must not be the last
  // line.
  ASSERT_NE(lines.end(), at);
  ASSERT_NE(lines.end(), at + 1);
  EXPECT_EQ(device, *(at + 1));
  // The file had no such key, and the default asked for is 0, so 192 was written by the
  // installation.
  EXPECT_EQ(192u, GetPrivateProfileIntA("386Enh", "DMABUFFERSIZE", 0, ini.c_str()));
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "wave=mmdrv.dll"));
  /* once there, nothing more is written */
  EXPECT_EQ(0, InstallRvgPcSystemIni());

  /* a copy that cannot be written leaves the original whole */
  const std::string original = "[boot]\r\nshell=explorer.exe\r\n[386Enh]\r\nDMABUFFERSIZE=200\r\n[drivers]\r\nwave=mmdrv.dll\r\n";
  WriteText(ini, original);
  // A folder with the name of the working copy makes opening that file for writing fail.
  ASSERT_TRUE(CreateDirectoryA((windows + "System.in~").c_str(), NULL));
  // The answer 0 covers a failed copy as well as nothing to do, so the content has to be compared
  // too.
  EXPECT_EQ(0, InstallRvgPcSystemIni());
  EXPECT_EQ(original, ReadWholeFile(ini));
  RemoveDirectoryA((windows + "System.in~").c_str());
}

/* ---- the driver tables ---- */

struct FakeDriver {
  FakeSensorResetFn reset;
  FakeSensorCallsFn calls;
  FakeSensorLastParamsFn lastParams;
};

// Takes the named entries from the module the program itself has loaded, so script and counters
// are those its wrappers reach. The pointers are valid only until that driver is unloaded; without
// a module all three stay null.
FakeDriver Bound(void)
{
  HMODULE m = SensorDriverModule();
  FakeDriver d = {};
  if (!m) return d;
  d.reset = (FakeSensorResetFn)(void *)GetProcAddress(m, MAKEINTRESOURCEA(1000));
  d.calls = (FakeSensorCallsFn)(void *)GetProcAddress(m, MAKEINTRESOURCEA(1001));
  d.lastParams = (FakeSensorLastParamsFn)(void *)GetProcAddress(m, MAKEINTRESOURCEA(1002));
  return d;
}

// A picture of 1000 × 800 and a single status that repeats. Fields not set here stay 0, so
// acquisition #18 answers 0 and the pixels are not numbered.
FakeSensorScript Script(void)
{
  FakeSensorScript s = {};
  s.statuses[0] = SENSOR_STATUS_AWAITED;
  s.statusCount = 1;
  s.width = 1000;
  s.height = 800;
  s.level = 40;
  // As a signed byte 0x93 is -109, which is why the flag comparisons below cast both sides or
  // expect the unsigned value.
  s.flagsByte = 0x93;
  s.openAnswer = 1;
  s.paramsAnswer = 1;
  strcpy(s.text, "capteur|\nKV 60");
  return s;
}

/* Model 12 with its driver in use, as the settings file says. */
void ConfigureModel12(const std::string &file)
{
  // This only writes the file; the driver is bound by the LoadXrayDeviceConfig that has to follow.
  WriteText(file, "[Radios]\r\nRVGMODEL=12\r\nRVGPC=1\r\nIORVGPC=2F8\r\n");
}

TEST_F(XrayConfigTest, TheWholeDriverIsBoundAndEachWrapperCallsItsEntry)
{
  InstallDriver("fakesensor");
  ConfigureModel12(SettingsFile());
  LoadXrayDeviceConfig();
  ASSERT_EQ(1, IsXraySensorLoaded());
  EXPECT_EQ(1, GetXrayDeviceConfig()->rvgPc);
  FakeDriver d = Bound();
  ASSERT_TRUE(d.reset && d.calls);
  FakeSensorScript s = Script();
  // Resetting after the load clears calls counted so far, so the counts checked at the end come
  // from the wrappers called below.
  d.reset(&s);
  EXPECT_EQ(1, SensorDrvOpen(NULL));
  EXPECT_EQ(1, SensorDrvSetParams(0x2F8));
  SensorDrvArm();
  EXPECT_EQ(SENSOR_STATUS_AWAITED, SensorDrvGetStatus());
  HDIB dib = SensorDrvGetImage();
  int w = 0, h = 0;
  ASSERT_TRUE(DibGetInfo(dib, &w, &h, NULL));
  EXPECT_EQ(1000, w);
  // The picture belongs to the caller, as does the text block further down.
  GlobalFree(dib);
  int8_t flags = 0;
  SensorDrvGetFlags(&flags);
  EXPECT_EQ((int8_t)0x93, flags);
  HGLOBAL text = GetSensorText();
  ASSERT_TRUE(text);
  EXPECT_STREQ("capteur|\nKV 60", (const char *)GlobalLock(text));
  GlobalUnlock(text);
  GlobalFree(text);
  SensorDrvDisarm();
  EXPECT_EQ(1, SensorDrvClose());
  // Each wrapper reaches one entry: open 2, close 3, parameters 4, arm 5, status 6, picture 10,
  // disarm 14, flags 34 and text 50. A count of exactly 1 shows up both a missing and a doubled
  // call.
  for (int ordinal : {2, 3, 4, 5, 6, 10, 14, 34, 50}) EXPECT_EQ(1, d.calls(ordinal)) << "entry " << ordinal;
  /* entries of other models are not bound for model 12 */
  EXPECT_EQ(NULL, SensorDrvCapture(1));
  EXPECT_EQ(0, SensorDrvOrd20());
}

TEST_F(XrayConfigTest, MissingEntriesAnswerNeutralWithoutACall)
{
  InstallDriver("fakesensor_partial");
  ConfigureModel12(SettingsFile());
  LoadXrayDeviceConfig();
  // Missing entries do not make the load fail; each wrapper deals with its own gap.
  ASSERT_EQ(1, IsXraySensorLoaded());
  FakeDriver d = Bound();
  FakeSensorScript s = Script();
  d.reset(&s);
  EXPECT_EQ(0, SensorDrvSetParams(0x2F8));
  SensorDrvArm();
  SensorDrvDisarm();
  // Starting from 0 proves that the wrapper itself presets 0x80 before it looks for an entry.
  int8_t flags = 0;
  EXPECT_EQ(1, SensorDrvGetFlags(&flags));
  EXPECT_EQ((int8_t)0x80, flags) << "no #34: the byte stays at its preset";
  EXPECT_EQ(NULL, GetSensorText());
  EXPECT_EQ(0, SensorDrvClose());
  EXPECT_EQ(SENSOR_STATUS_AWAITED, SensorDrvGetStatus()) << "what is bound still answers";
  for (int ordinal : {3, 4, 5, 14, 34, 50}) EXPECT_EQ(0, d.calls(ordinal)) << "entry " << ordinal;
}

TEST_F(XrayConfigTest, WithoutADriverEveryWrapperIsNeutral)
{
  ConfigureModel12(SettingsFile());
  LoadXrayDeviceConfig();
  EXPECT_EQ(0, IsXraySensorLoaded());
  EXPECT_EQ(0, GetXrayDeviceConfig()->rvgPc) << "no driver: not in use";
  EXPECT_EQ(0, SensorDrvOpen(NULL));
  EXPECT_EQ(0, SensorDrvGetStatus());
  EXPECT_EQ(NULL, SensorDrvGetImage());
  EXPECT_EQ(0, SensorDrvAcquire(NULL));
  int8_t flags = 0;
  SensorDrvGetFlags(&flags);
  EXPECT_EQ((int8_t)0x80, flags);
  EXPECT_EQ(NULL, GetSensorText());
  EXPECT_EQ(0, OpenXrayDevice());
  /* model 17 without its client library: open and status 0 */
  SetSensorClientFileName("NoSuchClient.dll");
  // The model is set directly in the shared configuration, past the validation that a load
  // applies.
  GetXrayDeviceConfig()->sensorModel = 17;
  EXPECT_EQ(0, LoadSensorDrvTable());
  EXPECT_EQ(0, SensorDrvOpen(NULL));
  EXPECT_EQ(0, SensorDrvGetStatus());
  EXPECT_EQ(1, SensorDrvSetParams(5)) << "model 17 takes no parameters";
  // The client's file name is process-wide, and the fixture does not restore it.
  SetSensorClientFileName(NULL);
}

TEST_F(XrayConfigTest, SensorFileNamesByModel)
{
  const struct {
    // Models 4 and 10 have no base name and give the bare extension, while 1 and 14 share RVG.DLL.
    int model;
    const char *name;
  } cases[] = {{9, "QXSIDX32.DLL"}, {12, "QINGX232.DLL"}, {13, "QXPMIN32.DLL"}, {15, "QINGX332.DLL"},
               {4, ".DLL"},         {10, ".DLL"},         {1, "RVG.DLL"},      {14, "RVG.DLL"}};
  for (const auto &c : cases) EXPECT_STREQ(c.name, SensorDriverFileName(c.model)) << c.model;
}

TEST_F(XrayConfigTest, TheSessionsParameterWordByModelAndCable)
{
  std::string folder = InstallDriver("fakesensor", "RVG.DLL");
  // Model 9 looks for QXSIDX32.DLL and the other models here for RVG.DLL, so the same fake is
  // present under both names.
  ASSERT_TRUE(CopyFileA((folder + "RVG.DLL").c_str(), (folder + "QXSIDX32.DLL").c_str(), FALSE));
  const struct {
    int model, cable;
    // The low 10 bits of 0x6F8 are 0x2F8. Models 6 and 11 add 0x1000 with the cable, model 6 adds
    // 0x2000 without it, and model 9 adds nothing in either case.
    unsigned word;
    int armed;
  } cases[] = {{6, 1, 0x12F8, 2}, {6, 0, 0x22F8, 0}, {11, 1, 0x12F8, 2}, {9, 0, 0x02F8, 0}, {9, 1, 0x02F8, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.model * 10 + c.cable);
    // Unloading makes each model bind its own file instead of going on with the driver of the case
    // before.
    UnloadXrayDriver();
    ResetXrayDeviceConfig();
    XrayDeviceConfig *x = GetXrayDeviceConfig();
    x->sensorModel = (int16_t)c.model;
    ASSERT_EQ(1, LoadSensorDrvTable());
    x->rvgPc = 1;
    x->cable = c.cable;
    x->paramWord = 0x2F8 | 0x400;   /* only the low 10 bits go */
    FakeDriver d = Bound();
    FakeSensorScript s = Script();
    // A nonzero first status is what brings the second arming; without the cable the sensor is
    // neither armed nor asked for its status.
    s.statuses[0] = 1;
    d.reset(&s);
    EXPECT_EQ(1, OpenXrayDevice());
    EXPECT_EQ(c.word, d.lastParams());
    EXPECT_EQ(c.armed, d.calls(5)) << "armed, and again after a nonzero status";
    EXPECT_EQ(c.armed ? 1 : 0, d.calls(6));
    // The session is marked closed by hand, so that the next case opens one of its own.
    XraySessionOpen = 0;
  }
}

TEST_F(XrayConfigTest, PostProcessTurnsTheSensorPictureByOrientation)
{
  InstallDriver("fakesensor");
  ConfigureModel12(SettingsFile());
  LoadXrayDeviceConfig();
  ResetRadioModuleState();
  FakeDriver d = Bound();
  FakeSensorScript s = Script();
  d.reset(&s);
  const struct {
    // Turn 1 exchanges the sides, 1000 × 800 becoming 800 × 1000; turns 2 and 0 keep them.
    int turn, w, h;
  } cases[] = {{1, 800, 1000}, {2, 1000, 800}, {0, 1000, 800}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.turn);
    AcquisitionSource = 1;
    GetRadioModuleState()->acquisitionState = 0;
    EXPECT_EQ(1, PostProcessAcquiredRadio(c.turn, 0, 0, NULL));
    RadioModuleState *st = GetRadioModuleState();
    EXPECT_EQ(c.w, st->workDibWidth);
    EXPECT_EQ(c.h, st->workDibHeight);
    // The driver's signed byte has to arrive as 0x93 (147), not sign-extended to -109.
    EXPECT_EQ(0x93, st->processingFlags);
  }
  ResetRadioModuleState();
}

/* ---- dialog 143 ---- */

TEST_F(XrayConfigTest, TheDialogRefusesAMissingFolderWithTheFocusOnItsEdit)
{
  std::string archive = inst->Folder("archive"), images = inst->Folder("images");
  WriteText(SettingsFile(), "[Radios]\r\n");
  LoadXrayDeviceConfig();
  QxMsgScript_Answer(IDOK);
  DialogScript_Expect(IDD_XRAY_CONFIG, [&](HWND dlg) {
    GuiSetText(dlg, IDC_XRAY_ROOT, data.c_str());
    // This is the only one of the four folders that does not exist, so the refusal and the focus
    // can concern only this edit.
    GuiSetText(dlg, IDC_XRAY_ARCHIVE, (data + "absent\\").c_str());
    GuiSetText(dlg, IDC_XRAY_IMAGE_ROOT, images.c_str());
    GuiSetText(dlg, IDC_XRAY_IMAGE_ARCHIVE, archive.c_str());
    EXPECT_GE(GuiItemCount(dlg, IDC_XRAY_SENSOR), 2) << "none and the KMR entry";
    EXPECT_FALSE(GetDlgItem(dlg, IDC_XRAY_VIDEOPRINTER)) << "no video printer offered";
    GuiSaveScreenshot(dlg, "xray-config-143");
    GuiClick(dlg, IDC_XRAY_OK);
    EXPECT_TRUE(IsWindow(dlg)) << "the dialog stays open";
    EXPECT_EQ(GetDlgItem(dlg, IDC_XRAY_ARCHIVE), GetFocus());
    // The refused OK left the dialog open, and ShowXrayConfigDialog returns only once it is
    // closed.
    GuiClick(dlg, IDCANCEL);
  }, 0);
  ShowXrayConfigDialog(NULL);
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_XRAY_MISSING_FOLDER), QxMsgScript_Shown()[0].text);
}

/* A fresh workstation: no folder stored, so every edit shows the default its
 * root has (the data folder, its ARCHIVE folder, the 3D folder); the
 * controls take the program's dialog font, never the system font. */
TEST_F(XrayConfigTest, AFreshWorkstationShowsTheDefaultFoldersInTheDialogFont)
{
  AppHandlesT *app = GetAppHandles();
  // The font table is shared by the whole process, so it is put back at the end of the test.
  HFONT saved[APP_FONT_COUNT];
  memcpy(saved, app->hFonts, sizeof saved);
  /* the fonts as the main window's set-up makes them */
  app->hFonts[0] = (HFONT)GetStockObject(SYSTEM_FONT);
  // A font of its own differs from the system font in slot 0, so the handle comparison shows which
  // slot the dialog used.
  app->hFonts[2] = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  ASSERT_TRUE(app->hFonts[2]);
  WriteText(SettingsFile(), "[Radios]\r\n");
  LoadXrayDeviceConfig();
  DialogScript_Expect(IDD_XRAY_CONFIG, [&](HWND dlg) {
    EXPECT_EQ(data, GuiText(dlg, IDC_XRAY_ROOT));
    EXPECT_EQ(data + "ARCHIVE\\", GuiText(dlg, IDC_XRAY_ARCHIVE));
    EXPECT_EQ(data, GuiText(dlg, IDC_XRAY_IMAGE_ROOT));
    EXPECT_EQ(data + "ARCHIVE\\", GuiText(dlg, IDC_XRAY_IMAGE_ARCHIVE));
    EXPECT_EQ("C:\\REVARO\\", GuiText(dlg, IDC_XRAY_3D));
    for (int id : {IDC_XRAY_ROOT, IDC_XRAY_ARCHIVE, IDC_XRAY_SENSOR, IDC_XRAY_OK, IDC_XRAY_RVG_306})
      EXPECT_EQ(app->hFonts[2], (HFONT)SendDlgItemMessageA(dlg, id, WM_GETFONT, 0, 0)) << "control " << id;
    GuiSaveScreenshot(dlg, "xray-config-143-fresh");
    GuiClick(dlg, IDCANCEL);
  }, 0);
  ShowXrayConfigDialog(NULL);
  // Deleted only after the dialog has closed, because its controls were using the font; the stock
  // font in slot 0 is not the test's to delete.
  DeleteObject(app->hFonts[2]);
  memcpy(app->hFonts, saved, sizeof saved);
}

TEST_F(XrayConfigTest, TheRvgPcCardAsksForARestartAndNoLeavesItOff)
{
  int restarts = 0;
  static int *counter = &restarts;
  // The restart is counted instead of carried out. The lambda captures nothing, so it converts to
  // a plain function pointer and reaches the count through the static.
  XrayPlatform p = {windows.c_str(), system.c_str(), [] { return ++*counter; }};
  SetXrayPlatform(&p);
  WriteText(windows + "System.ini", "[386Enh]\r\n");
  WriteText(SettingsFile(), "[Radios]\r\n");
  LoadXrayDeviceConfig();
  QxMsgScript_Answer(IDNO);
  DialogScript_Expect(IDD_XRAY_CONFIG, [&](HWND dlg) {
    // All four edits name an existing folder, so the missing-folder check lets OK through to the
    // restart question.
    for (int id : {IDC_XRAY_ROOT, IDC_XRAY_ARCHIVE, IDC_XRAY_IMAGE_ROOT, IDC_XRAY_IMAGE_ARCHIVE}) GuiSetText(dlg, id, data.c_str());
    CheckRadioButton(dlg, IDC_XRAY_RVG_OTHER, IDC_XRAY_RVG_310, IDC_XRAY_RVG_306);
    CheckRadioButton(dlg, IDC_XRAY_DRIVER_ON, IDC_XRAY_DRIVER_OFF, IDC_XRAY_DRIVER_ON);
    GuiClick(dlg, IDC_XRAY_OK);
  }, 0);
  ShowXrayConfigDialog(NULL);
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_XRAY_RESTART), QxMsgScript_Shown()[0].text);
  EXPECT_EQ(0, restarts);
  // Answering No takes back the driver choice, but the model and the System.ini entries checked
  // below are still written.
  EXPECT_EQ(0, GetXrayDeviceConfig()->rvgPc);
  EXPECT_NE(std::string::npos, ReadWholeFile(SettingsFile()).find("RVGMODEL=5"));
  char instal[8] = {};
  GetPrivateProfileStringA("rvgpc.drv", "Instal", "", instal, sizeof instal, (windows + "System.ini").c_str());
  EXPECT_STREQ("1", instal);
  EXPECT_NE(std::string::npos, ReadWholeFile(windows + "System.ini").find("VRVGPC.386")) << "the seamed System.ini, never the machine's";
}

}  // namespace
