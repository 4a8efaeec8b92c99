/* The ActiveX-hosting dialog box behind ModalAxDialog.
 *
 * A template control whose class is a bracketed class id
 * ("{1F0E6A55-...}") cannot be created by the dialog manager. The template
 * is copied with such controls turned into host windows of the class
 * "TalvoAxHost" whose text is the class id; each host creates the ActiveX
 * object, initialises it from the template's initialisation data (resource
 * type 240 of the same number: entries of control id, message, length and
 * data, ended by a control id 0; a stream for message 0x0376, nothing to
 * read otherwise) and activates it in place over its whole client area.
 * A class that is not registered leaves the host empty (logged): the dialog
 * still opens. Templates without such controls are shown as they stand. */
#include "C/frame/DialogAx.h"

#include <ole2.h>
#include <ocidl.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Dialog.h"
#include "C/frame/Log.h"

namespace {

// Shows a modal dialog whose template may name ActiveX controls. AxDialogBox has AxTemplateCopy
// rewrite the template and registers the host class before the dialog manager builds the copy.
// Each host window then runs CreateHosted from its WM_CREATE, which joins the object to an AxSite,
// and keeps the pair in its user data until WM_DESTROY. FindInitData takes the library and
// template number from DialogLayerState, which AxDialogBox does not fill, so they must be set
// before it is called.
const char kHostClass[] = "TalvoAxHost";
const wchar_t kHostClassW[] = L"TalvoAxHost";
const WORD kInitFromStream = 0x0376;

/* ---- The template copy ---- */

/* Skips a sz_Or_Ord field at p (within end); answers the text when it is one, else "". */
const BYTE *SkipSzOrOrd(const BYTE *p, const BYTE *end, std::wstring *text)
{
  // NULL means the field runs past the end. A first word of 0 is an empty field, 0xFFFF announces
  // an ordinal in the next word, and anything else starts a string that ends with a zero word.
  if (p + 2 > end) return NULL;
  WORD first;
  memcpy(&first, p, 2);
  if (first == 0) return p + 2;
  // The text stays empty for an ordinal, so a predefined class such as a button is never taken for
  // a class id.
  if (first == 0xFFFF) return p + 4 <= end ? p + 4 : NULL;
  const BYTE *q = p;
  for (;;) {
    if (q + 2 > end) return NULL;
    WORD c;
    memcpy(&c, q, 2);
    q += 2;
    if (!c) break;
    if (text) text->push_back((wchar_t)c);
  }
  return q;
}

// Rounds the offset from the template's start, not the address, up to a multiple of 4: 30 becomes
// 32 and 32 stays. The result may pass the end, so the caller tests it before reading.
const BYTE *AlignDword(const BYTE *base, const BYTE *p) { return base + ((p - base + 3) & ~(ptrdiff_t)3); }

void AppendWide(std::vector<BYTE> &out, const std::wstring &s)
{
  for (wchar_t c : s) {
    WORD w = (WORD)c;
    out.insert(out.end(), (const BYTE *)&w, (const BYTE *)&w + 2);
  }
  out.push_back(0);
  out.push_back(0);
}

// Does for the copy what AlignDword does for the source. The two need separate padding because a
// replaced class name shifts the offsets of the controls after it.
void PadDword(std::vector<BYTE> &out)
{
  while (out.size() % 4) out.push_back(0);
}

}  // namespace

// Walks the template once with p while the copy grows beside it. Every step is checked against
// end, and out is written only when a control was turned.
int AxTemplateCopy(const void *templ, size_t size, std::vector<BYTE> *out)
{
  const BYTE *base = (const BYTE *)templ, *end = base + size;
  /* Extended templates only: version 1, signature 0xFFFF. */
  if (!templ || size < 26) return -1;
  WORD version, signature, count;
  DWORD style;
  memcpy(&version, base, 2);
  memcpy(&signature, base + 2, 2);
  if (version != 1 || signature != 0xFFFF) return 0;
  memcpy(&style, base + 12, 4);
  memcpy(&count, base + 16, 2);
  // The fixed head takes 26 bytes; the menu, window class and title follow, each of variable
  // length.
  const BYTE *p = base + 26;
  if (!(p = SkipSzOrOrd(p, end, NULL)) || !(p = SkipSzOrOrd(p, end, NULL)) || !(p = SkipSzOrOrd(p, end, NULL)))
    return -1;
  if (style & (DS_SETFONT | DS_SHELLFONT)) {
    // Point size, weight, italic and character set fill the 6 bytes before the face name.
    if (p + 6 > end || !(p = SkipSzOrOrd(p + 6, end, NULL))) return -1;
  }
  std::vector<BYTE> copy(base, p);
  int hosted = 0;
  for (WORD i = 0; i < count; i++) {
    p = AlignDword(base, p);
    PadDword(copy);
    const BYTE *item = p;
    if (p + 24 > end) return -1;
    p += 24;
    std::wstring cls;
    const BYTE *afterClass = SkipSzOrOrd(p, end, &cls);
    if (!afterClass) return -1;
    const BYTE *afterTitle = SkipSzOrOrd(afterClass, end, NULL);
    if (!afterTitle || afterTitle + 2 > end) return -1;
    WORD extra;
    memcpy(&extra, afterTitle, 2);
    // The count word is followed by that many bytes of creation data, which must be stepped over
    // to reach the next control.
    const BYTE *next = afterTitle + 2 + extra;
    if (next > end) return -1;
    // The fixed 24 bytes go over unchanged, so the host has the control's id, position and style.
    // CreateHosted relies on that id to find the initialisation data.
    copy.insert(copy.end(), item, item + 24);
    if (!cls.empty() && cls[0] == L'{') {
      AppendWide(copy, kHostClassW);
      // The template's own title is dropped for a hosted control, since HostProc reads the class
      // id from the window text.
      AppendWide(copy, cls);   /* the host's text: the class id */
      hosted++;
    } else {
      copy.insert(copy.end(), p, afterTitle);
    }
    copy.insert(copy.end(), afterTitle, next);
    p = next;
  }
  if (hosted && out) *out = copy;
  return hosted;
}

