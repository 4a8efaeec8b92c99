/* Taking one picture into the workspace picture: from the intraoral sensor
 * (card, parallel or driver sensor), a TWAIN source, the two vendors'
 * bridges and the panoramic devices' libraries or program. A library that is
 * missing, or an acquisition cancelled in it, leaves everything as it was. */
#include "C/imaging/store/XrayAcquisition.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/StartProcess.h"
#include "C/imaging/store/SensorDriver.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>

// Brings a picture from a sensor, a TWAIN source, a vendor library or an outside program into the
// imaging view. The sensor and TWAIN "Radios" roads put the picture into the workspace themselves,
// while the bridge and panoramic functions return the block to their caller. Most roads set
// AcquisitionSource once a picture came, and several have the library fill newExpData with its
// exposure values. Where the imaging windows are disabled during a call, they must be enabled
// again on every way out, also when no picture came.
enum { kLargeGreyPixels = 0x200000, kTwainLargeProgram = 255 };

// A stored handle can outlive its window, so a non-null value alone proves nothing.
static bool Alive(HWND w) { return w && IsWindow(w); }

/* The picture taken becomes the workspace picture as the sensor gave it: the
 * workspace's arrival turns and mirrors it once, for the tooth and for the
 * orientation check box of the panel (the one `orientation` is read from),
 * with every other acquisition (TakeNewAcquisition). */
int AcquireSensorImage(HWND owner, HWND target, int orientation)
{
  (void)owner;
  (void)orientation;
  RadioModuleState *s = GetRadioModuleState();
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  if (!s) return 0;
  s->acquisitionState = 0;
  bool wired = c->cardSensor || c->parallelSensor;
  // Two roads remain after this test: a card or parallel sensor, captured by mode, or a driver
  // sensor with rvgPc set and cable clear.
  if (!wired && !(c->rvgPc && !c->cable)) return 0;
  int taken = 0;
  if (wired) {
    int mode = 0;
    // A parallel sensor gets the low word of the workspace window's handle as its mode. Of the
    // others, model 1 uses 3 or 2 by sensorMode, model 3 uses 4, model 2 uses sensorMode itself,
    // and other models keep 0.
    if (c->parallelSensor) mode = (int)(LOWORD((UINT_PTR)s->workspaceWnd));
    else if (c->sensorModel == 1) mode = s->sensorMode ? 3 : 2;
    else if (c->sensorModel == 3) mode = 4;
    else if (c->sensorModel == 2) mode = s->sensorMode;
    // With capture card 4 the live window is destroyed before the capture. Its handle is cleared
    // and the panel's check box unticked, so that neither still claims live video.
    if (c->captureCard == 4 && Alive(s->vgaStvWnd)) {
      DestroyWindow(s->vgaStvWnd);
      s->vgaStvWnd = NULL;
      if (Alive(s->panelWnd)) CheckDlgButton(s->panelWnd, IDC_RADIO_PANEL_VIDEO_LIVE, BST_UNCHECKED);
    }
    if (c->cardSensor) {
      s->sensorOption = 1;
      SensorDrvOrd8(1);
    }
    HDIB dib = SensorDrvCapture(mode);
    if (!dib) return 0;
    AcquisitionSource = 1;
    int w = 0, h = 0;
    DibGetInfo(dib, &w, &h, NULL);
    SetWorkPicture(s, dib, w, h);
    taken = 1;
  } else {
    ViewerRadioDisableWindows(1);
    taken = SensorDrvAcquire(target) ? 1 : 0;
    if (taken) {
      AcquisitionSource = 1;
      // The driver may report an image taken and still hand over none; the workspace picture is
      // then left alone, though `taken` stays 1.
      if (HDIB dib = SensorDrvGetImage()) {
        int w = 0, h = 0;
        DibGetInfo(dib, &w, &h, NULL);
        SetWorkPicture(s, dib, w, h);
      }
    }
    ViewerRadioDisableWindows(0);
  }
  if (taken && GetFrameState()->options.bip) MessageBeep(MB_ICONINFORMATION);
  return 1;
}

