/* The patient and default value dialogs (templates 111 and 141) on a fresh
 * data folder: a patient record written by the patient writer, the practice
 * file written anew, the dialogs driven through the dialog script. */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "C/patientfile/ValeursNum.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "res/PatientFileIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

/* The other workstation is the editing tests' one (FicheEditionTest.cpp),
 * asked to hold patient 7's lock until released. */
const char kChildVar[] = "TALVO_FICHE_EDITION_CHILD";
// The other process is given this patient as the text "7" in its command, so a change here has to
// be made there too.
const int32_t kNumero = 7;
// Amounts are counted in hundredths: 1000 is shown as 10,00 and -300 as -3,00. Zero and a negative
// amount are among them on purpose.
const int32_t kValeurs[6] = {1000, 2050, 0, -300, 99999, 12};

// Gives each test a new data folder and practice file. A test stores patient 7 or changes the
// practice block, queues a script for the dialog, calls the function that opens it, and reads the
// file again to see what was really written. The state, the database library and the data folder
// are shared by the whole process, so TearDown resets them.
class ValeursNumTest : public ScriptedTest {
protected:
  std::string dir_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = FreshDataDir((std::string("valeurs-") + t->name()).c_str());
    Vizova_SetDataDir(dir_.c_str());
    InitLocaleMontant();
    ResetPatientsState();
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, NULL));
    ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
    // One heading has text and the next is all blanks, so a single dialog shows both a visible
    // heading and a hidden one. Both fill the 15 bytes that are copied.
    memcpy(cab.valeurs[0], "Prothèse       ", 15);
    memcpy(cab.valeurs[1], "               ", 15);
  }
  void TearDown() override
  {
    ResetPatientsState();
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  /* Patient 7 stored with the six amounts, and current. */
  CLIENTW InsertPatient(void)
  {
    CLIENTW c = MakeClient(kNumero, "MARTIN", "Paul", "7");
    memcpy(c.valeurs, kValeurs, sizeof kValeurs);
    InsertPatientFixture(c);
    EXPECT_EQ(kNumero, LoadPatientCourant(kNumero));
    CLIENTW stored;
    // The record is read back and returned in place of c, so later byte comparisons start from
    // what the file holds, whatever the writer changed in it.
    EXPECT_EQ(1, LitClientStocke(kNumero, &stored));
    return stored;
  }
  // The dialog functions must leave the client file closed whether they saved, were cancelled or
  // met a lock.
  static bool FileClosed(void) { return GetPatientsState()->clientFile == nullptr; }
};

// Copies the four bytes because the offsets used, such as 313, are not aligned for a 32-bit
// integer.
int32_t BlockAmount(const uint8_t *b, int at)
{
  int32_t v;
  memcpy(&v, b + at, 4);
  return v;
}

/* An amount field's text without the blanks SetDlgItemMontant puts before it. */
std::string Montant(HWND dlg, int id)
{
  std::string t = GuiText(dlg, id);
  // For a text that is empty or all blanks the search finds no position; the minimum turns that
  // into the text's length, so the result is empty instead of an exception from substr.
  return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

// Listed in the order in which Enter visits the fields, which the test of that walk relies on.
const int kPatientIds[6] = {IDC_VALEURS_MONTANT1, IDC_VALEURS_MONTANT2, IDC_VALEURS_MONTANT3,
                            IDC_VALEURS_MONTANT4, IDC_VALEURS_MONTANT5, IDC_VALEURS_MONTANT6};

}  // namespace

TEST(ValeursNumRules, TheFirstDefaultAndTheKeptAmounts)
{
  // In hundredths, an amount below 100, which is 1,00, is not kept, and the first field then shows
  // 7000, which is 70,00. So 99 gives 7000 and is dropped, while 100 is shown and kept as it is.
  const struct {
    int32_t amount, shownFirst, kept;
  } kCases[] = {{0, 7000, 0}, {99, 7000, 0}, {50, 7000, 0}, {-100, 7000, 0}, {-50000, 7000, 0},
                {100, 100, 1}, {4500, 4500, 1}};
  for (const auto &c : kCases) {
    EXPECT_EQ(c.shownFirst, ValeurDefautPremiereAffichee(c.amount)) << c.amount;
    EXPECT_EQ(c.kept, ValeurDefautRetenue(c.amount)) << c.amount;
  }
}

