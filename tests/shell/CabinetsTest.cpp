/* Practices at start-up and the practice switch. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/shell/Cabinets.h"
#include "C/shell/Commands.h"
#include "C/shell/MainInit.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxvx/qxvx.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// The rules are checked as plain functions, without a window or practice files. In
// ChooseStartCabinet a number such as 4 in the first argument wins over the text "2"; with 0
// there, the text decides, and a missing text, "0" or "x" falls back to practice 1. ChoosePoste
// treats its text the same way, so "A" gives 1 and "7" gives 7.
TEST(CabinetsRules, StartPracticeAndWorkstation)
{
  EXPECT_EQ(1, ChooseStartCabinet(0, NULL));
  EXPECT_EQ(4, ChooseStartCabinet(4, "2"));
  EXPECT_EQ(2, ChooseStartCabinet(0, "2"));
  EXPECT_EQ(1, ChooseStartCabinet(0, "0"));
  EXPECT_EQ(1, ChooseStartCabinet(0, "x"));
  EXPECT_EQ(1, ChoosePoste(NULL));
  EXPECT_EQ(1, ChoosePoste("0"));
  EXPECT_EQ(1, ChoosePoste("A"));
  EXPECT_EQ(7, ChoosePoste("7"));
}

TEST(CabinetsRules, BalanceTolerance)
{
  // The stored value is four raw bytes holding a 32-bit integer. Values from 1 to 10000 pass
  // unchanged and those outside give 100, so 10000 stays while 10001 becomes 100. Four blanks read
  // as 0x20202020, far above the limit, so a blank field gives 100 too.
  struct Case {
    int32_t stored;
    int expected;
  } cases[] = {{250, 250}, {1, 1}, {10000, 10000}, {10001, 100}, {0, 100}, {-5, 100}};
  for (const Case &c : cases) {
    unsigned char four[4];
    memcpy(four, &c.stored, 4);
    EXPECT_EQ(c.expected, BalanceToleranceOf(four)) << c.stored;
  }
  EXPECT_EQ(100, BalanceToleranceOf((const unsigned char *)"    "));
}

/* A practice block with practitioners; each (identifier, specialty, OPTAM flag). */
std::vector<unsigned char> Block(int16_t index, int16_t count, const char *id0, const char *spec0, int flag0,
                                 const char *id1 = "", const char *spec1 = "", int flag1 = 0)
{
  // The index is at 751, the count at 753, and slots of 226 bytes run from 819, so slot 1 starts
  // at 1045. In a slot the identifier comes first, the specialty 41 bytes on, and the flag is bit
  // 0x40 of byte 158. The texts are copied without a terminator; the zero fill ends them.
  std::vector<unsigned char> b(2563, 0);
  memcpy(&b[751], &index, 2);
  memcpy(&b[753], &count, 2);
  const char *ids[2] = {id0, id1}, *specs[2] = {spec0, spec1};
  int flags[2] = {flag0, flag1};
  for (int i = 0; i < 2; i++) {
    unsigned char *p = &b[819 + 226 * i];
    memcpy(p, ids[i], strlen(ids[i]));
    memcpy(p + 41, specs[i], strlen(specs[i]));
    p[158] = flags[i] ? 0x40 : 0;
  }
  return b;
}

TEST(CabinetsRules, PractitionerOfTheBlock)
{
  PraticienCabinet p;
  PraticienOfBlock(Block(1, 2, "11111111", "01", 0, "22222222", "19", 1).data(), &p);
  EXPECT_STREQ("22222222", p.identifier);
  EXPECT_STREQ("19", p.specialty);
  EXPECT_EQ(1, p.optam);
  // -1 lies before the first slot, 2 equals the count and 7 is beyond it; with a count of 2 the
  // last usable index is 1.
  for (int16_t bad : {-1, 2, 7}) {
    PraticienOfBlock(Block(bad, 2, "11111111", "01", 0, "22222222", "19", 1).data(), &p);
    EXPECT_STREQ("11111111", p.identifier) << "index " << bad << " falls back to practitioner 0";
  }
}

