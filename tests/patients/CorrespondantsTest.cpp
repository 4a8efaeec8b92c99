/* The correspondents: the file and its conversion from the older one, the
 * link file built from the patients' slots, the e-mail menu, and dialogs
 * 109 and 110 driven as a user would. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/frame/DialogScript.h"
#include "C/patients/ClientFile.h"
#include "C/patients/CorrespondantsDlg.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"
#include "C/frame/Clock.h"
#include "C/frame/ImpModule.h"
#include "maker/DADODOR/DADODOR.h"
#include "tests/frame/fakeimp/FakeImpModule.h"
#include "res/PatientFileIds.h"
#include "res/PatientsIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Fills a fixed-width field: blanks up to n and no terminator. A longer text is cut at n, so
// "MEDECIN" put in a field of 6 becomes "MEDECI".
void Put(char *field, size_t n, const char *text)
{
  memset(field, ' ', n);
  memcpy(field, text, strnlen(text, n));
}
// Takes the width from sizeof, so f must be an array member; with a pointer only the pointer's
// size would be filled.
#define PUTF(f, t) Put(f, sizeof f, t)

/* A field without its blanks and NULs at the end. */
std::string Champ(const char *p, size_t n)
{
  // strnlen stops at the first NUL or at n, since a full field has no terminator.
  std::string s(p, strnlen(p, n));
  while (!s.empty() && (unsigned char)s.back() <= ' ') s.pop_back();
  return s;
}
// Deduces the width from the array, so a caller cannot pass a wrong one.
template <size_t N> std::string Champ(const char (&f)[N]) { return Champ(f, N); }

// Builds a record whose text fields set here are padded with blanks, while the fields not set stay
// NUL. Tests that compare whole records rely on that difference being exact.
CORRESPW Corr(int32_t n, const char *categorie, const char *nom, const char *prenom, const char *email = "")
{
  CORRESPW c;
  memset(&c, 0, sizeof c);
  c.numero = n;
  PUTF(c.categorie, categorie);
  PUTF(c.civilite, "DR");
  PUTF(c.nom, nom);
  PUTF(c.prenom, prenom);
  PUTF(c.ville, "LYON");
  PUTF(c.email, email);
  return c;
}

// Inserts directly into the file, without the dialog's numbering. A failed assertion leaves only
// this helper, and the test itself goes on.
void InsereCorr(const CORRESPW &c)
{
  BtrCorr t(NULL);
  ASSERT_EQ(B_OK, t.Open(0, 1));
  memcpy(t.pRec, &c, sizeof c);
  t.RecLen = sizeof c;
  ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
}

// Looks a correspondent up by number, through the first key, whose value is the four bytes put in
// KeyBuf. Returns 0 and leaves out untouched when the file does not open or the number is absent.
int LitCorr(int32_t n, CORRESPW *out)
{
  BtrCorr t(NULL);
  if (t.Open(0, 1) != B_OK) return 0;
  memcpy(t.KeyBuf, &n, 4);
  if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return 0;
  memcpy(out, t.pRec, sizeof *out);
  return 1;
}

// Lists the numbers in the order of the first key, which is ascending. Any status other than B_OK
// ends the walk, and a file that does not open gives an empty list.
std::vector<int32_t> Numeros(void)
{
  std::vector<int32_t> v;
  BtrCorr t(NULL);
  if (t.Open(0, 1) != B_OK) return v;
  int st = t.Index(B_GET_FIRST, 0, 0);
  while (st == B_OK) {
    v.push_back(((CORRESPW *)t.pRec)->numero);
    st = t.Index(B_GET_NEXT, 0, 0);
  }
  return v;
}

/* The older file, created with the old class's layout. */
const BtrFileSpec kOldCree = {BtrCorrOld::Spec.fileName, sizeof(CORRESPOLDW), 0, 1, BtrCorrOld::Spec.keyCount,
                              BtrCorrOld::Spec.keys};
