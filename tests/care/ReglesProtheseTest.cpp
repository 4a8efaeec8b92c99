/* Prosthesis classes and the act's CCAM code. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/care/ReglesFacturation.h"
#include "C/frame/Clock.h"
#include "C/frame/ImpModule.h"

namespace {

// Feeds hand-built act records to the prosthesis-class and CCAM-code rules and compares their
// integer answers. ActeCCAM zeroes a record, then sets the mark and the code, so passing 0 as the
// mark gives an act that holds a code but no CCAM block. The class and bis checks run without a
// set clock, while the known-code check depends on today's date, so its test sets the clock first
// and resets it at the end.
NactePara ActeCCAM(const char *code, int32_t marque = ACTE_MARQUE_CCAM)
{
  NactePara a;
  memset(&a, 0, sizeof a);
  a.marqueCCAM = marque;
  memcpy(a.codeCCAM, code, strlen(code));
  return a;
}

TEST(ReglesProtheseTest, ClassesOfCodes)
{
  const struct { const char *code; int classe; } cases[] = {
    {"hbld043", 1}, {"HBLD093", 1}, {"HBMD490", 2}, {"HBMD776", 2}, {"HBMD081", 3},
    {"HBMD087", 3}, {"HBLD038", 0}, {"", 0},        {NULL, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.classe, GetClasseCodeProthese(c.code)) << (c.code ? c.code : "null");
  EXPECT_EQ(1, GetClasseCodeProtheseActeP(ActeCCAM("HBLD043")));
  EXPECT_EQ(0, GetClasseCodeProtheseActeP(ActeCCAM("HBLD043", 0))) << "no CCAM block";
}

TEST(ReglesProtheseTest, BisAndKnownCodesOfAnAct)
{
  EXPECT_EQ(1, TestSiActIsCcam_Bis(NULL, ActeCCAM("HBLB900")));
  EXPECT_EQ(0, TestSiActIsCcam_Bis(NULL, ActeCCAM("HBQK389")));
  // Same code as the first case: the mark alone turns the answer from 1 to 0.
  EXPECT_EQ(0, TestSiActIsCcam_Bis(NULL, ActeCCAM("HBLB900", 0)));

  /* Known today through the printing module beside the tests. */
  ResetImpModuleState();
  SYSTEMTIME st = {};
  st.wYear = 2024;
  st.wMonth = 6;
  st.wDay = 1;
  SetTestClock(&st, 1000);
  EXPECT_EQ(1, IsCodeCCAMActePConnu(NULL, ActeCCAM("HBQK389")));
  EXPECT_EQ(0, IsCodeCCAMActePConnu(NULL, ActeCCAM("ZZZZ999")));
  EXPECT_EQ(0, IsCodeCCAMActePConnu(NULL, ActeCCAM("HBQK389", 0)));
  // Only the year moves, to 1 June 2013, so the date alone makes HBQK389 unknown.
  st.wYear = 2013;
  SetTestClock(&st, 1000);
  EXPECT_EQ(0, IsCodeCCAMActePConnu(NULL, ActeCCAM("HBQK389"))) << "before CCAM for dentists";
  ResetClock();
  ResetImpModuleState();
}

}  // namespace
