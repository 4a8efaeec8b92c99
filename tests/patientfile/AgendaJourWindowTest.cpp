/* The day agenda strip under the test display: beside a main window of the
 * test, two chairs, a holiday and a closed half shown (screenshots); a
 * patient's row makes it current and closes the strip, a row without
 * patient does not; the keys and the reload command. */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "C/patients/RdvPatient.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// One line of a test's day table. Hour and minute stand apart so that a table reads like a diary
// page; Jour joins them into minutes.
struct Rdv {
  int fauteuil;
  int heure, minute, duree;
  int32_t patient;
  const char *nom, *prenom, *libelle;
  uint16_t marqueurs;
  uint8_t flags;
};

// Builds the stored bytes of one day. An hour of 8 and a minute of 30 go to RdvDe as 8 * 60 + 30 =
// 510 minutes. Markers and flags are not among the arguments of RdvDe, so they are set on its
// result before the appointment joins the day.
std::vector<char> Jour(uint16_t jour, const std::vector<Rdv> &rdvs)
{
  std::vector<AgendaRdv> v;
  for (const Rdv &r : rdvs) {
    AgendaRdv a = RdvDe(r.fauteuil, r.heure * 60 + r.minute, r.duree, r.patient, r.nom, r.prenom, r.libelle);
    a.marqueurs = r.marqueurs;
    a.flags = r.flags;
    v.push_back(a);
  }
  return JourDeRdvs(jour, v);
}

LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

