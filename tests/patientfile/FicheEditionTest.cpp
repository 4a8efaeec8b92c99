/* Editing the patient form as a user does: the main window's buttons 1201
 * (new) and 1202 (modify) send the form its commands 201 and 200, 401
 * validates and 402 cancels; the fields are typed one by one. Record and
 * index entry are read back from the files. */
#include "C/patientfile/FicheEdition.h"
#include "C/patientfile/FicheModules.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/qxnet/qxnet.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTables.h"
#include "C/patients/TextesPatient.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "C/frame/DialogScript.h"
#include "C/frame/MsgBox.h"
#include "res/MainIds.h"
#include "res/PatientSearchIds.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/patientfile/FicheFixture.h"
#include "tests/support/DeuxPostes.h"

namespace {

// Plays the user on the form: the tests type into the controls, send the commands of the main
// window and read the result back from both files. The host window stands for the main window, and
// message boxes are answered in advance, since they open inside the command that is being sent.
// GetModeFiche tells where editing stands: 0 consultation, 1 modification, 2 creation.
class FicheEditionTest : public FicheTest {
protected:
  void SetUp() override
  {
    FicheTest::SetUp();
    // The form enables and disables these buttons of the main window, so they must exist for
    // ValiderActif to have something to read.
    for (int id : {IDC_MAIN_VALIDER, IDC_MAIN_ANNULER, IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER})
      CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE, 600, id / 10, 30, 10, host_, (HMENU)(INT_PTR)id, NULL, NULL);
    GetAppHandles()->hMainWnd = host_;
  }
  void TearDown() override
  {
    // Cleared before the base teardown, so nothing that runs there reaches the host window through
    // this handle.
    GetAppHandles()->hMainWnd = NULL;
    FicheTest::TearDown();
  }

  /* What the shell does for 1201, 1202, 401 and 402. */
  void Commande(int id)
  {
    // The new and modify buttons have command numbers of their own on the form; validate and
    // cancel go through unchanged.
    int cmd = id == IDC_MAIN_NOUVEAU ? IDM_FICHE_CREATION : id == IDC_MAIN_MODIFIER ? IDM_FICHE_MODIFICATION : id;
    // The command runs to its end within SendMessage, boxes included; the pump then handles the
    // messages it posted.
    SendMessageA(form_, WM_COMMAND, cmd, 0);
    GuiPump();
  }
  HWND Contact() { return Page(IDC_FICHE_PAGE_CONTACT); }
  int ValiderActif() { return IsWindowEnabled(GetDlgItem(host_, IDC_MAIN_VALIDER)); }

  static void Insert(const CLIENTW &c) { InsertPatientFixture(c); }
  /* Patient 7, his own payer, stored and current. */
  static void MartinCourant()
  {
    CLIENTW p = MakeClient(7, "MARTIN", "Paul", "7");
    p.payeur = 7;
    Insert(p);
    ASSERT_EQ(7, LoadPatientCourant(7));
  }
  // True when the patient is found in both the client file and the index, so a test that expects
  // nothing stored must use a number that is in neither.
  static int Stored(int32_t n, CLIENTW *c, tag_clie3Indx *e)
  {
    if (!LitClientStocke(n, c)) return 0;
    BtrClie3Indx ix(NULL);
    return ix.Open(0, 0) == B_OK && ix.LitParNumero(n, e) == B_OK;
  }
  /* A key as the keyboard sends it to the focused control, through the
   * message loop: Tab moves the focus as the dialog manager does. */
  void Touche(UINT vk)
  {
    // Read once, so that the key-up goes to the same window as the key-down even though Tab moves
    // the focus in between.
    HWND f = GetFocus();
    PostMessageA(f, WM_KEYDOWN, vk, 1);
    // Bits 30 and 31 say that the key was down and is being released, as Windows sets them on a
    // real key-up.
    PostMessageA(f, WM_KEYUP, vk, (LPARAM)0xC0000001);
    GuiPump();
  }
  /* Characters typed into whatever has the focus. */
  void Tape(const char *text)
  {
    for (const char *p = text; *p; p++) {
      // The focus is asked for at each character, so text follows it if a handler moves it. The
      // cast keeps accented letters, which are negative as plain char, from being sign-extended in
      // the WPARAM.
      PostMessageA(GetFocus(), WM_CHAR, (unsigned char)*p, 1);
      GuiPump();
    }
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

/* ---- The other workstation: this program run again on FicheEditionChild.Run ---- */

const char kOtherVar[] = "TALVO_FICHE_EDITION_CHILD";

std::string EventName(DWORD parent, const char *what)
{
  // The parent's process number in the name keeps two runs on one machine apart, and the child can
  // build the same name from the number it is given.
  return "TalvoFicheEdition_" + std::to_string(parent) + "_" + what;
}

/* Runs a task of the other workstation to its end; its exit code. */
DWORD RunChild(const std::string &task)
{
  return RunThisProgramOn("FicheEditionChild.Run", kOtherVar, task);
}

/* A family: payer 10 with members 11 and 12 in its first table and 13 in
 * its second, all at the payer's address. */
void InsertFamille(void)
{
  // The link is stored both ways: the payer lists the members and each member names payer 10. The
  // two tables are both used so that a copy that walks just one of them is caught.
  CLIENTW p = MakeClient(10, "BERNARD", "Louis", "10");
  p.affilies[0] = 11;
  p.affilies[1] = 12;
  p.famille[0] = 13;
  InsertPatientFixture(p);
  for (int32_t m : {11, 12, 13}) {
    CLIENTW c = MakeClient(m, "BERNARD", m == 11 ? "Anne" : m == 12 ? "Marc" : "Lea");
    c.payeur = 10;
    InsertPatientFixture(c);
  }
}

}  // namespace

TEST(FicheEditionChild, Run)
{
  // In an ordinary run of all tests the variable is absent and this test skips itself; it works
  // when the program is started again with a task.
  const char *v = getenv(kOtherVar);
  if (!v) GTEST_SKIP() << "runs only as the other workstation of the editing tests";
  std::vector<std::string> f;
  // Cuts the task at each '|': "insert|dir|2|3" gives the four fields insert, dir, 2 and 3. The
  // last field has no separator after it, which ends the loop.
  for (std::string s = v;;) {
    size_t p = s.find('|');
    f.push_back(s.substr(0, p));
    if (p == std::string::npos) break;
    s = s.substr(p + 1);
  }
  ASSERT_GE(f.size(), 3u);
  // The child works on the parent's data directory, so it must be set before any file is opened.
  Vizova_SetDataDir(f[1].c_str());
  ResetPatientsState();
  if (f[0] == "insert") {
    /* A patient under the given number and dossier. */
    ASSERT_EQ(4u, f.size());
    InsertPatientFixture(MakeClient(atoi(f[2].c_str()), "AILLEURS", "Eve", f[3].c_str()));
  } else if (f[0] == "hold-lock") {
    /* Patient n locked until the parent says so. */
    ASSERT_EQ(4u, f.size());
    const DWORD parent = (DWORD)strtoul(f[3].c_str(), NULL, 10);
    // The events are opened, not created: the parent must have made them before it starts this
    // process. Each is opened with just the right it needs, to signal or to wait.
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(parent, "ready").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EventName(parent, "release").c_str());
    ASSERT_TRUE(ready && release);
    ASSERT_EQ(atoi(f[2].c_str()), LoadPatientCourant(atoi(f[2].c_str())));
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(1, LockClientRecord());
    // Signalled once the lock is held, otherwise the parent could save before there was anything
    // to wait for.
    SetEvent(ready);
    // Bounded, so this process ends and lets the record go even if the parent stops without
    // signalling.
    WaitForSingleObject(release, 60000);
    ClientBtrOperation(B_UNLOCK, 0);
    CloseClientFile();
  }
  ResetPatientsState();
}

