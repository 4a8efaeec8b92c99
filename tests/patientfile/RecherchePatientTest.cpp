/* Dialog 107 run for real (modal, through the dialog script) over a small
 * file of patients: command 1, the list, the browse, cancel and the
 * picking mode, the order and the type-ahead. */
#include <gtest/gtest.h>

#include "C/frame/DialogScript.h"
#include "C/frame/DrawTables.h"
#include "C/patientfile/PatientFileServices.h"
#include "res/PatientSearchIds.h"
#include "tests/patientfile/SearchFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

// Drives the patient search dialog as a user would and checks which patient is current once it
// closes. A test queues a script with DialogScript_Expect, then calls RunRecherchePatient or
// SelectAutrePatient, and the script runs inside that later modal call, not where it is written.
// This vector receives the current patient's number at each call of the reload hook, so a test can
// tell when browsing reloaded a patient. The sort tests open the dialog themselves and fill its
// hidden list by hand; the last ones call the count, key and comparison functions without a
// dialog.
std::vector<int32_t> g_recharges;

// The search state, the current patient, the reload hook and both scripts are shared by the whole
// process, so SetUp puts them in a known state and TearDown clears the state and the hook again.
// TearDown also fails the test when either script reports a problem.
class Dialogue : public SearchTest {
protected:
  void SetUp() override
  {
    SearchTest::SetUp();
    UpdateSystemDrawColours();
    QxMsgScript_Begin();
    DialogScript_Begin();
    ResetRechercheState();
    g_recharges.clear();
    SetRechargePatientFn([](int) { g_recharges.push_back(NumPatientCourant()); });
    // The file numbers are chosen to cross the other data. Patient 40 has file number 123, which
    // is also the patient number of BLANC, so typing 123 shows which meaning is tried first. A1,
    // M1 and Z1 put the three DURAN patients in another order than their names do.
    Patient p[] = {
        {1, "DURAND", "Marie", "Lyon", 850412, "", "", 0, "Z1"},
        {2, "DURAND", "Jean", "Paris", 900101, "", "", 0, "A1"},
        {3, "DURANT", "Paul", "Lyon", 720101, "", "", 0, "M1"},
        {8, "MARTIN", "Léa", "Lyon", 900101, "", "", 0, "B8"},
        {40, "GARNIER", "Luc", "Lyon", 700101, "", "", 0, "123"},
        {123, "BLANC", "Eve", "Lyon", 700101, "", "", 0, "X123"},
        {9, "ARCHIVE", "Jo", "Lyon", 700101, "", "", 'A', "ARC"},
    };
    for (const Patient &x : p) Ajoute(x);
    ResetPatientCourant();
  }
  void TearDown() override
  {
    std::string problems;
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    EXPECT_TRUE(DialogScript_End(&problems)) << problems;
    SetRechargePatientFn(NULL);
    ResetRechercheState();
    SearchTest::TearDown();
  }
  // Gives the patient numbers in the order of the visible list. A row whose item cannot be read is
  // left out, so a comparison with the expected numbers then fails.
  static std::vector<int32_t> Liste(HWND dlg)
  {
    std::vector<int32_t> v;
    HWND l = GetDlgItem(dlg, IDC_RECH_LISTE);
    for (int i = 0; i < GuiItemCount(dlg, IDC_RECH_LISTE); i++) {
      PatientListItem it;
      if (GetPatientListItem(l, i, &it)) v.push_back(it.numero);
    }
    return v;
  }
  /* Command 1 with the focus in the list. */
  static void OuvreSelection(HWND dlg)
  {
    // With the focus in the list, command 1 takes the selected row and closes the dialog, where
    // from a criterion it starts a search. Without this line the scripts could search again
    // instead of choosing.
    SetFocus(GetDlgItem(dlg, IDC_RECH_LISTE));
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  }
};

