/* The command dispatch on the real main window: every command reaching its
 * handler, the preamble, cancel after a creation, two program settings and
 * the BCD time. */
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "C/frame/Pending.h"
#include "C/frame/Profile.h"
#include "C/shell/Commands.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainToolbar.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/shell/Passwords.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/LogCapture.h"

namespace {

std::map<int, std::string> g_reached;
std::vector<int> g_unknown;

void Record(int id, const char *handler)
{
  if (handler) g_reached[id] = handler;
  else g_unknown.push_back(id);
}

class CommandsTest : public PracticesTest {
 protected:
  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetCommandsState();
    ResetPatientsState();
    g_reached.clear();
    g_unknown.clear();
  }
  void TearDown() override
  {
    SetCommandProbe(NULL);
    PracticesTest::TearDown();
  }
  bool Reaches(int id)
  {
    g_reached.erase(id);
    SendMessageA(main, WM_COMMAND, id, 0);
    return g_reached.count(id) != 0;
  }
};

void MenuIds(HMENU menu, std::set<int> &ids)
{
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    HMENU sub = GetSubMenu(menu, i);
    if (sub) {
      MenuIds(sub, ids);
      continue;
    }
    UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != 0xFFFFFFFFu) ids.insert((int)id);
  }
}

/* The commands of the main window, as the dispatch's list gives them. */
std::vector<int> ListedCommands()
{
  std::vector<int> ids;
  for (int id = 101; id <= 120; id++) ids.push_back(id);
  for (int id : {350, 351, 352, 353, 401, 402}) ids.push_back(id);
  for (int id = 1100; id <= 1109; id++) ids.push_back(id);
  for (int id : {1201, 1202, 1203, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1222}) ids.push_back(id);
  for (int id = 1224; id <= 1238; id++) ids.push_back(id);
  for (int id = 1301; id <= 1311; id++) ids.push_back(id);
  for (int id : {1401, 1402, 1403, 1501, 1502, 1503, 1504, 1507, 1509, 1510, 1511}) ids.push_back(id);
  for (int id = 1515; id <= 1521; id++) ids.push_back(id);
  for (int id : {1601, 1602, 1604, 1605, 1606}) ids.push_back(id);
  for (int id = 1608; id <= 1634; id++)
    if (id != 1621) ids.push_back(id);
  for (int id : {1637, 1650, 1651, 1652, 1654, 1655, 1656, 1701, 1902}) ids.push_back(id);
  for (int id = 1904; id <= 1920; id++) ids.push_back(id);
  ids.push_back(40001);
  ids.push_back(40003);
  return ids;
}

}  // namespace

TEST_F(CommandsTest, EveryCommandReachesItsHandlerAndAnUnknownIdGoesToTheDefault)
{
  Install(ThreeCabinets());
  StartMainWindow();
  SetCommandProbe(Record);
  std::set<int> ids;
  MenuIds(GetAppHandles()->hMainMenu, ids);
  EXPECT_FALSE(ids.empty());
  for (int id : ListedCommands()) ids.insert(id);
  for (int id : ids) EXPECT_TRUE(Reaches(id)) << "command " << id;
  EXPECT_TRUE(g_unknown.empty()) << "first id that fell to the default: " << (g_unknown.empty() ? 0 : g_unknown[0]);

  for (int id : {0, 121, 1204, 1700, 9999}) {
    g_unknown.clear();
    EXPECT_EQ(DefWindowProcA(main, WM_COMMAND, id, 0), hndl_Command(main, id, 0));
    ASSERT_EQ(1u, g_unknown.size()) << id;
    EXPECT_EQ(id, g_unknown[0]);
    EXPECT_EQ(NULL, CommandHandlerName(id));
  }
}

/* The menu items that lead to one handler by the dispatch's rules: each
 * set is one row of the command list (one action told apart by its id);
 * any other two items must reach two handlers. */
