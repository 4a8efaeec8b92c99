/* The COM server's exports: class objects for the two classes and the
 * registration entries regsvr32 calls. */
#include "maker/TalvoAx/TalvoAx.h"

#include <objbase.h>
#include <olectl.h>
#include <stdio.h>

namespace {

// Serves two COM classes from one static factory and writes or removes their registry entries. A
// class request is matched against the class table and answered with the factory, which creates
// the same plain object for either class. The module handle saved at process attach gives
// registration the path it writes. Live objects, factory references and server locks share one
// counter, and the module may unload only when it is zero.
HINSTANCE g_module;
LONG g_locks;

class Control : public IUnknown {
 public:
  Control() { InterlockedIncrement(&g_locks); }
  virtual ~Control() { InterlockedDecrement(&g_locks); }
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
      *out = static_cast<IUnknown *>(this);
      AddRef();
      return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
  STDMETHODIMP_(ULONG) Release() override
  {
    // The count is kept in a local because the object may be gone by the time it is returned.
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return n;
  }

 private:
  // A new object starts with its creator's reference, which CreateInstance gives back.
  LONG refs_ = 1;
};

class Factory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory *>(this);
      AddRef();
      return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
  }
  /* Static objects: the counts only keep the module loaded. */
  STDMETHODIMP_(ULONG) AddRef() override { InterlockedIncrement(&g_locks); return 2; }
  STDMETHODIMP_(ULONG) Release() override { InterlockedDecrement(&g_locks); return 1; }
  STDMETHODIMP CreateInstance(IUnknown *outer, REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    if (outer) return CLASS_E_NOAGGREGATION;
    Control *c = new Control();
    HRESULT hr = c->QueryInterface(iid, out);
    // Drops the creation reference: after a successful query the caller's reference remains, after
    // a failed one the count reaches 0 and the object deletes itself.
    c->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override
  {
    if (lock) InterlockedIncrement(&g_locks);
    else InterlockedDecrement(&g_locks);
    return S_OK;
  }
};

// Being static, it is never deleted by Release, whatever the count.
Factory g_factory;

struct ClassEntry {
  const CLSID *clsid;
  const char *progId;
  const char *description;
};
// Registration, removal and class lookup all loop over this table, so a class added here is
// covered by all three.
const ClassEntry kClasses[] = {
    {&CLSID_TalvoAxFirst, TALVOAX_PROGID_FIRST, "Talvo ActiveX control 1"},
    {&CLSID_TalvoAxSecond, TALVOAX_PROGID_SECOND, "Talvo ActiveX control 2"},
};

void ClsidText(const CLSID &id, char *out, size_t size)
{
  snprintf(out, size, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned long)id.Data1, id.Data2,
           id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
           id.Data4[7]);
}

bool SetKey(const char *path, const char *name, const char *value)
{
  HKEY key;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, NULL, 0, KEY_WRITE, NULL, &key, NULL) != ERROR_SUCCESS)
    return false;
  // A null name sets the key's default value; the size includes the terminating zero, as REG_SZ
  // data requires.
  LONG r = RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)value, (DWORD)strlen(value) + 1);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH) {
    // DllRegisterServer needs this handle to find the DLL's own path; a null handle would name the
    // host program instead.
    g_module = inst;
    DisableThreadLibraryCalls(inst);
  }
  return TRUE;
}

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID iid, void **out)
{
  if (!out) return E_POINTER;
  *out = NULL;
  // Both classes get the same factory, so the requested class no longer matters once it is found
  // here.
  for (const ClassEntry &c : kClasses)
    if (IsEqualCLSID(clsid, *c.clsid)) return g_factory.QueryInterface(iid, out);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT __stdcall DllCanUnloadNow(void) { return g_locks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT __stdcall DllRegisterServer(void)
{
  char module[MAX_PATH];
  if (!GetModuleFileNameA(g_module, module, sizeof module)) return SELFREG_E_CLASS;
  for (const ClassEntry &c : kClasses) {
    char id[64], path[160];
    ClsidText(*c.clsid, id, sizeof id);
    snprintf(path, sizeof path, "CLSID\\%s", id);
    bool ok = SetKey(path, NULL, c.description);
    snprintf(path, sizeof path, "CLSID\\%s\\InprocServer32", id);
    // COM reads the DLL's path from this key's default value, and "Apartment" has it create the
    // objects in a single-threaded apartment. After a failed write, `ok` skips the remaining ones.
    ok = ok && SetKey(path, NULL, module) && SetKey(path, "ThreadingModel", "Apartment");
    snprintf(path, sizeof path, "CLSID\\%s\\ProgID", id);
    ok = ok && SetKey(path, NULL, c.progId);
    ok = ok && SetKey(c.progId, NULL, c.description);
    snprintf(path, sizeof path, "%s\\CLSID", c.progId);
    ok = ok && SetKey(path, NULL, id);
    // Stops at the first class that fails; keys already written stay in place.
    if (!ok) return SELFREG_E_CLASS;
  }
  return S_OK;
}

extern "C" HRESULT __stdcall DllUnregisterServer(void)
{
  for (const ClassEntry &c : kClasses) {
    char id[64], path[160];
    ClsidText(*c.clsid, id, sizeof id);
    snprintf(path, sizeof path, "CLSID\\%s", id);
    // Removes the whole tree, including InprocServer32 and ProgID. Results are ignored, so
    // removing classes that are not registered still answers S_OK.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, path);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, c.progId);
  }
  return S_OK;
}