// Writes a record of the older layout from a current one, so that a test can describe both files
// with the same structure.
void InsereAncien(const CORRESPW &c)
{
  BtrBase t(NULL, &kOldCree);
  ASSERT_EQ(B_OK, t.Open(0, 1));
  CORRESPOLDW o;
  // The older category has only 6 bytes, so the end of a longer one is lost here.
  memcpy(o.categorie, c.categorie, 6);
  // One copy fills numero and the reste behind it. It relies on the two being adjacent in the
  // older structure and on the fields after numero having the same layout in both.
  memcpy(&o.numero, &c.numero, 4 + sizeof o.reste);
  memcpy(t.pRec, &o, sizeof o);
  t.RecLen = sizeof o;
  ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
}

// Counts a patient's links by walking the whole file, and returns -1 when it does not open, so
// that 0 really means no link. Links found are appended to out, which is not emptied first.
int LiensPatient(int32_t patient, std::vector<CORRCLIW> *out = NULL)
{
  BtrCorrCli t(NULL);
  if (t.Open(0, 1) != B_OK) return -1;
  int n = 0;
  int st = t.Index(B_GET_FIRST, 0, 0);
  while (st == B_OK) {
    const CORRCLIW *l = (const CORRCLIW *)t.pRec;
    if (l->patient == patient) {
      n++;
      // The link is copied, because the next read overwrites the buffer that l points to.
      if (out) out->push_back(*l);
    }
    st = t.Index(B_GET_NEXT, 0, 0);
  }
  return n;
}

// Prepares the patient data folder through its base class and keeps the correspondents' shared
// state from passing between tests: the history is forgotten at the start, and both files are
// closed at the end.
class CorrespondantsTest : public PatientDataTest {
protected:
  void SetUp() override
  {
    PatientDataTest::SetUp();
    Dadodor_OublieHistorique();
  }
  void TearDown() override
  {
    // The files are closed before the base class takes its setup down, while what they depend on
    // still exists.
    CloseCorrespondantFile();
    CloseCorrespondantLinks();
    PatientDataTest::TearDown();
  }
  // Stores a patient whose slots hold only numbers, in the order given; names and titles in the
  // slots stay empty. A 0 leaves its slot free, so {0, 99} fills the second one. The list must not
  // be longer than corresp.
  CLIENTW Patient(int32_t n, std::initializer_list<int32_t> slots)
  {
    CLIENTW c = MakeClient(n, "DURAND", "Claire", NULL);
    int i = 0;
    for (int32_t s : slots) c.corresp[i++].numero = s;
    InsertPatientFixture(c);
    return c;
  }
};

}  // namespace

// The conversion takes two openings: the first copies the records and leaves the older file in
// place, the second renames that file. Numbers are kept, because patients' slots refer to them.
TEST_F(CorrespondantsTest, AnOldFileAloneIsConvertedThenRenamedAtTheNextOpening)
{
  CORRESPW a = Corr(3, "MEDECIN", "MARTIN", "Paul", "p@x.fr");
  PUTF(a.libre1, "Ligne un");
  InsereAncien(a);
  InsereAncien(Corr(5, "LABO", "PROTHESE", "Labo"));
  ASSERT_EQ(1, OpenCorrespondantFile());
  CloseCorrespondantFile();
  CORRESPW lu;
  ASSERT_TRUE(LitCorr(3, &lu));
  CORRESPW attendu = a;
  // The older file held 6 bytes of category, so "MEDECIN" returns as "MEDECI" followed by NULs,
  // not by blanks.
  memset(attendu.categorie, 0, sizeof attendu.categorie);
  memcpy(attendu.categorie, "MEDECI", 6);
  EXPECT_TRUE(SameBytes(&attendu, &lu, sizeof lu));
  EXPECT_EQ((std::vector<int32_t>{3, 5}), Numeros());
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "CORR6.DAT").c_str())) << "kept until the next opening";

  ASSERT_EQ(1, OpenCorrespondantFile());
  CloseCorrespondantFile();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "CORR6.DAT").c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "CORR6OLD.DAT").c_str()));
  // The second opening must not bring the records in again.
  EXPECT_EQ((std::vector<int32_t>{3, 5}), Numeros());
}

