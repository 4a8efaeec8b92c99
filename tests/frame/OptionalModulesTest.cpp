/* The optional modules' entry tables: absent modules (every forwarder 0,
 * one load each, nothing loaded while the configuration library says a
 * module is not installed), and present as the tests' module copied under
 * each file name: every forwarder reaches its ordinal with its arguments
 * unchanged, the presence tests' cache, a missing entry, SMS entry 44 that
 * never fills its table, the help bracket of the stock and sterilisation
 * entries. */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "C/frame/FrameState.h"
#include "C/frame/ImagingApi.h"
#include "C/frame/OptionalModules.h"
#include "C/frame/SmsApi.h"
#include "C/frame/SterilApi.h"
#include "C/frame/StockApi.h"
#include "C/frame/WebApi.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/frame/fakemodule/FakeModule.h"
#include "tests/support/TestSupport.h"

namespace {

std::string g_dir;   /* where the modules are; empty: nowhere */
std::map<std::string, int> g_loads;
int g_installed;
std::vector<std::string> g_installedAsked;

HMODULE CountingLoader(const char *file)
{
  g_loads[file]++;
  return g_dir.empty() ? NULL : Zeruda_LoadLibrary((g_dir + file).c_str());
}
int Installed(const char *file)
{
  g_installedAsked.push_back(file);
  return g_installed;
}

HelpContextT g_helpDuring;
void Probe(const FakeModuleCall *) { g_helpDuring = GetFrameState()->helpContext; }

class OptionalModulesTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ResetOptionalModulesState();
    ResetFrameState();
    g_dir.clear();
    g_loads.clear();
    g_installed = 1;
    g_installedAsked.clear();
    GetOptionalModulesState()->loader = CountingLoader;
    GetOptionalModulesState()->installed = Installed;
  }
  void TearDown() override
  {
    ResetOptionalModulesState();
    ResetFrameState();
  }
};

TEST_F(OptionalModulesTest, AbsentModulesAnswerZeroAfterOneLoadEach)
{
  char text[32] = "unchanged";
  const std::vector<std::function<int()>> calls = {
      [&] { return SmsIsActifCabinet(1); },   [&] { return SmsApi30(text); },
      [&] { return StockApi3(NULL, 12); },    [&] { return StockApi14(NULL, NULL); },
      [&] { return SterilApi8(NULL, NULL); }, [&] { return WebApi24(1, text, 1); },
      [&] { return ImagingApi30(); },         [&] { return IsSmsApiAvailable(); },
      [&] { return IsWebApiAvailable(); },    [&] { return IsImagingApiAvailable(); },
  };
  for (int round = 0; round < 2; round++)
    for (size_t i = 0; i < calls.size(); i++) EXPECT_EQ(0, calls[i]()) << "call " << i;
  EXPECT_STREQ("unchanged", text);
  for (const char *file : {"qxsms.dll", "QXSTOK32.dll", "QXSTER32.dll", "qxebdent.dll", "qxBrApi.dll"})
    EXPECT_EQ(1, g_loads[file]) << file;
}

TEST_F(OptionalModulesTest, ModuleNotInstalledIsNeverLoadedByItsPresenceTest)
{
  g_installed = 0;
  EXPECT_EQ(0, IsSmsApiAvailable());
  EXPECT_EQ(0, IsWebApiAvailable());
  EXPECT_EQ(0, IsImagingApiAvailable());
  EXPECT_TRUE(g_loads.empty());
  EXPECT_EQ((std::vector<std::string>{"qxsms.dll", "qxebdent.dll", "qxBrApi.dll"}), g_installedAsked);
}