TEST_F(Dialogue, Command1AsATable)
{
  struct Cas {
    int champ;
    const char *texte;
    int32_t courant;     /* the patient current afterwards, 0 when the dialog stays */
  } cas[] = {
      {IDC_RECH_DOSSIER, "123", 40},
      {IDC_RECH_NOM, "123", 40},     /* digits: a file number first */
      {IDC_RECH_NOM, "8", 8},        /* then a patient number */
      {IDC_RECH_NOM, "GARNIER", 40}, /* one hit closes without the list */
      {IDC_RECH_DOSSIER, "ARC", 0},  /* archived: message 6, the dialog stays */
      {IDC_RECH_NOM, "999", 0},
      {IDC_RECH_NOM, "ARCHIVE", 0},  /* archived patients are never listed */
  };
  for (const Cas &k : cas) {
    ResetPatientCourant();
    // The answer is queued before the dialog opens, because the message box appears while the
    // script's click on OK is still being handled.
    if (!k.courant) QxMsgScript_Answer(IDOK);
    // A value the state is not expected to hold, so a script that did not run cannot pass the
    // check for 0 below.
    int visible = -1;
    std::string message;
    DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
      GuiSetText(dlg, k.champ, k.texte);
      GuiClick(dlg, IDOK);
      // Read from the shared state and not from the dialog, which has already closed when a single
      // patient matched.
      visible = GetRechercheState()->listeVisible;
      if (!k.courant) {
        EXPECT_TRUE(IsWindow(dlg) && IsWindowVisible(dlg)) << k.texte;
        // A search without a result leaves the modal dialog open, so the script has to close it
        // for RunRecherchePatient to return.
        GuiClick(dlg, IDCANCEL);
      }
    }, 99);
    RunRecherchePatient(NULL);
    EXPECT_EQ(k.courant, NumPatientCourant()) << k.texte;
    EXPECT_EQ(0, visible) << k.texte;
    if (!k.courant) {
      ASSERT_TRUE(GuiLastBox()) << k.texte;
      EXPECT_EQ(std::string("Aucun patient ne correspond à cette recherche."), GuiLastBox()->text);
    }
  }
}

/* Another workstation, started by TheIndexIsFreeBetweenSearches: opens
 * CLIEINDX.DAT alone, which it cannot while any process has it open. */
TEST(RechercheSecondPoste, OuvreIndexSeul)
{
  char dir[MAX_PATH];
  // In a normal run the variable is not set and the test skips itself; it does its work only in
  // the process started with the data folder in that variable.
  if (!GetEnvironmentVariableA("TALVO_RECHERCHE_INDEX", dir, sizeof dir)) GTEST_SKIP() << "started by a two-process test";
  Vizova_SetDataDir(dir);
  BtrClie3Indx ix(NULL);
  // A failure here makes this process end with a nonzero exit code, which is how the first process
  // learns that the index was held.
  ASSERT_EQ(B_OK, ix.Open(0, BOM_EXCLUSIVE)) << "CLIEINDX.DAT is held by the other workstation";
}

/* The open dialog holds CLIEINDX.DAT only while a search runs: between two
 * searches another workstation opens it alone, and the next search works. */
TEST_F(Dialogue, TheIndexIsFreeBetweenSearches)
{
  // With a current patient whose index entry pairs, the dialog uses the index engine; without a
  // current patient it would use the name engine.
  LoadPatientCourant(40);
  // Not 0, so that a script that stopped early is not mistaken for a second process that
  // succeeded.
  DWORD entreDeux = 99;
  std::string nombre;
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    GuiSetText(dlg, IDC_RECH_NOM, "duran");
    GuiClick(dlg, IDOK);
    GuiPump();
    EXPECT_EQ("3", GuiText(dlg, IDC_RECH_NOMBRE));
    // Runs while the dialog is still open and showing its results, which is the moment the index
    // must be free. The result is 0 when the other process could open the file alone.
    entreDeux = RunThisProgramOn("RechercheSecondPoste.OuvreIndexSeul", "TALVO_RECHERCHE_INDEX", dir_);
    GuiClick(dlg, IDC_RECH_EFFACER);
    GuiSetText(dlg, IDC_RECH_NOM, "duran");
    GuiClick(dlg, IDOK);
    GuiPump();
    nombre = GuiText(dlg, IDC_RECH_NOMBRE);
    // When the focus is in the list, a first cancel only empties it, so a second one follows to
    // close the dialog.
    GuiClick(dlg, IDCANCEL);
    GuiClick(dlg, IDCANCEL);
  }, 99);
  RunRecherchePatient(NULL);
  EXPECT_EQ(0u, entreDeux) << "the second workstation could not open the index alone";
  EXPECT_EQ("3", nombre) << "the search after it";
}

