/* Start-up checks and the program's window classes. */
#include "C/shell/StartupChecks.h"

#include <windows.h>
#include <objbase.h>
#include <psapi.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/shell/MainWnd.h"
#include "C/shell/StartupText.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxjpeg32/qxjpeg32.h"
#include "maker/qxnet/qxnet.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/qxvx/qxvx.h"
#include "maker/xqdlg32/xqdlg32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

// Decides whether the program may start, and sets up the window classes, the SMS client and the
// start-up picture. The library and ActiveX checks answer 1 to go on, or 0 after showing their own
// message; the update check answers 1 when an update is running, and the class registration 0 on
// success. Two pairs share state: the single-instance check leaves a mutex handle for
// CloseSingleInstance, and the ActiveX check leaves flags that tell TermActiveXSupport whether COM
// must be closed.
const char kSingleInstanceMutex[] = "Talvo32__Main";
const char StatLineClass[] = "statline";

namespace {

HANDLE g_instanceMutex;
// 0 for no error, 1 when COM or the program module is not available, 2 and 3 for the first class
// below, 4 and 5 for the second.
int g_activeXError;
// Tells whether a CoUninitialize is owed, so that COM is closed once for a successful opening and
// not at all after a failed one.
int g_comReady;
int g_appModuleReady;

/* {AFDF7C08-9EC6-4E28-8CD8-AB6CDBAEB6CE} and {FD475D78-6465-4B51-8CF1-1A0F54B9C524} */
const CLSID kActiveXClasses[2] = {
    {0xAFDF7C08, 0x9EC6, 0x4E28, {0x8C, 0xD8, 0xAB, 0x6C, 0xDB, 0xAE, 0xB6, 0xCE}},
    {0xFD475D78, 0x6465, 0x4B51, {0x8C, 0xF1, 0x1A, 0x0F, 0x54, 0xB9, 0xC5, 0x24}},
};

}  // namespace

int CheckSingleInstance(const char *className)
{
  g_instanceMutex = CreateMutexA(NULL, TRUE, kSingleInstanceMutex);
  // Read straight after the creation, before another system call can replace it: it alone tells a
  // new mutex from an existing one, as both give a valid handle.
  DWORD err = GetLastError();
  // Access denied also means that the mutex exists, created under an account whose object this one
  // may not open.
  bool other = err == ERROR_ALREADY_EXISTS || err == ERROR_ACCESS_DENIED || !g_instanceMutex;
  /* The open handle marks the instance; ownership is not kept. */
  if (g_instanceMutex && err != ERROR_ALREADY_EXISTS) ReleaseMutex(g_instanceMutex);
  if (!other) return 1;
  // The other instance may still be starting and have no window yet; the answer is 0 all the same,
  // with nothing brought forward.
  HWND running = FindWindowA(className, NULL);
  if (running) {
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
    SetFocus(running);
  }
  return 0;
}

void CloseSingleInstance(void)
{
  if (g_instanceMutex) CloseHandle(g_instanceMutex);
  // Cleared so that a second call does not close the handle again.
  g_instanceMutex = NULL;
}

int CheckUpdateInProgress(void)
{
  LOG(INFO) << "CheckUpdateInProgress : Check qxupdate.exe in progress";
  static const char kUpdater[] = "qxupdate.exe";
  // 12 is the length of the name, "qxupdate" and ".exe", and has to follow it if the name changes.
  if (!Zeruda_IsProcessRunning(kUpdater, 12)) return 0;
  LOG(WARNING) << "CheckUpdateInProgress : update is in progress";
  return 1;
}

int IsUserAdmin(void)
{
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = NULL;
  if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &admins))
    return 0;
  BOOL member = FALSE;
  // With a NULL token the caller's own rights are tested, and only enabled groups count: an
  // administrator running without elevation is answered 0.
  if (!CheckTokenMembership(NULL, admins, &member)) member = FALSE;
  FreeSid(admins);
  return member ? 1 : 0;
}

void ChangeWindowMessageFilterForAdmin(void)
{
  if (!IsUserAdmin()) return;
  typedef BOOL(WINAPI * FilterProc)(UINT, DWORD);
  HMODULE user = GetModuleHandleA("User32.dll");
  // Looked up at run time, so a system without this function skips the step instead of refusing to
  // load the program.
  FilterProc filter = user ? (FilterProc)(void *)GetProcAddress(user, "ChangeWindowMessageFilter") : NULL;
  if (!filter) return;
  const UINT messages[] = {563 /* WM_DROPFILES */, 74 /* WM_COPYDATA */, 73};
  // Windows keeps messages of less privileged programs from an elevated one; this lets the listed
  // ones through, so that files can still be dropped from the desktop. A refusal is ignored.
  for (UINT m : messages) filter(m, 1 /* MSGFLT_ADD */);
}

