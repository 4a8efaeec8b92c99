/* The family dialog on fixture families: the list's order and items, a payer
 * outside the file, the enable rules, the item heights of the display word,
 * a member made payer of all (whole or not at all), the payer chosen through
 * dialogs 138 and 140 (directly and from 108), a member's family list (250),
 * members added (251), archived patients skipped by the browses, and the
 * member's form opened. Screenshots of 108, 138, 139, 140, 250 and 251. */
#include <gtest/gtest.h>

#include "C/frame/DialogScript.h"
#include "C/patientfile/Famille.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "res/FamilyIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

// Fixture shared by the tests. The dialog under test is held in dlg_ so that TearDown can close it
// even when an ASSERT leaves a test early. The patient records, and with them the data directory
// dir_, come from the base fixture.
class FamilleTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    QxMsgScript_Begin();
    DialogScript_Begin();
    // GetVueFamille takes no dialog: the display word belongs to the program and outlives a test.
    // The list test leaves it at 0, so it is put back here before the next dialog measures its
    // items.
    SetVueFamille(FAMILLE_VUE_DEFAUT);
  }
  void TearDown() override
  {
    // The dialog goes first, while the scripts and the patient files it may still use are there.
    if (dlg_) GuiClose(dlg_);
    std::string problems;
    // The scripts are closed in TearDown so that each test has its message boxes and sub-dialogs
    // accounted for, with the problems as text.
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    EXPECT_TRUE(DialogScript_End(&problems)) << problems;
    // The hook sits in shared state. A test that stops at an ASSERT before clearing it would
    // otherwise leave its failing write to the next one.
    GetPatientsState()->apresIndex = NULL;
    PatientFilesTest::TearDown();
  }
  /* Payer 1 and members 2, 3 (archived) and 4, attached in that order. */
  void Famille()
  {
    Insert(1, "BERNARD", "Louis");
    InsertClients2(1);
    for (int32_t n = 2; n <= 4; n++) {
      CLIENTW m = MakeClient(n, "BERNARD", n == 2 ? "Anne" : n == 3 ? "Marc" : "Zoé");
      // Set before Insert, so that the stored record carries the mark.
      if (n == 3) m.archive = 'A';
      Insert(m);
      // The payer's record must exist by now. An ASSERT here leaves this helper, not the test that
      // called it.
      ASSERT_EQ(1, rend_nonpayeur(n, 1, TRUE, TRUE));
    }
  }
  // Makes the patient current, then opens the family dialog, which builds its list around that
  // patient. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  HWND Ouvre(int32_t courant)
  {
    EXPECT_EQ(courant, LoadPatientCourant(courant));
    dlg_ = GuiOpenDialog(IDD_FAMILLE, Famille_DlgProc);
    EXPECT_NE(nullptr, dlg_);
    return dlg_;
  }
  // Height in pixels of one text line in the dialog's own font. A DC from GetDC starts with the
  // system font, so the dialog's must be selected before measuring, and the old one put back
  // before the release.
  int HauteurLigne(void)
  {
    HDC dc = GetDC(dlg_);
    HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageA(dlg_, WM_GETFONT, 0, 0));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dlg_, dc);
    return tm.tmHeight;
  }
  /* Patients for the browses, in name order: 5, 6 (archived), 7, 8; all
   * their own payers, 5, 6 and 8 heads of a CLIENTS2 family list. */
  void Parcours()
  {
    const char *noms[4] = {"ALBERT", "BERNARD", "CARON", "DUPONT"};
    for (int32_t n = 5; n <= 8; n++) {
      CLIENTW c = MakeClient(n, noms[n - 5], "Jean");
      if (n == 6) c.archive = 'A';
      Insert(c);
      // Patient 7 gets no family list because the browse test presses 104 on it, and that button
      // is disabled for a head.
      if (n != 7) InsertClients2(n);
    }
  }
  std::string Ligne(HWND d, int id, int i)
  {
    char t[300] = "";
    SendDlgItemMessageA(d, id, LB_GETTEXT, i, (LPARAM)t);
    return t;
  }
  // LB_GETITEMHEIGHT takes the item index into account just for owner-drawn lists of variable
  // height; the display word must therefore be seen on more than one item.
  int HauteurItem(int i) { return (int)SendDlgItemMessageA(dlg_, IDC_FAM_LISTE, LB_GETITEMHEIGHT, i, 0); }
  HWND dlg_ = NULL;
};