TEST_F(ValeursNumTest, PatientSaveWritesTheSixAmountsOnly)
{
  const CLIENTW before = InsertPatient();
  DialogScript_Expect(IDD_VALEURS_PATIENT, [](HWND dlg) {
    EXPECT_EQ("Prothèse", GuiText(dlg, IDC_VALEURS_TITRE1));
    EXPECT_FALSE(GuiIsVisible(dlg, IDC_VALEURS_TITRE2)) << "a blank heading is hidden";
    EXPECT_EQ("10,00", Montant(dlg, IDC_VALEURS_MONTANT1));
    EXPECT_EQ("-3,00", Montant(dlg, IDC_VALEURS_MONTANT4));
    /* Enter walks the six amounts and comes back to the first. */
    EXPECT_EQ(IDC_VALEURS_MONTANT1, GetDlgCtrlID(GetFocus()));
    // After step i the focus must be on field i modulo 6, counted from 0: the first Enter reaches
    // the second field and the sixth returns to the first.
    for (int i = 1; i <= 6; i++) {
      SendMessageA(dlg, WM_COMMAND, IDOK, 0);
      EXPECT_EQ(kPatientIds[i % 6], GetDlgCtrlID(GetFocus())) << i;
    }
    EXPECT_TRUE(IsWindow(dlg)) << "Enter does not close";
    // Covers one decimal, none, zero, two decimals, an empty field and a negative amount. They are
    // stored as 150, 200, 0, 1234, 0 and -725; a patient's amounts may be negative, unlike the
    // defaults.
    const char *typed[6] = {"1,5", "2", "0", "12,34", "", "-7,25"};
    for (int i = 0; i < 6; i++) GuiSetText(dlg, kPatientIds[i], typed[i]);
    GuiSaveScreenshot(dlg, "valeurs-patient");
    EXPECT_TRUE(GuiClick(dlg, IDC_VALEURS_ENREGISTRER));
  }, 99);
  EXPECT_EQ(0, SaisieValeursNumPatient(NULL));
  EXPECT_TRUE(FileClosed());
  CLIENTW after;
  ASSERT_EQ(1, LitClientStocke(kNumero, &after));
  const int32_t expected[6] = {150, 200, 0, 1234, 0, -725};
  for (int i = 0; i < 6; i++) EXPECT_EQ(expected[i], after.valeurs[i]) << i;
  // The six amounts take 24 bytes, from 334 to 357. The bytes before and after that range must be
  // the same as before the save.
  EXPECT_TRUE(SameBytes(&before, &after, 334));
  EXPECT_TRUE(SameBytes((const char *)&before + 358, (const char *)&after + 358, sizeof before - 358));
}

TEST_F(ValeursNumTest, PatientCancelLeavesTheRecordAndClosesTheFile)
{
  const CLIENTW before = InsertPatient();
  DialogScript_Expect(IDD_VALEURS_PATIENT, [](HWND dlg) {
    GuiSetText(dlg, IDC_VALEURS_MONTANT1, "55");
    EXPECT_TRUE(GuiClick(dlg, IDCANCEL));
  }, 99);
  // The result is 0 here as it is after a save, so only the record read back tells the two apart.
  EXPECT_EQ(0, SaisieValeursNumPatient(NULL));
  EXPECT_TRUE(FileClosed());
  CLIENTW after;
  ASSERT_EQ(1, LitClientStocke(kNumero, &after));
  EXPECT_TRUE(SameBytes(&before, &after, sizeof before));
}

TEST_F(ValeursNumTest, PatientLockedElsewhereIsToldAndWritesNothing)
{
  const CLIENTW before = InsertPatient();
  SecondPoste other;
  other.Ouvre("TalvoFicheEdition");
  other.child = StartThisProgramOn("FicheEditionChild.Run", kChildVar,
                                   "hold-lock|" + dir_ + "|7|" + std::to_string(GetCurrentProcessId()));
  ASSERT_NE(nullptr, other.child);
  // The lock must be held before the dialog tries to save, or the save could succeed and the test
  // would prove nothing.
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(other.ready, 60000));
  // The answers are used in the order the boxes appear. No ends the retries, and the notice that
  // follows must say that the amounts were not saved.
  QxMsgScript_Answer(IDNO); /* the retry question */
  QxMsgScript_Answer(IDOK); /* the notice */
  DialogScript_Expect(IDD_VALEURS_PATIENT, [](HWND dlg) {
    GuiSetText(dlg, IDC_VALEURS_MONTANT1, "55");
    GuiClick(dlg, IDC_VALEURS_ENREGISTRER);
  }, 99);
  EXPECT_EQ(0, SaisieValeursNumPatient(NULL));
  // Releases the other process once the dialog has returned, before the record is read back for
  // comparison.
  other.Ferme();
  EXPECT_TRUE(FileClosed());
  ASSERT_EQ(2u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[1].text.find("n'ont pas été enregistrées"));
  CLIENTW after;
  ASSERT_EQ(1, LitClientStocke(kNumero, &after));
  EXPECT_TRUE(SameBytes(&before, &after, sizeof before));
}

