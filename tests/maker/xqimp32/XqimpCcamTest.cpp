/* The printing module as the program reaches it: absent (a program folder
 * without it) and present (the module built beside the program and the
 * tests), through the frame's forwarders. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/frame/ImpModule.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/xqimp32/xqimp32.h"
#include "tests/support/TestSupport.h"

namespace {

// Calls the printing module through the frame's forwarders, once with no module to find and once
// with the real one. The forwarders load it through a replaceable hook, which these tests point at
// LoaderFromDir; that function looks in g_dir and counts its calls in g_loads. A test picks its
// folder with Absent or Present before the first forwarder call, because the load result is then
// kept. Outputs are preset, so the tests can tell an untouched value from a written one.
int g_loads;
std::string g_dir;
HMODULE LoaderFromDir(const char *name)
{
  g_loads++;
  return Zeruda_LoadLibrary((g_dir + name).c_str());
}

class XqimpTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // Forgets the module kept from an earlier test; otherwise the hook would not be called again
    // and the count would stay at 0.
    ResetImpModuleState();
    g_loads = 0;
  }
  void TearDown() override { ResetImpModuleState(); }
  void Absent()
  {
    // The folder is newly made and holds no module, so the load fails.
    g_dir = FreshDataDir("sans-xqimp");
    GetImpModuleState()->loader = LoaderFromDir;
  }
  void Present()
  {
    g_dir = BinDir();
    GetImpModuleState()->loader = LoaderFromDir;
  }
};

TEST_F(XqimpTest, AbsentModule)
{
  Absent();
  // Neither of the module's answers, 'O' and 'N', so an unchanged 'X' proves that nothing was
  // written.
  char flag = 'X';
  EXPECT_EQ(0, ImpModule167(NULL, 1240101, "TO", 1, &flag));
  EXPECT_EQ('X', flag) << "the key letters stay invalid for the caller";
  char regroupement[8] = "";
  int32_t value = 0;
  EXPECT_EQ(0, ImpModule178(0, 1240101, '1', "HBQK389", regroupement, &value));
  EXPECT_STREQ("", regroupement);
  int32_t found = 7;
  EXPECT_EQ(0, CcamCodeExiste(NULL, "HBQK389", 1240101, &found));
  EXPECT_EQ(7, found) << "the flag is left as it was";
  // Three forwarders were called, but a failed load is remembered and not tried again.
  EXPECT_EQ(1, g_loads);
}

TEST_F(XqimpTest, PresentModuleAnswersFromTheTables)
{
  Present();
  char flag = 'X';
  EXPECT_EQ(1, ImpModule167(NULL, 1240101, "TO", 1, &flag));
  EXPECT_EQ('O', flag);
  // The return value says that the module answered, not that the letters are valid; validity is in
  // the flag.
  EXPECT_EQ(1, ImpModule167(NULL, 1240101, "SC", 1, &flag));
  EXPECT_EQ('N', flag) << "SC is no longer a key letter in 2024";

  int32_t found = 0;
  EXPECT_EQ(1, CcamCodeExiste(NULL, "HBQK389", 1140601, &found));
  EXPECT_EQ(1, found);
  found = 0;
  CcamCodeExiste(NULL, "HBQK389", 1140531, &found);
  EXPECT_EQ(0, found) << "no CCAM for dentists before 2014-06-01";

  char label[2047] = "";
  EXPECT_EQ(1, CcamGetLibelle(NULL, "HBQK002", 1240101, label, sizeof label));
  EXPECT_TRUE(strstr(label, "panoramique")) << label;

  int32_t amount = 0, value = -1;
  EXPECT_EQ(1, CcamGetTarifPS(NULL, "HBLD038", '1', 0, 1240601, &amount, &value));
  EXPECT_EQ(12000, amount);
  EXPECT_EQ(1, value) << "confirmed in 2024";

  char regroupement[8] = "";
  EXPECT_EQ(1, ImpModule178(0, 1240101, '1', "HBQK389", regroupement, &value));
  EXPECT_STREQ("ADI", regroupement);
  // The text is delivered even so: the call returns 1 and only this last output tells confirmed
  // from unconfirmed.
  EXPECT_EQ(0, value) << "regroupings are unconfirmed";

  // The handle is there because the calls above have already loaded the module.
  HMODULE module = GetImpModuleState()->module;
  ASSERT_TRUE(module);
  typedef int32_t(WINAPI * CoefFn)(const char *, char, int16_t, int32_t);
  // The entry is found by ordinal: MAKEINTRESOURCEA passes the number where GetProcAddress expects
  // a name. The signature is not checked, so CoefFn must match the export, calling convention
  // included.
  CoefFn coef = (CoefFn)(void *)GetProcAddress(module, MAKEINTRESOURCEA(XQIMP_ORDINAL_COEFFICIENT_DOM));
  ASSERT_TRUE(coef);
  EXPECT_EQ(1077, coef("HBJD001", '1', 0, 1240101));
  // A code without a coefficient gives 0.
  EXPECT_EQ(0, coef("HBQK389", '1', 0, 1240101));
  EXPECT_EQ(1, g_loads) << "one load for every call";
}

}  // namespace