int AcquireTwainImage(HWND owner, HWND parent)
{
  (void)parent;
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 1;
  // Cleared first, so that after a cancelled or colour acquisition no new grey picture is
  // announced.
  RadioImageAcquired = 0;
  s->acquisitionFlag = 0;
  s->processingFlags = 0;
  HDIB dib = AcquireTwainDib("Radios");
  if (!dib) return 1;
  AcquisitionSource = -1;
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib);
  if (!bi) return 1;
  // A top-down bitmap carries a negative height. The sign is dropped so that the pixel count and
  // SetWorkPicture work with a positive one.
  if (bi->biHeight < 0) bi->biHeight = -bi->biHeight;
  int w = bi->biWidth, h = bi->biHeight, depth = bi->biBitCount;
  GlobalUnlock(dib);
  if (depth == 8) {
    // The limit is 2,097,152 pixels: 2000 x 1100 asks the user, 1600 x 1200 does not. The cast
    // keeps the product from overflowing an int.
    if ((long long)w * h > kLargeGreyPixels) {
      char text[256] = {};
      LoadResString(IDS_RADIO_LARGE_IMAGE, text, sizeof text);
      s->acquisitionState = MessageTexteAvecTitre(owner, text, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    }
    if (s->acquisitionState) {
      SetPositionCourante(-1, -1);
      // Only the first 20 bytes are rebuilt: 255 in byte 0, 'S' in byte 1, and a 16-bit 1 in bytes
      // 18 and 19, copied with memcpy because the block is addressed by bytes.
      memset(s->newExpData, 0, 20);
      s->newExpData[0] = kTwainLargeProgram;
      s->newExpData[1] = 'S';
      int16_t one = 1;
      memcpy(s->newExpData + 18, &one, sizeof one);
    }
    SetWorkPicture(s, dib, w, h);
    s->acquisitionFlag = 1;
    RadioImageAcquired = 1;
  } else {
    // SaveStvCapture does not take the block over: it is freed here in any case. Depths other than
    // 8 and 24 are dropped without being stored.
    if (depth == 24) SaveStvCapture(dib, 1);
    GlobalFree(dib);
  }
  return 1;
}

/* ---- The vendors' bridges ---- */

typedef HDIB(WINAPI *BridgeAcquireFn)(HWND);
typedef int(WINAPI *BridgeValuesFn)(void *, int);

static HDIB AcquireThroughBridge(const char *library, bool disable)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  // Cleared before the library is loaded, so a failed acquisition leaves zeros and not the
  // previous picture's values.
  memset(s->newExpData, 0, sizeof s->newExpData);
  HMODULE lib = LoadLibraryA(library);
  if (!lib) return NULL;
  BridgeAcquireFn acquire = (BridgeAcquireFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(100));
  if (!acquire) {
    FreeLibrary(lib);
    return NULL;
  }
  int32_t session = XraySessionOpen;
  // While the bridge runs, code that reads XraySessionOpen finds no session; the former value is
  // put back afterwards.
  XraySessionOpen = 0;
  ViewerRadioSetFocus();
  if (disable) ViewerRadioDisableWindows(1);
  HDIB dib = acquire(RadioHostWnd);
  if (dib)
    if (BridgeValuesFn values = (BridgeValuesFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(101))) values(s->newExpData, 60);
  if (disable) ViewerRadioDisableWindows(0);
  ViewerRadioSetFocus();
  XraySessionOpen = session;
  s->radioSelArray = NULL;
  // Freed only after the last call, since both entry pointers lead into the library.
  FreeLibrary(lib);
  if (dib) AcquisitionSource = 2;
  return dib;
}

HDIB AcquireSidexisImage(void) { return AcquireThroughBridge("QXSDXP32.DLL", true); }
HDIB AcquirePlanmecaImage(void) { return AcquireThroughBridge("QXPMPA32.DLL", false); }

/* ---- TWAIN ---- */

typedef HDIB(WINAPI *TwainAcquireFn)(HWND, const char *, int);

HDIB AcquireTwainDib(const char *source)
{
  HMODULE lib = Zeruda_LoadLibrary("qtwain32.dll");
  if (!lib) return NULL;
  HDIB dib = NULL;
  if (TwainAcquireFn acquire = (TwainAcquireFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(101))) {
    ViewerRadioSetFocus();
    ViewerRadioDisableWindows(1);
    // `source` is the name handed to the wrapper: "Radios" for intraoral pictures, "Panoram" for
    // panoramic ones.
    dib = acquire(RadioHostWnd, source, 1);
    ViewerRadioDisableWindows(0);
  }
  FreeLibrary(lib);
  if (dib) AcquisitionSource = -1;
  return dib;
}