class AgendaJourWindowTest : public PatientFilesTest {
protected:
  // Owned by the fixture: SetUp creates it, TearDown destroys it.
  HWND main_ = NULL;
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(dir_.c_str());
    Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un"}).c_str());
    ResetAgendaJourEtat();
    Vizova_SetCurrentPatient(NULL, 0);
    // The weekday names, the holiday number and the expected counts below all hang on this date.
    // Moving it means moving the "Mercredi" and "Jeudi" entries and "Conge cour" too.
    SetTestDate(2024, 6, 12, 10, 40);  /* a Wednesday */
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "AgendaTestMain";
    // Both classes are registered again for each test of the process. Windows refuses a class name
    // the module already has; the result is not looked at, because the earlier registration serves
    // as well.
    RegisterClassA(&wc);
    WNDCLASSA fa = {};
    fa.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
    fa.lpfnWndProc = AgendaJour_WndProc;
    fa.hInstance = GetModuleHandleA(NULL);
    fa.hCursor = LoadCursor(NULL, IDC_ARROW);
    fa.lpszClassName = "fagjour";
    RegisterClassA(&fa);
    // A popup without border or caption at 0,0, so its client coordinates are also screen
    // coordinates. The right edge of control 101 is therefore screen x 220, the value the first
    // test expects.
    main_ = CreateWindowA("AgendaTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 720, NULL, NULL, wc.hInstance, NULL);
    // For a child window the menu argument is the control's number, here 101.
    CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 220, 720, main_, (HMENU)101, wc.hInstance, NULL);
    GetAppHandles()->hMainWnd = main_;
    GetAppHandles()->hInst = wc.hInstance;
    Agenda("Mercredi", "8:00,12:30,14:00,19:00");
    // The F before 19:00 gives Thursday its closed afternoon, which the key test reads as
    // apremFerme. Wednesday has the same hours without it.
    Agenda("Jeudi", "8:00,12:30,14:00,F19:00");
    Agenda("Nb fauteuil", "2");
    Agenda("Conge cour", "16624");  /* Friday 14 June */
    // Today's day number. Thursday is j + 1, and Tuesday, j - 1, gets no record, so the strip
    // shows 0 appointments there.
    const uint16_t j = Dadodor_NumeroJour(TodayPacked());
    // Eight appointments, six on chair 1 and two on chair 2. Patient 5 has a row in each half, so
    // PointDe needs the half as well as the number. The "APPEL" row has patient 0 and stands for
    // an appointment without patient.
    EcritJours(1, {Jour(j, {{1, 8, 30, 30, 5, "MARTIN", "Paul", "Contrôle", 0x0003, 0},
                            {1, 9, 0, 60, 6, "DURAND", "Claire", "Couronne 26", 0, AGENDA_RDV_ARRIVE},
                            {1, 10, 15, 15, 0, "APPEL", "", "Rappel labo", 0x8000, 0},
                            {1, 11, 0, 45, 7, "PETIT", "Léa", "", 0, AGENDA_RDV_BARRE},
                            {1, 14, 30, 90, 5, "MARTIN", "Paul", "Empreinte", 0x0100, 0},
                            {1, 17, 0, 30, 6, "DURAND", "Claire", "", 0, 0},
                            {2, 9, 30, 30, 8, "ROUX", "Marc", "Détartrage", 0, 0},
                            {2, 15, 0, 30, 8, "ROUX", "Marc", "Suivi", 0, 0}}),
                   Jour(j + 1, {{1, 9, 0, 30, 6, "DURAND", "Claire", "", 0, 0}})});
    // Patients 5 and 6 get a record; 7 and 8 exist just as names inside their appointments. A test
    // that clicks a row to make its patient current should use 5 or 6.
    InsertPatientFixture(MakeClient(5, "MARTIN", "Paul", "5"));
    InsertPatientFixture(MakeClient(6, "DURAND", "Claire", "6"));
  }
  void TearDown() override
  {
    // The strip goes before the main window it stands beside, and the messages left over are
    // handled while hMainWnd is still set.
    DestroyAgendaJourWindow();
    if (main_) DestroyWindow(main_);
    GuiPump();
    GetAppHandles()->hMainWnd = NULL;
    ResetClock();
    Vizova_Reset(nullptr);
    PatientFilesTest::TearDown();
  }
  static void Agenda(const char *cle, const char *valeur) { Zeruda_WritePracticeProfile("Agenda", cle, valeur, 1); }
  // Looks for a top-level window by class name, so NULL means that no strip exists.
  static HWND Bandeau() { return FindWindowA("fagjour", NULL); }
  /* The strip opened as the main window opens it. */
  static HWND Ouvre()
  {
    // Messages are pumped before the window is looked up, so the strip has handled those of its
    // creation. Callers get NULL when it did not open and assert on that.
    CreateAgendaJourWindow();
    GuiPump(50);
    return Bandeau();
  }
  /* A point inside the first row of appointment `patient` of the half. */
  static POINT PointDe(HWND w, int aprem, int32_t patient)
  {
    // The strip's own day buffer, so the strip must be open and already showing the wanted day.
    const AgendaJour *j = JourAgenda(AGENDA_TAMPON_BANDEAU);
    RECT rc;
    GetClientRect(w, &rc);
    // Stays at -1,-1 when no row matches; callers check y before they click.
    POINT p = {-1, -1};
    /* The layout as the strip made it: the same inputs. */
    AgendaGeometrie g = {};
    // Chair 1 and the hours of day offset 0: the point is right while the strip shows today on its
    // first chair, not after a tab or an arrow key.
    g.fauteuil = 1;
    int h[4];
    LitParametresJour(0, h);
    memcpy(g.horaires, h, sizeof h);
    g.hauteur = rc.bottom;
    // One and a half times the height of the dialog base unit: a height of 16 gives rows of 24
    // pixels.
    g.h = HIWORD(GetDialogBaseUnits()) * 3 / 2;
    AgendaLignes l;
    CalculeLignesAgenda(j, &g, &l);
    const AgendaDemiJour &d = aprem ? l.aprem : l.matin;
    for (int k = 0; k < d.n; k++) {
      // d.rdv[k] is an index into the day's appointments and is negative on a line that holds
      // none. It is tested first, because it is used as an index right after.
      if (d.rdv[k] >= 0 && j->rdv[d.rdv[k]].patient == patient) {
        // The morning fills the left half and the afternoon the right one, so a quarter and three
        // quarters are the column centres: 195 and 585 for a width of 780.
        p.x = aprem ? rc.right * 3 / 4 : rc.right / 4;
        // Middle of the row between its top edge and the next edge. For the last row this reads
        // y[n], so the layout has one edge more than it has rows.
        p.y = (d.y[k] + d.y[k + 1]) / 2;
        return p;
      }
    }
    return p;
  }
};

}  // namespace

TEST_F(AgendaJourWindowTest, ShowsTheDayBesideTheMainWindow)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  RECT r, m;
  GetWindowRect(w, &r);
  GetWindowRect(main_, &m);
  EXPECT_EQ(220, r.left) << "from the right edge of control 101";
  EXPECT_EQ(m.right, r.right);
  // With the mouse captured, the strip also receives clicks made outside it, which is how such a
  // click can close it.
  EXPECT_EQ(w, GetCapture());
  GuiSaveScreenshot(w, "agenda-jour-fauteuil1");

  /* Chair 2's tab, at the top left. */
  const int h = HIWORD(GetDialogBaseUnits()) * 3 / 2;
  // Tabs are h wide with a gap of 2, starting at x 4. With h = 24 the second tab begins at 4 + 26
  // = 30, and the click lands on its centre, 42,14.
  ASSERT_TRUE(GuiPressRelease(w, 4 + (h + 2) + h / 2, 2 + h / 2));
  GuiPump(50);
  ASSERT_TRUE(IsWindow(w)) << "a tab does not close the strip";
  GuiSaveScreenshot(w, "agenda-jour-fauteuil2");
  DestroyAgendaJourWindow();
  EXPECT_TRUE(Bandeau() == NULL);
}