const std::vector<std::set<int>> kOneHandlerForSeveralItems = {
    {IDM_RDV_PRECEDENT, IDM_RDV_SUIVANT, IDM_PATIENT_PRECEDENT, IDM_PATIENT_SUIVANT},
    {IDC_MAIN_NOUVEAU, IDC_MAIN_MODIFIER},
    {IDM_ACTUALISER_CARTES, IDM_CARTES_LUES},
    {IDM_FEUILLE_SOINS, IDM_FEUILLE_SOINS_DUPLICATA},
    {IDM_STOCK, IDM_COMMANDES, IDM_INVENTAIRE, IDM_STERILISATION},
    {IDM_STOCK_PATIENT, IDM_TRACABILITE},
    {IDM_STOCK_ARTICLES, IDM_STOCK_FOURNISSEURS, IDM_STOCK_COMMANDES, IDM_STOCK_REGLAGES},
    {IDM_STERIL_CYCLES, IDM_STERIL_APPAREILS, IDM_STERIL_REGLAGES},
    {IDM_LIAISON_WORD, IDM_MODELES_WORD, IDM_PUBLIPOSTAGE_WORD},
    {IDM_CAMPAGNES_SMS, IDM_PARAM_WEB, IDM_LIAISON_WEB},
    {IDM_NOUVEL_AGENDA, IDM_SERVICES_EN_LIGNE, IDM_SERVICES_AUTRES},
    {IDM_DMP, IDM_SITE_WEB, IDM_FAQ, IDM_ACTUALITES, IDM_PORTAIL_ASSURANCE, IDM_CONDITIONS_VENTE,
     IDM_DONNEES_PERSONNELLES, IDM_NOTICE},
    {IDM_CABINET_BASE + 1, IDM_CABINET_BASE + 2, IDM_CABINET_BASE + 3},
    {IDM_TELETRANSMISSION_P, IDM_TELETRANSMISSION},
    {IDM_SMS_PATIENT, IDM_ENVOYER_SMS},
};

/* Every item of the main menu (as the resource library gives it, and the
 * items start-up adds) has its entry in the dispatch, and two items reach
 * one handler only where the command list makes them one row. */
TEST_F(CommandsTest, EveryMenuItemReachesAHandlerOfItsOwn)
{
  Install(ThreeCabinets());
  StartMainWindow();
  std::set<int> ids;
  HMENU resource = LoadMenuA(GetAppHandles()->hResInst, IDR_MENU_TALVO);
  ASSERT_TRUE(resource != NULL);
  MenuIds(resource, ids);
  DestroyMenu(resource);
  MenuIds(GetAppHandles()->hMainMenu, ids);
  ids.erase(IDM_CABINET);  /* the practice submenu's own item */
  std::map<std::string, std::set<int>> byHandler;
  for (int id : ids) {
    const char *handler = CommandHandlerName(id);
    EXPECT_TRUE(handler != NULL) << "menu item " << id << " has no entry in the dispatch";
    if (handler) byHandler[handler].insert(id);
  }
  for (const auto &h : byHandler) {
    if (h.second.size() < 2) continue;
    bool oneRow = false;
    for (const std::set<int> &row : kOneHandlerForSeveralItems) {
      bool inside = true;
      for (int id : h.second) inside = inside && row.count(id);
      oneRow = oneRow || inside;
    }
    std::string list;
    for (int id : h.second) list += " " + std::to_string(id);
    EXPECT_TRUE(oneRow) << "items" << list << " all reach " << h.first;
  }
}

TEST_F(CommandsTest, ADisabledMainWindowLetsOnlyFourCommandsThrough)
{
  Install(ThreeCabinets());
  StartMainWindow();
  SetCommandProbe(Record);
  EnableWindow(main, FALSE);
  const struct {
    int id;
    bool runs;
  } rows[] = {{1501, true}, {108, true}, {119, true}, {1630, true}, {102, false}, {101, false}, {1701, false},
              {1101, false}};
  for (const auto &r : rows) EXPECT_EQ(r.runs, Reaches(r.id)) << r.id;
  EnableWindow(main, TRUE);
  EXPECT_TRUE(Reaches(102));
}

TEST_F(CommandsTest, APendingPractitionerPasswordIsAskedOnceExceptForTheExemptCommands)
{
  Install(ThreeCabinets());
  StartMainWindow();
  SetCommandProbe(Record);
  FrameState *fs = GetFrameState();
  fs->cabinetCourant = 2; /* "Cabinet Sud", password "secret" */
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("CPraticien", "CPraticien", "1", 2));
  fs->praticienPasswordPending = 1;

  for (int id : {1100, 1103, 1109, 1601, 1701, 1902}) {
    EXPECT_TRUE(Reaches(id)) << id;
    EXPECT_EQ(1, fs->praticienPasswordPending) << id;
  }
  DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) { GuiClick(dlg, IDCANCEL); }, 0);
  EXPECT_FALSE(Reaches(102)) << "refused: the command is dropped";
  EXPECT_EQ(1, fs->praticienPasswordPending);
  DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_SAISIE, "secret");
    GuiClick(dlg, IDOK);
  }, 0);
  EXPECT_TRUE(Reaches(102));
  EXPECT_EQ(0, fs->praticienPasswordPending);
  EXPECT_TRUE(Reaches(103)) << "asked once only";

  /* A practice that does not ask for it: the flag clears without a question. */
  ASSERT_EQ(1, Zeruda_WritePracticeProfile("CPraticien", "CPraticien", "0", 2));
  fs->praticienPasswordPending = 1;
  EXPECT_TRUE(Reaches(102));
  EXPECT_EQ(0, fs->praticienPasswordPending);
}

