/* The windows the user opens from the real main window come up in front of
 * the main window, which owns them, and active: the care history (command
 * 102, and again when it is already open), the chart (103), the chart's
 * act-entry pane (its button 100); the chart's "Feuilles" button, which
 * hands a command to the main window, leaves the chart in front. Each is
 * read after the display's events have run (GetWindow, GetForegroundWindow). */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "C/shell/ModuleLinks.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

class FenetresDevantTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetPatientsState();
    ResetEtatSchemaPourTests();
    ResetEtatTotauxHisto();
    ResetEtatFenetreHisto();
    Install({{"Cabinet Nord", "", 'O', 0}}, "fenetres-devant");
    InstallPatientsInFrame();
    InstallModuleLinks();
    StartMainWindow();
    ShowWindow(main, SW_SHOW);
    InsertPatientFixture(MakeClient(5, "DUPONT", "Jean"));
    ASSERT_EQ(5, LoadPatientCourant(5));
    SetForegroundWindow(main);
    GuiPump(200);
  }
  void TearDown() override
  {
    InitBoucheMain(0);
    OuvreFermeFenetreHisto(0);
    GuiPump();
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    PracticesTest::TearDown();
  }
};

/* w lies above `below` in the z-order of the desktop's windows. */
bool Au_dessus(HWND w, HWND below)
{
  for (HWND x = GetTopWindow(NULL); x; x = GetWindow(x, GW_HWNDNEXT)) {
    if (x == w) return true;
    if (x == below) return false;
  }
  return false;
}

/* The owner chain of w reaches `owner`. */
bool PossedePar(HWND w, HWND owner)
{
  for (HWND o = GetWindow(w, GW_OWNER); o; o = GetWindow(o, GW_OWNER))
    if (o == owner) return true;
  return false;
}

}  // namespace

TEST_F(FenetresDevantTest, EachOpeningCommandBringsItsWindowInFrontOfTheMainWindowAndActive)
{
  /* the act-entry pane, made hidden with the chart, asks for its family once */
  DialogScript_Expect(IDD_CHOIX_FAMILLE, [](HWND) {}, 0);
  struct Case {
    const char *what;
    std::function<void()> open;
    std::function<HWND()> window;
  } const cases[] = {
      {"102: care history", [&] { SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0); },
       [] { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }},
      {"103: chart", [&] { SendMessageA(main, WM_COMMAND, IDC_MAIN_SCHEMA, 0); }, [] { return GetChartWindow(); }},
      {"102 again: the history back in front of the chart", [&] { SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0); },
       [] { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }},
      {"the chart's 100: act-entry pane", [] { GuiClick(GetChartWindow(), IDC_BOUCHE_SAISIE); },
       [] { return GetFenetreSaisieActe(); }},
      {"the chart's Feuilles: the chart stays in front",
       [] {
         SetForegroundWindow(GetChartWindow());
         GuiClick(GetChartWindow(), IDC_BOUCHE_FEUILLES);
       },
       [] { return GetChartWindow(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    GuiPump(300);
    HWND w = c.window();
    ASSERT_TRUE(w != NULL);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(PossedePar(w, main)) << "owned, the main window at the end of the chain";
    EXPECT_EQ(w, GetForegroundWindow()) << "active";
    EXPECT_TRUE(Au_dessus(w, main)) << "in front of the main window";
    for (HWND o = GetWindow(w, GW_OWNER); o && o != main; o = GetWindow(o, GW_OWNER))
      EXPECT_TRUE(Au_dessus(w, o)) << "in front of its own owner";
  }
  GuiSaveScreenshot(GetChartWindow(), "chart-in-front-of-the-main-window");
}
