/* Dialog 228, the transposition codes (CODESFD.DAT), driven as the user does
 * it on fixture tables: the save rules, the new fee version, the currency of
 * a changed entry, dates, deleting after the question, the practice shown,
 * the dual display and picking. */
#include "tests/acts/CodesTablesFixture.h"

namespace {

class CodesTranspoTest : public CodesTablesTest {
protected:
  void SetUp() override
  {
    CodesTablesTest::SetUp();
    // The one entry every test starts from, which is why the counts below begin at 1. All its
    // amounts and dates are filled, so any change to it shows.
    EcritTranspo(Transpo(1, "EXIST", 1000, 2000, 3000, 1230101, 1240101));
  }
};

// code to d2 are the texts typed in the row; e1 to ed2 are the stored values expected, in
// hundredths and as year - 1900, month and day. For a refused case they are not looked at.
struct CasSauvegarde {
  const char *nom;
  const char *code, *m1, *m2, *m3, *d1, *d2;
  int ecrit;                 /* 1: a record is written under the code */
  int32_t e1, e2, e3, ed1, ed2;
};

// "12,50" alone ends up as 1250 in amount 3, with date 2 set to 1240315 or kept at 1240601 when
// typed. With "20,00" beside it, amount 1 stays where it is. "32/13/2024" does not stop the save:
// date 1 becomes 0.
const CasSauvegarde kCas[] = {
    {"amount 1 alone becomes amount 3, date 2 today", "NEW1", "12,50", "", "", "01/01/2024", "", 1, 0, 0, 1250,
     1240101, kAujourdhui},
    {"amount 1 alone keeps a date 2 given", "NEW2", "12,50", "", "", "01/01/2024", "01/06/2024", 1, 0, 0, 1250,
     1240101, 1240601},
    {"amounts 1 and 2 stay", "NEW3", "10,00", "20,00", "", "01/01/2024", "01/02/2024", 1, 1000, 2000, 0, 1240101,
     1240201},
    {"a blank code is refused", "   ", "10,00", "", "", "", "", 0, 0, 0, 0, 0, 0},
    {"an invalid date is stored as 0", "NEW4", "10,00", "20,00", "", "32/13/2024", "01/02/2024", 1, 1000, 2000, 0, 0,
     1240201},
};

}  // namespace

// Each case opens the dialog afresh, types the whole row and saves with a second click on the same
// button, then compares the row, the list and the record.
TEST_F(CodesTranspoTest, SaveCodeTranspoRules)
{
  for (const CasSauvegarde &c : kCas) {
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
    Clique(IDC_CODES_NOUVEAU);
    ASSERT_TRUE(EnEdition());
    Tape(IDC_CODES_CODE, c.code);
    Tape(IDC_CODES_MONTANT1, c.m1);
    Tape(IDC_CODES_MONTANT2, c.m2);
    Tape(IDC_CODES_MONTANT3, c.m3);
    Tape(IDC_CODES_DATE1, c.d1);
    Tape(IDC_CODES_DATE2, c.d2);
    Clique(IDC_CODES_NOUVEAU);
    CodeTranspoRec r;
    if (!c.ecrit) {
      // Only the entry from SetUp is left in the table. The row still open is dropped when the
      // next case calls Ouvre.
      EXPECT_EQ(1, NbTranspo());
      EXPECT_TRUE(EnEdition()) << "the row stays for the user to mend";
      continue;
    }
    ASSERT_TRUE(LitTranspo(1, c.code, &r));
    EXPECT_FALSE(EnEdition());
    EXPECT_EQ(c.e1, r.montants1[0]);
    EXPECT_EQ(c.e2, r.montants1[1]);
    EXPECT_EQ(c.e3, r.montants1[2]);
    EXPECT_EQ(c.ed1, r.date1);
    EXPECT_EQ(c.ed2, r.date2);
    // The working currency is the euro here, and all three flags take it, even for amounts left
    // empty.
    EXPECT_EQ(0, memcmp(r.devise, "OOO", 3)) << "a new entry is in the working currency";
    EXPECT_EQ(r.code[2], r.octet10);
    const int32_t zero[3] = {0, 0, 0};
    // The dialog has no fields for the second fee set, so a new entry must leave it at zero.
    EXPECT_EQ(0, memcmp(r.montants2, zero, sizeof zero));
    /* The list shows the new entry, selected. */
    EXPECT_EQ(2, Nb());
    EXPECT_EQ(Choisit(c.code), Selection());
    // A stored 0 that came from an invalid date is shown as zeros, not as an empty field.
    if (c.ed1 == 0) {
      EXPECT_EQ("00/00/0000", Champ(IDC_CODES_DATE1));
    }
    Ferme();
    /* The next case starts from the one entry. */
    SupprimeTranspo(r);
  }
}

