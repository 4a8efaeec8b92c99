/* The printing-and-document module: absent (one load attempt, then zeros),
 * and present as the tests' own module that records its calls: the
 * forwarders' arguments and answers, the bypass, the CCAM price's nine
 * arguments, and CallImpModule's argument table and bracket. */
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "C/frame/ComboRef.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/frame/fakeimp/FakeImpModule.h"
#include "tests/support/TestSupport.h"

namespace {

int g_loads;
/* The folder the module is looked for in: the program's own "xqimp32.dll"
 * lies beside the tests, so the module is loaded by full path, from a folder
 * that does not exist while the test wants it absent. */
std::string g_moduleDir;
HMODULE CountingLoader(const char *name)
{
  g_loads++;
  const std::string dir = g_moduleDir.empty() ? std::string("C:\\no-such-folder\\") : g_moduleDir;
  return Zeruda_LoadLibrary((dir + name).c_str());
}

std::vector<int> g_cartesLues;
void RecordCartesLues(int enable) { g_cartesLues.push_back(enable); }

/* What the frame looked like while an entry ran. */
struct During {
  HelpContextT help;
  int captureAllowed;
  std::vector<int> cartesLues;
  InfoPS_In ps;
  ContexteBS contexte;
};
During g_during;
void Probe(const FakeImpCall *call)
{
  g_during.help = GetFrameState()->helpContext;
  g_during.captureAllowed = GetFrameState()->captureAllowed;
  g_during.cartesLues = g_cartesLues;
  if (call->ordinal == 175) {
    memcpy(&g_during.ps, (const void *)call->args[7], sizeof g_during.ps);
    memcpy(&g_during.contexte, (const void *)call->args[8], sizeof g_during.contexte);
  }
}

/* While a bypass lives, the two bypassed forwarders answer for the module. */
void ExpectBypassAnswers(HWND w)
{
  ImpModuleBypass bypass;
  char flag = 'N';
  int32_t found = 0;
  EXPECT_EQ(1, ImpModule167(w, 1240315, "D", 1, &flag));
  EXPECT_EQ('O', flag);
  EXPECT_EQ(1, CcamCodeExiste(w, "HBMD001", 1240315, &found));
  EXPECT_EQ(1, found);
}

class ImpModuleTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ResetImpModuleState();
    ResetFrameState();
    Qxbtt_ResetForTest();
    g_loads = 0;
    g_moduleDir.clear();
    g_cartesLues.clear();
    g_during = During();
    GetImpModuleState()->loader = CountingLoader;
    SetEnableCartesLuesFn(RecordCartesLues);
  }
  void TearDown() override
  {
    ResetImpModuleState();
    ResetFrameState();
    Qxbtt_ResetForTest();
    SetDllDirectoryA(NULL);
  }
};

TEST_F(ImpModuleTest, AbsentModuleIsTriedOnceAndEveryForwarderAnswersZero)
{
  char buffer[64] = "unchanged";
  int32_t value = 0;
  const std::vector<std::function<int()>> calls = {
      [&] { return (int)ImpModule137(NULL, "x"); },
      [&] { return CcamGetLibelle(NULL, "HBMD001", 1240315, buffer, 2047); },
      [&] { return ImpModule152(NULL, 1, buffer); },
      [&] { return CcamGetTarifPS(NULL, "HBMD001", '1', 0, 1240315, &value, &value); },
      [&] { return ImpModule178(0, 0, '1', "HBMD001", buffer, &value); },
      [&] { return FillComboImpModule131(NULL, 5); },
  };
  for (size_t i = 0; i < calls.size(); i++) EXPECT_EQ(0, calls[i]()) << "call " << i;
  EXPECT_EQ(1, g_loads) << "the failed load is not tried again";
  EXPECT_TRUE(GetImpModuleState()->table) << "the table was allocated before the load";
  EXPECT_FALSE(GetImpModuleState()->module);
  EXPECT_STREQ("unchanged", buffer);

  ExpectBypassAnswers(NULL);  /* whether or not the module is there */
  EXPECT_EQ(1, g_loads);
}