// Here the current file already has the records, so opening it only completes their free lines
// from the older file. Unlike the conversion, a single opening is enough for the older file to be
// renamed.
TEST_F(CorrespondantsTest, TheFreeLinesOfTheOldFileFillOnlyEmptyOnes)
{
  struct Case {
    const char *nouvelle, *ancienne, *apres;
  } cases[] = {
      {"", "Ancienne", "Ancienne"},
      {"Garde", "Ancienne", "Garde"},
      {"", "", ""},
  };
  int32_t n = 1;
  for (const Case &c : cases) {
    CORRESPW neuf = Corr(n, "MEDECIN", "NOM", "Pre");
    PUTF(neuf.libre1, c.nouvelle);
    InsereCorr(neuf);
    // Same number in both files: that is how the two records are matched.
    CORRESPW vieux = neuf;
    PUTF(vieux.libre1, c.ancienne);
    PUTF(vieux.libre2, "Deux");
    InsereAncien(vieux);
    n++;
  }
  ASSERT_EQ(1, OpenCorrespondantFile());
  CloseCorrespondantFile();
  for (int i = 0; i < 3; i++) {
    CORRESPW lu;
    ASSERT_TRUE(LitCorr(i + 1, &lu));
    // A line of blanks counts as empty and takes the older text, while "Garde" stays.
    EXPECT_EQ(cases[i].apres, Champ(lu.libre1)) << i;
  }
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "CORR6OLD.DAT").c_str()));
}

// Opening an empty link file fills it from the patients' slots, one link for each slot with a
// number. Once it holds links it is left alone, even if a patient has none in it.
TEST_F(CorrespondantsTest, TheLinkFileIsBuiltFromTheSlotsOnlyWhenEmpty)
{
  // Patient 1 gives two links, as its 0 is skipped, and patient 2 gives one.
  Patient(1, {4, 0, 9});
  Patient(2, {0, 0, 0, 4});
  ASSERT_EQ(1, OpenCorrespondantLinks());
  CloseCorrespondantLinks();
  std::vector<CORRCLIW> l;
  EXPECT_EQ(2, LiensPatient(1, &l));
  EXPECT_EQ(1, LiensPatient(2));
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(4, l[0].slot.numero);
  CORRCLIW z;
  memset(&z, 0, sizeof z);
  // A single comparison covers note, date and reserve, which must follow each other in the
  // structure. A link built from a slot has none of them.
  EXPECT_TRUE(SameBytes(z.note, l[0].note, sizeof z.note + sizeof z.date + sizeof z.reserve));

  Patient(3, {7});
  ASSERT_EQ(1, OpenCorrespondantLinks());
  CloseCorrespondantLinks();
  EXPECT_EQ(0, LiensPatient(3)) << "a file that holds links is not rebuilt";
}

// Slot by slot: 2 has no address, 1 has one, 0 is a free slot and 77 is not in the file. One item
// must remain, with the blanks around its address removed.
TEST_F(CorrespondantsTest, TheEmailMenuListsOnlyFilledSlotsWithAnAddress)
{
  InsereCorr(Corr(1, "MEDECIN", "AVEC", "Mail", "  avec@x.fr  "));
  InsereCorr(Corr(2, "MEDECIN", "SANS", "Mail"));
  Patient(8, {2, 1, 0, 77});
  HMENU menu = CreatePopupMenu();
  EXPECT_EQ(1, AppendMenuCorrespondants(menu));
  ASSERT_EQ(1, GetMenuItemCount(menu));
  char text[64];
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ("avec@x.fr", text);
  EXPECT_EQ(202u, GetMenuItemID(menu, 0));
  DestroyMenu(menu);
  EXPECT_TRUE(CorrespondantCourant() == NULL) << "the file is closed";
}

// The list box text carries the number behind the visible name, and the dialogs get it back from
// there, so the writing and the reading of that text must change together.
TEST_F(CorrespondantsTest, ListTextsAndSlotLabels)
{
  CORRESPW c = Corr(1234, "MEDECIN", "MARTIN", "Paul");
  const std::string t = TexteListeCorrespondant(c);
  // The name takes 41 characters: the 11 of "MARTIN Paul" and 30 blanks. Two tabs and the number
  // follow.
  EXPECT_EQ(std::string("MARTIN Paul") + std::string(30, ' ') + "\t\t1234", t);
  EXPECT_EQ(1234, NumeroListe(t.c_str()));
  // A text too short to hold a number gives 0, which is no correspondent.
  EXPECT_EQ(0, NumeroListe("court"));
  // The index counts from 0 and the label from 1. The ampersand makes the digit the keyboard
  // shortcut.
  EXPECT_EQ("  &1er correspondant:", LibelleSlotVide(0));
  EXPECT_EQ("  &3ème correspondant:", LibelleSlotVide(2));
  EXPECT_EQ(" DR  MARTIN Paul                ", TexteSlot(c));
}