// Button states as 0 or 1. Etat and the tables fill this by position, so the order of the fields
// must change in all of them together.
struct Boutons {
  int detache, changePayeur, clients2, rendPayeur, ok;
};
Boutons Etat(HWND dlg)
{
  return {GuiIsEnabled(dlg, IDC_FAM_DETACHE), GuiIsEnabled(dlg, IDC_FAM_CHANGE_PAYEUR),
          GuiIsEnabled(dlg, IDC_FAM_CLIENTS2), GuiIsEnabled(dlg, IDC_FAM_REND_PAYEUR), GuiIsEnabled(dlg, IDOK)};
}

TEST_F(FamilleTest, ListeLePayeurEnTeteEtLesMembres)
{
  Famille();
  // Opened on a member, not on the payer: the list must still start from patient 1.
  HWND dlg = Ouvre(2);
  ASSERT_EQ(4, GuiItemCount(dlg, IDC_FAM_LISTE));
  const int32_t attendus[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; i++) EXPECT_EQ(attendus[i], MembreFamilleAt(dlg, i)->numero) << i;
  // Item 2 is patient 3. The family list shows an archived member, while the browses skip one.
  EXPECT_EQ(1, MembreFamilleAt(dlg, 2)->archive);
  EXPECT_EQ(1, MembreFamilleAt(dlg, 0)->teteClients2);
  EXPECT_EQ(2, NumPatientCourant()) << "the patient current before is current again";
  // Patient 2 is current, yet the name shown is that of patient 1, the payer at the head of the
  // list.
  EXPECT_EQ(std::string("M BERNARD LOUIS"), GuiText(dlg, IDC_FAM_NOM));

  struct Cas {
    int item;
    Boutons b;
  } kCases[] = {
      {0, {0, 0, 0, 0, 1}},   /* the payer: neither detached nor made payer; a CLIENTS2 head */
      {1, {1, 0, 1, 1, 1}},
  };
  for (const Cas &k : kCases) {
    // The enable rules depend on the selected item, so the states are read after each selection.
    GuiSelect(dlg, IDC_FAM_LISTE, k.item);
    const Boutons b = Etat(dlg);
    EXPECT_EQ(k.b.detache, b.detache) << k.item;
    EXPECT_EQ(k.b.changePayeur, b.changePayeur) << k.item;
    EXPECT_EQ(k.b.clients2, b.clients2) << k.item;
    EXPECT_EQ(k.b.rendPayeur, b.rendPayeur) << k.item;
    EXPECT_EQ(k.b.ok, b.ok) << k.item;
  }
  GuiSaveScreenshot(dlg, "famille-108");

  /* The item heights follow the display word, before and after each toggle. */
  const int h = HauteurLigne();
  // An item is a number of text lines plus 4 pixels. With a line of 16 pixels the default word
  // gives 5 * 16 + 4 = 84, then 68 without the role, then 52 with the word at 0.
  EXPECT_EQ(5 * h + 4, HauteurItem(3));
  GuiClick(dlg, IDC_FAM_ROLE);
  EXPECT_EQ(5, GetVueFamille());
  EXPECT_EQ(4 * h + 4, HauteurItem(0));
  EXPECT_EQ(4 * h + 4, HauteurItem(3));
  // Two clicks take the word from 5 to 0, but the height loses one line between them, from 4 to 3.
  GuiClick(dlg, IDC_FAM_NAISSANCE);
  GuiClick(dlg, IDC_FAM_ADRESSE);
  EXPECT_EQ(0, GetVueFamille());
  EXPECT_EQ(3 * h + 4, HauteurItem(2));
  RemplitListeFamille(dlg);
  EXPECT_EQ(3 * h + 4, HauteurItem(1)) << "a refill keeps the word's height";
  GuiSaveScreenshot(dlg, "famille-108-vue-0");

  /* The sub-dialogs, looked at and cancelled: nothing changes. */
  GuiSelect(dlg, IDC_FAM_LISTE, 1);
  // The expectation is queued before the click that opens the sub-dialog. The last argument is the
  // command that ends it after the callback; 0 is passed where the callback presses the closing
  // button itself.
  DialogScript_Expect(IDD_CONFIRME_FAMILLE, [](HWND d) {
    EXPECT_EQ(std::string("M BERNARD ANNE"), GuiText(d, IDC_CNF_NOM));
    GuiSaveScreenshot(d, "famille-139");
  }, IDCANCEL);
  GuiClick(dlg, IDC_FAM_DETACHE);
  DialogScript_Expect(IDD_CHOIX_PAYEUR_CLIENTS2, [](HWND d) { GuiSaveScreenshot(d, "famille-250"); }, IDCANCEL);
  GuiClick(dlg, IDC_FAM_CLIENTS2);
  DialogScript_Expect(IDD_AJOUT_MEMBRES, [](HWND d) { GuiSaveScreenshot(d, "famille-251"); }, IDCANCEL);
  GuiClick(dlg, IDC_FAM_AJOUTE);
  CLIENTW membre;
  // Read back from the file, so that a change written in spite of Cancel would show.
  ASSERT_EQ(1, ReadStored(2, &membre));
  EXPECT_EQ(1, membre.payeur);

  /* OK opens the selected member's form: it becomes current. */
  GuiSelect(dlg, IDC_FAM_LISTE, 3);
  GuiClick(dlg, IDOK);
  EXPECT_EQ(4, NumPatientCourant());
}