TEST_F(FicheEditionTest, ACreationTypedFieldByFieldGivesRecordAndEntryByteExact)
{
  Commande(IDC_MAIN_NOUVEAU);
  ASSERT_EQ(2, GetModeFiche());
  EXPECT_FALSE(ValiderActif()) << "validate waits for a name";
  TapeCreation();
  // Leaving the payer page alone must be enough: the name typed on the form is mirrored there
  // while the patient is his own payer.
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
  // Bytes not filled in below are expected to be zero in the file, padding between fields
  // included, because the whole structure is compared at the end.
  memset(&x, 0, sizeof x);
  Put(x.dossier, 6, "     1");
  x.numero = 1;
  Put(x.civilite, 3, "M");
  Put(x.nom, 20, "Dupont");
  // Typed "jean": the record receives the first name with a capital, while the name keeps the case
  // typed and is in capitals just in the index.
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
  x.boxMutuelle = 'N';
  Put(x.libelleMutuelle, 30, "");
  x.teinte = 1; /* the first shade of an empty table (the blank one) */
  // The pairing value cannot be predicted, so it is taken from the stored record; what counts is
  // that the index entry carries the same one, checked below.
  x.appariement = c.appariement;
  EXPECT_TRUE(SameBytes(&x, &c, sizeof c));
  EXPECT_EQ(c.appariement, e.appariement) << "one pairing value";
  EXPECT_EQ(std::string("     1"), std::string(e.dossier, 6)) << "right-justified in both";
  EXPECT_EQ(std::string("DUPONT"), std::string(e.nom, 6));
  EXPECT_EQ(1, e.payeur);
  // The 80 bytes from the name on are compared with the payer's, since a patient who pays for
  // himself has the same block twice in the entry.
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
  // Images of both files before editing, to compare whole structures after the cancel and not just
  // the name.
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

  // The same change once more, now validated, which shows that the cancel left the form able to
  // edit again.
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  GuiSaveScreenshot(form_, "fiche-modification");
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_EQ(std::string("Martinez"), std::string(c.nom, 8));
  // The space after the name checks the padding as well as the letters.
  EXPECT_EQ(std::string("MARTINEZ "), std::string(e.nom, 9));
}

TEST_F(FicheEditionTest, ASavedNewNameRenamesTheListedAppointments)
{
  // The date is relative to today, so the appointment is still to come whenever the test runs.
  const uint16_t aujourdhui = Dadodor_NumeroJour(TodayPacked());
  CLIENTW p = MakeClient(7, "MARTIN", "Paul", "7");
  p.payeur = 7;
  // The appointment must stand in the patient's record and in the agenda file, both on the same
  // day: the first is what the form lists, the second is where the new name is looked for.
  p.rdvJour[0] = (uint16_t)(aujourdhui + 5), p.rdvHeure[0] = 0x0900, p.rdvCabinet[0] = 1;
  Insert(p);
  EcritJours(1, {JourAgenda((uint16_t)(aujourdhui + 5), {{7, "MARTIN", "Paul"}})});
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un"}).c_str());
  ASSERT_EQ(7, LoadPatientCourant(7));
  // Fills the form, and with it the list of appointments, before editing starts; the next check
  // makes sure the renaming has something to work on.
  AttribNewChamps(form_);
  ASSERT_GT(GuiItemCount(Contact(), IDC_CONTACT_RDV), 0) << "the appointment listed";
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  EXPECT_EQ("MARTINEZ            |Paul                ", NomRdv(LitJour(1, (uint16_t)(aujourdhui + 5)), 0));
  // Drops the practice file and the other state of the library, then gives it back the data
  // directory that the reset took away.
  Vizova_Reset(nullptr);
  Vizova_SetDataDir(dir_.c_str());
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
  // An empty database gives number 1 to the first patient, so that is where a wrongly saved record
  // would be.
  EXPECT_FALSE(Stored(1, &c, &e));
  Commande(IDC_MAIN_ANNULER);
  EXPECT_EQ(0, GetModeFiche());
}

