/* Dialog 128, the insurance codes (CODESECU.DAT): the date check, the save
 * rules, the letter-code cache that the care code reads, the new fee
 * version and picking a code through ShowCodesSecu. */
#include "tests/acts/CodesTablesFixture.h"

#include "C/tables/ActeLookups.h"

namespace {

// Drives the insurance code dialog and compares the records it stores byte for byte with expected
// ones. The setup gives practice 1 the codes C and VAC, and practice 2 the code RQD, which must
// neither be listed nor change. Most tests open the dialog with Ouvre, type into the row and
// validate it, then reread the file with LitSecu; the picking test first runs it modally through
// ShowCodesSecu. The button that starts a new row or a change also validates it, hence the
// repeated clicks.
class CodesSecuTest : public CodesTablesTest {
protected:
  void SetUp() override
  {
    CodesTablesTest::SetUp();
    EcritSecu(Secu(1, "C", 2000, 2300, 2500, 1170101, 1190101));
    EcritSecu(Secu(1, "VAC", 0, 0, 2500, 0, 1210223));
    EcritSecu(Secu(2, "RQD", 0, 0, 500, 0, 1210101));
  }
};

// One row typed and its outcome: the texts entered, whether a record is written, then the amounts
// expected in cents and the packed dates. A packed date is the year less 1900, the month and the
// day: 01/02/2024 gives 1240201.
struct CasSecu {
  const char *nom;
  const char *m1, *m2, *d1, *d2;
  int ecrit;
  int32_t e1, e3, ed1, ed2;
};

const CasSecu kCas[] = {
    {"equal dates", "10,00", "", "01/01/2024", "01/01/2024", 0, 0, 0, 0, 0},
    {"both dates empty", "10,00", "", "", "", 0, 0, 0, 0, 0},
    {"date 2 before date 1", "10,00", "", "01/02/2024", "01/01/2024", 0, 0, 0, 0, 0},
    {"date 2 empty, no date of today", "10,00", "", "01/01/2024", "", 0, 0, 0, 0, 0},
    {"coherent, amount 1 alone becomes amount 3", "10,00", "", "01/01/2024", "01/02/2024", 1, 0, 1000, 1240101,
     1240201},
    {"coherent, amounts 1 and 2 stay", "10,00", "11,00", "01/01/2024", "01/02/2024", 1, 1000, 0, 1240101, 1240201},
};

}  // namespace

TEST_F(CodesSecuTest, SaveCodeSecuRules)
{
  for (const CasSecu &c : kCas) {
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
    Clique(IDC_CODES_NOUVEAU);
    Tape(IDC_CODES_CODE, "NEW");
    Tape(IDC_CODES_MONTANT1, c.m1);
    Tape(IDC_CODES_MONTANT2, c.m2);
    Tape(IDC_CODES_DATE1, c.d1);
    Tape(IDC_CODES_DATE2, c.d2);
    // Queued only for refused rows, as a coherent row shows no box.
    if (!c.ecrit) QxMsgScript_Answer(IDOK);
    Clique(IDC_CODES_NOUVEAU);
    if (!c.ecrit) {
      const QxMsgShown *box = GuiLastBox();
      ASSERT_TRUE(box != NULL);
      EXPECT_EQ(std::string("Les deux dates ne sont pas coh\xE9rentes"), box->text);
      EXPECT_EQ(std::string("Talvo"), box->title);
      EXPECT_TRUE(box->flags & MB_ICONEXCLAMATION);
      EXPECT_TRUE(box->parent == NULL);
      EXPECT_TRUE(EnEdition()) << "the row stays as typed";
      EXPECT_EQ(c.d1, Champ(IDC_CODES_DATE1));
      EXPECT_FALSE(LitSecu(1, "NEW", NULL));
      continue;
    }
    CodeSecuRec r;
    ASSERT_TRUE(LitSecu(1, "NEW", &r));
    CodeSecuRec attendu = Secu(1, "NEW", c.e1, 0, c.e3, c.ed1, c.ed2);
    // The only row with an expected amount 1 is also the one that types 11,00 as amount 2.
    if (c.e1) attendu.montant[1] = 1100;
    EXPECT_EQ(0, memcmp(&attendu, &r, sizeof r)) << "byte for byte";
    EXPECT_FALSE(EnEdition());
    Ferme();
    // Removed so that the next row can create the same code again.
    SupprimeSecu(r);
  }
}