TEST_F(Dialogue, SeveralHitsShowTheListAndTheBrowseFollows)
{
  LoadPatientCourant(40);
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    GuiSaveScreenshot(dlg, "recherche-patient-criteres");
    RECT avant;
    // The height before the search is the reference: the window must grow to make room for the
    // list.
    GetWindowRect(dlg, &avant);
    GuiSetText(dlg, IDC_RECH_NOM, "duran");
    GuiClick(dlg, IDOK);
    GuiPump();
    EXPECT_EQ(1, GetRechercheState()->listeVisible);
    RECT apres;
    GetWindowRect(dlg, &apres);
    EXPECT_GT(apres.bottom - apres.top, avant.bottom - avant.top);
    EXPECT_EQ("3", GuiText(dlg, IDC_RECH_NOMBRE));
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_RECH_TRI_DOSSIER));
    /* By name: DURAND Jean, DURAND Marie, DURANT Paul; the first row is current. */
    EXPECT_EQ((std::vector<int32_t>{2, 1, 3}), Liste(dlg));
    EXPECT_EQ(0, (int)SendDlgItemMessageA(dlg, IDC_RECH_LISTE, LB_GETCURSEL, 0, 0));
    // Showing the results already makes the first row the current patient; no click is needed.
    EXPECT_EQ(2, NumPatientCourant());
    EXPECT_EQ("JEAN", GuiText(dlg, IDC_RECH_PRENOM));   /* the index entry's names */
    EXPECT_EQ("A1", GuiText(dlg, IDC_RECH_DOSSIER));
    EXPECT_EQ("DURAND", GuiText(dlg, IDC_RECH_NOM));
    GuiSaveScreenshot(dlg, "recherche-patient-resultats");
    /* Resized: the list fills the window to 4 pixels from its edges, the
     * headers on the right keep their distance to the right edge. */
    auto rect = [&](int id) {
      // GetWindowRect answers in screen coordinates, while the edges below are compared with the
      // client area, so the rectangle is converted to the dialog's coordinates.
      RECT r;
      GetWindowRect(GetDlgItem(dlg, id), &r);
      MapWindowPoints(NULL, dlg, (POINT *)&r, 2);
      return r;
    };
    RECT c;
    GetClientRect(dlg, &c);
    // Both measures are taken before the resize, as they are the values to keep or to grow from.
    const int distance104 = c.right - rect(IDC_RECH_ENTETE_DOSSIER).left;
    const int largeur105 = rect(IDC_RECH_ENTETE_NOM).right - rect(IDC_RECH_ENTETE_NOM).left;
    // Adds 100 pixels of width and 60 of height. The name header is expected to take the whole
    // 100, which keeps the file number header at its distance from the right edge.
    SetWindowPos(dlg, NULL, 0, 0, apres.right - apres.left + 100, apres.bottom - apres.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(dlg, &c);
    EXPECT_EQ(c.right - 4, rect(IDC_RECH_LISTE).right);
    EXPECT_EQ(c.bottom - 4, rect(IDC_RECH_LISTE).bottom);
    EXPECT_EQ(distance104, c.right - rect(IDC_RECH_ENTETE_DOSSIER).left);
    EXPECT_EQ(largeur105 + 100, rect(IDC_RECH_ENTETE_NOM).right - rect(IDC_RECH_ENTETE_NOM).left);
    GuiSelect(dlg, IDC_RECH_LISTE, 2);
    EXPECT_EQ(3, NumPatientCourant());
    // One reload for patient 2 when the list appeared and one for patient 3 when row 2 was picked;
    // the resize in between must cause none.
    EXPECT_EQ((std::vector<int32_t>{2, 3}), g_recharges);
    /* By file number, then by name again. */
    GuiClick(dlg, IDC_RECH_TRI_DOSSIER);
    // The file numbers in order are A1, M1 and Z1, which belong to patients 2, 3 and 1.
    EXPECT_EQ((std::vector<int32_t>{2, 3, 1}), Liste(dlg));
    GuiClick(dlg, IDC_RECH_TRI_NOM);
    EXPECT_EQ((std::vector<int32_t>{2, 1, 3}), Liste(dlg));
    /* Type-ahead: the next name beginning with the letter, wrapping. */
    HWND l = GetDlgItem(dlg, IDC_RECH_LISTE);
    SetFocus(l);
    // From row 1, DURAND Marie, the first d moves to row 2, DURANT Paul. The second finds nothing
    // below it and wraps to row 0, DURAND Jean.
    GuiSelect(dlg, IDC_RECH_LISTE, 1);
    SendMessageA(l, WM_CHAR, 'd', 0);
    EXPECT_EQ(2, (int)SendMessageA(l, LB_GETCURSEL, 0, 0));
    SendMessageA(l, WM_CHAR, 'd', 0);
    EXPECT_EQ(0, (int)SendMessageA(l, LB_GETCURSEL, 0, 0));
    /* Escape in the list empties it and returns to the name. */
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, GuiItemCount(dlg, IDC_RECH_LISTE));
    EXPECT_EQ(0, GuiItemCount(dlg, IDC_RECH_CACHEE));
    EXPECT_EQ("", GuiText(dlg, IDC_RECH_NOMBRE));
    EXPECT_TRUE(IsWindow(dlg));
    GuiClick(dlg, IDCANCEL);
  }, 99);
  RunRecherchePatient(NULL);
  EXPECT_EQ(40, NumPatientCourant());   /* cancel: the patient of before */
}

