/* The chart window under the test display, opened for a fixture patient
 * with lines in all three lists: the first schema's list modes, one and two
 * schemas, the settings kept from one opening to the next, the chart state
 * held while the care-history window shows it, the patient switch, and
 * screenshots of both layouts (<bin>/screenshots/chart-window-*.bmp). */
#include <gtest/gtest.h>

#include <string>

#include "C/acts/Familles.h"
#include "C/care/FenetreHisto.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/frame/WindowPos.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "tests/chart/FenetreSchemaFixture.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t AUTRE_PATIENT = 78;

class BoucheMainTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    ASSERT_EQ(1, PrepareFenetreSchema());
    /* performed care on 16 and 26, 18 absent in the initial schema, 36
     * planned; no notes, which item 600 would list */
    auto Ligne = [](int32_t date, int32_t num, std::vector<int> zones, char type = 'D') {
      soinW s = ChartTest::Ligne(date, num, zones, type);
      s.marqueObs = 'N';
      return s;
    };
    soinW s = Ligne(JOUR, 1, {18}, 'i');
    s.codeGraphique = 2;
    Stocke(s);
    s = Ligne(JOUR, 2, {16});
    s.codeGraphique = 12;
    s.couleur = RGB(212, 175, 55);
    Stocke(s);
    s = Ligne(JOUR, 3, {26});
    s.couleur = RGB(40, 90, 200);
    Stocke(s);
    s = Ligne(JOUR, 4, {36}, '*');
    s.codeGraphique = 12;
    s.couleur = RGB(0, 150, 0);
    Stocke(s);
    /* the other patient: one performed act on 46 */
    s = Ligne(JOUR, 5, {46});
    s.numPatient = AUTRE_PATIENT;
    Stocke(s);
  }
  void TearDown() override
  {
    InitBoucheMain(0);
    OuvreFermeFenetreHisto(0);
    GuiPump();
    ResetEtatFenetreHisto();
    ResetEtatBoucheMainPourTests();
    ChartTest::TearDown();
  }
  static HWND Ouvre(void)
  {
    EXPECT_EQ(1, InitBoucheMain(1));
    GuiPump();
    return GetChartWindow();
  }
  static int NbLignes(int mode)
  {
    int n = 0;
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++) n += (int)Liste(mode, q, t).size() - (mode == SCHEMA_MODE_INITIAL ? 1 : 0);
    return n;
  }
};

const int kControlesDevis[] = {IDC_BOUCHE_PROP1, IDC_BOUCHE_PROP1 + 1, IDC_BOUCHE_PROP1 + 2, IDC_BOUCHE_PROP4,
                               IDC_BOUCHE_DEVIS_LISTE, IDC_BOUCHE_DUPLIQUE, IDC_BOUCHE_EFFACE_PROP,
                               IDC_BOUCHE_VALIDE_PROP, IDC_BOUCHE_LISTE_DEVIS};

}  // namespace

TEST_F(BoucheMainTest, OpensOnTheCurrentActsWithTheStateBuiltAndHeld)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);
  EXPECT_EQ(2, NbLignes(SCHEMA_MODE_ACTES));
  EXPECT_EQ(1, NbLignes(SCHEMA_MODE_INITIAL));
  EXPECT_EQ(1, NbLignes(SCHEMA_MODE_PLAN));
  HWND s1 = GetSchemaPrincipal();
  ASSERT_TRUE(s1 != NULL);
  EXPECT_EQ(std::string(ClasseSchemaBouche), [&] {
    char c[32] = "";
    GetClassNameA(s1, c, sizeof c);
    return std::string(c);
  }());
  EXPECT_EQ(SCHEMA_MODE_ACTES, GetModeListeSchema(s1));
  EXPECT_FALSE(IsDlgButtonChecked(w, IDC_BOUCHE_DOUBLE));
  for (int id : kControlesDevis) EXPECT_FALSE(GuiIsVisible(w, id)) << id;
  /* the schema keeps the chart's proportions inside the client */
  RECT r, client;
  GetChildRect(s1, w, &r);
  GetClientRect(w, &client);
  EXPECT_GE(r.right - r.left, 150);
  EXPECT_LE(r.bottom, client.bottom);
  EXPECT_NEAR(1600.0 / 680.0, (double)(r.right - r.left) / (r.bottom - r.top), 0.05);
  EXPECT_NE("", GuiSaveScreenshot(w, "chart-window-one"));
}

