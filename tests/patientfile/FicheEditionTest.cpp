/* Editing the patient form as a user does: the main window's buttons 1201
 * (new) and 1202 (modify) send the form its commands 201 and 200, 401
 * validates and 402 cancels; the fields are typed one by one. Record and
 * index entry are read back from the files. */
#include "C/patientfile/FicheEdition.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTables.h"
#include "C/frame/DialogScript.h"
#include "res/MainIds.h"
#include "res/PatientSearchIds.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

class FicheEditionTest : public FicheTest {
protected:
  void SetUp() override
  {
    FicheTest::SetUp();
    for (int id : {IDC_MAIN_VALIDER, IDC_MAIN_ANNULER, IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER})
      CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE, 600, id / 10, 30, 10, host_, (HMENU)(INT_PTR)id, NULL, NULL);
    GetAppHandles()->hMainWnd = host_;
  }
  void TearDown() override
  {
    GetAppHandles()->hMainWnd = NULL;
    FicheTest::TearDown();
  }

  /* What the shell does for 1201, 1202, 401 and 402. */
  void Commande(int id)
  {
    int cmd = id == IDC_MAIN_NOUVEAU ? IDM_FICHE_CREATION : id == IDC_MAIN_MODIFIER ? IDM_FICHE_MODIFICATION : id;
    SendMessageA(form_, WM_COMMAND, cmd, 0);
    GuiPump();
  }
  HWND Contact() { return Page(IDC_FICHE_PAGE_CONTACT); }
  int ValiderActif() { return IsWindowEnabled(GetDlgItem(host_, IDC_MAIN_VALIDER)); }

  static void Insert(const CLIENTW &c) { InsertPatientFixture(c); }
  static int Stored(int32_t n, CLIENTW *c, tag_clie3Indx *e)
  {
    BtrClient t(NULL);
    if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(CLIENTW_SIZE)) return 0;
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &n, 4);
    if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return 0;
    memcpy(c, t.pRec, sizeof *c);
    BtrClie3Indx ix(NULL);
    return ix.Open(0, 0) == B_OK && ix.LitParNumero(n, e) == B_OK;
  }
  void TapeCreation(void)
  {
    GuiSetText(form_, IDC_FICHE_CIVILITE, "M");
    GuiSetText(form_, IDC_FICHE_NOM, "Dupont");
    GuiSetText(form_, IDC_FICHE_PRENOM, "jean");
    GuiSetText(form_, IDC_FICHE_NAISSANCE, "12/04/1985");
    GuiSetText(form_, IDC_FICHE_NUMSS, "185046912345678");
    GuiSetText(Contact(), IDC_CONTACT_ADRESSE1, "3 place Bellecour");
    GuiSetText(Contact(), IDC_CONTACT_CODE_POSTAL, "69002");
    GuiSetText(Contact(), IDC_CONTACT_VILLE, "Lyon");
    GuiSetText(Contact(), IDC_CONTACT_TEL1, "0478000000");
  }
};

void Put(char *field, size_t n, const char *text) { PutText(field, n, text); }

}  // namespace