TEST_F(CodesSecuTest, AFeeChangedHereIsWhatTheNextReadCodeSSReads)
{
  // Fills the cache with the old fee first; without this read, the one after the change would
  // prove nothing about the cache.
  ASSERT_EQ(1, ReadCodeSS("C"));
  EXPECT_EQ(2500, GetCodeSSRecord()->montant[2]);
  ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
  EXPECT_EQ(2, Nb()) << "practice 1 only";
  Choisit("C");
  Clique(IDC_CODES_MODIFIER);
  Tape(IDC_CODES_MONTANT3, "26,50");
  Clique(IDC_CODES_MODIFIER);
  EXPECT_FALSE(EnEdition());
  ASSERT_EQ(1, ReadCodeSS("C"));
  EXPECT_EQ(2650, GetCodeSSRecord()->montant[2]);
  CodeSecuRec r;
  ASSERT_TRUE(LitSecu(1, "C", &r));
  CodeSecuRec attendu = Secu(1, "C", 2000, 2300, 2650, 1170101, 1190101);
  EXPECT_EQ(0, memcmp(&attendu, &r, sizeof r));
}

TEST_F(CodesSecuTest, PrepareNewTarifSecuStartsAFeeToday)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
  Choisit("C");
  Clique(IDC_CODES_NOUVEAU_TARIF);
  // The fees move down one place: 23,00 and its date replace the oldest pair, 25,00 becomes amount
  // 2, and today's date opens the new fee. The 20,00 of 2017 is dropped.
  EXPECT_EQ("23,00", Champ(IDC_CODES_MONTANT1));
  EXPECT_EQ("01/01/2019", Champ(IDC_CODES_DATE1));
  EXPECT_EQ("25,00", Champ(IDC_CODES_MONTANT2));
  EXPECT_EQ("15/03/2024", Champ(IDC_CODES_DATE2));
  Tape(IDC_CODES_MONTANT3, "26,50");
  GuiSaveScreenshot(dlg_, "codes-secu-nouveau-tarif");
  /* Enter validates with the first enabled of 212, 209 and 105: here 105. */
  SendMessageA(dlg_, WM_COMMAND, IDC_CODES_VALIDER, 0);
  GuiPump();
  EXPECT_FALSE(EnEdition());
  CodeSecuRec r;
  ASSERT_TRUE(LitSecu(1, "C", &r));
  CodeSecuRec attendu = Secu(1, "C", 2300, 2500, 2650, 1190101, kAujourdhui);
  EXPECT_EQ(0, memcmp(&attendu, &r, sizeof r));
}

TEST_F(CodesSecuTest, ShowCodesSecuPicksACode)
{
  DialogScript_Expect(IDD_CODES_SECU, [](HWND dlg) {
    EXPECT_TRUE(GuiIsVisible(dlg, IDOK));
    HWND list = GetDlgItem(dlg, IDC_CODES_LISTE);
    // Codes are stored padded to five characters, so the search needs the two spaces.
    int i = ChercheCodeListe(list, &kDefCodesSecu, "VAC  ");
    ASSERT_GE(i, 0);
    GuiSelect(dlg, IDC_CODES_LISTE, i);
    GuiSaveScreenshot(dlg, "codes-secu-choix");
    GuiClick(dlg, IDOK);
  }, 0);
  // Large enough for the five padded characters and a terminator.
  char code[8] = {0};
  EXPECT_EQ(IDOK, ShowCodesSecu(NULL, IDD_CODES_SECU, code));
  EXPECT_STREQ("VAC  ", code);
  /* Without a buffer OK acts as modify. */
  ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
  EXPECT_FALSE(GuiIsVisible(dlg_, IDOK));
  // The button is hidden, but the command can still arrive, so it is sent directly.
  SendMessageA(dlg_, WM_COMMAND, IDOK, 0);
  GuiPump();
  EXPECT_TRUE(EnEdition());
}

TEST_F(CodesSecuTest, DeleteCodeSecuAfterTheQuestion)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
  Choisit("VAC");
  // Answering no comes first, to show that the record survives until the question is accepted.
  QxMsgScript_Answer(IDNO);
  Clique(IDC_CODES_SUPPRIMER);
  EXPECT_TRUE(LitSecu(1, "VAC", NULL));
  QxMsgScript_Answer(IDYES);
  Clique(IDC_CODES_SUPPRIMER);
  EXPECT_FALSE(LitSecu(1, "VAC", NULL));
  EXPECT_TRUE(LitSecu(2, "RQD", NULL)) << "another practice's code stays";
  EXPECT_EQ(1, Nb());
  // After the deletion the selection falls on the one code left, C.
  EXPECT_EQ(0, Selection());
}
