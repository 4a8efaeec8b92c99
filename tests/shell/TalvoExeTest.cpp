/* The real Talvo.exe, started by this test program as a separate process:
 * the start log, the main window, a second instance, the messages another
 * program sends (documents judged by the file they lead to), the close, and
 * the exit codes of the failures. */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "C/frame/FileSystem.h"
#include "C/shell/MainWnd.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const char kKey[] = "SOFTWARE\\Talvo\\Talvo";

struct Process {
  PROCESS_INFORMATION pi = {};
  /* Fails with the system's reason. */
  ::testing::AssertionResult Start(const std::string &exe, const std::string &folder)
  {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string cmd = "\"" + exe + "\"";
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back(0);
    if (CreateProcessA(exe.c_str(), line.data(), NULL, NULL, FALSE, 0, NULL, folder.c_str(), &si, &pi))
      return ::testing::AssertionSuccess();
    DWORD error = GetLastError();
    return ::testing::AssertionFailure() << "CreateProcess " << exe << ": " << SystemErrorText(error);
  }
  /* The exit code, or STILL_ACTIVE after `ms`. */
  DWORD Wait(DWORD ms)
  {
    WaitForSingleObject(pi.hProcess, ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  ~Process()
  {
    if (!pi.hProcess) return;
    if (Wait(0) == STILL_ACTIVE) {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
};

struct FoundWindow {
  DWORD pid;
  const char *cls;
  HWND found;
};
BOOL CALLBACK FindOfProcess(HWND h, LPARAM lp)
{
  FoundWindow *f = (FoundWindow *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  char cls[64] = "";
  GetClassNameA(h, cls, sizeof cls);
  if (pid == f->pid && strcmp(cls, f->cls) == 0 && IsWindowVisible(h)) {
    f->found = h;
    return FALSE;
  }
  return TRUE;
}

/* A visible top-level window of class `cls` of the process, waiting up to `ms`. */
HWND WaitWindow(const Process &p, const char *cls, DWORD ms)
{
  for (DWORD t = 0; t < ms; t += 100) {
    FoundWindow f = {p.pi.dwProcessId, cls, NULL};
    EnumWindows(FindOfProcess, (LPARAM)&f);
    if (f.found) return f.found;
    if (WaitForSingleObject(p.pi.hProcess, 100) == WAIT_OBJECT_0) return NULL;
  }
  return NULL;
}

BOOL CALLBACK CollectText(HWND h, LPARAM lp)
{
  char text[1024] = "";
  GetWindowTextA(h, text, sizeof text);
  *(std::string *)lp += text;
  return TRUE;
}

/* The text of a message box, which is then answered OK. */
std::string AnswerBox(HWND box)
{
  std::string text;
  EnumChildWindows(box, CollectText, (LPARAM)&text);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return text;
}

std::string Caption(HWND w)
{
  char text[256] = "";
  GetWindowTextA(w, text, sizeof text);
  return text;
}

class TalvoExeTest : public ::testing::Test {
 protected:
  std::string dir, logPath;
  size_t logStart = 0;
  char oldDataDir[MAX_PATH] = "";
  bool hadDataDir = false;

  void SetUp() override
  {
    /* The installation: the COM server registered, as the set-up does. */
    HMODULE ax = LoadLibraryA((BinDir() + "TalvoAx.dll").c_str());
    ASSERT_TRUE(ax != NULL);
    typedef HRESULT(__stdcall * Reg)(void);
    Reg reg = (Reg)(void *)GetProcAddress(ax, "DllRegisterServer");
    ASSERT_TRUE(reg && reg() == S_OK);
    dir = FreshDataDir("talvo-exe");
    ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT",
                               ConstWFixtureBytes({{"Cabinet Nord", "", 'O', 0}, {"Cabinet Sud", "", 'O', 0}})));
    DWORD size = sizeof oldDataDir;
    hadDataDir = RegGetValueA(HKEY_LOCAL_MACHINE, kKey, "DataDir", RRF_RT_REG_SZ, NULL, oldDataDir, &size) ==
                 ERROR_SUCCESS;
    SetDataDir(dir);
    logPath = ProgramLogPath();
    logStart = ReadWholeFile(logPath).size();
  }
  void TearDown() override
  {
    if (hadDataDir) SetDataDir(oldDataDir);
    else RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kKey, "DataDir");
  }
  void SetDataDir(const std::string &d)
  {
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL));
    RegSetValueExA(key, "DataDir", 0, REG_SZ, (const BYTE *)d.c_str(), (DWORD)d.size() + 1);
    RegCloseKey(key);
  }
  std::string NewLog() { return ReadWholeFile(logPath).substr(logStart); }
  /* The log written since `from` (a size of the log) once it holds `text`, or after 3 s. */
  std::string LogSince(size_t from, const std::string &text)
  {
    std::string log;
    for (int i = 0; i < 30; i++) {
      log = ReadWholeFile(logPath);
      log = log.size() > from ? log.substr(from) : "";
      if (log.find(text) != std::string::npos) break;
      Sleep(100);
    }
    return log;
  }
  size_t LogSize() { return ReadWholeFile(logPath).size(); }
  std::string Exe() { return BinDir() + "Talvo.exe"; }
};

