/* The configuration library on a fresh installation and on one with
 * practices: where the data folder comes from, the practice file it creates
 * or leaves alone, the blocks, the current practice and patient, files,
 * modules and the window mover. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "tests/maker/VIZOVA32/VizovaFixture.h"

namespace {

// Points the configuration library at throwaway folders and checks its answers against files
// written by the fixture. The library keeps its state for the whole process: Vizova_Reset with a
// set of sources, or Vizova_SetDataDir, makes it look again, and the TestInstallation destructor
// resets it at the end. Where two installations live in one test, the one made last is in force.
// Text turns a NULL answer into "(null)", so a missing value fails a comparison in readable form
// instead of crashing the string constructor.
std::string Text(const char *s) { return s ? s : "(null)"; }

bool IsFolder(const std::string &path)
{
  DWORD a = GetFileAttributesA(path.c_str());
  // The value for a missing path has all its bits set, the folder bit too, so without the first
  // test a missing path would count as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

/* A key of the test machine's HKLM, removed at the end. */
class RegistryKey {
 public:
  RegistryKey()
  {
    char name[64];
    // The process number keeps two test runs on one machine from sharing a key.
    snprintf(name, sizeof name, "SOFTWARE\\Talvo\\TalvoTest%lu", (unsigned long)GetCurrentProcessId());
    name_ = name;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, name, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key_, NULL);
  }
  ~RegistryKey()
  {
    // The handle is closed before the key is deleted by name.
    RegCloseKey(key_);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, name_.c_str());
  }
  void Set(const char *value, const std::string &text, DWORD type = REG_SZ)
  {
    // The extra byte is the closing zero, which belongs to the data of a registry string.
    RegSetValueExA(key_, value, 0, type, (const BYTE *)text.c_str(), (DWORD)text.size() + 1);
  }
  // The name has no root key in front. The pointer is good as long as this object lives.
  const char *Name(void) const { return name_.c_str(); }

 private:
  std::string name_;
  HKEY key_ = NULL;
};

}  // namespace

TEST(VizovaInstallation, AFreshInstallationCreatesItsDataFolderAndOnePractice)
{
  // No setting and no registry key are given, so the default folder under the machine folder is
  // used, and asking for it creates it.
  TestInstallation inst("fresh");
  std::string data = inst.Machine() + "Data\\";
  ASSERT_EQ(data, Text(Vizova_DataDir()));
  EXPECT_TRUE(IsFolder(data));
  std::string file = ReadWholeFile(data + "CONST_W.DAT");
  // The header and nine practice records of 512 bytes make 5120: the file has its full size even
  // with one practice in use.
  EXPECT_EQ((size_t)(10 * 512), file.size());

  EXPECT_EQ(1, Vizova_PracticeCount());
  EXPECT_EQ(1, Vizova_CurrentPractice());
  EXPECT_EQ("Cabinet 1", Text(Vizova_PracticeName(1)));
  const uint8_t *settings = Vizova_SettingsBlock();
  // The marker may stand anywhere in bytes 2 to 29; the fixture's own files have it at byte 5.
  EXPECT_TRUE(memchr(settings + 2, '@', 28) != NULL) << "the header carries its marker";
  EXPECT_NE(0, Vizova_InitMainWindow(NULL, 0, "3.0", 0));

  /* The program folder is the test's own, with its backslash. */
  std::string program = Text(Vizova_ProgramDir());
  // Without a ProgramDir setting the answer is the folder the test program runs from.
  EXPECT_EQ(BinDir(), program);
  EXPECT_NE(0, Vizova_FileExists((data + "CONST_W.DAT").c_str()));
  EXPECT_NE(0, Vizova_FileExists((data + VIZOVA_TRANSACTION_MARKER).c_str())) << "patient writes in transactions";
  EXPECT_EQ(0, Vizova_FileExists(data.c_str())) << "a folder is no file";
  EXPECT_EQ(0, Vizova_FileExists((data + "NOPE.DAT").c_str()));
  EXPECT_EQ(0, Vizova_FileExists(NULL));
}

