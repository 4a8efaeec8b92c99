/* The toolbar and menu of the current patient on the real main window:
 * without a patient, with one and the tests' prescription module (copied as
 * "qxordo32.dll"), the antecedents picture by the questionnaire's date, the
 * controls of list 505, and the prescription module's binding. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/shell/MainToolbar.h"
#include "C/shell/ModuleLinks.h"
#include "C/shell/OrdoModule.h"
#include "C/shell/PatientRefresh.h"
#include "C/patients/PatientsFrameLink.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "maker/qxpict32/qxpict32.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/shell/fakeordo/FakeOrdoModule.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/imaging/store/WindowPixels.h"
#include "tests/support/GuiHarness.h"

namespace {

/* Controls of list 506 (the agenda 108 always usable) and items of list 507. */
const int kPatientButtons[] = {102, 103, 104, 105, 106, 351, 107, 201, 352, 113, 117, 118};
const int kPatientItems[] = {1203, 1207, 1206, 1212, 1920, 102, 103, 104, 105, 106, 113, 117, 118, 1238, 114, 115,
                             1211, 1208, 1209, 1210, 1222, 1237, 1236, 1917, 1304, 1305, 1307, 1308, 1309, 1310, 1311};
/* Of list 505: every control but the patient search 101 and the agenda 108. */
const int kFollowingControls[] = {102, 103, 104, 105, 106, 351, 107, 201, 352, 113, 117, 118};

// The answer Probe gives for "HasObservPatient". SetUp puts it back to 0, so each test starts with
// a patient without observations and sets 1 to get the other picture.
int g_hasObserv;
// Stands in for the questions the toolbar update asks outside itself: the observations question
// gets g_hasObserv, any other target gets 1. The number argument is ignored, so the answer does
// not depend on it.
int Probe(const char *target, long long)
{
  return strcmp(target, "HasObservPatient") == 0 ? g_hasObserv : 1;
}

// Runs each test on a real main window with one practice and no current patient. The prescription
// module is left out unless the test calls WithOrdoModule; a patient is there only after
// CurrentPatient. Neither call redraws anything: the test must call UpdatePatientToolbar
// afterwards to see the effect.
class MainToolbarTest : public PracticesTest {
 protected:
  // Entry points inside the loaded test module, NULL until WithOrdoModule has run. Calls() and
  // answer_ may therefore be used only in tests that call it first.
  FakeOrdoCallsFn calls_ = NULL;
  FakeOrdoAnswerFn answer_ = NULL;