TEST_F(FicheEditionTest, ATakenDossierProposesAFreeNumberThenTheSecondValidateSaves)
{
  // The dossier "1" belongs to patient 5: dossier and patient number are separate, and it is the
  // dossier that collides.
  Insert(MakeClient(5, "AUTRE", "Anne", "1"));
  Commande(IDC_MAIN_NOUVEAU);
  ASSERT_EQ(2, GetModeFiche());
  TapeCreation();
  GuiSetText(form_, IDC_FICHE_DOSSIER, "1");
  QxMsgScript_Answer(IDOK); /* warning 163 */
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(2, GetModeFiche()) << "still editing with the proposal";
  std::string propose = Text(form_, IDC_FICHE_DOSSIER);
  // The proposal is the number of the patient being created, so the second validate needs no
  // further answer.
  EXPECT_EQ(std::to_string(NumPatientCourant()), propose);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  int32_t n = atoi(propose.c_str());
  ASSERT_TRUE(Stored(n, &c, &e));
  char expect[7];
  // The dossier is six characters wide and right-justified, so 12 is stored as four spaces and
  // "12".
  snprintf(expect, sizeof expect, "%6d", n);
  EXPECT_EQ(std::string(expect), std::string(c.dossier, 6));
  EXPECT_EQ(std::string(expect), std::string(e.dossier, 6));
}

TEST_F(FicheEditionTest, AChildsCreationAsksForTheInitialSchemaBothWays)
{
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  GuiSetText(form_, IDC_FICHE_NAISSANCE, "01/01/2020");
  // Setting a text does not move the focus, so the notification is sent by hand to have the form
  // take the birth date into account.
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NAISSANCE, EN_KILLFOCUS), 0);
  QxMsgScript_Answer(IDYES);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(2, GetModeFiche()) << "Yes: the schema first, still editing";
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(Contact(), IDC_CONTACT_SCHEMA_CHECK)) << "the schema opened";
  // No answer is queued here, so a second question would find none.
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche()) << "the schema opened: not asked again";
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(1, &c, &e));
  EXPECT_EQ(0, c.schemaInitial);

  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  // Another name than the first child, who is stored by now, with the social security number left
  // empty.
  GuiSetText(form_, IDC_FICHE_NOM, "Durand");
  GuiSetText(form_, IDC_FICHE_NUMSS, "");
  GuiSetText(form_, IDC_FICHE_NAISSANCE, "01/01/2020");
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NAISSANCE, EN_KILLFOCUS), 0);
  QxMsgScript_Answer(IDNO);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  ASSERT_TRUE(Stored(2, &c, &e));
  EXPECT_EQ('O', c.schemaInitial) << "No: saved with the initial-schema mark";
}

TEST_F(FicheEditionTest, AStoredRecordChangedElsewhereIsNoticedBeforeTheSave)
{
  MartinCourant();
  Commande(IDC_MAIN_MODIFIER);
  /* Another workstation changes the telephone meanwhile. */
  {
    // This process plays the other workstation too. The snapshot keeps the patient as the form
    // loaded him, and restoring it afterwards makes that copy out of date compared with the file,
    // which is the situation to detect.
    PatientSnapshot snap;
    SavePatientSnapshot(&snap);
    ASSERT_EQ(1, OpenClientFile());
    // The lock comes before the change, as for any writer of this record; the update then writes
    // record and index entry together and returns 0 on success.
    ASSERT_EQ(1, LockClientRecord());
    PUT(ClientCourant()->telephone2, "0600000000");
    ASSERT_EQ(0, UpdateClientAndIndex());
    CloseClientFile();
    RestorePatientSnapshot(&snap);
  }
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
  // The answer No must leave both the mode and the typed text, so that the same validate can be
  // sent again and answered Yes.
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
  // The stored spelling is the one the form gives to "Dupont" and "jean", which makes him a
  // homonym of the patient about to be typed.
  CLIENTW p = MakeClient(5, "Dupont", "Jean", "5"); /* as the form stores it */
  p.payeur = 5;
  Insert(p);
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  /* Leaving for the cancel button searches nothing (no dialog is queued). */
  SetFocus(GetDlgItem(host_, IDC_MAIN_ANNULER));
  // The notification is sent by hand, but the search depends on where the focus went, hence the
  // SetFocus before it: towards the cancel button there must be no dialog.
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_PRENOM, EN_KILLFOCUS), 0);
  EXPECT_EQ(2, GetModeFiche());
  /* Leaving for another field: dialog 114, the existing patient chosen. */
  SetFocus(GetDlgItem(form_, IDC_FICHE_NAISSANCE));
  // Registered before the notification, because the dialog is modal: the script is run while the
  // SendMessage below has not yet returned.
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

TEST_F(FicheEditionTest, LeavingTheFirstNameByTabWithoutHomonymLeavesTheFocusWhereItWent)
{
  // A patient with another name, so the search has a file to go through and finds nobody.
  Insert(MakeClient(5, "AUTRE", "Luc", "5"));
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  SetFocus(GetDlgItem(form_, IDC_FICHE_NOM));
  Tape("Bénard-Lœuvre");
  Touche(VK_TAB);
  ASSERT_EQ(GetDlgItem(form_, IDC_FICHE_PRENOM), GetFocus());
  Tape("Hélène");
  Touche(VK_TAB);
  EXPECT_EQ(1, GetFicheState()->edition.homonymesVerifies) << "the search ran on leaving the first name";
  // The search runs while the focus is changing; if it set the focus itself without a list to
  // show, the birth date typed next would land in the wrong field.
  EXPECT_EQ(GetDlgItem(form_, IDC_FICHE_DOSSIER), GetFocus()) << "Tab went on to the dossier, and stays there";
  Touche(VK_TAB);
  ASSERT_EQ(GetDlgItem(form_, IDC_FICHE_NAISSANCE), GetFocus());
  Tape("07/11/1974");
  EXPECT_EQ("Bénard-Lœuvre", Text(form_, IDC_FICHE_NOM)) << "nothing typed later lands in the name";
  EXPECT_EQ("07/11/1974", Text(form_, IDC_FICHE_NAISSANCE));
  /* Saved: the index holds the name with every letter. */
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(NumPatientCourant(), &c, &e));
  // The index drops accents and writes "œ" as two letters, so the 13 characters typed become 14,
  // and the padding starts at position 14.
  EXPECT_EQ("BENARD-LOEUVRE", std::string(e.nom, 14));
  EXPECT_EQ(' ', e.nom[14]);
}