TEST_F(FamilleTest, UnPayeurHorsDuFichierEnPremiereLigne)
{
  Insert(5, "PETIT", "Jean");
  char bloc[PAYEUR_BLOC_SIZE], index[INDEX_PAYEUR_SIZE];
  // The fields have fixed places, padded with blanks and without a terminator. The title goes at
  // 4, the name at 7 and the first name at 27, which the list joins as "M GRAND Paul".
  memset(bloc, ' ', sizeof bloc);
  memset(index, ' ', sizeof index);
  memcpy(bloc + 4, "M  ", 3), memcpy(bloc + 7, "GRAND", 5), memcpy(bloc + 27, "Paul", 4);
  ASSERT_EQ(1, rend_nonpayeur_horsfichier(5, bloc, index));
  HWND dlg = Ouvre(5);
  ASSERT_EQ(2, GuiItemCount(dlg, IDC_FAM_LISTE));
  const MembreFamille *m = MembreFamilleAt(dlg, 0);
  // A payer outside the file has no patient number: 0 stands for it, with dashes as the dossier
  // and no amounts.
  EXPECT_EQ(0, m->numero);
  EXPECT_EQ(std::string("------"), m->dossier);
  EXPECT_EQ(std::string("M GRAND Paul"), m->nom);
  for (int k = 0; k < 8; k++) EXPECT_EQ(0, m->montants[k]);
  EXPECT_EQ(5, MembreFamilleAt(dlg, 1)->numero);
  // Nothing has been selected by the test: these are the states the dialog opens with.
  const Boutons b = Etat(dlg);
  EXPECT_EQ(0, b.detache);
  EXPECT_EQ(0, b.rendPayeur);
  EXPECT_EQ(0, b.ok);
  EXPECT_EQ(1, b.changePayeur) << "one listed patient with a number";
  GuiSaveScreenshot(dlg, "famille-108-hors-fichier");
}