TEST_F(FicheEditionTest, ACreationTypedFieldByFieldGivesRecordAndEntryByteExact)
{
  Commande(IDC_MAIN_NOUVEAU);
  ASSERT_EQ(2, GetModeFiche());
  EXPECT_FALSE(ValiderActif()) << "validate waits for a name";
  TapeCreation();
  EXPECT_EQ("Dupont", Text(Page(IDC_FICHE_PAGE_PAYEUR), IDC_PAYEUR_NOM)) << "own payer: copied live";
  EXPECT_TRUE(ValiderActif());
  GuiSaveScreenshot(form_, "fiche-creation");
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  EXPECT_EQ(1, NumPatientCourant());

  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(1, &c, &e));
  CLIENTW x;
  memset(&x, 0, sizeof x);
  Put(x.dossier, 6, "     1");
  x.numero = 1;
  Put(x.civilite, 3, "M");
  Put(x.nom, 20, "Dupont");
  Put(x.prenom, 20, "Jean");
  x.cabinet = 1;
  Put(x.adresse1, 30, "3 place Bellecour");
  Put(x.adresse2, 30, "");
  Put(x.codePostal, 5, "69002");
  Put(x.ville, 30, "Lyon");
  Put(x.telephone1, 18, "0478000000");
  Put(x.telephone2, 18, "");
  Put(x.combo112Debut, 15, "");
  Put(x.combo112Fin, 10, "");
  Put(x.numSS, 20, "185046912345678");
  Put(x.codeAmo, 6, "");
  x.dateNaissance = DateTextToPacked("12/04/1985");
  x.enTraitement = 'N';
  x.planTraitement = 'N';
  x.payeur = 1;
  memcpy(x.payeurCivilite, x.civilite, 3);
  memcpy(x.payeurNom, x.nom, 20);
  memcpy(x.payeurPrenom, x.prenom, 20);
  Put(x.libre1, 10, "");
  Put(x.libre2, 10, "");
  Put(x.libre3, 10, "");
  Put(x.note, 60, "");
  x.appariement = c.appariement;
  EXPECT_TRUE(SameBytes(&x, &c, sizeof c));
  EXPECT_EQ(c.appariement, e.appariement) << "one pairing value";
  EXPECT_EQ(std::string("     1"), std::string(e.dossier, 6)) << "right-justified in both";
  EXPECT_EQ(std::string("DUPONT"), std::string(e.nom, 6));
  EXPECT_EQ(1, e.payeur);
  EXPECT_EQ(std::string(e.nom, 80), std::string(e.payeurNom, 80)) << "own payer block";
}

TEST_F(FicheEditionTest, AModificationIsSavedAndACancelLeavesBothFilesUntouched)
{
  CLIENTW p = MakeClient(7, "MARTIN", "Paul", "7");
  p.payeur = 7;
  Insert(p);
  ASSERT_EQ(7, LoadPatientCourant(7));
  CLIENTW avant;
  tag_clie3Indx avantE;
  ASSERT_TRUE(Stored(7, &avant, &avantE));

  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  Commande(IDC_MAIN_ANNULER);
  EXPECT_EQ(0, GetModeFiche());
  EXPECT_EQ(7, NumPatientCourant()) << "the previous patient is current again";
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_TRUE(SameBytes(&avant, &c, sizeof c));
  EXPECT_TRUE(SameBytes(&avantE, &e, sizeof e));

  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  GuiSaveScreenshot(form_, "fiche-modification");
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_EQ(std::string("Martinez"), std::string(c.nom, 8));
  EXPECT_EQ(std::string("MARTINEZ "), std::string(e.nom, 9));
}

TEST_F(FicheEditionTest, ValidationCases)
{
  /* Alt+E in consultation saves nothing and changes no mode. */
  Commande(IDM_FICHE_VALIDER);
  EXPECT_EQ(0, GetModeFiche());

  /* A blank name: validate disabled, Alt+E writes nothing and stays in editing. */
  Commande(IDC_MAIN_NOUVEAU);
  EXPECT_FALSE(ValiderActif());
  Commande(IDM_FICHE_VALIDER);
  EXPECT_EQ(2, GetModeFiche()) << "still editing";
  CLIENTW c;
  tag_clie3Indx e;
  EXPECT_FALSE(Stored(1, &c, &e));
  Commande(IDC_MAIN_ANNULER);
  EXPECT_EQ(0, GetModeFiche());
}

TEST_F(FicheEditionTest, ATakenDossierProposesAFreeNumberThenTheSecondValidateSaves)
{
  Insert(MakeClient(5, "AUTRE", "Anne", "1"));
  Commande(IDC_MAIN_NOUVEAU);
  ASSERT_EQ(2, GetModeFiche());
  TapeCreation();
  GuiSetText(form_, IDC_FICHE_DOSSIER, "1");
  QxMsgScript_Answer(IDOK); /* warning 163 */
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(2, GetModeFiche()) << "still editing with the proposal";
  std::string propose = Text(form_, IDC_FICHE_DOSSIER);
  EXPECT_EQ(std::to_string(NumPatientCourant()), propose);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  int32_t n = atoi(propose.c_str());
  ASSERT_TRUE(Stored(n, &c, &e));
  char expect[7];
  snprintf(expect, sizeof expect, "%6d", n);
  EXPECT_EQ(std::string(expect), std::string(c.dossier, 6));
  EXPECT_EQ(std::string(expect), std::string(e.dossier, 6));
}