HDIB AcquireTwainPanoImage(void)
{
  if (RadioModuleState *s = GetRadioModuleState()) memset(s->newExpData, 0, sizeof s->newExpData);
  HDIB dib = AcquireTwainDib("Panoram");
  if (!dib) return NULL;
  if (BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib)) {
    // Rounds up to a multiple of 4: 1001 gives 1004, and 1000 stays 1000. In an 8-bit picture the
    // row length in bytes stays the same, so the pixels need no moving.
    bi->biWidth = (bi->biWidth + 3) & ~3;   /* the rows' filler bytes become columns */
    GlobalUnlock(dib);
  }
  AcquisitionSource = -1;
  return dib;
}

/* ---- Panoramic libraries ---- */

typedef int(WINAPI *PanoFolderFn)(const char *);
typedef HDIB(WINAPI *PanoAcquireFn)(HWND);
typedef int(WINAPI *PanoValuesFn)(void *, int);

// Takes over `lib` and frees it on the way out, so callers pass a freshly loaded handle; a null
// one simply gives no picture. `withFolder` also decides whether the imaging windows are disabled.
static HDIB AcquireThroughPanoLibrary(HMODULE lib, bool withFolder, int valuesSize)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!lib) return NULL;
  HDIB dib = NULL;
  if (PanoAcquireFn acquire = (PanoAcquireFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(100))) {
    if (withFolder && s)
      if (PanoFolderFn folder = (PanoFolderFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(102))) folder(s->radioFolder);
    ViewerRadioSetFocus();
    if (withFolder) ViewerRadioDisableWindows(1);
    dib = acquire(RadioHostWnd);
    if (dib && s)
      if (PanoValuesFn values = (PanoValuesFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(101))) values(s->newExpData, valuesSize);
    if (withFolder) ViewerRadioDisableWindows(0);
    ViewerRadioSetFocus();
  }
  FreeLibrary(lib);
  return dib;
}

HDIB AcquireDabipanImage(void) { return AcquireThroughPanoLibrary(Zeruda_LoadLibrary("DABIPAN.DLL"), true, 104); }
HDIB AcquireEtrixPanoImage(void) { return AcquireThroughPanoLibrary(LoadPanoDriver(), true, 104); }
HDIB AcquireDigipanImage(void) { return AcquireThroughPanoLibrary(LoadLibraryA("QXDIGIPAN32.DLL"), false, 60); }

/* The DXIS program takes the picture and leaves it as a bitmap file. */
HDIB AcquireDxisImage(void)
{
  const CLIENTW *p = ClientCourant();
  char name[256] = {};
  if (p) Dedod_NomPrenom(p->nom, sizeof p->nom, p->prenom, sizeof p->prenom, name);
  char command[400];
  snprintf(command, sizeof command, "\\DXIS95\\DXIS.EXE /a /t:%s", name);
  HANDLE process = NULL;
  if (!StartProcess(command, NULL, SW_SHOW, &process)) return NULL;
  ViewerRadioSetFocus();
  ViewerRadioDisableWindows(1);
  // Waits in steps of 50 ms and handles the messages in between, so the program's own windows go
  // on painting while DXIS runs.
  while (WaitForSingleObject(process, 50) == WAIT_TIMEOUT) {
    MSG msg;
    bool any = false;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      any = true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    HWND dxis = FindWindowA("DXIS-P", NULL);
    // DXIS is raised only after a pass without messages, and only when neither its window nor a
    // child of it is in front.
    if (!any && dxis && GetForegroundWindow() != dxis && !IsChild(dxis, GetForegroundWindow())) {
      BringWindowToTop(dxis);
      UpdateWindow(dxis);
    }
  }
  CloseHandle(process);
  ViewerRadioDisableWindows(0);
  ViewerRadioSetFocus();
  const char *file = "\\DXIS95\\DXIS.BMP";
  // No file means that no picture was taken.
  if (!Vizova_FileExists(file)) return NULL;
  HDIB dib = (HDIB)Zeruda_LoadBmpFile(file);
  // Removed once it has been read, so that a later run cancelled in DXIS does not bring this
  // picture back. A file that could not be read stays.
  if (dib) DeleteFileA(file);
  return dib;
}