/* 130, 131, 132: the mode of child 120, the status text, the entry's destination. */
TEST_F(BoucheMainTest, TheFirstSchemaTabsSwitchModeStatusAndDestination)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  const struct {
    int onglet;
    UINT texte;
    int destination;
  } cas[] = {{IDC_BOUCHE_ONGLET_INITIAL, IDS_HISTO_TITRE_INITIAL, VUE_HISTO_INITIAL},
             {IDC_BOUCHE_ONGLET_PLAN, IDS_SCHEMA_TITRE_PLAN, VUE_HISTO_PLAN},
             {IDC_BOUCHE_ONGLET_ACTES, IDS_SCHEMA_TITRE_ACTES, VUE_HISTO_REALISES}};
  for (const auto &c : cas) {
    ASSERT_EQ(1, GuiClick(w, c.onglet)) << c.onglet;
    GuiPump();
    EXPECT_EQ(c.onglet, GetModeListeSchema(GetSchemaPrincipal()));
    EXPECT_EQ(ResText(c.texte), GuiText(w, IDC_SCHEMA_STATUT)) << c.onglet;
    EXPECT_EQ(c.destination, GetEtatFenetreHisto()->destination) << c.onglet;
    /* the label as drawn at the change is the label drawn anew: nothing of
     * the previous text under it */
    HWND label = GetDlgItem(w, IDC_SCHEMA_STATUT);
    const std::vector<uint32_t> vu = GuiScreenPixels(label);
    ShowWindow(label, SW_HIDE);
    GuiPump();
    ShowWindow(label, SW_SHOW);
    const std::vector<uint32_t> neuf = GuiScreenPixels(label);
    ASSERT_FALSE(neuf.empty());
    EXPECT_TRUE(vu == neuf) << "the view label of " << c.onglet << " over the previous one";
  }
}

/* Two schemas take the first out of the plan and keep the quote's controls
 * hidden; the second shows the panoramic image, or the plan when the main
 * window's chart command opened the chart; the window grows for it. */
TEST_F(BoucheMainTest, TwoSchemas)
{
  for (int parMain = 0; parMain < 2; parMain++) {
    SCOPED_TRACE(parMain ? "opened by the chart command" : "opened otherwise");
    SetBoucheOuverteParMain(parMain);
    WriteProfileSetting("BoucheMain", "Double schema", "0");
    HWND w = Ouvre();
    ASSERT_TRUE(w != NULL);
    ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_ONGLET_PLAN));
    RECT avant;
    GetWindowRect(w, &avant);
    ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
    GuiPump();
    EXPECT_EQ(1, GetEtatSchema()->ModeSchemaDouble);
    EXPECT_EQ(SCHEMA_MODE_ACTES, GetModeListeSchema(GetSchemaPrincipal()));
    EXPECT_FALSE(GuiIsVisible(w, IDC_BOUCHE_ONGLET_PLAN));
    for (int id : kControlesDevis) EXPECT_FALSE(GuiIsVisible(w, id)) << id;
    EXPECT_EQ(parMain ? SCHEMA_MODE_PLAN : SCHEMA_MODE_PANO, GetModeListeSchema(GetSchemaDouble()));
    EXPECT_EQ(!parMain, GuiIsVisible(w, IDC_BOUCHE_PANO));
    EXPECT_EQ(parMain, GuiIsVisible(w, IDC_BOUCHE_MANQUANTES));
    EXPECT_EQ(ResText(IDS_SCHEMA_TITRE_PLAN), GuiText(w, IDC_SCHEMA_STATUT));
    RECT apres, r1, r2;
    GetWindowRect(w, &apres);
    EXPECT_GT(apres.bottom - apres.top, avant.bottom - avant.top);
    GetChildRect(GetSchemaPrincipal(), w, &r1);
    GetChildRect(GetSchemaDouble(), w, &r2);
    EXPECT_EQ(r1.right - r1.left, r2.right - r2.left);
    EXPECT_GT(r2.top, r1.bottom);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_LE(r2.bottom, client.bottom);
    if (parMain) {
      EXPECT_NE("", GuiSaveScreenshot(w, "chart-window-two"));
      /* the notation on both schemas, for the record of its drawing */
      for (int id : {IDC_BOUCHE_ISO3950, IDC_BOUCHE_ISO3950_NUMEROS}) ASSERT_EQ(1, GuiClick(w, id));
      GuiPump();
      EXPECT_NE("", GuiSaveScreenshot(w, "chart-window-two-iso3950"));
      for (int id : {IDC_BOUCHE_ISO3950, IDC_BOUCHE_ISO3950_NUMEROS}) ASSERT_EQ(1, GuiClick(w, id));
      GuiPump();
      /* back to one schema: the plan tab again */
      ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
      GuiPump();
      EXPECT_EQ(0, GetEtatSchema()->ModeSchemaDouble);
      EXPECT_TRUE(GuiIsVisible(w, IDC_BOUCHE_ONGLET_PLAN));
    }
    InitBoucheMain(0);
    GuiPump();
  }
}