TEST_F(FicheEditionTest, AChildsCreationAsksForTheInitialSchemaBothWays)
{
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  GuiSetText(form_, IDC_FICHE_NAISSANCE, "01/01/2020");
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NAISSANCE, EN_KILLFOCUS), 0);
  QxMsgScript_Answer(IDYES);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(2, GetModeFiche()) << "Yes: the schema first, still editing";
  QxMsgScript_Answer(IDNO);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(1, &c, &e));
  EXPECT_EQ('O', c.schemaInitial) << "No: saved with the initial-schema mark";
}

TEST_F(FicheEditionTest, AStoredRecordChangedElsewhereIsNoticedBeforeTheSave)
{
  CLIENTW p = MakeClient(7, "MARTIN", "Paul", "7");
  p.payeur = 7;
  Insert(p);
  ASSERT_EQ(7, LoadPatientCourant(7));
  Commande(IDC_MAIN_MODIFIER);
  /* Another workstation changes the telephone meanwhile. */
  {
    PatientSnapshot snap;
    SavePatientSnapshot(&snap);
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(1, LockClientRecord());
    PUT(ClientCourant()->telephone2, "0600000000");
    ASSERT_EQ(0, UpdateClientAndIndex());
    CloseClientFile();
    RestorePatientSnapshot(&snap);
  }
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  QxMsgScript_Answer(IDNO);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(1, GetModeFiche()) << "No: still editing, nothing overwritten";
  EXPECT_EQ("Martinez", Text(form_, IDC_FICHE_NOM)) << "what was typed stays";
  QxMsgScript_Answer(IDYES);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_EQ(std::string("Martinez"), std::string(c.nom, 8));
}

TEST_F(FicheEditionTest, LeavingTheFirstNameAsksForHomonymsOnceAndThePatientChosenIsShown)
{
  CLIENTW p = MakeClient(5, "Dupont", "Jean", "5"); /* as the form stores it */
  p.payeur = 5;
  Insert(p);
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  /* Leaving for the cancel button searches nothing (no dialog is queued). */
  SetFocus(GetDlgItem(host_, IDC_MAIN_ANNULER));
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_PRENOM, EN_KILLFOCUS), 0);
  EXPECT_EQ(2, GetModeFiche());
  /* Leaving for another field: dialog 114, the existing patient chosen. */
  SetFocus(GetDlgItem(form_, IDC_FICHE_NAISSANCE));
  DialogScript_Expect(IDD_HOMONYMES, [](HWND dlg) {
    GuiPump();
    GuiSelect(dlg, IDC_RECH_LISTE, 0);
    GuiClick(dlg, IDOK);
  }, 99);
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_PRENOM, EN_KILLFOCUS), 0);
  GuiPump();
  EXPECT_EQ(0, GetModeFiche()) << "the creation is cancelled";
  EXPECT_EQ(5, NumPatientCourant()) << "and the patient chosen is shown";
  CLIENTW c;
  tag_clie3Indx e;
  EXPECT_FALSE(Stored(1, &c, &e)) << "nothing created";
}

TEST_F(FicheEditionTest, ANumberTakenMeanwhileGivesTheNextFreeOneInRecordAndEntry)
{
  Insert(MakeClient(2, "AUTRE", "Luc", "3"));
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  const int32_t reserve = GetFicheState()->edition.numeroNouveauPatient;
  const std::string dossier = Text(form_, IDC_FICHE_DOSSIER);
  /* Another workstation takes the reserved number and the dossier typed. */
  {
    PatientSnapshot snap;
    SavePatientSnapshot(&snap);
    Insert(MakeClient(reserve, "AILLEURS", "Eve", dossier.c_str()));
    RestorePatientSnapshot(&snap);
  }
  GuiSetText(form_, IDC_FICHE_DOSSIER, "77"); /* a free dossier: the insert alone meets the taken number */
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  const int32_t n = NumPatientCourant();
  EXPECT_NE(reserve, n);
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(n, &c, &e));
  char expect[7];
  snprintf(expect, sizeof expect, "%6d", n);
  EXPECT_EQ(std::string(expect), std::string(c.dossier, 6)) << "the new number, right-justified";
  EXPECT_EQ(std::string(expect), std::string(e.dossier, 6)) << "the same in the entry";
  EXPECT_EQ(std::string("Dupont"), std::string(c.nom, 6));
  EXPECT_EQ(c.appariement, e.appariement);
}