  void SetUp() override
  {
    PracticesTest::SetUp();
    // The patient, toolbar and module states are global to the process, so they are reset before
    // the window starts; otherwise the patient or pictures of the preceding test would show in
    // this one.
    ResetPatientsState();
    ResetPatientToolbarState();
    ResetPrescriptionModule();
    InstallPatientsInFrame();
    g_hasObserv = 0;
    SetPatientRefreshProbe(Probe);
    Install({{"Cabinet Nord", "", 'O', 0}}, "toolbar");
    StartMainWindow();
    // The picture checks need this handle. Stopping here gives one clear message instead of a
    // failure at every picture.
    ASSERT_TRUE(GetAppHandles()->hBmpInst) << "the bitmap library beside the program";
  }
  void TearDown() override
  {
    SetPatientRefreshProbe(NULL);
    ResetPrescriptionModule();
    // NULL brings back the default DLL search order. Without it the folder set by WithOrdoModule
    // would stay searched, and the test that needs the module absent could find the copy.
    SetDllDirectoryA(NULL);
    ResetClock();
    ResetPatientsState();
    PracticesTest::TearDown();
  }
  /* The tests' module found as "qxordo32.dll", every answer 0. */
  void WithOrdoModule()
  {
    // File names are appended straight to both folders, so FreshDataDir and BinDir have to answer
    // paths ending in a separator.
    const std::string folder = FreshDataDir("qxordo");
    ASSERT_TRUE(CopyFileA((BinDir() + "qxordo32_fake.dll").c_str(), (folder + "qxordo32.dll").c_str(), FALSE));
    // The module is asked for by its bare name, as CountingLoader checks, so the copy's folder
    // must be on the search path before LoadOrdoModule is called.
    ASSERT_TRUE(SetDllDirectoryA(folder.c_str()));
    ASSERT_EQ(1, LoadOrdoModule());
    // Read only after the load has answered 1; the three entry points are then looked up in the
    // same module instance the shell calls, so answers set here are the ones it receives.
    HMODULE m = GetPrescriptionModule()->module;
    calls_ = (FakeOrdoCallsFn)(void *)GetProcAddress(m, "FakeOrdo_Calls");
    answer_ = (FakeOrdoAnswerFn)(void *)GetProcAddress(m, "FakeOrdo_Answer");
    FakeOrdoResetFn reset = (FakeOrdoResetFn)(void *)GetProcAddress(m, "FakeOrdo_Reset");
    ASSERT_TRUE(calls_ && answer_ && reset);
    reset();
  }
  // Copies the module's call log, so the result stays as it was when later updates or a reset
  // change the log. No calls give an empty vector.
  std::vector<FakeOrdoCall> Calls()
  {
    int n = 0;
    const FakeOrdoCall *c = calls_(&n);
    return std::vector<FakeOrdoCall>(c, c + n);
  }
  // Makes a patient current by copying both the record and the matching index entry over the
  // global ones. The name is the same for every number, so tests tell patients apart by the number
  // alone.
  void CurrentPatient(int32_t n)
  {
    CLIENTW c = MakeClient(n, "DUPONT", "jean");
    tag_clie3Indx e = MakeEntry(c);
    memcpy(ClientCourant(), &c, sizeof c);
    memcpy(IndexCourant(), &e, sizeof e);
  }
  std::string Text(int id)
  {
    char t[512] = "";
    GetDlgItemTextA(main, id, t, sizeof t);
    return t;
  }
  // The toolbar notes each button's picture number as a property of the main window, keyed by
  // TOOLBAR_PICTURE_PROP plus the button's id. This reads the number, not the bitmap; 0 means that
  // no picture is noted.
  int Picture(int button) { return (int)(INT_PTR)GetPropA(main, MAKEINTATOM(TOOLBAR_PICTURE_PROP + button)); }
  // An absent item has the state (UINT)-1, with every bit set, so it counts as greyed here too.
  // Deleted tells the two apart, and a false answer also shows that the item exists.
  bool Greyed(UINT id) { return (MenuState(id) & MF_GRAYED) != 0; }
  bool Deleted(UINT id) { return MenuState(id) == (UINT)-1; }
};

TEST_F(MainToolbarTest, WithoutPatientThePatientControlsAndItemsAreOff)
{
  const std::string ant = Text(105), ordo = Text(118);
  ASSERT_EQ(1, UpdatePatientToolbar());
  for (int id : kPatientButtons) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, id))) << "button " << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_MAIN_AGENDA)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_MAIN_MODIFIER)));
  for (int id : kPatientItems) EXPECT_TRUE(Greyed(id)) << "item " << id;
  for (UINT id : {1205u, 1231u, 1233u}) EXPECT_TRUE(Greyed(id)) << "item " << id;
  EXPECT_EQ(ant, Text(105)) << "texts untouched";
  EXPECT_EQ(ordo, Text(118));
  for (UINT id : {1609u, 1615u, 1629u}) EXPECT_TRUE(Deleted(id)) << id;
  /* Neither the SMS nor the web module is installed. */
  for (UINT id : {1229u, 1230u, 1632u, 1637u, 1235u, 1634u}) EXPECT_TRUE(Deleted(id)) << id;
  char text[64] = "";
  GetMenuStringA(GetAppHandles()->hMainMenu, IDM_PARAM_WEB, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ("Configurer le bouton Web", text);
  /* The classic look's pictures, from the bitmap library. */
  EXPECT_EQ(QXBMP_OBS_VIDE, Picture(104));
  EXPECT_EQ(QXBMP_ANT_SANS_DATE, Picture(105));
  EXPECT_EQ(QXBMP_IMP, Picture(107));
  EXPECT_TRUE(Qctrl_ControlBitmap(GetDlgItem(main, 104), 0));
  EXPECT_EQ(0, GetPatientToolbarState()->etatObservations);

  // The handle is taken away for one call only; the window itself lives on and the handle is put
  // back at once.
  GetAppHandles()->hMainWnd = NULL;
  EXPECT_EQ(0, UpdatePatientToolbar()) << "no main window";
  GetAppHandles()->hMainWnd = main;
}