TEST_F(Dialogue, CancelWithoutAPatientClearsTheBuffersAndOkKeepsTheChoice)
{
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    GuiSetText(dlg, IDC_RECH_NOM, "DURAN");
    GuiClick(dlg, IDOK);
    GuiPump();
    EXPECT_NE(0, NumPatientCourant());
    GuiClick(dlg, IDCANCEL);
  }, 99);
  RunRecherchePatient(NULL);
  // There was no patient before the dialog, so cancel must not leave the one reached by browsing.
  // The name buffer is checked as well as the number, since both are part of the current patient.
  EXPECT_EQ(0, NumPatientCourant());
  EXPECT_EQ(0, ClientCourant()->nom[0]);

  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    GuiSetText(dlg, IDC_RECH_NOM, "DURAN");
    GuiClick(dlg, IDOK);
    GuiPump();
    // Row 1 in name order is DURAND Marie, patient 1, after DURAND Jean.
    GuiSelect(dlg, IDC_RECH_LISTE, 1);
    OuvreSelection(dlg);
  }, 99);
  RunRecherchePatient(NULL);
  EXPECT_EQ(1, NumPatientCourant());
}

TEST_F(Dialogue, PickingAlwaysRestoresAndTheBrowseCanStayQuiet)
{
  LoadPatientCourant(40);
  // Makes browsing quiet: moving through the list neither changes the current patient nor calls
  // the reload hook, as the checks on patient 40 and on g_recharges show.
  GetRechercheState()->sansApercu = 1;
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    EXPECT_EQ("Déplacer vers le dossier de", GuiText(dlg, 0));
    EXPECT_EQ(nullptr, GetPropA(dlg, MAKEINTATOM(2468)));
    GuiSetText(dlg, IDC_RECH_NOM, "DURAN");
    GuiClick(dlg, IDOK);
    GuiPump();
    GuiSelect(dlg, IDC_RECH_LISTE, 2);
    EXPECT_EQ(40, NumPatientCourant());   /* not made current */
    OuvreSelection(dlg);
  }, 99);
  // The first character of the title is a flag and is not displayed: a blank asks for an ordinary
  // search, and byte 1 sets property 2468 and asks for payers. The chosen number comes back as the
  // result while patient 40 stays current.
  EXPECT_EQ(3, SelectAutrePatient(NULL, " Déplacer vers le dossier de"));
  EXPECT_EQ(40, NumPatientCourant());
  EXPECT_TRUE(g_recharges.empty());

  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    EXPECT_EQ("Payeurs", GuiText(dlg, 0));
    EXPECT_EQ((HANDLE)1, GetPropA(dlg, MAKEINTATOM(2468)));
    GuiClick(dlg, IDCANCEL);
  }, 99);
  // Cancel gives 0. The escape \x01 ends before the P because P is not a hexadecimal digit; a
  // title beginning with a letter from A to F would be read as part of the number.
  EXPECT_EQ(0, SelectAutrePatient(NULL, "\x01Payeurs"));
  EXPECT_EQ(40, NumPatientCourant());
}

