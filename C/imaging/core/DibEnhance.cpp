/* The binding to the enhancement library "QX_VaRoz_Temp.dll": loaded on the
 * first call that needs it, each entry looked up by name once; both kept for
 * the run. A missing library or entry makes its step answer 0. */
#include "C/imaging/core/DibTone.h"

#include "C/frame/Log.h"
#include "C/frame/Scoped.h"

#include <string>

namespace {

// Runs a picture through an external library whose entries are resolved on demand. A public
// operation starts with Init, calls the work entries and, when they succeed, lets CopyRows pass
// locked pixel rows to the copy entry before Close. The work entries receive only numbers, so they
// depend on the Init before them. Module and entry pointers sit in one Binding shared by all calls
// until SetEnhancementLibraryName resets it.
typedef int(WINAPI *InitFn)(HGLOBAL);
typedef int(WINAPI *ResampleFn)(int32_t, int32_t);
typedef int(WINAPI *EnhancementFn)(int32_t, int32_t, int32_t, int32_t, float);
typedef int(WINAPI *ContrastFn)(int32_t, int32_t, int32_t, int32_t);
typedef int(WINAPI *CopyFn)(void *, int32_t);
typedef int(WINAPI *CloseFn)(void);

struct Binding {
  std::string fileName = "QX_VaRoz_Temp.dll";
  HMODULE module = NULL;
  bool tried = false;
  FARPROC entries[6] = {};
  bool looked[6] = {};
};

Binding &GetBinding()
{
  static Binding b;
  return b;
}

// These values index kNames, entries and looked alike, so a new entry needs the same position in
// each and longer arrays.
enum { E_INIT, E_RESAMPLE, E_ENHANCEMENT, E_CONTRAST, E_COPY, E_CLOSE };
const char *const kNames[6] = {"VaRoz_Initialize_Handle", "VaRoz_Resample", "VaRoz_Enhancement", "VaRoz_Contrast", "VaRoz_Copy", "VaRoz_Close"};

FARPROC Entry(int which)
{
  Binding &b = GetBinding();
  if (!b.tried) {
    // Set before the load, so a failed load is tried and logged once, not on every call.
    b.tried = true;
    b.module = LoadLibraryA(b.fileName.c_str());
    if (!b.module) LOG(INFO) << "DibEnhance : " << b.fileName << " not loaded";
  }
  if (!b.module) return NULL;
  if (!b.looked[which]) {
    b.looked[which] = true;
    b.entries[which] = GetProcAddress(b.module, kNames[which]);
  }
  return b.entries[which];
}

// Only the low 16 bits count: 65536 becomes 0, a failure, while 65535 becomes -1, which still
// passes as success.
int Status(int v) { return (int16_t)v; }

int Init(HDIB dib)
{
  InitFn f = (InitFn)(void *)Entry(E_INIT);
  return f ? Status(f(dib)) : 0;
}

int CopyRows(HDIB dib)
{
  CopyFn f = (CopyFn)(void *)Entry(E_COPY);
  uint8_t *rows = DibLockBits(dib);
  int r = f && rows ? Status(f(rows, 1)) : 0;
  DibUnlock(dib);
  return r;
}

void Close()
{
  CloseFn f = (CloseFn)(void *)Entry(E_CLOSE);
  if (f) f();
}

/* An 8-bit picture whose colour count is 0 says 256, as the library wants. */
void SayColours(HDIB dib)
{
  ScopedGlobalLock lock(dib);
  BITMAPINFOHEADER *h = (BITMAPINFOHEADER *)lock.Get();
  if (h && h->biBitCount == 8 && h->biClrUsed == 0) h->biClrUsed = 256;
}

}  // namespace

void SetEnhancementLibraryName(const char *fileName)
{
  Binding &b = GetBinding();
  // Pointers looked up in the old module die with it, so the whole Binding is reset and the next
  // call loads afresh; a null name restores the default.
  if (b.module) FreeLibrary(b.module);
  b = Binding();
  if (fileName) b.fileName = fileName;
}

int DibSharpenEnhance(HDIB dib, float strength, int gate1, int gate2)
{
  if (gate1 == 0 && gate2 == 0) return 0;
  if (!dib) return 0;
  SayColours(dib);
  if (!Init(dib)) return 0;
  EnhancementFn f = (EnhancementFn)(void *)Entry(E_ENHANCEMENT);
  int status = f ? Status(f(0, 0, 0, 2, strength)) : 0;
  if (status) CopyRows(dib);
  Close();
  return status;
}

int DibEnhancePreset(HDIB dib, float strength, int level, int preset, int kind, int class1, int class2)
{
  if (!dib) return 0;
  SayColours(dib);
  int status = Init(dib);
  if (!status) return 0;
  // With level or strength 0 this step is skipped and status keeps Init's answer, so the contrast
  // step and the copy can still run.
  if (level != 0 && strength != 0) {
    EnhancementFn f = (EnhancementFn)(void *)Entry(E_ENHANCEMENT);
    status = f ? Status(f(kind, class1, class2, level, strength)) : 0;
  }
  if (status && preset) {
    ContrastFn f = (ContrastFn)(void *)Entry(E_CONTRAST);
    status = f ? Status(f(kind, class1, class2, preset)) : 0;
  }
  if (status) CopyRows(dib);
  Close();
  return status;
}

int DibResampleExternal(HDIB source, HDIB target)
{
  if (!source || !target || !Init(source)) return 0;
  ResampleFn f = (ResampleFn)(void *)Entry(E_RESAMPLE);
  int status = f ? Status(f(DibWidth(target), DibHeight(target))) : 0;
  if (!status) return 0;
  CopyRows(target);
  Close();
  return status;
}
