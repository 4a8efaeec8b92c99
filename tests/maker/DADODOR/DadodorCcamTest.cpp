/* The regulatory-data library's CCAM entries: codes at a date, ceilings,
 * the child tests at their limits, the journal of written acts. */
#include <gtest/gtest.h>

#include <string.h>

#include "maker/DADODOR/DADODOR.h"

namespace {

TEST(DadodorCcamTest, CcamCodesAtADate)
{
  EXPECT_EQ(0, Dadodor_IsCodeCCAMALaDate(NULL, "HBQK389", 1140531));
  EXPECT_EQ(1, Dadodor_IsCodeCCAMALaDate(NULL, "HBQK389", 1140601));
  char acte[256] = {0};
  int32_t marque = 267268;
  memcpy(acte + 136, &marque, 4);
  memcpy(acte + 140, "HBLD038", 7);
  EXPECT_EQ(1, Dadodor_IsActeCCAMALaDate(NULL, acte, 1240101));
  marque = 0;
  memcpy(acte + 136, &marque, 4);
  EXPECT_EQ(0, Dadodor_IsActeCCAMALaDate(NULL, acte, 1240101)) << "no CCAM block";
}

TEST(DadodorCcamTest, LowIncomeCeilingsByDate)
{
  char acte[256] = {0};
  memcpy(acte + 140, "HBLD038", 7);
  const struct { int32_t date; int32_t plafond; } cases[] = {
    {1240224, 0}, {1240225, 26218}, {1241231, 26218}, {1250101, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.plafond, Dadodor_GetMontantCMU_PRM(acte, c.date)) << c.date;
    EXPECT_EQ(c.plafond, Dadodor_MontantCMU(acte, 0, c.date, "16")) << c.date;
  }
  char ligne[618] = {0};
  int32_t date = 1240601;
  memcpy(ligne + 10, &date, 4);
  memcpy(ligne + 120, &date, 4);
  memcpy(ligne + 120 + 141, "HBLD634", 7);
  EXPECT_EQ(45125, MontantMaxCMU_CCAM2015(ligne));
}

/* Under 13 and under 5, the day before the birthday, the day, the day after;
 * born on 29 February: the birthday of a common year is 1 March. */
TEST(DadodorCcamTest, ChildAgesAtTheirLimits)
{
  const struct { int32_t naissance, date; int moins13, moins5; } cases[] = {
    {1100615, 1230614, 1, 0}, {1100615, 1230615, 0, 0}, {1100615, 1230616, 0, 0},
    {1180615, 1230614, 1, 1}, {1180615, 1230615, 1, 0}, {1180615, 1230616, 1, 0},
    {1080229, 1210228, 1, 0}, {1080229, 1210301, 0, 0},  /* 13 in a common year */
    {1160229, 1210228, 1, 1}, {1160229, 1210301, 1, 0},  /* 5 in a common year */
    {0, 1230101, 0, 0},                                   /* unknown birth date */
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.moins13, Soin_TestSiEnfantAlaDate2(c.naissance, NULL, NULL, c.date)) << c.naissance << " " << c.date;
    EXPECT_EQ(c.moins5, Soin_TestSiEnfantRadioMoinsDe5ans(c.naissance, NULL, NULL, c.date))
        << c.naissance << " " << c.date;
  }
  /* Date 0: the care line's own date (offset 10). */
  char soin[104] = {0};
  int32_t date = 1230614;
  memcpy(soin + 10, &date, 4);
  EXPECT_EQ(1, Soin_TestSiEnfantAlaDate2(1100615, soin, NULL, 0));
  EXPECT_EQ(0, CCAM_IsModificateurMoinsDe13ansAutorise(soin, NULL)) << "the modifier is not confirmed";
}

TEST(DadodorCcamTest, OneWrittenActIsOneJournalEntry)
{
  Dadodor_ViderJournal();
  EXPECT_EQ(1, Dadodor_RapportActe(7, "HBQK389", 1240601, 42, 1, 0, 798));
  int n = 0;
  const DadodorRapport *j = Dadodor_Journal(&n);
  ASSERT_EQ(1, n);
  EXPECT_STREQ("HBQK389", j[0].code);
  EXPECT_EQ(798, j[0].total);
  /* The same act reported again (rewritten) stays one entry. */
  Dadodor_RapportActe(7, "HBQK389", 1240601, 42, 1, 0, 1596);
  j = Dadodor_Journal(&n);
  ASSERT_EQ(1, n);
  EXPECT_EQ(1596, j[0].total);
  Dadodor_RapportActe(8, "HBQK389", 1240601, 42, 1, 0, 798);
  Dadodor_Journal(&n);
  EXPECT_EQ(2, n);
  Dadodor_ViderJournal();
}

TEST(DadodorCcamTest, ActCurrency)
{
  char acte[256] = {0};
  acte[249] = 'O';
  EXPECT_EQ(1, Dadodor_IsActeEnEuro(acte));
  acte[249] = 'N';
  EXPECT_EQ(0, Dadodor_IsActeEnEuro(acte));
}

}  // namespace