TEST_F(FicheEditionTest, AfterAListOfHomonymsTheFocusGoesBackToTheName)
{
  Insert(MakeClient(5, "Dupont", "Jean", "5"));
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  SetFocus(GetDlgItem(form_, IDC_FICHE_PRENOM));
  // The user looks at the list and goes on with the creation instead of choosing someone, so the
  // mode stays 2.
  DialogScript_Expect(IDD_HOMONYMES, [](HWND dlg) {
    GuiPump();
    GuiClick(dlg, IDC_HOMO_CONTINUER);
  }, 99);
  Touche(VK_TAB);
  // A second pump, for focus messages posted after the dialog has closed.
  GuiPump();
  EXPECT_EQ(2, GetModeFiche()) << "the creation goes on";
  EXPECT_EQ(GetDlgItem(form_, IDC_FICHE_NOM), GetFocus());
}

/* The contact page's e-mail and telephone 3 (CLIENTS2.DAT blocks) and the
 * form's note (CLIENTS.DAT) typed at creation and at modification, read again
 * in edit mode and after everything is read anew from the files. */
TEST_F(FicheEditionTest, TheEmailTelephone3AndNoteGoThroughCreationModificationAndARestart)
{
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  GuiSetText(Contact(), IDC_CONTACT_EMAIL, "jean@exemple.fr");
  GuiSetText(Contact(), IDC_CONTACT_TEL3, "0612345678");
  GuiSetText(form_, IDC_FICHE_NOTE, "Allergie");
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  // Kept aside, because the reset further down forgets the current patient.
  const int32_t n = NumPatientCourant();
  EXPECT_EQ("jean@exemple.fr", Text(Contact(), IDC_CONTACT_EMAIL)) << "shown again after the creation";
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  EXPECT_EQ("jean@exemple.fr", Text(Contact(), IDC_CONTACT_EMAIL)) << "in edit mode";
  // Typed without spaces and shown in pairs, so the comparison is with the displayed form and not
  // with the keys typed.
  EXPECT_EQ("06 12 34 56 78", Text(Contact(), IDC_CONTACT_TEL3));
  EXPECT_EQ("Allergie", GuiText(form_, IDC_FICHE_NOTE)) << "the note without the record's padding";
  SetFocus(GetDlgItem(form_, IDC_FICHE_NOTE));
  // An empty selection at 8 puts the caret after the eight letters of "Allergie". If the padding
  // of the record were in the field, the text typed would not give the exact string expected.
  SendDlgItemMessageA(form_, IDC_FICHE_NOTE, EM_SETSEL, 8, 8);
  Tape(" pénicilline");
  EXPECT_EQ("Allergie pénicilline", GuiText(form_, IDC_FICHE_NOTE)) << "the note takes typing";
  GuiSetText(Contact(), IDC_CONTACT_EMAIL, "jean.dupont@exemple.fr");
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  EXPECT_EQ("jean.dupont@exemple.fr", Text(Contact(), IDC_CONTACT_EMAIL));

  /* As after a restart: nothing in memory, all read from the files. */
  ResetPatientsState();
  // The three steps depend on each other: the client record, then the CLIENTS2.DAT record that
  // belongs to it, then the form filled from both.
  ASSERT_EQ(n, LoadPatientCourant(n));
  ASSERT_EQ(1, ReadClients2AndCheck(n));
  ASSERT_EQ(1, AttribNewChamps(form_));
  EXPECT_EQ("jean.dupont@exemple.fr", Text(Contact(), IDC_CONTACT_EMAIL));
  EXPECT_EQ("06 12 34 56 78", Text(Contact(), IDC_CONTACT_TEL3));
  EXPECT_EQ("Allergie pénicilline", Text(form_, IDC_FICHE_NOTE));
  char mail[DEDOD_EMAIL_SIZE];
  // The library gets the texts through a function it is given; it is taken away right after, so
  // that no later test reads through it.
  Dedod_SetTextesPatientSource(TextesPatientClients2);
  Dedod_EmailPatient(n, mail);
  Dedod_SetTextesPatientSource(NULL);
  EXPECT_STREQ("jean.dupont@exemple.fr", mail) << "what the SMS snapshot reads";
}

