/* The acquisition side under Wine: image files brought in (the reader by
 * extension, the large-image question, the workspace picture left alone, the
 * notice of an unreadable file, a colour photo), the tooth of the panel's
 * edit, the panel for the configured sensor (screenshots), and the sensor
 * poll end to end with the tests' driver as model 12. */
#include <gtest/gtest.h>

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"
#include "tests/imaging/store/RadioStoreFixture.h"
#include "tests/imaging/store/fakesensor/FakeSensor.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

HDIB Grey(int w, int h, uint8_t level = 120)
{
  HDIB d = DibCreate(w, h, 8);
  uint8_t *bits = DibLockBits(d);
  for (int y = 0; y < h; ++y) memset(bits + (size_t)y * DibStride(w, 8), (uint8_t)(level + y % 7), w);
  DibUnlock(d);
  return d;
}

/* A BMP file of a grey picture (the packed DIB behind a file header). */
void WriteBmp(const std::string &path, HDIB dib)
{
  SIZE_T size = GlobalSize(dib);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)GlobalLock(dib);
  int colours = bi->biClrUsed ? (int)bi->biClrUsed : (bi->biBitCount <= 8 ? 1 << bi->biBitCount : 0);
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfSize = (DWORD)(sizeof fh + size);
  fh.bfOffBits = (DWORD)(sizeof fh + bi->biSize + colours * 4);
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(&fh, sizeof fh, 1, f);
  fwrite(bi, 1, size, f);
  fclose(f);
  GlobalUnlock(dib);
}

/* A validator on the host accepts the file (its output when it does not). */
void ExpectHostAccepts(const std::string &command, const std::string &path)
{
  std::string host = HostPathOf(path), output;
  ASSERT_FALSE(host.empty()) << path;
  EXPECT_EQ(0, RunHostScript(command + " '" + host + "'", &output, 20000)) << command << " " << path << "\n" << output;
  EXPECT_EQ(std::string::npos, output.find("Error")) << command << "\n" << output;
}

/* The same grey picture in another format, made by ImageMagick on the host. */
std::string Converted(const std::string &tif, const std::string &target)
{
  std::string out;
  EXPECT_EQ(0, RunHostScript("convert '" + HostPathOf(tif) + "[0]' -colorspace gray -type grayscale '" + HostPathOf(target) + "'", &out, 30000))
      << out;
  return target;
}

