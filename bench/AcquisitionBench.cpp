/* bench_acquisition: a sensor image from ready to stored and shown. The
 * tests' sensor driver (fakesensor.dll, built with the tests) stands as
 * model 12 and hands out a 1500 × 2000 picture; from the poll that sees the
 * image ready, the workspace opens and its 300 ms timer takes the picture,
 * turns it, stores it as the patient's next X-ray and shows it. Baseline, in
 * the same run: the image-file library's write (#4) of the same picture
 * alone. One acquisition warms up, the best of three counts. Goal: the two 300 ms timer periods (the main window's poll and the
 * workspace's) plus at most twice the baseline. Exits 2 when the figure
 * falls short, 1 when the driver is missing. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bench/BenchReport.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/RadioState.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ChartIds.h"
#include "tests/imaging/store/fakesensor/FakeSensor.h"
#include "tests/support/TestSupport.h"

namespace {

enum { W = 1500, H = 2000, TIMER_PERIOD_MS = 300 };

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench_acquisition");
  Vizova_SetDataDir(dir.c_str());
  std::string drivers = dir + "driver\\";
  CreateDirectoryA(drivers.c_str(), NULL);
  if (!CopyFileA((BinDir() + "fakesensor.dll").c_str(), (drivers + "QINGX232.DLL").c_str(), FALSE)) {
    printf("bench_acquisition: fakesensor.dll is built with the tests (TALVO_TESTS)\n");
    return 1;
  }
  SetDllDirectoryA(drivers.c_str());
  if (!LoadTestResources() || !RadioModuleInit()) return 1;
  FILE *f = fopen(Vizova_DeviceSettingsFile(1, 1), "wb");
  if (!f) return 1;
  fputs("[Radios]\r\nRVGMODEL=12\r\nRVGPC=1\r\nIORVGPC=2F8\r\n", f);
  fclose(f);
  LoadXrayDeviceConfig();
  HMODULE driver = SensorDriverModule();
  FakeSensorResetFn reset = driver ? (FakeSensorResetFn)(void *)GetProcAddress(driver, MAKEINTRESOURCEA(1000)) : NULL;
  if (!reset) return 1;

  GetPatientsState()->client.numero = 1;
  SetRadioFolders(1);
  SetImageFolders(1);
  std::string folder = GetRadioModuleState()->radioFolder;
  for (int n = 1; n <= 20; ++n) {   /* the pictures of a former run */
    char name[16];
    snprintf(name, sizeof name, "%03d.TIF", n);
    DeleteFileA((folder + name).c_str());
  }
  SetPositionCourante(0, 5);
  HWND chart = CreateWindowA("STATIC", "chart", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
  CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 200, 20, chart, (HMENU)(INT_PTR)IDC_SCHEMA_STATUT, NULL, NULL);
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = chart;
  RadioHostWnd = chart;

  FakeSensorScript script = {};
  script.statuses[0] = 0;
  script.statusCount = 1;
  script.width = W;
  script.height = H;
  script.xPerMetre = script.yPerMetre = 50000;
  script.level = 90;
  script.flagsByte = -1;
  script.openAnswer = 1;
  script.paramsAnswer = 1;
  reset(&script);
  if (!OpenXrayDevice()) return 1;

  /* one acquisition first (the program's first windows and files), then the
   * best of three, each from the image ready to the workspace showing it */
  RadioModuleState *s = GetRadioModuleState();
  RadioArray &zone = s->radioZones[0 * 8 + 5];
  double stored = 1e30, polled = 0;
  bool ok = true;
  for (int run = 0; run < 4 && ok; ++run) {
    int before = zone.count;
    script.statuses[0] = SENSOR_STATUS_READY;
    script.statuses[1] = 0;
    script.statusCount = 2;
    reset(&script);
    double t = BenchNowMs();
    PollXrayDevice();
    double poll = BenchNowMs() - t;
    while (RadioImageAcquired && BenchNowMs() - t < 10000) {
      BenchPump();
      Sleep(1);
    }
    double spent = BenchNowMs() - t;
    ok = !RadioImageAcquired && zone.count == before + 1;
    if (run > 0 && spent < stored) {
      stored = spent;
      polled = poll;
    }
    if (s->workspaceWnd && IsWindow(s->workspaceWnd)) SendMessageA(s->workspaceWnd, WM_CLOSE, 0, 0);
    BenchPump();
  }
  printf("the poll (the workspace opened) %.1f ms of it\n", polled);

  /* the same picture written alone by the image-file library */
  HDIB picture = SensorDrvGetImage();
  HGLOBAL record = NewRadioInfo();
  std::string plain = dir + "plain.tif";
  double baseline = BenchBestOf(3, [&] {
    DeleteFileA(plain.c_str());
    Qxtiff_WriteGray(plain.c_str(), record, picture, NULL, 1);
  });
  printf("sensor image %d x %d: ready to stored and shown %.1f ms (%s); the library's write alone %.1f ms\n", W, H, stored,
         ok ? "stored for tooth 16" : "NOT STORED", baseline);
  double goal = 2 * TIMER_PERIOD_MS + 2 * baseline;
  int met = BenchLine("acquisition", "ready_to_shown", ok ? stored : 1e9, "ms", goal);
  if (picture) GlobalFree(picture);
  if (record) GlobalFree(record);
  if (s->workspaceWnd && IsWindow(s->workspaceWnd)) DestroyWindow(s->workspaceWnd);
  CloseXrayDevice();
  UnloadXrayDriver();
  DestroyWindow(chart);
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
  RadioModuleTerm();
  return met ? 0 : 2;
}
