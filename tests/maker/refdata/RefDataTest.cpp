/* The reference tables by date, on confirmed values only, and the markers
 * of the source kept: no unconfirmed cell answers as confirmed. */
#include <gtest/gtest.h>

#include <string.h>

#include "maker/refdata/RefData.h"

namespace {

// Checks the reference tables through their lookups, where each answer is an amount together with
// a state saying how far it can be relied on. Dates are numbers made of the year less 1900, the
// month and the day, so 1140601 is 2014-06-01, and amounts are in hundredths, so 7.98 is 798.
// Lookups by code and date share CasMontant and ExpectCas; the other tests keep small tables of
// their own. One test goes back to the raw cells and compares their "?" markers with what the
// lookups answer.
struct CasMontant {
  const char *code;
  int32_t date;
  int32_t montant;
  int etat;
};

/* Each case's answer of a lookup by code and date. */
template <size_t N> void ExpectCas(RefValeur (*lookup)(const char *, int32_t), const CasMontant (&cases)[N])
{
  // State and amount are checked separately, since an amount of 0 occurs with several states and
  // an unconfirmed answer still carries its amount.
  for (const CasMontant &c : cases) {
    RefValeur v = lookup(c.code, c.date);
    EXPECT_EQ(c.etat, v.etat) << c.code << " " << c.date;
    EXPECT_EQ(c.montant, v.montant) << c.code << " " << c.date;
  }
}

TEST(RefDataTest, BaseTariffsByDate)
{
  // The same amount can come with different states: 12000 for HBLD038 is confirmed in June 2024
  // but not in May 2019 or June 2025. A code that is unknown, or not yet valid at the date, gives
  // 0 with REF_SANS_OBJET.
  const CasMontant cases[] = {
    {"HBQK389", 1140601, 798, REF_CONFIRME},
    {"HBQK389", 1190331, 798, REF_CONFIRME},
    {"hbqk389", 1160101, 798, REF_CONFIRME},      /* any case */
    {"HBLD038", 1180615, 10750, REF_CONFIRME},    /* before 2019-04-01 */
    {"HBLD038", 1240601, 12000, REF_CONFIRME},    /* seen in force in 2024 */
    {"HBLD038", 1190501, 12000, REF_NON_CONFIRME}, /* the 2019 step is a candidate */
    {"HBLD038", 1250601, 12000, REF_NON_CONFIRME}, /* 2025: not seen */
    {"HBLD038", 1140531, 0, REF_SANS_OBJET},      /* before CCAM for dentists */
    {"HBLD634", 1180101, 0, REF_SANS_OBJET},      /* the code came in 2019 */
    {"ZZZZ999", 1240101, 0, REF_SANS_OBJET},
  };
  ExpectCas(Refdata_CcamBase, cases);
}

TEST(RefDataTest, RadiographSectorsAreMultiplesOfOneSector)
{
  /* Each at a date where the source confirms it. */
  const struct { const char *code; int n; int32_t date; } cases[] = {
    {"HBQK389", 1, 1160101}, {"HBQK191", 2, 1160101}, {"HBQK443", 4, 1250601}, {"HBQK480", 6, 1250601}};
  // With 798 for one sector, four sectors must give 3192 and six 4788.
  for (const auto &c : cases) {
    RefValeur v = Refdata_CcamBase(c.code, c.date);
    EXPECT_EQ(REF_CONFIRME, v.etat) << c.code;
    EXPECT_EQ(c.n * 798, v.montant) << c.code;
  }
}

TEST(RefDataTest, BillingCeilingsOfTheReadme)
{
  // Three states go with an amount of 0 and must not be confused: REF_AUCUN for HBLD491 in June
  // 2019, REF_SANS_OBJET before the first step and REF_INCONNU after the last one recorded.
  // HBLD634 falls from 53000 to 50000 between 2019-06-30 and 2020-01-01.
  const CasMontant cases[] = {
    {"HBLD634", 1190630, 53000, REF_CONFIRME}, {"HBLD634", 1200101, 50000, REF_CONFIRME},
    {"HBLD038", 1191231, 32000, REF_CONFIRME}, {"HBLD038", 1200101, 29000, REF_CONFIRME},
    {"HBLD350", 1190401, 48000, REF_CONFIRME}, {"HBLD491", 1190630, 0, REF_AUCUN},
    {"HBLD491", 1200101, 55000, REF_CONFIRME}, {"HBLD073", 1230101, 44000, REF_CONFIRME},
    {"HBLD038", 1190331, 0, REF_SANS_OBJET},   /* no ceiling before the 2018 convention's steps */
    {"HBLD038", 1250101, 0, REF_INCONNU},      /* none recorded after 2024 */
  };
  ExpectCas(Refdata_CcamHlf, cases);
}

TEST(RefDataTest, KeyLetterValuesTimesCoefficients)
{
  // The expected figure is the unit value times the coefficient: TO is worth 215, and 215 × 90 =
  // 19350; SC is worth 241, and 241 × 12 = 2892.
  const struct { const char *lettres; int32_t date; int32_t coef; int32_t attendu; } cases[] = {
    {"TO", 1240101, 90, 19350}, {"SC", 1100101, 12, 2892}, {"DC", 1100101, 16, 3344}, {"Z", 1100101, 6, 798},
  };
  for (const auto &c : cases) {
    RefValeur v = Refdata_LettreCle(c.lettres, c.date);
    EXPECT_EQ(REF_CONFIRME, v.etat) << c.lettres;
    EXPECT_EQ(c.attendu, v.montant * c.coef) << c.lettres;
  }
  EXPECT_EQ(REF_INCONNU, Refdata_LettreCle("SC", 1150101).etat) << "SC ended with CCAM";
  EXPECT_EQ(REF_INCONNU, Refdata_LettreCle("XYZ", 1150101).etat);
  // The two dates are consecutive days, so they pin the change to 1 January 2025: 3000 on the last
  // day of 2024 and 4000 on the next.
  EXPECT_EQ(4000, Refdata_LettreCle("BDC", 1250101).montant) << "a second row from 2025";
  EXPECT_EQ(3000, Refdata_LettreCle("BDC", 1241231).montant);
}

TEST(RefDataTest, LowIncomeCeilings)
{
  // The period includes both its ends: HBLD038 has its ceiling on 2024-02-25 and on 2024-12-31,
  // and none on the day before or the day after.
  const CasMontant cases[] = {
    {"HBLD038", 1240225, 26218, REF_CONFIRME}, {"HBLD038", 1241231, 26218, REF_CONFIRME},
    {"HBLD634", 1240601, 45125, REF_CONFIRME}, {"HBLD038", 1240224, 0, REF_SANS_OBJET},
    {"HBLD038", 1250101, 0, REF_SANS_OBJET},   {"HBLD043", 1180101, 98000, REF_CONFIRME},
    {"HBLD043", 1190401, 0, REF_SANS_OBJET},
  };
  ExpectCas(Refdata_PlafondCmu, cases);
}

/* Every cell the source marks "?" stays unconfirmed: read back through the
 * lookups at a date of each tariff step. */
TEST(RefDataTest, NoUnconfirmedCellAnswersAsConfirmed)
{
  // One date inside each tariff step, in column order: dates[step] belongs to cell 8 + step. A
  // further step needs a new date here and a higher loop limit below.
  const int32_t dates[] = {1150101, 1190601, 1200601, 1210601, 1220601, 1230601, 1250601};
  for (int row = 0; row < Refdata_CcamLignes(); row++) {
    const char *code = Refdata_CcamCellule(row, 0);
    for (int step = 0; step < 7; step++) {
      const char *cell = Refdata_CcamCellule(row, 8 + step);
      RefValeur v = Refdata_CcamBase(code, dates[step]);
      // A marked cell may answer as confirmed in one case only: column 5 holds an amount without
      // "?" and the lookup returned exactly that amount.
      if (strchr(cell, '?') && v.etat == REF_CONFIRME) {
        /* Only the latest value seen in force on a later day of that step. */
        const char *latest = Refdata_CcamCellule(row, 5);
        EXPECT_FALSE(strchr(latest, '?')) << code << " step " << step;
        EXPECT_EQ(Refdata_LitMontant(latest).montant, v.montant) << code;
      }
    }
    char regroupement[4];
    int etat = Refdata_CcamRegroupement(code, regroupement);
    EXPECT_NE(REF_CONFIRME, etat) << code << ": regroupings are unconfirmed throughout";
  }
  char lettre = 0;
  EXPECT_EQ(REF_NON_CONFIRME, Refdata_ModificateurEnfant(&lettre));
  EXPECT_EQ(REF_NON_CONFIRME, Refdata_CoefficientDom("HBJD001").etat);
  // An unconfirmed coefficient is still returned with its number, so a caller has to look at the
  // state and not just test for a non-zero amount.
  EXPECT_EQ(1077, Refdata_CoefficientDom("HBJD001").montant);
  EXPECT_EQ(1079, Refdata_CoefficientDom("HBGD036").montant);
  EXPECT_EQ(REF_SANS_OBJET, Refdata_CoefficientDom("HBQK389").etat);
}

TEST(RefDataTest, CellsAreReadWithTheirMarkers)
{
  // A "?" after a number keeps the number and lowers the state, while a "?" alone or an empty cell
  // leaves nothing to report. Decimals are scaled to two places: "1.5" gives 150 and "120?" gives
  // 12000.
  const struct { const char *cell; int32_t montant; int etat; } cases[] = {
    {"7.98", 798, REF_CONFIRME}, {"120?", 12000, REF_NON_CONFIRME}, {"111.72?", 11172, REF_NON_CONFIRME},
    {"?", 0, REF_INCONNU},       {"", 0, REF_INCONNU},              {"n/a (code from 2019)", 0, REF_SANS_OBJET},
    {"none", 0, REF_AUCUN},      {"1.5", 150, REF_CONFIRME},
  };
  for (const auto &c : cases) {
    RefValeur v = Refdata_LitMontant(c.cell);
    EXPECT_EQ(c.etat, v.etat) << c.cell;
    EXPECT_EQ(c.montant, v.montant) << c.cell;
  }
  // Starts at -1 so that the 0 seen after the call must have been written by it.
  int ok = -1;
  EXPECT_EQ(1140601, Refdata_LitDate("2014-06-01?", &ok));
  // The date is still returned in full; the marker shows only in this flag.
  EXPECT_EQ(0, ok);
  EXPECT_EQ(0, Refdata_LitDate("?", &ok));
}

TEST(RefDataTest, CcamExistenceStartsWithCcamForDentists)
{
  // Each pair of dates straddles a start: HBQK389 exists from 2014-06-01 and HBLD634 from
  // 2019-04-01, but neither on the day before.
  EXPECT_FALSE(Refdata_CcamExiste("HBQK389", 1140531));
  EXPECT_TRUE(Refdata_CcamExiste("HBQK389", 1140601));
  EXPECT_TRUE(Refdata_CcamExiste("HBQK389", 1250601));
  EXPECT_FALSE(Refdata_CcamExiste("HBLD634", 1190331));
  EXPECT_TRUE(Refdata_CcamExiste("HBLD634", 1190401));
  EXPECT_FALSE(Refdata_CcamExiste("HBQK38", 1190401)) << "a shorter code";
}

}  // namespace
