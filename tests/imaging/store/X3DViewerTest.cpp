/* The external 3D viewers of "X3DViewer.ini" beside the test program: the
 * former "Selected" converted, the command's folders through the seam, the
 * command line, the series copied into an export folder, and a viewer
 * started for real (command_probe.exe in a folder with blanks) or not found. */
#include <gtest/gtest.h>

#include "C/imaging/store/Exams3D.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/ScriptedTest.h"

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

namespace {

// Checks the external 3D viewer functions against a real ini file next to the test executable and
// an exam folder made afresh for every test. The fixture plugs in fakes for the programs folders
// and WOW64 that answer from three globals, so expanded commands do not depend on the machine. A
// test writes keys with Set, makes the call, then checks its answer, the output buffer, the ini or
// the folders. Folder strings end in a backslash and are joined straight to file names.
std::string Beside(const char *name)
{
  char exe[MAX_PATH];
  GetModuleFileNameA(NULL, exe, sizeof exe);
  std::string s = exe;
  // The + 1 keeps the backslash; with no backslash at all, npos + 1 wraps to 0 and the bare name
  // is left.
  return s.substr(0, s.rfind('\\') + 1) + name;
}

void Touch(const std::string &path, const char *text = "DICM")
{
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f != NULL) << path;
  fputs(text, f);
  fclose(f);
}

bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string g_programs = "C:\\Progs", g_programs64 = "C:\\Program Files";
int g_wow64 = 0;
// The folder number is ignored: every folder asked for here is g_programs, whose text differs from
// g_programs64 so that a test can tell which source was used.
int FakeFolder(int, char *out)
{
  strcpy(out, g_programs.c_str());
  return 1;
}
int FakeWow64(void) { return g_wow64; }
int FakeDir64(char *out, int size)
{
  lstrcpynA(out, g_programs64.c_str(), size);
  return 1;
}

class X3DViewerTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst_.reset(new TestInstallation("x3dviewer"));
    ini_ = Beside("X3DViewer.ini");
    // The ini lies outside the installation folder, so keys of an aborted run could otherwise
    // still be there.
    DeleteFileA(ini_.c_str());
    exam_ = inst_->Folder("examen 3D");
    Touch(exam_ + "b.dcm");
    Touch(exam_ + "a.dcm");
    Touch(exam_ + "notes.txt");
    X3DViewerSeam seam = {FakeFolder, FakeWow64, FakeDir64};
    SetX3DViewerSeam(&seam);
    g_wow64 = 0;
  }
  void TearDown() override
  {
    SetX3DViewerSeam(NULL);
    DeleteFileA(ini_.c_str());
    inst_.reset();
    ScriptedTest::TearDown();
  }
  void Set(const char *section, const char *key, const std::string &value)
  {
    WritePrivateProfileStringA(section, key, value.c_str(), ini_.c_str());
  }
  std::string Get(const char *section, const char *key)
  {
    char v[300] = "";
    // The marker tells a missing key from an empty one, which comes back as "".
    GetPrivateProfileStringA(section, key, "<absent>", v, sizeof v, ini_.c_str());
    return v;
  }
  std::unique_ptr<TestInstallation> inst_;
  std::string ini_, exam_;
};

}  // namespace

TEST_F(X3DViewerTest, TheFormerSelectionIsConvertedAndNoFileAnswersNothing)
{
  // Starting from "x" shows that the call empties the buffer itself when there is no file.
  char name[256] = "x";
  EXPECT_EQ(0, GetX3DViewer(name, sizeof name, 1)) << "no file";
  EXPECT_STREQ("", name);
  // Selected=2 in the common section is the former form: it must vanish there and become
  // Selected=1 in the section that Viewer2 names. GetX3DViewer answers that mark, not whether a
  // viewer was found, hence 0 for viewer 1 although its name is filled in.
  Set("X3DViewer", "Selected", "2");
  Set("X3DViewer", "Viewer1", "VIEWA");
  Set("X3DViewer", "Viewer2", "VISIONNEUSE-VOLUMIQUE");   /* longer than 15 characters */
  EXPECT_EQ(0, GetX3DViewer(name, sizeof name, 1));
  EXPECT_STREQ("VIEWA", name);
  EXPECT_EQ("<absent>", Get("X3DViewer", "Selected"));
  EXPECT_EQ("1", Get("VISIONNEUSE-VOLUMIQUE", "Selected")) << "written into the whole name";
  EXPECT_EQ(1, GetX3DViewer(name, sizeof name, 2));
  EXPECT_EQ(0, GetX3DViewer(name, sizeof name, 3)) << "no such viewer";
}

