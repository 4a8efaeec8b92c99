/* The act-entry pane inside the real chart window: command 100 shows and
 * hides it when no assistant is installed, whatever "ActiverAncienMode"
 * asks, the pane listing the saved family's acts from a fixture catalogue;
 * an act chosen there marks its allowed teeth on the chart's own child 120
 * (seen through the qschm32 stand-in's test seam). Screenshot of the chart
 * with the pane open (<bin>/screenshots/chart-window-act-entry.bmp). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/Profile.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "res/ChartIds.h"
#include "tests/chart/ChartPaneFixture.h"
#include "tests/chart/SaisieFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

class BoucheMainSaisieTest : public ChartPaneTest {
protected:
  void SetUp() override
  {
    ChartPaneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(AssistantBiblioCCAM().IsAssistantCreated()) << "no assistant installed";
  }
  static HWND Ouvre(void)
  {
    EXPECT_EQ(1, InitBoucheMain(1));
    GuiPump();
    return GetChartWindow();
  }
};

}  // namespace

TEST_F(BoucheMainSaisieTest, Command100ShowsThePaneWithoutTheAssistantWhateverTheOldModeSays)
{
  for (const char *ancien : {"N", "O"}) {
    SCOPED_TRACE(std::string("ActiverAncienMode=") + ancien);
    WriteProfileSetting("SaisieActe", "ActiverAncienMode", ancien);
    HWND w = Ouvre();
    ASSERT_TRUE(w != NULL);
    HWND pane = GetFenetreSaisieActe();
    ASSERT_TRUE(pane != NULL) << "made with the chart";
    EXPECT_FALSE(IsWindowVisible(pane)) << "hidden until asked";

    ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_SAISIE));
    GuiPump();
    EXPECT_EQ(pane, GetFenetreSaisieActe());
    EXPECT_TRUE(IsWindowVisible(pane));
    EXPECT_EQ(1, GetEtatSchema()->SaisieActeOuverte);
    EXPECT_TRUE(IsDlgButtonChecked(w, IDC_BOUCHE_SAISIE));
    EXPECT_EQ((std::vector<std::string>{"R1FACE", "SC12  "}), Codes(GetDlgItem(pane, IDC_SAISIE_LISTE)))
        << "family 1 of the catalogue, the hidden act left out";
    if (ancien[0] == 'N') {
      /* the pane beside the chart, both on the screenshot */
      RECT r;
      GetWindowRect(w, &r);
      SetWindowPos(pane, HWND_TOP, r.right + 4, r.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
      GuiPump(50);
      EXPECT_NE("", GuiSaveScreenshot(GetDesktopWindow(), "chart-window-act-entry"));
    }

    ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_SAISIE));
    GuiPump();
    EXPECT_FALSE(IsWindowVisible(pane));
    EXPECT_EQ(0, GetEtatSchema()->SaisieActeOuverte);
    EXPECT_FALSE(IsDlgButtonChecked(w, IDC_BOUCHE_SAISIE));
    InitBoucheMain(0);
    GuiPump();
  }
}

/* The pane's choice reaches the chart's own schema: allowed teeth, the
 * pick count of 601, the act cursor of child 120; choosing again clears them. */
TEST_F(BoucheMainSaisieTest, AnActChosenInThePaneMarksItsAllowedTeethOnTheChart)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_SAISIE));
  GuiPump();
  HWND pane = GetFenetreSaisieActe();
  ASSERT_TRUE(pane != NULL);
  HWND schema = GetDlgItem(w, IDC_SCHEMA_PRINCIPAL);
  ASSERT_TRUE(schema != NULL);
  ASSERT_EQ(schema, GetSchemaPrincipal());
  const std::vector<std::string> codes = Codes(GetDlgItem(pane, IDC_SAISIE_LISTE));
  ASSERT_EQ("R1FACE", codes.at(0));

  ASSERT_EQ(1, GuiSelect(pane, IDC_SAISIE_LISTE, 0));
  GuiPump();
  EXPECT_EQ(std::string("R1FACE"), std::string(GetNactePara()->code, 6));
  EXPECT_EQ((1u << 5) | (1u << 13), permises_()) << "16 and 26 allowed";
  EXPECT_EQ("DENTS ATTENDUES:2", GuiText(w, IDC_SCHEMA_DENTS_ATTENDUES));
  EXPECT_EQ(ChargeCurseurMain(), (HCURSOR)GetClassLongPtrA(schema, GCLP_HCURSOR));

  ASSERT_EQ(1, GuiSelect(pane, IDC_SAISIE_LISTE, 0));
  GuiPump();
  EXPECT_EQ(-1, GetEtatSchema()->CodeGraphiqueActe);
  EXPECT_EQ(0u, permises_());
  EXPECT_EQ("", GuiText(w, IDC_SCHEMA_DENTS_ATTENDUES));
}