namespace {

/* ---- The host and its site ---- */

class AxSite : public IOleClientSite, public IOleInPlaceSite {
 public:
  // The count starts at 1 for the creator, which gives that reference back in WM_DESTROY. The
  // window handle is only borrowed.
  explicit AxSite(HWND host) : refs_(1), host_(host) {}

  STDMETHODIMP QueryInterface(REFIID riid, void **out) override
  {
    // Both bases derive from IUnknown, so the cast must name one. IUnknown has to give the same
    // pointer at each request, as COM compares identities by it.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) *out = static_cast<IOleClientSite *>(this);
    else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite *>(this);
    else {
      *out = NULL;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&refs_); }
  STDMETHODIMP_(ULONG) Release() override
  {
    LONG n = InterlockedDecrement(&refs_);
    if (!n) delete this;
    return (ULONG)n;
  }

  /* IOleClientSite */
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker **m) override
  {
    *m = NULL;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer **c) override
  {
    *c = NULL;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  /* IOleWindow */
  STDMETHODIMP GetWindow(HWND *w) override
  {
    *w = host_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  /* IOleInPlaceSite */
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame **frame, IOleInPlaceUIWindow **doc, LPRECT pos, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override
  {
    *frame = NULL;
    *doc = NULL;
    // Position and clip are both the host's whole client area, and the host's parent, the dialog,
    // is named as the frame window.
    GetClientRect(host_, pos);
    GetClientRect(host_, clip);
    if (info) {
      info->fMDIApp = FALSE;
      info->hwndFrame = GetParent(host_);
      info->haccel = NULL;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

 private:
  // Private, so the site can only end through Release and not by a delete elsewhere while the
  // object still holds it.
  virtual ~AxSite() {}
  LONG refs_;
  HWND host_;
};

// Holds one reference to each of the two, given back when the host window is destroyed.
struct Hosted {
  AxSite *site;
  IOleObject *object;
};

/* The initialisation data of control `id` in the resource type 240 of the
 * last modal template; empty when there is none. */
int FindInitData(int id, WORD *message, std::string *data)
{
  const DialogLayerState *st = GetDialogLayerState();
  HRSRC found = st->axResInst ? FindResourceA(st->axResInst, MAKEINTRESOURCEA(st->lastModalTemplate),
                                              MAKEINTRESOURCEA(240))
                              : NULL;
  HGLOBAL loaded = found ? LoadResource(st->axResInst, found) : NULL;
  const BYTE *p = loaded ? (const BYTE *)LockResource(loaded) : NULL;
  if (!p) return 0;
  const BYTE *end = p + SizeofResource(st->axResInst, found);
  // An entry is 2 bytes of id, 2 of message, 4 of length, then the data without padding: 10 bytes
  // of data put the next entry 18 bytes on. The first entry with the id wins.
  while (p + 2 <= end) {
    WORD ctl, msg;
    DWORD len;
    memcpy(&ctl, p, 2);
    if (!ctl || p + 8 > end) break;
    memcpy(&msg, p + 2, 2);
    memcpy(&len, p + 4, 4);
    // Comparing with the bytes left, instead of adding len to p, keeps a huge length from wrapping
    // the pointer.
    if (len > (DWORD)(end - p - 8)) break;
    if (ctl == id) {
      *message = msg;
      data->assign((const char *)p + 8, len);
      return 1;
    }
    p += 8 + len;
  }
  return 0;
}

void InitialiseObject(IOleObject *object, int id)
{
  IPersistStreamInit *persist = NULL;
  // An object without this interface is left as it was created.
  if (FAILED(object->QueryInterface(IID_IPersistStreamInit, (void **)&persist)) || !persist) return;
  WORD message = 0;
  std::string data;
  bool loaded = false;
  if (FindInitData(id, &message, &data) && message == kInitFromStream) {
    // At least one byte is asked for, because a movable block of size 0 cannot be locked.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, data.size() ? data.size() : 1);
    void *bytes = mem ? GlobalLock(mem) : NULL;
    if (bytes) {
      memcpy(bytes, data.data(), data.size());
      GlobalUnlock(mem);
      IStream *stream = NULL;
      // TRUE hands the block to the stream, which frees it on its last release; it is freed here
      // only when no stream was made.
      if (SUCCEEDED(CreateStreamOnHGlobal(mem, TRUE, &stream)) && stream) {
        loaded = SUCCEEDED(persist->Load(stream));
        stream->Release();
      } else {
        GlobalFree(mem);
      }
    }
  }
  // Reached without usable data as well as after a failed load, so the object still gets its
  // default state.
  if (!loaded) persist->InitNew();
  persist->Release();
}

int CreateHosted(HWND host, const char *classId)
{
  wchar_t wide[64];
  CLSID clsid;
  // A text that does not fit 64 wide characters with its terminator, or is no class id, creates
  // nothing.
  if (!MultiByteToWideChar(CP_ACP, 0, classId, -1, wide, 64) || FAILED(CLSIDFromString(wide, &clsid))) return 0;
  IOleObject *object = NULL;
  if (FAILED(CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                              (void **)&object)) ||
      !object)
    return 0;
  AxSite *site = new AxSite(host);
  // The site is set before the initialisation and the activation, so the object can already ask it
  // for its window and rectangles.
  object->SetClientSite(site);
  InitialiseObject(object, GetDlgCtrlID(host));
  RECT rc;
  GetClientRect(host, &rc);
  object->DoVerb(OLEIVERB_INPLACEACTIVATE, NULL, site, 0, host, &rc);
  Hosted *h = new Hosted{site, object};
  // Stored last: a WM_SIZE that arrives during the activation finds no pair and is passed over.
  SetWindowLongPtrA(host, GWLP_USERDATA, (LONG_PTR)h);
  return 1;
}

LRESULT CALLBACK HostProc(HWND host, UINT msg, WPARAM wp, LPARAM lp)
{
  // Null until CreateHosted has finished, and for good when it failed, hence the tests below.
  Hosted *h = (Hosted *)GetWindowLongPtrA(host, GWLP_USERDATA);
  switch (msg) {
  case WM_CREATE: {
    const CREATESTRUCTA *cs = (const CREATESTRUCTA *)lp;
    const char *classId = cs->lpszName ? cs->lpszName : "";
    if (!CreateHosted(host, classId))
      LOG(WARNING) << "ModalAxDialog : ActiveX control " << classId << " could not be created";
    // Answers 0 even after a failure; -1 would destroy the host window and with it the creation of
    // the dialog.
    return 0;
  }
  case WM_SIZE:
    if (h) {
      IOleInPlaceObject *inplace = NULL;
      if (SUCCEEDED(h->object->QueryInterface(IID_IOleInPlaceObject, (void **)&inplace)) && inplace) {
        RECT rc;
        GetClientRect(host, &rc);
        inplace->SetObjectRects(&rc, &rc);
        inplace->Release();
      }
    }
    break;
  case WM_DESTROY:
    if (h) {
      // Cleared first, so a message reaching the host while the object closes does not find a pair
      // that is being released.
      SetWindowLongPtrA(host, GWLP_USERDATA, 0);
      h->object->Close(OLECLOSE_NOSAVE);
      // Makes the object drop its reference to the site before both are released.
      h->object->SetClientSite(NULL);
      h->object->Release();
      h->site->Release();
      delete h;
    }
    break;
  }
  return DefWindowProcA(host, msg, wp, lp);
}

}  // namespace

int AxRegisterHostClass(HINSTANCE module)
{
  WNDCLASSA wc;
  if (GetClassInfoA(module, kHostClass, &wc)) return 1;
  memset(&wc, 0, sizeof wc);
  // The class is registered for the program's module but the dialog is created with the resource
  // library's handle; a global class is found from there too.
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = HostProc;
  wc.hInstance = module;
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  wc.lpszClassName = kHostClass;
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

INT_PTR AxDialogBox(HINSTANCE lib, UINT templ, HWND parent, DLGPROC proc, LPARAM param)
{
  HRSRC found = FindResourceA(lib, MAKEINTRESOURCEA(templ), (LPCSTR)RT_DIALOG);
  HGLOBAL loaded = found ? LoadResource(lib, found) : NULL;
  const void *data = loaded ? LockResource(loaded) : NULL;
  std::vector<BYTE> copy;
  // A missing resource, a template without hosted controls and a damaged one all take the plain
  // route, which leaves any failure to the dialog manager.
  if (!data || AxTemplateCopy(data, SizeofResource(lib, found), &copy) <= 0)
    return DialogBoxParamA(lib, MAKEINTRESOURCEA(templ), parent, proc, param);
  AxRegisterHostClass(GetModuleHandleA(NULL));
  /* The copy must be DWORD-aligned, as a template in memory always is. */
  std::vector<DWORD> aligned((copy.size() + 3) / 4);
  memcpy(aligned.data(), copy.data(), copy.size());
  // The call returns only when the dialog has ended, so the local copy lives long enough.
  return DialogBoxIndirectParamA(lib, (LPCDLGTEMPLATEA)aligned.data(), parent, proc, param);
}