/* Writing the contact page's texts keeps the rest of the stored record. */
TEST_F(FicheEditionTest, SavingTheEmailKeepsTheStoredRightsAndIdentity)
{
  CLIENTW p = MakeClient(42, "DURAND", "Claire", "42");
  p.payeur = 42;
  Insert(p);
  Clients2Fixture fx;
  fx.droits = DroitsVides();
  AldRow(fx.droits, 0, 1200101, 1231231, '1', "0100");
  SetCount(fx.droits, 4, 1);
  // The length 11 includes the final NUL, which is stored as part of the block.
  fx.tel3 = std::string("0478000000", 11);
  fx.bloc121 = std::vector<char>(BLOC121_SIZE, 'x');
  ASSERT_EQ(1, OpenClients2File());
  PutClients2(42, fx);
  ASSERT_EQ(1, WriteClients2Record(42));
  CloseClients2File();
  const std::vector<char> avant = StoredClients2(42);
  ASSERT_FALSE(avant.empty());
  ASSERT_EQ(42, LoadPatientCourant(42));
  ReadClients2AndCheck(42);
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  GuiSetText(Contact(), IDC_CONTACT_EMAIL, "claire@exemple.fr");
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  const std::vector<char> apres = StoredClients2(42);
  ASSERT_GE(apres.size(), (size_t)CLIENTW2_HEADER_END);
  // Finds a block by the offset and length in its header pair. Both may change when another block
  // grows, so the contents are compared and not the positions; an absent block gives an empty
  // string.
  auto bloc = [](const std::vector<char> &r, int pair) {
    const Clients2Pair &q = Clients2Head(r.data())->pairs[pair];
    return q.length > 0 ? std::string(r.data() + q.offset, q.length) : std::string();
  };
  // Seventeen characters and the final NUL make 18.
  EXPECT_EQ(std::string("claire@exemple.fr", 18), bloc(apres, C2_BLOC_TEXTE760));
  EXPECT_EQ(bloc(avant, C2_BLOC_DROITS), bloc(apres, C2_BLOC_DROITS)) << "the rights block kept";
  EXPECT_EQ(bloc(avant, C2_BLOC_121), bloc(apres, C2_BLOC_121)) << "the 121-byte block kept";
  /* The rights fields the form shows come back as they were stored; the
   * identity is the form's. */
  EXPECT_EQ(std::string("DURAND", 6), std::string(apres.data() + 7, 6));
  // Offset and length of fields that the rights page shows and the save rewrites: 248 is the birth
  // date with its time, 261 the quality, 265 the insurer reference, 271 the social security
  // number, 366 the scheme, 368 the fund and 375 its code. A pane not filled before the save would
  // blank them.
  const struct {
    int at, n;
  } kept[] = {{248, 12}, {261, 2}, {265, 4}, {271, 15}, {293, 6}, {299, 14}, {366, 2}, {368, 3}, {375, 2}};
  for (const auto &k : kept)
    EXPECT_EQ(std::string(avant.data() + k.at, k.n), std::string(apres.data() + k.at, k.n)) << "offset " << k.at;
}

TEST_F(FicheEditionTest, ANumberTakenMeanwhileGivesTheNextFreeOneInRecordAndEntry)
{
  Insert(MakeClient(2, "AUTRE", "Luc", "3"));
  ResetPatientCourant();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  // The number is reserved when the creation opens but nothing is written yet, so another
  // workstation can still take it.
  const int32_t reserve = GetFicheState()->edition.numeroNouveauPatient;
  const std::string dossier = Text(form_, IDC_FICHE_DOSSIER);
  /* Another workstation takes the reserved number and the dossier typed. */
  ASSERT_EQ(0u, RunChild("insert|" + dir_ + "|" + std::to_string(reserve) + "|" + dossier));
  GuiSetText(form_, IDC_FICHE_DOSSIER, "77"); /* a free dossier: the insert alone meets the taken number */
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  const int32_t n = NumPatientCourant();
  // The insert meets the taken number and moves on to a free one; the dossier follows the new
  // number and the "77" typed is given up.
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

/* The changed city of a payer with family: the question, and Yes copies the
 * address to each member in record and entry. */
TEST_F(FicheEditionTest, AChangedCityWithFamilyAsksAndYesCopiesTheAddress)
{
  InsertFamille();
  ASSERT_EQ(10, LoadPatientCourant(10));
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(Contact(), IDC_CONTACT_VILLE, "Grenoble");
  QxMsgScript_Answer(IDYES);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  // One box for the whole family, not one for each member.
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("autres patients de la famille"));
  // The payer is checked with the members: his own save and the copies must end with the same
  // city.
  for (int32_t m : {10, 11, 12, 13}) {
    CLIENTW c;
    tag_clie3Indx e;
    ASSERT_TRUE(Stored(m, &c, &e)) << m;
    EXPECT_EQ("Grenoble", std::string(c.ville, 8)) << m;
    EXPECT_EQ(std::string(c.adresse1, 16), std::string(e.adresse1, 16)) << m;
  }
  EXPECT_EQ(10, NumPatientCourant()) << "the patient edited stays current";
}

TEST_F(FicheEditionTest, TheFamilyQuestionIsNeverAskedWithoutFamilyAndNoCopiesNothing)
{
  /* Alone: no box at all (the script refuses any). */
  Insert(MakeClient(7, "MARTIN", "Paul", "7"));
  ASSERT_EQ(7, LoadPatientCourant(7));
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(Contact(), IDC_CONTACT_VILLE, "Grenoble");
  // No answer has been queued, so the question would make the test fail if it were asked.
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());

  /* With family, No: the members keep their city. */
  InsertFamille();
  ASSERT_EQ(10, LoadPatientCourant(10));
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(Contact(), IDC_CONTACT_VILLE, "Grenoble");
  // Unlike the patient alone just before, payer 10 has members, so this time an answer is needed.
  QxMsgScript_Answer(IDNO);
  Commande(IDC_MAIN_VALIDER);
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(11, &c, &e));
  EXPECT_EQ("Lyon", std::string(c.ville, 4));
}

/* With the marker file, a member that cannot be written (its index entry is
 * gone) leaves every member as it was. */
