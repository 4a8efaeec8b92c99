/* Dialog 229, the CCAM transposition fees (CCAMCDTR.DAT): a new entry's
 * defaults, the save rules, two entries sharing one CCAM code (change and
 * delete touch only the one whose ten key bytes match; a change keeps the
 * second fee set), the same table for every practice. */
#include "tests/acts/CodesTablesFixture.h"

namespace {

class CodesTranspoCCAMTest : public CodesTablesTest {
protected:
  void SetUp() override
  {
    CodesTablesTest::SetUp();
    CodeTranspoCCAMRec fd = Ccam("HBLD001", "FD", 1000, 1171001);
    CodeTranspoCCAMRec ab = Ccam("HBLD001", "AB", 2000, 1171001);
    // Values the dialog does not show, in the second fee set and the reserved bytes, so that a
    // change which lost them would be caught.
    ab.montants2[0] = 4444;
    ab.montant2_4 = 5555;
    ab.zero581[0] = 0x11;
    // FD is written before AB, and the tests expect both the table and the list to give them in
    // that order.
    EcritCcam(fd);
    EcritCcam(ab);
    EcritCcam(Ccam("HBMD002", "FD", 3000, 1171001));
  }
  /* The list index of the entry (CCAM code, code), -1. */
  int Index(const char *ccam, const char *code)
  {
    char cle[16];
    // Built like the first ten bytes of a record. Choisit cannot tell FD from AB, since both have
    // the same CCAM code.
    snprintf(cle, sizeof cle, "%-7.7s%-3.3s", ccam, code);
    for (int i = 0; i < Nb(); i++) {
      HGLOBAL h = (HGLOBAL)SendMessageA(list_, LB_GETITEMDATA, i, 0);
      // Each list item holds a global memory handle to its record; the lock lasts for one turn of
      // the loop.
      ScopedGlobalLock p(h);
      if (p.Get() && memcmp(p.Get(), cle, 10) == 0) return i;
    }
    return -1;
  }
  // Stops on a missing entry before selecting index -1. The ASSERT ends this helper only, not the
  // test.
  void ChoisitEntree(const char *ccam, const char *code)
  {
    int i = Index(ccam, code);
    ASSERT_GE(i, 0);
    GuiSelect(dlg_, IDC_CODES_LISTE, i);
    GuiPump();
  }
};

}  // namespace

// The first click on the button opens a prefilled row and the second saves it. The focus starts on
// the CCAM code because "HB" is just its beginning.
TEST_F(CodesTranspoCCAMTest, ANewEntryStartsWithHBFDAndOctober2017)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  EXPECT_EQ(3, Nb());
  EXPECT_FALSE(GuiIsVisible(dlg_, IDC_CODES_NOUVEAU_TARIF)) << "no new fee version here";
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_EQ("HB", Champ(IDC_CODES_CCAM));
  EXPECT_EQ("FD", Champ(IDC_CODES_CODE));
  EXPECT_EQ("01/10/2017", Champ(IDC_CODES_DATE1));
  EXPECT_EQ("", Champ(IDC_CODES_MONTANT1));
  EXPECT_EQ("", Champ(IDC_CODES_DATE2));
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_CCAM), GetFocus());
  /* Only amount 1 typed: it is stored as amount 3 and date 2 is today. */
  Tape(IDC_CODES_CCAM, "HBGD035");
  Tape(IDC_CODES_MONTANT1, "21,28");
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_FALSE(EnEdition());
  std::vector<CodeTranspoCCAMRec> v = LitCcam();
  // Three entries from SetUp and the new one, which comes first because "HBGD035" sorts before
  // "HBLD001".
  ASSERT_EQ(4u, v.size());
  CodeTranspoCCAMRec attendu = Ccam("HBGD035", "FD", 0, 1171001);
  // "21,28" is stored as 2128. Being the only amount it goes to slot 3, and the empty date 2 takes
  // the fixed day, 1240315.
  attendu.montants1[2] = 2128;
  attendu.date2 = kAujourdhui;
  EXPECT_EQ(0, memcmp(&attendu, &v[0], sizeof attendu)) << "every other byte zero";
}

