/* The sensor driver, sensor client and video-printer entry tables, their
 * loading and unloading, and one wrapper per entry. */
#include "C/imaging/store/SensorDriver.h"

#include "C/frame/Log.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDeviceConfig.h"
#include "C/imaging/store/XrayDevices.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Routes sensor and video-printer calls to libraries loaded at run time, through tables of entry
// pointers bound by ordinal. LoadSensorDrvTable fills the driver and video tables from one module,
// while model 17 uses the client library and its own slots instead. Each wrapper looks at the
// configured model, then at the slot, and falls back to a fixed result when nothing is bound. The
// tables and module handles are one shared state, so a session must be closed before its library
// is unloaded, and the slots cleared with it.
typedef FARPROC Slot;

/* Slots of the driver table: the entries of every model, then the
 * model-specific ones (models 1-3, model 4). */
struct DriverTable {
  Slot open, close, setParams, arm, status, ord7, image, disarm, acquire, flags, text;  /* #2-#7, #10, #14, #18, #34, #50 */
  Slot ord8, patient, ord16, capture, setCard, ord20, process, ord42;                   /* #8, #9, #16, #18, #19, #20, #41, #42 */
  Slot showImage, ord21;                                                               /* model 4: #20, #21 */
};
struct VideoTable {
  Slot o11, o12, o15, o16, o17, o19, o20, o21;
};

// One instance holds the module handles with the pointers into them; a slot is valid only while
// its module stays loaded.
struct SensorTables {
  HMODULE driver, videoPrinter, client;
  DriverTable drv;
  VideoTable video;
  Slot clientSlots[11];   /* #100..#110 */
  std::string clientName = "VoviVovI.dll";
  char fileName[32];
};

// The static local is built on first use, so the tables can be reached whatever the order of
// static initialisation.
SensorTables &T()
{
  static SensorTables t;
  return t;
}

// A null module or an ordinal the library does not export gives NULL, which the wrappers test
// before calling.
Slot Bind(HMODULE m, int ordinal) { return m ? GetProcAddress(m, MAKEINTRESOURCEA(ordinal)) : NULL; }

// Read afresh at each call, so a changed model reroutes the wrappers at once.
int Model(void) { return GetXrayDeviceConfig()->sensorModel; }
bool IsClientModel(void) { return Model() == 17; }

// Loads the client on demand. The ordinal must lie in 100..110, as it is turned into an index
// unchecked: 107 reads slot 7.
Slot Client(int ordinal)
{
  if (!T().client) LoadSensorClient();
  return T().client ? T().clientSlots[ordinal - 100] : NULL;
}

/* Calls an entry of type F when bound. */
template <typename F> F As(Slot s) { return (F)(void *)s; }

}  // namespace

void ClearSensorDrvTable(void)
{
  T().drv = DriverTable();
  T().video = VideoTable();
}

void ClearSensorClientTable(void)
{
  for (Slot &s : T().clientSlots) s = NULL;
}

// Takes effect at the next load; a client already loaded stays in use. Null restores the default
// name.
void SetSensorClientFileName(const char *name) { T().clientName = name ? name : "VoviVovI.dll"; }

// The result points into the shared buffer and is overwritten by the next call. Models 4 and 10
// give ".DLL", which LoadSensorDrvTable takes as no driver to load.
const char *SensorDriverFileName(int model)
{
  const char *base = "RVG";
  switch (model) {
  case 9: base = "QXSIDX32"; break;
  case 12: base = "QINGX232"; break;
  case 13: base = "QXPMIN32"; break;
  case 15: base = "QINGX332"; break;
  case 4:
  case 10: base = ""; break;
  default: break;
  }
  snprintf(T().fileName, sizeof T().fileName, "%s.DLL", base);
  return T().fileName;
}

HMODULE SensorDriverModule(void) { return T().driver; }

