/* The window of the cards read today under the test display: the load of a
 * new day, a card read replacing a comment, the list's height, the toggle,
 * an archived patient not opened. The profile file is the test's own, so
 * that "TalvoMem.ini" of the Windows folder is never touched. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/patientfile/CartesLues.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "res/CartesLuesIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

// Path of the test's profile file, shared by Lit, Ecrit and the code under test. As a global it
// outlives each window that saves to it.
std::string g_fichier;

// Reads one entry. An absent entry and an empty one both come back as "", so a comparison with ""
// does not tell them apart.
std::string Lit(const char *cle)
{
  char v[300] = "";
  GetPrivateProfileStringA(CARTES_LUES_SECTION, cle, "", v, sizeof v, g_fichier.c_str());
  return v;
}

class CartesLuesTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    g_fichier = dir_ + CARTES_LUES_FICHIER;
    SetCartesLuesFichierPourTests(g_fichier.c_str());
    /* A window the form's tests left (the form creates it) saves here, then goes. */
    if (HWND w = CartesLuesWindow()) DestroyWindow(w);
    // Deleted after the leftover window is gone, because its save at destruction would write the
    // file again.
    DeleteFileA(g_fichier.c_str());
    InstallPatientsInFrame();
    SetTestDate(2024, 6, 12, 10);
    InsertPatientFixture(MakeClient(5, "MARTIN", "Paul", "5"));
    InsertPatientFixture(MakeClient(6, "DURAND", "Claire", "6"));
    CLIENTW a = MakeClient(7, "ARCHIVE", "Zoé", "7");
    a.archive = 'A';
    InsertPatientFixture(a);
    // Patient 6 is current at the start of each test; the archived patient's test expects to find
    // 6 again.
    ASSERT_EQ(6, LoadPatientCourant(6));
  }
  void TearDown() override
  {
    // Destroyed while the test's path is still set, because the window saves as it goes. Giving up
    // the path first would send that save to the real profile file.
    if (HWND w = CartesLuesWindow()) DestroyWindow(w);
    GuiPump();
    SetCartesLuesFichierPourTests(NULL);
    ResetClock();
    PatientFilesTest::TearDown();
  }
  static void Ecrit(const char *cle, const char *valeur)
  {
    WritePrivateProfileStringA(CARTES_LUES_SECTION, cle, valeur, g_fichier.c_str());
  }
  // Gives each row as "number:text", in list order. The item data is a global memory handle that
  // stays with the list: it is locked for the copy, unlocked and not freed here.
  static std::vector<std::string> Textes(HWND w)
  {
    std::vector<std::string> r;
    HWND l = GetDlgItem(w, IDC_CARTES_LISTE);
    const int n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      HGLOBAL h = (HGLOBAL)SendMessageA(l, LB_GETITEMDATA, i, 0);
      const CarteLueItem *it = (const CarteLueItem *)GlobalLock(h);
      r.push_back(std::to_string(it->numero) + ":" + it->texte);
      GlobalUnlock(h);
    }
    return r;
  }
};

}  // namespace

TEST_F(CartesLuesTest, ANewDayDropsTheCardReadsOnly)
{
  Ecrit("date", "11/06/2024");
  Ecrit("5", "5     |MARTIN Paul|CARTE LUE DU JOUR");
  Ecrit("6", "6     |DURAND Claire|Rappeler demain");
  // Without a "|" the entry cannot be split into its parts, and it does not appear in the list.
  Ecrit("9", "sans séparateur");
  HWND w = CreeCartesLuesWindow();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(std::vector<std::string>{"6:6     |DURAND Claire|Rappeler demain"}, Textes(w));
  EXPECT_EQ("", Lit("5")) << "deleted from the file";
  EXPECT_EQ("", Lit("date"));

  /* The same day again: a card read stays. */
  DestroyWindow(w);
  // Added after the first window has saved today's date. The load now finds the same day and keeps
  // the card read, which makes two rows with patient 6.
  Ecrit("5", "5     |MARTIN Paul|CARTE LUE DU JOUR");
  w = CreeCartesLuesWindow();
  EXPECT_EQ(2u, Textes(w).size());
  DestroyWindow(w);
  EXPECT_EQ("12/06/2024", Lit("date")) << "saved at destruction";
}

