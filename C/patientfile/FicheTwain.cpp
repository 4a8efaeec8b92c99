/* The TWAIN wrapper "qtwain32.dll": its source chosen (entry 100) or a
 * picture acquired (entry 101), the library loaded for the call and freed
 * after it. Without the library or its entry nothing happens. */
#include "C/patientfile/FicheDocuments.h"

#include "C/frame/Log.h"

namespace {
typedef int(WINAPI *TwainSelectFn)(HWND owner, const char *caption, int reserved);
typedef HGLOBAL(WINAPI *TwainAcquireFn)(HWND owner, const char *caption, int reserved);

FARPROC Entry(HMODULE lib, int ordinal) { return lib ? GetProcAddress(lib, MAKEINTRESOURCEA(ordinal)) : NULL; }
}  // namespace

int TwainSelectSource(HWND owner, const char *caption)
{
  HMODULE lib = LoadLibraryA("qtwain32.dll");
  TwainSelectFn select = (TwainSelectFn)(void *)Entry(lib, 100);
  const int answer = select ? select(owner, caption, 0) : 0;
  if (lib) FreeLibrary(lib);
  return answer;
}

HGLOBAL TwainAcquire(HWND owner, const char *caption)
{
  HMODULE lib = LoadLibraryA("qtwain32.dll");
  TwainAcquireFn acquire = (TwainAcquireFn)(void *)Entry(lib, 101);
  HGLOBAL image = acquire ? acquire(owner, caption, 0) : NULL;
  if (lib) FreeLibrary(lib);
  if (!acquire) LOG(INFO) << "TwainAcquire : no TWAIN wrapper";
  return image;
}
