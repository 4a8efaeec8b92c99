/* The engine the three code-table editors share: the amount-move rule and
 * the date check, Enter and Tab in the edit row, scrolling while editing,
 * the help line, and screenshots of the three dialogs in each mode on
 * fixture tables of two practices. */
#include "tests/acts/CodesTablesFixture.h"

// ReporteMontantSeul changes its arguments in place and returns 1 when it has moved the amount, 0
// when it leaves things as they were. Amounts are in hundredths and dates are (year - 1900)
// followed by month and day, so 1240315 is 15/03/2024.
TEST(CodesTableRegles, ReporteMontantSeul)
{
  // m, date2 and jour go in; em, edate2 and deplace are expected back. 1250 alone with no date 2
  // becomes {0, 0, 1250} dated with the day given, while a date 2 of 1240601 is kept. A 10 in
  // amount 2 or in amount 3 is enough to stop the move, and three zeros move nothing.
  const struct {
    int32_t m[3];
    int32_t date2, jour;
    int32_t em[3];
    int32_t edate2;
    int deplace;
  } cas[] = {
      {{1250, 0, 0}, 0, 1240315, {0, 0, 1250}, 1240315, 1},
      {{1250, 0, 0}, 1240601, 1240315, {0, 0, 1250}, 1240601, 1},
      {{1250, 0, 0}, 0, 0, {0, 0, 1250}, 0, 1},
      {{1250, 10, 0}, 0, 1240315, {1250, 10, 0}, 0, 0},
      {{1250, 0, 10}, 0, 1240315, {1250, 0, 10}, 0, 0},
      {{0, 0, 0}, 0, 1240315, {0, 0, 0}, 0, 0},
  };
  for (const auto &c : cas) {
    int32_t m[3] = {c.m[0], c.m[1], c.m[2]};
    // Slot 1 starts as 'N' and the others as 'O', so an 'N' found in slot 3 afterwards can have
    // come only from slot 1.
    char d[3] = {'N', 'O', 'O'};
    int32_t date2 = c.date2;
    EXPECT_EQ(c.deplace, ReporteMontantSeul(m, d, &date2, c.jour));
    EXPECT_EQ(0, memcmp(m, c.em, sizeof m));
    EXPECT_EQ(c.edate2, date2);
    EXPECT_EQ(c.deplace ? 'N' : 'O', d[2]) << "the amount keeps its currency";
  }
  // The order is strict: equal dates fail, and so do two empty ones.
  EXPECT_TRUE(DatesCoherentes(1240101, 1240102));
  EXPECT_FALSE(DatesCoherentes(1240101, 1240101));
  EXPECT_FALSE(DatesCoherentes(0, 0));
  EXPECT_FALSE(DatesCoherentes(1240102, 1240101));
}

namespace {

class CodesTableEditeurTest : public CodesTablesTest {
protected:
  void SetUp() override
  {
    // The base goes first because the inserts below need its fresh data folder.
    CodesTablesTest::SetUp();
    /* Two practices, each with entries of its own. */
    EcritTranspo(Transpo(1, "SC12", 0, 2150, 2300, 1200101, 1230101, "OOO", "Scellement"));
    // One amount, in francs and without dates. The Enter test retypes it to see it move to amount
    // 3, and the currency test starts from its three clear boxes.
    EcritTranspo(Transpo(1, "TO90", 1000, 0, 0, 0, 0, "NNN"));
    EcritTranspo(Transpo(1, "INL", 12000, 0, 0, 1020101, 0, "OOO"));
    EcritTranspo(Transpo(2, "P2A", 3000, 0, 0, 0, 0));
    EcritSecu(Secu(1, "C", 2000, 2300, 2500, 1170101, 1190101));
    // Amount 1 is 0 here, which the scrolling test relies on when it expects an empty field after
    // the cancel.
    EcritSecu(Secu(1, "RQD", 0, 0, 500, 0, 1210101));
    EcritSecu(Secu(1, "TO", 0, 0, 1500, 0, 1000101, "NNN"));
    EcritSecu(Secu(2, "VAC", 0, 0, 2500, 0, 1210223));
    // These records carry no practice number, unlike the two tables above, and two of them share
    // one CCAM code.
    EcritCcam(Ccam("HBLD001", "FD", 1000, 1171001));
    EcritCcam(Ccam("HBLD001", "AB", 2000, 1171001));
    EcritCcam(Ccam("HBMD002", "FD", 3000, 1171001));
  }
};

}  // namespace