int LoadSensorClient(void)
{
  SensorTables &t = T();
  if (!t.client) t.client = Zeruda_LoadLibrary(t.clientName.c_str());
  if (!t.client) return 0;
  // Slots are bound again even when the module was already loaded, which restores them after
  // ClearSensorClientTable.
  for (int i = 0; i < 11; ++i) t.clientSlots[i] = Bind(t.client, 100 + i);
  return 1;
}

int IsSensorClientLoaded(void) { return T().client != NULL; }

int UnloadSensorClient(void)
{
  SensorTables &t = T();
  if (t.client) {
    // Slot 3 is entry #103, the close call; it has to run before FreeLibrary, while its code is
    // still mapped.
    if (Slot close = t.clientSlots[3]) As<int(WINAPI *)(void)>(close)();
    FreeLibrary(t.client);
  }
  t.client = NULL;
  ClearSensorClientTable();
  return 1;
}

int LoadSensorDrvTable(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  // Refused when the configuration has a module set or a model outside 1..17.
  if (c->module || c->sensorModel < 1 || c->sensorModel > 17) return 0;
  if (c->sensorModel == 17) return LoadSensorClient();
  SensorTables &t = T();
  // A driver already loaded is kept and only its entries are bound again; the tables are cleared
  // just before a new load.
  if (!t.driver) {
    ClearSensorDrvTable();
    const char *name = SensorDriverFileName(c->sensorModel);
    t.driver = name[0] != '.' ? Zeruda_LoadLibrary(name) : NULL;
    if (!t.driver) {
      LOG(INFO) << "LoadSensorDrvTable : " << name << " cannot be loaded, no sensor";
      return 0;
    }
  }
  HMODULE m = t.driver;
  DriverTable &d = t.drv;
  d.flags = Bind(m, 34);
  d.text = Bind(m, 50);
  // The same ordinal has different meanings by model: #20 is showImage for model 4 but ord20 for
  // models 1 to 3. Binding by model keeps a wrapper from calling an entry with the wrong
  // arguments.
  if (c->sensorModel == 4) {
    d.showImage = Bind(m, 20);
    d.capture = Bind(m, 18);
    d.ord21 = Bind(m, 21);
    d.patient = Bind(m, 9);
  } else if (c->sensorModel <= 3) {
    d.ord8 = Bind(m, 8);
    d.process = Bind(m, 41);
    d.patient = Bind(m, 9);
    d.ord16 = Bind(m, 16);
    d.ord20 = Bind(m, 20);
    d.ord42 = Bind(m, 42);
    d.capture = Bind(m, 18);
    d.setCard = Bind(m, 19);
  }
  d.open = Bind(m, 2);
  d.close = Bind(m, 3);
  d.setParams = Bind(m, 4);
  d.arm = Bind(m, 5);
  d.status = Bind(m, 6);
  d.ord7 = Bind(m, 7);
  d.image = Bind(m, 10);
  d.disarm = Bind(m, 14);
  // Entry #18 is bound here for every driver model and also as capture for models 1 to 4; the two
  // wrappers pass a window or a mode.
  d.acquire = Bind(m, 18);
  // The video entries come from the same module, so unloading the driver invalidates them too.
  VideoTable &v = t.video;
  v.o11 = Bind(m, 11);
  v.o12 = Bind(m, 12);
  v.o15 = Bind(m, 15);
  v.o16 = Bind(m, 16);
  v.o17 = Bind(m, 17);
  v.o19 = Bind(m, 19);
  v.o20 = Bind(m, 20);
  return 1;
}

int LoadVideoPrnTable(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  SensorTables &t = T();
  if (c->videoPrinter < 1 || c->videoPrinter > 3 || t.videoPrinter) return t.videoPrinter != NULL;
  /* the configuration's rules leave no video printer of its own: its
   * entries come from the sensor driver (LoadSensorDrvTable) */
  return 0;
}