namespace {

/* Dialog 110 of the tests, its list's texts. */
std::vector<std::string> Liste(HWND dlg)
{
  std::vector<std::string> v;
  HWND l = GetDlgItem(dlg, IDC_CORR_LISTE);
  for (int i = 0; i < (int)SendMessageA(l, LB_GETCOUNT, 0, 0); i++) {
    char t[128];
    SendMessageA(l, LB_GETTEXT, i, (LPARAM)t);
    // Keeps the 41 characters of the name column, without the tabs and the number.
    v.push_back(Champ(t, 41));
  }
  return v;
}

}  // namespace

// Creates, deletes and creates again through the dialog to show how numbers are chosen. The number
// of the last correspondent is given out again if it was deleted, whereas a gap lower down is not
// filled.
TEST_F(CorrespondantsTest, NewCorrespondantsTakeTheHighestNumberPlusOne)
{
  // The script is registered before the dialog is shown, because showing it does not return until
  // the dialog closes. IDCANCEL is how the script ends it.
  DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND dlg) {
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_CORR_LISTE)) << "an empty file opens in new mode";
    const char *noms[] = {"ALPHA", "BETA", "GAMMA"};
    for (const char *n : noms) {
      // On an empty file the dialog is already in new mode and the button is disabled, so it is
      // clicked only when it can be.
      if (GuiIsEnabled(dlg, IDC_CORRF_NOUVEAU)) GuiClick(dlg, IDC_CORRF_NOUVEAU);
      GuiSetText(dlg, IDC_CORR_NOM, n);
      GuiSetText(dlg, IDC_CORR_CATEGORIE, "LABO");
      ASSERT_TRUE(GuiIsEnabled(dlg, IDC_CORRF_ENREGISTRER));
      GuiClick(dlg, IDC_CORRF_ENREGISTRER);
    }
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}), Liste(dlg));
    /* GAMMA (3) deleted, then a new one: 3 again is the highest + 1. */
    SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 2, 0);
    // The answer is set before the click, since the question comes up and is answered while the
    // click is being handled.
    QxMsgScript_Answer(IDYES);
    GuiClick(dlg, IDC_CORRF_SUPPRIMER);
    EXPECT_NE(std::string::npos, GuiLastBox()->text.find("(GAMMA)"));
    // ALPHA, number 1, goes too. Only 2 is left, so DELTA gets 2 + 1 = 3 and not the free 1.
    SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 0, 0);
    QxMsgScript_Answer(IDYES);
    GuiClick(dlg, IDC_CORRF_SUPPRIMER);
    GuiClick(dlg, IDC_CORRF_NOUVEAU);
    GuiSetText(dlg, IDC_CORR_NOM, "DELTA");
    GuiClick(dlg, IDC_CORRF_ENREGISTRER);
  }, IDCANCEL);
  ShowFichierCorrespondants(NULL);
  EXPECT_EQ((std::vector<int32_t>{2, 3}), Numeros());
  CORRESPW lu;
  ASSERT_TRUE(LitCorr(3, &lu));
  EXPECT_EQ("DELTA", Champ(lu.nom));
}

// Changing the category of one correspondent offers to change it for the others that share it. The
// one being edited is renamed whatever the answer, and other categories are not touched.
TEST_F(CorrespondantsTest, ACategoryRenamedAsksToRenameItEverywhere)
{
  for (int answer : {IDYES, IDNO}) {
    // Each pass begins with a new file, so the renaming done after IDYES cannot help the IDNO
    // pass.
    BtrLibReset();
    DeleteFileA((dir_ + "corresp.dat").c_str());
    InsereCorr(Corr(1, "MEDECIN", "UN", "A"));
    InsereCorr(Corr(2, "MEDECIN", "DEUX", "B"));
    InsereCorr(Corr(3, "LABO", "TROIS", "C"));
    DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [answer](HWND dlg) {
      SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 2, 0); /* UN, in name order */
      // Selecting by message does not make a list box notify its parent, so the test sends the
      // notification a user's click would cause.
      SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_CORR_LISTE, LBN_SELCHANGE), 0);
      EXPECT_EQ("UN", GuiText(dlg, IDC_CORR_NOM));
      GuiClick(dlg, IDC_CORRF_MODIFIER);
      GuiSetText(dlg, IDC_CORR_CATEGORIE, "GENERALISTE");
      QxMsgScript_Answer(answer);
      GuiClick(dlg, IDC_CORRF_ENREGISTRER);
    }, IDCANCEL);
    ShowFichierCorrespondants(NULL);
    CORRESPW un, deux, trois;
    ASSERT_TRUE(LitCorr(1, &un) && LitCorr(2, &deux) && LitCorr(3, &trois));
    EXPECT_EQ("GENERALISTE", Champ(un.categorie));
    EXPECT_EQ(answer == IDYES ? "GENERALISTE" : "MEDECIN", Champ(deux.categorie)) << answer;
    EXPECT_EQ("LABO", Champ(trois.categorie));
  }
}