TEST_F(CommandsTest, EveryCommandResetsTheHelpState)
{
  Install(ThreeCabinets());
  StartMainWindow();
  SetCommandProbe(Record);
  HelpContextT &h = GetFrameState()->helpContext;
  h.mode = -1;
  h.topic = 4242;
  EXPECT_TRUE(Reaches(1908));
  EXPECT_EQ(1, h.mode);
  EXPECT_EQ(0, h.topic);
}

TEST_F(CommandsTest, CancelAfterACreationBegunWithoutPatientLeavesNoneCurrent)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ASSERT_EQ(0, NumPatientCourant());
  SendMessageA(main, WM_COMMAND, IDC_MAIN_NOUVEAU, 0);
  EXPECT_EQ(0, GetCommandsState()->patientAvantEdition);
  /* The creation under way: the form holds a new patient, the search button is unusable. */
  ClientCourant()->numero = 77;
  EnableWindow(GetDlgItem(main, IDC_MAIN_PATIENT), FALSE);
  SendMessageA(main, WM_COMMAND, IDC_MAIN_ANNULER, 0);
  EXPECT_EQ(0, NumPatientCourant());
  EXPECT_EQ(0, GetCommandsState()->patientAvantEdition);
}

TEST_F(CommandsTest, ModificationWithoutPatientDoesNothing)
{
  Install(ThreeCabinets());
  StartMainWindow();
  GetCommandsState()->patientAvantEdition = 5;
  SendMessageA(main, WM_COMMAND, IDC_MAIN_MODIFIER, 0);
  EXPECT_EQ(5, GetCommandsState()->patientAvantEdition) << "1202 needs a current patient";
}

TEST_F(CommandsTest, GrandePoliceTogglesZeroAndOne)
{
  const struct {
    const char *before;  /* null: absent */
    const char *after;
  } rows[] = {{"0", "1"}, {"1", "0"}, {"2", "0"}, {NULL, "1"}};
  int n = 0;
  for (const auto &r : rows) {
    Install(ThreeCabinets(), ("police" + std::to_string(n++)).c_str());
    StartMainWindow();
    if (r.before) WriteProfileSetting("Options", "GrandePolice", r.before);
    QxMsgScript_Answer(IDOK);
    SendMessageA(main, WM_COMMAND, 1911, 0);
    char value[8] = "";
    ReadProfileString("Options", "GrandePolice", value, sizeof value);
    EXPECT_STREQ(r.after, value) << (r.before ? r.before : "absent");
    EXPECT_EQ(std::string("Pour changer la taille de la police dans la fiche patient, vous devez quitter et "
                          "redémarrer Talvo."),
              GuiLastBox()->text);
    EXPECT_NE(0u, GuiLastBox()->flags & MB_TASKMODAL);
    DestroyWindow(main);
    main = NULL;
  }
}

TEST_F(CommandsTest, ActualitesAsksToDeactivateWhenTheValueIsAbsent)
{
  const struct {
    const char *before;
    int answer;
    const char *question;
    const char *after;
  } rows[] = {
      {NULL, IDYES, "désactiver", "0"},
      {"1", IDNO, "désactiver", "1"},
      {"0", IDYES, "activer la", "1"},
      {"x", IDNO, "activer la", "x"},
  };
  int n = 0;
  for (const auto &r : rows) {
    Install(ThreeCabinets(), ("actu" + std::to_string(n++)).c_str());
    StartMainWindow();
    if (r.before) WriteProfileSetting("TALVOBIQ", "ActiverActualites", r.before);
    QxMsgScript_Answer(r.answer);
    SendMessageA(main, WM_COMMAND, 1908, 0);
    EXPECT_NE(std::string::npos, GuiLastBox()->text.find(r.question)) << GuiLastBox()->text;
    EXPECT_EQ(std::string("Talvo"), GuiLastBox()->title);
    char value[8] = "";
    ReadProfileString("TALVOBIQ", "ActiverActualites", value, sizeof value);
    if (r.before || r.answer == IDYES) EXPECT_STREQ(r.after, value);
    else EXPECT_STREQ("", value);
    DestroyWindow(main);
    main = NULL;
  }
}

namespace {

BOOL CALLBACK CollectWindow(HWND w, LPARAM lp)
{
  if (IsWindowVisible(w)) ((std::set<HWND> *)lp)->insert(w);
  return TRUE;
}
std::set<HWND> ThreadWindows()
{
  std::set<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, (LPARAM)&windows);
  return windows;
}

/* Which controls of the main window show and can be used. */
std::vector<int> ControlStates(HWND main)
{
  std::vector<int> states;
  for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    states.push_back(GetDlgCtrlID(c) * 4 + (IsWindowVisible(c) ? 2 : 0) + (IsWindowEnabled(c) ? 1 : 0));
  return states;
}

/* The windows a command opens in a modal loop of its own (a library's
 * dialog box) are noted and cancelled by a timer of the thread. */