TEST_F(CodesTranspoTest, ANewCodeAlreadyListedSelectsItAndWritesNothing)
{
  // A second entry to start from, so the selection has to move for the test to pass.
  EcritTranspo(Transpo(1, "AUTRE", 500, 0, 0, 0, 0));
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  CodeTranspoRec avant;
  ASSERT_TRUE(LitTranspo(1, "EXIST", &avant));
  Choisit("AUTRE");
  Clique(IDC_CODES_NOUVEAU);
  Tape(IDC_CODES_CODE, "EXIST");
  Tape(IDC_CODES_MONTANT1, "99,00");
  Clique(IDC_CODES_NOUVEAU);
  EXPECT_FALSE(EnEdition());
  EXPECT_EQ(Choisit("EXIST"), Selection());
  CodeTranspoRec apres;
  ASSERT_TRUE(LitTranspo(1, "EXIST", &apres));
  // The whole record is compared, so the 99,00 typed must not have reached it, nor any other byte
  // have changed.
  EXPECT_EQ(0, memcmp(&avant, &apres, sizeof avant));
  EXPECT_EQ(2, NbTranspo());
}

/* A franc entry changed without touching its boxes keeps its currencies and
 * every byte the row does not show. */
TEST_F(CodesTranspoTest, AChangeKeepsTheEntrysCurrenciesAndBytes)
{
  // All three amounts are in francs while the working currency is the euro, so a save that applied
  // the working currency would turn "NNN" into "OOO".
  CodeTranspoRec r = Transpo(1, "FRANC", 1000, 2000, 3000, 1000101, 1010101, "NNN", "Ancien tarif");
  Motif(r.montants2, sizeof r.montants2, 3);
  r.octet43 = 0x5A;
  // The text the user can edit takes up 150 bytes; what follows in the field belongs to the bytes
  // that must survive a save.
  Motif(r.commentaire + 150, 27, 5);
  r.valeur224 = 0x1234;
  r.octet226 = 0x77;
  EcritTranspo(r);
  CodeTranspoRec avant;
  // The reference is the record as the table gives it back, read before the dialog touches it.
  ASSERT_TRUE(LitTranspo(1, "FRANC", &avant));
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  Choisit("FRANC");
  EXPECT_EQ(0, GuiIsChecked(list_, IDC_CODES_DEVISE1));
  Clique(IDC_CODES_MODIFIER);
  ASSERT_TRUE(EnEdition());
  EXPECT_EQ(0, GuiIsChecked(list_, IDC_CODES_DEVISE1)) << "the row shows the entry's currencies";
  EXPECT_EQ(0, Qctrl_IsEuroField(GetDlgItem(list_, IDC_CODES_MONTANT1)));
  GuiSetText(dlg_, IDC_CODES_COMMENTAIRE, "Nouveau tarif");
  Clique(IDC_CODES_MODIFIER);
  EXPECT_FALSE(EnEdition());
  CodeTranspoRec apres;
  ASSERT_TRUE(LitTranspo(1, "FRANC", &apres));
  CodeTranspoRec attendu = avant;
  // The first 150 bytes are cleared before the new text goes in, so nothing of the old comment may
  // remain after it. The bytes from 150 on keep their values.
  memset(attendu.commentaire, 0, 150);
  strcpy(attendu.commentaire, "Nouveau tarif");
  EXPECT_EQ(0, memcmp(&attendu, &apres, sizeof attendu));
}