TEST_F(MainToolbarTest, WithPatientThePrescriptionModuleGivesTheTexts)
{
  WithOrdoModule();
  CurrentPatient(12);
  char name[256];
  // The expected texts are built from the name as the program formats it, so they do not depend on
  // how title, surname and first name are put together.
  GetNomPatientCourant(name);
  ASSERT_NE(nullptr, strstr(name, "DUPONT"));
  const std::string n = name;
  // The part before the caret stays the same and only the part after it follows the answers. When
  // medication and prescriptions are both present, as in 1,1,1, the two sentences are joined and
  // the medication picture wins. Intolerances change only the antecedents text.
  struct Case {
    int medicaments, ordonnances, intolerances;
    std::string ordo, ant;
    int picture;
  } cases[] = {
      {1, 0, 0, "BB:&Ordonnance^Attention:\n" + n + " prend des médicaments.\n",
       "BB:An&técédents^Saisir les antécédents du patient", QXBMP_ORDO_MEDICAMENTS},
      {0, 1, 0, "BB:&Ordonnance^" + n + " a des ordonnances.", "BB:An&técédents^Saisir les antécédents du patient",
       QXBMP_ORDO},
      {1, 1, 1, "BB:&Ordonnance^Attention:\n" + n + " prend des médicaments.\n" + n + " a des ordonnances.",
       "BB:An&técédents^Attention:\n" + n + " a des intolérances.\n", QXBMP_ORDO_MEDICAMENTS},
      {0, 0, 0, "BB:&Ordonnance^Prescrire une Ordonnance au patient",
       "BB:An&técédents^Saisir les antécédents du patient", QXBMP_ORDO},
  };
  FakeOrdoResetFn reset =
      (FakeOrdoResetFn)(void *)GetProcAddress(GetPrescriptionModule()->module, "FakeOrdo_Reset");
  for (const Case &c : cases) {
    // Clears the answers and the call log, so that the count of four below belongs to this case's
    // update alone.
    reset();
    answer_(7, c.medicaments);
    answer_(5, c.ordonnances);
    answer_(6, c.intolerances);
    ASSERT_EQ(1, UpdatePatientToolbar());
    const std::string label = std::to_string(c.medicaments) + std::to_string(c.ordonnances) + std::to_string(c.intolerances);
    EXPECT_EQ(c.ordo, Text(118)) << label;
    EXPECT_EQ(c.ant, Text(105)) << label;
    EXPECT_EQ(c.picture, Picture(118)) << label;
    EXPECT_EQ(c.intolerances ? 10 : 0, GetPatientToolbarState()->etatIntolerances) << label;
    std::vector<FakeOrdoCall> calls = Calls();
    ASSERT_EQ(4u, calls.size());
    // One update asks four things in this order: prescriptions (5), medication (7), the
    // questionnaire's date (20) and intolerances (6), each for the main window and the current
    // patient. Adding or moving a question in the toolbar update breaks this list.
    const int order[] = {5, 7, 20, 6};
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(order[i], calls[i].ordinal);
      EXPECT_EQ(main, calls[i].window);
      EXPECT_EQ(12, calls[i].patient);
    }
  }
  for (int id : kPatientButtons) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, id))) << "button " << id;
  for (int id : kPatientItems) EXPECT_FALSE(Greyed(id)) << "item " << id;
  for (UINT id : {1205u, 1231u, 1233u}) EXPECT_FALSE(Greyed(id)) << "item " << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_MAIN_MODIFIER)));

  /* The observations and the medical-history mark change their pictures. */
  g_hasObserv = 1;
  ClientCourant()->marqueAntecedents = 'O';
  UpdatePatientToolbar();
  EXPECT_EQ(QXBMP_OBS_ECRITES, Picture(104));
  EXPECT_EQ(10, GetPatientToolbarState()->etatObservations);
  EXPECT_EQ(QXBMP_IMP_MARQUE, Picture(107));
  ShowWindow(main, SW_SHOWNORMAL);
  GuiPump(100);
  GuiSaveScreenshot(main, "barre-patient");

  /* The previous patient's intolerances go with the patient; the texts stay. */
  answer_(6, 1);
  UpdatePatientToolbar();
  // The state must be 10 here, or the 0 expected after the patient is gone would prove nothing.
  ASSERT_EQ(10, GetPatientToolbarState()->etatIntolerances);
  const std::string ant = Text(105);
  ResetPatientsState();
  // Empties the log after the patient is dropped, so that any call found below comes from the
  // update without a patient.
  reset();
  UpdatePatientToolbar();
  EXPECT_EQ(0, GetPatientToolbarState()->etatIntolerances);
  EXPECT_EQ(ant, Text(105));
  EXPECT_TRUE(Calls().empty()) << "no patient: the module is not asked";
}

