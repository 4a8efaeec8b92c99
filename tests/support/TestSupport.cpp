/*
 * Gives the tests scratch folders, host commands, child runs of their own program, and fixed dates
 * and records. Host programs are reached through Wine's path translation and started without a
 * handle to wait on, so their end is seen by polling the file system for what they leave or
 * remove. Scratch folders are kept apart by process number; RemoveTree empties them and calls the
 * host's rm for links. RunHostScript builds on such a folder to bring back a script's output and
 * exit code.
 */
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "C/care/LibellesActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/LogSetup.h"
#include "C/frame/ResStrings.h"

namespace {

/* Wine's own exports: the host path of a Windows path and back (heap texts). */
typedef char *(CDECL *UnixNameOf)(LPCWSTR);
typedef WCHAR *(CDECL *DosNameOf)(const char *);

// Null when kernel32 has no such export, as on Windows itself; the callers check for it and report
// failure.
FARPROC WineExport(const char *name) { return GetProcAddress(GetModuleHandleA("kernel32.dll"), name); }

std::string HostPath(const std::string &path)
{
  UnixNameOf unixName = (UnixNameOf)(void *)WineExport("wine_get_unix_file_name");
  WCHAR wide[MAX_PATH];
  // A path that does not fit in MAX_PATH characters fails the conversion and gives "", which
  // callers take as failure.
  if (!unixName || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
  char *name = unixName(wide);
  std::string out = name ? name : "";
  if (name) HeapFree(GetProcessHeap(), 0, name);
  return out;
}

/* 1 when the folder entry `path` is there, even as a link that leads nowhere. */
int EntryExists(const std::string &path)
{
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(path.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FindClose(h);
  return 1;
}

/* Runs the host's `program` with `arguments` on the host paths of `paths`,
 * then waits up to 2 s for `done`. Wine starts a host program without a
 * process handle to wait on. */
int RunOnTheHost(const char *program, const char *arguments, const std::vector<std::string> &paths,
                 int (*done)(const std::string &), const std::string &doneFor)
{
  // CreateProcessA needs the program as a Windows path, while the command line keeps the host path
  // as its first word.
  DosNameOf dosName = (DosNameOf)(void *)WineExport("wine_get_dos_file_name");
  WCHAR *wide = dosName ? dosName(program) : NULL;
  char exe[MAX_PATH] = "";
  if (wide) {
    WideCharToMultiByte(CP_ACP, 0, wide, -1, exe, sizeof exe, NULL, NULL);
    HeapFree(GetProcessHeap(), 0, wide);
  }
  std::string cmd = std::string(program) + " " + arguments;
  for (const std::string &p : paths) {
    std::string host = HostPath(p);
    // One path that cannot be translated stops everything before the program is started.
    if (host.empty()) return 0;
    cmd += " \"" + host + "\"";
  }
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!exe[0] || !CreateProcessA(exe, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return 0;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  for (int i = 0; i < 100; i++) {
    if (done(doneFor)) return 1;
    Sleep(20);
  }
  // The effect was not seen in time; the host program is not stopped and may still finish later.
  return 0;
}

// The two end conditions polled by RunOnTheHost: MakeHostSymlink waits until the new path answers,
// RemoveTree until the entry has left its folder.
int LeadsSomewhere(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
int IsGone(const std::string &path) { return !EntryExists(path); }

}  // namespace

// Works depth first, since RemoveDirectoryA takes only empty folders. A missing folder is no
// error, and nothing is reported when an entry could not be removed.
void RemoveTree(const std::string &dir)
{
  std::string base = dir;
  if (!base.empty() && base.back() != '\\') base += '\\';
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((base + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      // Without this the recursion would enter the folder itself again, and its parent.
      if (n == "." || n == "..") continue;
      std::string p = base + n;
      // Tested before the directory attribute because a link to a folder can carry both; taken as
      // a folder, its target would be emptied.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        /* A link (MakeHostSymlink): the link goes, never what it leads to. */
        RunOnTheHost("/bin/rm", "-f", {p}, IsGone, p);
      } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(p);
      } else {
        // DeleteFileA refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
      }
    } while (FindNextFileA(h, &fd));
    // The search is closed before the folder is removed, as an open handle can keep it from going.
    FindClose(h);
  }
  RemoveDirectoryA(base.c_str());
}

// Answers an empty folder whose path ends with a backslash, so file names can be appended: "x" in
// process 120 gives <temp>talvo-tests\120\x\. Asking again for the same name in one process
// empties the folder. CreateDirectoryA makes one level at a time, hence the calls in turn.
std::string FreshDataDir(const char *name)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string root = std::string(temp) + "talvo-tests\\";
  CreateDirectoryA(root.c_str(), NULL);
  char proc[64];
  snprintf(proc, sizeof proc, "%lu\\", (unsigned long)GetCurrentProcessId());
  root += proc;
  CreateDirectoryA(root.c_str(), NULL);
  std::string dir = root + name + "\\";
  RemoveTree(dir);
  CreateDirectoryA(dir.c_str(), NULL);
  return dir;
}

std::string BinDir(void)
{
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, sizeof path);
  std::string p = path;
  // The + 1 keeps the final backslash: C:\t\bin\a.exe gives C:\t\bin\.
  return p.substr(0, p.find_last_of('\\') + 1);
}