/* Command 105's change: the new payer first, then every other place. */
TEST_F(FamilleTest, RendPayeurDeLaFamilleEntierOuPasDuTout)
{
  Famille();
  // Indexed by patient number, so slot 0 stays unused.
  CLIENTW avant[5];
  for (int32_t n = 1; n <= 4; n++) ASSERT_EQ(1, ReadStored(n, &avant[n]));
  HANDLE h = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  // Opened with share mode 0, the file could not be opened by anyone else until this handle is
  // closed.
  CloseHandle(h);

  /* The third write of a record fails: its dossier turns into another's. */
  static int ecritures;
  ecritures = 0;
  GetPatientsState()->apresIndex = [] {
    // Equality, not "from the third on": the writes that put the records back must go through.
    if (++ecritures == 3) memcpy(ClientCourant()->dossier, "     1", 6);
  };
  // Queued for the message of the failed run; the second run gets no answer because it should ask
  // nothing.
  QxMsgScript_Answer(IDOK);
  // Patient numbers, not list positions. In the call, the first 3 is the new payer's number and
  // the last 3 is the count of this array.
  const int32_t places[3] = {1, 2, 4};
  EXPECT_EQ(0, RendPayeurDeLaFamille(3, places, 3));
  // Shows that the spoilt write was reached; an earlier refusal would also return 0 and leave the
  // records as they were.
  EXPECT_GE(ecritures, 3);
  for (int32_t n = 1; n <= 4; n++) {
    CLIENTW c;
    ASSERT_EQ(1, ReadStored(n, &c));
    // The whole record is compared, so a field left half undone shows as well as a wrong payer.
    EXPECT_TRUE(SameBytes(&avant[n], &c, sizeof c)) << "patient " << n << " as before";
  }

  GetPatientsState()->apresIndex = NULL;
  // The same call now succeeds from the restored records. Patient 3 is archived and still becomes
  // payer, its own included.
  EXPECT_EQ(1, RendPayeurDeLaFamille(3, places, 3));
  for (int32_t n = 1; n <= 4; n++) {
    CLIENTW c;
    ASSERT_EQ(1, ReadStored(n, &c));
    EXPECT_EQ(3, c.payeur) << n;
  }
}

/* Dialog 138 with a payer of the file, then 140's answer as a table. */
TEST_F(FamilleTest, ChoixDuPayeurEtSesOptions)
{
  Insert(1, "BERNARD", "Louis");
  struct Cas {
    bool adresse, telephones, ok;
    int32_t payeur;
  } kCases[] = {
      {true, true, true, 1},
      {false, true, true, 1},
      {false, false, true, 1},
      {true, true, false, 7},   /* Cancel: nothing written */
  };
  for (const Cas &k : kCases) {
    // An accepted row rewrites patient 7, so each row starts from cleared state and its own
    // directory. The row's index, got from its address, names the directory; k must stay a
    // reference for that.
    ResetPatientsState();
    BtrLibReset();
    dir_ = FreshDataDir((std::string("FamilleChoix-") + std::to_string(&k - kCases)).c_str());
    Vizova_SetDataDir(dir_.c_str());
    Insert(1, "BERNARD", "Louis");
    CLIENTW p = MakeClient(7, "THOMAS", "Eva");
    // Values of the patient's own, so that the checks below can tell a kept field from a replaced
    // one.
    PUT(p.adresse1, "3 place Bellecour");
    PUT(p.telephone1, "0478000007");
    Insert(p);
    // Dialog 138 works on the current patient, which must be loaded before it opens.
    ASSERT_EQ(7, LoadPatientCourant(7));
    HWND d = GuiOpenDialog(IDD_CHOIX_PAYEUR, ChoixPayeur_DlgProc);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0, GuiIsEnabled(d, IDC_CHP_OK));
    EXPECT_EQ(0, GuiIsEnabled(d, IDC_CHP_NOM_TROUVE));
    // The beginning of a name is enough: the search runs as the text changes, and a hit is what
    // enables OK.
    GuiSetText(d, IDC_CHP_NOM, "BERN");
    EXPECT_EQ(std::string("BERNARD"), GuiText(d, IDC_CHP_NOM_TROUVE));
    EXPECT_EQ(1, GuiIsEnabled(d, IDC_CHP_OK));
    if (&k == kCases) GuiSaveScreenshot(d, "famille-138");
    DialogScript_Expect(IDD_CONFIRME_RATTACHEMENT, [k](HWND c) {
      EXPECT_EQ(1, GuiIsChecked(c, IDC_CNR_ADRESSE));
      EXPECT_EQ(1, GuiIsChecked(c, IDC_CNR_TELEPHONES));
      EXPECT_EQ(0, GuiIsVisible(c, IDC_CNR_HORS_FICHIER));
      // Both boxes start ticked, so one click means "do not keep".
      if (!k.adresse) GuiClick(c, IDC_CNR_ADRESSE);
      if (!k.telephones) GuiClick(c, IDC_CNR_TELEPHONES);
      GuiSaveScreenshot(c, "famille-140");
      GuiClick(c, k.ok ? IDOK : IDCANCEL);
    }, 0);
    GuiClick(d, IDC_CHP_OK);
    GuiClose(d);
    CLIENTW c;
    ASSERT_EQ(1, ReadStored(7, &c));
    // After Cancel the patient is still its own payer, 7.
    EXPECT_EQ(k.payeur, c.payeur);
    // Kept if the box stayed ticked or 140 was cancelled. In row 1 the address is unticked and OK
    // pressed: false || false, so the address must differ, while the telephone must be the same.
    EXPECT_EQ(k.adresse || !k.ok, memcmp(c.adresse1, p.adresse1, sizeof c.adresse1) == 0);
    EXPECT_EQ(k.telephones || !k.ok, memcmp(c.telephone1, p.telephone1, sizeof c.telephone1) == 0);
  }
}

