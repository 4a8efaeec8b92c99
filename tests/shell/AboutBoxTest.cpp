/* The about box (dialog 100) on a fresh data folder with two practices. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/shell/AboutBox.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/MainIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the about box from scripted dialogs and checks the texts it shows, the menu items its
// checkbox switches and what it prints. The fixture first writes two practice names to a fresh
// data folder, sets the practice count both on file and in the frame state, and registers a main
// window carrying the maintenance items. The dialog tests queue a callback with
// DialogScript_Expect before OpenAboutBox; the callback makes its checks while the box is open,
// then closes it with IDCANCEL. Those callbacks capture nothing, so values reach them through
// static variables.
const UINT kMaintenance[] = {IDM_REINDEXER,     IDM_DROITS_OPTIONS, IDM_RDV_HORS_AGENDA,
                             IDM_LIENS_PAYEURS, IDM_SERVEUR_ONSITE, IDM_TRAITEMENTS_RSP};

// Reads record n, changes the name and writes it back, so the other fields keep what the file
// held. The name must fit in cabinet.nom, as the copy has no bound of its own.
void EcritNom(int n, const char *nom)
{
  char path[MAX_PATH];
  ASSERT_TRUE(ConstW_Path(path, sizeof path));
  ConstWRecord r;
  memset(&r, 0, sizeof r);
  ConstW_ReadAt(path, n, &r);
  // The field is padded with spaces and has no terminator: "Dr Morel" fills 8 bytes and blanks
  // fill the rest.
  memset(r.cabinet.nom, ' ', sizeof r.cabinet.nom);
  memcpy(r.cabinet.nom, nom, strlen(nom));
  // Scrambling comes last and covers the padding too; the box is expected to show the plain name
  // again.
  ConstW_Scramble(r.cabinet.nom, sizeof r.cabinet.nom);
  ASSERT_EQ(1, ConstW_WriteAt(path, n, &r));
}

class AboutBoxTest : public ScriptedTest {
protected:
  std::string dir_;
  HWND main_ = NULL;
  HMENU menu_ = NULL;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dir_ = FreshDataDir("about");
    Vizova_SetDataDir(dir_.c_str());
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(0, NULL));
    EcritNom(1, "Cabinet Bellecour");
    EcritNom(2, "Dr Morel");
    char path[MAX_PATH];
    ASSERT_TRUE(ConstW_Path(path, sizeof path));
    ConstWRecord h;
    ASSERT_EQ(1, ConstW_ReadAt(path, 0, &h));
    // Record 0 is the header holding the count, and the practices start at record 1. Reading it
    // first preserves its other fields.
    h.header.nbCabinets = 2;
    ASSERT_EQ(1, ConstW_WriteAt(path, 0, &h));
    GetFrameState()->cabinets.nbCabinets = 2;
    /* a main window with the six maintenance items, grayed as at start-up */
    menu_ = CreateMenu();
    for (UINT id : kMaintenance) AppendMenuA(menu_, MF_STRING, id, "x");
    main_ = CreateWindowA("STATIC", "main", WS_OVERLAPPED, 0, 0, 100, 100, NULL, menu_, NULL, NULL);
    GetAppHandles()->hMainWnd = main_;
    // AppendMenuA with MF_STRING leaves the items enabled, so this call is what grays them.
    SetMaintenanceMenus(menu_, 0);
  }
  void TearDown() override
  {
    GetAppHandles()->hMainWnd = NULL;
    // Destroying the window also destroys the menu attached to it, so menu_ is not freed
    // separately.
    if (main_) DestroyWindow(main_);
    GetFrameState()->cabinets.nbCabinets = 0;
    GetFrameState()->main.menuEnable = 0;
    SetAboutPrintDlgFn(NULL);
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  // Returns 6 when the whole set is off and 0 when it is on. An item missing from the menu would
  // count as grayed, because GetMenuState then returns -1, which has every bit set.
  static int Grises(HMENU m)
  {
    int n = 0;
    for (UINT id : kMaintenance) n += (GetMenuState(m, id, MF_BYCOMMAND) & MF_GRAYED) ? 1 : 0;
    return n;
  }
};

const char kNotice[] =
    "DmpConnect est édité par la société icanopée, et homologué en mode EAI pour les profils et modes d'accès "
    "suivants :\r\n\r\nEn date du 14 avril 2014 :\r\n- Authentification directe par CPS/CPE, pour les profils Accès "
    "sécurisé, Création, Alimentation et Consultation\r\n- Authentification indirecte pour les établissements de "
    "santé, pour les profils Accès sécurisé, Création, Alimentation et Consultation\r\n\r\nEn date du 2 décembre "
    "2016 :\r\n- Recherche de DMP sans INS, en authentification directe et indirecte.\r\n";

}  // namespace