TEST_F(X3DViewerTest, CommandsTakeTheProgramsFoldersAndTheLineQuotesBothParts)
{
  Set("X3DViewer", "Viewer1", "V1");
  Set("V1", "Command", "%ProgramFiles%\\Vue 3D\\vue.exe");
  char out[1200];
  ASSERT_EQ(1, GetX3DViewerCommand(out, sizeof out, 1));
  EXPECT_STREQ("C:\\Progs\\Vue 3D\\vue.exe", out);
  // The command stays the same; only the WOW64 answer changes, and %ProgramFiles% moves from
  // C:\Progs to C:\Program Files.
  g_wow64 = 1;
  ASSERT_EQ(1, GetX3DViewerCommand(out, sizeof out, 1));
  EXPECT_STREQ("C:\\Program Files\\Vue 3D\\vue.exe", out) << "the 64-bit programs folder under WOW64";
  // g_wow64 is still 1, so the X86 name must stay with g_programs even under WOW64.
  Set("V1", "Command", "%ProgramFilesX86%\\v.exe");
  ASSERT_EQ(1, GetX3DViewerCommand(out, sizeof out, 1));
  EXPECT_STREQ("C:\\Progs\\v.exe", out);
  Set("V1", "Command", "");
  EXPECT_EQ(0, GetX3DViewerCommand(out, sizeof out, 1));

  Set("V1", "Command", "C:\\Program Files\\Vue 3D\\vue.exe");
  std::string folder = exam_.substr(0, exam_.size() - 1);   /* as the exam's folder comes, no backslash */
  Set("V1", "Params", "%KPFolder%\\");
  ASSERT_EQ(1, GetX3DViewerCommandLine(folder.c_str(), 1, out, sizeof out));
  std::string line = out, opens = "\"C:\\Program Files\\Vue 3D\\vue.exe\" \"" + exam_;
  EXPECT_EQ(0u, line.find(opens)) << line;
  // Which file a directory search gives first depends on the file system, so either is accepted.
  EXPECT_TRUE(line == opens + "a.dcm\"" || line == opens + "b.dcm\"") << "the first DICOM file found: " << line;
  Set("V1", "Params", exam_ + "notes.txt");
  ASSERT_EQ(1, GetX3DViewerCommandLine(folder.c_str(), 1, out, sizeof out));
  EXPECT_EQ("\"C:\\Program Files\\Vue 3D\\vue.exe\" \"" + exam_ + "notes.txt\"", std::string(out)) << "an existing file unchanged";
  Set("V1", "Command", "\"C:\\Vue\\vue.exe\"");
  std::string empty = inst_->Folder("sans dicom");
  Set("V1", "Params", "%KPFolder%");
  EXPECT_EQ(0, GetX3DViewerCommandLine((empty + "x").c_str(), 1, out, sizeof out)) << "no .dcm";
  Set("V1", "Params", "%KPFolder%\\");
  ASSERT_EQ(1, GetX3DViewerCommandLine(folder.c_str(), 1, out, sizeof out));
  // The 18 characters are the 16 of the quoted program, a blank and the quote opening the
  // parameter; doubled quotes would already differ at the second character.
  EXPECT_EQ(0, strncmp(out, "\"C:\\Vue\\vue.exe\" \"", 18)) << "a quoted program stays as it is: " << out;
}

TEST_F(X3DViewerTest, TheSeriesIsCopiedAndTheViewerStartedOrReported)
{
  std::string programs = inst_->Folder("Mes Programmes");
  std::string probe = programs + "probe 3d.exe";
  ASSERT_TRUE(CopyFileA(Beside("command_probe.exe").c_str(), probe.c_str(), FALSE)) << Beside("command_probe.exe");
  std::string target = inst_->Folder("export 3D");
  Touch(target + "ancien.dcm");
  Touch(target + "ancien.txt");
  Set("X3DViewer", "Viewer1", "V1");
  Set("V1", "Command", probe);
  Set("V1", "Params", "%KPFolder%\\");
  Set("V1", "ExportFolder", target);
  std::string folder = exam_.substr(0, exam_.size() - 1);
  ASSERT_EQ(1, OpenX3DViewer(folder.c_str(), 1));
  EXPECT_FALSE(Exists(target + "ancien.dcm"));
  EXPECT_FALSE(Exists(target + "ancien.txt"));
  EXPECT_TRUE(Exists(target + "a.dcm"));
  EXPECT_TRUE(Exists(target + "b.dcm"));
  EXPECT_FALSE(Exists(target + "notes.txt"));
  // The viewer runs as a process of its own, so its file is awaited, for at most 100 × 50 ms = 5
  // s.
  for (int i = 0; i < 100 && !Exists(programs + "ran.txt"); i++) Sleep(50);
  EXPECT_TRUE(Exists(programs + "ran.txt")) << "the program in a folder with blanks ran";

  /* A program that cannot start: the box, 0. */
  Set("V1", "Command", programs + "absent.exe");
  // The answer is queued before the call, since the box comes up inside it.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, OpenX3DViewer(folder.c_str(), 1));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(0u, QxMsgScript_Shown()[0].text.find("3D Viewer not found:\n\"" + programs + "absent.exe\""))
      << QxMsgScript_Shown()[0].text;
  /* An exam without DICOM files: nothing copied, 0. */
  std::string empty = inst_->Folder("vide");
  EXPECT_EQ(0, OpenX3DViewer(empty.c_str(), 1));
}