TEST_F(CartesLuesTest, ACardReadReplacesTheCommentOfAListedPatient)
{
  Ecrit("6", "6     |DURAND Claire|Rappeler demain");
  // Adds the current patient, 6, and creates the window because there is none yet. The patient
  // already has a row with a comment, so that row changes and the count stays 1.
  RefreshCartesLuesWindow(1);
  HWND w = CartesLuesWindow();
  ASSERT_TRUE(w != NULL);
  EXPECT_FALSE(IsWindowVisible(w)) << "created hidden";
  std::vector<std::string> t = Textes(w);
  ASSERT_EQ(1u, t.size()) << "no second entry";
  EXPECT_NE(std::string::npos, t[0].find("|CARTE LUE DU JOUR"));
  ASSERT_EQ(5, LoadPatientCourant(5));
  RefreshCartesLuesWindow(0);
  t = Textes(w);
  ASSERT_EQ(2u, t.size());
  // The number is padded to six characters before the first "|", so patient 5 reads "5     |"
  // after the "5:" that Textes puts in front.
  EXPECT_EQ(0u, t[0].find("5:5     |")) << "a new entry at the top";
  ShowCartesLuesWindow(1);
  GuiPump(30);
  GuiSaveScreenshot(w, "cartes-lues");
}

TEST_F(CartesLuesTest, TwentyFiveEntriesShowTwentyRows)
{
  for (int i = 1; i <= 25; i++) {
    char k[8], v[64];
    sprintf(k, "%d", 100 + i);
    // Keys 101 to 125, with texts such as "101   |PATIENT 1|" whose comment is empty.
    sprintf(v, "%-6d|PATIENT %d|", 100 + i, i);
    Ecrit(k, v);
  }
  HWND w = CreeCartesLuesWindow();
  ASSERT_EQ(25u, Textes(w).size());
  HWND l = GetDlgItem(w, IDC_CARTES_LISTE);
  RECT r;
  GetWindowRect(l, &r);
  const int rang = (int)SendMessageA(l, LB_GETITEMHEIGHT, 0, 0);
  // Twenty rows plus 2 pixels: rows of 16 pixels give 322. The other five entries are reached by
  // scrolling.
  EXPECT_EQ(20 * rang + 2, r.bottom - r.top);
  RECT c, lr = r;
  GetClientRect(w, &c);
  // Brings the list's two corners from screen to client coordinates, so that its bottom can be
  // compared with the client height.
  MapWindowPoints(NULL, w, (POINT *)&lr, 2);
  EXPECT_EQ(lr.bottom + 5, c.bottom) << "the window follows the list";
}

TEST_F(CartesLuesTest, ToggleAndAnArchivedPatientNotOpened)
{
  Ecrit("7", "7     |ARCHIVE Zoé|");
  // 12345 switches between shown and hidden, while 1 shows and 0 hides. This first call also has
  // to create the window, which then counts as hidden.
  ShowCartesLuesWindow(12345);
  HWND w = CartesLuesWindow();
  ASSERT_TRUE(w && IsWindowVisible(w));
  ShowCartesLuesWindow(12345);
  EXPECT_FALSE(IsWindowVisible(w)) << "the toggle hides a visible window";
  ShowCartesLuesWindow(12345);
  EXPECT_TRUE(IsWindowVisible(w));

  // The archived patient's row is the single one, hence index 0. IDOK then asks to open it.
  SendDlgItemMessageA(w, IDC_CARTES_LISTE, LB_SETCURSEL, 0, 0);
  SendMessageA(w, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(6, NumPatientCourant()) << "the patient current before comes back";
  EXPECT_TRUE(IsWindowVisible(w));
  ShowCartesLuesWindow(0);
  EXPECT_FALSE(IsWindowVisible(w));
}