// VideoPrnOrd16 then answers 0 until LoadSensorDrvTable binds the entry again.
void ClearVideoPrnOrd16(void) { T().video.o16 = NULL; }

// Makes no closing call to the driver, so the session must be closed beforehand, as
// CloseXrayDevice does. Clearing the table drops pointers into the freed library.
void UnloadXrayDriver(void)
{
  SensorTables &t = T();
  if (t.driver) FreeLibrary(t.driver);
  t.driver = NULL;
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  c->parallelSensor = c->rvgPc = c->cardSensor = 0;
  ClearSensorDrvTable();
  if (t.videoPrinter) FreeLibrary(t.videoPrinter);
  t.videoPrinter = NULL;
}

int IsXraySensorLoaded(void) { return T().driver != NULL; }

int CloseSensorSession(void) { return SensorDrvClose(); }

void CloseXrayDevice(void)
{
  SensorTables &t = T();
  if (t.driver) {
    if (IsClientModel()) {
      if (Slot s = Client(107)) As<void(WINAPI *)(int)>(s)(0);
    } else {
      // Disarm and close go through the driver table and so must come before UnloadXrayDriver
      // empties it.
      SensorDrvDisarm();
    }
    SensorDrvClose();
    UnloadXrayDriver();
    GetXrayDeviceConfig()->rvgPc = 0;
    XraySessionOpen = 0;
  }
  // Model 17 loads the client without a driver, so the block above is skipped and the client is
  // closed and freed here.
  if (t.client) UnloadSensorClient();
}

// A loaded driver is not opened again; it just receives the parameter word once more. Without one,
// the configuration is read before the device is opened, since it selects the model.
int ReopenXrayDevice(void)
{
  if (!T().driver) {
    LoadXrayDeviceConfig();
    OpenXrayDevice();
  } else if (!IsClientModel()) {
    SensorDrvSetParams(GetXrayDeviceConfig()->paramWord);
  }
  return 1;
}

/* ---- wrappers ---- */

int SensorDrvOpen(HWND mainWnd)
{
  if (IsClientModel()) {
    Slot s = Client(100);
    return s ? As<int(WINAPI *)(HWND)>(s)(mainWnd) : 0;
  }
  return T().drv.open ? As<int(WINAPI *)(HWND)>(T().drv.open)(mainWnd) : 0;
}

// For the client, closing also unloads the library; a later wrapper call loads it again through
// Client.
int SensorDrvClose(void)
{
  if (IsClientModel()) {
    if (Slot s = Client(103)) As<int(WINAPI *)(void)>(s)();
    UnloadSensorClient();
    return 1;
  }
  return T().drv.close ? As<int(WINAPI *)(void)>(T().drv.close)() : 0;
}

int SensorDrvSetParams(uint16_t word)
{
  // The client has no such entry here, so the call reports success and the word is ignored.
  if (IsClientModel()) return 1;
  return T().drv.setParams ? As<int(WINAPI *)(uint16_t)>(T().drv.setParams)(word) : 0;
}

// Returns 1 even when no arm entry is bound, so the result does not show that the sensor was
// armed.
int SensorDrvArm(void)
{
  if (IsClientModel()) {
    if (Slot s = Client(107)) As<void(WINAPI *)(int)>(s)(1);
    return 1;
  }
  if (T().drv.arm) As<void(WINAPI *)(void)>(T().drv.arm)();
  return 1;
}

int SensorDrvGetStatus(void)
{
  if (IsClientModel()) {
    Slot s = Client(101);
    // Only an answer of exactly 1 means ready; other values become 0.
    return s && As<int(WINAPI *)(void)>(s)() == 1 ? SENSOR_STATUS_READY : 0;
  }
  // Only the low 16 bits count, with their sign: 0xFFFF becomes -1.
  return T().drv.status ? (int16_t)As<int(WINAPI *)(void)>(T().drv.status)() : 0;
}

