/* The care history's document lines: written whole by the regulatory
 * library's notes (ordinals 46 and 49) through the care writer, read back. */
#include "tests/tables/ActeTablesFixture.h"

#include "C/care/LigneSoinComplete.h"
#include "C/care/NotesDocuments.h"
#include "maker/DADODOR/DADODOR.h"

// Runs the library's note calls against real care tables by plugging in the care module's two
// functions, one creating a line and one appending to its observation. The number returned on
// creation, with the date, is the key for adding text and for reading the line back.
class NotesDocumentsTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    // Static because the library is handed its address and uses it after SetUp has returned.
    static const DadodorNoteWriter writer = {CreeLigneDocument, AjouteObservationLigne};
    Dadodor_SetNoteWriter(&writer);
  }
  void TearDown() override
  {
    // Unplugged so that later tests do not inherit this writer.
    Dadodor_SetNoteWriter(NULL);
    ActeTablesTest::TearDown();
  }
};

TEST_F(NotesDocumentsTest, ADocumentLineAndItsTaggedObservationReadBack)
{
  const int32_t jour = 1240615;
  const int32_t num = Dadodor_CreeNoteHisto(NULL, jour, 42, 2, "Document import\xE9", 0, 0, 0);
  ASSERT_GT(num, 0);
  ASSERT_EQ(1, Dadodor_AjouteTexteNote(NULL, jour, num, "lettre_2.pdf", 1, "\r\n[DOC]", "[FIN DOC]", 1));
  ASSERT_EQ(1, OpenBtrSoin());
  LigneHisto l;
  HGLOBAL obs = NULL;
  ASSERT_EQ(0, LitLigneSoin(jour, num, &l, &obs));
  EXPECT_EQ('F', l.soin.type);
  EXPECT_EQ(42, l.soin.numPatient);
  EXPECT_EQ(2, l.soin.cabinet);
  EXPECT_EQ(std::string("Document import\xE9    "), std::string(l.soin.libelle, 20));
  EXPECT_EQ('O', l.soin.marqueObs);
  ASSERT_TRUE(obs != NULL);
  EXPECT_STREQ("\r\n[DOC]lettre_2.pdf[FIN DOC]", (const char *)GlobalLock(obs));
  GlobalUnlock(obs);
  GlobalFree(obs);
  // The tables are closed after each reading and reopened for the next, so the second text is
  // added with none held by the test.
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();

  /* a second text goes after the first */
  ASSERT_EQ(1, Dadodor_AjouteTexteNote(NULL, jour, num, "b.pdf", 1, "\r\n[DOC]", "[FIN DOC]", 1));
  ASSERT_EQ(1, OpenBtrSoin());
  ASSERT_EQ(0, LitLigneSoin(jour, num, &l, &obs));
  EXPECT_STREQ("\r\n[DOC]lettre_2.pdf[FIN DOC]\r\n[DOC]b.pdf[FIN DOC]", (const char *)GlobalLock(obs));
  GlobalUnlock(obs);
  GlobalFree(obs);
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();

  /* without a writer, or for no patient, nothing */
  EXPECT_EQ(0, Dadodor_CreeNoteHisto(NULL, jour, 0, 2, "x", 0, 0, 0));
  // The patient is valid this time, so the missing writer alone explains the 0.
  Dadodor_SetNoteWriter(NULL);
  EXPECT_EQ(0, Dadodor_CreeNoteHisto(NULL, jour, 42, 2, "x", 0, 0, 0));
}
