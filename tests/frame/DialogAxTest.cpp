/* The ActiveX-hosting dialog box: a template control with a bracketed class
 * id becomes the ActiveX object of that class, initialised from the
 * template's data and activated in its place; a class that is not
 * registered leaves the dialog usable; the template copy refuses damage. */
#include <gtest/gtest.h>
#include <ole2.h>
#include <ocidl.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Dialog.h"
#include "C/frame/DialogAx.h"
#include "C/frame/DialogScript.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

int g_liveControls;

/* A small control: reads its text from its stream and shows it in a static
 * window created in its site's window when activated in place. */
class TestControl : public IOleObject, public IPersistStreamInit {
 public:
  TestControl() { g_liveControls++; }
  STDMETHODIMP QueryInterface(REFIID riid, void **out) override
  {
    if (riid == IID_IUnknown || riid == IID_IOleObject) *out = static_cast<IOleObject *>(this);
    else if (riid == IID_IPersistStreamInit) *out = static_cast<IPersistStreamInit *>(this);
    else {
      *out = NULL;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override
  {
    ULONG n = --refs_;
    if (!n) {
      if (site_) site_->Release();
      g_liveControls--;
      delete this;
    }
    return n;
  }
  /* IOleObject */
  STDMETHODIMP SetClientSite(IOleClientSite *site) override
  {
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite **site) override
  {
    *site = site_;
    if (site_) site_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD) override { return S_OK; }
  STDMETHODIMP SetMoniker(DWORD, IMoniker *) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker **) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject *, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject **) override { return E_NOTIMPL; }
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite *, LONG, HWND parent, LPCRECT rect) override
  {
    if (verb != OLEIVERB_INPLACEACTIVATE || !parent || !rect) return E_NOTIMPL;
    CreateWindowA("STATIC", text_.c_str(), WS_CHILD | WS_VISIBLE, rect->left, rect->top, rect->right - rect->left,
                  rect->bottom - rect->top, parent, NULL, NULL, NULL);
    return S_OK;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB **) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID *) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR *) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL *) override { return E_NOTIMPL; }
  STDMETHODIMP GetExtent(DWORD, SIZEL *) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink *, DWORD *) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA **) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD *status) override
  {
    *status = 0;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE *) override { return E_NOTIMPL; }
  /* IPersistStreamInit */
  STDMETHODIMP GetClassID(CLSID *) override { return E_NOTIMPL; }
  STDMETHODIMP IsDirty() override { return S_FALSE; }
  STDMETHODIMP Load(LPSTREAM stream) override
  {
    char buf[64] = "";
    ULONG got = 0;
    stream->Read(buf, sizeof buf - 1, &got);
    buf[got] = 0;
    text_ = buf;
    return S_OK;
  }
  STDMETHODIMP Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER *) override { return E_NOTIMPL; }
  STDMETHODIMP InitNew() override
  {
    text_ = "(vide)";
    return S_OK;
  }

 private:
  virtual ~TestControl() {}
  ULONG refs_ = 1;
  IOleClientSite *site_ = NULL;
  std::string text_;
};

class TestFactory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void **out) override
  {
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown *outer, REFIID riid, void **out) override
  {
    if (outer) return CLASS_E_NOAGGREGATION;
    TestControl *c = new TestControl;
    HRESULT hr = c->QueryInterface(riid, out);
    c->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

class DialogAxTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(OleInitialize(NULL)));
    ResetDialogLayerState();
    wchar_t wide[64];
    MultiByteToWideChar(CP_ACP, 0, TEST_AX_CLSID_TEXT, -1, wide, 64);
    CLSIDFromString(wide, &clsid);
  }
  void TearDown() override
  {
    if (cookie) CoRevokeClassObject(cookie);
    ResetDialogLayerState();
    OleUninitialize();
    ScriptedTest::TearDown();
  }
  void Register()
  {
    ASSERT_TRUE(SUCCEEDED(CoRegisterClassObject(clsid, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)));
  }
  /* The texts of the host's children while the dialog runs, and its class. */
  void Run(std::string *hostClass, std::string *shown)
  {
    DialogScript_Expect(IDD_TEST_AX, [=](HWND dlg) {
      HWND host = GetDlgItem(dlg, IDC_TEST_AXCTL);
      ASSERT_TRUE(host != NULL);
      char cls[64] = "";
      GetClassNameA(host, cls, sizeof cls);
      *hostClass = cls;
      HWND inner = GetWindow(host, GW_CHILD);
      *shown = inner ? GuiText(inner, 0) : "";
      EXPECT_EQ(1, GuiIsVisible(dlg, IDCANCEL)) << "the other controls are there";
    }, IDOK);
    EXPECT_EQ(IDOK, ModalAxDialog(NULL, IDD_TEST_AX, NULL, GuiPlainDialogProc, 0));
  }
  CLSID clsid = {};
  TestFactory factory;
  DWORD cookie = 0;
};

}  // namespace

TEST_F(DialogAxTest, TheControlIsCreatedFromItsDataAndReleasedWithTheDialog)
{
  Register();
  std::string hostClass, shown;
  Run(&hostClass, &shown);
  EXPECT_EQ("TalvoAxHost", hostClass);
  EXPECT_EQ("Bonjour", shown) << "initialised from the resource of type 240";
  EXPECT_EQ(0, g_liveControls) << "the control went with its dialog";
  EXPECT_EQ((UINT)IDD_TEST_AX, GetDialogLayerState()->lastModalTemplate);
}

TEST_F(DialogAxTest, AClassThatIsNotRegisteredLeavesTheDialogUsable)
{
  std::string hostClass, shown = "unset";
  Run(&hostClass, &shown);
  EXPECT_EQ("TalvoAxHost", hostClass);
  EXPECT_EQ("", shown);
}

TEST(AxTemplateCopy, TurnsOnlyBracketedClassesAndRefusesDamagedTemplates)
{
  HINSTANCE lib = LoadTestResources();
  auto templ = [&](UINT id) {
    HRSRC r = FindResourceA(lib, MAKEINTRESOURCEA(id), (LPCSTR)RT_DIALOG);
    const char *p = (const char *)LockResource(LoadResource(lib, r));
    return std::string(p, SizeofResource(lib, r));
  };
  std::string ax = templ(IDD_TEST_AX), form = templ(IDD_TEST_FORM);
  std::vector<BYTE> copy;
  EXPECT_EQ(1, AxTemplateCopy(ax.data(), ax.size(), &copy));
  EXPECT_EQ(0u, copy.size() % 2);
  EXPECT_EQ(0, AxTemplateCopy(form.data(), form.size(), &copy)) << "nothing to host";
  for (size_t cut : {ax.size() / 2, (size_t)40, (size_t)20})
    EXPECT_EQ(-1, AxTemplateCopy(ax.data(), cut, &copy)) << cut;
  std::string plain = ax;
  plain[2] = 0;   /* not an extended template */
  EXPECT_EQ(0, AxTemplateCopy(plain.data(), plain.size(), &copy));
}