/* A payer outside the file: 140 shows no keep boxes. */
TEST_F(FamilleTest, ChoixDUnPayeurHorsDuFichier)
{
  Insert(7, "THOMAS", "Eva");
  ASSERT_EQ(7, LoadPatientCourant(7));
  HWND d = GuiOpenDialog(IDD_CHOIX_PAYEUR, ChoixPayeur_DlgProc);
  // Swaps the two name fields: the search field is closed and the result field opens for typing.
  GuiClick(d, IDC_CHP_DANS_FICHIER);
  EXPECT_EQ(1, GuiIsEnabled(d, IDC_CHP_NOM_TROUVE));
  EXPECT_EQ(0, GuiIsEnabled(d, IDC_CHP_NOM));
  GuiSetText(d, IDC_CHP_CIVILITE, "M");
  GuiSetText(d, IDC_CHP_NOM_TROUVE, "GRAND");
  GuiSetText(d, IDC_CHP_PRENOM_TROUVE, "Paul");
  DialogScript_Expect(IDD_CONFIRME_RATTACHEMENT, [](HWND c) {
    EXPECT_EQ(0, GuiIsVisible(c, IDC_CNR_ADRESSE));
    EXPECT_EQ(0, GuiIsVisible(c, IDC_CNR_TELEPHONES));
    EXPECT_EQ(std::string("M GRAND Paul"), GuiText(c, IDC_CNR_PAYEUR));
    GuiSaveScreenshot(c, "famille-140-hors-fichier");
    GuiClick(c, IDOK);
  }, 0);
  GuiClick(d, IDC_CHP_OK);
  GuiClose(d);
  CLIENTW c;
  ASSERT_EQ(1, ReadStored(7, &c));
  // The number 0 marks a payer outside the file; the name is then kept in the patient's own
  // record.
  EXPECT_EQ(0, c.payeur);
  EXPECT_EQ(0, memcmp(c.payeurNom, "GRAND", 5));
}

/* Command 104 on a member: dialog 250 attaches it to the family list of the
 * head found by name (OK), or makes it a head of its own (146); the patient
 * current before is current again and the list is refilled. */
