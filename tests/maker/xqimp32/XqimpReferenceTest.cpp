/* The printing module's reference data of a CCAM code for the act editor
 * (entries 173, 174, 177, 179, 180) as the program reaches them: what the
 * tables hold at a date, and nothing for a code they lack then; the
 * billing library's text of the basket (entry 177's value). */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/ImpModule.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/support/TestSupport.h"

namespace {

HMODULE DepuisBin(const char *name) { return Zeruda_LoadLibrary((BinDir() + name).c_str()); }

class XqimpReferenceTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ResetImpModuleState();
    GetImpModuleState()->loader = DepuisBin;
  }
  void TearDown() override { ResetImpModuleState(); }
};

TEST_F(XqimpReferenceTest, TheCodesReferenceDataAtADate)
{
  struct Cas {
    const char *code;
    int32_t date;
    int32_t debut, fin, hlf, cmu, panier;
  } cas[] = {
      {"HBLD038", 1240315, 1230101, 1241231, 29000, 26218, 1},  /* the 2023 step, the 2024 ceiling */
      {"HBLD038", 1180601, 1140601, 1190331, 0, 0, 1},          /* before the 2019 steps: no HLF then */
      {"HBLD038", 1250615, 1250101, 0, 0, 0, 1},                /* the latest step: no end */
      {"HBQK389", 1240315, 1230101, 1241231, 0, 0, 4},          /* opposable care */
      {"ZZZZ999", 1240315, 0, 0, 0, 0, 0},
      {"HBLD038", 1140531, 0, 0, 0, 0, 0},                      /* before CCAM for dentists */
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.date));
    int32_t debut = 0, fin = 0, hlf = 0, cmu = 0, panier = 0, etat = 0;
    ImpModule173(NULL, c.code, c.date, &debut);
    ImpModule174(NULL, c.code, c.date, &fin);
    ImpModule180(NULL, c.code, '1', 0, c.date, &hlf, &etat);
    ImpModule179(NULL, c.code, '1', 0, c.date, &cmu, &etat);
    static uint8_t bloc[2563];
    ImpModule177(NULL, bloc, c.code, '1', 0, c.date, &panier, &etat);
    EXPECT_EQ(c.debut, debut);
    EXPECT_EQ(c.fin, fin);
    EXPECT_EQ(c.hlf, hlf);
    EXPECT_EQ(c.cmu, cmu);
    EXPECT_EQ(c.panier, panier);
  }
  char texte[21];
  Qxbtt_TextePanier(1, texte);
  EXPECT_STREQ("100% sant\xe9", texte);
  Qxbtt_TextePanier(9, texte);
  EXPECT_STREQ("", texte);
}

}  // namespace