class AcquisitionTest : public RadioStoreTest {
protected:
  std::string files;
  HWND chart = NULL, main = NULL;
  HMODULE pictures = NULL;
  bool moduleInit = false;
  void SetUp() override
  {
    RadioStoreTest::SetUp();
    files = inst->Folder("files");
    Qxnet_ClearTimedNotices();
    GetPatientsState()->client.numero = 7;
    CloseXrayDevice();
    UnloadXrayDriver();
    ResetXrayDeviceConfig();
    ResetXrayPollState();
    ResetWorkspaceValues();
    RadioImageAcquired = 0;
    AcquisitionSource = 0;
    pictures = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = pictures;
  }
  void TearDown() override
  {
    RadioModuleState *s = GetRadioModuleState();
    if (s) {
      ShowAcquisitionDialog(0, NULL);
      if (s->workspaceWnd && IsWindow(s->workspaceWnd)) DestroyWindow(s->workspaceWnd);
    }
    if (chart) DestroyWindow(chart);
    if (main) DestroyWindow(main);
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
    GetAppHandles()->hMainWnd = NULL;
    GuiPump();
    CloseXrayDevice();
    UnloadXrayDriver();
    ResetXrayDeviceConfig();
    ResetWorkspaceValues();
    RadioImageAcquired = 0;
    GetPatientsState()->client.numero = 0;
    SetDllDirectoryA(NULL);
    GetAppHandles()->hBmpInst = NULL;
    if (pictures) FreeLibrary(pictures);
    if (moduleInit) RadioModuleTerm();
    RadioStoreTest::TearDown();
  }
  std::string Tif(const char *name, HDIB dib)
  {
    std::string path = files + name;
    EXPECT_TRUE(Qxtiff_WritePlain(path.c_str(), dib)) << path;
    GlobalFree(dib);
    return path;
  }
  /* The tooth chart as far as the acquisition reaches it: its status line
   * (600), its tooth text (119) and its date (101). */
  void MakeChart()
  {
    chart = CreateWindowA("STATIC", "chart", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 200, 20, chart, (HMENU)(INT_PTR)IDC_SCHEMA_STATUT, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD, 0, 30, 200, 20, chart, (HMENU)(INT_PTR)IDC_SCHEMA_DENT, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD, 0, 60, 200, 20, chart, (HMENU)(INT_PTR)IDC_SCHEMA_DATE, NULL, NULL);
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = chart;
    RadioHostWnd = chart;
  }
  std::string ChartText(int id)
  {
    char text[160] = {};
    GetDlgItemTextA(chart, id, text, sizeof text);
    return text;
  }
  /* The tests' TWAIN wrapper as "qtwain32.dll", loaded by the test and kept
   * loaded: its script and counts live across the program's loads. */
  HMODULE LoadFakeTwain()
  {
    std::string folder = inst->Folder("twain");
    EXPECT_TRUE(CopyFileA((BinDir() + "faketwain.dll").c_str(), (folder + "qtwain32.dll").c_str(), FALSE));
    SetDllDirectoryA(folder.c_str());
    return LoadLibraryA((folder + "qtwain32.dll").c_str());
  }
  /* The whole module, whose windows the workspace is made of, for patient 7,
   * with the chart. */
  void StartWholeModule()
  {
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
    moduleInit = true;
    ASSERT_EQ(1, SetRadioFolders(7));
    ASSERT_EQ(1, SetImageFolders(7));
    MakeChart();
  }
  /* The loaded driver (the tests' sensor) given its script; its call counts,
   * null when the driver is not the tests' sensor. */
  FakeSensorCallsFn ScriptSensor(const FakeSensorScript &script)
  {
    HMODULE m = SensorDriverModule();
    FakeSensorResetFn reset = (FakeSensorResetFn)(void *)GetProcAddress(m, MAKEINTRESOURCEA(1000));
    if (!reset) return NULL;
    reset(&script);
    return (FakeSensorCallsFn)(void *)GetProcAddress(m, MAKEINTRESOURCEA(1001));
  }
  std::string InstallDriver(const char *dll, const char *as = "QINGX232.DLL")
  {
    std::string folder = inst->Folder(dll);
    EXPECT_TRUE(CopyFileA((BinDir() + dll + ".dll").c_str(), (folder + as).c_str(), FALSE));
    SetDllDirectoryA(folder.c_str());
    return folder;
  }
  void Settings(const char *text)
  {
    std::string file = Vizova_DeviceSettingsFile(1, 1);
    FILE *f = fopen(file.c_str(), "wb");
    ASSERT_TRUE(f) << file;
    fputs(text, f);
    fclose(f);
    LoadXrayDeviceConfig();
  }
};

TEST_F(AcquisitionTest, JpegNamesAndTheReaderChosenByExtension)
{
  EXPECT_TRUE(IsJpegFileName("photo.jpg"));
  EXPECT_TRUE(IsJpegFileName("PHOTO.JPG"));
  EXPECT_TRUE(IsJpegFileName("jPg"));
  EXPECT_FALSE(IsJpegFileName("PG"));
  EXPECT_FALSE(IsJpegFileName("photo.jpeg"));
  EXPECT_FALSE(IsJpegFileName(NULL));

  std::string tif = Tif("BMPscan.tif", Grey(40, 30));
  HDIB a = ReadImportFile(tif.c_str());
  EXPECT_TRUE(a) << "a TIFF whose name holds BMP is read as a TIFF";
  if (a) GlobalFree(a);
  HDIB g = Grey(41, 31);
  WriteBmp(files + "scan.bmp", g);
  GlobalFree(g);
  HDIB b = ReadImportFile((files + "scan.bmp").c_str());
  ASSERT_TRUE(b);
  int w = 0, h = 0;
  DibGetInfo(b, &w, &h, NULL);
  EXPECT_EQ(41, w);
  GlobalFree(b);
}

