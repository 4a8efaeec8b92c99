/* Copies of quote lines: a proposition into another proposition, into a
 * new quote of another patient, and care-history lines into a quote.
 * Quote 1 of patient 77, proposition 1: a validated line of 100.00 with its
 * text, a line of 200.00, a deposit record of 50.00. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/quotes/DevisFichiers.h"
#include "tests/quotes/DevisFixture.h"

namespace {

class CopiesDevisTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    SetTestDate(2024, 4, 2, 10, 0, 0);
    LigneDevis a = Ligne(11, 10000);
    a.soin.type = DEVIS_STATUT_VALIDE;
    a.obs = Bloc("texte de la ligne");
    ASSERT_EQ(1, Ecrit(a, 1, 1));
    ASSERT_EQ(1, Ecrit(Ligne(12, 20000), 1, 1));
    InsereAcompte(1, 1, 5000);
    ASSERT_EQ(1, OpenDevisFiles());
  }
  void TearDown() override
  {
    CloseDevisFiles();
    ResetClock();
    DevisTest::TearDown();
  }
  static std::vector<DevisRec> Lignes(int32_t patient, int devis, int p)
  {
    std::vector<DevisRec> out;
    for (const std::string &s : Records<BtrDevis>()) {
      DevisRec r = RecDevisBrut(s);
      if ((int32_t)r.key.numPatient == patient && r.key.numDevis == devis && r.key.proposition == p) out.push_back(r);
    }
    return out;
  }
};

TEST_F(CopiesDevisTest, DupliquePropositionNumbersTheCopiesAndClearsTheMarks)
{
  /* a detail left under the first target key by an interrupted deletion */
  Devis2Rec perime;
  memset(&perime, 0, sizeof perime);
  perime.key = CleDevis(1, PATIENT, 1, 3, JOUR, 1);
  perime.acompte = 777;
  {
    int st;
    BtrDevis2 *t2 = OpenTable<BtrDevis2>(&st);
    ASSERT_TRUE(t2);
    memcpy(t2->pRec, &perime, sizeof perime);
    t2->RecLen = DEVIS2_LEN;
    ASSERT_EQ(0, t2->Index(B_INSERT, 0, 0));
    delete t2;
  }
  ASSERT_EQ(1, DupliqueProposition(1, 1, 3));
  std::vector<DevisRec> copies = Lignes(PATIENT, 1, 3);
  ASSERT_EQ(3u, copies.size());
  for (size_t i = 0; i < copies.size(); i++) EXPECT_EQ(i + 1, copies[i].key.numLigne);
  EXPECT_EQ(' ', copies[0].soin.type) << "'V' cleared";
  EXPECT_EQ(DEVIS_STATUT_REPRISE, copies[2].soin.type) << "the deposit stays a deposit";
  /* each copy's detail is its source's, the stale one replaced */
  for (const std::string &s : Records<BtrDevis2>()) {
    Devis2Rec r2;
    memcpy(&r2, s.data(), sizeof r2);
    if (r2.key.proposition == 3) {
      EXPECT_NE(777, r2.acompte);
    }
  }
  DevisKey k = copies[0].key;
  EXPECT_EQ("texte de la ligne", Texte(LitObsDevis(&k)));
  int n = 0;
  const DadodorTotalDevis *t = Dadodor_DernierTotalDevis(&n);
  ASSERT_GE(n, 1);
  EXPECT_EQ(25000, t->total);
  EXPECT_EQ(0, t->mode);
  EXPECT_EQ(3, t->proposition);
}

TEST_F(CopiesDevisTest, CopiePropositionAutrePatientMakesANewQuoteOfToday)
{
  const int32_t autre = 88, today = TodayPacked();
  ASSERT_EQ(1, CopiePropositionAutrePatient(1, 1, autre, 5));
  std::vector<DevisRec> copies = Lignes(autre, 5, 1);
  ASSERT_EQ(3u, copies.size());
  for (size_t i = 0; i < copies.size(); i++) {
    EXPECT_EQ(i + 1, copies[i].key.numLigne);
    EXPECT_EQ((uint32_t)today, copies[i].key.date);
    EXPECT_EQ(autre, copies[i].soin.numPatient);
  }
  EXPECT_EQ(3u, Lignes(PATIENT, 1, 1).size()) << "the source stays";
  int n = 0;
  const DadodorTotalDevis *t = Dadodor_DernierTotalDevis(&n);
  ASSERT_GE(n, 1);
  EXPECT_EQ(25000, t->total) << "50 deposit, 100 and 200";
  EXPECT_EQ(5, t->numDevis);
  EXPECT_EQ(1, t->proposition);
  EXPECT_EQ(autre, t->patient);
  EXPECT_EQ(today, t->date);
}

/* Care-history lines into a new quote: numbered 1, 2, 3 under today, each
 * keeping the tooth drawing of its own date. */
TEST_F(CopiesDevisTest, AjoutLigneHistoDansDevisNumbersFromOneInANewQuote)
{
  /* quote 2 is new: its first line is 1, not quote 1's last + 1 */
  for (int i = 0; i < 3; i++) {
    soinW s = Ligne(14 + i, 3000).soin;
    s.date = JOUR - i;
    s.numSoin = 40 + i;
    Soin3 s3;
    memset(&s3, 0, sizeof s3);
    s3.date = s.date;
    s3.numSoin = s.numSoin;
    s3.codeDessin = (uint8_t)(10 + i);
    ASSERT_EQ(1, BtrSoin3::SmartAdd(&s3));
    ASSERT_EQ(1, AjoutLigneHistoDansDevis(&s, NULL, 2, 1, (int16_t)i));
  }
  std::vector<DevisRec> lignes = Lignes(PATIENT, 2, 1);
  ASSERT_EQ(3u, lignes.size());
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(i + 1, lignes[i].key.numLigne);
    EXPECT_EQ(TodayPacked(), lignes[i].soin.date);
    EXPECT_EQ(i, lignes[i].soin.numSoin) << "the ordinal given";
  }
  int vus = 0;
  for (const std::string &s : Records<BtrDevis2>()) {
    Devis2Rec r2;
    memcpy(&r2, s.data(), sizeof r2);
    if (r2.key.numDevis != 2) continue;
    EXPECT_EQ(10 + (int)r2.key.numLigne - 1, r2.soin3.codeDessin);
    vus++;
  }
  EXPECT_EQ(3, vus);
}

}  // namespace