/* Command 155 opens the assistant the act-entry pane chose: the bridge
 * (506), not always the radio assistant (the placeholder logs the command
 * it gets once per command and process, so only 506 is looked for). */
TEST_F(BoucheMainTest, TheAssistantTabOpensTheChosenAssistant)
{
  WriteProfileSetting("BoucheMain", "Double schema", "0");
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
  GuiPump();
  {
    const int choix = 506;
    LogCapture log;
    GetEtatBoucheMain()->argumentAssistant = choix;
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_ONGLET_RADIO, BN_CLICKED), (LPARAM)GetDlgItem(w, IDC_BOUCHE_ONGLET_RADIO));
    GuiPump();
    int vu = 0;
    for (const std::string &l : log.Lines()) vu |= l.find("OuvreAssistantChart(" + std::to_string(choix) + ")") != std::string::npos;
    EXPECT_TRUE(vu) << choix;
  }
  InitBoucheMain(0);
  GuiPump();
}

TEST_F(BoucheMainTest, SettingsSurviveCloseAndReopen)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  CheckDlgButton(w, IDC_BOUCHE_MANQUANTES, BST_CHECKED);
  CheckDlgButton(w, IDC_BOUCHE_REMPLACEES, BST_UNCHECKED);
  EXPECT_FALSE(IsDlgButtonChecked(w, IDC_BOUCHE_NOTES)) << "no \"Obs\" yet: the markers off";
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_NOTES));
  EXPECT_EQ(1, GetEtatSchema()->AfficheNotes);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
  GuiPump();
  SetWindowPos(w, NULL, 40, 30, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  GuiPump();
  RECT place;
  GetWindowRect(w, &place);
  InitBoucheMain(0);
  GuiPump();
  EXPECT_TRUE(GetChartWindow() == NULL);

  char texte[32] = "";
  EXPECT_EQ(1, ReadProfileString("BoucheMain", "ManqRempl", texte, sizeof texte));
  EXPECT_STREQ("1,0", texte);
  EXPECT_EQ(1, ReadProfileInt("BoucheMain", "Double schema"));
  EXPECT_EQ(1, ReadProfileString("BoucheMain", "Obs", texte, sizeof texte));
  EXPECT_STREQ("1", texte);
  RECT plant = {};
  EXPECT_EQ(1, ReadProfileRect("BoucheMain", "Plant", &plant));
  EXPECT_TRUE(EqualRect(&plant, &place));

  GetEtatSchema()->ModeSchemaDouble = 0;
  GetEtatSchema()->AfficheNotes = 0;
  w = Ouvre();
  ASSERT_TRUE(w != NULL);
  EXPECT_TRUE(IsDlgButtonChecked(w, IDC_BOUCHE_DOUBLE));
  EXPECT_EQ(1, GetEtatSchema()->ModeSchemaDouble);
  EXPECT_TRUE(IsDlgButtonChecked(w, IDC_BOUCHE_NOTES));
  EXPECT_EQ(1, GetEtatSchema()->AfficheNotes);
  EXPECT_TRUE(IsDlgButtonChecked(w, IDC_BOUCHE_MANQUANTES));
  EXPECT_FALSE(IsDlgButtonChecked(w, IDC_BOUCHE_REMPLACEES));
  RECT rouvert;
  GetWindowRect(w, &rouvert);
  EXPECT_EQ(plant.left, rouvert.left);
  EXPECT_EQ(plant.top, rouvert.top);
  EXPECT_NEAR(plant.right, rouvert.right, 2) << "the proportions kept within rounding";
  EXPECT_NEAR(plant.bottom, rouvert.bottom, 2);
}

