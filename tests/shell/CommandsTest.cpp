/* The command dispatch on the real main window: every command reaching its
 * handler, the preamble, cancel after a creation, two program settings and
 * the BCD time. */
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "C/frame/Profile.h"
#include "C/shell/Commands.h"
#include "C/shell/Passwords.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"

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