TEST_F(FamilleTest, ListeClients2DUnMembre)
{
  Famille();
  // A quality other than "00" keeps patients 2 and 4 from being heads, so 104 is open to them.
  InsertClients2(2, "12");
  InsertClients2(4, "12");
  HWND dlg = Ouvre(2);
  GuiSelect(dlg, IDC_FAM_LISTE, 1);
  DialogScript_Expect(IDD_CHOIX_PAYEUR_CLIENTS2, [](HWND d) {
    EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_PATIENT).find("BERNARD")) << "the member's name";
    EXPECT_EQ(0, GuiIsEnabled(d, IDOK));
    EXPECT_EQ(1, GuiIsEnabled(d, IDC_CH2_CHEF)) << "the member heads no family list";
    GuiSetText(d, IDC_CHP_NOM, "BERN");
    EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("BERNARD"));
    EXPECT_NE("", GuiText(d, IDC_CH2_QUALITE)) << "the head's quality";
    EXPECT_EQ(1, GuiIsEnabled(d, IDOK));
    GuiClick(d, IDOK);
  }, 0);
  GuiClick(dlg, IDC_FAM_CLIENTS2);
  EXPECT_EQ(2, NumPatientCourant());
  // Slot 0 names the head, in the member's record and in the head's own; the members follow from
  // slot 1.
  EXPECT_EQ(1, StoredC2(2).famille[0]);
  EXPECT_EQ(1, StoredC2(1).famille[0]);
  EXPECT_EQ(2, StoredC2(1).famille[1]);
  ASSERT_EQ(4, GuiItemCount(dlg, IDC_FAM_LISTE));
  EXPECT_EQ(1, MembreFamilleAt(dlg, 1)->payeurClients2) << "the list was refilled";
  EXPECT_EQ(1, MembreFamilleAt(dlg, 0)->aMembres);
  EXPECT_EQ(2, MembreFamilleAt(dlg, 0)->membres[0]);

  /* 146: member 4 heads a family list of its own. */
  GuiSelect(dlg, IDC_FAM_LISTE, 3);
  ASSERT_EQ(1, GuiIsEnabled(dlg, IDC_FAM_CLIENTS2));
  DialogScript_Expect(IDD_CHOIX_PAYEUR_CLIENTS2, [](HWND d) { GuiClick(d, IDC_CH2_CHEF); }, 0);
  GuiClick(dlg, IDC_FAM_CLIENTS2);
  EXPECT_EQ(2, NumPatientCourant());
  EXPECT_EQ(0, memcmp(StoredC2(4).qualite, "00", 2));
  EXPECT_EQ(2, StoredC2(1).famille[1]) << "the other list is untouched";
  ASSERT_EQ(4, MembreFamilleAt(dlg, 3)->numero);
  EXPECT_EQ(1, MembreFamilleAt(dlg, 3)->teteClients2);
  // Selected again because the list was refilled, so that the button follows the new head.
  GuiSelect(dlg, IDC_FAM_LISTE, 3);
  EXPECT_EQ(0, GuiIsEnabled(dlg, IDC_FAM_CLIENTS2)) << "a head has no 104";
}

/* Command 106: dialog 251 lists the head's family-list members outside the
 * family; a free patient found by name joins the family and the head's list. */