TEST(VizovaInstallation, TheDataFolderComesFromTheRegistryThenTheSettingsFileThenTheDefault)
{
  // Declared before the installations, so it is destroyed after them and the key exists as long as
  // they may look there.
  RegistryKey reg;
  TestInstallation inst("lookup", reg.Name());
  std::string fromRegistry = inst.Folder("reg"), fromSettings = inst.Folder("ini");
  // The settings file names another folder on purpose: an answer from the registry then proves the
  // order of the search.
  inst.Setting("DataDir", fromSettings);

  reg.Set("DataDir", fromRegistry.substr(0, fromRegistry.size() - 1));  /* without its backslash */
  EXPECT_EQ(fromRegistry, Text(Vizova_DataDir())) << "the installer's value first, backslash added";

  SetEnvironmentVariableA("TALVO_TEST_DATA", fromRegistry.c_str());
  reg.Set("DataDir", "%TALVO_TEST_DATA%", REG_EXPAND_SZ);
  VizovaSources sources = {reg.Name(), inst.Machine().c_str()};
  // The library has already answered for the first value, so it is reset with the same sources to
  // make it read the registry again.
  Vizova_Reset(&sources);
  EXPECT_EQ(fromRegistry, Text(Vizova_DataDir())) << "an expandable value is expanded";
  SetEnvironmentVariableA("TALVO_TEST_DATA", NULL);

  // This key does not exist, so the search goes on to the settings file. From here on the library
  // works with this installation, though the first one is still alive.
  TestInstallation again("lookup2", "SOFTWARE\\Talvo\\NoSuchKey");
  again.Setting("DataDir", fromSettings);
  EXPECT_EQ(fromSettings, Text(Vizova_DataDir()));
  EXPECT_NE(0, Vizova_FileExists((fromSettings + "CONST_W.DAT").c_str())) << "an empty data folder gets a practice file";

  /* A named folder that is not there (a network drive that is down) is answered as
   * it stands and not created: start-up then reports that the data cannot be read. */
  TestInstallation down("lookup3");
  std::string missing = down.Machine() + "Absent\\";
  down.Setting("DataDir", missing);
  EXPECT_EQ(missing, Text(Vizova_DataDir()));
  EXPECT_FALSE(IsFolder(missing));
  // With no folder there is no practice file to read, and the count is 0, not the 1 of a fresh
  // installation.
  EXPECT_EQ(0, Vizova_PracticeCount());
}

TEST(VizovaInstallation, AnExistingPracticeFileIsNeverTouched)
{
  TestInstallation inst("existing");
  std::string data = inst.Folder("data");
  std::string path = TestInstallation::WritePracticeFile(data, {"Dupont", "Martin", "Leroy"});
  std::string before = ReadWholeFile(path);
  inst.Setting("DataDir", data);

  ASSERT_EQ(data, Text(Vizova_DataDir()));
  EXPECT_EQ(3, Vizova_PracticeCount());
  EXPECT_EQ("Martin", Text(Vizova_PracticeName(2)));
  // Compared after the count and a name have been read, so neither finding the folder nor reading
  // from it may write to the file.
  EXPECT_EQ(before, ReadWholeFile(path));
  // A new installation gets this marker file, but one that already has a practice file does not.
  EXPECT_EQ(0, Vizova_FileExists((data + VIZOVA_TRANSACTION_MARKER).c_str())) << "what the practice chose stays";
}

TEST(VizovaInstallation, AMissingPracticeFileBesideDataFilesIsNotReplaced)
{
  /* The practice file has gone (a failed copy, a restore under way) but the
   * practice's data is there: no one-practice, password-free file in its place. */
  TestInstallation inst("missing-constw");
  std::string data = inst.Folder("data");
  FILE *f = fopen((data + "CLIENTS.DAT").c_str(), "wb");
  ASSERT_TRUE(f != NULL);
  fputs("patients", f);
  fclose(f);
  inst.Setting("DataDir", data);
  ASSERT_EQ(data, Text(Vizova_DataDir()));
  // The folder is not empty, and that makes the difference from the earlier test, where an empty
  // one received a practice file.
  EXPECT_EQ(0, Vizova_FileExists((data + "CONST_W.DAT").c_str()));
  EXPECT_EQ(0, Vizova_PracticeCount());
}