TEST_F(ValeursNumTest, DefaultsShowSeventyRefuseSmallAmountsAndKeepTheRestOfTheBlock)
{
  char path[MAX_PATH];
  ASSERT_TRUE(ConstW_Path(path, sizeof path));
  ConstWRecord header;
  ASSERT_EQ(1, ConstW_ReadAt(path, 0, &header));
  const int32_t stored[3] = {0, 2500, 3000};
  // The three default amounts lie one after another at bytes 313, 317 and 321 of the first record.
  // The first is 0, so the dialog has to offer 70,00 in its place.
  memcpy(header.bytes + 313, stored, sizeof stored);
  ASSERT_EQ(1, ConstW_WriteAt(path, 0, &header));
  Vizova_SetDataDir(dir_.c_str()); /* the block is read again */
  ASSERT_EQ(0, BlockAmount(Vizova_SettingsBlock(), 313));

  // The script captures nothing, so the path reaches it through a static.
  static std::string file;
  file = path;
  DialogScript_Expect(IDD_VALEURS_DEFAUT, [](HWND dlg) {
    EXPECT_EQ("70,00", Montant(dlg, IDC_VALEURS_MONTANT1));
    EXPECT_EQ("25,00", Montant(dlg, IDC_VALEURS_MONTANT2));
    EXPECT_FALSE(GuiIsVisible(dlg, IDC_VALEURS_MONTANT4)) << "141 has three amounts";
    GuiSetText(dlg, IDC_VALEURS_MONTANT2, "0,50");
    // The amount is checked when its field loses the focus, so the test first enters field 2 and
    // then moves on to field 3.
    SetFocus(GetDlgItem(dlg, IDC_VALEURS_MONTANT2));
    SetFocus(GetDlgItem(dlg, IDC_VALEURS_MONTANT3));
    EXPECT_EQ("", Montant(dlg, IDC_VALEURS_MONTANT2)) << "below 1,00: emptied";
    GuiSetText(dlg, IDC_VALEURS_MONTANT3, "-12");
    SetFocus(GetDlgItem(dlg, IDC_VALEURS_MONTANT1));
    EXPECT_EQ("", Montant(dlg, IDC_VALEURS_MONTANT3)) << "a negative amount: emptied";
    GuiSaveScreenshot(dlg, "valeurs-defaut");
    /* Meanwhile another workstation changes another field of the block. */
    ConstWRecord h;
    ASSERT_EQ(1, ConstW_ReadAt(file.c_str(), 0, &h));
    // The change is written while the dialog is open, so a save that wrote back the block read at
    // opening would erase it. The save has to put its amounts into a freshly read block.
    h.bytes[400] = 'X';
    ASSERT_EQ(1, ConstW_WriteAt(file.c_str(), 0, &h));
    EXPECT_TRUE(GuiClick(dlg, IDC_VALEURS_ENREGISTRER));
  }, 99);
  // Unlike the patient dialog, this one tells a save, 1, from a cancel, 0.
  EXPECT_EQ(1, SaisieValeursNumDefaut());
  ASSERT_EQ(1, ConstW_ReadAt(path, 0, &header));
  // The 70,00 offered in the first field is stored although nobody typed it, and the two emptied
  // fields are stored as 0.
  EXPECT_EQ(7000, BlockAmount(header.bytes, 313));
  EXPECT_EQ(0, BlockAmount(header.bytes, 317));
  EXPECT_EQ(0, BlockAmount(header.bytes, 321));
  EXPECT_EQ('X', header.bytes[400]) << "the other workstation's change survives";
}

TEST_F(ValeursNumTest, DefaultsCancelWritesNothing)
{
  char path[MAX_PATH];
  ASSERT_TRUE(ConstW_Path(path, sizeof path));
  ConstWRecord before, after;
  // The whole record is kept so that the comparison after the cancel covers every byte, not just
  // the amounts.
  ASSERT_EQ(1, ConstW_ReadAt(path, 0, &before));
  DialogScript_Expect(IDD_VALEURS_DEFAUT, [](HWND dlg) {
    GuiSetText(dlg, IDC_VALEURS_MONTANT2, "44");
    EXPECT_TRUE(GuiClick(dlg, IDCANCEL));
  }, 99);
  EXPECT_EQ(0, SaisieValeursNumDefaut());
  ASSERT_EQ(1, ConstW_ReadAt(path, 0, &after));
  EXPECT_TRUE(SameBytes(&before, &after, sizeof before));
}