TEST_F(AgendaJourWindowTest, KeysWalkTheDaysAndTheReloadCommand)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Right goes one day on, Left one day back and Down returns to today. The walk is Thursday,
  // Friday, Wednesday, Tuesday, and the count or state after each step tells which day was loaded.
  GuiPressKey(w, VK_RIGHT);
  GuiPump(50);
  EXPECT_EQ(1, JourAgenda(AGENDA_TAMPON_BANDEAU)->nombre) << "tomorrow's one appointment";
  GuiSaveScreenshot(w, "agenda-jour-apres-midi-ferme");
  EXPECT_EQ(1, GetAgendaJourEtat()->apremFerme);
  GuiPressKey(w, VK_RIGHT);
  GuiPump(50);
  EXPECT_EQ(1, GetAgendaJourEtat()->conge) << "Friday, a holiday";
  GuiSaveScreenshot(w, "agenda-jour-conge");
  GuiPressKey(w, VK_DOWN);
  GuiPump(50);
  EXPECT_EQ(8, JourAgenda(AGENDA_TAMPON_BANDEAU)->nombre) << "back to today";
  GuiPressKey(w, VK_LEFT);
  GuiPump(50);
  EXPECT_EQ(0, JourAgenda(AGENDA_TAMPON_BANDEAU)->nombre) << "yesterday: nothing";

  /* 1201 reads the day again: an appointment added meanwhile shows. */
  GuiPressKey(w, VK_DOWN);
  // The strip is back on today, the day whose record is replaced below; the reload reads the day
  // shown.
  const uint16_t j = Dadodor_NumeroJour(TodayPacked());
  {
    // The inner block ends the life of this table object before the strip is told to read the file
    // again.
    BtrAgenda t(1, NULL);
    ASSERT_EQ(0, t.Open(0, 0));
    std::vector<char> r = Jour(j, {{1, 8, 0, 30, 9, "NOUVEAU", "", "", 0, 0}});
    ASSERT_TRUE(t.EnsureRecordCapacity(AGENDA_JOUR_MAX));
    // The key is the two-byte day number; the rest of the buffer is zeroed so that no earlier
    // bytes stay in it.
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &j, 2);
    // An update in Btrieve replaces the record last read, so the day has to be found first.
    ASSERT_EQ(0, t.Index(B_GET_EQUAL, 0, 0));
    memcpy(t.pRec, r.data(), r.size());
    // Written with the length of the new day, which is shorter than the one it replaces. The count
    // expected below is thus 1 and not 9.
    ASSERT_EQ(0, t.IndexLen(B_UPDATE, (int)r.size(), 0, 0));
  }
  SendMessageA(w, WM_COMMAND, 1201, 0);
  EXPECT_EQ(1, JourAgenda(AGENDA_TAMPON_BANDEAU)->nombre);
}

TEST_F(AgendaJourWindowTest, APatientsRowMakesItCurrentAndCloses)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);

  // Patient 0 in the morning half finds the "APPEL" row of 10:15. Lines that hold no appointment
  // are passed over by PointDe, so this is a real row without patient.
  const POINT vide = PointDe(w, 0, 0);
  ASSERT_GE(vide.y, 0);
  GuiPressRelease(w, vide.x, vide.y);
  GuiPump(20);
  EXPECT_TRUE(IsWindow(w)) << "a row without patient leaves the strip";
  EXPECT_STREQ("0", Vizova_CurrentPatientText());

  // The afternoon half, hence the 14:30 row of patient 5 and not the one of 8:30.
  const POINT p = PointDe(w, 1, 5);
  ASSERT_GE(p.y, 0);
  GuiPressRelease(w, p.x, p.y);
  GuiPump(20);
  EXPECT_FALSE(IsWindow(w)) << "closed after a patient's row";
  EXPECT_STREQ("5", Vizova_CurrentPatientText());
  EXPECT_EQ(5, NumPatientCourant());
}

