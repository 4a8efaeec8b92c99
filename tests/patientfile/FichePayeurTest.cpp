/* The payer page of the patient form, driven as a user does: the main
 * window's buttons 1202 (modify), 401 (validate) and 402 (cancel), the page's
 * boxes 400 and 401, its name 202 typed, its browse buttons 204 and 205.
 * Records, entries and links are read back from the files. */
#include "C/patientfile/FicheEdition.h"
#include "C/patientfile/FichePayeur.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "res/MainIds.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// Works on four patients in the files, with MARTIN, number 7, loaded and shown on the payer tab.
// Each test enters modification or creation through Commande, acts on the page's boxes, name and
// browse buttons, then validates or cancels. Stored reads the result from the file, whereas
// ExpectCourantInchange checks that looking for a payer has not replaced the patient being edited.
// The names and numbers are chosen together: the order BERNARD 3, DUPONT 5, MARTIN 7, ZOLA 9
// decides what a search or a browse step finds.
class FichePayeurTest : public FicheTest {
protected:
  CLIENTW patient_;
  void SetUp() override
  {
    FicheTest::SetUp();
    for (int id : {IDC_MAIN_VALIDER, IDC_MAIN_ANNULER, IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER})
      CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE, 600, id / 10, 30, 10, host_, (HMENU)(INT_PTR)id, NULL, NULL);
    // The host plays the main window and carries its four buttons, so this comes after the base
    // SetUp that creates it.
    GetAppHandles()->hMainWnd = host_;
    /* In name order: BERNARD (payer), DUPONT (payer), MARTIN (the patient
     * edited), ZOLA (archived payer). */
    CLIENTW b = MakeClient(3, "BERNARD", "Louis", "3");
    PUT(b.adresse1, "4 quai Perrache");
    PUT(b.telephone1, "0472000001");
    InsertPatientFixture(b);
    InsertPatientFixture(MakeClient(5, "DUPONT", "Anne", "5"));
    CLIENTW z = MakeClient(9, "ZOLA", "Emile", "9");
    // Archived, so browsing must pass over this one although it comes last by name.
    z.archive = 'A';
    InsertPatientFixture(z);
    patient_ = MakeClient(7, "MARTIN", "Paul", "7");
    InsertPatientFixture(patient_);
    ASSERT_EQ(7, LoadPatientCourant(7));
    Fill();
    SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_PAGE_PAYEUR, BN_CLICKED), 0); /* the payer tab */
    GuiPump();
  }
  void TearDown() override
  {
    // Cleared before the base TearDown destroys the host, so the application never holds the
    // handle of a dead window.
    GetAppHandles()->hMainWnd = NULL;
    FicheTest::TearDown();
  }
  void Commande(int id)
  {
    // Modify and new are turned into the form's own commands; any other id, such as validate or
    // cancel, is passed on as it is.
    int cmd = id == IDC_MAIN_MODIFIER ? IDM_FICHE_MODIFICATION : id == IDC_MAIN_NOUVEAU ? IDM_FICHE_CREATION : id;
    SendMessageA(form_, WM_COMMAND, cmd, 0);
    GuiPump();
  }
  HWND Payeur() { return Page(IDC_FICHE_PAGE_PAYEUR); }
  void Tape(const char *text)
  {
    // Replacing the text makes the edit control send its change notification, which starts the
    // search; the pump lets the page finish before the checks.
    GuiSetText(Payeur(), IDC_PAYEUR_NOM, text);
    GuiPump();
  }
  CLIENTW Stored(int32_t n)
  {
    CLIENTW c;
    memset(&c, 0, sizeof c);
    // A number that is not in the file fails the test and gives a zeroed record.
    EXPECT_TRUE(LitClientStocke(n, &c)) << n;
    return c;
  }
  /* The current patient is the one edited, as stored. */
  void ExpectCourantInchange()
  {
    EXPECT_EQ(7, NumPatientCourant());
    CLIENTW stored = Stored(7);
    // Compares the whole record byte by byte, so a single field taken from a payer found on the
    // way is noticed.
    EXPECT_TRUE(SameBytes(&stored, ClientCourant(), CLIENTW_SIZE));
    EXPECT_EQ(7, IndexCourant()->numero);
  }
};

int Contains(const int32_t *slots, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (slots[i] == v) return 1;
  return 0;
}

}  // namespace