// The filter lists TOUS first, then each category once. Choosing a category shows the
// correspondents whose category begins with it, not only those that equal it.
TEST_F(CorrespondantsTest, TheFilterShowsOneCategoryAndTousAll)
{
  InsereCorr(Corr(1, "MEDECIN", "UN", "A"));
  InsereCorr(Corr(2, "LABO", "DEUX", "B"));
  InsereCorr(Corr(3, "MEDECIN GEN", "TROIS", "C"));
  DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND dlg) {
    EXPECT_EQ((std::vector<std::string>{"--- TOUS ---", "LABO", "MEDECIN", "MEDECIN GEN"}),
              GuiComboItems(GetDlgItem(dlg, IDC_CORR_FILTRE)));
    EXPECT_EQ(3u, Liste(dlg).size());
    // Index 2 is "MEDECIN", and TROIS, whose category is "MEDECIN GEN", is shown as well.
    GuiSelect(dlg, IDC_CORR_FILTRE, 2);
    EXPECT_EQ((std::vector<std::string>{"TROIS C", "UN A"}), Liste(dlg));
    GuiSelect(dlg, IDC_CORR_FILTRE, 0);
    EXPECT_EQ(3u, Liste(dlg).size());
  }, IDCANCEL);
  ShowFichierCorrespondants(NULL);
}