HDIB SensorDrvGetImage(void)
{
  if (IsClientModel()) {
    Slot s = Client(102);
    return s ? As<HDIB(WINAPI *)(void)>(s)() : NULL;
  }
  return T().drv.image ? As<HDIB(WINAPI *)(void)>(T().drv.image)() : NULL;
}

void SensorDrvDisarm(void)
{
  if (IsClientModel()) {
    if (Slot s = Client(107)) As<void(WINAPI *)(int)>(s)(0);
    return;
  }
  if (T().drv.disarm) As<void(WINAPI *)(void)>(T().drv.disarm)();
}

int SensorDrvAcquire(HWND target)
{
  // The client offers no acquisition into a window, so callers get 0, the same as with an unbound
  // entry.
  if (IsClientModel()) return 0;
  return T().drv.acquire ? As<int(WINAPI *)(HWND)>(T().drv.acquire)(target) : 0;
}

HDIB SensorDrvCapture(int mode)
{
  if (IsClientModel()) return NULL;
  return T().drv.capture ? As<HDIB(WINAPI *)(int)>(T().drv.capture)(mode) : NULL;
}

int SensorDrvOrd8(int option)
{
  if (!IsClientModel() && T().drv.ord8) As<void(WINAPI *)(int32_t)>(T().drv.ord8)(option);
  return 1;
}

void SensorDrvSetPatient(const char *name)
{
  if (!IsClientModel() && T().drv.patient) As<void(WINAPI *)(const char *)>(T().drv.patient)(name);
}

// Bound for models 1 to 3 only; elsewhere the result is 0 and the picture, record and values are
// left untouched.
int SensorDrvProcessImage(HDIB dib, int16_t filter, int32_t zoomActive, int16_t regionLeft, int16_t regionTop, RadioInfo *record,
                          uint8_t *acquisitionValues, int reserved)
{
  if (IsClientModel() || !T().drv.process) return 0;
  return As<int(WINAPI *)(HDIB, int16_t, int32_t, int16_t, int16_t, RadioInfo *, uint8_t *, int)>(T().drv.process)(
      dib, filter, zoomActive, regionLeft, regionTop, record, acquisitionValues, reserved);
}

int SensorDrvOrd16(void)
{
  if (IsClientModel() || !T().drv.ord16) return 0;
  return As<int(WINAPI *)(void)>(T().drv.ord16)();
}

int SensorDrvOrd42(HDIB dib, int slot, void *state)
{
  if (IsClientModel() || !T().drv.ord42) return 0;
  return As<int(WINAPI *)(HDIB, int, void *)>(T().drv.ord42)(dib, slot, state);
}

// Nothing is returned, so a caller cannot tell whether the driver took the settings; only models 1
// to 3 bind this entry.
void SensorDrvSetCard(int model, int card, int io, int irq, int interlace, int hertz)
{
  if (!IsClientModel() && T().drv.setCard)
    As<void(WINAPI *)(int, int, int, int, int, int)>(T().drv.setCard)(model, card, io, irq, interlace, hertz);
}

int SensorDrvOrd20(void)
{
  if (IsClientModel() || !T().drv.ord20) return 0;
  return As<int(WINAPI *)(void)>(T().drv.ord20)();
}

// Only model 4 binds this entry; 0 tells the caller that nothing was shown by the driver.
int SensorDrvShowImage(HWND workspace, HDIB dib, int width, int height, RadioInfo *record)
{
  if (IsClientModel() || !T().drv.showImage) return 0;
  return As<int(WINAPI *)(HWND, HDIB, int, int, RadioInfo *)>(T().drv.showImage)(workspace, dib, width, height, record);
}