int CheckInterfaceVersions(void)
{
  if (!InterfaceVersionOk(Qxvx_GetInterfaceVersion())) {
    StartupMessage(IDS_ERR_QXVX, IDS_TITRE_TALVO, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (!InterfaceVersionOk(Qxbtt_GetInterfaceVersion())) {
    StartupMessage(IDS_ERR_QXBTT, IDS_TITRE_TALVO, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  HMODULE dlg = Zeruda_LoadLibrary("xqdlg32.dll");
  if (!dlg) {
    StartupMessage(IDS_ERR_XQDLG_CHARGE, IDS_TITRE_TALVO, 0x50);
    return 0;
  }
  XqdlgInterfaceVersionProc version =
      (XqdlgInterfaceVersionProc)(void *)GetProcAddress(dlg, MAKEINTRESOURCEA(XQDLG_ORD_INTERFACE_VERSION));
  // Called while the library is loaded; once it is freed, the pointer may only be tested for null,
  // as the condition below does.
  int v = version ? version() : 0;
  FreeLibrary(dlg);
  if (!version || !InterfaceVersionOk(v)) {
    StartupMessage(IDS_ERR_XQDLG_VERSION, IDS_TITRE_TALVO, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

int CheckJpegCompatibility(void)
{
  Qxtiff_InitJpeg();
  HMODULE jpeg = Zeruda_LoadLibrary("qxjpeg32.dll");
  // The presence of this export is the whole test: it is looked up by ordinal and not called, so
  // the library can be freed at once.
  bool ok = jpeg && GetProcAddress(jpeg, MAKEINTRESOURCEA(QXJPEG_ORD_REQUIRED)) != NULL;
  if (jpeg) FreeLibrary(jpeg);
  if (ok) return 1;
  StartupMessage(IDS_ERR_QXJPEG, IDS_TITRE_TALVO, MB_OK | MB_ICONINFORMATION);
  return 0;
}

int CheckActiveXSupport(HINSTANCE inst)
{
  g_activeXError = 0;
  // COM already open on this thread in the same mode answers S_FALSE, which counts as success and
  // must be closed too. A thread opened in the other mode fails and ends as error 1.
  HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
  g_comReady = SUCCEEDED(hr);
  /* The application module: the program module it serves must be known. */
  g_appModuleReady = g_comReady && inst != NULL;
  if (!g_appModuleReady) {
    g_activeXError = 1;
  } else {
    for (int i = 0; i < 2 && !g_activeXError; i++) {
      LPOLESTR progId = NULL;
      if (FAILED(ProgIDFromCLSID(kActiveXClasses[i], &progId)) || !progId) {
        // The number names both the class and the stage: a class without a registered name gives 2
        // or 4, one whose server cannot be loaded gives 3 or 5. The first failure ends the loop.
        g_activeXError = 2 + 2 * i;
        break;
      }
      // Only the existence of the name matters; the text was allocated by COM for the caller, who
      // has to free it.
      CoTaskMemFree(progId);
      IUnknown *factory = NULL;
      // Asking for the class object loads the server into the process without creating a control,
      // so a registered but missing library is found here and not when a window needs it.
      if (FAILED(CoGetClassObject(kActiveXClasses[i], CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, NULL,
                                  IID_IUnknown, (void **)&factory)) ||
          !factory) {
        g_activeXError = 3 + 2 * i;
        break;
      }
      factory->Release();
    }
  }
  if (!g_activeXError) return 1;
  char title[128];
  if (g_activeXError == 1) {
    StartupText(IDS_ERR_ATL, title, sizeof title);
  } else {
    char format[128];
    StartupText(IDS_ERR_ACTIVEX_TITRE, format, sizeof format);
    // The format comes from the resources and has to hold exactly one unsigned conversion for the
    // error number.
    snprintf(title, sizeof title, format, (unsigned)g_activeXError);
  }
  LOG(ERROR) << "CheckActiveXSupport : " << title;
  char text[256];
  StartupText(IDS_ERR_ACTIVEX, text, sizeof text);
  StartupMessageText(text, title, MB_OK | MB_ICONSTOP);
  return 0;
}

int LastActiveXError(void) { return g_activeXError; }

void TermActiveXSupport(void)
{
  g_appModuleReady = 0;
  if (g_comReady) CoUninitialize();
  g_comReady = 0;
}

int ModulePathMatches(const char *upperModuleName, const char *upperPath)
{
  // The empty path is refused because strstr finds it in any text, which would make every module
  // match. The comparison respects case, so both texts must already be in capitals.
  return upperModuleName && upperPath && *upperPath && strstr(upperModuleName, upperPath) != NULL;
}

/* True when some running process has the module `upperPath`. */
static int IsModuleRunning(const char *upperPath)
{
  DWORD pids[1024], bytes = 0;
  if (!EnumProcesses(pids, sizeof pids, &bytes)) return 0;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); i++) {
    // Processes that this account may not open are passed over, so a client running in one of them
    // counts as not running.
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pids[i]);
    if (!p) continue;
    HMODULE mods[1024];
    DWORD need = 0;
    int found = 0;
    if (EnumProcessModules(p, mods, sizeof mods, &need)) {
      // The size needed can exceed the array when a process has more modules than it holds; the
      // second bound keeps the loop inside what was filled.
      for (DWORD m = 0; m < need / sizeof(HMODULE) && m < 1024 && !found; m++) {
        char name[MAX_PATH] = "";
        if (GetModuleFileNameExA(p, mods[m], name, MAX_PATH)) {
          CharUpperA(name);
          found = ModulePathMatches(name, upperPath);
        }
      }
    }
    CloseHandle(p);
    if (found) return 1;
  }
  return 0;
}

int StartSmsClient(void)
{
  HKEY key;
  // No key means that no SMS client is set up here. This is not an error: the function answers 1
  // on each path and does not hold up the start.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Talvo\\SMS", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return 1;
  char dir[MAX_PATH + 1] = "";
  DWORD size = MAX_PATH, type = 0;
  if (RegQueryValueExA(key, "ClientInstallDir", NULL, &type, (BYTE *)dir, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // Registry text may be stored without its terminator. At most 260 bytes are read into 261, so
    // the zero fits even behind a full read.
    dir[size < sizeof dir ? size : sizeof dir - 1] = 0;
    char path[2 * MAX_PATH];
    snprintf(path, sizeof path, "%s\\ClientSMS\\TalvoTph.exe", dir);
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
      char upper[2 * MAX_PATH];
      // The comparison needs capitals, while the start and the log keep the path as it was stored.
      strcpy(upper, path);
      CharUpperA(upper);
      if (!IsModuleRunning(upper)) {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION pi = {};
        /* The path is quoted: the folder may hold blanks. */
        char command[2 * MAX_PATH + 2];
        snprintf(command, sizeof command, "\"%s\"", path);
        if (CreateProcessA(path, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
          // Closing the two handles does not end the client; it only gives up the program's hold
          // on it.
          CloseHandle(pi.hThread);
          CloseHandle(pi.hProcess);
        } else {
          LOG(ERROR) << "StartSmsClient : cannot start " << path << ", error " << GetLastError();
        }
      }
    }
  }
  RegCloseKey(key);
  return 1;
}

int StartupScreen(int useManager, int show)
{
  if (useManager) {
    TalvoManager *m = GetTalvoManager();
    try {
      if (show) {
        LOG(INFO) << "ShowTalvoStartupScreen";
        // The manager is not tested for null: a caller may pass useManager only when one exists,
        // as TalvoRun does with xTalvoOK.
        GetAppHandles()->hStartupWnd = m->GetStartupPicture(0);
        return m->ShowStartupPicture() ? 1 : 0;
      }
      int r = m->CloseStartupPicture() ? 1 : 0;
      GetAppHandles()->hStartupWnd = NULL;
      return r;
    } catch (...) {
      LOG(ERROR) << "StartupScreen : the manager failed, local picture used";
    }
  }
  // Reached without the manager or after it raised, for showing and closing alike. The local
  // picture answers 1, so such a failure does not stop the start.
  ShowWaitWindow(NULL, show, "TALVO.BMP");
  GetAppHandles()->hStartupWnd = show ? GetMsgBoxState()->waitWindow : NULL;
  return 1;
}

int RegisterAppClasses(void)
{
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  struct ClassDef {
    const char *name;
    UINT style;
    WNDPROC proc;
    bool icon;
    bool checked;
  };
  // The classes are global because windows are also created under another module's handle: the
  // main dialog uses the resource library's, and would not find a class private to the program.
  const ClassDef classes[] = {
      {ProductCaption, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, MainWndProc, true, true},
      {StatLineClass, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, StatLineWndProc, false, true},
      {"fagjour", CS_GLOBALCLASS | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, AgendaJour_WndProc, false, true},
      {"FSCH", CS_GLOBALCLASS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW, SchemaPopup_WndProc, false, false},
  };
  for (const ClassDef &c : classes) {
    WNDCLASSA wc = {};
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.hInstance = inst;
    wc.hIcon = c.icon ? LoadIconA(inst, MAKEINTRESOURCEA(IDI_TALVO)) : NULL;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    /* Dialog-based windows need the dialog manager's extra bytes (30 in the
     * 32-bit build, more in the 64-bit one). */
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = c.name;
    // A class not marked as checked may fail without consequence here, as "FSCH" does. For the
    // others the first failure ends the registration with -1, and the classes registered before it
    // remain.
    if (!RegisterClassA(&wc) && c.checked) {
      LOG(ERROR) << "RegisterAppClasses : class " << c.name << " failed, error " << GetLastError();
      return -1;
    }
  }
  return 0;
}