TEST_F(AcquisitionTest, ImportStoresEachFileAsTheNextXrayAndLeavesTheWorkspacePicture)
{
  SetWorkPicture(64, 48);
  RadioModuleState *s = GetRadioModuleState();
  HGLOBAL shown = s->workDib;
  HDIB g = Grey(50, 40);
  WriteBmp(files + "a.bmp", g);
  GlobalFree(g);
  std::string grey = Tif("grey.tif", Grey(56, 42));
  std::string paths[] = {files + "a.bmp", Tif("b.tif", Grey(60, 45)), Tif("BMPscan.tif", Grey(70, 50)),
                         Converted(grey, files + "c.jpg"), Converted(grey, files + "d.gif"), Converted(grey, files + "e.pcx")};
  int n = 0;
  for (const std::string &p : paths) {
    EXPECT_EQ(1, ImportRadioFile(p.c_str())) << p;
    ++n;
    ASSERT_EQ(n, s->radioGeneral.count) << p;
    EXPECT_EQ(3, Record(s->radioGeneral, n - 1).kind);
    EXPECT_EQ(-2, AcquisitionSource);
    char name[16];
    snprintf(name, sizeof name, "%03d.TIF", n);
    EXPECT_TRUE(Exists(folder + name)) << name;
  }
  EXPECT_EQ(shown, s->workDib) << "the workspace picture is the same afterwards";
  EXPECT_EQ(64, s->workDibWidth);
  EXPECT_EQ(48, s->workDibHeight);
  EXPECT_EQ(0, RadioImageAcquired);

  /* a file no reader takes: the notice, nothing stored */
  FILE *f = fopen((files + "bad.tif").c_str(), "wb");
  fputs("not a picture", f);
  fclose(f);
  EXPECT_EQ(0, ImportRadioFile((files + "bad.tif").c_str()));
  const QxnetNotice *notices = NULL;
  ASSERT_EQ(1, Qxnet_TimedNotices(&notices));
  EXPECT_STREQ("Type de fichier non pris en charge.", notices[0].text);
  EXPECT_EQ(7000, notices[0].ms);
  EXPECT_EQ(6, s->radioGeneral.count);
  /* a missing file: nothing at all */
  EXPECT_EQ(0, ImportRadioFile((files + "none.tif").c_str()));
  EXPECT_EQ(1, Qxnet_TimedNotices(&notices));
}

TEST_F(AcquisitionTest, ALargeGreyImageAsksWhetherItIsPanoramic)
{
  RadioModuleState *s = GetRadioModuleState();
  std::string large = Tif("large.tif", Grey(1500, 1500));
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(1, ImportRadioFile(large.c_str()));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_RADIO_LARGE_IMAGE), QxMsgScript_Shown()[0].text);
  EXPECT_EQ(6, Record(s->radioGeneral, 0).kind) << "confirmed: a panoramic image";
  EXPECT_EQ(254, Record(s->radioGeneral, 0).expData.program);
  EXPECT_TRUE(Exists(folder + "001.JPG"));

  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(1, ImportRadioFile(large.c_str()));
  EXPECT_EQ(3, Record(s->radioGeneral, 1).kind);

  std::string exact = Tif("exact.tif", Grey(2048, 1024));
  ASSERT_EQ(1, ImportRadioFile(exact.c_str()));
  EXPECT_EQ(2u, QxMsgScript_Shown().size()) << "exactly 0x200000 pixels is not asked about";
  EXPECT_EQ(3, Record(s->radioGeneral, 2).kind);
}