TEST_F(ImpModuleTest, AbsentModuleLeavesTheFrameAloneInCallImpModule)
{
  HelpContextT &help = GetFrameState()->helpContext;
  help.mode = 2;
  help.topic = 777;
  EXPECT_EQ(0, CallImpModule(NULL, 8, 1, 2, 3, 4));
  EXPECT_EQ(2, help.mode);
  EXPECT_EQ(777, help.topic);
  EXPECT_EQ(1, GetFrameState()->captureAllowed);
  EXPECT_TRUE(g_cartesLues.empty());
}

TEST_F(ImpModuleTest, BypassIsClearedOnEveryWayOut)
{
  EXPECT_EQ(0, ImpModuleBypassed());
  {
    ImpModuleBypass outer;
    {
      ImpModuleBypass inner;
      EXPECT_EQ(1, ImpModuleBypassed());
    }
    EXPECT_EQ(1, ImpModuleBypassed()) << "the inner holder leaves the outer one in force";
  }
  EXPECT_EQ(0, ImpModuleBypassed());
  try {
    ImpModuleBypass held;
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(0, ImpModuleBypassed()) << "an exception leaves it clear";
}

/* The tests' module copied as "xqimp32.dll" into a folder of this test, and
 * that folder searched for libraries. */
class ImpModulePresent : public ImpModuleTest {
 protected:
  void SetUp() override
  {
    ImpModuleTest::SetUp();
    const std::string dir = FreshDataDir("xqimp");
    ASSERT_TRUE(CopyFileA((BinDir() + "xqimp32_fake.dll").c_str(), (dir + "xqimp32.dll").c_str(), FALSE));
    ASSERT_TRUE(SetDllDirectoryA(dir.c_str()));
    g_moduleDir = dir;
    HMODULE module = LoadImpModule();
    ASSERT_TRUE(module);
    calls_ = (FakeImpCallsFn)(void *)GetProcAddress(module, "FakeImp_Calls");
    FakeImpResetFn reset = (FakeImpResetFn)(void *)GetProcAddress(module, "FakeImp_Reset");
    ASSERT_TRUE(calls_ && reset);
    reset(kAnswer, Probe);
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    DestroyWindow(window_);
    ImpModuleTest::TearDown();
  }
  std::vector<FakeImpCall> Calls() const
  {
    int n = 0;
    const FakeImpCall *c = calls_(&n);
    return std::vector<FakeImpCall>(c, c + n);
  }
  static std::vector<INT_PTR> Args(const FakeImpCall &c) { return std::vector<INT_PTR>(c.args, c.args + c.argc); }

  /* Every entry answers this: the sign bit of the low half set, and high bits. */
  static constexpr int32_t kAnswer = (int32_t)0xABCD8001;
  FakeImpCallsFn calls_ = NULL;
  HWND window_ = NULL;
};

#define A(x) ((INT_PTR)(x))

TEST_F(ImpModulePresent, ForwardersPassTheirArgumentsInOrder)
{
  HWND w = window_;
  const char *code = "HBMD001", *text = "texte";
  char buffer[2048], flag = 0;
  int32_t v1 = 0, v2 = 0, found = 0;
  char record[64];
  const PackedDate date = 1240315;
  const int wide = kAnswer, low16 = 0x8001;  /* 32-bit answers as they are; 16-bit ones zero-extended */
  struct Case {
    const char *name;
    std::function<int()> call;
    int ordinal;
    std::vector<INT_PTR> args;
    int answer;
  } cases[] = {
      {"137", [&] { return (int)ImpModule137(w, text); }, 137, {A(w), A(text)}, wide},
      {"148", [&] { return (int)ImpModule148(w, 7, 8, 9, text, record, 10); }, 148,
       {A(w), 7, 8, 9, A(text), A(record), 10}, wide},
      {"149", [&] { return (int)ImpModule149(w, 7, 8, 9, buffer, &v1); }, 149, {A(w), 7, 8, 9, A(buffer), A(&v1)},
       wide},
      {"184", [&] { return (int)ImpModule184(w, 7, 8, 9, buffer, &v1, &v2); }, 184,
       {A(w), 7, 8, 9, A(buffer), A(&v1), A(&v2)}, wide},
      {"152", [&] { return ImpModule152(w, 3, record); }, 152, {A(w), 3, A(record)}, 0},
      {"147", [&] { return (int)ImpModule147(w); }, 147, {A(w)}, wide},
      {"167", [&] { return (int)ImpModule167(w, date, code, 3, &flag); }, 167,
       {A(w), date, A(code), 3, A(&flag)}, wide},
      {"171", [&] { return CcamGetLibelle(w, code, date, buffer, 2047); }, 171, {A(w), A(code), date, A(buffer), 2047},
       low16},
      {"172", [&] { return (int)CcamCodeExiste(w, code, date, &found); }, 172, {A(w), A(code), date, A(&found)}, wide},
      {"173", [&] { return ImpModule173(w, code, date, &v1); }, 173, {A(w), A(code), date, A(&v1)}, low16},
      {"177", [&] { return ImpModule177(w, record, code, '1', 0, date, &v1, &v2); }, 177,
       {A(w), A(record), A(code), '1', 0, date, A(&v1), A(&v2)}, low16},
      {"178", [&] { return ImpModule178(5, -6, '2', code, buffer, &v1); }, 178,
       {5, -6, '2', A(code), A(buffer), A(&v1)}, low16},
      {"180", [&] { return ImpModule180(w, code, '1', 2, date, &v1, &v2); }, 180,
       {A(w), A(code), '1', 2, date, A(&v1), A(&v2)}, low16},
      {"179", [&] { return ImpModule179(w, code, '1', 0, date, &v1, &v2); }, 179,
       {A(w), A(code), '1', 0, date, A(&v1), A(&v2)}, low16},
      {"131", [&] { return FillComboImpModule131(w, 42); }, 131, {A(w), 42}, wide},
      {"133", [&] { return (int)ImpModule133(w, buffer); }, 133, {A(w), A(buffer)}, wide},
  };
  for (const Case &c : cases) {
    const size_t before = Calls().size();
    EXPECT_EQ(c.answer, c.call()) << c.name;
    const std::vector<FakeImpCall> calls = Calls();
    ASSERT_EQ(before + 1, calls.size()) << c.name;
    EXPECT_EQ(c.ordinal, calls.back().ordinal) << c.name;
    EXPECT_EQ(c.args, Args(calls.back())) << c.name;
  }
  EXPECT_EQ(1, g_loads) << "one module handle for the table and CallImpModule";
}

TEST_F(ImpModulePresent, ImpModule152AnswersOneOnlyForExactlyOne)
{
  const struct {
    int32_t entry;
    int expected;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {0x10001, 0}};
  HMODULE module = GetImpModuleState()->module;
  FakeImpResetFn reset = (FakeImpResetFn)(void *)GetProcAddress(module, "FakeImp_Reset");
  for (const auto &c : cases) {
    reset(c.entry, NULL);
    EXPECT_EQ(c.expected, ImpModule152(window_, 1, NULL)) << c.entry;
  }
}

TEST_F(ImpModulePresent, MissingEntryAndBypassAnswerWithoutACall)
{
  int32_t value = 5;
  EXPECT_EQ(0, ImpModule174(window_, "HBMD001", 1240315, &value)) << "the module has no entry 174";
  EXPECT_EQ(0, CallImpModule(window_, 100, 1, 2, 3, 4)) << "nor 100";
  EXPECT_TRUE(g_cartesLues.empty()) << "a missing entry runs no bracket";
  ExpectBypassAnswers(window_);
  EXPECT_TRUE(Calls().empty());
  int32_t found = 0;
  CcamCodeExiste(window_, "HBMD001", 1240315, &found);
  EXPECT_EQ(1u, Calls().size()) << "after the bypass the module is asked again";
}

/* The rights aggregate of a patient insured with scheme 01, fund 691, centre 6901. */
int Aggregate(sclient *out)
{
  memset(out, 0, sizeof *out);
  memcpy(out->clients2 + 366, "01", 2);
  memcpy(out->clients2 + 368, "691", 3);
  memcpy(out->clients2 + 371, "6901", 4);
  out->clients2[264] = '3';
  memcpy(out->clients2 + 261, "00", 2);
  return 1;
}
int32_t Numero(void) { return 4321; }
const ImpModulePatientLink kPatient = {Numero, Aggregate};

TEST_F(ImpModulePresent, TarifPSHandsThePractitionerAndThePatientContext)
{
  InfoPS_In ps = {};
  ps.cabinet = 2;
  memcpy(ps.numeroPS, "12345678", 8);
  ps.cle = '9';
  memcpy(ps.specialite, "19", 2);
  ps.contrat = 1;
  Qxbtt_SetCurrentPS(&ps);
  SetImpModulePatientLink(&kPatient);

  const char *code = "HBMD001";
  int32_t amount = 0, value = 0;
  EXPECT_EQ(0x8001, CcamGetTarifPS(window_, code, '1', 0, 1240315, &amount, &value));
  const std::vector<FakeImpCall> calls = Calls();
  ASSERT_EQ(1u, calls.size());
  ASSERT_EQ(175, calls[0].ordinal);
  ASSERT_EQ(9, calls[0].argc);
  const std::vector<INT_PTR> args = Args(calls[0]);
  EXPECT_EQ(std::vector<INT_PTR>({A(window_), A(code), '1', 0, 1240315, A(&amount), A(&value)}),
            std::vector<INT_PTR>(args.begin(), args.begin() + 7));
  EXPECT_EQ(0, memcmp(&ps, &g_during.ps, sizeof ps)) << "the current practitioner";
  const ContexteBS &c = g_during.contexte;
  EXPECT_EQ(1240315, c.date);
  EXPECT_EQ(std::string("01"), std::string(c.regime, 2));
  EXPECT_EQ(std::string("691"), std::string(c.caisse, 3));
  EXPECT_EQ(std::string("6901"), std::string(c.centre, 4));
  EXPECT_EQ('3', c.exoneration);
  EXPECT_EQ(0, c.flag);

  /* No practitioner and no patient: both go zeroed. */
  Qxbtt_SetCurrentPS(NULL);
  SetImpModulePatientLink(NULL);
  CcamGetTarifPS(window_, code, '1', 0, 1240316, &amount, &value);
  const InfoPS_In zero = {};
  EXPECT_EQ(0, memcmp(&zero, &g_during.ps, sizeof zero));
  EXPECT_EQ(1240316, g_during.contexte.date);
  EXPECT_EQ(std::string(2, '\0'), std::string(g_during.contexte.regime, 2));
}

TEST_F(ImpModulePresent, CallImpModuleArgumentTableAndBracket)
{
  SetImpModulePatientLink(&kPatient);
  HWND w = window_;
  struct Case {
    int ordinal;
    std::vector<INT_PTR> args;
    int answer;
  } cases[] = {
      {2, {A(w), 22, 11, 33}, kAnswer},
      {8, {A(w), 11, 22, 33, 44}, kAnswer},
      {9, {4321, 22}, kAnswer},
      {21, {A(w), 0}, kAnswer},
      {22, {A(w), 11}, kAnswer},
      {151, {A(w), 11, 22}, kAnswer},
      {153, {A(w), 11, 22, 33}, kAnswer},
      {185, {A(w)}, 1},
      {6, {A(w)}, kAnswer},  /* any other ordinal */
  };
  for (const Case &c : cases) {
    HelpContextT &help = GetFrameState()->helpContext;
    help.mode = 2;
    help.command = 0;
    help.topic = 777;
    g_cartesLues.clear();
    const size_t before = Calls().size();

    EXPECT_EQ(c.answer, CallImpModule(w, c.ordinal, 11, 22, 33, 44)) << c.ordinal;

    const std::vector<FakeImpCall> calls = Calls();
    ASSERT_EQ(before + 1, calls.size()) << c.ordinal;
    EXPECT_EQ(c.ordinal, calls.back().ordinal);
    EXPECT_EQ(c.args, Args(calls.back())) << c.ordinal;
    /* While the entry ran. */
    EXPECT_EQ(-1, g_during.help.mode) << c.ordinal;
    EXPECT_EQ(3, g_during.help.command);
    EXPECT_EQ(0, g_during.help.topic);
    EXPECT_EQ(0, g_during.captureAllowed);
    EXPECT_EQ(std::vector<int>({0}), g_during.cartesLues) << "the cards-read window disabled";
    /* Afterwards. */
    EXPECT_EQ(1, help.mode);
    EXPECT_EQ(3, help.command);
    EXPECT_EQ(0, help.topic);
    EXPECT_EQ(1, GetFrameState()->captureAllowed);
    EXPECT_EQ(std::vector<int>({0, 1}), g_cartesLues) << "and enabled again";
  }
  EXPECT_EQ(1, g_loads);
}

}  // namespace