TEST_F(MainToolbarTest, AntecedentsPictureFollowsTheQuestionnairesAge)
{
  SYSTEMTIME today = {2026, 12, 4, 17, 9, 0, 0, 0}; /* Thursday 17 December 2026, 9:00 */
  SetTestClock(&today, 1000);
  WithOrdoModule();
  CurrentPatient(3);
  // Dates are (year - 1900) * 10000 + month * 100 + day: 1260617 is 17 June 2026. Six months later
  // is 1261217, the test's today, which still counts as recent; 1260616 gives 1261216, a day
  // before today, and is old. 0 means no questionnaire.
  struct Case {
    int32_t date;
    int picture;
  } cases[] = {
      {0, QXBMP_ANT_SANS_DATE},
      {1260617, QXBMP_ANT_RECENT},  /* six months ago today: not out of date yet */
      {1260616, QXBMP_ANT_ANCIEN},
      {1261201, QXBMP_ANT_RECENT},
  };
  for (const Case &c : cases) {
    answer_(20, c.date);
    UpdatePatientToolbar();
    EXPECT_EQ(c.picture, Picture(105)) << c.date;
    EXPECT_EQ(c.date, GetPatientToolbarState()->dateQuestionnaire);
  }
}

TEST_F(MainToolbarTest, NewLookTakesThreeStatesFromThePictureLibrary)
{
  // Set before the update, which chooses the picture library and the picture numbers by this
  // switch.
  GetFrameState()->main.pictoImagesEnabled = 1;
  CurrentPatient(8);
  for (int has : {0, 1}) {
    g_hasObserv = has;
    UpdatePatientToolbar();
    // The noted number is that of the first picture of the set, although the button receives a
    // bitmap for each of three states.
    const int first = has ? QXPICT_OBS_ECRITES : QXPICT_OBS_VIDE;
    EXPECT_EQ(first, Picture(IDC_MAIN_OBSERV)) << has;
    HWND button = GetDlgItem(main, IDC_MAIN_OBSERV);
    for (int state : {QXPICT_NORMAL, QXPICT_FOCUSED, QXPICT_DISABLED})
      EXPECT_TRUE(Qctrl_ControlBitmap(button, state)) << "state " << state;
    EXPECT_FALSE(Qctrl_ControlBitmap(button, 1)) << "the pressed state has none";
  }
  EXPECT_EQ(QXPICT_ANT_SANS_DATE, Picture(IDC_MAIN_ANTECEDENTS));
  EXPECT_EQ(0, Picture(IDC_MAIN_IMPRIMER)) << "the printing button keeps its text in the new look";
}

TEST(QuestionnaireDate, SixMonthsLaterKeepsTheDayWithinTheMonth)
{
  // A day the target month lacks becomes its last day: 31 August 2026 plus 6 gives 28 February
  // 2027, while 31 August 2023 gives 29 February 2024, a leap year. One month back from January
  // lands in December of the year before. The empty date 0 and the impossible month 13 both answer
  // 0.
  struct Case {
    int32_t date;
    int months;
    int32_t expected;
  } cases[] = {
      {1260617, 6, 1261217}, {1260831, 6, 1270228}, {1230831, 6, 1240229}, {1261130, 3, 1270228},
      {1260115, -1, 1251215}, {0, 6, 0},           {1261332, 6, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(c.expected, Qxtype_AddMonths(c.date, c.months)) << c.date << " + " << c.months;
}

TEST_F(MainToolbarTest, PatientControlsFollowTheEnableStateButTheSearchAndAgenda)
{
  ASSERT_EQ(1, EnablePatientControls(0));
  for (int id : kFollowingControls) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, id))) << id;
  // These three stay usable with the state off, so the user can still search for a patient, open
  // the agenda or begin a new patient.
  for (int id : {IDC_MAIN_PATIENT, IDC_MAIN_AGENDA, IDC_MAIN_NOUVEAU})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, id))) << id;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_MAIN_MODIFIER)));
  ASSERT_EQ(1, EnablePatientControls(1));
  for (int id : kFollowingControls) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, id))) << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, IDC_MAIN_MODIFIER)));
}