/* The care-history window shows the same state: each window holds it while
 * open, whichever opened first; the first to close leaves it built, the
 * last frees it. */
TEST_F(BoucheMainTest, ClosingWhileTheHistoryHoldsTheStateLeavesItBuilt)
{
  const struct {
    const char *cas;
    bool histoDAbord, chartFermeDAbord;
  } cas[] = {
      {"history, then chart; chart closed first", true, true},
      {"chart, then history; chart closed first", false, true},
      {"chart, then history; history closed first", false, false},
  };
  auto OuvreHisto = [] {
    OuvreFermeFenetreHisto(1);
    GuiPump();
    return GetAppHandles()->hPanes[APP_PANE_HISTO];
  };
  auto Ferme = [](bool chart) {
    if (chart)
      InitBoucheMain(0);
    else
      OuvreFermeFenetreHisto(0);
    GuiPump();
  };
  for (const auto &c : cas) {
    SCOPED_TRACE(c.cas);
    if (c.histoDAbord) {
      ASSERT_TRUE(OuvreHisto() != NULL);
      ASSERT_EQ(1, GetEtatSchema()->VerrouSchema);
      ASSERT_TRUE(Ouvre() != NULL);
    } else {
      ASSERT_TRUE(Ouvre() != NULL);
      ASSERT_EQ(1, GetEtatSchema()->VerrouSchema);
      HWND histo = OuvreHisto();
      ASSERT_TRUE(histo != NULL);
      EXPECT_EQ(2, GuiItemCount(histo, IDC_HISTO_LISTE)) << "the chart's state listed";
    }
    EXPECT_EQ(2, GetEtatSchema()->VerrouSchema);
    Ferme(c.chartFermeDAbord);
    EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);
    EXPECT_EQ(2, NbLignes(SCHEMA_MODE_ACTES)) << "left built for the other window";
    EXPECT_EQ(1, NbLignes(SCHEMA_MODE_PLAN));
    Ferme(!c.chartFermeDAbord);
    EXPECT_EQ(0, GetEtatSchema()->VerrouSchema);
    EXPECT_EQ(0, NbLignes(SCHEMA_MODE_ACTES)) << "freed with the last";
  }
}

/* Alone, the chart's close frees the state. */
TEST_F(BoucheMainTest, ClosingAloneFreesTheState)
{
  ASSERT_TRUE(Ouvre() != NULL);
  InitBoucheMain(0);
  GuiPump();
  EXPECT_EQ(0, GetEtatSchema()->VerrouSchema);
  EXPECT_EQ(0, NbLignes(SCHEMA_MODE_ACTES));
}

TEST_F(BoucheMainTest, APatientSwitchRebuildsForTheNewPatient)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());   /* 16 */
  GetPatientsState()->client.numero = AUTRE_PATIENT;
  ActualiseSchemaPatient();
  GuiPump();
  EXPECT_EQ(1, GetEtatSchema()->VerrouSchema);
  EXPECT_EQ(0u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());
  const std::vector<LigneHisto> l46 = Liste(SCHEMA_MODE_ACTES, 3, 5);
  ASSERT_EQ(1u, l46.size());
  EXPECT_EQ(5, l46[0].soin.numSoin);
  EXPECT_EQ(0, NbLignes(SCHEMA_MODE_PLAN));
  EXPECT_EQ(0, NbLignes(SCHEMA_MODE_INITIAL));
  EXPECT_TRUE(GetChartWindow() == w);
}

