/* The update thread with the update library's stand-in: the start-up wait,
 * the two entries and what they are given, the end notice, the registry
 * addresses and the practice fallbacks. */
#include "C/shell/UpdateThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "C/frame/Clock.h"
#include "C/shell/MainInit.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace {

/* The stand-in as the thread loads it (same path, same module): held for
 * the test so that its records outlive the thread's release. */
struct UpdateLibrary {
  HMODULE module = NULL;
  QxupdateSetAnswerProc setAnswer = NULL;
  QxupdateCallsProc calls = NULL;
  QxupdateResetProc reset = NULL;
  UpdateLibrary()
  {
    // Loading a module already in the process only raises its reference count. While this handle
    // is held, the thread's own FreeLibrary cannot unload the library and lose the recorded calls.
    module = LoadLibraryA((BinDir() + "qxupdate.dll").c_str());
    if (!module) return;
    // The cast passes through void * because compilers may warn about a direct cast between unlike
    // function types.
    setAnswer = (QxupdateSetAnswerProc)(void *)GetProcAddress(module, "Qxupdate_SetAnswerForTest");
    calls = (QxupdateCallsProc)(void *)GetProcAddress(module, "Qxupdate_CallsForTest");
    reset = (QxupdateResetProc)(void *)GetProcAddress(module, "Qxupdate_ResetForTest");
    if (reset) reset();
  }
  // The reset must come before FreeLibrary, since its code lives in the module.
  ~UpdateLibrary()
  {
    if (reset) reset();
    if (module) FreeLibrary(module);
  }
  int Count() { return calls ? calls(0, NULL) : -1; }
  // A copy of record i, counted from 0 in call order. It is zeroed first, so it stays blank if the
  // library is not loaded.
  QxupdateCall Call(int i)
  {
    QxupdateCall c;
    memset(&c, 0, sizeof c);
    if (calls) calls(i, &c);
    return c;
  }
};

/* Messages pumped until `done` holds or 10 s have passed. */
bool PumpUntil(const std::function<bool()> &done)
{
  DWORD start = GetTickCount();
  while (!done()) {
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms.
    if (GetTickCount() - start > 10000) return false;
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    // A short rest between rounds, so that waiting does not keep a processor busy while the other
    // thread works.
    Sleep(5);
  }
  return true;
}

// Looks at a named event without waiting. An event that does not exist counts as not set. If the
// event is of the auto-reset kind, a successful look also resets it.
bool EventSet(const char *name)
{
  HANDLE h = OpenEventA(SYNCHRONIZE, FALSE, name);
  bool set = h && WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
  if (h) CloseHandle(h);
  return set;
}

// Overwrites bytes in place, without a closing zero and without growing the string, so the text
// must fit between `at` and the end. Callers blank the field first where old characters could
// remain.
void PutText(std::string &bytes, size_t at, const char *text)
{
  memcpy(&bytes[at], text, strlen(text));
}

class UpdateThreadTest : public PracticesTest {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the library stays loaded
  // while TearDown waits for the threads.
  UpdateLibrary lib;