/* The tests' module copied under every module's name. */
class OptionalModulesPresent : public OptionalModulesTest {
 protected:
  void SetUp() override
  {
    OptionalModulesTest::SetUp();
    g_dir = FreshDataDir("modules");
    for (int m = 0; m < MODULE_COUNT; m++) {
      const char *file = GetOptionalModuleSpec(m)->file;
      ASSERT_TRUE(CopyFileA((BinDir() + "fakemodule.dll").c_str(), (g_dir + file).c_str(), FALSE)) << file;
      ASSERT_TRUE(BindOptionalModuleTable(m));
      HMODULE h = GetOptionalModulesState()->tables[m].module;
      ASSERT_TRUE(h) << file;
      calls_[m] = (FakeModuleCallsFn)(void *)GetProcAddress(h, "FakeModule_Calls");
      reset_[m] = (FakeModuleResetFn)(void *)GetProcAddress(h, "FakeModule_Reset");
      answer_[m] = (FakeModuleSetAnswerFn)(void *)GetProcAddress(h, "FakeModule_SetAnswer");
      ASSERT_TRUE(calls_[m] && reset_[m] && answer_[m]);
      reset_[m](kAnswer, Probe);
    }
  }
  std::vector<FakeModuleCall> Calls(int m) const
  {
    int n = 0;
    const FakeModuleCall *c = calls_[m](&n);
    return std::vector<FakeModuleCall>(c, c + n);
  }
  static const INT_PTR kAnswer = 77;
  FakeModuleCallsFn calls_[MODULE_COUNT];
  FakeModuleResetFn reset_[MODULE_COUNT];
  FakeModuleSetAnswerFn answer_[MODULE_COUNT];
};

#define P(x) ((INT_PTR)(x))