TEST_F(FicheEditionTest, WithTheMarkerAFailingMemberLeavesEveryMemberAsBefore)
{
  InsertFamille();
  {
    // The index is opened in a block of its own so that it is closed before the form works on the
    // same file.
    BtrClie3Indx ix(NULL);
    ASSERT_EQ(0, ix.Open(0, 0));
    tag_clie3Indx e;
    ASSERT_EQ(0, ix.LitParNumero(12, &e));
    // Removing the entry of 12 makes the second copy fail after the one of 11 has been written,
    // which is the case where something has to be undone.
    ASSERT_EQ(0, ix.Supprime(e));
  }
  // The mere presence of the file matters, so it is created empty and closed at once.
  HANDLE marker = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, marker);
  CloseHandle(marker);
  ASSERT_EQ(10, LoadPatientCourant(10));
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(Contact(), IDC_CONTACT_VILLE, "Grenoble");
  // Answers are used in the order of the boxes: the question comes first, the report once the copy
  // has failed.
  QxMsgScript_Answer(IDYES); /* the family question */
  QxMsgScript_Answer(IDOK);  /* the report of member 12's entry */
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(11, &c, &e));
  EXPECT_EQ("Lyon", std::string(c.ville, 4)) << "member 11, written before 12 failed, is as before";
  ASSERT_TRUE(Stored(10, &c, &e));
  EXPECT_EQ("Grenoble", std::string(c.ville, 8)) << "the patient's own save stands";
}

/* ---- The form's save on two workstations (tests/support/DeuxPostes.h) ---- */

namespace {
const char kDeuxPostesVar[] = "TALVO_FICHE_DEUX_POSTES";

void Marque(const std::string &dir, const std::string &nom)
{
  // An empty file serves as the signal between the processes; the other side waits for its name to
  // appear in the shared directory.
  CloseHandle(CreateFileA((dir + nom).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
}
}  // namespace

/* One workstation of the two: both open patient 7 on the form in editing;
 * workstation 1 saves a new name first; workstation 2 then saves a new
 * city, is asked whether to overwrite the changes made elsewhere, answers
 * No and stays in editing. */
TEST_F(FicheEditionTest, OneOfTwoWorkstationsSavingThePatient)
{
  const char *v = getenv(kDeuxPostesVar);
  if (!v) GTEST_SKIP() << "runs only as a workstation of TheSecondSaveOfTwoWorkstationsAsksAndNoKeepsTheFirsts";
  const int poste = atoi(v);
  // The variable holds the workstation's number, a '|' and the common directory; the fixture's own
  // directory is replaced by that one.
  dir_ = strchr(v, '|') + 1;
  Vizova_SetDataDir(dir_.c_str());
  ResetPatientsState();
  // Waits for the common start, so that neither workstation is ahead because its process was
  // quicker to load.
  ASSERT_TRUE(WaitForFile(dir_ + "depart"));
  ASSERT_EQ(7, LoadPatientCourant(7));
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  Marque(dir_, "ouvert" + std::to_string(poste));
  // 3 - poste is the other one, 2 for 1 and 1 for 2. Both must have read the old record before
  // either saves, otherwise the second would load the new name and have nothing to ask.
  ASSERT_TRUE(WaitForFile(dir_ + "ouvert" + std::to_string(3 - poste)));
  if (poste == 1) {
    GuiSetText(form_, IDC_FICHE_NOM, "Martinez");
    Commande(IDC_MAIN_VALIDER);
    EXPECT_EQ(0, GetModeFiche()) << "the first save goes through without a question";
    Marque(dir_, "sauve1");
    return;
  }
  // Fixes the order: the second save starts when the first is complete, so the question is
  // certain.
  ASSERT_TRUE(WaitForFile(dir_ + "sauve1"));
  GuiSetText(Contact(), IDC_CONTACT_VILLE, "Grenoble");
  QxMsgScript_Answer(IDNO);
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("Cette fiche a été modifiée sur un autre poste"))
      << QxMsgScript_Shown()[0].text;
  EXPECT_EQ(1, GetModeFiche()) << "No: still editing";
  EXPECT_EQ("Grenoble", Text(Contact(), IDC_CONTACT_VILLE)) << "what was typed stays on the form";
}

TEST_F(FicheEditionTest, TheSecondSaveOfTwoWorkstationsAsksAndNoKeepsTheFirsts)
{
  Insert(MakeClient(7, "MARTIN", "Paul", "7"));
  // Runs the test above in two processes on this directory; what is left for this one is to read
  // the file they shared.
  LanceDeuxPostes("FicheEditionTest.OneOfTwoWorkstationsSavingThePatient", kDeuxPostesVar, dir_);
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_EQ(std::string("Martinez"), std::string(c.nom, 8)) << "the first workstation's change stays";
  EXPECT_EQ(std::string("Lyon"), std::string(c.ville, 4)) << "the second one's was not written";
}

/* Another workstation holds the patient's lock: the save waits, asks whether
 * to retry (the other lets go meanwhile), then saves. */
TEST_F(FicheEditionTest, ASaveWhileTheOtherHoldsTheLockWaitsAsksThenSaves)
{
  Insert(MakeClient(7, "MARTIN", "Paul", "7"));
  ASSERT_EQ(7, LoadPatientCourant(7));
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Martinez");

  const DWORD self = GetCurrentProcessId();
  // Static, because the box manager below takes plain functions: a lambda without captures can use
  // these but no local variable.
  static HANDLE ready, release;
  // Manual-reset and unsignalled, and created before the child starts, since the child opens them
  // by name. A signal given before the other side waits is not lost.
  ready = CreateEventA(NULL, TRUE, FALSE, EventName(self, "ready").c_str());
  release = CreateEventA(NULL, TRUE, FALSE, EventName(self, "release").c_str());
  HANDLE child =
      StartThisProgramOn("FicheEditionChild.Run", kOtherVar, "hold-lock|" + dir_ + "|7|" + std::to_string(self));
  ASSERT_TRUE(child != NULL);
  // The lock is certainly held from here on, so the validation below is bound to meet it.
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 60000));

  /* The retry question: the other workstation lets go, the user says Yes. */
  static int asked;
  asked = 0;
  static const MsgBoxManager manager = {
      NULL, [](void *) { return 1; },
      [](void *, HWND, const char *, const char *, int, int, int) {
        asked++;
        SetEvent(release);
        // Leaves the child time to unlock the record before the answer Yes starts the retry.
        Sleep(300);
        return IDYES;
      }};
  SetMsgBoxManager(&manager);
  const DWORD debut = GetTickCount();
  // The whole wait takes place inside this call. The child lets go when the question appears, so
  // the retry that follows finds the record free.
  Commande(IDC_MAIN_VALIDER);
  const DWORD duree = GetTickCount() - debut;
  SetMsgBoxManager(NULL);
  WaitForSingleObject(child, 30000);
  CloseHandle(child);
  CloseHandle(ready);
  CloseHandle(release);

  EXPECT_EQ(1, asked);
  // The 300 ms of the answer are part of this time, but most of the two seconds must have been
  // spent waiting for the lock before asking.
  EXPECT_GE(duree, 2000u) << "it waited for the lock first";
  EXPECT_EQ(0, GetModeFiche());
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(7, &c, &e));
  EXPECT_EQ(std::string("Martinez"), std::string(c.nom, 8));
}