TEST_F(AcquisitionTest, AColourPhotoBecomesAColourImage)
{
  RadioModuleState *s = GetRadioModuleState();
  HDIB c = DibCreateRgb24(80, 60);
  std::string path = Tif("photo.tif", c);
  SetPositionCourante(1, 2);
  ASSERT_EQ(1, ImportRadioFile(path.c_str()));
  EXPECT_EQ(0, s->radioGeneral.count);
  ASSERT_EQ(1, s->imageZones[1 * 8 + 2].count);
  RadioInfo r = Record(s->imageZones[1 * 8 + 2], 0);
  EXPECT_EQ(9, r.kind);
  EXPECT_EQ('2', r.zone[0]);
  EXPECT_EQ('3', r.zone[1]);
  EXPECT_EQ(80, r.width);
  EXPECT_TRUE(Exists(std::string(s->imageFolder) + "001.TIF"));
}

TEST_F(AcquisitionTest, TheToothEditSetsTheZone)
{
  MakeChart();
  ShowAcquisitionDialog(1, chart);
  HWND panel = GetRadioModuleState()->acquisitionWnd;
  ASSERT_TRUE(panel);
  SetDlgItemTextA(panel, IDC_ACQ_TOOTH, "85");
  int32_t q = 0, p = 0;
  GetPositionCourante(&q, &p);
  EXPECT_EQ(3, q);
  EXPECT_EQ(4, p);
  EXPECT_EQ("85", ChartText(IDC_SCHEMA_DENT));
  SetDlgItemTextA(panel, IDC_ACQ_TOOTH, "91");
  SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_ACQ_TOOTH, EN_KILLFOCUS), (LPARAM)GetDlgItem(panel, IDC_ACQ_TOOTH));
  GetPositionCourante(&q, &p);
  EXPECT_EQ(-1, q);
  EXPECT_EQ(-1, p);
  char text[8] = {};
  GetDlgItemTextA(panel, IDC_ACQ_TOOTH, text, sizeof text);
  EXPECT_STREQ("  ", text);
}

TEST_F(AcquisitionTest, ThePanelKeepsTheButtonsOfTheConfiguredSensor)
{
  MakeChart();
  const struct {
    const char *settings, *shot;
    bool sensor;
  } cases[] = {
      {"[Radios]\r\nRVGMODEL=0\r\n", "acquisition-776-none", false},
      {"[Radios]\r\nRVGMODEL=12\r\nRVGPC=1\r\n", "acquisition-776-model12", false},
      {"[Radios]\r\nRVGMODEL=16\r\nRVGPC=1\r\n", "acquisition-776-model16", true},
  };
  for (const auto &c : cases) {
    Settings(c.settings);
    ShowAcquisitionDialog(1, chart);
    HWND panel = GetRadioModuleState()->acquisitionWnd;
    ASSERT_TRUE(panel) << c.shot;
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    GuiPump(50);
    EXPECT_EQ(c.sensor, GetDlgItem(panel, IDC_ACQ_SENSOR) != NULL) << c.shot;
    EXPECT_EQ(NULL, GetDlgItem(panel, IDC_ACQ_MODE)) << c.shot;
    EXPECT_TRUE(GetDlgItem(panel, IDC_ACQ_TWAIN)) << c.shot;
    char caption[64] = {};
    GetWindowTextA(panel, caption, sizeof caption);
    EXPECT_STREQ("Acquisition", caption);
    RedrawWindow(panel, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GuiPump(50);
    GuiSaveScreenshot(panel, c.shot);
    ShowAcquisitionDialog(0, NULL);
    CloseXrayDevice();
    UnloadXrayDriver();
  }
}

/* The main window's commands as the poll sends them. */
int gMainCommands101 = 0;
LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMMAND && LOWORD(wp) == 101) ++gMainCommands101;
  return DefWindowProcA(w, msg, wp, lp);
}

