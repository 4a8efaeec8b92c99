/* The billing library's eligibility entries answered from the reference
 * tables: the teeth a code may be billed on (and the check of a care record
 * against them), the age limits, each answer with its state. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "maker/QXBTT32/QXBTT32.h"

namespace {

const int32_t JOUR = 1240615;

std::vector<int> Dents(const char *code, int *etat)
{
  uint8_t permis[100];
  *etat = Qxbtt_DentsPermisesCode(code, permis);
  std::vector<int> out;
  for (int n = 0; n < 100; n++)
    if (permis[n]) out.push_back(n);
  return out;
}

/* A 679-byte care record: the tooth mask at 95, zone 0 at 16, the CCAM code
 * of the detail (at 104) at 141, its deciduous mask at 239. */
struct Soin {
  uint8_t b[679];
  Soin(const char *code, uint32_t masque, int zone0 = 0, uint32_t lactees = 0)
  {
    memset(b, 0, sizeof b);
    b[16] = (uint8_t)zone0;
    memcpy(b + 95, &masque, 4);
    memcpy(b + 104 + 141, code, strlen(code));
    memcpy(b + 104 + 239, &lactees, 4);
  }
};

uint32_t Bit(int dent) { return 1u << (((dent / 10 - 1) % 4) * 8 + dent % 10 - 1); }

TEST(QxbttEligibiliteTest, TeethOfTheTeethColumnUnconfirmed)
{
  int etat = -1;
  EXPECT_EQ((std::vector<int>{14, 24}), Dents("HBFD021", &etat));
  EXPECT_EQ(QXBTT_REGLE_NON_CONFIRMEE, etat) << "the data adds the numbers to the published restriction";
  EXPECT_EQ((std::vector<int>{16, 17, 18, 26, 27, 28, 36, 37, 38, 46, 47, 48}), Dents("HBLD073", &etat));
  EXPECT_EQ((std::vector<int>{13, 23, 33, 43}), Dents("HBGD014", &etat));
  EXPECT_EQ(20u, Dents("HBFD006", &etat).size()) << "51-55 61-65 71-75 81-85";
  EXPECT_EQ(24u, Dents("HBMD058", &etat).size()) << "permanent and deciduous incisors and canines";
  const char *sansRegle[] = {"HBQK389", /* "1 à 3 dents contiguës": no tooth numbers */
                             "HBLD785", /* the incisor a bridge replaces: its teeth are the pillars */
                             "HBLD038", "HBBD005", "ZZZZ999"};
  for (const char *code : sansRegle) {
    EXPECT_TRUE(Dents(code, &etat).empty()) << code;
    EXPECT_EQ(QXBTT_REGLE_AUCUNE, etat) << code;
    int32_t n = -1;
    EXPECT_EQ(0, Qxbtt_NombreReglesCode(code, '1', '0', JOUR, &n));
    EXPECT_EQ(0, n) << code;
  }
  int32_t n = -1;
  EXPECT_EQ(0, Qxbtt_NombreReglesCode("HBLD073", '1', '0', JOUR, &n));
  EXPECT_EQ(1, n);
}

TEST(QxbttEligibiliteTest, ACareRecordAgainstItsCodesTeeth)
{
  const struct {
    const char *nom;
    Soin soin;
    int32_t oui;
  } cas[] = {
      {"molar crown on 16", Soin("HBLD073", Bit(16)), 1},
      {"molar crown on 16 and 15", Soin("HBLD073", Bit(16) | Bit(15)), 0},
      {"incisor crown on 11", Soin("HBLD634", Bit(11)), 1},
      {"incisor crown on 16", Soin("HBLD634", Bit(16)), 0},
      {"zone 0 only: 36", Soin("HBLD073", 0, 36), 1},
      {"zone 0 only: 11", Soin("HBLD073", 0, 11), 0},
      {"an arch in zone 0", Soin("HBLD073", 0, 1), 1},
      {"deciduous 55 for a deciduous pulpotomy", Soin("HBFD006", Bit(55), 0, Bit(55)), 1},
      {"permanent 15 for a deciduous pulpotomy", Soin("HBFD006", Bit(15)), 0},
      {"a code without rules", Soin("HBQK389", Bit(16)), 1},
  };
  for (const auto &c : cas) {
    int32_t oui = -1;
    EXPECT_EQ(0, Qxbtt_ControleSoinRegles(c.soin.b, NULL, &oui)) << c.nom;
    EXPECT_EQ(c.oui, oui) << c.nom;
  }
}

TEST(QxbttEligibiliteTest, AgeLimitsOnlyWhereTheDataGivesThem)
{
  int ageMin = -1, ageMax = -1;
  EXPECT_EQ(QXBTT_REGLE_NON_CONFIRMEE, Qxbtt_LimiteAgeCode("HBBD005", &ageMin, &ageMax));
  EXPECT_EQ(0, ageMin);
  EXPECT_EQ(16, ageMax);
  EXPECT_EQ(QXBTT_REGLE_AUCUNE, Qxbtt_LimiteAgeCode("HBLD073", &ageMin, &ageMax));
  const struct {
    const char *code;
    int32_t date, naissance;
    char reponse;
  } cas[] = {
      {"HBBD005", 1240615, 1080616, 'O'}, /* the day before the 16th birthday */
      {"HBBD005", 1240615, 1080615, 'N'}, /* 16 that day */
      {"HBLD073", 1240615, 200101, 'O'},  /* no limit */
      {"ZZZZ999", 1240615, 1080616, 'N'}, /* no such code */
      {"HBBD005", 1140531, 1080101, 'N'}, /* before CCAM coding */
  };
  for (const auto &c : cas) {
    char r = 0;
    EXPECT_EQ(0, Qxbtt_ControleCodeNaissance(c.date, c.naissance, c.code, '1', '0', NULL, &r));
    EXPECT_EQ(c.reponse, r) << c.code << " " << c.naissance;
  }
}

}  // namespace