HINSTANCE LoadTestResources(void)
{
  AppHandlesT *app = GetAppHandles();
  /* The tests' copy of the library: the real one plus the test templates. */
  if (!app->hResInst) app->hResInst = LoadLibraryA((BinDir() + "qxres32t.dll").c_str());
  // Tried only when the tests' copy did not load. The handle stays in the shared application
  // handles, so later calls load nothing.
  if (!app->hResInst) app->hResInst = LoadLibraryA((BinDir() + "qxres32.dll").c_str());
  return app->hResInst;
}

std::string ProgramLogPath(void)
{
  char path[MAX_PATH] = "";
  return LogFilePath(path, sizeof path) ? path : "";
}

std::string UniqueName(const char *prefix)
{
  char name[96];
  // The process number keeps parallel programs apart; the tick count, in milliseconds, separates
  // calls made at different times.
  snprintf(name, sizeof name, "%s%lu_%lu", prefix, (unsigned long)GetCurrentProcessId(), (unsigned long)GetTickCount());
  return name;
}

std::string ReadWholeFile(const std::string &path)
{
  std::string out;
  FILE *f = fopen(path.c_str(), "rb");
  // A file that cannot be opened gives "", just like an empty one.
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  fclose(f);
  return out;
}

int MakeHostSymlink(const std::string &link, const std::string &target)
{
  // The order is that of ln: the target first, then the link to make.
  return RunOnTheHost("/bin/ln", "-s", {target, link}, LeadsSomewhere, link);
}

std::string ResText(UINT id)
{
  char texte[1024] = "";
  LoadResString(id, texte, sizeof texte);
  return texte;
}

std::string SystemErrorText(DWORD code)
{
  // Without IGNORE_INSERTS, messages holding marks such as %1 would ask for arguments that are not
  // given here. When the system has no text, n is 0 and only "error" and the number are returned.
  char text[512] = "";
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text,
                           sizeof text, NULL);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) text[--n] = 0;
  return "error " + std::to_string(code) + (n ? " (" + std::string(text) + ")" : "");
}

std::string HostPathOf(const std::string &windowsPath) { return HostPath(windowsPath); }

// Answers the script's exit code, or -1 when it could not be started or did not end in time. The
// script must hold no double quote, since it is passed between double quotes.
int RunHostScript(const std::string &script, std::string *output, DWORD timeoutMs)
{
  std::string dir = FreshDataDir(UniqueName("host-script").c_str());
  std::string out = dir + "out.txt", rc = dir + "rc.txt", hostOut = HostPath(out), hostRc = HostPath(rc);
  if (hostOut.empty() || hostRc.empty()) return -1;
  // The parentheses keep an exit in the script from skipping the lines after it, and send all its
  // output to one file. The code is written to a .part file and then renamed, so rc.txt appears
  // only once complete and the loop below cannot read it empty.
  std::string whole = "(" + script + ") > '" + hostOut + "' 2>&1; echo $? > '" + hostRc + ".part'; mv '" + hostRc + ".part' '" + hostRc + "'";
  DosNameOf dosName = (DosNameOf)(void *)WineExport("wine_get_dos_file_name");
  WCHAR *wide = dosName ? dosName("/bin/sh") : NULL;
  char exe[MAX_PATH] = "";
  if (wide) {
    WideCharToMultiByte(CP_ACP, 0, wide, -1, exe, sizeof exe, NULL, NULL);
    HeapFree(GetProcessHeap(), 0, wide);
  }
  std::string cmd = "/bin/sh -c \"" + whole + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!exe[0] || !CreateProcessA(exe, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return -1;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
    if (GetFileAttributesA(rc.c_str()) != INVALID_FILE_ATTRIBUTES) {
      if (output) *output = ReadWholeFile(out);
      return atoi(ReadWholeFile(rc).c_str());
    }
    Sleep(20);
  }
  // On timeout the output is left untouched and the script is not stopped. A shell's exit code
  // lies between 0 and 255, so -1 cannot be mistaken for one.
  return -1;
}