TEST(VizovaPractices, BlocksAndNamesOfAnInstallationWithPractices)
{
  TestInstallation inst("practices");
  std::string data = inst.Folder("data");
  // The hex escape ends after c9 because the letter l is not a hex digit.
  TestInstallation::WritePracticeFile(data, {"Dupont", "Martin \xc9lise", "Leroy"});
  // Sets the folder directly, without going through the settings file.
  Vizova_SetDataDir(data.c_str());

  EXPECT_EQ("Dupont", Text(Vizova_PracticeName(1)));
  EXPECT_EQ("Martin \xc9lise", Text(Vizova_PracticeName(2))) << "decoded byte by byte, CP1252 kept";

  const uint8_t *block = Vizova_PracticeBlock(2);
  ASSERT_TRUE(block != NULL);
  // The fixture stored 2 in byte 474 and a letter in byte 268 of this practice's record. Zero in
  // both shows that the block is not filled from that record.
  EXPECT_EQ(0, block[474]) << "never written: zero, no copy of the practice's record";
  EXPECT_EQ(0, block[268]);

  /* The block is the library's own and round-trips whole, its first 512 bytes too. */
  uint8_t mine[VIZOVA_PRACTICE_BLOCK_SIZE];
  ASSERT_EQ(1, Vizova_CopyPracticeBlock(3, mine));
  // The changed bytes lie on both sides of 512, the size of a practice record, and at the very
  // end, so a write that stopped at the record size would be noticed.
  mine[24] = '7';
  mine[474] = 99;
  mine[751] = 1;
  mine[753] = 2;
  mine[VIZOVA_PRACTICE_BLOCK_SIZE - 1] = 0x5A;
  ASSERT_EQ(1, Vizova_WritePracticeData(3, mine));
  uint8_t back[VIZOVA_PRACTICE_BLOCK_SIZE];
  // Read into a second buffer, so the comparison cannot succeed on the bytes that were handed in.
  ASSERT_EQ(1, Vizova_CopyPracticeBlock(3, back));
  EXPECT_EQ(0, memcmp(mine, back, sizeof mine));
  EXPECT_EQ(1, back[751]);
  EXPECT_EQ(2, back[753]);
  EXPECT_EQ(0x5A, back[VIZOVA_PRACTICE_BLOCK_SIZE - 1]);
  // Practice 3 now has 1 at byte 751. Practice 2 must still have 0 there, or the two would share
  // storage.
  ASSERT_EQ(1, Vizova_CopyPracticeBlock(2, back));
  EXPECT_EQ(0, back[751]) << "each practice has its own practitioner part";

  /* Out of range: refused, the caller's buffer cleared. */
  for (int refused : {0, 4, 9, 10, 99, -1}) {
    // The fill makes the clearing visible: the first and last bytes must change from 0xEE to 0
    // although the call fails.
    memset(back, 0xEE, sizeof back);
    EXPECT_EQ(0, Vizova_CopyPracticeBlock(refused, back)) << refused;
    EXPECT_EQ(0, back[0]) << refused;
    EXPECT_EQ(0, back[VIZOVA_PRACTICE_BLOCK_SIZE - 1]) << refused;
    EXPECT_TRUE(Vizova_PracticeBlock(refused) == NULL) << refused;
    EXPECT_TRUE(Vizova_PracticeName(refused) == NULL) << refused;
    // The data is the block accepted above, so the refusal comes from the practice number.
    EXPECT_EQ(0, Vizova_WritePracticeData(refused, mine)) << refused;
    EXPECT_EQ(0, Vizova_SwitchPractice(NULL, refused)) << refused;
  }
  EXPECT_EQ(0, Vizova_CopyPracticeBlock(1, NULL));
}