TEST_F(FichePayeurTest, TheOwnPayerBoxCopiesThePatientAndUncheckedEmpties)
{
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  HWND p = Payeur();
  ASSERT_TRUE(GuiIsChecked(p, IDC_PAYEUR_LUI_MEME));
  ASSERT_TRUE(GuiIsEnabled(p, IDC_PAYEUR_LUI_MEME)) << "editing enables 400";
  // Typed but not validated: finding this number on the payer page later proves that the copy is
  // made from the controls and not from the stored record.
  GuiSetText(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_TEL1, "0478111111");

  // The patient starts as its own payer, so this first click unchecks the box, and the second one
  // below checks it again.
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  for (int id : {IDC_PAYEUR_NUMERO, IDC_PAYEUR_DOSSIER, IDC_PAYEUR_NOM, IDC_PAYEUR_PRENOM, IDC_PAYEUR_ADRESSE1,
                 IDC_PAYEUR_VILLE, IDC_PAYEUR_TELEPHONE})
    EXPECT_EQ("", Text(p, id)) << id;
  EXPECT_TRUE(GuiIsEnabled(p, IDC_PAYEUR_NOM)) << "a payer to type";
  EXPECT_TRUE(GuiIsVisible(p, IDC_PAYEUR_SUIVANT));

  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  EXPECT_EQ(7, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  EXPECT_EQ(Text(form_, IDC_FICHE_DOSSIER), Text(p, IDC_PAYEUR_DOSSIER));
  EXPECT_EQ(Text(form_, IDC_FICHE_NOM), Text(p, IDC_PAYEUR_NOM));
  EXPECT_EQ(Text(form_, IDC_FICHE_PRENOM), Text(p, IDC_PAYEUR_PRENOM));
  EXPECT_EQ(Text(Page(IDC_FICHE_PAGE_CONTACT), IDC_CONTACT_ADRESSE1), Text(p, IDC_PAYEUR_ADRESSE1));
  EXPECT_EQ("Lyon", Text(p, IDC_PAYEUR_VILLE));
  EXPECT_EQ("0478111111", Text(p, IDC_PAYEUR_TELEPHONE));
  EXPECT_FALSE(GuiIsEnabled(p, IDC_PAYEUR_NOM));
  Commande(IDM_FICHE_ANNULER);
}

TEST_F(FichePayeurTest, TypingAPayerSearchesApartAndAnUnknownNameShowsTheNote)
{
  Commande(IDC_MAIN_MODIFIER);
  HWND p = Payeur();
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  ASSERT_TRUE(GuiIsChecked(p, IDC_PAYEUR_PRESENT));

  // The search takes the first name at or after the text: "DUP" lands on DUPONT, number 5, and the
  // full name replaces what was typed.
  Tape("DUP");
  EXPECT_EQ(5, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  EXPECT_EQ("DUPONT", Text(p, IDC_PAYEUR_NOM)) << "the name found";
  EXPECT_NE(std::string::npos, Text(p, IDC_PAYEUR_RESUME).find("DUPONT"));
  EXPECT_TRUE(GuiIsVisible(p, IDC_PAYEUR_RESUME));
  EXPECT_FALSE(GuiIsVisible(p, IDC_PAYEUR_HORS_FICHIER));
  EXPECT_TRUE(GuiIsChecked(p, IDC_PAYEUR_COPIE_ADRESSE));
  ExpectCourantInchange();

  // ZOLA sorts before "ZZZ", so nothing follows and the page turns to a payer outside the file.
  Tape("ZZZ"); /* nobody at or after it */
  EXPECT_EQ("", Text(p, IDC_PAYEUR_NUMERO));
  EXPECT_EQ("", Text(p, IDC_PAYEUR_DOSSIER));
  EXPECT_TRUE(GuiIsVisible(p, IDC_PAYEUR_HORS_FICHIER));
  EXPECT_FALSE(GuiIsChecked(p, IDC_PAYEUR_PRESENT)) << "a payer outside the file";
  EXPECT_EQ("", Text(p, IDC_PAYEUR_PRENOM)) << "nothing kept of the payer found before";
  EXPECT_TRUE(GuiIsEnabled(p, IDC_PAYEUR_PRENOM)) << "typed by hand";
  ExpectCourantInchange();
  GuiSaveScreenshot(host_, "fiche-payeur-edition");
  Commande(IDM_FICHE_ANNULER);
  ExpectCourantInchange();
}

TEST_F(FichePayeurTest, BrowsingSkipsArchivedPayersAndPastTheLastShowsTheNote)
{
  Commande(IDC_MAIN_MODIFIER);
  HWND p = Payeur();
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  Tape("BER");
  ASSERT_EQ(3, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_SUIVANT));
  EXPECT_EQ(5, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  EXPECT_EQ("DUPONT", Text(p, IDC_PAYEUR_NOM));
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_SUIVANT));
  EXPECT_EQ(7, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str())) << "MARTIN, its own payer";
  // From MARTIN the next entry is ZOLA, archived, and then the list ends.
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_SUIVANT)); /* ZOLA is archived: past the last */
  EXPECT_TRUE(GuiIsVisible(p, IDC_PAYEUR_HORS_FICHIER));
  EXPECT_FALSE(GuiIsVisible(p, IDC_PAYEUR_RESUME));
  // Going past the end did not move the position: it is still on MARTIN, so the previous one is
  // DUPONT.
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_PRECEDENT));
  EXPECT_EQ(5, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  ExpectCourantInchange();
  Commande(IDM_FICHE_ANNULER);
}