// The same command must save through whichever button the mode has enabled: the new-entry one
// first, then the modify one.
TEST_F(CodesTableEditeurTest, EnterValidatesWithTheFirstEnabledButton)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  EXPECT_FALSE(GuiIsEnabled(dlg_, IDC_CODES_VALIDER)) << "nothing to validate while browsing";
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_TRUE(GuiIsEnabled(dlg_, IDC_CODES_VALIDER));
  EXPECT_FALSE(GuiIsEnabled(dlg_, IDC_CODES_MODIFIER));
  Tape(IDC_CODES_CODE, "ENTREE");
  Tape(IDC_CODES_MONTANT1, "5,00");
  // With a second amount typed, the rule that moves a lone amount 1 to amount 3 does not come into
  // play.
  Tape(IDC_CODES_MONTANT2, "6,00");
  HWND champ = GetDlgItem(list_, IDC_CODES_MONTANT2);
  SetFocus(champ);
  // The key is posted so that it goes through the message queue, which GuiPump then runs; a sent
  // message would go straight to the field's own window procedure.
  PostMessageA(champ, WM_KEYDOWN, VK_RETURN, 0);
  GuiPump();
  EXPECT_FALSE(EnEdition());
  EXPECT_TRUE(LitTranspo(1, "ENTREE", NULL)) << "saved as a new entry (212)";
  /* In modify mode Enter is 209. */
  Choisit("TO90");
  Clique(IDC_CODES_MODIFIER);
  Tape(IDC_CODES_MONTANT1, "15,00");
  // Here the command is sent to the dialog directly, so this half checks the choice of button and
  // not the key.
  SendMessageA(dlg_, WM_COMMAND, IDC_CODES_VALIDER, 0);
  GuiPump();
  CodeTranspoRec r;
  ASSERT_TRUE(LitTranspo(1, "TO90", &r));
  EXPECT_EQ(0, r.montants1[0]);
  EXPECT_EQ(1500, r.montants1[2]) << "amount 1 alone moved to amount 3";
  EXPECT_EQ('N', r.devise[2]) << "a franc amount stays in francs";
}

// TO90 starts as "NNN", so a single toggle must give "NON" and leave the other two flags alone.
TEST_F(CodesTableEditeurTest, TheCurrencyCommandsToggleTheBoxes)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  Choisit("TO90");
  Clique(IDC_CODES_MODIFIER);
  EXPECT_EQ(0, GuiIsChecked(list_, IDC_CODES_DEVISE2));
  SendMessageA(dlg_, WM_COMMAND, IDC_CODES_BASCULE_DEVISE2, 0);
  EXPECT_EQ(1, GuiIsChecked(list_, IDC_CODES_DEVISE2));
  // The box and the amount field hold the currency separately, so both are checked after the
  // command.
  EXPECT_EQ(1, Qctrl_IsEuroField(GetDlgItem(list_, IDC_CODES_MONTANT2)));
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_MONTANT2), GetFocus());
  Tape(IDC_CODES_MONTANT2, "3,00");
  Clique(IDC_CODES_MODIFIER);
  CodeTranspoRec r;
  ASSERT_TRUE(LitTranspo(1, "TO90", &r));
  EXPECT_EQ(0, memcmp(r.devise, "NON", 3));
  // 3,00 is stored as 300 in slot 2. Amount 1 keeps its 1000 and is not moved, since it is no
  // longer alone.
  EXPECT_EQ(300, r.montants1[1]);
}

TEST_F(CodesTableEditeurTest, TheHelpLineWhileAmountsAreTypedInFrancs)
{
  // The working currency is set before the dialog opens, because the new entry takes its boxes
  // from it.
  Zeruda_SetEuroMonnaieTravail(0);
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  // The expected text is read from the dialog's own control, so the test holds no second copy of
  // it.
  const std::string francs = GuiText(dlg_, IDC_CODES_AIDE_FRANCS);
  EXPECT_NE(std::string(""), francs);
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_EQ(0, GuiIsChecked(list_, IDC_CODES_DEVISE1)) << "a new entry in francs";
  SetFocus(GetDlgItem(list_, IDC_CODES_MONTANT1));
  GuiPump();
  // The escapes are the single-byte codes of the accented letters. A hex escape runs on through
  // every hex digit after it; the space that follows each one here ends it.
  EXPECT_EQ(std::string("Montant 1 : le tarif appliqu\xE9 jusqu'\xE0 la date 1."), GuiText(dlg_, IDC_CODES_AIDE));
  SetFocus(GetDlgItem(list_, IDC_CODES_DATE2));
  GuiPump();
  EXPECT_EQ(francs, GuiText(dlg_, IDC_CODES_AIDE));
}