TEST(VizovaPractices, ACountOutsideOneToNineMeansOnePractice)
{
  TestInstallation inst("count");
  struct {
    int stored, answered;
  } cases[] = {{0, 1}, {10, 1}, {-3, 1}, {1, 1}, {9, 9}, {4, 4}};
  for (const auto &c : cases) {
    // Adding 10 gives each case a folder name of its own without a minus sign: -3 becomes count7.
    std::string data = inst.Folder("count" + std::to_string(c.stored + 10));
    // Nine names are written in each case, so a smaller answer comes from the count in the header
    // and not from the records found.
    TestInstallation::WritePracticeFile(data, {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, c.stored);
    Vizova_SetDataDir(data.c_str());
    EXPECT_EQ(c.answered, Vizova_PracticeCount()) << "stored " << c.stored;
  }
}

TEST(VizovaPractices, TheSettingsBlockIsSavedAsThePracticeFileHeader)
{
  TestInstallation inst("settings");
  std::string data = inst.Folder("data");
  std::string path = TestInstallation::WritePracticeFile(data, {"Dupont"});
  inst.Setting("DataDir", data);

  uint8_t *settings = Vizova_SettingsBlock();
  ASSERT_TRUE(settings != NULL);
  // The pointer is the same on each call, so a caller can change the block in place and then save
  // it.
  EXPECT_EQ(settings, Vizova_SettingsBlock()) << "one block, changed in place";
  // No closing zeros are copied; the two five-letter texts fill bytes 272 to 281 without a gap.
  memcpy(settings + 272, "75011", 5);
  memcpy(settings + 277, "Paris", 5);
  ASSERT_EQ(1, Vizova_SaveSettings(NULL));

  std::string file = ReadWholeFile(path);
  // The block goes into the file at the same offsets and in plain text, unlike the practice names,
  // which the fixture stores shifted.
  EXPECT_EQ("75011Paris", file.substr(272, 10));
  EXPECT_EQ('@', file[5]) << "the rest of the header stays";

  /* Another start reads what was saved. */
  VizovaSources sources = {nullptr, inst.Machine().c_str()};
  // Drops what is held in memory, so the next block has to come from the disk.
  Vizova_Reset(&sources);
  EXPECT_EQ(0, memcmp(Vizova_SettingsBlock() + 272, "75011", 5));

  /* Without a practice file nothing is saved. */
  Vizova_SetDataDir(inst.Folder("empty").c_str());
  EXPECT_EQ(0, Vizova_SaveSettings(NULL));
  EXPECT_EQ(0, Vizova_PracticeCount());
}

TEST(VizovaSession, TheStartingPracticeComesFromTheProfileThenTheEnvironment)
{
  TestInstallation inst("session");
  std::string data = inst.Folder("data");
  TestInstallation::WritePracticeFile(data, {"A", "B", "C"});
  std::string profile = data + "TALVO.INI";
  struct {
    const char *profileValue;
    const char *environment;
    // A profile value from 1 to 3 wins, as with 3 against 1 in the environment. A profile value of
    // 0 counts as none and the environment is asked, where "2x" gives 2. A number above the three
    // practices, or a letter, ends at practice 1.
    int expected;
  } cases[] = {
      {"2", NULL, 2}, {"3", "1", 3}, {"5", NULL, 1}, /* above the count: the first practice */
      {NULL, "3", 3}, {"0", "2x", 2},                 /* only the first character counts */
      {NULL, "7", 1}, {NULL, "a", 1},                 {NULL, NULL, 1},
  };
  for (const auto &c : cases) {
    // A NULL value removes the entry, so a case does not see what the one before it wrote; the
    // environment variable is removed in the same way.
    WritePrivateProfileStringA("CABINET", "CABINET", c.profileValue, profile.c_str());
    SetEnvironmentVariableA("CABINET", c.environment);
    // The starting practice is chosen when the data folder is set, so this must come after the
    // profile and the environment are in place.
    Vizova_SetDataDir(data.c_str());
    EXPECT_EQ(c.expected, Vizova_CurrentPractice())
        << "profile " << Text(c.profileValue) << ", environment " << Text(c.environment);
  }
  SetEnvironmentVariableA("CABINET", NULL);

  EXPECT_NE(0, Vizova_SwitchPractice(NULL, 3));
  EXPECT_EQ(3, Vizova_CurrentPractice());
  EXPECT_EQ(0, Vizova_SwitchPractice(NULL, 4));
  EXPECT_EQ(3, Vizova_CurrentPractice()) << "a refused switch leaves the current practice";

  Vizova_SetDataDir(inst.Folder("nothing").c_str());
  EXPECT_EQ(0, Vizova_CurrentPractice()) << "no practice file, no current practice";
}

int FormatCaption(int32_t patient, char *caption, int size)
{
  snprintf(caption, (size_t)size, "TALVO - patient %ld", (long)patient);
  return 1;
}

TEST(VizovaSession, TheCurrentPatientAndTheCaption)
{
  TestInstallation inst("patient");
  // Zero stands for no patient.
  EXPECT_EQ("0", Text(Vizova_CurrentPatientText()));
  HWND w = CreateWindowA("STATIC", "TALVO", WS_POPUP, 0, 0, 50, 20, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w != NULL);

  EXPECT_EQ(1, Vizova_SetCurrentPatient(w, 1234));
  EXPECT_EQ("1234", Text(Vizova_CurrentPatientText()));
  char caption[64];
  GetWindowTextA(w, caption, sizeof caption);
  // This part has to come before the formatter is installed, which then stays for the calls that
  // follow.
  EXPECT_STREQ("TALVO", caption) << "without a formatter the caption stays";

  Vizova_SetCaptionFormatter(FormatCaption);
  EXPECT_EQ(1, Vizova_SetCurrentPatient(w, 56));
  GetWindowTextA(w, caption, sizeof caption);
  EXPECT_STREQ("TALVO - patient 56", caption);

  // A negative number is refused and patient 56 stays current. Zero is accepted and clears the
  // patient, and no window is needed for that.
  EXPECT_EQ(0, Vizova_SetCurrentPatient(w, -2));
  EXPECT_EQ("56", Text(Vizova_CurrentPatientText()));
  EXPECT_EQ(1, Vizova_SetCurrentPatient(NULL, 0));
  EXPECT_EQ("0", Text(Vizova_CurrentPatientText()));
  DestroyWindow(w);
}

TEST(VizovaSystem, ModulesAreLookedForInTheProgramFolderOnly)
{
  TestInstallation inst("modules");
  std::string program = inst.Folder("program");
  inst.Setting("ProgramDir", program);
  // An empty file is enough: the library looks for the name and does not load the module.
  HANDLE f = CreateFileA((program + "qxstok32.dll").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  CloseHandle(f);
  CreateDirectoryA((program + "qxsms.dll").c_str(), NULL);

  EXPECT_EQ(program, Text(Vizova_ProgramDir()));
  EXPECT_NE(0, Vizova_ModuleInstalled("qxstok32.dll"));
  EXPECT_NE(0, Vizova_ModuleInstalled("QXSTOK32.DLL")) << "file names ignore case";
  EXPECT_EQ(0, Vizova_ModuleInstalled("qxster32.dll"));
  EXPECT_EQ(0, Vizova_ModuleInstalled("qxsms.dll")) << "a folder is no module";
  std::string elsewhere = program + "sub\\";
  CreateDirectoryA(elsewhere.c_str(), NULL);
  // This file really exists, so the refusal of its path is due to the folder in the name and not
  // to a missing file.
  CloseHandle(CreateFileA((elsewhere + "x.dll").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  // The cast gives the list elements one type; a bare NULL would keep the compiler from deducing
  // it.
  for (const char *outside : {"sub\\x.dll", "..\\qxstok32.dll", "C:qxstok32.dll", "", (const char *)NULL})
    EXPECT_EQ(0, Vizova_ModuleInstalled(outside)) << Text(outside);
}

TEST(VizovaSystem, FoldersAndProfileFilesOfTheInstallation)
{
  TestInstallation inst("folders");
  std::string data = inst.Folder("data");
  inst.Setting("DataDir", data);

  int32_t patient = 42;
  EXPECT_EQ(data + "DOCUMENTS\\42\\", Text(Vizova_DocumentFolder(&patient)));
  EXPECT_TRUE(IsFolder(data + "DOCUMENTS\\42\\")) << "created when missing";
  // NULL in place of a patient number selects the shared PDF folder.
  EXPECT_EQ(data + "DOCUMENTS\\PDF\\", Text(Vizova_DocumentFolder(NULL)));
  EXPECT_EQ(data, Text(Vizova_XRayRoot()));
  EXPECT_EQ(data, Text(Vizova_ImageRoot()));
  /* The four roots held at once, as the device configuration holds them:
   * each ordinal answers its own text. */
  const char *roots[] = {Vizova_XRayRoot(), Vizova_XRayArchiveRoot(), Vizova_ImageRoot(), Vizova_ImageArchiveRoot()};
  const std::string expected[] = {data, data + "ARCHIVE\\", data, data + "ARCHIVE\\"};
  // With one shared buffer, root 0 would show the ARCHIVE text of root 3, which was asked for
  // last.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], Text(roots[i])) << "root " << i;
  const char *version = Vizova_LibraryVersion();
  int a, b, c;
  EXPECT_EQ(3, sscanf(version, "%d.%d.%d", &a, &b, &c)) << version;
  EXPECT_TRUE(Vizova_InstallationKey() != NULL);
  EXPECT_TRUE(Vizova_UpdateText() != NULL);

  /* Program and practice profiles in the data folder, the workstation's own
   * and its print settings (selector 1) in the machine folder. */
  struct {
    int selector;
    std::string expected;
  } cases[] = {
      {2, data + "TALVO.INI"},          {1, inst.Machine() + "IMPRESSION.INI"},
      {9, data + "CABINET9.INI"},       {99, data + "CABINETS.INI"},
      {100, inst.Machine() + "POSTE.INI"}, {0, ""}, {10, ""}, {-1, ""},
  };
  for (const auto &c : cases) {
    // The start text shows that a refused selector empties the buffer and does not just leave it
    // alone.
    char path[MAX_PATH] = "x";
    EXPECT_EQ(c.expected.empty() ? 0 : 1, Vizova_ProfileFile(c.selector, path, sizeof path)) << c.selector;
    EXPECT_EQ(c.expected, std::string(path)) << c.selector;
  }
  /* The per-practice calls take the practice number: 2 is practice 2 there. */
  struct {
    // The two calls read a number differently: 1 is the print settings above but CABINET1.INI
    // here, and 100, the workstation profile above, is refused here. 99 means the same in both.
    int practice;
    std::string expected;
  } practices[] = {{2, data + "CABINET2.INI"}, {1, data + "CABINET1.INI"}, {99, data + "CABINETS.INI"},
                   {100, ""}, {0, ""}, {10, ""}};
  for (const auto &c : practices) {
    char path[MAX_PATH] = "x";
    EXPECT_EQ(c.expected.empty() ? 0 : 1, Vizova_PracticeProfileFile(c.practice, path, sizeof path)) << c.practice;
    EXPECT_EQ(c.expected, std::string(path)) << c.practice;
  }
  char tiny[8];
  // The file name alone needs ten bytes with its closing zero, so eight cannot hold the path.
  EXPECT_EQ(0, Vizova_ProfileFile(2, tiny, sizeof tiny)) << "a path that does not fit";
}

TEST(VizovaSystem, TheWindowMoverKeepsTheWindowOnTheWorkArea)
{
  TestInstallation inst("mover");
  RECT work;
  // Positions are taken from the work area, whose corner is not at 0, 0 when a taskbar stands at
  // the top or left.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 10, 10, 50, 20, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w != NULL);
  RECT rc;

  ASSERT_EQ(1, Vizova_MoveWindow(w, work.left + 30, work.top + 40, 200, 100, 0, 0));
  GetWindowRect(w, &rc);
  EXPECT_EQ(work.left + 30, rc.left);
  EXPECT_EQ(work.top + 40, rc.top);
  EXPECT_EQ(200, rc.right - rc.left);

  /* Mode 0 brings the window back whole, keeping its size. */
  ASSERT_EQ(1, Vizova_MoveWindow(w, work.left - 500, work.bottom - 50, 200, 100, 0, 0));
  GetWindowRect(w, &rc);
  EXPECT_EQ(work.left, rc.left);
  EXPECT_EQ(work.bottom - 100, rc.top);
  EXPECT_EQ(100, rc.bottom - rc.top);

  /* Mode 1 also cuts a window larger than the screen. */
  int wide = work.right - work.left + 300;
  ASSERT_EQ(1, Vizova_MoveWindow(w, work.left - 10, work.top, wide, 100, 0, 1));
  GetWindowRect(w, &rc);
  EXPECT_EQ(work.left, rc.left);
  EXPECT_EQ(work.right, rc.right);

  // A width of zero and a missing window are refused.
  EXPECT_EQ(0, Vizova_MoveWindow(w, 0, 0, 0, 100, 0, 0));
  EXPECT_EQ(0, Vizova_MoveWindow(NULL, 0, 0, 10, 10, 0, 0));
  DestroyWindow(w);
}
