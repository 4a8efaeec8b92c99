/* The .NET component client. */
#include "CX/CompoV3NetManager.h"

#include <ocidl.h>
#include <stdio.h>

#include "C/frame/BstrText.h"
#include "C/frame/Log.h"

namespace {

// Forwards the program's calls to the .NET component through one interface pointer, net_, null
// until creation succeeds and again after Release. While it is null, the forwarding calls return
// without reaching COM. Otherwise they convert any texts, make the COM call and pass the HRESULT
// to Answer, which raises TalvoComError with this interface on failure. The two windows that
// report events also hold an EventsConnection around the call, and the radio acts are copied from
// a SAFEARRAY into a block that the caller frees.
int Answer(HRESULT hr) { return ComAnswer(hr, IID_ICompoV3Net); }

std::string HexCode(HRESULT hr)
{
  char code[16];
  snprintf(code, sizeof code, "0x%08lX", (unsigned long)hr);
  return code;
}

/* The caller's sink connected to the component's events for the life of
 * one call (the component's window is shown and closed within it). */
class EventsConnection {
 public:
  // hr_ starts as E_POINTER, so a null component or sink already reads as a failure. point_ stays
  // set only once Advise has succeeded, which is what Connected tests.
  EventsConnection(IUnknown *component, IUnknown *sink) : point_(NULL), cookie_(0), hr_(E_POINTER)
  {
    if (!component || !sink) return;
    IConnectionPointContainer *container = NULL;
    hr_ = component->QueryInterface(IID_IConnectionPointContainer, (void **)&container);
    if (FAILED(hr_) || !container) {
      // A success code that came with no pointer is turned into an error, so Result never reports
      // success for a connection that was not made.
      if (SUCCEEDED(hr_)) hr_ = E_NOINTERFACE;
      return;
    }
    hr_ = container->FindConnectionPoint(IID_ICompoV3NetEvents, &point_);
    // The connection point holds its own reference, so the container is no longer needed.
    container->Release();
    if (FAILED(hr_) || !point_) {
      if (SUCCEEDED(hr_)) hr_ = E_NOINTERFACE;
      point_ = NULL;
      return;
    }
    hr_ = point_->Advise(sink, &cookie_);
    if (FAILED(hr_)) {
      point_->Release();
      point_ = NULL;
    }
  }
  /* Disconnects; `where` names the caller in the log line of a failure. */
  void Disconnect(const char *where)
  {
    // Clearing point_ below makes a second call do nothing, so the destructor can follow an
    // explicit Disconnect.
    if (!point_) return;
    if (FAILED(point_->Unadvise(cookie_))) LOG(ERROR) << where << " : Unable to disconnect : AtlUnadvise failed";
    point_->Release();
    point_ = NULL;
  }
  ~EventsConnection() { Disconnect("EventsConnection"); }
  bool Connected() const { return point_ != NULL; }
  HRESULT Result() const { return hr_; }

 private:
  IConnectionPoint *point_;
  DWORD cookie_;
  HRESULT hr_;
};

/* Element i of an array of objects (or of variants holding objects), with a
 * reference of its own; null for anything else. */
IUnknown *ArrayElement(SAFEARRAY *array, LONG i)
{
  VARTYPE vt = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(array, &vt))) return NULL;
  IUnknown *element = NULL;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (FAILED(SafeArrayGetElement(array, &i, &element))) return NULL;
    return element;
  }
  if (vt != VT_VARIANT) return NULL;
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(SafeArrayGetElement(array, &i, &v)) && (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) && v.punkVal) {
    element = v.punkVal;
    // VariantClear drops the variant's reference, so the one handed to the caller must be taken
    // first.
    element->AddRef();
  }
  VariantClear(&v);
  return element;
}

}  // namespace

CCompoV3NetManager::CCompoV3NetManager() : net_(NULL) { CreateInstance(); }

CCompoV3NetManager::~CCompoV3NetManager()
{
  if (net_) net_->Release();
  net_ = NULL;
}

// Any interface already held is released first; if creation then fails, net_ stays null.
void CCompoV3NetManager::CreateInstance(void)
{
  CoInitialize(NULL);
  if (net_) {
    net_->Release();
    net_ = NULL;
  }
  ICompoV3Net *net = NULL;
  if (SUCCEEDED(CoCreateInstance(CLSID_CompoV3Net, NULL, CLSCTX_INPROC_SERVER, IID_ICompoV3Net, (void **)&net)))
    net_ = net;
}

int CCompoV3NetManager::Create(void)
{
  if (net_) return 0;
  CreateInstance();
  return net_ ? 1 : 0;
}

void CCompoV3NetManager::Release(void)
{
  if (net_) net_->Release();
  net_ = NULL;
}

int CCompoV3NetManager::IsCreated(void) { return net_ ? 1 : 0; }

