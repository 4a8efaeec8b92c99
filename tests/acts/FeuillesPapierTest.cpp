/* The paper care-sheet counter: which sheets a period counts, a reset that
 * counts them out, and the periods refused. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "C/acts/FicheCabinet.h"
#include "maker/qxbtrcl/BtrFeuillesPapier.h"
#include "res/ActsIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// Runs the paper-sheet counter and its reset against a table holding five known sheets. Fixture
// writes the records through the table class itself, then the tests call CompteFeuillesPapier and
// RazFeuillesPapier with a practice, a first and a last date, where 0 leaves that end of the
// period open. Fixture is not part of SetUp, because the count test first asks for a count before
// its sheets exist.
class FeuillesPapierTest : public ActeTablesTest {
protected:
  /* Practice 1: three sheets and one already counted out; practice 2: one. */
  void Fixture()
  {
    struct {
      int32_t numero;
      int16_t cabinet;
      int32_t date;
      char decompte;
    } feuilles[] = {{1, 1, 1240110, 0}, {2, 1, 1240215, 0}, {3, 1, 1240320, 'N'}, {4, 1, 1240401, 'O'},
                    {5, 2, 1240215, 0}};
    BtrCMPTFSSPapier t;
    ASSERT_EQ(B_OK, t.Open(0, 0));
    for (const auto &f : feuilles) {
      FeuillePapierRec r;
      memset(&r, 0, sizeof r);
      r.numero = f.numero;
      r.cabinet = f.cabinet;
      r.date = f.date;
      // 'O' marks a sheet already counted out; 0 and 'N' both still count, so practice 1 gives
      // three: sheets 1, 2 and 3.
      r.decompte = f.decompte;
      memcpy(t.pRec, &r, sizeof r);
      t.RecLen = FEUILLE_PAPIER_LEN;
      ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
    }
  }
};

}  // namespace

TEST_F(FeuillesPapierTest, PeriodeFeuillesValide)
{
  struct {
    int32_t premier, dernier;
    int valide;
  } cas[] = {{0, 0, 1},       {1240101, 0, 1}, /* an open last date is no date before the first */
             {0, 1240101, 1}, {1240101, 1240101, 1}, {1240201, 1240101, 0}, {-1, 0, 0}, {0, -1, 0}};
  for (const auto &c : cas) EXPECT_EQ(c.valide, PeriodeFeuillesValide(c.premier, c.dernier)) << c.premier << " " << c.dernier;
}

TEST_F(FeuillesPapierTest, CountResetCount)
{
  EXPECT_EQ(0, CompteFeuillesPapier(1, 0, 0)) << "no table yet";
  Fixture();
  struct {
    int32_t premier, dernier;
    int n;
  } cas[] = {{0, 0, 3}, {1240201, 0, 2}, {0, 1240215, 2}, {1240201, 1240301, 1}, {1240401, 0, 0}, {-1, 0, 0}, {0, -5, 0}};
  // Both ends are inclusive: a last date of 1240215 takes the sheets of 1240110 and 1240215, hence
  // 2.
  for (const auto &c : cas) EXPECT_EQ(c.n, CompteFeuillesPapier(1, c.premier, c.dernier)) << c.premier << " " << c.dernier;
  EXPECT_EQ(1, CompteFeuillesPapier(2, 0, 0));

  /* a refused period: told, answered 0, nothing counted out */
  for (const auto &p : {std::make_pair(1240301, 1240201), std::make_pair(-1, 0)}) {
    QxMsgScript_Answer(IDOK);
    EXPECT_EQ(0, RazFeuillesPapier(1, p.first, p.second, NULL));
    EXPECT_EQ(ResText(IDS_FEUILLES_PERIODE), GuiLastBox()->text);
    EXPECT_EQ(3, CompteFeuillesPapier(1, 0, 0));
  }

  // The answer 1 means done and is no number of sheets: two sheets of practice 1, 1240215 and
  // 1240320, lie in this period.
  EXPECT_EQ(1, RazFeuillesPapier(1, 1240201, 0, NULL));
  EXPECT_EQ(0, CompteFeuillesPapier(1, 1240201, 0));
  EXPECT_EQ(1, CompteFeuillesPapier(1, 0, 0)) << "the sheet before the period";
  EXPECT_EQ(1, CompteFeuillesPapier(2, 0, 0)) << "another practice's";
  EXPECT_EQ(1, RazFeuillesPapier(1, 0, 0, NULL));
  EXPECT_EQ(0, CompteFeuillesPapier(1, 0, 0));
}