int g_loads;
// Counts the attempts and then really loads, so the module's absence is a true load failure and
// not a simulated one.
HMODULE CountingLoader(const char *name)
{
  g_loads++;
  EXPECT_STREQ("qxordo32.dll", name);
  return LoadLibraryA(name);
}

TEST_F(MainToolbarTest, AbsentPrescriptionModuleIsTriedOnceAndAnswersNothing)
{
  g_loads = 0;
  // Must be in place before the first LoadOrdoModule. The failure is remembered: the second call
  // answers 0 without reaching the loader, which leaves the count at 1.
  GetPrescriptionModule()->loader = CountingLoader;
  EXPECT_EQ(0, LoadOrdoModule());
  EXPECT_EQ(0, LoadOrdoModule());
  EXPECT_EQ(1, g_loads) << "a missing module is not looked for again";
  EXPECT_EQ(0, OrdoApi7(main, 1));
  EXPECT_EQ(0, Get_Last_Questionnaire(main, 1));
  CurrentPatient(4);
  const std::string ordo = Text(118);
  UpdatePatientToolbar();
  EXPECT_EQ(ordo, Text(118)) << "without the module the texts stay";
}

}  // namespace

namespace {

/* The smallest rectangle holding the pixels, inside the frame (`inset` pixels
 * from each edge), where `a` and `b` differ; empty when none do. */
RECT DiffBox(const std::vector<COLORREF> &a, const std::vector<COLORREF> &b, const RECT &size, int inset)
{
  // Starts inside out, so the first differing pixel sets all four edges. Right and bottom are
  // exclusive: a single difference at (5,7) gives (5,7)-(6,8). With no difference, right stays 0
  // and the box is made empty at the end.
  RECT box = {size.right, size.bottom, 0, 0};
  for (int y = inset; y < size.bottom - inset; ++y)
    for (int x = inset; x < size.right - inset; ++x) {
      size_t i = (size_t)y * size.right + x;
      if (a[i] == b[i]) continue;
      box.left = std::min(box.left, (LONG)x);
      box.top = std::min(box.top, (LONG)y);
      box.right = std::max(box.right, (LONG)x + 1);
      box.bottom = std::max(box.bottom, (LONG)y + 1);
    }
  if (box.right <= box.left) SetRectEmpty(&box);
  return box;
}

std::string Show(const RECT &r)
{
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace

/* On the 1280 x 1024 screen of the tests, in both looks, each button that
 * shows a picture shows it apart from its label: the pixels the picture
 * takes (the button with a blank label, against the bare button) and those
 * the label takes (the whole button, against the picture alone) never meet.
 * The new look's pictures are taller than the toolbar leaves them room for. */
TEST_F(MainToolbarTest, PicturesStayClearOfTheLabels)
{
  // The room for picture and label depends on the screen's width, so the test stops on any other
  // width instead of judging another layout.
  ASSERT_EQ(1280, GetSystemMetrics(SM_CXSCREEN));
  CurrentPatient(5);
  ShowWindow(main, SW_SHOWNORMAL);
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  struct Look {
    int pictoImages;
    std::vector<int> buttons;
    const char *shot;
  } looks[] = {
      {0, {IDC_MAIN_OBSERV, IDC_MAIN_ANTECEDENTS, IDC_MAIN_IMPRIMER}, "barre-1280"},
      {1, {IDC_MAIN_OBSERV, IDC_MAIN_ANTECEDENTS}, "barre-1280-nouvel-aspect"},
  };
  for (const Look &look : looks) {
    GetFrameState()->main.pictoImagesEnabled = look.pictoImages;
    ASSERT_EQ(1, UpdatePatientToolbar());
    GuiPump(100);
    GuiSaveScreenshot(main, look.shot);
    for (int id : look.buttons) {
      SCOPED_TRACE("look " + std::to_string(look.pictoImages) + ", button " + std::to_string(id));
      HWND button = GetDlgItem(main, id);
      ASSERT_TRUE(Qctrl_ControlBitmap(button, 0)) << "a picture";
      const std::string label = Text(id);
      // The blank label keeps the "BB:" prefix when the real one has it, so the button draws it in
      // the same way and only the visible words vanish.
      const bool markup = label.compare(0, 3, "BB:") == 0;
      RECT size;
      const std::vector<COLORREF> whole = RepaintedPixels(button, &size);
      SetWindowTextA(button, markup ? "BB: " : " ");
      const std::vector<COLORREF> pictureAlone = RepaintedPixels(button, &size);
      /* the bare button: its pictures taken off, copies put back after */
      HBITMAP copies[4] = {};
      // All four states are cleared, not just the one on show, so no picture can be drawn in the
      // bare button. A state without a bitmap keeps a NULL copy and is skipped when they are put
      // back.
      for (int s = 0; s < 4; ++s) {
        if (HBITMAP b = Qctrl_ControlBitmap(button, s)) copies[s] = (HBITMAP)CopyImage(b, IMAGE_BITMAP, 0, 0, 0);
        Qctrl_SetControlBitmap(button, NULL, s);
      }
      const std::vector<COLORREF> bare = RepaintedPixels(button, &size);
      for (int s = 0; s < 4; ++s)
        if (copies[s]) Qctrl_SetControlBitmap(button, copies[s], s);
      // The label returns only after the bare button is read: both reference images then carry the
      // same blank label and differ by the picture alone.
      SetWindowTextA(button, label.c_str());
      RECT picture = DiffBox(pictureAlone, bare, size, 3), text = DiffBox(whole, pictureAlone, size, 3), both;
      // Both boxes must hold something first, since IntersectRect also answers 0 for an empty
      // rectangle and the last check would then pass without comparing anything.
      EXPECT_FALSE(IsRectEmpty(&picture)) << "the picture is drawn";
      EXPECT_FALSE(IsRectEmpty(&text)) << "the label is drawn";
      EXPECT_FALSE(IntersectRect(&both, &picture, &text)) << "picture " << Show(picture) << ", label " << Show(text);
    }
  }
}

/* The patient-file print-out reads the module's two texts through the
 * shell's link: entry 11's items, entry 12's medication; none without the
 * module's answer. */
TEST_F(MainToolbarTest, PrintOutReadsThePrescriptionModulesTexts)
{
  WithOrdoModule();
  HMODULE m = GetPrescriptionModule()->module;
  FakeOrdoTextFn text = (FakeOrdoTextFn)(void *)GetProcAddress(m, "FakeOrdo_Text");
  ASSERT_TRUE(text != NULL);
  // Accented letters are single bytes, so the text is 28 characters long: 7, the tab, 8, a space
  // and 11. Entry 12 is given no text on purpose.
  text(11, "Diab\xE8te\tAllergie p\xE9nicilline");
  char out[1024];
  EXPECT_EQ(28, TexteOrdonnance(11, 42, out, sizeof out));
  EXPECT_STREQ("Diab\xE8te\tAllergie p\xE9nicilline", out);
  // out still holds entry 11's text at this point, so the empty string below shows that the call
  // clears the buffer when there is no answer.
  EXPECT_EQ(0, TexteOrdonnance(12, 42, out, sizeof out));
  EXPECT_STREQ("", out);
  char court[8];
  // Eight bytes hold seven characters and the closing zero, here exactly the first word before the
  // tab.
  EXPECT_EQ(7, OrdoApi11(main, 42, court, sizeof court)) << "cut to the buffer";
  const std::vector<FakeOrdoCall> calls = Calls();
  // The entries asked were 11, 12 and 11 again: the direct call with the short buffer is logged as
  // well.
  ASSERT_EQ(3u, calls.size());
  EXPECT_EQ(11, calls[0].ordinal);
  EXPECT_EQ(main, calls[0].window);
  EXPECT_EQ(42, calls[0].patient);
  EXPECT_EQ(12, calls[1].ordinal);
}
