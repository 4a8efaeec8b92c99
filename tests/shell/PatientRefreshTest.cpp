/* The current-patient refresh on the real main window: the order of its
 * steps (every call into another part recorded by the probe, the scan
 * viewers by their own windows), the steps that depend on the open panes,
 * the observation alert, the reload after another process wrote the
 * patient, the pane lock and the layout forwarders.
 *
 * The second process is this test program again, started on the test
 * PatientRefreshChild.Run with its data folder in the environment. */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "C/frame/Profile.h"
#include "C/shell/MainToolbar.h"
#include "C/shell/PatientRefresh.h"
#include "C/patients/Observations.h"
#include "C/patients/PatientCourant.h"
#include "res/PatientsIds.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/patients/PatientFixtures.h"

namespace {

// Runs the refresh, the reload and the pane helpers on a real main window, with small popup
// windows in the place of the panes. A test sets the panes, the patient and the probe's answers,
// calls the function, then compares g_journal, where the probe and the scan viewers both write.
// For the reload, this variable hands the data folder to the second process, which changes the
// patient in the shared table; the first process then has to read the change back.
const char kChildVar[] = "TALVO_REFRESH_CHILD";

// Both are globals because the probe and the window procedure are plain functions that receive no
// test object. SetUp empties them, so no test sees another's entries.
std::vector<std::string> g_journal;
std::map<std::string, int> g_answers;

// Writes a step as text, so that whole journals can be compared: RadioOpenPatient with 7 becomes
// "RadioOpenPatient(7)".
std::string Entry(const char *name, long long arg) { return std::string(name) + "(" + std::to_string(arg) + ")"; }

// A target without an entry in g_answers answers 1, so by default tables open and the patient has
// observations. A test enters 0 for a step that has to fail or say no.
int RecordingProbe(const char *target, long long arg)
{
  g_journal.push_back(Entry(target, arg));
  auto it = g_answers.find(target);
  return it == g_answers.end() ? 1 : it->second;
}

/* A scan viewer: records the patient its command 4 brings. */
LRESULT CALLBACK ScanViewerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  // The whole wParam is compared, so the notification code in its high word must be 0 too. The
  // patient number comes in lParam.
  if (msg == WM_COMMAND && wp == 4) g_journal.push_back("scan(" + std::to_string((long long)lp) + ")");
  return DefWindowProcA(w, msg, wp, lp);
}

HWND MakeWindow(const char *cls)
{
  // Without WS_VISIBLE the window stays hidden until a test shows it.
  return CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 20, 20, NULL, NULL, GetModuleHandleA(NULL), NULL);
}

class PatientRefreshTest : public PracticesTest {
 protected:
  std::vector<HWND> windows_;
  void SetUp() override
  {
    PracticesTest::SetUp();
    // A window class can be registered only once under its name in a process, so the static runs
    // the registration for the first test and skips it for the later ones.
    static ATOM scan = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = ScanViewerProc;
      wc.hInstance = GetModuleHandleA(NULL);
      wc.lpszClassName = "TestScanViewer";
      return RegisterClassA(&wc);
    }();
    (void)scan;
    ResetPatientsState();
    ResetPatientToolbarState();
    Install({{"Cabinet Nord", "", 'O', 0}}, "refresh");
    StartMainWindow();
    g_journal.clear();
    g_answers.clear();
    // The probe goes in last, so the calls made while the main window starts do not reach the
    // journal.
    SetPatientRefreshProbe(RecordingProbe);
  }
  void TearDown() override
  {
    // The probe comes out before the windows are destroyed, so nothing done from here on is
    // recorded.
    SetPatientRefreshProbe(NULL);
    for (HWND w : windows_) DestroyWindow(w);
    // The handles set by OpenPane now name destroyed windows and must not reach the next test. The
    // form's entry is the one kept.
    for (HWND &p : GetAppHandles()->hPanes)
      if (p != GetAppHandles()->hPanes[APP_PANE_FICHE]) p = NULL;
    ResetPatientsState();
    BtrLibReset();
    PracticesTest::TearDown();
  }
  // Puts a new window in the pane table, which is what makes the refresh treat that pane as open.
  // The window is also noted in windows_, through which TearDown destroys it.
  HWND OpenPane(int pane, const char *cls = "STATIC")
  {
    HWND w = MakeWindow(cls);
    windows_.push_back(w);
    GetAppHandles()->hPanes[pane] = w;
    return w;
  }
  // Sets the number and alert state straight in the current patient, without a record in the
  // patient table. The state is a character, '2' and not 2.
  void Patient(int32_t n, char etat = 0)
  {
    ClientCourant()->numero = n;
    ClientCourant()->etatAlerte = etat;
  }
};