// Both parts of the key must match for an entry to count as already there: HBLD001 with AB exists,
// so the 99,99 is dropped, the row closes and the existing entry is selected.
TEST_F(CodesTranspoCCAMTest, TheSameCcamCodeAndCodeWritesNothing)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  Clique(IDC_CODES_NOUVEAU);
  Tape(IDC_CODES_CCAM, "HBLD001");
  Tape(IDC_CODES_CODE, "AB");
  Tape(IDC_CODES_MONTANT1, "99,99");
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_FALSE(EnEdition());
  EXPECT_EQ(Index("HBLD001", "AB"), Selection());
  EXPECT_EQ(3u, LitCcam().size());
  /* A blank CCAM code is refused and the row stays. */
  Clique(IDC_CODES_NOUVEAU);
  // Two blanks rather than an empty text, so the check must look past the length.
  Tape(IDC_CODES_CCAM, "  ");
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_TRUE(EnEdition());
  EXPECT_EQ(3u, LitCcam().size());
}

TEST_F(CodesTranspoCCAMTest, AChangeTouchesOnlyItsEntryAndKeepsTheSecondFeeSet)
{
  // Read before the dialog opens, as the reference for both records of HBLD001.
  std::vector<CodeTranspoCCAMRec> avant = LitCcam();
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  EXPECT_LT(Index("HBLD001", "FD"), Index("HBLD001", "AB")) << "entries of one CCAM code keep their order";
  ChoisitEntree("HBLD001", "AB");
  EXPECT_EQ("20,00", Champ(IDC_CODES_MONTANT1));
  EXPECT_EQ(1, GuiIsChecked(list_, IDC_CODES_DEVISE1)) << "amounts are euros";
  Clique(IDC_CODES_MODIFIER);
  Tape(IDC_CODES_MONTANT1, "25,00");
  // A second amount is needed here: with amount 1 alone the save would move it to amount 3.
  Tape(IDC_CODES_MONTANT2, "26,00");
  GuiSetText(dlg_, IDC_CODES_COMMENTAIRE, "revu");
  Clique(IDC_CODES_MODIFIER);
  EXPECT_FALSE(EnEdition());
  std::vector<CodeTranspoCCAMRec> apres = LitCcam();
  ASSERT_EQ(3u, apres.size());
  // FD has the same CCAM code as AB, so a change that looked for the code alone could land on this
  // record instead.
  EXPECT_EQ(0, memcmp(&avant[0], &apres[0], sizeof avant[0])) << "the FD entry is untouched";
  // Starting from the old record means that every byte not set below is expected unchanged. The
  // entry had no comment, so strcpy is enough to build the new one.
  CodeTranspoCCAMRec attendu = avant[1];
  attendu.montants1[0] = 2500;
  attendu.montants1[1] = 2600;
  strcpy(attendu.commentaire, "revu");
  EXPECT_EQ(0, memcmp(&attendu, &apres[1], sizeof attendu)) << "second fee set and reserved bytes kept";
  EXPECT_EQ(Index("HBLD001", "AB"), Selection());
}

TEST_F(CodesTranspoCCAMTest, DeleteTouchesOnlyItsEntry)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  ChoisitEntree("HBLD001", "AB");
  // The answer is prepared before the click because the question comes up while the click is being
  // handled.
  QxMsgScript_Answer(IDYES);
  Clique(IDC_CODES_SUPPRIMER);
  std::vector<CodeTranspoCCAMRec> v = LitCcam();
  ASSERT_EQ(2u, v.size());
  // All ten key bytes are compared, the blank that pads "FD" included.
  EXPECT_EQ(0, memcmp(&v[0], "HBLD001FD ", 10));
  EXPECT_EQ(0, memcmp(&v[1], "HBMD002FD ", 10));
  EXPECT_EQ(2, Nb());
  EXPECT_EQ(-1, Index("HBLD001", "AB"));
}

TEST_F(CodesTranspoCCAMTest, EveryPracticeSeesTheSameEntries)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  EXPECT_EQ(3, Nb());
  // The dialog is opened again under practice 2 and must still list all three entries, as the
  // records hold no practice number.
  GetFrameState()->cabinetCourant = 2;
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  EXPECT_EQ(3, Nb());
  GuiSaveScreenshot(dlg_, "codes-ccam-consultation");
}

TEST_F(CodesTranspoCCAMTest, ATableThatDoesNotOpenLeavesAnEmptyListToBrowse)
{
  // The table state is reset before the file goes, since Windows may refuse to delete a file that
  // is still held open.
  ResetActeSoinState();
  BtrLibReset();
  DeleteFileA((dir_ + "CCAMCDTR.DAT").c_str());
  FichierIllisible("CCAMCDTR.DAT");
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc));
  EXPECT_EQ(0, Nb());
  // A practice without entries in dialog 228 opens on a new entry; a table that cannot be read
  // must not.
  EXPECT_FALSE(EnEdition());
}