/* Without the assistant and with "ActiverAncienMode" left at "N", act
 * entry opens (the classic pane is the only one) and closes; then command
 * 2 closes the chart. */
TEST_F(BoucheMainTest, ActEntryOpensAndClosesWithoutTheAssistant)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_SAISIE));
  EXPECT_EQ(1, GetEtatSchema()->SaisieActeOuverte);
  EXPECT_TRUE(IsDlgButtonChecked(w, IDC_BOUCHE_SAISIE));
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_SAISIE));
  EXPECT_EQ(0, GetEtatSchema()->SaisieActeOuverte);
  EXPECT_FALSE(IsDlgButtonChecked(w, IDC_BOUCHE_SAISIE));
  EXPECT_TRUE(GetChartWindow() == w);
  /* with act entry closed, command 2 closes the chart */
  SendMessageA(w, WM_COMMAND, IDCANCEL, 0);
  GuiPump();
  EXPECT_TRUE(GetChartWindow() == NULL);
  EXPECT_FALSE(IsWindow(w));
}

/* While the frame is dragged by a left or top edge, the opposite edges stay. */
TEST_F(BoucheMainTest, DraggingKeepsTheOppositeEdges)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  RECT r;
  GetWindowRect(w, &r);
  RECT d = {r.left - 80, r.top, r.right, r.bottom};
  SendMessageA(w, WM_SIZING, WMSZ_TOPLEFT, (LPARAM)&d);
  EXPECT_EQ(r.right, d.right);
  EXPECT_EQ(r.bottom, d.bottom);
  EXPECT_GT(d.bottom - d.top, r.bottom - r.top) << "a wider window is taller";
}

/* Lists an earlier view left built (no view holding them) are freed before
 * the chart builds its own. */
TEST_F(BoucheMainTest, OpeningFreesTheListsLeftBeforeRebuilding)
{
  ASSERT_NE(0, Reconstruit());
  HGLOBAL ancien = GetEtatSchema()->ListeSoinsDent[IndexModeSchema(SCHEMA_MODE_ACTES)][5].bloc;
  ASSERT_TRUE(ancien != NULL);
  ASSERT_NE(0u, GlobalSize(ancien));
  ASSERT_TRUE(Ouvre() != NULL);
  EXPECT_EQ(0u, GlobalSize(ancien)) << "the earlier block of 16 is freed";
  EXPECT_EQ(1u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());
}

/* The care history's view commands pressed on the chart: 318-320 to
 * 130-132, 320 to the second schema's plan with two schemas. */
TEST_F(BoucheMainTest, TheHistoryViewCommandsChooseTheChartList)
{
  HWND w = Ouvre();
  ASSERT_TRUE(w != NULL);
  ChoisitListeSchema(VUE_HISTO_INITIAL);
  EXPECT_EQ(SCHEMA_MODE_INITIAL, GetModeListeSchema(GetSchemaPrincipal()));
  ChoisitListeSchema(VUE_HISTO_PLAN);
  EXPECT_EQ(SCHEMA_MODE_PLAN, GetModeListeSchema(GetSchemaPrincipal()));
  ChoisitListeSchema(VUE_HISTO_REALISES);
  EXPECT_EQ(SCHEMA_MODE_ACTES, GetModeListeSchema(GetSchemaPrincipal()));
  ASSERT_EQ(1, GuiClick(w, IDC_BOUCHE_DOUBLE));
  ASSERT_EQ(SCHEMA_MODE_PANO, GetModeListeSchema(GetSchemaDouble()));
  ChoisitListeSchema(VUE_HISTO_PLAN);
  EXPECT_EQ(SCHEMA_MODE_PLAN, GetModeListeSchema(GetSchemaDouble()));
  EXPECT_EQ(SCHEMA_MODE_ACTES, GetModeListeSchema(GetSchemaPrincipal()));
  EXPECT_FALSE(GuiIsVisible(w, IDC_BOUCHE_PANO));
  EXPECT_TRUE(GuiIsVisible(w, IDC_BOUCHE_MANQUANTES));
}