// Assigning a correspondent writes in two places, the patient's slot and the link file, and
// removing it clears both. The two dialogs below run on the same patient, the second starting from
// what the first stored.
TEST_F(CorrespondantsTest, ThePatientsDialogAssignsRemovesAndShowsDeletedSlots)
{
  InsereCorr(Corr(1, "MEDECIN", "UN", "Alain", "un@x.fr"));
  InsereCorr(Corr(2, "LABO", "DEUX", "Bea"));
  Patient(42, {0, 99});
  // Fixes the day, because assigning stamps the link with the current date.
  SetTestDate(2024, 6, 15, 10);
  DialogScript_Expect(IDD_CORRESPONDANTS_PATIENT, [](HWND dlg) {
    // Lets waiting messages be handled before the controls are read.
    GuiPump();
    EXPECT_EQ("  &2ème correspondant:", GuiText(dlg, IDC_CORR_SLOT1 + 1)) << "99 is no longer in the file";
    /* '2' typed in the list chooses the second slot. */
    SendMessageA(dlg, WM_VKEYTOITEM, MAKEWPARAM('2', 0), (LPARAM)GetDlgItem(dlg, IDC_CORR_LISTE));
    EXPECT_TRUE(GuiIsChecked(dlg, IDC_CORR_SLOT1 + 1));
    // The list is in name order, so index 1 is UN, although its number is 1 and DEUX's is 2.
    SendDlgItemMessageA(dlg, IDC_CORR_LISTE, LB_SETCURSEL, 1, 0); /* UN */
    // The note is typed before the assignment, which stores it in the link.
    GuiSetText(dlg, IDC_CORR_NOTE, "Adresse le patient");
    GuiClick(dlg, IDC_CORR_ATTRIBUER);
    GuiPump();
    EXPECT_EQ("MEDECIN", GuiText(dlg, IDC_CORR_SLOT1 + 1));
    EXPECT_EQ("15/06/2024", GuiText(dlg, IDC_CORR_DATE));
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_CORR_RETIRER));
  }, IDCANCEL);
  ShowCorrespondantsPatient(NULL);
  CLIENTW rec;
  ASSERT_TRUE(LitClientStocke(42, &rec));
  CorrespSlot attendu;
  // The slot is compared whole: text fields padded with blanks, and zeros for whatever is not set
  // here.
  memset(&attendu, 0, sizeof attendu);
  attendu.numero = 1;
  PUTF(attendu.civilite, "DR");
  PUTF(attendu.nom, "UN");
  PUTF(attendu.prenom, "Alain");
  EXPECT_TRUE(SameBytes(&attendu, &rec.corresp[1], sizeof attendu));
  std::vector<CORRCLIW> l;
  ASSERT_EQ(1, LiensPatient(42, &l));
  EXPECT_TRUE(SameBytes(&attendu, &l[0].slot, sizeof attendu));
  EXPECT_EQ("Adresse le patient", Champ(l[0].note));
  // The length is given because the text contains a NUL: 10 characters of date and the terminator.
  EXPECT_EQ(std::string("15/06/2024\0", 11), std::string(l[0].date, 11));

  DialogScript_Expect(IDD_CORRESPONDANTS_PATIENT, [](HWND dlg) {
    GuiPump();
    GuiClick(dlg, IDC_CORR_SLOT1 + 1);
    GuiPump();
    GuiClick(dlg, IDC_CORR_RETIRER);
    GuiPump();
    EXPECT_EQ("  &2ème correspondant:", GuiText(dlg, IDC_CORR_SLOT1 + 1));
  }, IDCANCEL);
  ShowCorrespondantsPatient(NULL);
  ASSERT_TRUE(LitClientStocke(42, &rec));
  CorrespSlot zero;
  memset(&zero, 0, sizeof zero);
  // A removed slot goes back to zeros, not to blanks, so it is the same as one never used.
  EXPECT_TRUE(SameBytes(&zero, &rec.corresp[1], sizeof zero));
  EXPECT_EQ(0, LiensPatient(42));
  ResetClock();
}

// Two scripts are registered, in the order in which the dialogs appear: with no correspondent to
// choose from, the patient's dialog leads to the file dialog, where there is nothing to delete
// yet.
TEST_F(CorrespondantsTest, AnEmptyFileOpensTheFileDialogInNewModeFromThePatients)
{
  Patient(42, {});
  DialogScript_Expect(IDD_CORRESPONDANTS_PATIENT, [](HWND) { GuiPump(); }, IDCANCEL);
  DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND dlg) {
    EXPECT_TRUE(GuiIsEnabled(dlg, IDC_CORR_NOM));
    EXPECT_FALSE(GuiIsEnabled(dlg, IDC_CORRF_SUPPRIMER));
  }, IDCANCEL);
  ShowCorrespondantsPatient(NULL);
}

// Three outcomes of writing an e-mail. When the sending answers 1 no question is asked; when it
// answers 0 the user is asked, and only a yes adds the two lines to the patient's history.
TEST_F(CorrespondantsTest, TheEmailNoteIsOfferedOnceWrittenAndNotedInTheHistory)
{
  Patient(42, {});
  InsereCorr(Corr(1, "MEDECIN", "UN", "Alain", "un@x.fr"));
  struct Case {
    int envoi, answer, note;
  } cases[] = {{1, 0, 0}, {0, IDNO, 0}, {0, IDYES, 1}};
  for (const Case &c : cases) {
    // Each pass must start without history, or the lines of an earlier one would be counted.
    Dadodor_OublieHistorique();
    Vizova_SetSendMailAnswerForTest(c.envoi);
    DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [c](HWND dlg) {
      EXPECT_EQ("un@x.fr", GuiText(dlg, IDC_CORR_EMAIL));
      // An answer is set only when a question is expected, so none is left waiting for a later
      // box.
      if (c.answer) QxMsgScript_Answer(c.answer);
      GuiClick(dlg, IDC_CORR_ECRIRE);
    }, IDCANCEL);
    ShowFichierCorrespondants(NULL);
    // Ends the forced answer, which would otherwise stay in force for later tests.
    Vizova_SetSendMailAnswerForTest(-1);
    if (c.note) {
      EXPECT_EQ((std::vector<std::string>{"46 42 E-mail Correspondant", "49 1 DR UN Alain (MEDECIN) un@x.fr"}),
                Dadodor_Historique());
    } else {
      EXPECT_TRUE(Dadodor_Historique().empty()) << c.envoi << " " << c.answer;
    }
  }
}