// The two settings in force, then the currency flag expected in the emptied third slot.
struct CasNouveauTarif {
  int doubleAffichage, euro;
  char troisieme;
};

// 1000, 2000, 3000 dated 1230101 and 1240101 become 2000, 3000, 0 dated 1240101 and today: each
// fee moves one slot left, date 2 becomes date 1, and the third slot is free for the new fee.
TEST_F(CodesTranspoTest, PrepareNewTarifTranspoMovesTheFeesOneSlotLeft)
{
  // The third flag becomes 'O' when the dual display and the euro are both on; with either one off
  // it is 'N'.
  const CasNouveauTarif cas[] = {{1, 1, 'O'}, {1, 0, 'N'}, {0, 1, 'N'}};
  for (const CasNouveauTarif &c : cas) {
    SCOPED_TRACE(std::to_string(c.doubleAffichage) + " " + std::to_string(c.euro));
    Qctrl_SetDoubleAffichage(c.doubleAffichage);
    Zeruda_SetEuroMonnaieTravail(c.euro);
    // Slot 1 is in francs and the other two in euros, so 'O' in slot 1 afterwards shows that the
    // currencies moved along with the amounts.
    EcritTranspo(Transpo(1, "VERS", 1000, 2000, 3000, 1230101, 1240101, "NOO"));
    ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
    Choisit("VERS");
    Clique(IDC_CODES_NOUVEAU_TARIF);
    ASSERT_TRUE(EnEdition());
    EXPECT_EQ("20,00", Champ(IDC_CODES_MONTANT1));
    EXPECT_EQ("01/01/2024", Champ(IDC_CODES_DATE1));
    EXPECT_EQ("30,00", Champ(IDC_CODES_MONTANT2));
    EXPECT_EQ("15/03/2024", Champ(IDC_CODES_DATE2));
    EXPECT_EQ("", Champ(IDC_CODES_MONTANT3));
    // The code is locked because the new version is saved over the same entry, and the new-entry
    // button is off until the row closes.
    EXPECT_FALSE(GuiIsEnabled(list_, IDC_CODES_CODE));
    EXPECT_FALSE(GuiIsEnabled(dlg_, IDC_CODES_NOUVEAU));
    EXPECT_EQ(GetDlgItem(list_, IDC_CODES_DATE2), GetFocus());
    // As with the other modes, the button that started the edit also saves it.
    Clique(IDC_CODES_NOUVEAU_TARIF);
    EXPECT_FALSE(EnEdition());
    EXPECT_TRUE(GuiIsEnabled(list_, IDC_CODES_CODE));
    CodeTranspoRec r;
    ASSERT_TRUE(LitTranspo(1, "VERS", &r));
    EXPECT_EQ(2000, r.montants1[0]);
    EXPECT_EQ(3000, r.montants1[1]);
    EXPECT_EQ(0, r.montants1[2]);
    EXPECT_EQ(1240101, r.date1);
    EXPECT_EQ(kAujourdhui, r.date2);
    EXPECT_EQ('O', r.devise[0]);
    EXPECT_EQ('O', r.devise[1]);
    EXPECT_EQ(c.troisieme, r.devise[2]);
    Ferme();
    // Every turn writes "VERS" again, so the entry has to go before the next one.
    SupprimeTranspo(r);
  }
}