TEST_F(PatientRefreshTest, EveryStepInItsOrderWithEveryPaneOpen)
{
  OpenPane(APP_PANE_SCHEMA);
  OpenPane(APP_PANE_OBSERV);
  OpenPane(APP_PANE_SCAN1, "TestScanViewer");
  OpenPane(APP_PANE_SCAN2, "TestScanViewer");
  Patient(7, '2');
  // The caption starts at 0, so the 7 checked below can come only from the refresh.
  Vizova_SetCurrentPatient(NULL, 0);

  RefreshPatientCourant(1);
  // The viewers' scan(7) lines stand in the same journal as the probe's, so comparing the whole
  // list also proves their place: after the observations are read and before RadioOpenPatient.
  // ShowObservWindow(1) follows from the default answer 1 of HasObservPatient together with the
  // state '2'.
  const std::vector<std::string> expected = {
      "CPelmarManager(7)",                            /* 1 the messaging bridge */
      "RadioClosePatient(0)",                         /* 2 the imaging module lets the patient go */
      "IsRadioSchemaOpen(0)",      "FermeRadioSchema(0)",
      "ResetFicheListSelections(0)", "AttribNewChamps(0)", /* 3 the form */
      "ActualiseSchemaPatient(0)",                    /* 5 the chart (4, the caption, below) */
      "OpenObservFile(0)",         "ReadObservPatient(0)", "CloseObservFile(0)", /* 6 */
      "scan(7)",                   "scan(7)",         /* 7 both scan viewers */
      "RadioOpenPatient(7)",       "MajControleRadioSchema(0)", /* 8 */
      "FollowPatientCabinet(0)",                      /* 9 */
      "EnablePatientControls(1)",  "UpdatePatientToolbar(0)", /* 10 */
      "HasObservPatient(0)",       "ShowObservWindow(1)", /* 11 */
      "AssistantBiblioCCAM::IsWindowVisible(0)", "AssistantBiblioCCAM::InitTalvoAssistant(7)", /* 12 */
  };
  EXPECT_EQ(expected, g_journal);
  EXPECT_STREQ("7", Vizova_CurrentPatientText()) << "4: the caption shows the patient";

  /* Without the flag neither the caption nor the practice follows. */
  g_journal.clear();
  Vizova_SetCurrentPatient(NULL, 0);
  RefreshPatientCourant(0);
  EXPECT_STREQ("0", Vizova_CurrentPatientText());
  for (const std::string &e : g_journal) EXPECT_NE("FollowPatientCabinet(0)", e);
}

TEST_F(PatientRefreshTest, ClosedPanesAreLeftOutAndNoPatientClosesTheObservations)
{
  // With no pane opened and no patient set, the chart, observation and scan steps drop out, and so
  // do RadioOpenPatient and HasObservPatient: ShowObservWindow(0) comes without the question. The
  // assistant, answering that it is hidden, is asked but not initialised.
  g_answers["AssistantBiblioCCAM::IsWindowVisible"] = 0;
  RefreshPatientCourant(1);
  const std::vector<std::string> expected = {
      "CPelmarManager(0)",        "RadioClosePatient(0)",    "ResetFicheListSelections(0)",
      "AttribNewChamps(0)",       "ActualiseSchemaPatient(0)", "FollowPatientCabinet(0)",
      "EnablePatientControls(0)", "UpdatePatientToolbar(0)", "ShowObservWindow(0)",
      "AssistantBiblioCCAM::IsWindowVisible(0)",
  };
  EXPECT_EQ(expected, g_journal);
}