/* The chart and the SMS and web modules as the shell links them, recording
 * the calls the validation makes. */
namespace {
std::vector<std::string> g_appels;
void Appel(const std::string &s) { g_appels.push_back(s); }
// The entries follow the order of the structure's members, so one added or moved there must be
// here too. Those that matter to the test note their call with its arguments; the others just
// return a fixed value.
const FicheModulesLink kModules = {
    [] { Appel("reset"); return 1; },
    [](int q, int t) { Appel("lactee " + std::to_string(q) + std::to_string(t)); return 1; },
    [](int q, int t, int) { Appel("absente " + std::to_string(q) + std::to_string(t)); return 1; },
    [] { Appel("schema initial"); return 1; },
    [](int) { return 1; },
    [](int) { return 0; },
    [](char *out) { memcpy(out, "P01 ", 4); return 1; },
    [](HWND, int32_t n, int) { Appel("sms39 " + std::to_string(n)); return 1; },
    [](HWND, int, int32_t n, int) { Appel("sms26 " + std::to_string(n)); return 1; },
    [](HWND, const char *what, int32_t n, const void *) {
      Appel(std::string("sms40 ") + what + std::to_string(n));
      return 1;
    },
    [](int) { return 1; },
    [](HWND, int32_t n, int) { Appel("web32 " + std::to_string(n)); return 1; },
};
}  // namespace

TEST_F(FicheEditionTest, AChildsCreationMarksTheChartAndWritesTheInitialSchema)
{
  g_appels.clear();
  SetFicheModulesLink(&kModules);
  Commande(IDC_MAIN_NOUVEAU);
  // The expected list is built in the order of the calls: one reset, then for each of the four
  // quadrants five teeth present and one absent, 25 calls in all.
  std::vector<std::string> marques = {"reset"};
  for (int q = 0; q < 4; q++) {
    for (int t = 0; t <= 4; t++) marques.push_back("lactee " + std::to_string(q) + std::to_string(t));
    marques.push_back("absente " + std::to_string(q) + "7");
  }
  EXPECT_EQ(marques, g_appels) << "deciduous teeth 0 to 4 present, tooth 7 absent, in each quadrant";
  // Emptied so that the next comparison sees the calls of the validation alone.
  g_appels.clear();
  TapeCreation();
  GuiSetText(Contact(), IDC_CONTACT_TEL1, "0612345678");
  GuiSetText(form_, IDC_FICHE_NAISSANCE, "01/01/2020");
  SendMessageA(form_, WM_COMMAND, MAKEWPARAM(IDC_FICHE_NAISSANCE, EN_KILLFOCUS), 0);
  CheckDlgButton(Contact(), IDC_CONTACT_SCHEMA_CHECK, BST_CHECKED);
  QxMsgScript_Answer(IDNO); /* the initial schema is not asked for first */
  Commande(IDC_MAIN_VALIDER);
  // Taken away before the checks, so the link does not outlast the test if one of them stops it.
  SetFicheModulesLink(NULL);
  EXPECT_EQ(0, GetModeFiche());
  EXPECT_EQ((std::vector<std::string>{"sms39 1", "schema initial"}), g_appels)
      << "the mobile becomes the SMS choice: the SMS rule (no appointment to tell), then the schema";
  CLIENTW c;
  tag_clie3Indx e;
  ASSERT_TRUE(Stored(1, &c, &e));
  EXPECT_EQ(1, c.smsTelephone);
  EXPECT_EQ(std::string("P01 "), std::string(c.smsTexte, 4));
  EXPECT_EQ(1, Dadodor_DernierPatient()) << "the regulatory-data library told";
}

TEST_F(FicheEditionTest, TheOrganisationTypedIsCheckedAtValidation)
{
  Insert(MakeClient(7, "MARTIN", "Paul", "7"));
  ASSERT_EQ(7, LoadPatientCourant(7));
  HWND amc = Page(IDC_FICHE_PAGE_AMC);
  ASSERT_TRUE(amc != NULL);
  struct Case {
    const char *texte;
    // The answers in the order in which the boxes come; an empty list means that no box may
    // appear.
    std::vector<int> reponses;
    int resteEdition;
  } const cases[] = {
      {"Mutuelle du littoral", {}, 0},                       /* listed */
      {"  ", {}, 0},                                         /* blank */
      {"Mutuelle inconnue", {IDNO}, 0},                      /* not listed, not added: left as typed */
      {"Mutuelle lue sur la carte", {IDNO}, 0},              /* the card's label, kept */
      {"Mutuelle lue sur la carte", {IDYES, IDYES}, 1},      /* the card's label: the user chooses */
  };
  for (const Case &c : cases) {
    // A case that ends in editing lets the next one go on from there; otherwise modification is
    // opened again.
    if (GetModeFiche() == 0) Commande(IDC_MAIN_MODIFIER);
    SetDlgItemTextA(amc, IDC_ORGANISMES, c.texte);
    for (int r : c.reponses) QxMsgScript_Answer(r);
    Commande(IDC_MAIN_VALIDER);
    EXPECT_EQ(c.resteEdition ? 1 : 0, GetModeFiche()) << c.texte;
  }
  // The last case leaves the form in editing, so it is cancelled before the teardown.
  Commande(IDC_MAIN_ANNULER);
}

