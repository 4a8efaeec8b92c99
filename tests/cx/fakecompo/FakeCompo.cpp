/* The tests' .NET component: an in-process COM server of the component's
 * class (FakeCompo.h). Built for the tests only; the program never carries
 * it. It stays loaded once loaded (DllCanUnloadNow answers S_FALSE), so that
 * its journal outlives the objects. */
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "CX/CompoV3NetManager.h"
#include "tests/cx/fakecompo/FakeCompo.h"

namespace {

// Serves a COM class whose answers come from a script and whose calls land in a journal, both held
// in globals that the named exports read and write. COM reaches it through the registry keys
// written by DllRegisterServer, then DllGetClassObject and the factory, which makes a Component.
// The component records a call before returning the scripted HRESULT, and contains the connection
// point where clients attach their sinks. Component and act objects raise a shared live count when
// built and lower it on their last Release, which lets a test detect a leaked reference.
HMODULE g_module;
FakeCompoScript g_script = {S_OK, S_OK, 0, 0, {}};
FakeCompoCall g_calls[FAKE_COMPO_CALLS];
int g_count;
// Not reset by a new script, since objects may be alive across it.
LONG g_objects;
int g_advised, g_unadvised, g_connectedDuringShow;

// The caller owns the returned string. It serves the act fields, at most 32 bytes long, so the
// 255-character limit is not reached.
BSTR Wide(const char *text)
{
  wchar_t wide[256] = L"";
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 255);
  return SysAllocString(wide);
}

void Record(int method, std::initializer_list<BSTR> texts, std::initializer_list<int32_t> numbers)
{
  // Calls past the 32nd are dropped and the count stays at 32.
  if (g_count >= FAKE_COMPO_CALLS) return;
  FakeCompoCall &c = g_calls[g_count++];
  // The slot may hold a call from before the last script, as a reset only sets the count to 0.
  memset(&c, 0, sizeof c);
  c.method = method;
  for (BSTR t : texts) {
    if (c.textCount >= FAKE_COMPO_TEXTS) break;
    // A null string leaves an empty text, so this mark is what tells it from a string that was
    // sent empty.
    c.nullText[c.textCount] = t == NULL;
    // One byte less than the buffer is offered, so the last zero from memset remains as
    // terminator.
    if (t) WideCharToMultiByte(CP_ACP, 0, t, -1, c.texts[c.textCount], FAKE_COMPO_TEXT - 1, NULL, NULL);
    c.textCount++;
  }
  for (int32_t n : numbers)
    if (c.numberCount < 4) c.numbers[c.numberCount++] = n;
}

/* One reference less; the last one deletes the object. */
template <typename T>
ULONG ReleaseCounted(LONG *ref, T *self)
{
  // The result is kept in a local because ref lies inside the object, which may be deleted before
  // the return.
  const LONG n = InterlockedDecrement(ref);
  if (n == 0) {
    InterlockedDecrement(&g_objects);
    delete self;
  }
  return n;
}

/* The four IDispatch methods nobody calls here. */
#define NO_DISPATCH                                                                                            \
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *n) override                                                 \
  {                                                                                                            \
    if (n) *n = 0;                                                                                             \
    return S_OK;                                                                                               \
  }                                                                                                            \
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }              \
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; } \
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override \
  {                                                                                                            \
    return E_NOTIMPL;                                                                                          \
  }

