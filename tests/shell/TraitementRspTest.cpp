/* The reset of the return processing on two practices: the files saved
 * then deleted, the flags cleared, a failed backup keeping its practice's
 * files, a journal error ending the job. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/qxbtrcl/BtrJnret.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Gives two practices the same starting point: a FAHEAD and a FALINE file, and a return journal
// whose three flags read O, N, O. Each test can then tell what was done to practice 1 from what
// was done to practice 2.
class TraitementRspTest : public ScriptedTest {
protected:
  std::string dir_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dir_ = FreshDataDir("traitementrsp");
    ASSERT_TRUE(WriteFileBytes(dir_ + "CONST_W.DAT", ConstWFixtureBytes({{"Cabinet Nord", "", 'O', 0},
                                                                          {"Cabinet Sud", "", 'O', 0}})));
    Vizova_SetDataDir(dir_.c_str());
    Zeruda_SetSauvegardeEchecForTest(NULL);
    for (int n = 1; n <= 2; n++) {
      Fichier("FAHEAD" + std::to_string(n) + ".dat");
      Fichier("FALINE" + std::to_string(n) + ".dat");
      Retours(n, {'O', 'N', 'O'});
    }
  }
  void TearDown() override
  {
    Zeruda_SetSauvegardeEchecForTest(NULL);
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  // The content names its own file, so a saved copy can be matched with its source after the
  // source is deleted.
  void Fichier(const std::string &nom) { ASSERT_TRUE(WriteFileBytes(dir_ + nom, "facture " + nom)); }
  // Fills the journal of practice n with one record per flag, numbered from 1. The number goes
  // into both the record and the key buffer, and the capacity must be ensured before the record is
  // copied into pRec.
  static void Retours(int n, std::initializer_list<char> statuts)
  {
    BtrJnret t(n, NULL);
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_TRUE(t.EnsureRecordCapacity(JNRET_SIZE));
    uint32_t numero = 1;
    for (char s : statuts) {
      JnretRec r = {};
      r.numero = numero++;
      r.statutTraitementRsp = s;
      memcpy(t.pRec, &r, sizeof r);
      memcpy(t.KeyBuf, &r.numero, 4);
      t.RecLen = JNRET_SIZE;
      ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
    }
  }
  // Reads the flags back as one character per record, from the first record to the last, so the
  // starting journal gives "ONO". A journal that cannot be opened gives "?", which equals no
  // expected value.
  static std::string Statuts(int n)
  {
    BtrJnret t(n, NULL);
    std::string out;
    if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(JNRET_SIZE)) return "?";
    for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0))
      out += ((const char *)t.pRec)[JNRET_STATUT_RSP];
    return out;
  }
  bool Existe(const std::string &nom) const { return GetFileAttributesA((dir_ + nom).c_str()) != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(TraitementRspTest, SavedDeletedAndFlagsCleared)
{
  ResetTraitementRSP();
  for (int n = 1; n <= 2; n++) {
    const std::string s = std::to_string(n);
    EXPECT_FALSE(Existe("FAHEAD" + s + ".dat"));
    EXPECT_FALSE(Existe("FALINE" + s + ".dat"));
    EXPECT_EQ("facture FAHEAD" + s + ".dat", ReadWholeFile(dir_ + "Sauvegardes\\FAHEAD" + s + ".dat"));
    EXPECT_TRUE(Existe("Sauvegardes\\JNRET" + s + ".dat"));
    EXPECT_EQ("NNN", Statuts(n));
  }
}

TEST_F(TraitementRspTest, AFailedBackupKeepsThatPracticesFiles)
{
  // The forced failure hits the first file of practice 2. Practice 1 is still dealt with in full.
  Zeruda_SetSauvegardeEchecForTest("FAHEAD2.dat");
  QxMsgScript_Answer(IDOK);
  ResetTraitementRSP();
  EXPECT_FALSE(Existe("FAHEAD1.dat"));
  EXPECT_TRUE(Existe("FAHEAD2.dat"));
  EXPECT_TRUE(Existe("FALINE2.dat"));
  EXPECT_FALSE(Existe("Sauvegardes\\FALINE2.dat"));  /* the chain stopped at FAHEAD */
  EXPECT_EQ("Les fichiers de facturation du cabinet 2 n'ont pas pu être sauvegardés : ils sont conservés.",
            QxMsgScript_Shown().back().text);
  // The flags are cleared even though the backup of this practice failed.
  EXPECT_EQ("NNN", Statuts(2));
}

TEST_F(TraitementRspTest, AJournalThatCannotBeReadEndsTheJob)
{
  // The engine is reset first because SetUp has worked on this journal, and the file must be free
  // to be deleted and replaced.
  BtrLibReset();
  ASSERT_TRUE(DeleteFileA((dir_ + "JNRET1.dat").c_str()));
  ASSERT_TRUE(WriteFileBytes(dir_ + "JNRET1.dat", "pas un fichier de retours"));
  QxMsgScript_Answer(IDOK);
  ResetTraitementRSP();
  EXPECT_EQ("Erreur lecture JNRET", QxMsgScript_Shown().back().text);
  // Still the flags written by SetUp; a processed journal would read "NNN".
  EXPECT_EQ("ONO", Statuts(2));  /* practice 2 never reached */
}

}  // namespace