TEST(CabinetsRules, ContractDecisions)
{
  // In these rows specialty 19 or 36 gives contract 0 and 'N' even when billing is 1. For the
  // others, a billing contract other than -1 is handed on as it is, and optamValue 0 means that
  // nothing is to be written. With billing -1 the flag decides: 1 gives contract 1 and 'O', 0
  // gives contract 0 and 'N', but specialty 53 gets 0 and 'N' in spite of its flag.
  struct Case {
    const char *id;
    const char *spec;
    int optam;
    int billing;
    int atSwitch;
    int contract;
    char optamValue;
  } cases[] = {
      /* start-up */
      {"12345678", "19", 1, 1, 0, 0, 'N'},   /* dental: always 0, whatever the flag */
      {"12345678", "01", 0, 2, 0, 2, 0},     /* known contract handed over, nothing written */
      {"1234567", "01", 0, 2, 0, -1, 0},     /* known but identifier too short: nothing */
      {"12345678", "01", 1, -1, 0, 1, 'O'},
      {"12345678", "01", 0, -1, 0, 0, 'N'},
      /* switch */
      {"12345678", "36", 1, 1, 1, 0, 'N'},
      {"12345678", "01", 0, 1, 1, 1, 0},
      {"12345678", "53", 1, -1, 1, 0, 'N'},
      {"12345678", "01", 1, -1, 1, 1, 'O'},
      {"12345678", "01", 0, -1, 1, 0, 'N'},
  };
  for (const Case &c : cases) {
    PraticienCabinet p = {};
    strcpy(p.identifier, c.id);
    strcpy(p.specialty, c.spec);
    p.optam = c.optam;
    ContratDecision d = DecideContrat(&p, c.billing, c.atSwitch);
    EXPECT_EQ(c.contract, d.contract) << c.spec << " billing " << c.billing << " switch " << c.atSwitch;
    EXPECT_EQ(c.optamValue, d.optam) << c.spec << " billing " << c.billing << " switch " << c.atSwitch;
  }
}

class CabinetsTest : public PracticesTest {};

TEST_F(CabinetsTest, InitReadsThePracticesAndTheCurrentOne)
{
  Install(ThreeCabinets());
  // The number must be stored before InitCabinets runs, since that is where it is read.
  WriteProfileSetting("CABINET", "CABINET", "2");
  ASSERT_EQ(1, InitCabinets(0));
  const FrameState *fs = GetFrameState();
  EXPECT_EQ(3, fs->cabinets.nbCabinets);
  EXPECT_EQ(2, fs->cabinetCourant);
  EXPECT_EQ('2', fs->cabinets.digit);
  // noms counts from 0, so entry 2 is the third practice. The name fills a 30-character field with
  // a blank on each side, 32 characters in all.
  EXPECT_EQ(std::string(" Annexe") + std::string(24, ' ') + " ", std::string(fs->cabinets.noms[2]));
  // Practice n has its record at n * 512, so practice 2 starts at 1024, and the name is the first
  // 30 bytes of the record.
  EXPECT_EQ(0, memcmp(fs->cabinets.current.cabinet.nom, ConstWFixtureBytes(ThreeCabinets()).data() + 1024, 30));

  WriteProfileSetting("CABINET", "CABINET", "5");
  ASSERT_EQ(1, InitCabinets(0));
  EXPECT_EQ(1, GetFrameState()->cabinetCourant) << "a removed practice gives practice 1";
}

TEST_F(CabinetsTest, PracticeColoursKeptInTheDataFolder)
{
  Install(ThreeCabinets());
  ASSERT_EQ(1, InitCabinets(0));
  const FrameState *fs = GetFrameState();
  EXPECT_EQ(ProgramColour(DefaultPracticeColourIndex(2)), fs->main.practiceColours[2][0]) << "none kept yet";
  EXPECT_EQ(GetSysColor(COLOR_MENU), fs->main.practiceColours[2][1]);

  /* What the colour pick stores is what the next start of any workstation of
   * the data folder reads back; the other practices keep their defaults. */
  ASSERT_EQ(1, Qctrl_SetPracticeColours(2, 0, RGB(10, 20, 30), RGB(200, 100, 50)));
  // The reset drops the colours held in memory, so those found after the second InitCabinets come
  // from the data folder. fs was taken before the reset and is read again after it, which needs
  // the state to be cleared in place.
  ResetFrameState();
  ASSERT_EQ(1, InitCabinets(0));
  EXPECT_EQ(RGB(10, 20, 30), fs->main.practiceColours[2][0]);
  EXPECT_EQ(RGB(200, 100, 50), fs->main.practiceColours[2][1]);
  EXPECT_EQ(ProgramColour(DefaultPracticeColourIndex(3)), fs->main.practiceColours[3][0]);
  EXPECT_NE(std::string::npos, ReadWholeFile(dir + "QCTRL32.INI").find("[Cabinet2]"));

  /* A damaged value counts as none; practices outside 1..99 are refused. */
  WritePrivateProfileStringA("Cabinet3", "Couleurs", "1,x,2", (dir + "QCTRL32.INI").c_str());
  COLORREF colours[2];
  // 0 reports that no usable pair is stored, yet the first colour is still filled in with the
  // default.
  EXPECT_EQ(0, ReadPracticeColours(3, colours));
  EXPECT_EQ(ProgramColour(DefaultPracticeColourIndex(3)), colours[0]);
  EXPECT_EQ(0, Qctrl_SetPracticeColours(0, 0, 1, 2));
  EXPECT_EQ(0, Qctrl_SetPracticeColours(100, 0, 1, 2));
  // -1 is a marker: a refused practice number must leave the caller's variable as it was.
  int flag = -1;
  EXPECT_EQ(0, Qctrl_PracticeColours(0, &flag, &colours[0], &colours[1]));
  EXPECT_EQ(-1, flag) << "nothing given back";
}

