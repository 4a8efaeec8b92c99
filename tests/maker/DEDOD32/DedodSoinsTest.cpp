/* The rights library's care-line entries: the teeth of a line, the bridges
 * outside the no-charge basket, the test seams of the rights. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "maker/DEDOD32/DEDOD32.h"

namespace {

/* A 534-byte line copy with zones, flag byte, tooth mask and deciduous mask. */
struct Ligne {
  unsigned char b[DEDOD_LIGNE_SOIN_SIZE];
  Ligne(const uint8_t z[4], uint8_t flags, uint32_t masque, uint32_t lactees)
  {
    memset(b, 0, sizeof b);
    memcpy(b + 16, z, 4);
    b[36] = flags;
    memcpy(b + 95, &masque, 4);
    memcpy(b + 104 + 239, &lactees, 4);
  }
};

std::string Dents(const Ligne &l)
{
  int16_t d[DEDOD_DENTS_MAX];
  int n = Dedod_ListeDentsLigne(l.b, d);
  std::string s;
  for (int i = 0; i < n; i++) s += (i ? "," : "") + std::to_string(d[i]);
  if (n < DEDOD_DENTS_MAX) {
    EXPECT_LT(d[n], 1);
  }
  return s;
}

TEST(DedodSoins, ListeDentsLigne)
{
  const struct { uint8_t z[4]; uint8_t flags; uint32_t masque, lactees; const char *dents; } cases[] = {
    {{14, 0, 0, 0}, 0x14, 0x138, 0, "14,15,16,21"},       /* the zone holding a coded tooth: once */
    {{1, 30, 0, 0}, 0x14, 1u << 21, 0, "1,30,36"},
    {{14, 0, 0, 0}, 0x14, 0x18, 0x10, "14,55"},            /* deciduous where the detail says so */
    {{14, 0, 25, 0}, 0x00, 0, 0, "14,25"},                 /* two teeth given as numbers */
    {{0, 0, 0, 0}, 0x08, 0, 0, ""},                        /* the whole mouth names no tooth */
    {{0, 0, 0, 0}, 0x00, 0, 0, ""},
    {{3, 5, 6, 8}, 0x14, 0xFFFFFFFFu, 0xFFFFFFFFu, NULL},  /* 4 zones and 32 teeth: cut at 32 */
  };
  for (const auto &c : cases) {
    Ligne l(c.z, c.flags, c.masque, c.lactees);
    if (c.dents) {
      EXPECT_EQ(c.dents, Dents(l)) << c.dents;
    } else {
      int16_t d[DEDOD_DENTS_MAX];
      EXPECT_EQ(DEDOD_DENTS_MAX, Dedod_ListeDentsLigne(l.b, d));
      EXPECT_EQ(3, d[0]);
      EXPECT_EQ(84, d[31]);   /* 4 zones, then 28 teeth: the last is place 44, deciduous */
    }
  }
  int16_t d[DEDOD_DENTS_MAX];
  EXPECT_EQ(0, Dedod_ListeDentsLigne(NULL, d));
  EXPECT_EQ(0, Dedod_ListeDentsLigne(NULL, NULL));
}

TEST(DedodSoins, BridgesOutsideTheBasket)
{
  const struct { const char *code; int hors; } cases[] = {
    {"HBLD040", 1},   /* a bridge whose basket the data do not name */
    {"hbld040", 1},
    {"HBLD785", 0},   /* in the 100 % santé basket */
    {"HBLD033", 0},   /* in it, unconfirmed */
    {"HBLD038", 0},   /* a crown, no bridge */
    {"ZZZZ999", 0},
    {"", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.hors, Is_BridgeHorsPanier(c.code)) << c.code;
  EXPECT_EQ(0, Is_BridgeHorsPanier(NULL));
  const int16_t dents[DEDOD_DENTS_MAX] = {14, 16};
  EXPECT_EQ(0, BridgeHorsPanier_ConditionsValid("HBLD040", dents));
  Dedod_SetConditionsBridgePourTests(1);
  EXPECT_EQ(1, BridgeHorsPanier_ConditionsValid("HBLD040", dents));
  Dedod_SetConditionsBridgePourTests(-1);
}

TEST(DedodSoins, RightsAndDepartmentSeams)
{
  sclient p;
  memset(&p, 0, sizeof p);
  EXPECT_EQ(0, IsPatientC2S(p, 1240601));
  EXPECT_EQ(0, IsPatientACS(&p, 0));
  Dedod_SetDroitsPourTests(1, 0);
  EXPECT_EQ(1, IsPatientC2S(p, 1240601));
  EXPECT_EQ(0, IsPatientACS(&p, 0));
  Dedod_SetDroitsPourTests(-1, -1);
  char dep[4] = "x";
  EXPECT_EQ(0, Dedod_DepartementPraticien(1, dep));
  EXPECT_STREQ("", dep);
  Dedod_SetDepartementPourTests("9745");   /* at most three characters */
  EXPECT_EQ(1, Dedod_DepartementPraticien(1, dep));
  EXPECT_STREQ("974", dep);
  Dedod_SetDepartementPourTests(NULL);
}

}  // namespace
