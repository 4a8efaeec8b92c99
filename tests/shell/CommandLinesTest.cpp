/* The command lines and addresses the commands hand to the system, and a
 * program in a folder with blanks started as command 40003 starts it. */
#include <gtest/gtest.h>

#include <string>

#include "C/shell/Commands.h"
#include "maker/qxvx/qxvx.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

// Compares the strings that the shell commands build with tables of expected results: quoted
// program paths, the imaging line and the filter for web addresses. The last two tests send or
// call the card program command on a real main window. There a copied probe program leaves
// "ran.txt" beside itself, so the place of that file tells which executable started.
TEST(CommandLines, PathsAreQuotedWholeWhateverTheyHold)
{
  const struct {
    const char *prefix, *path;
    int ok;
    const char *line;
  } rows[] = {
      {"", "C:\\Program Files\\Vx\\vx.exe", 1, "\"C:\\Program Files\\Vx\\vx.exe\""},
      {"explorer ", "C:\\Program Files\\Talvo\\ISL Light Client.exe", 1,
       "explorer \"C:\\Program Files\\Talvo\\ISL Light Client.exe\""},
      {"", "C:\\Données élève\\prog.exe", 1, "\"C:\\Données élève\\prog.exe\""},
      {"", "C:\\100% sûr\\a b.exe", 1, "\"C:\\100% sûr\\a b.exe\""},
      {"", "C:\\x.exe", 1, "\"C:\\x.exe\""},
      {"", "C:\\a\" & calc.exe \"b", 0, ""},
      {"explorer ", "", 0, ""},
      {"explorer ", NULL, 0, ""},
  };
  // A quote inside the path is refused, because it would close the quoted part early and turn the
  // rest into separate arguments.
  for (const auto &r : rows) {
    // The buffer starts as "junk" so that a refused row also proves the output was emptied.
    char out[300] = "junk";
    EXPECT_EQ(r.ok, BuildQuotedCommandLine(r.prefix, r.path, out, sizeof out)) << (r.path ? r.path : "null");
    EXPECT_STREQ(r.line, out);
  }
  char small[8] = "junk";
  // The quoted path needs 19 bytes: 16 characters, two quotes and the terminator. With 8 the
  // result must be empty, not a truncated path that names something else.
  EXPECT_EQ(0, BuildQuotedCommandLine("", "C:\\long path.exe", small, sizeof small));
  EXPECT_STREQ("", small);
}

TEST(CommandLines, TheImagingLineKeepsItsForm)
{
  char out[128];
  ASSERT_EQ(1, BuildImagingCommandLine("radios_c", 1234, 'O', "DUPONT Jean", out, sizeof out));
  EXPECT_STREQ("radios_c.pif 1234 O DUPONT Jean", out);
  ASSERT_EQ(1, BuildImagingCommandLine("image", 7, 'N', "", out, sizeof out));
  // An empty name still leaves the blank after the N.
  EXPECT_STREQ("image.pif 7 N ", out);
  const struct {
    int command, configured, index;
  } rows[] = {{106, 1, 0}, {106, 2, 1}, {351, 3, 2}, {106, 0, 0}, {351, 7, 0}, {1609, 2, 3}, {1609, 0, 3}};
  // For 106 and 351 the configured number counts from 1, so 3 gives index 2, while 0 and 7 fall
  // back to index 0. Command 1609 gives 3 in both its rows, whatever is configured.
  for (const auto &r : rows) EXPECT_EQ(r.index, ImagingProgramIndex(r.command, r.configured)) << r.command;
  EXPECT_STREQ("radios", ImagingProgramName(0));
  EXPECT_STREQ("fenduro", ImagingProgramName(2));
  EXPECT_STREQ("image", ImagingProgramName(3));
}

TEST(CommandLines, OnlyWebAddressesAreOpened)
{
  const struct {
    const char *address;
    int ok;
  } rows[] = {
      {"https://www.example.com/page?x=1", 1},
      {"HTTP://serveur:8080/", 1},
      {"http://", 0},
      {"https:///path", 0},
      {"C:\\Windows\\System32\\calc.exe", 0},
      {"calc.exe", 0},
      {"file:///C:/Windows/System32/calc.exe", 0},
      {"\\\\serveur\\partage\\prog.exe", 0},
      {"https://a.com/ \"-x\"", 0},
      {"https://a.com/\r\nx", 0},
      {"", 0},
      {NULL, 0},
  };
  for (const auto &r : rows) EXPECT_EQ(r.ok, IsWebAddress(r.address)) << (r.address ? r.address : "null");
  EXPECT_EQ(0, OpenWebAddress("C:\\Windows\\System32\\calc.exe"));
}

namespace {

bool WaitForFile(const std::string &path, int ms)
{
  for (int t = 0; t < ms; t += 100) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    GuiPump(100);
  }
  return false;
}

class CardProgramTest : public PracticesTest {
 protected:
  void TearDown() override
  {
    // The override is global to the program, so it must be cleared here or it would reach the next
    // test.
    Qxvx_SetVxExePathForTest(NULL);
    PracticesTest::TearDown();
  }
};

}  // namespace

TEST_F(CardProgramTest, TheProgramInAFolderWithBlanksRunsNotTheDecoyAtItsFirstBlank)
{
  Install(ThreeCabinets(), "vxprogram");
  std::string probe = BinDir() + "command_probe.exe";
  std::string folder = dir + "Mon dossier\\";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), NULL));
  std::string program = folder + "Programme Vx.exe";
  // Unquoted, the command line would make Windows try the text before the first blank of "Mon
  // dossier" as a program, which is this file.
  std::string decoy = dir + "Mon.exe";
  ASSERT_TRUE(CopyFileA(probe.c_str(), program.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(probe.c_str(), decoy.c_str(), FALSE));
  StartMainWindow();

  Qxvx_SetVxExePathForTest(program.c_str());
  SendMessageA(main, WM_COMMAND, IDM_COMPOSANT_CARTES, 0);
  ASSERT_TRUE(WaitForFile(folder + "ran.txt", 10000)) << "the program did not run";
  EXPECT_EQ(program, ReadWholeFile(folder + "ran.txt"));
  // Gives a wrongly started decoy time to write its file before its absence is checked.
  GuiPump(300);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "ran.txt").c_str())) << "the decoy ran";
}

TEST_F(CardProgramTest, WithoutTheCardProgramNothingStarts)
{
  Install(ThreeCabinets(), "vxabsent");
  StartMainWindow();
  char path[MAX_PATH] = "junk";
  EXPECT_EQ(0, GetVxExePath(path, sizeof path));
  EXPECT_STREQ("", path);
  EXPECT_EQ(0, hndl_Command(main, IDM_COMPOSANT_CARTES, 0));
}
