/* Validating a proposition into treatment-plan lines and cancelling it:
 * quote 1 of patient 77, proposition 1 with three lines entered in an
 * order other than their key order and a deposit of 100.00, proposition 2
 * with one line and its text. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "C/care/ReglesFacturation.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/quotes/DevisFichiers.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/quotes/DevisFixture.h"

namespace {

class ValidationPropositionTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    SetTestDate(2024, 4, 2, 10, 0, 0);
    /* ordinals 3, 1, 2 in key order; fees 100, 150, 250 */
    const struct {
      int zone, ordinal;
      int32_t fee;
      const char *code;
    } lignes[] = {{11, 3, 10000, "AAA"}, {12, 1, 15000, "BBB"}, {13, 2, 25000, "CCC"}};
    for (const auto &d : lignes) {
      LigneDevis l = Ligne(d.zone, d.fee, 'S', 'O', d.code);
      l.soin.numSoin = d.ordinal;
      l.soin3.codeDessin = 255;
      ASSERT_EQ(1, Ecrit(l, 1, 1));
    }
    InsereAcompte(1, 1, 10000);
    LigneDevis autre = Ligne(21, 9000, 'S', 'O', "DDD");
    autre.obs = Bloc("texte de la proposition 2");
    ASSERT_EQ(1, Ecrit(autre, 1, 2));
  }
  void TearDown() override
  {
    ResetClock();
    DevisTest::TearDown();
  }
  static std::vector<soinW> Soins()
  {
    std::vector<soinW> out;
    for (const std::string &s : Records<BtrSoin>()) {
      soinW w;
      memcpy(&w, s.data(), sizeof w);
      out.push_back(w);
    }
    return out;
  }
  static int CompteProposition(int p)
  {
    int n = 0;
    for (const std::string &s : Records<BtrDevis>()) n += RecDevisBrut(s).key.proposition == p;
    return n;
  }
};

TEST_F(ValidationPropositionTest, LinesBecomePlanLinesInOrdinalOrder)
{
  ASSERT_EQ(1, ValideProposition(1, 1, 1));
  const int32_t today = TodayPacked();
  std::vector<soinW> soins = Soins();
  ASSERT_EQ(3u, soins.size());
  const char *ordre[] = {"BBB", "CCC", "AAA"};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(0, memcmp(soins[i].codeActe, ordre[i], 3)) << i;
    EXPECT_EQ(today, soins[i].date);
    EXPECT_EQ('*', soins[i].type);
    EXPECT_EQ(soins[0].numSoin + i, soins[i].numSoin) << "consecutive care numbers";
  }
  EXPECT_EQ(15000, soins[0].montantS);
  /* deposit 100 + lines 500: 400 handed over, validation mode */
  int n = 0;
  const DadodorTotalDevis *t = Dadodor_DernierTotalDevis(&n);
  ASSERT_GE(n, 1);
  EXPECT_EQ(40000, t->total);
  EXPECT_EQ(2, t->mode);
  /* the lines marked, dated today; the deposit record left as it was */
  for (const std::string &s : Records<BtrDevis>()) {
    DevisRec r = RecDevisBrut(s);
    if (r.key.proposition != 1) continue;
    if (r.soin.type == DEVIS_STATUT_REPRISE) continue;
    EXPECT_EQ(DEVIS_STATUT_VALIDE, r.soin.type);
    EXPECT_EQ(today, r.soin.date);
  }
  EXPECT_EQ(1, CompteProposition(2)) << "keepOthers 1 keeps proposition 2";

  /* cancelling: blank status, the key date back; the plan lines stay */
  ASSERT_EQ(1, DevalideProposition(1, 1));
  for (const std::string &s : Records<BtrDevis>()) {
    DevisRec r = RecDevisBrut(s);
    if (r.key.proposition != 1 || r.soin.type == DEVIS_STATUT_REPRISE) continue;
    EXPECT_EQ(' ', r.soin.type);
    EXPECT_EQ((int32_t)r.key.date, r.soin.date);
  }
  EXPECT_EQ(3u, Soins().size());
}

TEST_F(ValidationPropositionTest, KeepOthersZeroRemovesTheOtherPropositions)
{
  ASSERT_EQ(1, ValideProposition(1, 1, 0));
  EXPECT_EQ(0, CompteProposition(2));
  for (const std::string &s : Records<BtrDevis2>()) {
    DevisKey k;
    memcpy(&k, s.data(), sizeof k);
    EXPECT_NE(2, k.proposition);
  }
  for (const std::string &s : Records<BtrObsDevis>()) {
    DevisKey k;
    memcpy(&k, s.data(), sizeof k);
    EXPECT_NE(2, k.proposition);
  }
  EXPECT_EQ(4, CompteProposition(1));
}

/* The care line's fee: the deposit share off; a night surcharge off an
 * NGAP line, kept on a bridge element; francs converted. */
TEST_F(ValidationPropositionTest, TheFeeWrittenIntoCare)
{
  EffacePropositionDevis(1, 1);
  int32_t nuit = 0, dimanche = 0;
  CalculMajorationsNuitDimanche(JOUR, 250, "SC", &nuit, &dimanche);
  const struct {
    uint16_t flags;
    int32_t acompte;
    char euro;
    int32_t attendu;
  } cas[] = {{0, 2000, 'O', 8000},
             {SOIN2_FLAG_NUIT, 0, 'O', 10000 - nuit},
             {SOIN2_FLAG_NUIT | SOIN2_FLAG_CCAM, 0, 'O', 10000},
             {0, 0, 'N', Zeruda_FrancsEnEuros(10000)}};
  int ordinal = 0;
  for (const auto &c : cas) {
    LigneDevis l = Ligne(11, 10000, 'S', c.euro, "SC");
    l.soin.coef = 250;
    l.soin.numSoin = ++ordinal;
    l.soin2.flags = c.flags;
    l.acompte = c.acompte;
    l.soin3.codeDessin = 255;
    ASSERT_EQ(1, Ecrit(l, 1, 1));
  }
  ASSERT_EQ(1, ValideProposition(1, 1, 1));
  std::vector<soinW> soins = Soins();
  ASSERT_EQ(4u, soins.size());
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(cas[i].attendu, soins[i].montantS) << i;
    EXPECT_EQ('O', soins[i].euro) << i;
  }
}

/* SOINS2.DAT that does not open: nothing marked, nothing written, 0. */
TEST_F(ValidationPropositionTest, CareFilesThatDoNotOpenLeaveTheQuoteAsItWas)
{
  std::vector<std::string> avant = Records<BtrDevis>();
  FichierIllisible("SOINS2.DAT");
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ValideProposition(1, 1, 0));
  EXPECT_EQ(avant, Records<BtrDevis>());
  EXPECT_TRUE(Soins().empty());
}

}  // namespace