/* A radio act, or a plain object that lacks the radio-act interface. */
class ActeObject : public IActeRadioNet {
 public:
  virtual ~ActeObject() {}
  // The first reference belongs to whoever called new. The data is copied, so a later script does
  // not change acts already handed out.
  explicit ActeObject(const FakeCompoActe &data) : ref_(1), data_(data) { InterlockedIncrement(&g_objects); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    // A plain act still answers IDispatch, which lets it sit in the array and be refused only when
    // the client asks for the radio-act interface.
    if (iid == IID_IUnknown || iid == IID_IDispatch || (iid == IID_IActeRadioNet && !data_.plain)) {
      *out = static_cast<IActeRadioNet *>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&ref_); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCounted(&ref_, this); }
  NO_DISPATCH
  HRESULT STDMETHODCALLTYPE get_CodeCCAM(BSTR *code) override { return Text(data_.code, code); }
  HRESULT STDMETHODCALLTYPE put_CodeCCAM(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Dents(BSTR *dents) override { return Text(data_.dents, dents); }
  HRESULT STDMETHODCALLTYPE put_Dents(BSTR) override { return E_NOTIMPL; }
  // Any nonzero value becomes VARIANT_TRUE, which is -1 and not 1.
  HRESULT STDMETHODCALLTYPE get_NonRembourse(VARIANT_BOOL *nr) override
  {
    *nr = data_.nonRembourse ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NonRembourse(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Valeur1(LONG *v) override
  {
    *v = data_.valeur1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Valeur1(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Valeur2(LONG *v) override
  {
    *v = data_.valeur2;
    return S_OK;
  }

 private:
  static HRESULT Text(const char *text, BSTR *out)
  {
    *out = Wide(text);
    return S_OK;
  }
  LONG ref_;
  FakeCompoActe data_;
};

class Component;

/* The events connection point: up to four sinks. Its references are the
 * component's. */
class EventsPoint : public IConnectionPoint {
 public:
  // Takes no reference on the owner: the point is a member of it, and such a reference would keep
  // the component's count from reaching 0.
  explicit EventsPoint(Component *owner) : owner_(owner) { memset(sinks_, 0, sizeof sinks_); }
  // Lets go of the sinks still connected when the component dies.
  ~EventsPoint()
  {
    for (IUnknown *s : sinks_)
      if (s) s->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
      *out = static_cast<IConnectionPoint *>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The bodies stand after Component, whose full definition they need.
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID *iid) override
  {
    *iid = IID_ICompoV3NetEvents;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer **out) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown *sink, DWORD *cookie) override
  {
    // A scripted refusal comes first: no sink is held and g_advised does not move.
    if (FAILED(g_script.adviseAnswer)) return g_script.adviseAnswer;
    if (!sink || !cookie) return E_POINTER;
    // Takes the first free slot and returns its index plus 1, so 0 is not a valid cookie. With
    // slots 0 and 1 in use, the next sink gets cookie 3; a fifth sink is refused.
    for (int i = 0; i < 4; i++)
      if (!sinks_[i]) {
        sinks_[i] = sink;
        sink->AddRef();
        *cookie = i + 1;
        g_advised++;
        return S_OK;
      }
    return CONNECT_E_ADVISELIMIT;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
  {
    // Counted before the cookie is checked, so a call with a wrong cookie counts too.
    g_unadvised++;
    if (cookie < 1 || cookie > 4 || !sinks_[cookie - 1]) return CONNECT_E_NOCONNECTION;
    sinks_[cookie - 1]->Release();
    sinks_[cookie - 1] = NULL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections **) override { return E_NOTIMPL; }
  int Connected() const
  {
    int n = 0;
    for (IUnknown *s : sinks_) n += s != NULL;
    return n;
  }

 private:
  Component *owner_;
  IUnknown *sinks_[4];
};

class Component : public ICompoV3Net, public IConnectionPointContainer {
 public:
  virtual ~Component() {}
  // The point only stores the pointer here, so passing it before construction has finished does no
  // harm.
  Component() : ref_(1), point_(this) { InterlockedIncrement(&g_objects); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    // The two bases have separate interface pointers, so the cast chooses the right one. IUnknown
    // must go through the same base on every request, because COM compares that pointer to tell
    // whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ICompoV3Net)
      *out = static_cast<ICompoV3Net *>(this);
    else if (iid == IID_IConnectionPointContainer)
      *out = static_cast<IConnectionPointContainer *>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&ref_); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCounted(&ref_, this); }
  NO_DISPATCH

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    if (iid != IID_ICompoV3NetEvents) return CONNECT_E_NOCONNECTION;
    *out = &point_;
    // This reference lands on the component, which therefore stays alive while a client holds its
    // connection point.
    point_.AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetActesRadio(BSTR id, SAFEARRAY **out) override
  {
    // Recorded before any early return, so failed calls appear in the journal as well.
    Record(7, {id}, {});
    *out = NULL;
    // With nullArray set, a success code goes out together with a null array.
    if (FAILED(g_script.answer) || g_script.nullArray) return g_script.answer;
    SAFEARRAY *array = SafeArrayCreateVector(VT_DISPATCH, 0, g_script.acteCount);
    for (LONG i = 0; i < g_script.acteCount; i++) {
      ActeObject *a = new ActeObject(g_script.actes[i]);
      // The array takes the interface pointer itself through an untyped parameter, so the
      // conversion to IDispatch must be made here.
      IDispatch *d = a;
      // Storing the element adds a reference. The act goes from 1 to 2, then back to 1 with the
      // Release below, so destroying the array deletes it unless a client kept a reference.
      SafeArrayPutElement(array, &i, d);
      a->Release();
    }
    *out = array;
    return g_script.answer;
  }
  HRESULT STDMETHODCALLTYPE ShowAccountWizard(BSTR t) override { return Answer(8, {t}, {}); }
  HRESULT STDMETHODCALLTYPE get_SignatureInterface(IDispatch **out) override
  {
    Record(9, {}, {});
    // The signature is an act without its radio interface. Its first reference passes to the
    // caller, and the live count stays one higher until that is released.
    FakeCompoActe plain = {};
    plain.plain = 1;
    *out = FAILED(g_script.answer) ? NULL : new ActeObject(plain);
    return g_script.answer;
  }
  HRESULT STDMETHODCALLTYPE ShowOnlineConnection(BSTR t) override { return Answer(10, {t}, {}); }
  HRESULT STDMETHODCALLTYPE NotifyAgendaStart(BSTR t) override { return Answer(11, {t}, {}); }
  HRESULT STDMETHODCALLTYPE PassText(BSTR t) override { return Answer(12, {t}, {}); }
  HRESULT STDMETHODCALLTYPE SendPdfDocument(BSTR a, BSTR b, BSTR c, LONG n, BSTR d) override
  {
    return Answer(13, {a, b, c, d}, {n});
  }
  HRESULT STDMETHODCALLTYPE RefreshPatient(void) override { return Answer(14, {}, {}); }
  HRESULT STDMETHODCALLTYPE ShowWelcome(void) override { return Answer(15, {}, {}); }
  HRESULT STDMETHODCALLTYPE ShowOnlineService(BSTR t) override { return Answer(16, {t}, {}); }
  HRESULT STDMETHODCALLTYPE ShowSuiviTP(LONG p, BSTR a, BSTR b, LONG n) override
  {
    // Read during the call, the only moment that shows whether the client connected before the
    // window and not after it.
    g_connectedDuringShow = point_.Connected();
    return Answer(17, {a, b}, {p, n});
  }
  HRESULT STDMETHODCALLTYPE ShowQMedical(LONG a, LONG b) override
  {
    g_connectedDuringShow = point_.Connected();
    return Answer(18, {}, {a, b});
  }
  HRESULT STDMETHODCALLTYPE PassTexts(BSTR a, BSTR b) override { return Answer(19, {a, b}, {}); }
  HRESULT STDMETHODCALLTYPE PassNumber(LONG n) override { return Answer(20, {}, {n}); }

 private:
  // Shared by the methods that have nothing to hand back but the HRESULT.
  HRESULT Answer(int method, std::initializer_list<BSTR> texts, std::initializer_list<int32_t> numbers)
  {
    Record(method, texts, numbers);
    return g_script.answer;
  }
  LONG ref_;
  EventsPoint point_;
};

// The point has no count of its own; its lifetime is the component's.
ULONG STDMETHODCALLTYPE EventsPoint::AddRef() { return owner_->AddRef(); }
ULONG STDMETHODCALLTYPE EventsPoint::Release() { return owner_->Release(); }
HRESULT STDMETHODCALLTYPE EventsPoint::GetConnectionPointContainer(IConnectionPointContainer **out)
{
  *out = owner_;
  owner_->AddRef();
  return S_OK;
}

// A single static object, so its counts are constants and QueryInterface adds no reference.
class Factory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
  {
    if (!out) return E_POINTER;
    *out = NULL;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown *outer, REFIID iid, void **out) override
  {
    if (outer) return CLASS_E_NOAGGREGATION;
    Component *c = new Component();
    const HRESULT hr = c->QueryInterface(iid, out);
    // Drops the creator's reference. After a successful query the count goes from 2 to 1, held by
    // the caller; after a refused one it reaches 0 and the component is deleted.
    c->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
Factory g_factory;

const char *ClsidKey(char *out, size_t size)
{
  // A GUID in text form takes 38 characters with its braces, 39 with the terminator.
  wchar_t wide[40];
  StringFromGUID2(CLSID_CompoV3Net, wide, 40);
  char id[40];
  WideCharToMultiByte(CP_ACP, 0, wide, -1, id, sizeof id, NULL, NULL);
  snprintf(out, size, "CLSID\\%s", id);
  return out;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  // Kept so that registration can write this DLL's own path.
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void **out)
{
  if (clsid != CLSID_CompoV3Net) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, out);
}

HRESULT WINAPI DllCanUnloadNow(void) { return S_FALSE; }

HRESULT WINAPI DllRegisterServer(void)
{
  char key[128], server[160], path[MAX_PATH];
  ClsidKey(key, sizeof key);
  snprintf(server, sizeof server, "%s\\InprocServer32", key);
  GetModuleFileNameA(g_module, path, sizeof path);
  HKEY h;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, server, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL) != ERROR_SUCCESS)
    return SELFREG_E_CLASS;
  RegSetValueExA(h, NULL, 0, REG_SZ, (const BYTE *)path, (DWORD)strlen(path) + 1);
  // The size counts the terminator: 9 letters plus 1. With this model a client on a
  // single-threaded apartment thread gets the component directly, without a proxy.
  RegSetValueExA(h, "ThreadingModel", 0, REG_SZ, (const BYTE *)"Apartment", 10);
  RegCloseKey(h);
  return S_OK;
}

HRESULT WINAPI DllUnregisterServer(void)
{
  char key[128];
  ClsidKey(key, sizeof key);
  // Removes the key with its subkeys. The result is ignored, so unregistering twice still answers
  // S_OK.
  RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
  return S_OK;
}

// Returns the journal itself and not a copy, so entries must be copied out before the next script
// lets them be overwritten.
const FakeCompoCall *WINAPI FakeCompo_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

// Copies the script, so the caller may change or drop its own afterwards; a change takes effect
// when it is sent again.
void WINAPI FakeCompo_Script(const FakeCompoScript *script)
{
  g_script = *script;
  g_count = 0;
  g_advised = g_unadvised = g_connectedDuringShow = 0;
}

void WINAPI FakeCompo_State(FakeCompoState *out)
{
  out->callCount = g_count;
  out->objects = (int)g_objects;
  out->advised = g_advised;
  out->unadvised = g_unadvised;
  out->connectedDuringShow = g_connectedDuringShow;
}

}  // extern "C"
