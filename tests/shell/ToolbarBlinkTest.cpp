/* The new look's pictures of buttons 104, 105 and 118 as the utility
 * library is asked for them (ordinal 263), and the blink of buttons 105
 * and 104 on the real main window: the cross drawn and erased (pixels read
 * back), the normal picture of each look and date at the end. */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "C/frame/Clock.h"
#include "C/shell/CaptionBar.h"
#include "C/shell/MainToolbar.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

typedef std::tuple<int, int, int> Call; /* button, state, picture */
std::vector<Call> g_calls;
// Drops the module handle, so that a test compares only button, state and picture.
void Record(int item, int state, int picture, HINSTANCE) { g_calls.push_back(Call(item, state, picture)); }

// The calls expected for one button in the new look. States 0, 2 and 3 take the picture at that
// offset from the first, and state 1 is not asked for: first 2729 gives 2729, 2731 and 2732.
std::vector<Call> Three(int button, int first)
{
  return {Call(button, 0, first), Call(button, 2, first + 2), Call(button, 3, first + 3)};
}

/* Packed dates ((year - 1900) x 100 + month) x 100 + day, today being 15 June 2026. */
const int32_t kOld = 1251201;      /* six months later, 1 June 2026: before today */
const int32_t kSixMonths = 1251215; /* six months later is today: not before */
// 1 January 2026, so six months later is 1 July, still after today.
const int32_t kRecent = 1260101;

}  // namespace

class ToolbarBlinkTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetPatientToolbarState();
    Install({{"Cabinet Nord", "", 'O', 0}}, "blink");
    StartMainWindow();
    /* the steps are taken here, not by the window's own timers */
    KillTimer(main, TIMER_CLOCK);
    KillTimer(main, TIMER_POLL);
    SetTestDate(2026, 6, 15, 10, 0, 0);
    g_calls.clear();
    // The recorder goes in once the window is up, so the pictures set while it was being built are
    // not among the recorded calls.
    Zeruda_SetPictureCallFn(Record);
  }
  void TearDown() override
  {
    Zeruda_SetPictureCallFn(NULL);
    ResetPatientToolbarState();
    ResetClock();
    PracticesTest::TearDown();
  }
  // Makes the button ready for a pixel comparison. The window goes to the top because the pixels
  // are read from the screen, the button is enabled because a disabled one gets no cross, and the
  // redraw and the pump let painting finish before the caller takes its first copy.
  HWND Shown(int id)
  {
    ShowWindow(main, SW_SHOWNORMAL);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    HWND b = GetDlgItem(main, id);
    EnableWindow(b, TRUE);
    RedrawWindow(main, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GuiPump(50);
    return b;
  }
  // The picture number kept on the main window for a button, under an integer atom made from the
  // button's id. GetPropA gives 0 when there is no such property.
  INT_PTR Prop(int id) { return (INT_PTR)GetPropA(main, MAKEINTATOM(TOOLBAR_PICTURE_PROP + id)); }
};

TEST_F(ToolbarBlinkTest, PictoButtonImagesEveryRow)
{
  GetFrameState()->main.pictoImagesEnabled = 1;
  // For IDC_MAIN_ANTECEDENTS the date picks the group: 0 or negative gives 5118, older than six
  // months 4950, otherwise 4942. The alternate adds 4, as in 4950 and 4954. A date exactly six
  // months old still counts as recent.
  struct Row {
    int button, alternate;
    int32_t date;
    int first;
  } rows[] = {
      {IDC_MAIN_OBSERV, 0, 0, 2729},         {IDC_MAIN_OBSERV, 1, 0, 5066},
      {IDC_MAIN_ORDO, 0, 0, 5110},           {IDC_MAIN_ORDO, 1, kOld, 5114},
      {IDC_MAIN_ANTECEDENTS, 0, 0, 5118},    {IDC_MAIN_ANTECEDENTS, 1, -5, 5122},
      {IDC_MAIN_ANTECEDENTS, 0, kOld, 4950}, {IDC_MAIN_ANTECEDENTS, 1, kOld, 4954},
      {IDC_MAIN_ANTECEDENTS, 0, kRecent, 4942}, {IDC_MAIN_ANTECEDENTS, 1, kRecent, 4946},
      {IDC_MAIN_ANTECEDENTS, 0, kSixMonths, 4942},
  };
  for (const Row &r : rows) {
    g_calls.clear();
    SetPictoButtonImages(r.button, r.alternate, r.date);
    // The whole list is compared, so an extra call, a missing one or another order fails too.
    EXPECT_EQ(Three(r.button, r.first), g_calls) << r.button << " " << r.alternate << " " << r.date;
  }
  /* each picture the table names is in both picture libraries, and the
   * classic look's blink pictures in the bitmap library */
  for (const char *name : {"qxpicto2018.dll", "qxpict32.dll"}) {
    HMODULE library = LoadLibraryA(name);
    ASSERT_TRUE(library != NULL) << name;
    for (const Row &r : rows)
      for (int state : {0, 2, 3})
        EXPECT_TRUE(FindResourceA(library, MAKEINTRESOURCEA(r.first + state), (LPCSTR)RT_BITMAP)) << name << " " << r.first + state;
    FreeLibrary(library);
  }
  for (int picture : {13080, 13085, 13088, 13101})
    EXPECT_TRUE(FindResourceA(GetAppHandles()->hBmpInst, MAKEINTRESOURCEA(picture), (LPCSTR)RT_BITMAP)) << picture;
  g_calls.clear();
  SetPictoButtonImages(IDC_MAIN_IMPRIMER, 0, 0);
  SetPictoButtonImages(IDC_MAIN_PATIENT, 1, 0);
  EXPECT_TRUE(g_calls.empty()) << "only 104, 105 and 118";
  GetFrameState()->main.pictoImagesEnabled = 0;
  SetPictoButtonImages(IDC_MAIN_OBSERV, 1, 0);
  EXPECT_TRUE(g_calls.empty()) << "the classic look has no picture library";
}