TEST_F(AgendaJourWindowTest, OutsideClickOrRightButtonCloses)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Client x -30 lies to the left of the strip. Mouse messages carry signed 16-bit coordinates, so
  // the low word must be read as signed to be seen as outside.
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-30, 10));
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM((WORD)-30, 10));
  EXPECT_FALSE(IsWindow(w)) << "a click outside";
  w = Ouvre();
  ASSERT_TRUE(w != NULL);
  GuiPressRelease(w, 50, 50, 1);
  EXPECT_FALSE(IsWindow(w)) << "the right button";
  EXPECT_STREQ("0", Vizova_CurrentPatientText());
}

namespace {
// A global, because the functions put in the modules link are lambdas without captures and have
// nowhere else to record their calls.
std::vector<std::string> g_sms38;
}  // namespace

/* With the SMS module ready, each painted row with a patient is offered to
 * entry 38 (the practice, the day, the time and the chair), then a zero
 * record with flag 1 ends the series; a row with reminders gets the icon
 * (screenshot). Rows without patient and the other chair are not asked. */
TEST_F(AgendaJourWindowTest, RowsWithRemindersShowTheSmsIcon)
{
  HMODULE bmp = LoadLibraryA("qxbmp32.dll");
  ASSERT_TRUE(bmp != NULL);
  // The bitmap module is in place before the strip opens and paints. It is freed at the end, after
  // the strip is destroyed.
  GetAppHandles()->hBmpInst = bmp;
  FicheModulesLink l = {};
  l.isSmsApiAvailable = [] { return 1; };
  l.smsIsActifCabinet = [](int cab) { return cab == 1 ? 1 : 0; };
  l.smsApi38 = [](HWND, const void *a, int flag) {
    RdvSmsQuery q;
    memcpy(&q, a, sizeof q);
    g_sms38.push_back(std::to_string(q.patient) + " " + std::to_string(q.cabinet) + " " + std::to_string(q.jour) +
                      " " + std::to_string(q.heure) + " " + std::to_string(q.fauteuil) + " " + std::to_string(flag));
    // Patient 5 alone has reminders, so one morning row and one afternoon row get the icon.
    return q.patient == 5 ? 1 : 0;
  };
  SetFicheModulesLink(&l);
  g_sms38.clear();
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  // Paints the whole strip at once, so that the calls recorded last form one complete series.
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  GuiPump(20);
  GuiSaveScreenshot(w, "agenda-jour-sms");
  const std::string j = std::to_string(Dadodor_NumeroJour(TodayPacked()));
  // Lets RdvDe encode the time, so the expected text follows the stored form of the hour without
  // repeating it here.
  auto heure = [](int h, int m) { return std::to_string(RdvDe(1, h * 60 + m, 30, 5, "X").heure); };
  const std::vector<std::string> serie = {"5 1 " + j + " " + heure(8, 30) + " 1 0", "6 1 " + j + " " + heure(9, 0) + " 1 0",
                                          "7 1 " + j + " " + heure(11, 0) + " 1 0", "5 1 " + j + " " + heure(14, 30) + " 1 0",
                                          "6 1 " + j + " " + heure(17, 0) + " 1 0", "0 0 0 0 0 1"};
  ASSERT_GE(g_sms38.size(), serie.size());
  // Opening the strip may have painted it already, so the last six calls are compared. The size
  // check above keeps the subtraction from the end inside the vector.
  EXPECT_EQ(serie, std::vector<std::string>(g_sms38.end() - serie.size(), g_sms38.end()));
  /* the icon's green (scaled, so blended) in the morning half: patient 5's row */
  RECT rc;
  GetClientRect(w, &rc);
  RECT wr;
  GetWindowRect(w, &wr);
  POINT o = {0, 0};
  ClientToScreen(w, &o);
  // The picture covers the whole window, while the scan runs in client coordinates; dx and dy are
  // the offset of the client area inside it.
  const int large = wr.right - wr.left, dx = o.x - wr.left, dy = o.y - wr.top;
  std::vector<uint32_t> px = GuiScreenPixels(w);
  ASSERT_EQ((size_t)(large * (wr.bottom - wr.top)), px.size());
  int verts = 0;
  for (int y = 0; y < rc.bottom; y++)
    for (int x = 0; x < rc.right / 2; x++) {
      const uint32_t c = px[(y + dy) * large + x + dx];
      const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
      // Green must lead both other colours by more than 40. Red 90, green 160, blue 100 counts;
      // red 130, green 160, blue 100 does not.
      if (g > r + 40 && g > b + 40) verts++;
    }
  EXPECT_GT(verts, 10);
  SetFicheModulesLink(NULL);
  DestroyAgendaJourWindow();
  GetAppHandles()->hBmpInst = NULL;
  FreeLibrary(bmp);
}