  void SetUp() override
  {
    PracticesTest::SetUp();
    ResetUpdateThreadForTest();
    ASSERT_TRUE(lib.calls && lib.setAnswer && lib.reset);
  }
  void TearDown() override
  {
    // The wait comes before the resets: a block still alive belongs to a thread that may still use
    // the state about to be reset.
    EXPECT_TRUE(PumpUntil([] { return UpdateBlocksAlive() == 0; }));
    ResetUpdateThreadForTest();
    Vizova_SetLibraryVersionForTest(NULL);
    PracticesTest::TearDown();
  }
  /* Three practices, the settings and practice-1 texts the block carries,
   * and the patient index that tells an installed data folder. */
  void InstallWithIndex(bool index = true)
  {
    dir = FreshDataDir("update");
    std::string bytes = ConstWFixtureBytes(ThreeCabinets());
    // The fields follow each other: the text takes 120 bytes from 152 to 271, the postcode 5 bytes
    // from 272 and the town 30 bytes from 277. Text and town are padded with spaces, which is why
    // the tests compare only their first characters.
    memset(&bytes[152], ' ', 120);
    PutText(bytes, 152, "Texte du cabinet");
    PutText(bytes, 272, "75011");
    memset(&bytes[277], ' ', 30);
    PutText(bytes, 277, "PARIS");
    memset(&bytes[VIZOVA_SETTINGS_CUSTOMER_CODE], ' ', VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
    PutText(bytes, VIZOVA_SETTINGS_CUSTOMER_CODE, "QXF-1234");
    memset(&bytes[512 + 150], 0, 19);
    PutText(bytes, 512 + 150, "MAJ-CAB-1");
    ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", bytes));
    if (index) {
      ASSERT_TRUE(WriteFileBytes(dir + "CLIEINDX.DAT", std::string(16, '\0')));
    }
    // The folder is made current only once its files are written.
    Vizova_SetDataDir(dir.c_str());
  }
};

TEST_F(UpdateThreadTest, StartUpWaitsForTheFirstAnswerThenTheMainWindow)
{
  InstallWithIndex();
  ASSERT_EQ(1, StartUpdateCheck());
  /* Start-up went on only once entry 2 had answered. */
  ASSERT_EQ(1, lib.Count());
  QxupdateCall first = lib.Call(0);
  EXPECT_EQ(QXUPDATE_ORD_MUST_RUN, first.entry);
  EXPECT_EQ(1, first.what);
  EXPECT_EQ(1, first.mode);
  // The first call is made before any main window exists; the second, further down, carries its
  // handle.
  EXPECT_TRUE(first.mainWnd == NULL);
  EXPECT_EQ(GetCurrentProcessId(), first.processId);
  EXPECT_STREQ(Vizova_UpdateText(), first.updateText);
  EXPECT_STREQ(dir.c_str(), first.dataDir);
  EXPECT_STREQ(Vizova_ProgramDir(), first.programDir);
  EXPECT_STREQ("3.39.47", first.programVersion);
  EXPECT_STREQ(Vizova_InstallationKey(), first.installationKey);
  EXPECT_STREQ("5", first.versionPart[0]);
  EXPECT_STREQ("12", first.versionPart[1]);
  EXPECT_STREQ("3", first.versionPart[2]);
  EXPECT_STREQ("Talvo", first.product);
  EXPECT_STREQ("Cabinet Nord", first.practice1);
  // The first practice travels in its own field, so the list holds just the other two of the
  // three.
  ASSERT_EQ(2, first.practiceCount);
  EXPECT_STREQ("Cabinet Sud", first.practices[0]);
  EXPECT_STREQ("Annexe", first.practices[1]);
  EXPECT_STREQ("QXF-1234", first.customerCode);
  EXPECT_EQ(Vizova_CurrentPractice(), first.practice);
  // The text was stored as "Texte du cabinet" and arrives in capitals. Only its 16 characters are
  // compared, as padding may follow.
  EXPECT_EQ(0, strncmp("TEXTE DU CABINET", first.settingsText, 16)) << first.settingsText;
  EXPECT_STREQ("75011", first.postcode);
  EXPECT_EQ(0, strncmp("PARIS", first.town, 5));
  EXPECT_EQ(0, strncmp("MAJ-CAB-1", first.practiceText, 9));
  EXPECT_EQ(1, first.zerosClear);
  EXPECT_FALSE(EventSet("QX_StartUpdater"));

  /* The thread waits for the main window's show, then entry 1 runs. */
  StartMainWindow();
  // Gives the thread time to make its second call too early, which the unchanged count then rules
  // out.
  Sleep(50);
  EXPECT_EQ(1, lib.Count());
  EXPECT_NE(0u, GetFrameState()->main.updateThreadId);
  SignalMainProgramStart();
  // Both conditions are needed: the call is recorded while the thread is still running, and its id
  // goes back to 0 only when its end has been dealt with.
  ASSERT_TRUE(PumpUntil([&] { return lib.Count() == 2 && GetFrameState()->main.updateThreadId == 0; }))
      << lib.Count() << " " << GetFrameState()->main.updateThreadId << " " << UpdateBlocksAlive();
  QxupdateCall second = lib.Call(1);
  EXPECT_EQ(QXUPDATE_ORD_CHECK, second.entry);
  EXPECT_EQ(5, second.what);
  EXPECT_EQ(1, second.mode);
  EXPECT_EQ(main, second.mainWnd);
  EXPECT_STREQ("Cabinet Nord", second.practice1);
  EXPECT_TRUE(PumpUntil([] { return UpdateBlocksAlive() == 0; }));
}

TEST_F(UpdateThreadTest, UpdaterToRunEndsStartUpWithoutStartingAnything)
{
  InstallWithIndex();
  // With this answer from entry 2, StartUpdateCheck returns 0 and sets the event instead of
  // letting start-up go on.
  lib.setAnswer(7);
  EXPECT_EQ(0, StartUpdateCheck());
  EXPECT_TRUE(EventSet("QX_StartUpdater"));
  EXPECT_EQ(1, lib.Count());
  EXPECT_TRUE(PumpUntil([] { return UpdateBlocksAlive() == 0; }));
  // Counted again once the block is freed, when the thread has no further call to make.
  EXPECT_EQ(1, lib.Count()); /* no entry 1 */
  EXPECT_EQ(0, Zeruda_IsProcessRunning("qxupdate.exe", 12));
  GetFrameState()->main.updateThreadId = 0; /* the program would have ended */
}

TEST_F(UpdateThreadTest, NoPatientIndexNoThread)
{
  // Without the index file start-up still goes on, as the 1 shows, but no block is allocated and
  // no thread started.
  InstallWithIndex(false);
  EXPECT_EQ(1, StartUpdateCheck());
  EXPECT_EQ(0, lib.Count());
  EXPECT_EQ(0u, GetFrameState()->main.updateThreadId);
  EXPECT_EQ(0, UpdateBlocksAlive());
}

TEST_F(UpdateThreadTest, EmptyLibraryVersionShowsTheMessageAndCallsNothing)
{
  InstallWithIndex();
  Vizova_SetLibraryVersionForTest("");
  // The answer is queued before the thread starts, since the message appears while the thread is
  // running.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, StartUpdateCheck());
  EXPECT_TRUE(PumpUntil([] { return UpdateBlocksAlive() == 0; }));
  EXPECT_EQ(0, lib.Count());
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  // The accented letters are written as single bytes. A hex escape takes in every hex digit that
  // follows it, which does no harm here because "!" and "i" are not hex digits.
  EXPECT_EQ(std::string("Un des composants de Talvo n'est pas trouv\xE9! Veuillez r\xE9installer le programme."),
            QxMsgScript_Shown()[0].text);
  EXPECT_EQ(std::string("Erreur"), QxMsgScript_Shown()[0].title);
  // The low byte holds the button and icon bits of the message box flags; options above it, such
  // as the topmost flag, are not compared.
  EXPECT_EQ((UINT)(MB_OK | MB_ICONSTOP), QxMsgScript_Shown()[0].flags & 0xFF);
  // No main window was started in this test, so the id is cleared by hand.
  GetFrameState()->main.updateThreadId = 0;
}

TEST_F(UpdateThreadTest, ExceptionIsLoggedAndTheThreadEndsNormally)
{
  InstallWithIndex();
  StartMainWindow();
  LogCapture log;
  // The empty text stands for an exception that says nothing about itself; the log must then read
  // "Unknown exception".
  for (const char *what : {"disque plein", ""}) {
    log.Clear();
    SetUpdateThreadFaultForTest(what);
    UpdateThreadParams *p = NewUpdateParams(main, 0);
    ASSERT_TRUE(p != NULL);
    DWORD id = StartUpdateThread(p);
    ASSERT_NE(0u, id);
    // The caller records the id itself. Left at 0, the wait below would end at once, before the
    // thread had done anything.
    GetFrameState()->main.updateThreadId = id;
    ASSERT_TRUE(PumpUntil([] { return GetFrameState()->main.updateThreadId == 0; })) << what;
    // The fault comes before the library is called, so neither round leaves a record.
    EXPECT_EQ(0, lib.Count());
    std::vector<std::string> lines = log.Lines();
    auto at = std::find(lines.begin(), lines.end(), "FICHEN-OnUpdateTalvoTh : Exception innatendu");
    ASSERT_TRUE(at != lines.end()) << what;
    // The exception's text is expected on the line after the heading, so that line must exist
    // before it is read.
    ASSERT_TRUE(at + 1 != lines.end());
    EXPECT_EQ(std::string(*what ? what : "Unknown exception"), *(at + 1));
  }
  // The fault is a setting shared by the process; left in place it would also strike the threads
  // of later tests.
  SetUpdateThreadFaultForTest(NULL);
}

TEST_F(UpdateThreadTest, StartUpAndMenuThreadsAtOnceEachFreeItsBlock)
{
  InstallWithIndex();
  ASSERT_EQ(1, StartUpdateCheck());
  StartMainWindow();
  UpdateThreadParams *p = NewUpdateParams(main, 0);
  ASSERT_TRUE(p != NULL);
  ASSERT_NE(0u, StartUpdateThread(p));
  // The first call came from the start-up check, the second from the thread just started. Both
  // blocks are then still alive, and the signal below lets the remaining two calls happen.
  ASSERT_TRUE(PumpUntil([&] { return lib.Count() == 2; }));
  EXPECT_EQ(2, UpdateBlocksAlive());
  SignalMainProgramStart();
  ASSERT_TRUE(PumpUntil([&] { return lib.Count() == 4 && UpdateBlocksAlive() == 0; }));
  int modes[2] = {0, 0};
  for (int i = 0; i < 4; i++) {
    QxupdateCall c = lib.Call(i);
    // The mode serves as index, so it must be 0 or 1. The start-up thread carries 1 and the one
    // started here 0; one check call of each shows that neither thread used the other's block.
    if (c.entry == QXUPDATE_ORD_CHECK) modes[c.mode]++;
  }
  EXPECT_EQ(1, modes[0]);
  EXPECT_EQ(1, modes[1]);
  EXPECT_TRUE(PumpUntil([] { return GetFrameState()->main.updateThreadId == 0; }));
}

/* The addresses under a key of the tests' own. */
TEST(UpdateAddresses, RegistryValuesAndDefaults)
{
  // One set of registry values and what must be read from it. Each pair is the number n of a
  // qxupdate<n> value and its address; a NULL licence means that LicenceUrl is not written at all.
  struct Case {
    const char *name;
    std::vector<std::pair<int, const char *>> values;
    const char *licence;
    std::vector<std::string> servers;
    const char *news;
  };
  std::vector<std::string> defaults = {"ftp://maj.talvo.invalid/updqx/", "http://maj.talvo.invalid/updqx/"};
  const char *defaultNews = "http://actualites.talvo.invalid:83/news/getnews.aspx";
  std::vector<std::pair<int, const char *>> fiftyOne;
  std::vector<std::string> fifty;
  // 51 addresses are written but 50 are expected, which is the limit of the list. The final slash
  // is missing from the values and present in the results, because reading adds it.
  for (int n = 1; n <= 51; n++) {
    fiftyOne.push_back({n, "http://s"});
    if (n <= 50) fifty.push_back("http://s/");
  }
  // Reading goes up from 1 and stops at the first gap: with 1 and 3 only the first is kept, and
  // with 2 alone both defaults are used. A slash is added to a server only where it lacks one, and
  // LicenceUrl is taken unchanged.
  const Case cases[] = {
      {"OneAndThree", {{1, "http://a.invalid/u"}, {3, "http://c.invalid/u"}}, NULL, {"http://a.invalid/u/"}, defaultNews},
      {"FinalSlash", {{1, "ftp://a.invalid/u/"}, {2, "ftp://b.invalid"}}, "http://n.invalid/news",
       {"ftp://a.invalid/u/", "ftp://b.invalid/"}, "http://n.invalid/news"},
      {"FiftyOne", fiftyOne, NULL, fifty, defaultNews},
      {"None", {}, NULL, defaults, defaultNews},
      {"TwoWithoutOne", {{2, "http://b.invalid/"}}, "x", defaults, "x"},
  };
  for (const Case &c : cases) {
    std::string sub = std::string("Software\\TalvoTests\\UpdateAddresses\\") + c.name;
    // Deleted before as well as after, so values left by a run cut short cannot lengthen the list.
    RegDeleteTreeA(HKEY_CURRENT_USER, sub.c_str());
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL));
    for (const auto &v : c.values) {
      char name[16];
      snprintf(name, sizeof name, "qxupdate%d", v.first);
      RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)v.second, (DWORD)strlen(v.second) + 1);
    }
    if (c.licence) RegSetValueExA(key, "LicenceUrl", 0, REG_SZ, (const BYTE *)c.licence, (DWORD)strlen(c.licence) + 1);
    RegCloseKey(key);
    UpdateThreadParams p;
    FillUpdateAddresses(HKEY_CURRENT_USER, sub.c_str(), &p);
    std::vector<std::string> got;
    // Copied into a vector so that number, order and text are compared in one step.
    for (int i = 0; i < p.servers.size(); i++) got.push_back(p.servers.at(i));
    EXPECT_EQ(c.servers, got) << c.name;
    EXPECT_STREQ(c.news, p.news.c_str()) << c.name;
    RegDeleteTreeA(HKEY_CURRENT_USER, sub.c_str());
  }
  // A key that does not exist gives the same defaults as an empty one.
  UpdateThreadParams missing;
  FillUpdateAddresses(HKEY_CURRENT_USER, "Software\\TalvoTests\\UpdateAddresses\\Missing", &missing);
  EXPECT_EQ(2, missing.servers.size());
  EXPECT_STREQ(defaultNews, missing.news.c_str());
}