// The outputs are cleared before anything can fail, so after an early return or a raised error the
// caller sees a null block and a count of 0.
int CCompoV3NetManager::GetActesRadio(const char *identifiant, ActeRadio **actes, int *count)
{
  if (actes) *actes = NULL;
  if (count) *count = 0;
  if (!net_ || !actes || !count) return 0;
  ScopedBstr id(identifiant);
  SAFEARRAY *array = NULL;
  Answer(net_->GetActesRadio(id.Get(), &array));
  if (!array) return 0;
  // These starting bounds describe an empty array, which is also the result if the bounds cannot
  // be read. Bounds 0 and 4 give n = 5; 0 and -1 give 0.
  LONG low = 0, high = -1;
  SafeArrayGetLBound(array, 1, &low);
  SafeArrayGetUBound(array, 1, &high);
  const int n = high >= low ? (int)(high - low + 1) : 0;
  ActeRadio *block = AllocActesRadioBlock(n);
  if (!block) {
    SafeArrayDestroy(array);
    return 0;
  }
  SafeArrayLock(array);
  int filled = 0;
  for (LONG i = low; i <= high; i++) {
    IUnknown *element = ArrayElement(array, i);
    if (!element) continue;
    // filled advances only after a successful read, so the next element reuses the slot of a
    // rejected one. With five elements and the third rejected, the records occupy slots 0 to 3 and
    // the count is 4, in a block sized for 5.
    if (ReadActeRadioElement(element, &block[filled])) filled++;
    element->Release();
  }
  SafeArrayUnlock(array);
  SafeArrayDestroy(array);
  *actes = block;
  *count = filled;
  return 1;
}

void CCompoV3NetManager::FreeActesRadio(ActeRadio **actes) { FreeActesRadioBlock(actes); }

IDispatch *CCompoV3NetManager::GetSignatureInterface(void)
{
  if (!net_) return NULL;
  IDispatch *signature = NULL;
  // A failure raises here, so a returned pointer always comes from a successful call.
  Answer(net_->get_SignatureInterface(&signature));
  return signature;
}

int CCompoV3NetManager::ShowAccountWizard(const char *text)
{
  if (!net_) return 0;
  ScopedBstr b(text);
  return Answer(net_->ShowAccountWizard(b.Get()));
}

void CCompoV3NetManager::ShowOnlineConnection(const char *text)
{
  if (!net_) return;
  ScopedBstr b(text);
  Answer(net_->ShowOnlineConnection(b.Get()));
}

int CCompoV3NetManager::NotifyAgendaStart(const char *text)
{
  if (!net_) return 0;
  ScopedBstr b(text);
  return Answer(net_->NotifyAgendaStart(b.Get()));
}

int CCompoV3NetManager::PassText(const char *text)
{
  if (!net_) return 0;
  ScopedBstr b(text);
  return Answer(net_->PassText(b.Get()));
}

int CCompoV3NetManager::ShowWelcome(void) { return net_ ? Answer(net_->ShowWelcome()) : 0; }

int CCompoV3NetManager::ShowSuiviTP(IUnknown *sink, int practice, const char *praticien, const char *numeroPS,
                                     int banque)
{
  LOG(INFO) << "ShowSuiviTP : cabinet = " << practice << ", praticien = " << (praticien ? praticien : "")
            << ", numeroPS = " << (numeroPS ? numeroPS : "") << ", banque = " << banque;
  if (!net_) return 0;
  // The sink is connected before the window opens, so that its events can arrive during the call;
  // without a connection the window is not shown.
  EventsConnection events(net_, sink);
  if (!events.Connected()) {
    LOG(ERROR) << "ShowSuiviTP : Unable to connect to ActiveX : AtlAdvise failed. HRESULT = " << HexCode(events.Result());
    return 0;
  }
  ScopedBstr p(praticien), ps(numeroPS);
  const HRESULT hr = net_->ShowSuiviTP(practice, p.Get(), ps.Get(), banque);
  // The HRESULT is kept until the sink is disconnected, because Answer may raise. Disconnecting
  // here also puts this method's name in the log if Unadvise fails, where the destructor would
  // give the class name.
  events.Disconnect("ShowSuiviTP");
  return Answer(hr);
}

int CCompoV3NetManager::SendPdfDocument(const char *path, const char *recipients, const char *title, int number,
                                        const char *kind)
{
  if (!net_) return 0;
  ScopedBstr p(path), r(recipients), t(title), k(kind);
  return Answer(net_->SendPdfDocument(p.Get(), r.Get(), t.Get(), number, k.Get()));
}

int CCompoV3NetManager::RefreshPatient(void) { return net_ ? Answer(net_->RefreshPatient()) : 0; }

void CCompoV3NetManager::ShowOnlineService(const char *text)
{
  if (!net_) return;
  ScopedBstr b(text);
  Answer(net_->ShowOnlineService(b.Get()));
}

int CCompoV3NetManager::ShowQMedical(IUnknown *sink, int32_t value1, int32_t value2)
{
  if (!net_) return 0;
  EventsConnection events(net_, sink);
  if (!events.Connected()) {
    LOG(ERROR) << "ShowQMedical : Unable to connect to ActiveX : AtlAdvise failed. HRESULT = "
               << HexCode(events.Result());
    return 0;
  }
  const HRESULT hr = net_->ShowQMedical(value1, value2);
  events.Disconnect("ShowQMedical");
  return Answer(hr);
}

int CCompoV3NetManager::PassTexts(const char *text1, const char *text2)
{
  if (!net_) return 0;
  ScopedBstr a(text1), b(text2);
  return Answer(net_->PassTexts(a.Get(), b.Get()));
}

int CCompoV3NetManager::PassNumber(int32_t value) { return net_ ? Answer(net_->PassNumber(value)) : 0; }

// The client is built by the first call, so the component is created on the thread that makes it.
// If creation fails, the client still exists and Create can try again.
CCompoV3NetManager &CompoV3Net(void)
{
  static CCompoV3NetManager client;
  return client;
}