TEST_F(AcquisitionTest, TheSensorPollStoresTheImageForTheToothOfThePanel)
{
  InstallDriver("fakesensor");
  Settings("[Radios]\r\nRVGMODEL=12\r\nRVGPC=1\r\nIORVGPC=2F8\r\n");
  ASSERT_EQ(1, IsXraySensorLoaded());
  FakeSensorScript script = {};
  int statuses[] = {0, SENSOR_STATUS_AWAITED, SENSOR_STATUS_READY, 0};
  memcpy(script.statuses, statuses, sizeof statuses);
  script.statusCount = 4;
  script.width = 640;
  script.height = 480;
  script.xPerMetre = script.yPerMetre = 50000;
  script.level = 70;
  script.flagsByte = -1;
  script.openAnswer = 1;
  script.paramsAnswer = 1;
  FakeSensorCallsFn calls = ScriptSensor(script);
  ASSERT_TRUE(calls);

  StartWholeModule();
  ASSERT_EQ(1, OpenXrayDevice());
  ShowAcquisitionDialog(1, chart);
  HWND panel = GetRadioModuleState()->acquisitionWnd;
  ASSERT_TRUE(panel);
  SetDlgItemTextA(panel, IDC_ACQ_TOOTH, "85");

  EXPECT_EQ(1, PollXrayDevice());
  EXPECT_EQ(ResText(IDS_RADIO_EXPOSURE_AWAITED), ChartText(IDC_SCHEMA_STATUT));
  int armed = calls(5);
  EXPECT_EQ(1, PollXrayDevice());
  EXPECT_EQ("", ChartText(IDC_SCHEMA_STATUT)) << "the status line clears once the exposure is over";
  EXPECT_EQ(1, RadioImageAcquired);
  EXPECT_EQ(armed + 1, calls(5)) << "the sensor is armed again";
  RadioModuleState *s = GetRadioModuleState();
  ASSERT_TRUE(s->workspaceWnd && IsWindow(s->workspaceWnd)) << "the workspace opened";

  for (int i = 0; i < 40 && RadioImageAcquired; ++i) GuiPump(50);   /* the workspace's 300 ms timer */
  EXPECT_EQ(0, RadioImageAcquired);
  ASSERT_EQ(1, s->radioZones[3 * 8 + 4].count) << "stored for tooth 85";
  RadioInfo r = Record(s->radioZones[3 * 8 + 4], 0);
  EXPECT_EQ('4', r.zone[0]);
  EXPECT_EQ('5', r.zone[1]);
  EXPECT_EQ(1, r.number);
  EXPECT_GT(r.physicalWidth, 0);
  EXPECT_GT(r.physicalHeight, r.physicalWidth) << "stored turned to portrait";
  EXPECT_EQ(RADIO_MARK, r.mark);
  EXPECT_STREQ("TalvoNewExpData", r.expData.tag) << "the exposure block";
  EXPECT_EQ(124, r.expData.length);
  EXPECT_EQ(0, r.deleteMark);
  EXPECT_EQ(0, r.actMark);
  EXPECT_TRUE(Exists(folder + "001.TIF"));
  ExpectHostAccepts("tiffinfo", folder + "001.TIF");
  CreateDirectoryA((BinDir() + "screenshots").c_str(), NULL);
  CopyFileA((folder + "001.TIF").c_str(), (BinDir() + "screenshots\\acquisition-sensor.tif").c_str(), FALSE);
  GuiSaveScreenshot(s->workspaceWnd, "acquisition-sensor-workspace");
}