TEST(UpdateAddresses, BlockCopiesOwnTheirListsAndString)
{
  // The original is on the heap so that it can be deleted before the copy is read. A copy that
  // merely shared the lists or the string would then point at freed memory.
  UpdateThreadParams *a = new UpdateThreadParams();
  a->practice = 4;
  a->servers.Append("ftp://a.invalid/");
  a->practices.Append("Cabinet Sud");
  a->news.Assign("http://une-adresse-plus-longue-que-seize.invalid/news");
  UpdateThreadParams b(*a);
  delete a;
  EXPECT_EQ(4, b.practice);
  ASSERT_EQ(1, b.servers.size());
  EXPECT_STREQ("ftp://a.invalid/", b.servers.at(0));
  EXPECT_STREQ("Cabinet Sud", b.practices.at(0));
  EXPECT_STREQ("http://une-adresse-plus-longue-que-seize.invalid/news", b.news.c_str());
  // A new block must start empty, with null pointers and practice 0, since FillUpdateAddresses is
  // given one that nobody has prepared.
  UpdateThreadParams empty;
  EXPECT_EQ(0, empty.servers.size());
  EXPECT_STREQ("", empty.news.c_str());
  EXPECT_TRUE(empty.customerCode == NULL && empty.mainWnd == NULL && empty.practice == 0);
}

TEST(UpdateAddresses, PracticeFallbacks)
{
  // The first source that gives a number other than 0 wins: configuration, then profile, then
  // environment text, and 1 when none does. Only the leading digits of the text count, so "9x"
  // gives 9, while "A", "0", an empty text and NULL all give 1.
  struct {
    int config, profile;
    const char *env;
    int expected;
  } cases[] = {
      {3, 2, "5", 3}, {0, 2, "5", 2}, {0, 0, "5", 5}, {0, 0, "0", 1}, {0, 0, "A", 1}, {0, 0, "", 1}, {0, 0, NULL, 1},
      {0, 0, "9x", 9},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.expected, UpdatePracticeFallback(c.config, c.profile, c.env)) << c.config << c.profile << c.env;
}

}  // namespace