TEST(AboutBoxTexts, HeaderAndTitle)
{
  EXPECT_EQ("Talvo version : 3.39.47", AboutHeaderLine("3.39.47"));
  // The prefix "Talvo version : " takes 16 characters and this version 23, so the full 39 would
  // overrun and only 14 characters of the version can fit.
  EXPECT_EQ(30u, AboutHeaderLine("3.39.47.123456789012345").size()) << "never past 30 characters";
  // The title keeps what follows "CCAM " in the last argument; with "CCAM" alone nothing is left
  // after the colon.
  EXPECT_EQ("A propos   Voxa 2.4.1   - Base CCAM : 65.00", AboutTitle("A propos", "Voxa 2.4.1", "CCAM 65.00"));
  EXPECT_EQ("A propos   v   - Base CCAM : ", AboutTitle("A propos", "v", "CCAM")) << "a short answer";
}

TEST_F(AboutBoxTest, ShowsFoldersPracticesTitleAndNoticeAndSwitchesTheMaintenanceItems)
{
  static std::string dir;
  static HMENU menu;
  // Assigned apart from the declaration, since a static initialiser runs once and a repeated run
  // would keep the first folder.
  dir = dir_;
  menu = menu_;
  DialogScript_Expect(IDD_APROPOS, [](HWND dlg) {
    // A find result of 0 means the text begins this way; the build date that follows is left
    // unchecked.
    EXPECT_EQ(0u, GuiText(dlg, IDC_APROPOS_VERSION).find("Version 3.39.47 - "));
    EXPECT_EQ(dir, GuiText(dlg, IDC_APROPOS_DONNEES));
    EXPECT_EQ(std::string(Vizova_ProgramDir()), GuiText(dlg, IDC_APROPOS_PROGRAMME));
    EXPECT_NE("inconnu", GuiText(dlg, IDC_APROPOS_LIBRE_DONNEES)) << "the free space is read";
    EXPECT_EQ("Cabinet Bellecour", GuiText(dlg, IDC_APROPOS_CABINET1));
    EXPECT_EQ("Dr Morel", GuiText(dlg, IDC_APROPOS_CABINET1 + 1));
    EXPECT_EQ("", GuiText(dlg, IDC_APROPOS_CABINET1 + 2));
    EXPECT_EQ("A propos de Talvo   Voxa 2.4.1   - Base CCAM : 65.00", GuiText(dlg, 0));
    EXPECT_EQ(kNotice, GuiText(dlg, IDC_APROPOS_CONNECTEUR));
    EXPECT_FALSE(GuiIsChecked(dlg, IDC_APROPOS_MAINTENANCE));
    GuiPump(100);
    GuiSaveScreenshot(dlg, "apropos");
    EXPECT_EQ(6, Grises(menu));
    // The items must change on the click itself, while the box is still open. The second click
    // grays them again.
    GuiClick(dlg, IDC_APROPOS_MAINTENANCE);
    EXPECT_EQ(0, Grises(menu)) << "ticked: enabled at once";
    EXPECT_EQ(1, MaintenanceMenusEnabled());
    GuiClick(dlg, IDC_APROPOS_MAINTENANCE);
    EXPECT_EQ(6, Grises(menu));
    EXPECT_EQ(0, MaintenanceMenusEnabled());
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(1, OpenAboutBox());
}

TEST_F(AboutBoxTest, ACancelledPrintDialogPrintsNothing)
{
  static int asked;
  asked = 0;
  SetAboutPrintDlgFn([](PRINTDLGA *pd) -> BOOL {
    asked++;
    EXPECT_EQ((DWORD)(PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION), pd->Flags);
    // FALSE is what PrintDlg gives on cancel. PrintAboutBox then returns 0 and the box stays open
    // for the click that closes it.
    return FALSE;
  });
  DialogScript_Expect(IDD_APROPOS, [](HWND dlg) {
    EXPECT_EQ(0, PrintAboutBox(dlg));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(1, OpenAboutBox());
  EXPECT_EQ(1, asked);
}

TEST_F(AboutBoxTest, PrintsEveryLineInOrder)
{
  TestPrinterOutput out("apropos");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  SetAboutPrintDlgFn([](PRINTDLGA *pd) -> BOOL {
    pd->hDC = CreateDCA("WINSPOOL", "PDF", NULL, NULL);
    return pd->hDC != NULL;
  });
  DialogScript_Expect(IDD_APROPOS, [](HWND dlg) {
    EXPECT_EQ(1, PrintAboutBox(dlg));
    GuiClick(dlg, IDCANCEL);
  }, 0);
  EXPECT_EQ(1, OpenAboutBox());
  const std::string pdf = out.WaitForPdf();
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  const char *lines[] = {"Version 3.39.47 - ", "Emplacement des fichiers : ", "Emplacement du programme : ",
                         "Emplacement des radios : ", "Emplacement des images couleur : ",
                         "Espace disponible pour les fichiers : ", "Espace disponible pour les radios : ",
                         "Espace disponible pour les images couleurs : ", "Cabinets de Talvo :",
                         "Cabinet 1 : Cabinet Bellecour", "Cabinet 2 : Dr Morel"};
  // Each search starts where the last line was found, so a line printed too early counts as
  // missing. A missing line leaves the position alone, and the later ones are still checked.
  size_t at = 0;
  for (const char *l : lines) {
    const size_t f = text.find(l, at);
    EXPECT_NE(std::string::npos, f) << l << "\n" << text;
    if (f != std::string::npos) at = f;
  }
}
