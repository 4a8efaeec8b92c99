/* The .NET component client against the tests' component (fakecompo.dll,
 * registered here as an installer registers the real one): creation and
 * release, every method's arguments and answers, a failure raised as the
 * program's COM error, the radio acts read into their records, the events
 * sink connected around the follow-up and questionnaire windows; and the
 * component not registered. */
#include <gtest/gtest.h>

#include <olectl.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "CX/CompoV3NetManager.h"
#include "tests/cx/fakecompo/FakeCompo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks the COM client from both ends: what its methods return, and what the scripted server in
// fakecompo.dll recorded of the calls. The fixture loads that DLL, fetches its exports and
// registers its class before the test body runs, because the client's constructor already tries to
// create the component. A test then sets the answers, calls the client and reads the journal and
// counters back. Setting a script empties the journal and the connection counters, so it has to
// come before the calls to be examined.
typedef HRESULT(WINAPI *RegisterFn)(void);

/* A sink the component connects: IUnknown is all the client hands on. */
class Sink : public IUnknown {
 public:
  // Hands out the pointer without counting a reference, which fits the constant counts below.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
  {
    if (iid == IID_IUnknown || iid == IID_ICompoV3NetEvents) {
      *out = this;
      return S_OK;
    }
    *out = NULL;
    return E_NOINTERFACE;
  }
  // The counts are constants because the sink is a local variable of the test: no Release may
  // delete it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Starts from zeroes, so plain stays 0 and the act has the radio-act interface. The copies are
// unbounded: code must fit 15 characters and dents 31, plus the terminator.
FakeCompoActe Acte(const char *code, const char *dents, int nr, int32_t v1, int32_t v2)
{
  FakeCompoActe a = {};
  strcpy(a.code, code);
  strcpy(a.dents, dents);
  a.nonRembourse = nr;
  a.valeur1 = v1;
  a.valeur2 = v2;
  return a;
}

// A substring match, so whatever else the log puts on the line does not matter.
bool Contains(const std::vector<std::string> &lines, const std::string &text)
{
  for (const std::string &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

class CompoV3NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Registration writes this same DLL's path, so COM gets the module already loaded here and the
    // exports read the globals the component writes.
    module_ = LoadLibraryA((BinDir() + "fakecompo.dll").c_str());
    ASSERT_TRUE(module_);
    calls_ = (FakeCompoCallsFn)(void *)GetProcAddress(module_, "FakeCompo_Calls");
    script_ = (FakeCompoScriptFn)(void *)GetProcAddress(module_, "FakeCompo_Script");
    state_ = (FakeCompoStateFn)(void *)GetProcAddress(module_, "FakeCompo_State");
    ASSERT_TRUE(calls_ && script_ && state_);
    Register(true);
    // The DLL's globals outlive a test, so the journal left by the previous one is cleared here.
    Script(S_OK);
  }
  // Also fine after a test that unregistered the class itself: the server answers S_OK even when
  // the key is already gone.
  void TearDown() override { Register(false); }
  void Register(bool on)
  {
    RegisterFn fn = (RegisterFn)(void *)GetProcAddress(module_, on ? "DllRegisterServer" : "DllUnregisterServer");
    ASSERT_TRUE(fn);
    ASSERT_EQ(S_OK, fn());
  }
  void Script(HRESULT answer, HRESULT advise = S_OK)
  {
    // Starts from an empty script, so nullArray and acteCount fall back to 0 whatever an earlier
    // step had set.
    s_ = FakeCompoScript();
    s_.answer = answer;
    s_.adviseAnswer = advise;
    script_(&s_);
  }
  std::vector<FakeCompoCall> Calls() const
  {
    int n = 0;
    const FakeCompoCall *c = calls_(&n);
    // Copies the entries out, because the next script makes the DLL reuse the same array.
    return std::vector<FakeCompoCall>(c, c + n);
  }
  FakeCompoState State() const
  {
    FakeCompoState s;
    state_(&s);
    return s;
  }
  HMODULE module_ = NULL;
  FakeCompoCallsFn calls_ = NULL;
  FakeCompoScriptFn script_ = NULL;
  FakeCompoStateFn state_ = NULL;
  FakeCompoScript s_;
};

TEST_F(CompoV3NetManagerTest, CreateAndReleaseTheComponent)
{
  {
    CCompoV3NetManager client;
    EXPECT_EQ(1, client.IsCreated()) << "the constructor creates it";
    EXPECT_EQ(1, State().objects);
    // 0 here means nothing new was made; the count of 1 above is still the constructor's object.
    EXPECT_EQ(0, client.Create()) << "already created";
    client.Release();
    EXPECT_EQ(0, client.IsCreated());
    EXPECT_EQ(0, State().objects) << "released to 0";
    // Creates the component again so that the destructor has something to release at the end of
    // the block.
    EXPECT_EQ(1, client.Create());
    EXPECT_EQ(1, client.IsCreated());
  }
  EXPECT_EQ(0, State().objects) << "the destructor releases it";
}

TEST_F(CompoV3NetManagerTest, NotRegisteredNothingIsCreatedOrCalled)
{
  // Has to come before the client is declared, since its constructor would otherwise find the
  // class.
  Register(false);
  CCompoV3NetManager client;
  EXPECT_EQ(0, client.IsCreated());
  EXPECT_EQ(0, client.Create());
  // A non-null pointer and a count of 5 show that both outputs are reset even though no component
  // exists.
  ActeRadio *actes = (ActeRadio *)1;
  int count = 5;
  EXPECT_EQ(0, client.GetActesRadio("11", &actes, &count));
  EXPECT_EQ(NULL, actes);
  EXPECT_EQ(0, count);
  EXPECT_EQ(NULL, client.GetSignatureInterface());
  EXPECT_EQ(0, client.PassText("x"));
  EXPECT_EQ(0, client.ShowWelcome());
  client.ShowOnlineService("x");
  Sink sink;
  EXPECT_EQ(0, client.ShowSuiviTP(&sink, 1, "a", "b", 2));
  EXPECT_TRUE(Calls().empty());
}

/* Each method with its texts (a null one sent empty) and numbers; S_OK
 * answers 1, S_FALSE 0. */
TEST_F(CompoV3NetManagerTest, EveryMethodPassesItsArgumentsAndAnswersOnSOk)
{
  CCompoV3NetManager client;
  Sink sink;
  // A call that returns nothing yields -1, which skips the check of the answer. Texts and numbers
  // are compared as two separate lists, so SendPdfDocument's 1 stands alone although it is passed
  // between two texts.
  struct Case {
    int method;
    std::function<int()> call;
    std::vector<std::string> texts;
    std::vector<int32_t> numbers;
  };
  // Slots 7 and 9 are absent because they return objects; they are tested apart.
  const std::vector<Case> cases = {
      {8, [&] { return client.ShowAccountWizard("CLI-42"); }, {"CLI-42"}, {}},
      {10, [&] { client.ShowOnlineConnection(NULL); return -1; }, {""}, {}},
      {11, [&] { return client.NotifyAgendaStart("é"); }, {"é"}, {}},
      {12, [&] { return client.PassText(NULL); }, {""}, {}},
      {13, [&] { return client.SendPdfDocument("C:\\a.pdf", NULL, "Devis", 1, "Devis"); },
       {"C:\\a.pdf", "", "Devis", "Devis"}, {1}},
      {14, [&] { return client.RefreshPatient(); }, {}, {}},
      {15, [&] { return client.ShowWelcome(); }, {}, {}},
      {16, [&] { client.ShowOnlineService("svc"); return -1; }, {"svc"}, {}},
      {17, [&] { return client.ShowSuiviTP(&sink, 3, "DUPONT", NULL, 7); }, {"DUPONT", ""}, {3, 7}},
      {18, [&] { return client.ShowQMedical(&sink, 11, -2); }, {}, {11, -2}},
      {19, [&] { return client.PassTexts("a", NULL); }, {"a", ""}, {}},
      {20, [&] { return client.PassNumber(123456); }, {}, {123456}},
  };
  // S_FALSE is a success code, so it must give 0 without raising an error.
  for (HRESULT answer : {S_OK, S_FALSE}) {
    Script(answer);
    for (const Case &c : cases) {
      const int got = c.call();
      if (got != -1) {
        EXPECT_EQ(answer == S_OK ? 1 : 0, got) << "method " << c.method;
      }
      const std::vector<FakeCompoCall> calls = Calls();
      ASSERT_FALSE(calls.empty());
      const FakeCompoCall &last = calls.back();
      EXPECT_EQ(c.method, last.method);
      ASSERT_EQ((int)c.texts.size(), last.textCount) << "method " << c.method;
      for (size_t i = 0; i < c.texts.size(); i++) {
        EXPECT_STREQ(c.texts[i].c_str(), last.texts[i]) << "method " << c.method << " text " << i;
        EXPECT_EQ(0, last.nullText[i]) << "method " << c.method << " text " << i << " is never null";
      }
      ASSERT_EQ((int)c.numbers.size(), last.numberCount) << "method " << c.method;
      for (size_t i = 0; i < c.numbers.size(); i++) EXPECT_EQ(c.numbers[i], last.numbers[i]);
    }
    // The script emptied the journal at the start of the round, so 12 entries for 12 cases mean
    // one component call per method.
    EXPECT_EQ((int)cases.size(), (int)Calls().size());
  }
  // The loop ended on S_FALSE; the signature is asked for under S_OK.
  Script(S_OK);
  IDispatch *signature = client.GetSignatureInterface();
  ASSERT_TRUE(signature);
  EXPECT_EQ(9, Calls().back().method);
  // The two objects are the component and the signature object, which lives until the caller's
  // Release below.
  EXPECT_EQ(2, State().objects) << "the reference is the caller's";
  signature->Release();
  EXPECT_EQ(1, State().objects);
}

TEST_F(CompoV3NetManagerTest, FailureRaisesTheProgramsComErrorThatTheCallerLogs)
{
  CCompoV3NetManager client;
  Script(E_ACCESSDENIED);
  // Covers the different shapes of method: a plain answer, no return value, an array and an
  // interface pointer. A failing HRESULT must raise in all of them.
  const std::vector<std::function<void()>> calls = {
      [&] { client.PassNumber(1); }, [&] { client.ShowOnlineService("x"); }, [&] { client.RefreshPatient(); },
      [&] {
        ActeRadio *a = NULL;
        int n = 0;
        client.GetActesRadio("1", &a, &n);
      },
      [&] { client.GetSignatureInterface(); },
  };
  for (size_t i = 0; i < calls.size(); i++) {
    try {
      calls[i]();
      // Reached only when the call returned normally.
      ADD_FAILURE() << "call " << i << " did not raise";
    } catch (const TalvoComError &e) {
      EXPECT_EQ(E_ACCESSDENIED, e.Error());
      EXPECT_TRUE(IsEqualIID(IID_ICompoV3Net, e.Interface()));
    }
  }
  LogCapture log;
  try {
    client.PassText("x");
  } catch (const TalvoComError &e) {
    LogComError("Caller", e);
  }
  EXPECT_TRUE(Contains(log.Lines(), "Caller : COM error 0x80070005 on {8359E9E9-7B9F-4A0E-B965-3213429B06F0}"));
}

TEST_F(CompoV3NetManagerTest, RadioActsAreReadIntoTheirRecords)
{
  CCompoV3NetManager client;
  ActeRadio *actes = NULL;
  int count = -1;

  // Changes the current script in place, which keeps the S_OK set by SetUp; script_ must be called
  // again for the DLL to see it.
  s_.nullArray = 1;
  script_(&s_);
  EXPECT_EQ(0, client.GetActesRadio("11;12", &actes, &count)) << "no array";
  EXPECT_EQ(NULL, actes);
  EXPECT_EQ(0, count);

  s_.nullArray = 0;
  s_.acteCount = 0;
  script_(&s_);
  // An empty array differs from no array: the answer is 1 and the pointer is not null, so it still
  // has to be freed.
  EXPECT_EQ(1, client.GetActesRadio("11;12", &actes, &count)) << "an empty array";
  EXPECT_EQ(0, count);
  ASSERT_TRUE(actes);
  client.FreeActesRadio(&actes);
  EXPECT_EQ(NULL, actes);

  s_.acteCount = 3;
  s_.actes[0] = Acte("HBQK002", "11;12", 1, 7, 8);
  s_.actes[1] = Acte("XXXX000", "", 0, 0, 0);
  // This element refuses the radio-act interface, so three elements give two records and the third
  // element lands at index 1.
  s_.actes[1].plain = 1;
  s_.actes[2] = Acte("HBQK041", "36", 0, -5, 2000000000);
  script_(&s_);
  ASSERT_EQ(1, client.GetActesRadio("11;12;36", &actes, &count));
  EXPECT_STREQ("11;12;36", Calls().back().texts[0]);
  ASSERT_EQ(2, count) << "the element without the interface is skipped";
  EXPECT_STREQ("HBQK002", actes[0].codeCCAM);
  EXPECT_STREQ("11;12", actes[0].dents);
  EXPECT_EQ(1, actes[0].nonRembourse);
  EXPECT_EQ(7, actes[0].valeur1);
  EXPECT_EQ(8, actes[0].valeur2);
  EXPECT_STREQ("HBQK041", actes[1].codeCCAM);
  EXPECT_STREQ("36", actes[1].dents);
  EXPECT_EQ(0, actes[1].nonRembourse);
  EXPECT_EQ(-5, actes[1].valeur1);
  EXPECT_EQ(2000000000, actes[1].valeur2);
  int32_t word = 0;
  // The four bytes before the first record hold 3, one for each element of the array, while count
  // reports the 2 that were filled.
  memcpy(&word, (const uint8_t *)actes - 4, 4);
  EXPECT_EQ(3, word) << "the block's count word: the records made";
  // The one object left is the component; the three act objects are gone.
  EXPECT_EQ(1, State().objects) << "every element was released with the array";
  client.FreeActesRadio(&actes);
  EXPECT_EQ(NULL, actes);
  client.FreeActesRadio(&actes);   /* a null array */
  client.FreeActesRadio(NULL);
}

TEST_F(CompoV3NetManagerTest, FollowUpAndQuestionnaireConnectTheSinkAroundTheWindow)
{
  CCompoV3NetManager client;
  Sink sink;
  LogCapture log;
  EXPECT_EQ(1, client.ShowSuiviTP(&sink, 2, "P", "N", 4));
  EXPECT_EQ(1, client.ShowQMedical(&sink, 1, 2));
  FakeCompoState st = State();
  EXPECT_EQ(2, st.advised);
  EXPECT_EQ(2, st.unadvised);
  // 1 and not 2: the first window's sink was disconnected before the second window connected its
  // own.
  EXPECT_EQ(1, st.connectedDuringShow);
  EXPECT_TRUE(Contains(log.Lines(), "ShowSuiviTP : cabinet = 2, praticien = P, numeroPS = N, banque = 4"));

  // The methods would still answer S_OK; only the connection is refused. That gives 0 and a log
  // line instead of an exception.
  Script(S_OK, CONNECT_E_ADVISELIMIT);
  log.Clear();
  EXPECT_EQ(0, client.ShowSuiviTP(&sink, 2, "P", "N", 4));
  EXPECT_EQ(0, client.ShowQMedical(&sink, 1, 2));
  EXPECT_TRUE(Calls().empty()) << "neither window is shown";
  EXPECT_TRUE(Contains(log.Lines(), "ShowSuiviTP : Unable to connect to ActiveX : AtlAdvise failed. HRESULT = 0x80040201"));
  EXPECT_TRUE(Contains(log.Lines(), "ShowQMedical : Unable to connect to ActiveX : AtlAdvise failed. HRESULT = 0x80040201"));

  /* A window that fails is still followed by the disconnection. */
  Script(E_FAIL);
  EXPECT_THROW(client.ShowQMedical(&sink, 1, 2), TalvoComError);
  // The script set the counters back to 0, so these figures belong to the failed call alone.
  st = State();
  EXPECT_EQ(1, st.advised);
  EXPECT_EQ(1, st.unadvised);
}

}  // namespace
