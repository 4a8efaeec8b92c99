/* The form's age of a birth-date text and its age text, on a fixed clock. */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/patientfile/FichePhoto.h"
#include "tests/support/TestSupport.h"

namespace {
class FicheTextesTest : public ::testing::Test {
protected:
  void SetUp() override { LoadTestResources(); }
  void TearDown() override { ResetClock(); }
};
int Ans(int32_t a) { return a & 0xFFFF; }
int Mois(int32_t a) { return (a >> 16) & 0xFFFF; }
}  // namespace

TEST_F(FicheTextesTest, GetAgeFromDateTexte)
{
  struct Cas {
    int y, m, d;          /* today */
    const char *naissance;
    int ans, mois;
  };
  const Cas kCas[] = {
      {2010, 8, 15, "15/03/2010", 0, 5},   /* the birth day of month reached */
      {2010, 8, 14, "15/03/2010", 0, 4},   /* one day short */
      {2023, 2, 28, "31/01/2023", 0, 1},   /* the last day of February completes the month */
      {2024, 2, 28, "31/01/2024", 0, 0},   /* not the last day of a leap February */
      {2024, 2, 29, "31/01/2024", 0, 1},
      {2024, 6, 12, "12/06/1985", 39, 0},
      {2024, 6, 12, "13/06/1985", 38, 11},
      {2024, 6, 12, "12/06/85", 39, 0},    /* 85 is 1985 */
      {2024, 6, 12, "01/01/15", 9, 5},     /* 15 is 2015, not a centenarian */
      {2024, 6, 12, "01/01/99", 25, 5},    /* 99 is 1999 */
      {2024, 6, 12, "13/06/2024", 0, 0},   /* tomorrow: no age */
      {2024, 6, 12, "01/01/2030", 0, 0},   /* future */
  };
  for (const Cas &c : kCas) {
    SetTestDate(c.y, c.m, c.d, 10);
    const int32_t a = GetAgeFromDateTexte(c.naissance);
    EXPECT_EQ(c.ans, Ans(a)) << c.naissance << " on " << c.d << "/" << c.m << "/" << c.y;
    EXPECT_EQ(c.mois, Mois(a)) << c.naissance << " on " << c.d << "/" << c.m << "/" << c.y;
  }
}

TEST_F(FicheTextesTest, FormatAgeTexte)
{
  SetTestDate(2024, 6, 12, 10);
  const struct {
    const char *naissance, *texte;
  } kCas[] = {
      {"12/06/1985", "39\xA0" "ans"},                     /* years, no months */
      {"12/01/1985", "39\xA0" "ans"},                     /* more than 12 years: no months */
      {"12/01/2014", "10\xA0" "ans\r\n5\xA0" "mois"},     /* 1 to 12 years and months: two lines */
      {"12/05/2023", "1\xA0" "ans\r\n1\xA0" "mois"},
      {"12/03/2024", "3\xA0" "mois"},                     /* months only */
      {"12/06/2024", ""},                                 /* neither */
      {"", ""},
  };
  for (const auto &c : kCas) {
    char t[64];
    snprintf(t, sizeof t, "%s", c.naissance);
    FormatAgeTexte(t);
    EXPECT_EQ(std::string(c.texte), t) << c.naissance;
  }
}
