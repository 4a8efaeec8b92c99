/* The care-history window reached as the user reaches it: on the real main
 * window, command 102 opens it on the current patient's lines of the care
 * file, a second 102 brings the same window to the top, and the next
 * patient by navigation brings that patient's lines and names. With it, the
 * windows opened from the main window come up in front of it, which owns
 * them, and active: the history, the chart (103), the chart's act-entry
 * pane (its button 100); the chart's "Feuilles" button, which hands a
 * command to the main window, leaves the chart in front. Each is read after
 * the display's events have run (GetWindow, GetForegroundWindow). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <functional>

#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/shell/ModuleLinks.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

/* `nb` performed lines of `patient` in SOINS.DAT, care numbers from `premier`. */
void EcritLignes(int32_t patient, int nb, int32_t premier)
{
  ASSERT_EQ(1, OpenBtrSoin());
  for (int i = 0; i < nb; i++) {
    soinW *s = GetSoinW();
    memset(s, 0, sizeof *s);
    s->numPatient = patient;
    s->date = 1240401 + i;
    s->numSoin = premier + i;
    s->cabinet = 1;
    s->type = 'D';
    s->euro = 'O';
    s->colonne = 'S';
    s->montantS = 1000 + i;
    memcpy(s->codeActe, "SC12  ", 6);
    memcpy(s->lettreCle, "SC   ", 5);
    memset(s->libelle, ' ', sizeof s->libelle);
    memcpy(s->libelle, "Soin du fichier", 15);
    memset(s->depassement, ' ', sizeof s->depassement);
    memcpy(s->impression, "ONN", 3);
    s->marqueObs = 'N';
    EXPECT_EQ(0, BtrSoinOperation(B_INSERT, 0));
  }
  BtrSoinOperation(B_CLOSE, 0);
}

class FenetreHistoPrincipaleTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetPatientsState();
    ResetEtatSchemaPourTests();
    ResetEtatTotauxHisto();
    ResetEtatFenetreHisto();
    Install({{"Cabinet Nord", "", 'O', 0}}, "histo-principale");
    InstallPatientsInFrame();
    InstallModuleLinks();
    StartMainWindow();
    InsertPatientFixture(MakeClient(5, "DUPONT", "Jean"));
    InsertPatientFixture(MakeClient(6, "MARTIN", "Paul"));
    EcritLignes(5, 3, 1);
    EcritLignes(6, 1, 100);
    ASSERT_EQ(5, LoadPatientCourant(5));
  }
  void TearDown() override
  {
    OuvreFermeFenetreHisto(0);
    GuiPump();
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    PracticesTest::TearDown();
  }
  HWND Histo() { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }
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

TEST_F(FenetreHistoPrincipaleTest, Command102OpensTheWindowAndItFollowsTheNextPatient)
{
  SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0);
  GuiPump();
  HWND w = Histo();
  ASSERT_TRUE(w != NULL);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(main, GetParent(w)) << "owned by the main window";
  EXPECT_EQ(3, GuiItemCount(w, IDC_HISTO_LISTE)) << "the patient's lines of the care file";
  /* the index entry belongs to the record: its names */
  EXPECT_EQ("Historique des soins: DUPONT JEAN", GuiText(w, 0));
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);

  /* a second command brings the same window back */
  SendMessageA(main, WM_COMMAND, IDC_MAIN_HISTO, 0);
  GuiPump();
  EXPECT_EQ(w, Histo());

  /* the next patient: list, totals and title follow, nothing of the first left */
  SendMessageA(main, WM_COMMAND, IDM_PATIENT_SUIVANT, 0);
  GuiPump();
  ASSERT_EQ(6, NumPatientCourant());
  ASSERT_EQ(w, Histo());
  EXPECT_EQ(1, GuiItemCount(w, IDC_HISTO_LISTE));
  EXPECT_EQ("Historique des soins: MARTIN PAUL", GuiText(w, 0));
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema) << "counted once after the rebuild";
  GuiSaveScreenshot(w, "historique-fenetre-principale");

  /* closed by its own close: the entry is cleared, the main window stays */
  SendMessageA(w, WM_CLOSE, 0, 0);
  GuiPump();
  EXPECT_FALSE(Histo());
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(IsWindow(main));
}

TEST_F(FenetreHistoPrincipaleTest, EachOpeningCommandBringsItsWindowInFrontOfTheMainWindowAndActive)
{
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  GuiPump(200);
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
  InitBoucheMain(0);
}
