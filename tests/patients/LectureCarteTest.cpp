/* The card reading window: a failed read, the mode text, the panes while the
 * manager's window runs, the appointment question, the block and the
 * card-save flag on every path, no manager. */
#include "tests/patients/PatientFixtures.h"

#include "C/frame/AppHandles.h"
#include "C/patients/LectureCarte.h"
#include "C/patients/PatientCourant.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxnet/qxnet.h"
#include "maker/qxvx/qxvx.h"
#include "tests/support/LogCapture.h"

namespace {

// Reads a simulated card through the reading window and checks what the manager's window sees
// while it runs and what is left afterwards. The fixture creates three real panes, gives the
// reader a byte block and installs Act as the manager's window. ShowWindowLectureCV calls Act in
// the middle of its work; Act notes the state in g_vu, and the test compares it with the state
// after the return. Panes, reader, manager and mode are process-wide, so TearDown puts them back.
struct Vu {
  bool panesEnabled[3];
  bool blockGiven;
  int32_t carteSauvee;
};
Vu g_vu;

void Act(const void *block, const char *)
{
  const int kPanes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
  for (int i = 0; i < 3; i++) g_vu.panesEnabled[i] = IsWindowEnabled(GetAppHandles()->hPanes[kPanes[i]]) != 0;
  // The null check matters: without it, a null block would equal a null CarteLue() and pass as
  // given.
  g_vu.blockGiven = block == CarteLue() && block != NULL;
  g_vu.carteSauvee = GetPatientsState()->carteSauvee;
  // Left at 1 so that the 0 found after the return proves the flag is cleared once more when the
  // window closes, and not only before it opens.
  GetPatientsState()->carteSauvee = 1; /* as the event sink leaves it */
}

class LectureCarte : public PatientFilesTest {
protected:
  uint8_t octets_[CARTE_LUE_SIZE];
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    const int kPanes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
    // Real windows are needed because IsWindowEnabled answers 0 for a null handle. Created without
    // WS_DISABLED, they start enabled.
    for (int i : kPanes)
      GetAppHandles()->hPanes[i] = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    // Neighbouring bytes differ (5, 18, 31, ...), so a shifted or truncated block fails the
    // comparison.
    for (size_t i = 0; i < sizeof octets_; i++) octets_[i] = (uint8_t)(i * 13 + 5);
    Qxbtt_SetLectureCartePourTests(0, 2, octets_, sizeof octets_);
    Qxnet_SetCarteWindowForTest(Act, true, 0);
    Qxnet_ClearCarteCalls();
    g_vu = Vu();
  }
  void TearDown() override
  {
    const int kPanes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
    for (int i : kPanes) {
      // The handle is cleared as well as the window destroyed, since the shared handle table
      // outlives the test.
      DestroyWindow(GetAppHandles()->hPanes[i]);
      GetAppHandles()->hPanes[i] = NULL;
    }
    Qxbtt_SetLectureCartePourTests(2, 0, NULL, 0);
    Qxnet_SetCarteWindowForTest(NULL, false, 0);
    Qxnet_SetNoManagerForTest(0);
    ADRi_SetModeToVoxa(0);
    PatientFilesTest::TearDown();
  }
  bool PanesEnabled()
  {
    const int kPanes[] = {APP_PANE_OBSERV, APP_PANE_HISTO, APP_PANE_SCHEMA};
    for (int i : kPanes)
      if (!IsWindowEnabled(GetAppHandles()->hPanes[i])) return false;
    return true;
  }
};