namespace {
// Name of the environment variable that carries the data folder from the creation test to the
// processes it starts.
const char kAutrePoste[] = "TALVO_TEST_CORR_POSTE";
}

/* The other workstation: 15 correspondents created through dialog 110 in
 * the data folder it is given. */
TEST_F(CorrespondantsTest, AutrePosteCree)
{
  const char *v = getenv(kAutrePoste);
  // In an ordinary run the variable is not set, and this test has nothing to do by itself.
  if (!v) GTEST_SKIP() << "runs only as a workstation of the creation test";
  // Replaces the folder chosen by the setup, so that both processes work on the same files.
  Vizova_SetDataDir(v);
  DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND dlg) {
    for (int i = 0; i < 15; i++) {
      if (GuiIsEnabled(dlg, IDC_CORRF_NOUVEAU)) GuiClick(dlg, IDC_CORRF_NOUVEAU);
      char nom[32];
      // The process number keeps the names of the two workstations apart.
      snprintf(nom, sizeof nom, "P%lu-%02d", GetCurrentProcessId(), i);
      GuiSetText(dlg, IDC_CORR_NOM, nom);
      ASSERT_EQ(1, GuiClick(dlg, IDC_CORRF_ENREGISTRER));
    }
  }, IDCANCEL);
  ShowFichierCorrespondants(NULL);
}

// Runs two real processes on one folder. Both would pick the highest number plus one, so they can
// choose the same number, and neither may lose its record when that happens.
TEST_F(CorrespondantsTest, TwoWorkstationsCreatingAtOnceStoreEveryCorrespondent)
{
  HANDLE a = StartThisProgramOn("CorrespondantsTest.AutrePosteCree", kAutrePoste, dir_);
  // The second process starts before the first is awaited; otherwise they would run one after the
  // other and never compete.
  HANDLE b = StartThisProgramOn("CorrespondantsTest.AutrePosteCree", kAutrePoste, dir_);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(0u, AwaitThisProgram(a, 120000));
  EXPECT_EQ(0u, AwaitThisProgram(b, 120000));
  const std::vector<int32_t> n = Numeros();
  ASSERT_EQ(30u, n.size());
  // Two times 15 records must carry the numbers 1 to 30, with no gap and no duplicate.
  for (size_t i = 0; i < n.size(); i++) EXPECT_EQ((int32_t)i + 1, n[i]);
}

namespace {
// Ignores the name it is asked for and loads the recording module from the program's own folder.
HMODULE ModuleImpTests(const char *) { return LoadLibraryA((BinDir() + "xqimp32_fake.dll").c_str()); }
}

TEST_F(CorrespondantsTest, PrintingGoesToEntry6OfThePrintingModule)
{
  InsereCorr(Corr(1, "MEDECIN", "UN", "Alain"));
  ResetImpModuleState();
  // The loader must be in place before the module is loaded, and the state is reset first so that
  // no module loaded earlier is used.
  GetImpModuleState()->loader = ModuleImpTests;
  HMODULE m = LoadImpModule();
  ASSERT_TRUE(m != NULL);
  FakeImpResetFn reset = (FakeImpResetFn)(void *)GetProcAddress(m, "FakeImp_Reset");
  FakeImpCallsFn calls = (FakeImpCallsFn)(void *)GetProcAddress(m, "FakeImp_Calls");
  ASSERT_TRUE(reset && calls);
  // Clears the recorded calls, so that the single one counted below comes from the button.
  reset(1, NULL);
  DialogScript_Expect(IDD_FICHIER_CORRESPONDANTS, [](HWND dlg) { EXPECT_EQ(1, GuiClick(dlg, IDC_CORRF_IMPRIMER)); },
                      IDCANCEL);
  ShowFichierCorrespondants(NULL);
  int n = 0;
  const FakeImpCall *c = calls(&n);
  ASSERT_EQ(1, n);
  EXPECT_EQ(6, c[0].ordinal);
  // Removes the replaced loader, so later tests do not get the recording module.
  ResetImpModuleState();
}
