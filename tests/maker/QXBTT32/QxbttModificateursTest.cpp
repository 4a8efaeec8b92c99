/* The billing library's lists for the modifiers page: the reference data's
 * letters for a CCAM code, nothing for a bis code, a refusal for an unknown
 * code, the activities, and what a test gives instead. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "maker/QXBTT32/QXBTT32.h"

namespace {

const int32_t JOUR = 1240315; /* 15 March 2024 */

/* The records of an answer as "code=label" texts; the block is freed. */
std::vector<std::string> Lit(HGLOBAL bloc, int32_t n)
{
  std::vector<std::string> out;
  const char *p = bloc ? (const char *)GlobalLock(bloc) : NULL;
  for (int32_t i = 0; p && i < n; i++) {
    const char *r = p + i * QXBTT_MODIF_REC_LEN;
    out.push_back(std::string(r) + "=" + (r + QXBTT_MODIF_LIBELLE));
  }
  if (p) GlobalUnlock(bloc);
  if (bloc) GlobalFree(bloc);
  return out;
}

class QxbttModificateursTest : public ::testing::Test {
protected:
  void SetUp() override { Qxbtt_ResetForTest(); }
  void TearDown() override { Qxbtt_ResetForTest(); }
};

}  // namespace

TEST_F(QxbttModificateursTest, TheReferenceLettersBisCodesAndUnknownCodes)
{
  HGLOBAL b = NULL;
  int32_t n = -1;
  ASSERT_EQ(0, Qxbtt_ModificateursCCAM(NULL, "HBMD049", JOUR, NULL, NULL, &b, &n));
  const std::vector<std::string> m = Lit(b, n);
  ASSERT_EQ(3u, m.size());
  EXPECT_EQ(0u, m[0].find("F=Acte r\xe9" "alis\xe9 en urgence un dimanche")) << m[0];
  EXPECT_EQ(0u, m[1].find("U=Acte r\xe9" "alis\xe9 en urgence la nuit")) << m[1];
  EXPECT_EQ("N=Majoration enfant (lettre non confirm\xe9" "e)", m[2]) << "the data marks the child letter unconfirmed";
  /* the second list is the same letters */
  ASSERT_EQ(0, Qxbtt_Modificateurs2CCAM(NULL, "HBMD049", '1', JOUR, &b, &n));
  EXPECT_EQ(m, Lit(b, n));
  /* a bis code: given, empty; an unknown code or a date before CCAM: refused */
  b = (HGLOBAL)1;
  EXPECT_EQ(0, Qxbtt_ModificateursCCAM(NULL, "HBMD900", JOUR, NULL, NULL, &b, &n));
  EXPECT_TRUE(b == NULL);
  EXPECT_EQ(0, n);
  EXPECT_EQ(1, Qxbtt_ModificateursCCAM(NULL, "ZZZZ999", JOUR, NULL, NULL, &b, &n));
  EXPECT_EQ(1, Qxbtt_ModificateursCCAM(NULL, "HBMD049", 1100101, NULL, NULL, &b, &n));
  EXPECT_TRUE(b == NULL);
  EXPECT_EQ(0, n);
}

TEST_F(QxbttModificateursTest, ActivitiesAndFurtherCodes)
{
  HGLOBAL b = NULL;
  int32_t n = 0;
  ASSERT_EQ(0, Qxbtt_ActivitesCCAM(NULL, "HBMD049", JOUR, &b, &n));
  EXPECT_EQ(std::vector<std::string>{"1=Activit\xe9 1"}, Lit(b, n));
  ASSERT_EQ(0, Qxbtt_ActivitesCCAM(NULL, "HBMD900", JOUR, &b, &n)) << "a bis code's own activity";
  EXPECT_EQ(std::vector<std::string>{"1=Activit\xe9 1"}, Lit(b, n));
  EXPECT_EQ(1, Qxbtt_ActivitesCCAM(NULL, "ZZZZ999", JOUR, &b, &n));
  ASSERT_EQ(0, Qxbtt_CodesActiviteCCAM(NULL, "HBMD049", '1', JOUR, &b, &n));
  EXPECT_EQ(0, n) << "the reference data has none";
}

TEST_F(QxbttModificateursTest, WhatATestGivesAndTheReset)
{
  const QxbttModifRec recs[] = {{"A", "Premier"}, {"E", "Second"}};
  Qxbtt_SetModificateursPourTests("HBMD049", recs, 2);
  Qxbtt_SetModificateurs2PourTests("HBMD049", recs + 1, 1);
  Qxbtt_SetCodesActivitePourTests("HBMD049", recs, 1);
  HGLOBAL b = NULL;
  int32_t n = 0;
  ASSERT_EQ(0, Qxbtt_ModificateursCCAM(NULL, "HBMD049", JOUR, NULL, NULL, &b, &n));
  EXPECT_EQ((std::vector<std::string>{"A=Premier", "E=Second"}), Lit(b, n));
  ASSERT_EQ(0, Qxbtt_Modificateurs2CCAM(NULL, "HBMD049", '1', JOUR, &b, &n));
  EXPECT_EQ(std::vector<std::string>{"E=Second"}, Lit(b, n));
  ASSERT_EQ(0, Qxbtt_CodesActiviteCCAM(NULL, "HBMD049", '1', JOUR, &b, &n));
  EXPECT_EQ(std::vector<std::string>{"A=Premier"}, Lit(b, n));
  /* a list refused */
  Qxbtt_SetModificateursPourTests("HBMD049", NULL, -1);
  EXPECT_EQ(1, Qxbtt_ModificateursCCAM(NULL, "HBMD049", JOUR, NULL, NULL, &b, &n));
  Qxbtt_ResetForTest();
  ASSERT_EQ(0, Qxbtt_ModificateursCCAM(NULL, "HBMD049", JOUR, NULL, NULL, &b, &n));
  EXPECT_EQ(3u, Lit(b, n).size());
}