// Forward from amount 1 the order is currency box 1, then date 1, and two steps back must return
// to the start. The scroll then has to drop the edit without saving it.
TEST_F(CodesTableEditeurTest, TabMovesAlongTheRowAndScrollingCancelsTheEdit)
{
  ASSERT_TRUE(Ouvre(IDD_CODES_SECU, CodesSecu_DlgProc));
  Choisit("RQD");
  Clique(IDC_CODES_MODIFIER);
  ASSERT_TRUE(EnEdition());
  SetFocus(GetDlgItem(list_, IDC_CODES_MONTANT1));
  // With lParam 0, WM_NEXTDLGCTL takes wParam 0 as the next control and any other value as the
  // previous one, so this stands for Tab and the 1 further down for Shift+Tab.
  SendMessageA(dlg_, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_DEVISE1), GetFocus());
  SendMessageA(dlg_, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_DATE1), GetFocus());
  GuiPump();
  EXPECT_NE(std::string(""), GuiText(dlg_, IDC_CODES_AIDE)) << "the help line follows the field";
  SendMessageA(dlg_, WM_NEXTDLGCTL, 1, 0);
  SendMessageA(dlg_, WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_MONTANT1), GetFocus());
  // An unsaved value that differs from the record, so that a scroll which saved instead of
  // cancelling would show up in the read below.
  Tape(IDC_CODES_MONTANT1, "99,00");
  SendMessageA(list_, WM_VSCROLL, SB_LINEDOWN, 0);
  GuiPump();
  EXPECT_FALSE(EnEdition());
  EXPECT_TRUE(GuiIsEnabled(dlg_, IDC_CODES_NOUVEAU));
  EXPECT_EQ("", Champ(IDC_CODES_MONTANT1)) << "the row shows the selection again";
  CodeSecuRec r;
  // The row alone would not prove that nothing was written, so the record is read back from the
  // table.
  ASSERT_TRUE(LitSecu(1, "RQD", &r));
  EXPECT_EQ(0, r.montant[0]);
}

TEST_F(CodesTableEditeurTest, ScreenshotsOfTheThreeDialogs)
{
  // entree must be an entry that practice 1 can see, because Choisit looks it up in the open list.
  struct Dialogue {
    UINT templ;
    DLGPROC proc;
    const char *nom, *entree;
  } dialogues[] = {{IDD_CODES_TRANSPO, CodesTranspo_DlgProc, "codes-transpo", "SC12"},
                   {IDD_CODES_TRANSPO_CCAM, CodesTranspoCCAM_DlgProc, "codes-ccam", "HBLD001"},
                   {IDD_CODES_SECU, CodesSecu_DlgProc, "codes-secu", "C"}};
  for (const Dialogue &d : dialogues) {
    SCOPED_TRACE(d.nom);
    ASSERT_TRUE(Ouvre(d.templ, d.proc));
    Choisit(d.entree);
    GuiSaveScreenshot(dlg_, (std::string(d.nom) + "-consultation").c_str());
    Clique(IDC_CODES_NOUVEAU);
    GuiSaveScreenshot(dlg_, (std::string(d.nom) + "-nouveau").c_str());
    Clique(IDCANCEL);
    EXPECT_FALSE(EnEdition());
    // The entry is chosen again after each cancel, so the next picture does not depend on what the
    // cancel left selected.
    Choisit(d.entree);
    Clique(IDC_CODES_MODIFIER);
    GuiSaveScreenshot(dlg_, (std::string(d.nom) + "-modification").c_str());
    Clique(IDCANCEL);
    // The CCAM dialog keeps its new-fee button hidden, so this step is for the other two.
    if (d.templ != IDD_CODES_TRANSPO_CCAM) {
      Choisit(d.entree);
      Clique(IDC_CODES_NOUVEAU_TARIF);
      GuiSaveScreenshot(dlg_, (std::string(d.nom) + "-nouveau-tarif").c_str());
      Clique(IDCANCEL);
    }
    /* The other practice's entries. */
    GetFrameState()->cabinetCourant = 2;
    // The practice is switched before reopening, and Ouvre closes the dialog still showing
    // practice 1.
    ASSERT_TRUE(Ouvre(d.templ, d.proc));
    GuiSaveScreenshot(dlg_, (std::string(d.nom) + "-cabinet2").c_str());
    // Back to practice 1, or the next turn of the loop would look for its entry in the wrong
    // practice's list.
    GetFrameState()->cabinetCourant = 1;
  }
}