TEST_F(CabinetsTest, DamagedPracticeFileGivesItsMessage)
{
  struct Case {
    std::string bytes;
    const char *code;
  } cases[] = {
      {ConstWFixtureBytes(ThreeCabinets(), "", -1), "(code 6)"},
      {ConstWFixtureBytes(ThreeCabinets(), "", 1), "(code 6)"},
      {ConstWFixtureBytes(ThreeCabinets()).substr(0, 300), "(code 6)"},
      {ConstWFixtureBytes(ThreeCabinets()).substr(0, 1024), "(code 8)"},
  };
  for (const Case &c : cases) {
    // Installing afresh keeps one case from building on the file of the case before. A cut at 300
    // bytes does not even leave the first 512-byte block and gives code 6; a cut at 1024 keeps
    // practice 1 whole but loses practice 2, and gives code 8.
    Install({{"A", "", 'O', 0}});
    ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", c.bytes));
    QxMsgScript_Answer(IDOK);
    EXPECT_EQ(0, InitCabinets(0));
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(QxMsgScript_Shown().empty());
    EXPECT_NE(std::string::npos, QxMsgScript_Shown().back().text.find(c.code)) << QxMsgScript_Shown().back().text;
  }
  /* A password byte not above the shift. */
  std::string bytes = ConstWFixtureBytes(ThreeCabinets());
  // The length stays right, so the failure comes from the content alone and has its own code.
  bytes[133] = 2;
  ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", bytes));
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, InitCabinets(0));
  EXPECT_NE(std::string::npos, QxMsgScript_Shown().back().text.find("(code 7)"));
}

TEST_F(CabinetsTest, SwitchChangesPracticeMenuAndCaption)
{
  Install(ThreeCabinets());
  StartMainWindow();
  ASSERT_EQ(1, ApplyStartupCabinet(main));
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);
  EXPECT_NE(std::string::npos, Caption().find("1:Cabinet Nord")) << Caption();

  // Set to a nonzero time so that the 0 found after the switch proves a reset.
  GetCommandsState()->rdvNavigationTime = 0x1030;
  EXPECT_EQ(1, ChangeCabinet(main, IDM_CABINET_BASE + 3));
  EXPECT_EQ(3, CabinetCourant());
  EXPECT_EQ(0, GetCommandsState()->rdvNavigationTime) << "the appointment walk starts again from now";
  EXPECT_EQ(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 3) & MF_CHECKED);
  EXPECT_NE(std::string::npos, Caption().find("3:Annexe")) << Caption();
  EXPECT_EQ(0, memcmp(GetFrameState()->cabinets.current.cabinet.nom,
                      ConstWFixtureBytes(ThreeCabinets()).data() + 3 * 512, 30));
  EXPECT_EQ(std::string("M"), [] {
    char v[8] = "";
    Zeruda_ReadPracticeProfile("ACS", "TpiACS", "", v, sizeof v, 3);
    return std::string(v);
  }()) << "an empty ACS mode is written back as M";

  EXPECT_EQ(0, ChangeCabinet(main, IDM_CABINET_BASE + 4)) << "no practice 4";
  EXPECT_EQ(0, ChangeCabinet(main, IDM_CABINET_BASE)) << "no practice 0";
  EXPECT_EQ(3, CabinetCourant());

  /* A record that cannot be read (the file cut short behind our back): no
   * switch, and the buffer keeps practice 3's own record under its number. */
  ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes(ThreeCabinets()).substr(0, 512)));
  // The cut at 512 removes the records of practices 1 to 3 while the window runs on practice 3.
  // Frame state, Vizova's current practice, menu marks and record buffer must all stay on 3; a
  // switch that changed one of them before the read succeeded would leave them disagreeing.
  ChangeCabinet(main, IDM_CABINET_BASE + 1);
  EXPECT_EQ(3, CabinetCourant());
  EXPECT_EQ(3, Vizova_CurrentPractice());
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 3) & MF_CHECKED);
  EXPECT_EQ(0u, MenuState(IDM_CABINET_BASE + 1) & MF_CHECKED);
  EXPECT_EQ(0, memcmp(GetFrameState()->cabinets.current.cabinet.nom,
                      ConstWFixtureBytes(ThreeCabinets()).data() + 3 * 512, 30));
}