bool WaitForFile(const std::string &path, DWORD timeoutMs)
{
  const DWORD debut = GetTickCount();
  while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The unsigned difference holds when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // The file is looked for first, so a timeout of 0 still checks once. Only its presence is
    // tested, not that its writer is done.
    if (GetTickCount() - debut >= timeoutMs) return false;
    Sleep(5);
  }
  return true;
}

HANDLE StartThisProgramOn(const char *test, const char *var, const std::string &value)
{
  // The child copies the environment when it is created, so the variable is needed only around
  // CreateProcessA. Afterwards it is removed, not put back to an earlier value.
  SetEnvironmentVariableA(var, value.c_str());
  char exe[MAX_PATH];
  GetModuleFileNameA(NULL, exe, sizeof exe);
  std::string cmd = std::string("\"") + exe + "\" --gtest_filter=" + test;
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  BOOL ok = CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
  SetEnvironmentVariableA(var, NULL);
  if (!ok) return NULL;
  CloseHandle(pi.hThread);
  // The caller owns this handle; AwaitThisProgram closes it.
  return pi.hProcess;
}

DWORD AwaitThisProgram(HANDLE child, DWORD timeoutMs)
{
  // Codes of 1000 and more tell apart failures of the run itself: 1000 not started, 1001 exit code
  // not read, 1002 not ended in time and terminated.
  DWORD code = 1001;
  if (WaitForSingleObject(child, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(child, &code);
  else TerminateProcess(child, code = 1002);
  CloseHandle(child);
  return code;
}

DWORD RunThisProgramOn(const char *test, const char *var, const std::string &value)
{
  HANDLE child = StartThisProgramOn(test, var, value);
  if (!child) return 1000;
  return AwaitThisProgram(child, 60000);
}

void SetTestDate(int year, int month, int day, int hour, int minute, int second)
{
  SYSTEMTIME t = {};
  t.wYear = (WORD)year;
  t.wMonth = (WORD)month;
  t.wDay = (WORD)day;
  t.wHour = (WORD)hour;
  t.wMinute = (WORD)minute;
  t.wSecond = (WORD)second;
  // The weekday and the milliseconds stay 0 in t; they are not derived from the date.
  SetTestClock(&t, 1000);
}

int EcritCabinetAvecCompteurRadio(int32_t compteur, ConstWRecord *cabinet)
{
  ConstWRecord r[2];
  memset(r, 0, sizeof r);
  // Copied as bytes because the counter lies at an offset in a plain byte array; LitCompteurRadio
  // reads it back the same way from record 1.
  memcpy(r[1].bytes + CONSTW_COMPTEUR_RADIO, &compteur, 4);
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // Empties or creates the file. The handle shares nothing, so it must be closed before
  // ConstW_WriteAt can open the path.
  CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  if (cabinet) *cabinet = r[1];
  // Record 0 is all zero and goes first; the answer is 1 only when both writes succeeded.
  return ConstW_WriteAt(path, 0, &r[0]) && ConstW_WriteAt(path, 1, &r[1]);
}

int32_t LitCompteurRadio(void)
{
  ConstWRecord r;
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // -1 stands for a record that could not be read.
  if (!ConstW_ReadAt(path, 1, &r)) return -1;
  int32_t n;
  memcpy(&n, r.bytes + CONSTW_COMPTEUR_RADIO, 4);
  return n;
}