TEST_F(AcquisitionTest, ASensorPictureForAToothOfQuadrant3IsTurnedOnce)
{
  /* a landscape 16 × 12 picture whose stored pixel (x, y) is y × 16 + x,
   * taken with the panel's sensor button for tooth 34 while the lower arch
   * is turned half a turn and the left side mirrored; the sensor of model 9
   * (no cable) takes its picture when its button is pressed */
  InstallDriver("fakesensor", "QXSIDX32.DLL");
  Settings("[Radios]\r\nRVGMODEL=9\r\nRVGPC=1\r\n");
  ASSERT_EQ(1, IsXraySensorLoaded());
  FakeSensorScript script = {};
  script.statusCount = 1;
  script.width = 16;
  script.height = 12;
  script.numbered = 1;
  script.flagsByte = -1;
  script.acquireAnswer = 1;
  FakeSensorCallsFn calls = ScriptSensor(script);
  ASSERT_TRUE(calls);
  FrameOptions &o = GetFrameState()->options;
  const FrameOptions saved = o;
  o.arcsup = 0;
  o.arcinf = 1;
  o.mesDDisGauche = 1;
  o.mesDDisDroite = 0;

  StartWholeModule();
  ShowAcquisitionDialog(1, chart);
  HWND panel = GetRadioModuleState()->acquisitionWnd;
  ASSERT_TRUE(panel);
  CheckDlgButton(panel, IDC_ACQ_ORIENTATION, BST_UNCHECKED);   /* landscape pictures turned to portrait */
  SetDlgItemTextA(panel, IDC_ACQ_TOOTH, "34");
  ASSERT_TRUE(GetDlgItem(panel, IDC_ACQ_SENSOR)) << "the panel keeps the sensor's button";
  SendMessageA(panel, WM_COMMAND, IDC_ACQ_SENSOR, 0);
  EXPECT_EQ(1, calls(18)) << "the driver took the picture";
  EXPECT_EQ(1, RadioImageAcquired);
  RadioModuleState *s = GetRadioModuleState();
  ASSERT_TRUE(s->workspaceWnd && IsWindow(s->workspaceWnd));
  for (int i = 0; i < 40 && RadioImageAcquired; ++i) GuiPump(50);   /* the workspace's 300 ms timer */
  o = saved;
  EXPECT_EQ(0, RadioImageAcquired);

  /* half a turn and a mirror make a top-to-bottom flip, then the quarter turn
   * to the left: the stored rows of the result are the sensor's columns */
  RadioArray &zone = s->radioZones[2 * 8 + 3];
  ASSERT_EQ(1, zone.count) << "stored for tooth 34";
  RadioHandles *h = GetRadioHandles(zone.records, 0);
  ASSERT_TRUE(h && h->image);
  int w = 0, ht = 0;
  DibGetInfo(h->image, &w, &ht, NULL);
  ASSERT_EQ(12, w);
  ASSERT_EQ(16, ht);
  const uint8_t *bits = DibLockBits(h->image);
  int wrong = 0;
  for (int y = 0; y < ht; ++y)
    for (int x = 0; x < w; ++x)
      if (bits[(size_t)y * DibStride(w, 8) + x] != x * 16 + y) ++wrong;
  DibUnlock(h->image);
  EXPECT_EQ(0, wrong) << "pixels away from one half turn, one mirror and one quarter turn";
}

TEST_F(AcquisitionTest, AnImageReadyWithoutAPatientAsksOnceAndKeepsNothing)
{
  InstallDriver("fakesensor");
  Settings("[Radios]\r\nRVGMODEL=12\r\nRVGPC=1\r\nIORVGPC=2F8\r\n");
  FakeSensorScript script = {};
  int statuses[] = {0, SENSOR_STATUS_READY, 0};
  memcpy(script.statuses, statuses, sizeof statuses);
  script.statusCount = 3;
  script.width = 64;
  script.height = 48;
  script.flagsByte = -1;
  script.openAnswer = 1;
  script.paramsAnswer = 1;
  FakeSensorCallsFn calls = ScriptSensor(script);
  ASSERT_TRUE(calls);
  GetPatientsState()->client.numero = 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "AcqTestMain";
  RegisterClassA(&wc);
  main = CreateWindowA("AcqTestMain", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  GetAppHandles()->hMainWnd = main;
  gMainCommands101 = 0;
  ASSERT_EQ(1, OpenXrayDevice());
  int armed = calls(5);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, PollXrayDevice());
  ASSERT_EQ(1u, QxMsgScript_Shown().size()) << "message 223 once";
  EXPECT_EQ(ResText(IDS_RADIO_NO_PATIENT), QxMsgScript_Shown()[0].text);
  EXPECT_EQ(1, gMainCommands101) << "the main window lets the user open a patient";
  EXPECT_EQ(0, RadioImageAcquired);
  EXPECT_EQ(armed + 1, calls(5));
  EXPECT_EQ(1, PollXrayDevice());
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  RadioModuleState *s = GetRadioModuleState();
  EXPECT_FALSE(s->workspaceWnd && IsWindow(s->workspaceWnd));
  EXPECT_EQ(0, s->radioGeneral.count);
}