int SensorDrvGetFlags(int8_t *flags)
{
  // The result is 1 in every case. The flags are preset to -128, which is what remains when no
  // entry answers.
  if (!flags) return 1;
  *flags = (int8_t)0x80;
  if (IsClientModel()) {
    // Shifts the client's 0..255 into the signed byte: 0 gives -128, 5 gives -123 and 255 gives
    // 127.
    if (Slot s = Client(104)) *flags = (int8_t)(As<int(WINAPI *)(void)>(s)() - 128);
    return 1;
  }
  if (T().drv.flags) As<void(WINAPI *)(int8_t *)>(T().drv.flags)(flags);
  return 1;
}

HGLOBAL GetSensorText(void)
{
  if (IsClientModel()) {
    Slot s = Client(110);
    const wchar_t *w = s ? As<const wchar_t *(WINAPI *)(void)>(s)() : NULL;
    if (!w || !w[0]) return NULL;
    size_t n = wcslen(w);
    // Allows two bytes per character plus a terminator. With n = 5 the block has 12 bytes and the
    // conversion may use 11; as n leaves out the terminator, the zeroed block supplies it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * n + 2);
    if (!block) return NULL;
    char *text = (char *)GlobalLock(block);
    WideCharToMultiByte(CP_ACP, 0, w, (int)n, text, (int)(2 * n + 1), NULL, NULL);
    GlobalUnlock(block);
    // The new block is not kept here, so freeing it falls to the caller.
    return block;
  }
  return T().drv.text ? As<HGLOBAL(WINAPI *)(void)>(T().drv.text)() : NULL;
}

void VideoPrnOrd11(HDIB dib, int width, int height, void *a, void *b)
{
  if (!IsClientModel() && T().video.o11) As<void(WINAPI *)(HDIB, int, int, void *, void *)>(T().video.o11)(dib, width, height, a, b);
}
void VideoPrnOrd12(void *a, void *b)
{
  if (!IsClientModel() && T().video.o12) As<void(WINAPI *)(void *, void *)>(T().video.o12)(a, b);
}
// A 0 can be the entry's own answer or mean that none is bound.
int VideoPrnOrd15(void *a, void *b)
{
  return !IsClientModel() && T().video.o15 ? As<int(WINAPI *)(void *, void *)>(T().video.o15)(a, b) : 0;
}
int VideoPrnOrd16(int32_t value)
{
  return !IsClientModel() && T().video.o16 ? As<int(WINAPI *)(int32_t)>(T().video.o16)(value) : 0;
}
int VideoPrnOrd17(void *a, void *b, void *c)
{
  return !IsClientModel() && T().video.o17 ? As<int(WINAPI *)(void *, void *, void *)>(T().video.o17)(a, b, c) : 0;
}
int VideoPrnOrd19(HDIB a, int aw, int ah, HDIB b, int bw, int bh, int v1, int v2, int v3)
{
  // Ordinal 19 also serves SensorDrvSetCard on models 1 to 3, with six integers instead of these
  // nine arguments.
  if (IsClientModel() || !T().video.o19) return 0;
  return As<int(WINAPI *)(HDIB, int, int, HDIB, int, int, int, int, int)>(T().video.o19)(a, aw, ah, b, bw, bh, v1, v2, v3);
}
void VideoPrnOrd20(HDIB dib, int v1, int v2, int v3, int v4)
{
  // Ordinal 20 is shared with SensorDrvOrd20 and SensorDrvShowImage, each with its own argument
  // list, so the model decides which call fits.
  if (!IsClientModel() && T().video.o20) As<void(WINAPI *)(HDIB, int, int, int, int)>(T().video.o20)(dib, v1, v2, v3, v4);
}
int VideoPrnOrd21(HDIB a, int aw, int ah, HDIB b, int bw, int bh, int v1, int v2, int v3, int v4)
{
  if (IsClientModel() || !T().video.o21) return 0;
  return As<int(WINAPI *)(HDIB, int, int, HDIB, int, int, int, int, int, int)>(T().video.o21)(a, aw, ah, b, bw, bh, v1, v2, v3, v4);
}