std::set<HWND> g_before, g_cancelled;
void CALLBACK CancelNewWindows(HWND, UINT, UINT_PTR, DWORD)
{
  for (HWND w : ThreadWindows())
    if (!g_before.count(w) && g_cancelled.insert(w).second) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
}

/* The enabled command items of a menu and its submenus, with their texts. */
void EnabledItems(HMENU menu, std::map<int, std::string> &out)
{
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      EnabledItems(sub, out);
      continue;
    }
    UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == 0xFFFFFFFFu || (GetMenuState(menu, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))) continue;
    char text[256] = "";
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    out[(int)id] = text;
  }
}

}  // namespace

/* Every enabled item of the main menu and every usable toolbar button, run
 * for real with a patient current: each one says what it did, by a log line
 * (the function it reached, or that function's "not built yet"), a dialog,
 * a message box or a window; none does nothing unseen. */
TEST_F(CommandsTest, EveryEnabledCommandLeavesATrace)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ShowWindow(main, SW_SHOWNA);
  ClientCourant()->numero = 7;
  EnablePatientControls(1);
  UpdatePatientToolbar();
  std::map<int, std::string> commands;
  EnabledItems(GetAppHandles()->hMainMenu, commands);
  for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = "", text[64] = "";
    GetClassNameA(c, cls, sizeof cls);
    GetWindowTextA(c, text, sizeof text);
    int id = GetDlgCtrlID(c);
    if (_stricmp(cls, "Button") == 0 && IsWindowVisible(c) && IsWindowEnabled(c) && CommandHandlerName(id))
      commands[id] = std::string("button ") + text;
  }
  /* The practices and the close are seen elsewhere; the close asks first. */
  for (int id = IDM_CABINET_BASE + 1; id <= IDM_CABINET_BASE + 9; id++) commands.erase(id);
  commands.erase(IDM_QUITTER);
  ASSERT_GE(commands.size(), 60u);
  std::string silent;
  LogCapture log;
  for (const auto &c : commands) {
    /* The steps many commands share have said their "not built yet" already:
     * what a command leaves must come from its own action. */
    ResetTalvoPending();
    CloseMainPanes();
    EnableCartesLuesWindow(0);
    ShowCartesLuesWindow(0);
    ReloadPatientCourant(1);
    UpdatePatientToolbar();
    log.Clear();
    DialogScript_Begin();
    QxMsgScript_Begin();
    ClientCourant()->numero = 7;
    SetModeFiche(0);
    EnablePatientControls(1);
    std::set<HWND> before = ThreadWindows();
    std::vector<int> controls = ControlStates(main);
    g_before = before;
    g_cancelled.clear();
    UINT_PTR canceller = SetTimer(NULL, 0, 300, CancelNewWindows);
    /* A popup menu the command tracks is closed by the Esc posted first. */
    PostMessageA(main, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(main, WM_COMMAND, c.first, 0);
    KillTimer(NULL, canceller);
    bool closed = false;
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      if (m.hwnd == main && m.message == WM_CLOSE) closed = true;
      else if (m.message != WM_QUIT && m.message != WM_KEYDOWN && m.message != WM_COMMAND && m.message != WM_TIMER)
        DispatchMessageA(&m);
    }
    std::set<HWND> after = ThreadWindows();
    bool opened = !g_cancelled.empty();
    for (HWND w : after)
      if (!before.count(w)) {
        opened = true;
        DestroyWindow(w);
      }
    bool traced = !DialogScript_Opened().empty() || !QxMsgScript_Shown().empty() || opened || closed ||
                  ControlStates(main) != controls;
    /* A command may start a thread, which logs on its own time. */
    for (int waited = 0; !traced && log.Lines().empty() && waited < 2000; waited += 20) Sleep(20);
    traced = traced || !log.Lines().empty();
    std::string ignored;
    DialogScript_End(&ignored);
    QxMsgScript_End(&ignored);
    if (!traced) silent += "\n  " + std::to_string(c.first) + " " + c.second + " (" + CommandHandlerName(c.first) + ")";
  }
  DialogScript_Begin();
  QxMsgScript_Begin();
  EXPECT_EQ("", silent) << "commands that did nothing unseen:" << silent;
}

TEST(HeureToBCD, PacksHoursAndMinutesDigitByDigit)
{
  const struct {
    uint8_t h, m;
    uint16_t bcd;
  } rows[] = {{9, 5, 0x0905}, {0, 0, 0x0000}, {23, 59, 0x2359}, {12, 30, 0x1230}, {10, 10, 0x1010}};
  for (const auto &r : rows) {
    const uint8_t hm[2] = {r.h, r.m};
    EXPECT_EQ(r.bcd, HeureToBCD(hm)) << (int)r.h << ":" << (int)r.m;
  }
}