TEST_F(OptionalModulesPresent, EveryForwarderReachesItsOrdinalWithItsArguments)
{
  HWND w = (HWND)0x1234;
  char buf[16] = "";
  char *b = buf;
  const void *r = (const void *)0x5678, *r2 = (const void *)0x9abc;
  const NactePara *a = (const NactePara *)r;
  const soinW *s = (const soinW *)r, *s2 = (const soinW *)r2;
  const char *t20[20];
  for (int i = 0; i < 20; i++) t20[i] = buf + i;
  struct Case {
    int module, ordinal;
    std::function<int()> call;
    std::vector<INT_PTR> args;
    int answer;  /* what the forwarder answers: the entry's 77, or 0 for an entry without answer */
  };
  const std::vector<Case> cases = {
      {MODULE_SMS, 21, [&] { return SmsIsActifCabinet(3); }, {3}, 77},
      {MODULE_SMS, 22, [&] { SmsSetActifCabinet(3, 1); return 0; }, {3, 1}, 0},
      {MODULE_SMS, 23, [&] { SmsConfigCabinet(w, 3); return 0; }, {P(w), 3}, 0},
      {MODULE_SMS, 24, [&] { return SmsApi24(w, 42, b, r); }, {P(w), 42, P(b), P(r)}, 77},
      {MODULE_SMS, 25, [&] { SmsApi25(w, 2, 42, r, 1240315, 600, -1, 0); return 0; },
       {P(w), 2, 42, P(r), 1240315, 600, -1, 0}, 0},
      {MODULE_SMS, 26, [&] { return SmsApi26(w, 4, 42, 0); }, {P(w), 4, 42, 0}, 77},
      {MODULE_SMS, 27, [&] { return SmsApi27(w, 1, 0, 42, r); }, {P(w), 1, 0, 42, P(r)}, 77},
      {MODULE_SMS, 28, [&] { return SmsApi28(w, 2, 0, 0, 0, 0); }, {P(w), 2, 0, 0, 0, 0}, 77},
      {MODULE_SMS, 29, [&] { SmsApi29(b, w, 2, 42, 0, 9000, 600, 3); return 0; },
       {P(b), P(w), 2, 42, 0, 9000, 600, 3}, 0},
      {MODULE_SMS, 30, [&] { return SmsApi30(b); }, {P(b)}, 77},
      {MODULE_SMS, 34, [&] { return SmsApi34(2); }, {2}, 77},
      {MODULE_SMS, 38, [&] { return SmsApi38(w, r, 1); }, {P(w), P(r), 1}, 77},
      {MODULE_SMS, 39, [&] { return SmsApi39(w, 42, 1); }, {P(w), 42, 1}, 77},
      {MODULE_SMS, 40, [&] { return SmsApi40(w, b, 42, r); }, {P(w), P(b), 42, P(r)}, 77},
      {MODULE_SMS, 42, [&] { return SmsApi42(w); }, {P(w)}, 77},
      {MODULE_SMS, 44, [&] { SmsApi44(); return 0; }, {}, 0},
      {MODULE_SMS, 46, [&] { SmsApi46(1, 2, 3, 4, 5, 6, 7, 8, 9); return 0; }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {MODULE_SMS, 47, [&] { return SmsApi47(w, r, b, 1); }, {P(w), P(r), P(b), 1}, 77},
      {MODULE_SMS, 49, [&] { SmsApi49(1); return 0; }, {1}, 0},
      {MODULE_STOCK, 3, [&] { return StockApi3(w, 42); }, {P(w), 42}, 77},
      {MODULE_STOCK, 4, [&] { return StockApi4(w, b); }, {P(w), P(b)}, 77},
      {MODULE_STOCK, 5, [&] { return StockApi5(w, a); }, {P(w), P(a)}, 77},
      {MODULE_STOCK, 6, [&] { return StockApi6(w, a, (const NactePara *)r2); }, {P(w), P(a), P(r2)}, 77},
      {MODULE_STOCK, 28, [&] { return StockApi28(w, a, b); }, {P(w), P(a), P(b)}, 77},
      {MODULE_STOCK, 7, [&] { return StockApi7(w); }, {P(w)}, 77},
      {MODULE_STOCK, 8, [&] { return StockApi8(w, s); }, {P(w), P(s)}, 77},
      {MODULE_STOCK, 9, [&] { return StockApi9(w, 0); }, {P(w), 0}, 77},
      {MODULE_STOCK, 10, [&] { return StockApi10(w, s); }, {P(w), P(s)}, 77},
      {MODULE_STOCK, 11, [&] { return StockApi11(w, 42); }, {P(w), 42}, 77},
      {MODULE_STOCK, 12, [&] { return StockApi12(w); }, {P(w)}, 77},
      {MODULE_STOCK, 13, [&] { return StockApi13(w, 42); }, {P(w), 42}, 77},
      {MODULE_STOCK, 14, [&] { return StockApi14(w, a); }, {P(w), P(a)}, 77},
      {MODULE_STOCK, 15, [&] { return StockApi15(w, 0); }, {P(w), 0}, 77},
      {MODULE_STOCK, 16, [&] { return StockApi16(w, s, s2); }, {P(w), P(s), P(s2)}, 77},
      {MODULE_STOCK, 17, [&] { return StockApi17(w, s); }, {P(w), P(s)}, 77},
      {MODULE_STOCK, 18, [&] { return StockApi18(w, 42); }, {P(w), 42}, 77},
      {MODULE_STOCK, 19, [&] { return StockApi19(w); }, {P(w)}, 77},
      {MODULE_STOCK, 21, [&] { return StockApi21(w, s); }, {P(w), P(s)}, 77},
      {MODULE_STOCK, 23, [&] { return StockApi23(w, 42); }, {P(w), 42}, 77},
      {MODULE_STOCK, 24, [&] { return StockApi24(w, a); }, {P(w), P(a)}, 77},
      {MODULE_STOCK, 25, [&] { return StockApi25(w, a); }, {P(w), P(a)}, 77},
      {MODULE_STOCK, 26, [&] { return StockApi26(w, 1); }, {P(w), 1}, 77},
      {MODULE_STOCK, 27, [&] { return StockApi27(5, 6); }, {5, 6}, 77},
      {MODULE_STERIL, 3, [&] { return SterilApi3(w, 42); }, {P(w), 42}, 77},
      {MODULE_STERIL, 7, [&] { return SterilApi7(w); }, {P(w)}, 77},
      {MODULE_STERIL, 19, [&] { return SterilApi19(w); }, {P(w)}, 77},
      {MODULE_STERIL, 12, [&] { return SterilApi12(w); }, {P(w)}, 77},
      {MODULE_STERIL, 9, [&] { return SterilApi9(w, 42); }, {P(w), 42}, 77},
      {MODULE_STERIL, 8, [&] { return SterilApi8(w, s); }, {P(w), P(s)}, 77},
      {MODULE_WEB, 21, [&] { return WebIsActifCabinet(2); }, {2}, 77},
      {MODULE_WEB, 23, [&] { return WebApi23(w, 2); }, {P(w), 2}, 77},
      {MODULE_WEB, 24, [&] { return WebApi24(2, b, 1); }, {2, P(b), 1}, 77},
      {MODULE_WEB, 30, [&] { return WebApi30(w, 2); }, {P(w), 2}, 77},
      {MODULE_WEB, 32, [&] { return WebApi32(w, 42, 1); }, {P(w), 42, 1}, 77},
      {MODULE_IMAGING, 30, [&] { return ImagingApi30(); }, {}, 77},
      {MODULE_IMAGING, 40, [&] { return ImagingApi40(t20); },
       {P(t20[0]), P(t20[1]), P(t20[2]), P(t20[3]), P(t20[4]), P(t20[5]), P(t20[6]), P(t20[7]), P(t20[8]),
        P(t20[9]), P(t20[10]), P(t20[11]), P(t20[12]), P(t20[13]), P(t20[14]), P(t20[15]), P(t20[16]),
        P(t20[17]), P(t20[18]), P(t20[19])}, 77},
      {MODULE_IMAGING, 50, [&] { return ImagingApi50(b); }, {P(b)}, 77},
      {MODULE_IMAGING, 70, [&] { return ImagingApi70(1, "IMAGERY"); }, {1, -1}, 77},
  };
  for (const Case &c : cases) {
    const size_t before = Calls(c.module).size();
    EXPECT_EQ(c.answer, c.call()) << "ordinal " << c.ordinal;
    const std::vector<FakeModuleCall> calls = Calls(c.module);
    ASSERT_EQ(before + 1, calls.size()) << "ordinal " << c.ordinal;
    const FakeModuleCall &got = calls.back();
    EXPECT_EQ(c.ordinal, got.ordinal);
    for (size_t i = 0; i < c.args.size(); i++) {
      if (c.args[i] == -1 && c.ordinal == 70) {
        EXPECT_STREQ("IMAGERY", (const char *)got.args[i]);
        continue;
      }
      /* 32-bit values are compared as the entry reads them. */
      EXPECT_EQ((int32_t)c.args[i], (int32_t)got.args[i]) << "ordinal " << c.ordinal << " argument " << i;
      if (c.args[i] > 0xFFFF) {
        EXPECT_EQ(c.args[i], got.args[i]) << "ordinal " << c.ordinal << " argument " << i;
      }
    }
  }
  for (int m = 0; m < MODULE_COUNT; m++) EXPECT_EQ(1, g_loads[GetOptionalModuleSpec(m)->file]);
}

TEST_F(OptionalModulesPresent, SmsNamedEntriesFillTheirSlots)
{
  const OptionalModuleTable &t = GetOptionalModulesState()->tables[MODULE_SMS];
  EXPECT_EQ(GetProcAddress(t.module, "TalvoSMS_StatutRDVPatientSansFiche"), t.slots[22]);
  EXPECT_EQ(GetProcAddress(t.module, "TalvoSMS_AllPatientConfigSmsRdv"), t.slots[30]);
  EXPECT_EQ(GetProcAddress(t.module, "TalvoSMS_FichePatientConfigSms"), t.slots[31]);
  EXPECT_EQ(GetProcAddress(t.module, MAKEINTRESOURCEA(49)), t.slots[29]);
  for (int i = 0; i < SMS_API_SLOTS; i++) EXPECT_TRUE(t.slots[i]) << "slot " << i;
}

TEST_F(OptionalModulesPresent, PresenceZeroIsAskedAgainNonzeroNever)
{
  const int modules[] = {MODULE_SMS, MODULE_WEB, MODULE_IMAGING};
  const std::function<int()> tests[] = {IsSmsApiAvailable, IsWebApiAvailable, IsImagingApiAvailable};
  for (int i = 0; i < 3; i++) {
    const int m = modules[i];
    answer_[m](20, 0);
    EXPECT_EQ(0, tests[i]());
    EXPECT_EQ(0, tests[i]());
    EXPECT_EQ(2u, Calls(m).size()) << "a 0 is asked again";
    answer_[m](20, 5);
    EXPECT_EQ(5, tests[i]());
    answer_[m](20, 0);
    EXPECT_EQ(5, tests[i]());
    EXPECT_EQ(3u, Calls(m).size()) << "a nonzero answer is kept";
  }
}

TEST_F(OptionalModulesPresent, MissingEntryAnswersZeroWithoutACall)
{
  GetOptionalModulesState()->tables[MODULE_STOCK].slots[2] = NULL;  /* ordinal 5 */
  GetOptionalModulesState()->tables[MODULE_WEB].slots[1] = NULL;    /* ordinal 23 */
  EXPECT_EQ(0, StockApi5(NULL, NULL));
  EXPECT_EQ(0, WebApi23(NULL, 1));
  EXPECT_TRUE(Calls(MODULE_STOCK).empty());
  EXPECT_TRUE(Calls(MODULE_WEB).empty());
}

TEST_F(OptionalModulesPresent, HelpForwardersRestoreTheHelpState)
{
  HelpContextT &help = GetFrameState()->helpContext;
  const std::function<int()> bracketed[] = {
      [] { return StockApi7(NULL); }, [] { return StockApi27(1, 2); }, [] { return SterilApi9(NULL, 3); }};
  for (const auto &call : bracketed) {
    help.mode = 2;
    help.command = 5;
    help.topic = 777;
    g_helpDuring = HelpContextT();
    EXPECT_EQ(77, call());
    EXPECT_EQ(-1, g_helpDuring.mode);
    EXPECT_EQ(3, g_helpDuring.command);
    EXPECT_EQ(0, g_helpDuring.topic);
    EXPECT_EQ(2, help.mode);
    EXPECT_EQ(5, help.command);
    EXPECT_EQ(777, help.topic);
  }
  /* An entry outside the bracket sees the state as it is. */
  EXPECT_EQ(77, StockApi14(NULL, NULL));
  EXPECT_EQ(2, g_helpDuring.mode);
}

/* SMS entry 44 never fills the table: nothing happens before another
 * forwarder has filled it. */
TEST_F(OptionalModulesTest, SmsApi44DoesNotFillTheTable)
{
  g_dir = FreshDataDir("sms44");
  ASSERT_TRUE(CopyFileA((BinDir() + "fakemodule.dll").c_str(), (g_dir + "qxsms.dll").c_str(), FALSE));
  SmsApi44();
  EXPECT_FALSE(GetOptionalModulesState()->tables[MODULE_SMS].slots);
  EXPECT_EQ(0, g_loads["qxsms.dll"]);
  SmsApi34(1);
  HMODULE h = GetOptionalModulesState()->tables[MODULE_SMS].module;
  ASSERT_TRUE(h);
  FakeModuleCallsFn calls = (FakeModuleCallsFn)(void *)GetProcAddress(h, "FakeModule_Calls");
  SmsApi44();
  int n = 0;
  const FakeModuleCall *c = calls(&n);
  ASSERT_EQ(2, n);
  EXPECT_EQ(44, c[1].ordinal);
}

}  // namespace
