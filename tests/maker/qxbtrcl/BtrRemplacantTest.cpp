/* The substitute practitioners table: records added, read from the first
 * on in number order, rewritten and deleted. */
#include <gtest/gtest.h>

#include <string.h>

#include "maker/qxbtrcl/BtrRemplacant.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

TEST(BtrRemplacantTest, AddReadRewriteDelete)
{
  Vizova_SetDataDir(FreshDataDir("remplacants").c_str());
  BtrRemplacant t(NULL);
  tagRemplacant r;
  EXPECT_EQ(B_TABLE_NOT_OPEN, t.Ajoute(&r));
  ASSERT_EQ(B_OK, t.Open(0, 0));
  for (uint16_t n : {2, 1}) {
    memset(&r, 0, sizeof r);
    r.numero = n;
    r.cabinet = 1;
    memcpy(r.numeroRemplacant, n == 1 ? "1000012345" : "2000012345", 10);
    r.cleRemplacant = '7';
    ASSERT_EQ(B_OK, t.Ajoute(&r)) << n;
  }
  EXPECT_EQ(B_DUPLICATE_KEY, t.Ajoute(&r));
  r.masque = 'O';
  EXPECT_EQ(B_OK, t.Modif(&r));
  uint16_t lus[2] = {0, 0};
  char masques[2] = {0, 0};
  int i = 0;
  for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK && i < 2; st = t.Index(B_GET_NEXT, 0, 0), i++) {
    lus[i] = ((const tagRemplacant *)t.pRec)->numero;
    masques[i] = ((const tagRemplacant *)t.pRec)->masque;
  }
  EXPECT_EQ(1, lus[0]);
  EXPECT_EQ(2, lus[1]);
  EXPECT_EQ('O', masques[0]) << "the rewritten record";
  EXPECT_EQ(B_OK, t.Delete(&r));
  EXPECT_EQ(B_KEY_NOT_FOUND, t.Delete(&r));
  EXPECT_EQ(B_OK, t.Close());
}