TEST_F(PatientRefreshTest, ObservationsWindowClosesWhenItsTableDoesNotOpen)
{
  HWND obs = OpenPane(APP_PANE_OBSERV);
  Patient(3);
  g_answers["OpenObservFile"] = 0;
  RefreshPatientCourant(0);
  for (const std::string &e : g_journal) EXPECT_NE("ReadObservPatient(0)", e);
  MSG m;
  // The close is posted, not sent, so it still waits in this thread's queue. The filter looks for
  // that one message of that one window, and PM_REMOVE takes it out.
  EXPECT_TRUE(PeekMessageA(&m, obs, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(PatientRefreshTest, ObservationAlertByTheProfileOrThePatientsState)
{
  // The window is shown when the patient has observations and either ObsAlerte is "1" or the state
  // is '2' or '3'. The last row shows that without observations neither of the two is enough.
  struct Case {
    int has;
    const char *obsAlerte;
    char etat;
    int shown;
  } cases[] = {
      {1, "0", '2', 1},  /* the observations' own alert, even with "ObsAlerte" 0 */
      {1, "0", '3', 1},  /* both alerts */
      {1, "0", '1', 0},  /* the form's alert alone does not open it */
      {1, "0", 0, 0},
      {1, "1", 0, 1},    /* every patient with observations */
      {0, "1", '2', 0},  /* nothing to show */
  };
  for (const Case &c : cases) {
    WriteProfileSetting("Observations", "ObsAlerte", c.obsAlerte);
    Patient(5, c.etat);
    g_answers["HasObservPatient"] = c.has;
    g_journal.clear();
    RefreshPatientCourant(0);
    int found = 0;
    // Only the exact entry counts, argument included: a ShowObservWindow(0) where 1 is expected
    // leaves found at 0, and a repeated call makes it 2.
    for (const std::string &e : g_journal)
      if (e == Entry("ShowObservWindow", c.shown)) found++;
    EXPECT_EQ(1, found) << "observations " << c.has << ", ObsAlerte " << c.obsAlerte << ", state " << (int)c.etat;
  }
}

TEST_F(PatientRefreshTest, LockMainPanesTakesTheMainWindowAndThreePanes)
{
  HWND obs = OpenPane(APP_PANE_OBSERV), histo = OpenPane(APP_PANE_HISTO), chart = OpenPane(APP_PANE_SCHEMA);
  HWND scan = OpenPane(APP_PANE_SCAN1);
  // 1 disables the windows and 0 enables them again.
  LockMainPanes(1);
  for (HWND w : {main, obs, histo, chart}) EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_TRUE(IsWindowEnabled(scan)) << "the scan viewers stay as they are";
  LockMainPanes(0);
  for (HWND w : {main, obs, histo, chart}) EXPECT_TRUE(IsWindowEnabled(w));
}

TEST_F(PatientRefreshTest, FocusGoesToTheNextMainPaneInZOrder)
{
  HWND other = MakeWindow("STATIC"), histo = OpenPane(APP_PANE_HISTO), top = MakeWindow("STATIC");
  windows_.push_back(other);
  windows_.push_back(top);
  // Shown without activation, so that the focus checked below comes from FocusNextMainPane.
  for (HWND w : {histo, other, top}) ShowWindow(w, SW_SHOWNOACTIVATE);
  /* top, then a window that is no pane, then the care history. */
  SetWindowPos(histo, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Each call puts its window above the earlier ones, so the order is built from the bottom up.
  // Going down from top, the search meets other first and has to step over it to reach histo.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FocusNextMainPane(top);
  EXPECT_EQ(histo, GetFocus());
  FocusNextMainPane(NULL);
  EXPECT_EQ(histo, GetFocus()) << "no window: nothing changes";
}

TEST_F(PatientRefreshTest, ClosingOneResizableDialogKeepsTheOthersFollowed)
{
  HWND a = MakeWindow("STATIC"), b = MakeWindow("STATIC");
  windows_.push_back(a);
  windows_.push_back(b);
  ASSERT_EQ(1, InitDlgLayout(a));
  ASSERT_EQ(1, InitDlgLayout(b));
  // The answer is 1 for a window whose layout is followed and 0 for one that is not, which is how
  // the lines below tell what FreeDlgLayout removed.
  EXPECT_EQ(1, ResizeDlgLayout(a));
  EXPECT_EQ(1, FreeDlgLayout(a));
  EXPECT_EQ(0, ResizeDlgLayout(a)) << "forgotten";
  EXPECT_EQ(1, ResizeDlgLayout(b)) << "still followed";
  EXPECT_EQ(1, ResizeDlgLayout(main)) << "and so is the main window";
  // A second release of the same window finds nothing and answers 0.
  EXPECT_EQ(0, FreeDlgLayout(a));
  EXPECT_EQ(0, InitDlgLayout(NULL));
  // b is still followed here, so it is released before TearDown destroys its window.
  FreeDlgLayout(b);
}

/* ---- the reload after another process wrote the patient ---- */

void InsertPatient(const CLIENTW &c) { InsertPatientFixture(c); }

}  // namespace

/* The other workstation: patient 1 moves to Grenoble. */
TEST(PatientRefreshChild, Run)
{
  const char *dir = getenv(kChildVar);
  if (!dir) GTEST_SKIP() << "runs only as the second process of the reload test";
  Vizova_SetDataDir(dir);
  ResetPatientsState();
  ASSERT_EQ(1, LoadPatientCourant(1));
  ASSERT_EQ(1, OpenClientFile());
  // The record is locked before the town is changed and written. UpdateClientAndIndex answers 0
  // for success, unlike the calls before it, which answer 1.
  ASSERT_EQ(1, LockClientRecord());
  PUT(ClientCourant()->ville, "Grenoble");
  ASSERT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
}

TEST_F(PatientRefreshTest, ReloadShowsWhatAnotherProcessWrote)
{
  InsertPatient(MakeClient(1, "DUPONT", "jean"));
  ResetPatientsState();
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_EQ(std::string("Lyon"), std::string(ClientCourant()->ville, 4));

  // The second process must have finished when this returns, since the checks below read what it
  // wrote.
  ASSERT_EQ(0u, RunThisProgramOn("PatientRefreshChild.Run", kChildVar, dir)) << "the other process wrote the patient";

  EXPECT_EQ(std::string("Lyon"), std::string(ClientCourant()->ville, 4)) << "this process still holds the old one";
  // Set back to 0 so that the "1" below shows the reload itself updates the caption.
  Vizova_SetCurrentPatient(NULL, 0);
  ReloadPatientCourant(0);
  EXPECT_EQ(std::string("Grenoble"), std::string(ClientCourant()->ville, 8));
  EXPECT_STREQ("1", Vizova_CurrentPatientText());
  EXPECT_TRUE(g_journal.empty()) << "without the flag nothing else follows";

  ReloadPatientCourant(1);
  ASSERT_LE(3u, g_journal.size());
  // The journal was still empty before this call, so entry 0 is the reload's own first step. The
  // refresh follows, starting as usual with the messaging bridge, here for patient 1.
  EXPECT_EQ("AttribNewChamps(0)", g_journal[0]) << "with the flag the form is filled";
  EXPECT_EQ("CPelmarManager(1)", g_journal[1]) << "and the whole refresh runs";

  /* No current patient: nothing happens. */
  ResetPatientsState();
  // The reload with the flag filled the journal, so it has to be emptied before checking that
  // nothing is added.
  g_journal.clear();
  ReloadPatientCourant(1);
  EXPECT_TRUE(g_journal.empty());
}

TEST_F(PatientRefreshTest, APatientsAlertOpensTheObservationsWindowWithItsText)
{
  // Without the probe the steps run for real, so the observations window is created and filled
  // from the table.
  SetPatientRefreshProbe(NULL);
  // With the option at 0, only the patient's state '2' can open the window.
  WriteProfileSetting("Observations", "ObsAlerte", "0");
  CLIENTW c = MakeClient(5, "DURAND", "Claire", NULL);
  c.etatAlerte = '2';
  InsertPatientFixture(c);
  {
    // The block destroys the table object before the refresh reads the same table.
    BtrObserv t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 1));
    ASSERT_TRUE(t.EnsureRecordCapacity(64));
    char *r = (char *)t.pRec;
    const int32_t n = 5;
    const char text[] = "Allergie";
    const uint16_t len = sizeof text - 1;
    // The record holds the patient number in bytes 0 to 3, the text length in 4 and 5, then the
    // text with its NUL and one more zero byte. For "Allergie" the length is 8: the text starts at
    // 6, its NUL is at 14, the last zero at 15, and RecLen is 16.
    memcpy(r, &n, 4);
    memcpy(r + 4, &len, 2);
    memcpy(r + 6, text, len + 1);
    r[7 + len] = 0;
    t.RecLen = len + 8;
    ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
  }
  RefreshPatientCourant(0);
  HWND obs = GetAppHandles()->hPanes[APP_PANE_OBSERV];
  ASSERT_TRUE(obs != NULL && IsWindow(obs));
  char text[64] = "";
  GetDlgItemTextA(obs, IDC_OBS_TEXTE, text, sizeof text);
  EXPECT_STREQ("Allergie", text);
  EXPECT_EQ(main, GetWindow(obs, GW_OWNER)) << "owned by the main window, in front of it";
  // This window was made by the refresh and is not in windows_, so TearDown would not destroy it
  // through that list.
  ShowObservWindow(FALSE);
}
