/* The start-up's AjoutCodeSecuAuxCabinets: the practices it writes, the codes
 * it refuses, the records it writes in CODESECU.DAT and in the record
 * library's own table, a second run, and a library table that does not open. */
#include "tests/acts/CodesTablesFixture.h"

#include "C/acts/ActsServices.h"
#include "maker/qxbtrcl/BtrCodeSecu.h"

namespace {

class CodesSecuAjoutTest : public CodesTablesTest {
protected:
  /* The practices (1..9) whose CODESECU.DAT has the code. */
  std::string Cabinets(const char *code)
  {
    std::string s;
    for (int c = 1; c <= 9; c++)
      if (LitSecu(c, code, NULL)) s += (char)('0' + c);
    return s;
  }
  int NbBibliotheque(void)
  {
    BtrCodeSecu t(NULL);
    if (t.Open(0, 3) != B_OK) return -1;
    int n = 0;
    for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0)) n++;
    return n;
  }
};

}  // namespace

TEST_F(CodesSecuAjoutTest, ThePracticesItWrites)
{
  const struct {
    int nb;
    const char *code, *cabinets;
  } cas[] = {{0, "AA", "1"}, {1, "BB", "1"}, {12, "CC", "123456789"}, {3, "DD", "123"}};
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nb);
    EXPECT_EQ(0, AjoutCodeSecuPourCabinets(c.nb, c.code, 0, 0, 0, 1210101, 500));
    EXPECT_EQ(c.cabinets, Cabinets(c.code));
  }
  /* The configuration's count: no practice file here, so practice 1. */
  EXPECT_EQ(0, AjoutCodeSecuAuxCabinets(NULL, "EE", 0, 0, 0, 1210101, 500));
  EXPECT_EQ("1", Cabinets("EE"));
}

TEST_F(CodesSecuAjoutTest, ItRefusesANullBlankOrLongCode)
{
  for (const char *code : {(const char *)NULL, "", "   ", "ABCDEF"}) {
    SCOPED_TRACE(code ? code : "(null)");
    EXPECT_EQ(-1, AjoutCodeSecuPourCabinets(2, code, 0, 0, 0, 1210101, 500));
  }
  EXPECT_EQ(0, NbSecu());
}

TEST_F(CodesSecuAjoutTest, TheRecordsWrittenAndASecondRun)
{
  ASSERT_EQ(0, AjoutCodeSecuPourCabinets(2, "RQD", 0, 0, 0, DateTextToPacked("01/01/2021"), 500));
  CodeSecuRec r;
  ASSERT_TRUE(LitSecu(2, "RQD", &r));
  CodeSecuRec attendu = Secu(2, "RQD", 0, 0, 500, 0, 1210101);
  EXPECT_EQ(0, memcmp(&attendu, &r, sizeof r)) << "\"RQD  \", euros, zeros elsewhere";
  {
    BtrCodeSecu t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 3));
    CodeSecuBibliRec b;
    ASSERT_EQ(1, t.ChercheCode("RQD", &b));
    CodeSecuBibliRec e;
    memset(&e, 0, sizeof e);
    e.identifiant = 1;
    memcpy(e.code, "RQD", 3);
    memset(e.indicateurs69, 'O', 11);
    memcpy(e.indicateurs80, "NN", 2);
    memcpy(e.indicateurs90, "NN", 2);
    e.indicateur95 = 'O';
    e.indicateur108 = 'O';
    EXPECT_EQ(0, memcmp(&e, &b, sizeof e)) << "the code as typed, the library's flags";
    EXPECT_EQ(0, t.ChercheCode("VAC", NULL));
  }
  /* Again, with other fees: nothing changes and no box is shown. */
  ASSERT_EQ(0, AjoutCodeSecuPourCabinets(2, "RQD", 100, 1200101, 200, 1210101, 900));
  ASSERT_TRUE(LitSecu(2, "RQD", &r));
  EXPECT_EQ(0, memcmp(&attendu, &r, sizeof r));
  EXPECT_EQ(2, NbSecu());
  EXPECT_EQ(1, NbBibliotheque());
  ASSERT_EQ(0, AjoutCodeSecuPourCabinets(2, "VAC", 0, 0, 0, 1210223, 2500));
  EXPECT_EQ(2, NbBibliotheque());
}

TEST_F(CodesSecuAjoutTest, ALibraryTableThatDoesNotOpenStillAnswersDone)
{
  FichierIllisible(BtrCodeSecu::Spec.fileName);
  EXPECT_EQ(0, AjoutCodeSecuPourCabinets(1, "VAC", 0, 0, 0, 1210223, 2500));
  EXPECT_EQ("1", Cabinets("VAC"));
  /* CODESECU.DAT that does not open: -1. */
  ResetActeSoinState();
  FichierIllisible("CODESECU.DAT");
  EXPECT_EQ(-1, AjoutCodeSecuPourCabinets(1, "RQD", 0, 0, 0, 1210101, 500));
}