TEST_F(AcquisitionTest, WithoutTheirLibrariesTheBridgesAndPanoramicDevicesGiveNothing)
{
  SetDllDirectoryA(files.c_str());   /* none of them there */
  AcquisitionSource = 5;
  EXPECT_EQ(NULL, AcquireTwainDib("Radios"));
  EXPECT_EQ(NULL, AcquireTwainPanoImage());
  EXPECT_EQ(NULL, AcquireSidexisImage());
  EXPECT_EQ(NULL, AcquirePlanmecaImage());
  EXPECT_EQ(NULL, AcquireDigipanImage());
  EXPECT_EQ(NULL, AcquireDabipanImage());
  EXPECT_EQ(NULL, AcquireEtrixPanoImage());
  EXPECT_EQ(NULL, AcquireDxisImage());
  EXPECT_EQ(5, AcquisitionSource) << "left as it was";
  RadioModuleState *s = GetRadioModuleState();
  EXPECT_EQ(1, AcquireTwainImage(NULL, NULL));
  EXPECT_EQ(0, RadioImageAcquired);
  EXPECT_EQ(NULL, s->workDib);
}

typedef void (*FakeTwainSetFn)(int, int, int);
typedef int (*FakeTwainCallsFn)(int);
typedef const char *(*FakeTwainSourceFn)(void);

TEST_F(AcquisitionTest, TwainPicturesAndTheLargeImageQuestion)
{
  HMODULE twain = LoadFakeTwain();
  ASSERT_TRUE(twain);
  FakeTwainSetFn set = (FakeTwainSetFn)(void *)GetProcAddress(twain, MAKEINTRESOURCEA(1000));
  FakeTwainCallsFn calls = (FakeTwainCallsFn)(void *)GetProcAddress(twain, MAKEINTRESOURCEA(1001));
  FakeTwainSourceFn source = (FakeTwainSourceFn)(void *)GetProcAddress(twain, MAKEINTRESOURCEA(1002));
  ASSERT_TRUE(set && calls && source);
  RadioModuleState *s = GetRadioModuleState();

  set(2048, 1024, 8);   /* exactly 0x200000 pixels: not asked about */
  EXPECT_EQ(1, AcquireTwainImage(NULL, NULL));
  EXPECT_EQ(1, calls(101));
  EXPECT_STREQ("Radios", source());
  EXPECT_EQ(0u, QxMsgScript_Shown().size());
  EXPECT_EQ(-1, AcquisitionSource);
  EXPECT_EQ(1, RadioImageAcquired);
  EXPECT_EQ(2048, s->workDibWidth);
  EXPECT_EQ(1024, s->workDibHeight);
  EXPECT_EQ(0, s->acquisitionState);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(s->workDib);
  EXPECT_EQ(1024, bi->biHeight) << "the height made positive";
  GlobalUnlock(s->workDib);

  set(2049, 1024, 8);   /* one column more: asked */
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, AcquireTwainImage(NULL, NULL));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(1, s->acquisitionState);
  EXPECT_EQ(255, s->newExpData[0]);
  EXPECT_EQ('S', s->newExpData[1]);
  int32_t q = 0, p = 0;
  GetPositionCourante(&q, &p);
  EXPECT_EQ(-1, q);

  set(1021, 300, 8);   /* a panoramic picture's width to the next multiple of 4 */
  HDIB pano = AcquireTwainPanoImage();
  ASSERT_TRUE(pano);
  EXPECT_STREQ("Panoram", source());
  int w = 0, h = 0;
  DibGetInfo(pano, &w, &h, NULL);
  EXPECT_EQ(1024, w);
  GlobalFree(pano);

  set(0, 0, 8);   /* cancelled in the source: the workspace unchanged */
  HGLOBAL before = s->workDib;
  EXPECT_EQ(1, AcquireTwainImage(NULL, NULL));
  EXPECT_EQ(before, s->workDib);
  FreeLibrary(twain);
}