TEST_F(Dialogue, AFileNumberAndTheOtherCriteriaExcludeEachOther)
{
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_RECH_TELEPHONE));   /* no current patient: the name engine */
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_RECH_TRI_NOM));
    EXPECT_TRUE(GuiIsChecked(dlg, IDC_RECH_TRI_NOM));
    GuiSetText(dlg, IDC_RECH_NOM, "DUR");
    GuiSetText(dlg, IDC_RECH_PRENOM, "je");
    // Typing a file number empties the other criteria, and typing a first name afterwards empties
    // the file number, so the two kinds of search cannot be mixed.
    GuiSetText(dlg, IDC_RECH_DOSSIER, "12");
    EXPECT_EQ("", GuiText(dlg, IDC_RECH_NOM));
    EXPECT_EQ("", GuiText(dlg, IDC_RECH_PRENOM));
    GuiSetText(dlg, IDC_RECH_PRENOM, "x");
    EXPECT_EQ("", GuiText(dlg, IDC_RECH_DOSSIER));
    GuiClick(dlg, IDC_RECH_EFFACER);
    EXPECT_EQ("", GuiText(dlg, IDC_RECH_PRENOM));
    /* Nothing typed: command 1 does nothing. */
    GuiClick(dlg, IDOK);
    EXPECT_TRUE(IsWindow(dlg));
    GuiClick(dlg, IDCANCEL);
  }, 99);
  RunRecherchePatient(NULL);
}

TEST_F(Dialogue, TheIndexCriteriaAndABadBirthDate)
{
  LoadPatientCourant(40);   /* its entry pairs: the index engine */
  // Answers the message box about the incomplete date. The dialog must then still be open with its
  // criteria, ready for the corrected date.
  QxMsgScript_Answer(IDOK);
  DialogScript_Expect(IDD_RECHERCHE_PATIENT, [&](HWND dlg) {
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_RECH_TELEPHONE));
    GuiSetText(dlg, IDC_RECH_NAISSANCE, "12/04");
    GuiClick(dlg, IDOK);
    EXPECT_TRUE(IsWindow(dlg));
    GuiSetText(dlg, IDC_RECH_NAISSANCE, "12/04/85");
    GuiClick(dlg, IDOK);   /* one patient: DURAND Marie */
  }, 99);
  RunRecherchePatient(NULL);
  EXPECT_EQ(1, NumPatientCourant());
  ASSERT_TRUE(GuiLastBox());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("jj/mm/aa"));
}