TEST_F(LectureCarte, AFailedReadLogsAndLeavesThePatientAndPanes)
{
  Insert(3, "MARTIN", "Paul");
  ASSERT_EQ(3, LoadPatientCourant(3));
  // Replaces the good read prepared by SetUp with a failing one. The flag is then set to 1, so the
  // 0 expected below shows that the failure path clears it too.
  Qxbtt_SetLectureCartePourTests(2, 0, NULL, 0);
  GetPatientsState()->carteSauvee = 1;
  LogCapture log;
  EXPECT_FALSE(ShowWindowLectureCV(NULL));
  EXPECT_TRUE(PanesEnabled());
  EXPECT_EQ(3, NumPatientCourant());
  EXPECT_EQ(0, Qxnet_CarteCalls(NULL)) << "the manager is not asked";
  EXPECT_EQ(nullptr, CarteLue());
  EXPECT_EQ(0, GetPatientsState()->carteSauvee);
  bool vu = false;
  for (const std::string &l : log.Lines()) vu |= l == "ShowWindowLectureCV : Erreur dans la lecture de carte Vitale";
  EXPECT_TRUE(vu);
}

TEST_F(LectureCarte, TheManagerGetsTheBlockAndTheModeTextWithThePanesDisabled)
{
  // Only modes 1 and 2 have a text; 0 and the out-of-range 3 both give an empty one.
  struct { int mode; const char *texte; } kCases[] = {{1, "S"}, {2, "C"}, {0, ""}, {3, ""}};
  for (const auto &k : kCases) {
    Qxnet_ClearCarteCalls();
    ADRi_SetModeToVoxa(k.mode);
    EXPECT_TRUE(ShowWindowLectureCV(NULL));
    const QxnetCarteCall *calls;
    // The pointer is filled by this call, so the count must be asserted before calls[0] is read.
    ASSERT_EQ(1, Qxnet_CarteCalls(&calls)) << "patient 0: no appointment question";
    EXPECT_EQ(59, calls[0].slot);
    EXPECT_STREQ(k.texte, calls[0].mode);
    EXPECT_EQ(0, memcmp(octets_, calls[0].debut, 8));
    EXPECT_TRUE(g_vu.blockGiven);
    EXPECT_FALSE(g_vu.panesEnabled[0] || g_vu.panesEnabled[1] || g_vu.panesEnabled[2]);
    EXPECT_EQ(0, g_vu.carteSauvee);
    EXPECT_TRUE(PanesEnabled());
    EXPECT_EQ(nullptr, CarteLue());
    EXPECT_EQ(0, GetPatientsState()->carteSauvee);
  }
}

TEST_F(LectureCarte, ACurrentPatientIsOfferedToAnAppointment)
{
  Insert(3, "MARTIN", "Paul");
  ASSERT_EQ(3, LoadPatientCourant(3));
  // The window answers false and the appointment question answers 1. The question is still asked,
  // as the second call, and the overall result stays false.
  Qxnet_SetCarteWindowForTest(Act, false, 1);
  LogCapture log;
  EXPECT_FALSE(ShowWindowLectureCV(NULL));
  const QxnetCarteCall *calls;
  ASSERT_EQ(2, Qxnet_CarteCalls(&calls));
  EXPECT_EQ(78, calls[1].slot);
  EXPECT_EQ(3, calls[1].patient);
  bool vu = false;
  for (const std::string &l : log.Lines()) vu |= l == "Le patient 3 a été associé à un rdv";
  EXPECT_TRUE(vu);
}

TEST_F(LectureCarte, WithoutAManagerTheAnswerIsFalse)
{
  Qxnet_SetNoManagerForTest(1);
  EXPECT_FALSE(ShowWindowLectureCV(NULL));
  EXPECT_TRUE(PanesEnabled());
  EXPECT_EQ(nullptr, CarteLue());
}

TEST_F(LectureCarte, AReferenceDateLeftByAnotherModuleIsTakenAndCleared)
{
  Vizova_SetReferenceDate(1260315);
  EXPECT_EQ(2, LitCarteVitale(NULL));
  EXPECT_EQ(1260315, Qxbtt_DerniereDateLecture());
  // The date serves one reading only: once taken it is reset to 0, so a later reading does not
  // pick it up again.
  EXPECT_EQ(0, Vizova_ReferenceDate());
  // Called directly, LitCarteVitale leaves the block available; it is ShowWindowLectureCV that
  // ends with none.
  ASSERT_NE(nullptr, CarteLue());
  EXPECT_EQ(0, memcmp(octets_, CarteLue(), CARTE_LUE_SIZE));
}

}  // namespace