TEST_F(FichePayeurTest, ThePayerChosenIsWrittenOnValidateAndOwnPayerAgainUndoesIt)
{
  /* A payer of the file, its address copied. */
  Commande(IDC_MAIN_MODIFIER);
  HWND p = Payeur();
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  Tape("BER");
  ASSERT_EQ(3, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  // Both ends of the link are read: the patient holds the payer's number, the payer lists the
  // patient among its five slots. A change of payer must keep the two in step.
  CLIENTW m = Stored(7), b = Stored(3);
  EXPECT_EQ(3, m.payeur);
  // Compared over a given length, because these fields are not read as terminated strings.
  EXPECT_EQ(std::string("BERNARD"), std::string(m.payeurNom, 7));
  EXPECT_EQ(std::string("4 quai Perrache"), std::string(m.adresse1, 15));
  EXPECT_TRUE(Contains(b.affilies, 5, 7));
  EXPECT_EQ(7, NumPatientCourant());
  EXPECT_EQ(3, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str())) << "the page shows the payer";

  /* Its own payer again: the payer lists it no more. */
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_FALSE(GuiIsChecked(p, IDC_PAYEUR_LUI_MEME));
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  // The same variables are read again after the second validation; the earlier copies would still
  // show the payer.
  m = Stored(7);
  b = Stored(3);
  EXPECT_EQ(7, m.payeur);
  EXPECT_FALSE(Contains(b.affilies, 5, 7));

  /* A payer outside the file, typed by hand. */
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  // Unchecked before the name is typed, so that "Tuteur" is taken as text and not searched for in
  // the file.
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_PRESENT));
  Tape("Tuteur");
  GuiSetText(p, IDC_PAYEUR_CIVILITE, "M");
  GuiSetText(p, IDC_PAYEUR_PRENOM, "jacques");
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  m = Stored(7);
  // Payer 0 means a payer outside the file. The surname stays as typed while the first name is
  // stored in capitals; the blank after each shows that the field is filled with spaces.
  EXPECT_EQ(0, m.payeur);
  EXPECT_EQ(std::string("Tuteur "), std::string(m.payeurNom, 7));
  EXPECT_EQ(std::string("JACQUES "), std::string(m.payeurPrenom, 8));
}

TEST_F(FichePayeurTest, ACreationWithAPayerOfTheFileIsListedByThePayerAndKeepsItsOwnFields)
{
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  ASSERT_EQ(2, GetModeFiche());
  // The new patient's number is known from the start of the creation. It is kept here to check
  // that the payer search leaves it in place and to find the record after validation.
  const int32_t n = NumPatientCourant();
  GuiSetText(form_, IDC_FICHE_NOM, "Petit");
  GuiSetText(form_, IDC_FICHE_PRENOM, "luc");
  HWND p = Payeur();
  ASSERT_TRUE(GuiClick(p, IDC_PAYEUR_LUI_MEME));
  Tape("BER");
  ASSERT_EQ(3, atoi(Text(p, IDC_PAYEUR_NUMERO).c_str()));
  EXPECT_EQ(n, NumPatientCourant()) << "the creation keeps its own record";
  // An empty first slot: the family of the payer found has not slipped into the new record.
  EXPECT_EQ(0, ClientCourant()->affilies[0]);
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  CLIENTW c = Stored(n), b = Stored(3);
  EXPECT_EQ(std::string("Petit"), std::string(c.nom, 5));
  EXPECT_EQ(3, c.payeur);
  EXPECT_TRUE(Contains(b.affilies, 5, n)) << "the payer lists its new member";
}

TEST_F(FichePayeurTest, ThePageShowsTheBalanceNumberAndADateOfTwoDigitYearsInThisCentury)
{
  // Split as 5, 01 and 15, this is year 1900 + 5, whereas 15/01/2005 in full is 1050115. The page
  // moves such a short year to 2005.
  ClientCourant()->dateSolde = 50115; /* 15/01/1905 as stored with a two-digit year */
  ClientCourant()->numeroPayeurPage = 3;
  ASSERT_EQ(1, AffichePayeurFiche(Payeur(), TRUE, TRUE, TRUE));
  EXPECT_EQ("15/01/2005", Text(Payeur(), IDC_PAYEUR_DATE));
  EXPECT_EQ("3", Text(Payeur(), IDC_PAYEUR_NUMERO_PAGE));
  EXPECT_TRUE(GuiIsChecked(Payeur(), IDC_PAYEUR_LUI_MEME)) << "its own payer, in consultation";
  EXPECT_EQ("7", Text(Payeur(), IDC_PAYEUR_NUMERO));
}