TEST_F(AcquisitionTest, TheTwainButtonsRightClickAsksForTheConditionsFirst)
{
  HMODULE twain = LoadFakeTwain();
  ASSERT_TRUE(twain);
  FakeTwainCallsFn calls = (FakeTwainCallsFn)(void *)GetProcAddress(twain, MAKEINTRESOURCEA(1001));
  ASSERT_TRUE(calls);
  MakeChart();
  ShowAcquisitionDialog(1, chart);
  HWND panel = GetRadioModuleState()->acquisitionWnd;
  ASSERT_TRUE(panel);
  HWND button = GetDlgItem(panel, IDC_ACQ_TWAIN);
  ASSERT_TRUE(button);
  RECT r;
  GetWindowRect(button, &r);
  POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(panel, &centre);
  const struct {
    int answer, selected;
  } cases[] = {{IDNO, 0}, {IDYES, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    int before = calls(100);
    size_t at = QxMsgScript_Shown().size();
    QxMsgScript_Answer(c.answer);
    SendMessageA(panel, WM_PARENTNOTIFY, MAKEWPARAM(WM_RBUTTONDOWN, 0), MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(at + 1, QxMsgScript_Shown().size());
    const QxMsgShown &box = QxMsgScript_Shown()[at];
    EXPECT_EQ(ResText(IDS_RADIO_TWAIN_NOTICE), box.text);
    EXPECT_NE(std::string::npos, box.text.find("\to Qualit\xE9 d'image non optimale")) << "tabs and accents kept";
    EXPECT_EQ("*** ATTENTION ***", box.title);
    EXPECT_EQ((UINT)(MB_YESNO | MB_TASKMODAL), box.flags);
    EXPECT_EQ(before + c.selected, calls(100)) << "the source chosen only once the conditions are accepted";
  }
  FreeLibrary(twain);
}

TEST_F(AcquisitionTest, AFileChosenInTheDialogWaitsInTheWorkspace)
{
  RadioModuleState *s = GetRadioModuleState();
  std::string path = Tif("choisi.tif", Grey(90, 70));
  ASSERT_EQ(1, ImportRadioPath(NULL, path.c_str()));
  EXPECT_EQ(1, RadioImageAcquired);
  EXPECT_EQ(1, s->acquisitionFlag);
  EXPECT_EQ(-2, AcquisitionSource);
  EXPECT_EQ(90, s->workDibWidth);
  EXPECT_EQ(0, s->radioGeneral.count) << "the workspace stores it, not the import";
  char folder[MAX_PATH] = {};
  Zeruda_ReadProfile("Import", "Import", "", folder, sizeof folder, ZERUDA_PROFILE_PROGRAM);
  EXPECT_EQ(files, std::string(folder)) << "the chosen file's folder is remembered";
  RadioImageAcquired = 0;
  EXPECT_EQ(0, ImportRadioPath(NULL, (files + "absent.tif").c_str())) << "nothing read ends silently";
  EXPECT_EQ(0, RadioImageAcquired);
}

}  // namespace
