/* Night and Sunday surcharges over fixture CODESECU.DAT records: the
 * qualifying letters, the coefficient either side of 15.00, the cap at
 * 15 letter values, the Sunday minimum, letters CODESECU.DAT lacks. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/care/InscriptionSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/tables/EuroConversion.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

const int32_t JOUR = 1240601;

/* A CODESECU.DAT record of practice 1: one euro value for every date. */
void CodeSecu(const char *lettres, int32_t valeur) { ASSERT_EQ(1, InsereCodeSecu(lettres, valeur)); }

class ReglesMajorationsTest : public ActeTablesTest {
 protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    SetConversionEuroPourTests(1);
  }
  void TearDown() override
  {
    SetConversionEuroPourTests(-1);
    ActeTablesTest::TearDown();
  }
  /* The published night (25.15) and Sunday (19.06) surcharges under the
   * letters of strings 8054 and 8055, and two key letters. */
  void Publies()
  {
    CodeSecu("N", 2515);
    CodeSecu("F", 1906);
    CodeSecu("K", 209);
    CodeSecu("SC", 241);
  }
};

TEST_F(ReglesMajorationsTest, AmountsByLettersAndCoefficient)
{
  Publies();
  const struct { const char *lettres; int32_t coef, nuit, dimanche; } cases[] = {
    {"K", 1499, 2515, 1906},    /* under 15.00: the flat amounts */
    {"K", 1500, 2515, 1906},    /* a tenth of the act (3.13) is below both */
    {"K", 15000, 3135, 1906},   /* a tenth above the night amount, within 15 values */
    {"K", 20000, 3135, 1906},   /* capped at 15 x 2.09 */
    {" sc  ", 9000, 2515, 1928}, /* Sunday: 8 x 2.41 is not below 19.06 */
    {"TO", 9000, 2515, 1906},   /* letters that do not qualify */
    {"DC", 9000, 0, 0},         /* qualifying letters CODESECU.DAT lacks */
  };
  for (const auto &c : cases) {
    int32_t nuit = -1, dimanche = -1;
    CalculMajorationsNuitDimanche(JOUR, c.coef, c.lettres, &nuit, &dimanche);
    EXPECT_EQ(c.nuit, nuit) << c.lettres << " " << c.coef;
    EXPECT_EQ(c.dimanche, dimanche) << c.lettres << " " << c.coef;
  }
}

TEST_F(ReglesMajorationsTest, SurchargeLettersMissingFromCodeSecuAreZero)
{
  CodeSecu("K", 209);
  int32_t nuit = -1, dimanche = -1;
  CalculMajorationsNuitDimanche(JOUR, 1000, "K", &nuit, &dimanche);
  EXPECT_EQ(0, nuit);
  EXPECT_EQ(0, dimanche);
}

TEST_F(ReglesMajorationsTest, AddedToTheLinesColumn)
{
  Publies();
  LigneHisto l = LigneRegle(JOUR, "K", "", SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE);
  l.soin.coef = 1000;
  l.soin.colonne = 'A';
  l.soin.montantA = 2090;
  EXPECT_EQ(1, Add_MajorationNuit(&l.soin, &l));
  EXPECT_EQ(2090 + 2515, l.soin.montantA) << "night wins over Sunday";
  l.soin2.flags = SOIN2_FLAG_DIMANCHE;
  l.soin.colonne = 'X';
  EXPECT_EQ(1, Add_MajorationNuit(&l.soin, &l));
  EXPECT_EQ(1906, l.soin.montantS) << "another column: S";

  LigneHisto ccam = LigneRegle(JOUR, "", "HBQK389", SOIN2_FLAG_CCAM | SOIN2_FLAG_NUIT);
  EXPECT_EQ(0, Add_MajorationNuit(&ccam.soin, &ccam)) << "a CCAM line";
  LigneHisto sans = LigneRegle(JOUR, "K", "");
  EXPECT_EQ(0, Add_MajorationNuit(&sans.soin, &sans)) << "no surcharge asked";
  EXPECT_EQ(0, Add_MajorationNuit(&sans.soin, NULL));
  EXPECT_EQ(0, sans.soin.montantS);
}

}  // namespace

/* A performed line of no amount with the night surcharge asked: the chart's
 * entry makes it kind 'R' before the surcharge is added; the other roads add
 * the surcharge first, and the line keeps its kind. */
TEST_F(ReglesMajorationsTest, TheZeroLineRuleComesBeforeOrAfterTheNightSurchargeByRoad)
{
  Publies();
  const struct { const char *road; uint32_t ordre; unsigned char kind; } cases[] = {
    {"the chart's entry", INSCRIPTION_NUL_AVANT_NUIT, SOIN_TYPE_REGLE_ZERO},
    {"the history's entry", 0, SOIN_TYPE_REALISE},
  };
  for (const auto &c : cases) {
    LigneHisto l = LigneRegle(JOUR, "K", "", SOIN2_FLAG_NUIT);
    memset(l.soin.impression, 'N', sizeof l.soin.impression);
    l.soin.coef = 1000;
    InscriptionSoin r;
    r.destination = DEST_REALISES;
    r.date = JOUR;
    EXPECT_EQ(INSCRIPTION_PRETE,
              AppliqueReglesInscription(r, INSCRIPTION_NUIT | INSCRIPTION_REGLE_NUL | c.ordre, &l)) << c.road;
    EXPECT_EQ(c.kind, l.soin.type) << c.road;
    EXPECT_EQ(2515, l.soin.montantS) << c.road << ": the surcharge is added either way";
  }
}