/* Counter 3: the cross drawn, erased, then the normal picture back. */
TEST_F(ToolbarBlinkTest, CrossDrawnErasedThenNormalPicture)
{
  // What the last step of the blink must ask for. The classic look makes a single call for state
  // 0, with a picture chosen by the date; the new look makes three, from the alternate group
  // (4954, not 4950).
  struct Look {
    int picto;
    int32_t date;
    std::vector<Call> end;
  } looks[] = {
      {0, 0, {Call(IDC_MAIN_ANTECEDENTS, 0, 13080)}},
      {0, kOld, {Call(IDC_MAIN_ANTECEDENTS, 0, 13101)}},
      {0, kRecent, {Call(IDC_MAIN_ANTECEDENTS, 0, 13088)}},
      {1, kOld, Three(IDC_MAIN_ANTECEDENTS, 4954)},
      {1, 0, Three(IDC_MAIN_ANTECEDENTS, 5122)},
  };
  PatientToolbarState *t = GetPatientToolbarState();
  for (const Look &look : looks) {
    SCOPED_TRACE(std::to_string(look.picto) + " " + std::to_string(look.date));
    GetFrameState()->main.pictoImagesEnabled = look.picto;
    t->dateQuestionnaire = look.date;
    HWND b = Shown(IDC_MAIN_ANTECEDENTS);
    const std::vector<uint32_t> before = GuiScreenPixels(b);
    ASSERT_FALSE(before.empty());
    // Each call takes one off the counter: 3 to 2 draws the cross, 2 to 1 erases it, 1 to 0 sets
    // the normal picture. No picture is asked for before that last step.
    t->etatIntolerances = 3;
    g_calls.clear();
    BlinkAntecedentsButton(main);
    EXPECT_EQ(2, t->etatIntolerances);
    const std::vector<uint32_t> crossed = GuiScreenPixels(b);
    EXPECT_NE(before, crossed) << "the cross is drawn";
    BlinkAntecedentsButton(main);
    EXPECT_EQ(before, GuiScreenPixels(b)) << "and erased";
    EXPECT_TRUE(g_calls.empty());
    // A value of 1 is planted so that the 13080 read below can only have been written by the last
    // step. That number is expected whatever the date or look, even where the picture asked for is
    // 13101 or 4954.
    SetPropA(main, MAKEINTATOM(TOOLBAR_PICTURE_PROP + IDC_MAIN_ANTECEDENTS), (HANDLE)1);
    BlinkAntecedentsButton(main);
    EXPECT_EQ(0, t->etatIntolerances);
    EXPECT_EQ(look.end, g_calls) << "the normal picture";
    EXPECT_EQ(13080, Prop(IDC_MAIN_ANTECEDENTS));
    g_calls.clear();
    BlinkAntecedentsButton(main);
    EXPECT_TRUE(g_calls.empty()) << "0 stays 0";
  }
  /* button 104: its own picture and property */
  for (int picto : {0, 1}) {
    GetFrameState()->main.pictoImagesEnabled = picto;
    Shown(IDC_MAIN_OBSERV);
    // Starting at 1 goes straight to the last step, without a cross.
    t->etatObservations = 1;
    g_calls.clear();
    BlinkObservationsButton(main);
    EXPECT_EQ(picto ? Three(IDC_MAIN_OBSERV, 5066) : std::vector<Call>{Call(IDC_MAIN_OBSERV, 0, 13085)}, g_calls);
    EXPECT_EQ(13085, Prop(IDC_MAIN_OBSERV));
  }
}

TEST_F(ToolbarBlinkTest, NoCrossOnADisabledButtonNorWithoutACounterOrWindow)
{
  PatientToolbarState *t = GetPatientToolbarState();
  HWND b = Shown(IDC_MAIN_OBSERV);
  EnableWindow(b, FALSE);
  // Lets the greyed button finish painting; otherwise that change could be taken for a cross.
  GuiPump(20);
  const std::vector<uint32_t> before = GuiScreenPixels(b);
  t->etatObservations = 3;
  BlinkObservationsButton(main);
  // The counter goes down even though nothing is drawn.
  EXPECT_EQ(2, t->etatObservations);
  EXPECT_EQ(before, GuiScreenPixels(b)) << "disabled: no cross";
  // Negative counters are left as they are and not counted further down.
  t->etatObservations = -1;
  t->etatIntolerances = -4;
  BlinkObservationsButton(main);
  BlinkAntecedentsButton(main);
  EXPECT_EQ(-1, t->etatObservations);
  EXPECT_EQ(-4, t->etatIntolerances);
  EXPECT_TRUE(g_calls.empty());
  t->etatObservations = 3;
  // The window passed as argument is not enough: with the shared handle NULL the counter stays at
  // 3. The handle is put back afterwards for the fixture's teardown.
  GetAppHandles()->hMainWnd = NULL;
  BlinkObservationsButton(main);
  EXPECT_EQ(3, t->etatObservations) << "no main window: nothing";
  GetAppHandles()->hMainWnd = main;
}