TEST_F(CabinetsTest, PractitionerPasswordAskedWhenSet)
{
  Install(ThreeCabinets());
  // The setting is kept per practice, so the question is turned on for 2 and 3 but not for 1.
  Zeruda_WritePracticeProfile("CPraticien", "CPraticien", "1", 2);
  Zeruda_WritePracticeProfile("CPraticien", "CPraticien", "1", 3);
  StartMainWindow();
  ApplyStartupCabinet(main);

  /* Practice 3 asks, but has no password: no dialog. */
  EXPECT_EQ(1, ChangeCabinet(main, IDM_CABINET_BASE + 3));
  EXPECT_EQ(3, CabinetCourant());

  /* A wrong entry changes nothing. */
  DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_SAISIE, "faux");
    GuiClick(dlg, IDOK);
  }, 0);
  // The dialog opens inside ChangeCabinet, which is why its script is registered first. A refused
  // entry makes the switch return 0.
  EXPECT_EQ(0, ChangeCabinet(main, IDM_CABINET_BASE + 2));
  EXPECT_EQ(3, CabinetCourant());
  EXPECT_NE(0u, MenuState(IDM_CABINET_BASE + 3) & MF_CHECKED);

  /* Case and blanks do not count. */
  DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) {
    GuiSetText(dlg, IDC_MDP_SAISIE, " SeCrEt ");
    GuiClick(dlg, IDOK);
  }, 0);
  EXPECT_EQ(1, ChangeCabinet(main, IDM_CABINET_BASE + 2));
  EXPECT_EQ(2, CabinetCourant());
  EXPECT_NE(std::string::npos, Caption().find("2:Cabinet Sud"));
}

TEST_F(CabinetsTest, FirstUserSwitchOfARunAsksThePassword)
{
  Install(ThreeCabinets());
  Zeruda_WritePracticeProfile("CPraticien", "CPraticien", "1", 2);
  StartMainWindow();
  /* Whether or not the start-up switch has run, the user's first switch asks. */
  for (int startupSwitch = 0; startupSwitch < 2; startupSwitch++) {
    if (startupSwitch) {
      EXPECT_EQ(1, ApplyStartupCabinet(main));
    }
    DialogScript_Expect(IDD_MOT_DE_PASSE, [](HWND dlg) { GuiClick(dlg, IDCANCEL); }, 0);
    EXPECT_EQ(0, ChangeCabinet(main, IDM_CABINET_BASE + 2));
    EXPECT_EQ(1, CabinetCourant());
  }
  EXPECT_EQ(0, ApplyStartupCabinet(main)) << "the start-up switch runs once";
}

TEST_F(CabinetsTest, ServersRegisterLines)
{
  Install(ThreeCabinets());
  EXPECT_EQ("", GetServersRegisterContent());
  // The CR LF line ends come back as a single LF, the last line included.
  ASSERT_TRUE(WriteFileBytes(dir + "servers.register", "srv1:3351\r\nsrv2:3351\r\n"));
  EXPECT_EQ("srv1:3351\nsrv2:3351\n", GetServersRegisterContent());
}

TEST_F(CabinetsTest, ContractsAtStartUpGoToTheCardComponent)
{
  Install(ThreeCabinets());
  ASSERT_EQ(1, InitCabinets(0));
  // One practitioner in slot 0 with the flag set. By the rules of DecideContrat, specialty 01 with
  // no known contract then gives contract 1 and 'O', the two values looked for below.
  std::vector<unsigned char> b = Block(0, 1, "PRAT0001", "01", 1);
  ASSERT_EQ(1, Vizova_WritePracticeData(1, b.data()));
  // Both components are emptied first, so that the contract found afterwards was put there by
  // SetContratsCabinets.
  Qxvx_ResetForTest();
  Qxbtt_ResetForTest();
  SetContratsCabinets();
  EXPECT_EQ(1, Qxvx_ContractOf("PRAT0001"));
  char v[8] = "";
  Zeruda_ReadPracticeProfile("PRAT0001", "OPTAM", "", v, sizeof v, 99);
  EXPECT_STREQ("O", v);
}

}  // namespace