TEST_F(FamilleTest, AjoutDeMembres)
{
  Insert(1, "BERNARD", "Louis");
  Insert(2, "BERNARD", "Anne");
  ASSERT_EQ(1, rend_nonpayeur(2, 1, TRUE, TRUE));
  Insert(6, "DURAND", "Paul");
  InsertClients2(6);
  Insert(8, "PETIT", "Jean");
  InsertClients2(8, "12");
  // The list of head 1 holds itself and 6. Patient 6 is still its own payer, hence outside the
  // family, and is what 251 should offer.
  InsertClients2(1, "00", {1, 6});
  HWND dlg = Ouvre(2);
  ASSERT_EQ(2, GuiItemCount(dlg, IDC_FAM_LISTE));
  DialogScript_Expect(IDD_AJOUT_MEMBRES, [this](HWND d) {
    ASSERT_EQ(1, GuiItemCount(d, IDC_AJM_LISTE)) << "only the member outside the family";
    EXPECT_EQ(std::string("6     \tM DURAND Paul"), Ligne(d, IDC_AJM_LISTE, 0));
    EXPECT_EQ(1, GuiIsVisible(d, IDC_AJM_LISTE));
    GuiSelect(d, IDC_AJM_LISTE, 0);
    EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("DURAND")) << "found by its dossier";
    // A new search replaces the patient picked from the list; OK takes the last one found, 8 and
    // not 6.
    GuiSetText(d, IDC_CHP_NOM, "PET");
    EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("PETIT"));
    EXPECT_EQ(1, GuiIsEnabled(d, IDOK));
    GuiSaveScreenshot(d, "famille-251-liste");
    GuiClick(d, IDOK);
  }, 0);
  GuiClick(dlg, IDC_FAM_AJOUTE);
  CLIENTW c;
  ASSERT_EQ(1, ReadStored(8, &c));
  // The dialog was opened on patient 2, but the newcomer gets the family's payer, 1.
  EXPECT_EQ(1, c.payeur);
  tag_clie3Indx e;
  // The payer is held in the index entry as well as in the record, and the two must agree.
  ASSERT_EQ(1, ReadStoredEntry(8, &e));
  EXPECT_EQ(1, e.payeur);
  EXPECT_EQ(1, StoredC2(8).famille[0]);
  const CLIENTW2 tete = StoredC2(1);
  // Patient 6 keeps slot 1 and the newcomer takes the next free one, slot 2.
  EXPECT_EQ(6, tete.famille[1]);
  EXPECT_EQ(8, tete.famille[2]);
  ASSERT_EQ(3, GuiItemCount(dlg, IDC_FAM_LISTE)) << "the list was refilled";
  EXPECT_EQ(8, MembreFamilleAt(dlg, 2)->numero);

  /* Without a head with room in the family, list 103 is hidden. */
  Insert(9, "ROUX", "Léa");
  InsertClients2(9, "12");
  ASSERT_EQ(9, LoadPatientCourant(9));
  HWND seul = GuiOpenDialog(IDD_AJOUT_MEMBRES, AjoutMembres_DlgProc, 9);
  ASSERT_NE(nullptr, seul);
  EXPECT_EQ(0, GuiIsVisible(seul, IDC_AJM_LISTE));
  EXPECT_EQ(0, GuiIsVisible(seul, IDC_AJM_LIB));
  // This dialog is not in dlg_, so TearDown would not close it.
  GuiClose(seul);
}

/* The browse buttons of 138, 250 and 251 skip the archived patient, both ways
 * (and the patient itself, the family's first for 251). */
TEST_F(FamilleTest, LesParcoursSautentLesArchives)
{
  Parcours();
  HWND dlg = Ouvre(7);
  struct Cas {
    int commande;
    UINT modele;
  } kCases[] = {
      {IDC_FAM_CHANGE_PAYEUR, IDD_CHOIX_PAYEUR},
      {IDC_FAM_CLIENTS2, IDD_CHOIX_PAYEUR_CLIENTS2},
      {IDC_FAM_AJOUTE, IDD_AJOUT_MEMBRES},
  };
  for (const Cas &k : kCases) {
    DialogScript_Expect(k.modele, [k](HWND d) {
      // From 7, next is 8. Back from 8 passes 7, the patient itself, and 6, archived, to reach 5.
      // Next from 5 passes 6 and 7 again and returns to 8.
      GuiClick(d, IDC_CHP_SUIVANT);
      EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("DUPONT")) << k.modele;
      GuiClick(d, IDC_CHP_PRECEDENT);
      EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("ALBERT")) << k.modele;
      GuiClick(d, IDC_CHP_SUIVANT);
      EXPECT_NE(std::string::npos, GuiText(d, IDC_CHP_NOM_TROUVE).find("DUPONT")) << k.modele;
    }, IDCANCEL);
    // Selected again for each row, as the commands act on the selected member.
    GuiSelect(dlg, IDC_FAM_LISTE, 0);
    GuiClick(dlg, k.commande);
  }
  CLIENTW c;
  ASSERT_EQ(1, ReadStored(7, &c));
  EXPECT_EQ(7, c.payeur) << "nothing chosen";
}

