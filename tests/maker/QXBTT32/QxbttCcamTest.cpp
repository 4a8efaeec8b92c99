/* The billing library's CCAM entries as tables by date: fees and their magic
 * answers, bis codes, surcharges, the radiograph check. */
#include <gtest/gtest.h>

#include <string.h>

#include "maker/QXBTT32/QXBTT32.h"

namespace {

/* A 430-byte CCAM detail with the offsets the library reads. */
struct Detail {
  char b[430];
  Detail(const char *code, int32_t date, uint16_t flags = 0x4000, char activite = '1', char phase = '0')
  {
    memset(b, 0, sizeof b);
    memcpy(b, &date, 4);
    memcpy(b + 70, &flags, 2);
    memcpy(b + 141, code, strlen(code));
    b[181] = activite;
    b[182] = phase;
  }
};

int32_t Fee(const char *code, int32_t date)
{
  Detail d(code, date);
  ContexteBS contexte = {};
  return GetMontantActeCCAM(1, d.b, 0, 0, contexte);
}

TEST(QxbttCcamTest, FeesByDate)
{
  const struct { const char *code; int32_t date; int32_t fee; } cases[] = {
    {"HBQK389", 1160101, 798},   {"HBQK191", 1160101, 1596},  {"HBQK443", 1250601, 3192},
    {"HBQK480", 1250601, 4788},  {"HBLD038", 1180101, 10750}, {"HBLD038", 1240601, 12000},
    {"HBQK389", 1140531, -1},    /* no CCAM for dentists yet: no fee */
    {"ZZZZ999", 1240101, -1},    /* unknown code */
  };
  for (const auto &c : cases) EXPECT_EQ(c.fee, Fee(c.code, c.date)) << c.code << " " << c.date;
  /* Known at the date but no value there: the detail's base amount (0 or 1). */
  const int32_t inconnu = Fee("HBJD001", 1250601);
  EXPECT_TRUE(inconnu == 0 || inconnu == 1) << inconnu;
  EXPECT_EQ(-1, GetMontantActeCCAM(1, NULL, 0, 0, ContexteBS{}));
}

TEST(QxbttCcamTest, BisCodesAreTheLibrarysOwn)
{
  int flag = -1;
  EXPECT_EQ(1, CCAMBis_IsCode(NULL, "HBLB900", &flag));
  EXPECT_EQ(1, flag);
  EXPECT_EQ(0, CCAMBis_IsCode(NULL, "HBQK389", &flag)) << "a reference code is not a bis code";
  EXPECT_EQ(0, flag);
  CCAMBisRec rec = {};
  ASSERT_TRUE(CCAMBis_GetCCAMBis(NULL, "HBLB900", '1', "ADC", &rec));
  EXPECT_STREQ("ADC", rec.regroupement);
  EXPECT_FALSE(CCAMBis_GetCCAMBis(NULL, "HBLB900", '2', "ADC", &rec));
  int32_t base = 77, tarif = 77;
  EXPECT_FALSE(CCAMBis_GetBaseUnitaire(NULL, "HBLB900", '1', "ADC", 1140531, &base, &tarif));
  EXPECT_EQ(77, base);
  EXPECT_TRUE(CCAMBis_GetBaseUnitaire(NULL, "HBLB900", '1', "ADC", 1240101, &base, &tarif));
  /* A bis code's fee: its base amount applies (no tariff of its own). */
  const int32_t fee = Fee("HBLB900", 1240101);
  EXPECT_TRUE(fee == 0 || fee == 1);
}

TEST(QxbttCcamTest, SurchargesOfCcamLines)
{
  EXPECT_EQ(1, ccam_IsMajorNuit(Detail("HBQK389", 1240101, 0x4040).b));
  EXPECT_EQ(0, ccam_IsMajorDim(Detail("HBQK389", 1240101, 0x4040).b));
  EXPECT_EQ(1, ccam_IsMajorDim(Detail("HBQK389", 1240101, 0x4080).b));
  EXPECT_EQ(0, ccam_IsMajorNuit(Detail("HBQK389", 1240101, 0x0040).b)) << "not a CCAM line";
  EXPECT_EQ(0, ccam_IsMajorNuit(Detail("HBQK389", 1140101, 0x4040).b)) << "before CCAM";
  EXPECT_EQ(0, ccam_IsMajorNuit(NULL));
}

TEST(QxbttCcamTest, RadiographCheck)
{
  const struct { const char *code; int ok; int32_t nombre; int32_t secteurs; } cases[] = {
    {"HBQK389", 1, 0, 1}, {"HBQK191", 1, 0, 2}, {"HBQK041", 1, 14, 14}, {"HBQK002", 1, 0, 0},
    {"HBLD038", 0, -5, -5}, {"HBQK999", 0, -5, -5},
  };
  for (const auto &c : cases) {
    int32_t nombre = -5, secteurs = -5;
    EXPECT_EQ(c.ok, Qxbtt_ControleRadio(c.code, '1', '0', 1240101, &nombre, &secteurs)) << c.code;
    EXPECT_EQ(c.nombre, nombre) << c.code;
    EXPECT_EQ(c.secteurs, secteurs) << c.code;
  }
  int32_t nombre = -5;
  EXPECT_EQ(0, Qxbtt_ControleRadio("HBQK389", '1', '0', 1140531, &nombre, NULL)) << "before CCAM";
  EXPECT_EQ(0, Qxbtt_ControleRadio("HBQK389", '2', '0', 1240101, &nombre, NULL)) << "no activity 2";
  EXPECT_EQ(-5, nombre);
}

}  // namespace