TEST_F(TalvoExeTest, StartsShowsThePracticeAndStops)
{
  Process talvo;
  ASSERT_TRUE(talvo.Start(Exe(), BinDir()));
  HWND main = WaitWindow(talvo, "TALVO", 30000);
  ASSERT_TRUE(main != NULL) << NewLog();
  EXPECT_TRUE(GetMenu(main) != NULL);
  EXPECT_NE(std::string::npos, Caption(main).find("1:Cabinet Nord")) << Caption(main);
  for (int i = 0; i < 50 && NewLog().find("Start main loop") == std::string::npos; i++) Sleep(100);

  std::string log = NewLog();
  const char *steps[] = {"  ---   Talvo", "Check XTalvo", "XTalvo OK", "Check multiple instances",
                         "CheckUpdateInProgress : Check qxupdate.exe in progress", "Check OS for Vista or +",
                         "Change Windows message filter", "ADD7 Compatibility RF",
                         "Check compatibility tiff <-> jpeg", "Check ActiveX support", "Init controls",
                         "WinMain : QXVer version = ", "Check update", "Check DarudAroreze",
                         "ShowTalvoStartupScreen", "Load resources", "Register classes",
                         "Check data initialization", "Check servers.register", "Init Vidal", "Start TalvoTph",
                         "Create main dialog", "Check XSms", "Init main dialog", "Init data radios",
                         "Show main dialog", "Check clie3Indx file", "Start main loop"};
  size_t at = 0;
  for (const char *s : steps) {
    size_t found = log.find(s, at);
    ASSERT_NE(std::string::npos, found) << "step \"" << s << "\" missing or out of order\n" << log;
    at = found;
  }

  /* A second start restores the first (minimised here, another window in
   * front), brings it forward and ends with 0. */
  HWND other = CreateWindowExA(0, "STATIC", "autre", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
  ShowWindow(main, SW_MINIMIZE);
  SetForegroundWindow(other);
  for (int i = 0; i < 30 && !IsIconic(main); i++) Sleep(100);
  ASSERT_TRUE(IsIconic(main));
  ASSERT_NE(main, GetForegroundWindow());
  Process second;
  ASSERT_TRUE(second.Start(Exe(), BinDir()));
  EXPECT_EQ(0u, second.Wait(20000));
  EXPECT_EQ((DWORD)STILL_ACTIVE, talvo.Wait(0));
  for (int i = 0; i < 30 && (IsIconic(main) || GetForegroundWindow() != main); i++) Sleep(100);
  EXPECT_FALSE(IsIconic(main)) << "restored";
  EXPECT_EQ(main, GetForegroundWindow()) << "in front";
  DestroyWindow(other);

  /* The close asks first; No keeps the window. */
  PostMessageA(main, WM_CLOSE, 0, 0);
  HWND question = WaitWindow(talvo, "#32770", 10000);
  ASSERT_TRUE(question != NULL);
  std::string text;
  EnumChildWindows(question, CollectText, (LPARAM)&text);
  EXPECT_NE(std::string::npos, text.find("quitter")) << text;
  PostMessageA(question, WM_COMMAND, IDNO, 0);
  Sleep(300);
  EXPECT_EQ((DWORD)STILL_ACTIVE, talvo.Wait(0));
  EXPECT_TRUE(IsWindow(main));

  PostMessageA(main, WM_CLOSE, 1, 0);
  EXPECT_EQ(0u, talvo.Wait(20000));
  EXPECT_NE(std::string::npos, NewLog().find("Talvo stop"));
}

TEST_F(TalvoExeTest, MessagesFromAnotherProgram)
{
  Process talvo;
  ASSERT_TRUE(talvo.Start(Exe(), BinDir()));
  HWND main = WaitWindow(talvo, "TALVO", 30000);
  ASSERT_TRUE(main != NULL) << NewLog();
  for (int i = 0; i < 50 && NewLog().find("Start main loop") == std::string::npos; i++) Sleep(100);

  EXPECT_EQ(1, SendMessageA(main, WM_TALVO_IS_FREE, 0, 0));
  EXPECT_EQ(1, SendMessageA(main, WM_TALVO_QUIT_CONFIRM, 0, 0));

  /* Out of range: refused, logged, nothing changes. */
  SendMessageA(main, WM_TALVO_SWITCH_CABINET, 7, 0);
  Sleep(300);
  EXPECT_NE(std::string::npos, Caption(main).find("1:Cabinet Nord"));
  EXPECT_NE(std::string::npos, NewLog().find("1221 refused, practice 7"));
  /* In range: the switch. */
  SendMessageA(main, WM_TALVO_SWITCH_CABINET, 2, 0);
  for (int i = 0; i < 30 && Caption(main).find("2:Cabinet Sud") == std::string::npos; i++) Sleep(100);
  EXPECT_NE(std::string::npos, Caption(main).find("2:Cabinet Sud")) << Caption(main);

  SendMessageA(main, WM_TALVO_OPEN_PATIENT, 0, -5);
  Sleep(100);
  EXPECT_NE(std::string::npos, NewLog().find("1223 refused, patient number -5"));

  std::string outside = "C:\\windows\\win.ini";
  COPYDATASTRUCT cds = {COPYDATA_DEVIS, (DWORD)outside.size() + 1, (PVOID)outside.c_str()};
  SendMessageA(main, WM_COPYDATA, 0, (LPARAM)&cds);
  std::string control = dir + "a\nb.pdf";
  COPYDATASTRUCT cds2 = {COPYDATA_PDF_IMPRIME, (DWORD)control.size() + 1, (PVOID)control.c_str()};
  SendMessageA(main, WM_COPYDATA, 0, (LPARAM)&cds2);
  Sleep(200);
  std::string log = NewLog();
  EXPECT_NE(std::string::npos, log.find("WM_COPYDATA 28661 refused, path outside the data folder"));
  EXPECT_NE(std::string::npos, log.find("WM_COPYDATA 28658 refused, control character"));

  PostMessageA(main, WM_CLOSE, 1, 0);
  EXPECT_EQ(0u, talvo.Wait(20000));
}

/* A document another program names is judged by the file it leads to, not
 * by its path's text: the printer's output folder (itself a link here, to a
 * spool folder) holds a link to a file outside it and a link to a folder
 * outside it; "..." would climb out of it as ".." does. */
TEST_F(TalvoExeTest, CopiedDocumentsAreJudgedByTheFileTheyLeadTo)
{
  const std::string spool = dir + "spool\\", outside = dir + "ailleurs\\", pdf = dir + "DOCUMENTS\\PDF\\";
  /* Folders an earlier run under the same process number may have left. */
  auto folder = [](const std::string &path) {
    return CreateDirectoryA(path.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
  };
  ASSERT_TRUE(folder(spool) && folder(outside) && folder(dir + "DOCUMENTS"));
  ASSERT_TRUE(WriteFileBytes(spool + "imprime.pdf", "%PDF-1.4") && WriteFileBytes(outside + "secret.pdf", "%PDF-1.4"));
  ASSERT_TRUE(MakeHostSymlink(dir + "DOCUMENTS\\PDF", spool));
  ASSERT_TRUE(MakeHostSymlink(spool + "lien.pdf", outside + "secret.pdf"));
  ASSERT_TRUE(MakeHostSymlink(spool + "dossier", outside));
  ASSERT_TRUE(MakeHostSymlink(outside + "devis.pdf", dir + "CONST_W.DAT"));
  char spoolFinal[MAX_PATH];
  ASSERT_EQ(1, FinalPathName(spool.c_str(), 1, spoolFinal, sizeof spoolFinal));

  Process talvo;
  ASSERT_TRUE(talvo.Start(Exe(), BinDir()));
  HWND main = WaitWindow(talvo, "TALVO", 30000);
  ASSERT_TRUE(main != NULL) << NewLog();
  for (int i = 0; i < 50 && NewLog().find("Start main loop") == std::string::npos; i++) Sleep(100);

  struct Case {
    ULONG_PTR id;
    std::string path;
    std::string logged;   /* what the program logs for it */
  } cases[] = {
      /* handed on by its final path, the file that was checked */
      {COPYDATA_PDF_IMPRIME, pdf + "imprime.pdf",
       "TraitePdfImprime : " + std::string(spoolFinal) + "\\imprime.pdf"},
      {COPYDATA_PDF_IMPRIME, pdf + "lien.pdf", "28658 refused, path outside the PDF printer's output folder"},
      {COPYDATA_PDF_IMPRIME, pdf + "dossier\\secret.pdf",
       "28658 refused, path outside the PDF printer's output folder"},
      {COPYDATA_PDF_IMPRIME, pdf + "...\\ailleurs\\secret.pdf", "28658 refused, dot component in the path"},
      {COPYDATA_PDF_IMPRIME, pdf + ".\\imprime.pdf", "28658 refused, dot component in the path"},
      {COPYDATA_PDF_IMPRIME, pdf + "absent.pdf", "28658 refused, not an existing file"},
      /* a ".pdf" name that leads to a data file of the practice */
      {COPYDATA_DEVIS, outside + "devis.pdf", "28661 refused, not a PDF document"},
  };
  for (const Case &c : cases) {
    size_t from = LogSize();
    COPYDATASTRUCT cds = {c.id, (DWORD)c.path.size() + 1, (PVOID)c.path.c_str()};
    SendMessageA(main, WM_COPYDATA, 0, (LPARAM)&cds);
    std::string log = LogSince(from, c.logged);
    EXPECT_NE(std::string::npos, log.find(c.logged)) << c.path << "\n" << log;
    if (c.logged.find("refused") != std::string::npos) {
      EXPECT_EQ(std::string::npos, log.find("TraitePdfImprime :")) << c.path << " handed on\n" << log;
    }
  }

  /* The PDF handed on is the document itself: it stays. */
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((spool + "imprime.pdf").c_str()));
  PostMessageA(main, WM_CLOSE, 1, 0);
  EXPECT_EQ(0u, talvo.Wait(20000));
}

/* Copies the program and the libraries it loads, but `missing`, into a folder of its own. */
std::string ProgramCopy(const char *name, const char *missing)
{
  std::string to = FreshDataDir(name);
  for (const char *f : {"Talvo.exe", "qxres32.dll", "xqdlg32.dll", "qxjpeg32.dll"})
    if (strcmp(f, missing) != 0) CopyFileA((BinDir() + f).c_str(), (to + f).c_str(), FALSE);
  return to;
}

TEST_F(TalvoExeTest, ExitCodesOfTheFailures)
{
  struct Case {
    const char *what;
    const char *missingLibrary;  /* "" none */
    bool damagedData;
    bool updater;
    const char *boxText;
    DWORD code;
  } cases[] = {
      {"updater running", "", false, true, "mise \xE0 jour de Talvo est en cours", 0},
      {"dialog library missing", "xqdlg32.dll", false, false, "XQDLG32.DLL", 1},
      {"JPEG library missing", "qxjpeg32.dll", false, false, "QXJPEG32.DLL", 1},
      {"practice file damaged", "", true, false, "(code 6)", 1},
      {"no resource library", "qxres32.dll", false, false, "CreateWindow Main", 2},
  };
  for (const Case &c : cases) {
    Process updater;
    if (c.updater) {
      ASSERT_TRUE(updater.Start(BinDir() + "qxupdate.exe", BinDir()));
      Sleep(300);
    }
    if (c.damagedData) {
      ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes({{"Seul", "", 'O', 0}}, "", -1)));
    }
    std::string folder = c.missingLibrary[0] ? ProgramCopy("talvo-copy", c.missingLibrary) : BinDir();
    Process talvo;
    ASSERT_TRUE(talvo.Start(folder + "Talvo.exe", folder)) << c.what;
    HWND box = WaitWindow(talvo, "#32770", 30000);
    ASSERT_TRUE(box != NULL) << c.what << "\n" << NewLog();
    EXPECT_NE(std::string::npos, AnswerBox(box).find(c.boxText)) << c.what;
    EXPECT_EQ(c.code, talvo.Wait(20000)) << c.what;
    if (c.damagedData)
      WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes({{"Cabinet Nord", "", 'O', 0}}));
  }
  EXPECT_NE(std::string::npos, NewLog().find("WinMain : Update is in progress. Can't open Talvo"));
}

}  // namespace