/* Command 102 through the family dialog: a payer in the file or outside it,
 * 140 answering OK or Cancel; the list refilled around the patient. */
TEST_F(FamilleTest, ChangementDePayeurDepuisLaFamille)
{
  // The number of items and the first one's number tell the outcome: payer 1 then 7, payer 0 then
  // 7, or 7 alone when 140 is cancelled.
  struct Cas {
    bool dansFichier, ok;
    int items;
    int32_t payeur, premier;
  } kCases[] = {
      {true, true, 2, 1, 1},
      {true, false, 1, 7, 7},
      {false, true, 2, 0, 0},
      {false, false, 1, 7, 7},
  };
  for (const Cas &k : kCases) {
    // The last row's dialog must go before the state it uses is reset. Clearing dlg_ keeps
    // TearDown from closing it a second time if the row stops early.
    if (dlg_) GuiClose(dlg_), dlg_ = NULL;
    ResetPatientsState();
    BtrLibReset();
    dir_ = FreshDataDir((std::string("FamillePayeur-") + std::to_string(&k - kCases)).c_str());
    Vizova_SetDataDir(dir_.c_str());
    Insert(1, "BERNARD", "Louis");
    Insert(7, "THOMAS", "Eva");
    HWND dlg = Ouvre(7);
    ASSERT_EQ(1, GuiItemCount(dlg, IDC_FAM_LISTE));
    ASSERT_EQ(1, GuiIsEnabled(dlg, IDC_FAM_CHANGE_PAYEUR));
    DialogScript_Expect(IDD_CHOIX_PAYEUR, [k](HWND d) {
      if (k.dansFichier) {
        GuiSetText(d, IDC_CHP_NOM, "BERN");
      } else {
        GuiClick(d, IDC_CHP_DANS_FICHIER);
        GuiSetText(d, IDC_CHP_CIVILITE, "M");
        GuiSetText(d, IDC_CHP_NOM_TROUVE, "GRAND");
        GuiSetText(d, IDC_CHP_PRENOM_TROUVE, "Paul");
      }
      // Queued from inside the callback of 138, because 140 opens during the click on its OK
      // button just below.
      DialogScript_Expect(IDD_CONFIRME_RATTACHEMENT, [k](HWND c) {
        EXPECT_EQ(k.dansFichier ? 1 : 0, GuiIsVisible(c, IDC_CNR_ADRESSE));
        EXPECT_EQ(k.dansFichier ? 0 : 1, GuiIsVisible(c, IDC_CNR_HORS_FICHIER));
        GuiClick(c, k.ok ? IDOK : IDCANCEL);
      }, 0);
      GuiClick(d, IDC_CHP_OK);
    }, IDCANCEL);
    GuiClick(dlg, IDC_FAM_CHANGE_PAYEUR);
    const int i = (int)(&k - kCases);
    EXPECT_EQ(7, NumPatientCourant()) << i;
    CLIENTW c;
    ASSERT_EQ(1, ReadStored(7, &c));
    EXPECT_EQ(k.payeur, c.payeur) << i;
    // The name is written into the record in one row of the four: outside the file and accepted.
    EXPECT_EQ(!k.dansFichier && k.ok, memcmp(c.payeurNom, "GRAND", 5) == 0) << i;
    ASSERT_EQ(k.items, GuiItemCount(dlg, IDC_FAM_LISTE)) << i;
    EXPECT_EQ(k.premier, MembreFamilleAt(dlg, 0)->numero) << i;
    EXPECT_EQ(!k.dansFichier && k.ok, std::string("------") == MembreFamilleAt(dlg, 0)->dossier) << i;
    // The patient comes after its payer, in the last item; with a single item that is also the
    // first.
    EXPECT_EQ(7, MembreFamilleAt(dlg, k.items - 1)->numero) << i;
  }
}

}  // namespace