TEST_F(CodesTranspoTest, DeleteCodeTranspoAsksFirst)
{
  EcritTranspo(Transpo(1, "AUTRE", 500, 0, 0, 0, 0));
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  Choisit("EXIST");
  QxMsgScript_Answer(IDNO);
  Clique(IDC_CODES_SUPPRIMER);
  EXPECT_EQ(std::string("Voulez-vous supprimer ce code ?"), GuiLastBox()->text);
  EXPECT_EQ(2, NbTranspo());
  EXPECT_EQ(2, Nb());
  QxMsgScript_Answer(IDYES);
  // The refusal left EXIST selected, so the second click asks about the same entry without
  // choosing it again.
  Clique(IDC_CODES_SUPPRIMER);
  EXPECT_FALSE(LitTranspo(1, "EXIST", NULL));
  EXPECT_TRUE(LitTranspo(1, "AUTRE", NULL));
  EXPECT_EQ(1, Nb());
  // The selection moves to the entry that remains instead of being lost.
  EXPECT_EQ(0, Selection());
}

// The table holds one entry for practice 1 and two for practice 2, so each count shows that the
// list is filtered. The dialog is reopened after each switch.
TEST_F(CodesTranspoTest, ThePracticeShownIsTheCurrentOne)
{
  EcritTranspo(Transpo(2, "DEUX1", 500, 0, 0, 0, 0));
  EcritTranspo(Transpo(2, "DEUX2", 600, 0, 0, 0, 0));
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  EXPECT_EQ(1, Nb());
  GetFrameState()->cabinetCourant = 2;
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  EXPECT_EQ(2, Nb());
  /* A practice without entries starts with a new entry. */
  GetFrameState()->cabinetCourant = 3;
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  EXPECT_EQ(0, Nb());
  EXPECT_TRUE(EnEdition());
  EXPECT_EQ(GetDlgItem(list_, IDC_CODES_CODE), GetFocus());
}

TEST_F(CodesTranspoTest, WithoutTheDualDisplayTheBoxesGoAndTheAmountsWiden)
{
  // Opened first with the dual display on, to measure the amount field and its box before the box
  // disappears.
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  RECT avec;
  GetWindowRect(GetDlgItem(list_, IDC_CODES_MONTANT1), &avec);
  RECT boite;
  GetWindowRect(GetDlgItem(list_, IDC_CODES_DEVISE1), &boite);
  Qctrl_SetDoubleAffichage(0);
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc));
  // The boxes are looked for under both the list and the dialog, since the row's fields are
  // children of the list.
  for (int id : {IDC_CODES_DEVISE1, IDC_CODES_DEVISE2, IDC_CODES_DEVISE3})
    EXPECT_TRUE(GetDlgItem(list_, id) == NULL && GetDlgItem(dlg_, id) == NULL);
  RECT sans;
  GetWindowRect(GetDlgItem(list_, IDC_CODES_MONTANT1), &sans);
  EXPECT_EQ(avec.left, sans.left);
  // The left edge stays and the right edge reaches where the box ended, so the amount takes over
  // the box's room. These are screen coordinates, comparable because both dialogs open at the same
  // place.
  EXPECT_EQ(boite.right, sans.right);
  GuiSaveScreenshot(dlg_, "codes-transpo-sans-devises");
}

TEST_F(CodesTranspoTest, PickingCopiesTheSixCharacters)
{
  EcritTranspo(Transpo(1, "ABCDEF", 500, 0, 0, 0, 0));
  // The buffer works both ways: the code it holds chooses the entry selected on opening, and the
  // picked code replaces it.
  char sortie[8] = "ABCDEF";
  ASSERT_TRUE(Ouvre(IDD_CODES_TRANSPO, CodesTranspo_DlgProc, sortie));
  EXPECT_TRUE(GuiIsVisible(dlg_, IDOK));
  EXPECT_EQ(Choisit("ABCDEF"), Selection()) << "the caller's code is selected";
  Choisit("EXIST");
  Clique(IDOK);
  // Exactly six characters are compared, the padding blank included, so the test does not depend
  // on a terminator.
  EXPECT_EQ(std::string("EXIST "), std::string(sortie, 6));
}