TEST_F(Dialogue, AKeyPressStopsTheSortWithWhatItHas)
{
  // Opened outside the modal call so that the test can fill the hidden list and call the sort
  // directly while the dialog exists.
  HWND dlg = GuiOpenDialog(IDD_RECHERCHE_PATIENT, RecherchePatientDlgProc);
  ASSERT_TRUE(dlg);
  HWND cachee = GetDlgItem(dlg, IDC_RECH_CACHEE);
  for (int32_t n : {1, 2, 3}) {
    PatientListItem it;
    memset(&it, 0, sizeof it);
    it.numero = n;
    SendMessageA(cachee, LB_ADDSTRING, 0, (LPARAM)NewPatientListItem(&it));
  }
  // The key is in the queue before the sort starts, so its first check finds it and no row reaches
  // the visible list.
  PostMessageA(dlg, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(0, TriResultatsRecherche(dlg, 1));
  EXPECT_EQ(0, GuiItemCount(dlg, IDC_RECH_LISTE));
  // -1 reports a sort that ran to its end. It also shows that the stopped sort used up the key
  // press and left the three items in the hidden list.
  EXPECT_EQ(-1, TriResultatsRecherche(dlg, 0));
  EXPECT_EQ(3, GuiItemCount(dlg, IDC_RECH_LISTE));
  GuiClose(dlg);
}

/* Both orders, equal items in the order the engine found them. */
TEST_F(Dialogue, TheSortKeepsEqualItemsInTheEnginesOrder)
{
  HWND dlg = GuiOpenDialog(IDD_RECHERCHE_PATIENT, RecherchePatientDlgProc);
  ASSERT_TRUE(dlg);
  HWND cachee = GetDlgItem(dlg, IDC_RECH_CACHEE);
  // Patients 1 and 3 are equal in name and in file number, so only the order of insertion can
  // separate them. ÉRIC must sort as ERIC, between DURAND and MARTIN. Both orders therefore give
  // 2, 4, 1, 3.
  const struct {
    int32_t numero;
    const char *dossier, *nom;
  } items[] = {{1, "     3", "MARTIN"}, {2, "     1", "DURAND"}, {3, "     3", "MARTIN"}, {4, "     2", "ÉRIC"}};
  for (const auto &x : items) {
    PatientListItem it;
    // The fields are filled with blanks because the names copied below have no terminator and are
    // shorter than their fields.
    memset(&it, ' ', sizeof it);
    it.numero = x.numero;
    memcpy(it.dossier, x.dossier, 6);
    memcpy(it.nom, x.nom, strlen(x.nom));
    SendMessageA(cachee, LB_ADDSTRING, 0, (LPARAM)NewPatientListItem(&it));
  }
  for (int triNom : {1, 0}) {
    SCOPED_TRACE(triNom ? "by name" : "by file number");
    EXPECT_EQ(-1, TriResultatsRecherche(dlg, triNom));
    std::vector<int32_t> ordre;
    PatientListItem it;
    for (int i = 0; GetPatientListItem(GetDlgItem(dlg, IDC_RECH_LISTE), i, &it); i++) ordre.push_back(it.numero);
    EXPECT_EQ((std::vector<int32_t>{2, 4, 1, 3}), ordre);
  }
  GuiClose(dlg);
}

TEST(RechercheNombre, MoreThan5000ShowsDots)
{
  char t[32];
  // 5000 is the last count shown as it is; the dots begin at 5001.
  TexteNombreResultats(5000, t, sizeof t);
  EXPECT_STREQ("5000", t);
  TexteNombreResultats(5001, t, sizeof t);
  EXPECT_STREQ("5001...", t);
}

}  // namespace

namespace {

// Builds an item for the comparison tests. The file number must be given with its leading blanks,
// as exactly six bytes are copied from it.
PatientListItem Item(const char *nom, const char *prenom, const char *dossier)
{
  PatientListItem it;
  memset(&it, 0, sizeof it);
  PUT(it.nom, nom);
  PUT(it.prenom, prenom);
  memcpy(it.dossier, dossier, 6);
  return it;
}

TEST(RechercheTri, NamesSortWithoutAccentsAndFileNumbersByBytes)
{
  PatientListItem a = Item("Dupont", "Élodie", "    12"), b = Item("DUPONT", "Eric", "     9"),
                  c = Item("DUPONTEL", "Zoé", "   100"), d = Item("LÉGER", "Anne", "A    1");
  char ka[256], kb[256], kc[256], kd[256];
  // The key joins name and first name with one blank, in capitals and without accents. It is
  // computed before the comparisons, which take it beside the item.
  CleTriNom(&a, ka);
  CleTriNom(&b, kb);
  CleTriNom(&c, kc);
  CleTriNom(&d, kd);
  EXPECT_STREQ("DUPONT ELODIE", ka);
  EXPECT_STREQ("LEGER ANNE", kd);
  EXPECT_LT(CompareItemsRecherche(&a, ka, &b, kb, 1), 0);
  // The blank after DUPONT sorts before the E of DUPONTEL, so a short name comes before a longer
  // one that begins with it, whatever the first names are.
  EXPECT_LT(CompareItemsRecherche(&b, kb, &c, kc, 1), 0);
  EXPECT_LT(CompareItemsRecherche(&c, kc, &d, kd, 1), 0);
  /* Right-justified file numbers: 9 before 12 before 100; letters after digits. */
  EXPECT_LT(CompareItemsRecherche(&b, kb, &a, ka, 0), 0);
  EXPECT_LT(CompareItemsRecherche(&a, ka, &c, kc, 0), 0);
  EXPECT_GT(CompareItemsRecherche(&d, kd, &c, kc, 0), 0);
  // Equal items must compare as 0.
  EXPECT_EQ(0, CompareItemsRecherche(&a, ka, &a, ka, 0));
}

}  // namespace