/* The managed-service manager is told of a creation (its number) and of an
 * update (the number twice), after the record is written; a cancel tells it
 * nothing. */
TEST_F(FicheEditionTest, TheManagedServiceIsToldOfACreationAndAnUpdate)
{
  // The list belongs to the library and not to this test, so it is emptied before counting and
  // again at the end.
  Qxnet_ViderNotificationsPatient();
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(1, NumPatientCourant());
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Durand");
  Commande(IDC_MAIN_ANNULER);
  Commande(IDC_MAIN_MODIFIER);
  GuiSetText(form_, IDC_FICHE_NOM, "Durand");
  Commande(IDC_MAIN_VALIDER);
  ASSERT_EQ(0, GetModeFiche());
  const QxnetNotification *n = NULL;
  // Three editions were closed after the creation's own or by it, but two notifications are
  // expected: the cancelled change in between must not appear.
  ASSERT_EQ(2, Qxnet_NotificationsPatient(&n));
  EXPECT_EQ(6, n[0].slot);
  EXPECT_EQ(1, n[0].a);
  EXPECT_EQ(7, n[1].slot);
  EXPECT_EQ(1, n[1].a);
  EXPECT_EQ(1, n[1].b);
  Qxnet_ViderNotificationsPatient();
}

/* The rights' working blocks cannot be had at validation: the patient is
 * saved, string 3009 says the rights were not, and editing ends with the
 * form showing what is stored; validating again inserts nothing more. */
TEST_F(FicheEditionTest, AnAllocationFailureAtValidationEndsEditingWithTheFormRefilled)
{
  // Every allocation of the rights' blocks fails from here until the validation is over; the real
  // allocator is put back before the checks.
  SetAllocationDroitsFiche([](size_t, size_t) -> void * { return NULL; });
  Commande(IDC_MAIN_NOUVEAU);
  TapeCreation();
  QxMsgScript_Answer(IDOK);
  Commande(IDC_MAIN_VALIDER);
  SetAllocationDroitsFiche(NULL);
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("ses droits n'ont pas pu"));
  EXPECT_EQ(0, GetModeFiche()) << "editing ended, never left in creation";
  EXPECT_EQ(1, NumPatientCourant());
  EXPECT_EQ("JEAN", Text(form_, IDC_FICHE_PRENOM)) << "refilled from what is stored, not the typed \"jean\"";
  CLIENTW c;
  tag_clie3Indx e;
  EXPECT_TRUE(Stored(1, &c, &e));
  // The form is in consultation again, so the command has no edition to validate; a form left in
  // creation would have inserted patient 2.
  Commande(IDM_FICHE_VALIDER);
  EXPECT_FALSE(Stored(2, &c, &e)) << "a second validate inserts nothing";
  EXPECT_EQ(0, GetModeFiche());
}

/* An ALD row edited on the form's page, stored by the validation into the
 * rights block: the new row and the open row after it. */
TEST_F(FicheEditionTest, AnAldRowEditedOnThePageIsStoredByTheValidation)
{
  MartinCourant();
  Commande(IDC_MAIN_MODIFIER);
  ASSERT_EQ(1, GetModeFiche());
  HWND ald = Page(IDC_FICHE_PAGE_ALD);
  // The page is shown before the click, which must succeed, as on the form when the user has
  // opened that tab.
  ShowWindow(ald, SW_SHOW);
  ASSERT_EQ(1, GuiClick(ald, IDC_ALD_BOUTON_SANS1));
  SetDlgItemTextA(ald, IDC_ALD_DEBUT1, "01/01/2020");
  SetDlgItemTextA(ald, IDC_ALD_FIN1, "31/12/2020");
  SendDlgItemMessageA(ald, IDC_ALD_GENRE1, CB_SETCURSEL, 1, 0);
  Commande(IDC_MAIN_VALIDER);
  EXPECT_EQ(0, GetModeFiche());
  const std::vector<char> r = StoredClients2(7);
  ASSERT_GE(r.size(), (size_t)CLIENTW2_HEADER_END);
  const Clients2Pair &pair = Clients2Head(r.data())->pairs[C2_BLOC_DROITS];
  // The length is checked before the fixed offsets below are read.
  ASSERT_GE(pair.length, DROITS_BLOC_SIZE);
  const char *d = r.data() + pair.offset;
  int16_t count;
  memcpy(&count, d + 4, 2);
  EXPECT_EQ(2, count);
  int32_t debut, fin, debut2;
  // Rows start at 54 and take 13 bytes: start and end dates of 4 bytes each, one code at 8 and
  // four characters at 9. The second row is therefore read at 67.
  memcpy(&debut, d + 54, 4);
  memcpy(&fin, d + 58, 4);
  memcpy(&debut2, d + 54 + 13, 4);
  EXPECT_EQ(MakePackedDate(2020, 1, 1), debut);
  EXPECT_EQ(MakePackedDate(2020, 12, 31), fin);
  EXPECT_EQ('1', d[62]);
  // The open row begins the day after the first one ends: 31/12/2020 gives 01/01/2021.
  EXPECT_EQ(MakePackedDate(2021, 1, 1), debut2);
  EXPECT_EQ('0', d[54 + 13 + 8]);
  EXPECT_EQ("0100", std::string(d + 54 + 13 + 9, 4));
  EXPECT_EQ(1, ((const CLIENTW2 *)r.data())->masqueAld1 & 1) << "row 1 changed";
}
