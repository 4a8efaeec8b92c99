/* The accounting entries table: one file per practice (99 the shared one),
 * never created by opening; entries read by date (key 0) and a voucher's
 * lines by its group key whatever their case (key 1). */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "maker/qxbtrcl/BtrCompta.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks the file name chosen for a practice number, then takes one table through its life:
// opening fails until Cree has made the file, records are inserted and two keys are walked.
// Ecriture builds the records, which the test copies into pRec, setting RecLen before each insert.
// Reads come back through the same pRec, so a record is used before the next Index call replaces
// it.
ComptaRec Ecriture(int32_t date, const char *groupe, const char *compte)
{
  ComptaRec r;
  memset(&r, 0, sizeof r);
  r.date = date;
  // Fixed lengths are copied with no search for a terminator, so the strings passed must supply at
  // least that many bytes.
  memcpy(r.groupe, groupe, COMPTA_GROUPE_LEN);
  memcpy(r.compte, compte, COMPTA_COMPTE_LEN);
  r.marque = COMPTA_EN_ATTENTE;
  return r;
}

}  // namespace

TEST(BtrComptaTest, FileNamesByPractice)
{
  EXPECT_STREQ("COMPTA1.DAT", BtrCompta::NomFichier(1));
  EXPECT_STREQ("COMPTA9.DAT", BtrCompta::NomFichier(9));
  EXPECT_STREQ("COMPTA99.DAT", BtrCompta::NomFichier(99));
  EXPECT_STREQ("COMPTA1.DAT", BtrCompta::NomFichier(12)) << "another number: practice 1";
}

TEST(BtrComptaTest, NotCreatedByOpeningThenReadByDateAndByVoucher)
{
  Vizova_SetDataDir(FreshDataDir("compta").c_str());
  {
    BtrCompta t(2, 16500, 0, NULL);
    EXPECT_EQ(B_FILE_NOT_FOUND, t.Open(0, 0));
    ASSERT_EQ(B_OK, t.Cree());
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_TRUE(t.EnsureRecordCapacity(COMPTA_LEN));
    for (const ComptaRec &r : {Ecriture(1260310, "V0002", "411000"), Ecriture(1260308, "v0001", "512000"),
                               Ecriture(1260309, "V0001", "411300")}) {
      memcpy(t.pRec, &r, sizeof r);
      t.RecLen = COMPTA_LEN;
      ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
    }
    std::string dates;
    // Inserted as 10, 8, 9; 1260308 % 100 gives the 8 that must come first.
    for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0))
      dates += std::to_string(((const ComptaRec *)t.pRec)->date % 100) + " ";
    EXPECT_EQ("8 9 10 ", dates);

    memcpy(t.KeyBuf, "V0001", COMPTA_GROUPE_LEN);
    std::string comptes;
    // B_GET_NEXT runs on past the group, so the loop compares it each time: after 512000 (v0001)
    // and 411300 (V0001) it meets V0002 and stops.
    for (int st = t.Index(B_GET_EQUAL, 1, 0);
         st == B_OK && _strnicmp(((const ComptaRec *)t.pRec)->groupe, "V0001", COMPTA_GROUPE_LEN) == 0;
         st = t.Index(B_GET_NEXT, 1, 0))
      comptes += std::string(((const ComptaRec *)t.pRec)->compte, COMPTA_COMPTE_LEN) + " ";
    EXPECT_EQ("512000 411300 ", comptes) << "both lines of the voucher, in insertion order";
  }
  BtrCompta autre(99, 16500, 0, NULL);
  EXPECT_EQ(B_FILE_NOT_FOUND, autre.Open(0, 0)) << "the shared accounting is a file of its own";
  BtrLibReset();
  Vizova_SetDataDir(NULL);
}
