/* The update and news thread: the installation's identity gathered into the
 * parameter block and handed to the maker's update library, and the three
 * named events shared with the maker's updater. */
#include "C/shell/UpdateThread.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/Scoped.h"
#include "C/shell/MainInit.h"
#include "C/shell/StartupChecks.h"
#include "C/shell/StartupText.h"
#include "C/shell/WorkerThread.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"

// Fills a parameter block on a worker thread and passes it to two entry points of qxupdate.dll,
// the first deciding whether the updater must run at once. StartUpdateCheck creates the start and
// wait events before the thread starts, blocks on the wait event, then reads "QX_StartUpdater" to
// decide whether the program goes on. If it does, the thread waits for SignalMainProgramStart
// before it makes the second library call. The block belongs to the thread from StartUpdateThread
// on, and g_lock guards the kept event handles, which both threads touch.
const char kUpdateRegistryKey[] = "Software\\Talvo\\Talvo";

namespace {

const char kStartEvent[] = "QX_MainProgramStartEvent";
const char kWaitEvent[] = "QX_WaitForUpdater";
const char kStartUpdater[] = "QX_StartUpdater";
const char kProductName[] = "Talvo";

/* Our defaults when the installer wrote no address: settings of the program
 * profile, their texts naming no real host. */
const char kAddressSection[] = "MiseAJour";
const char kDefaultFtp[] = "ftp://maj.talvo.invalid/updqx/";
const char kDefaultHttp[] = "http://maj.talvo.invalid/updqx/";
const char kDefaultNews[] = "http://actualites.talvo.invalid:83/news/getnews.aspx";

std::mutex g_lock;
HANDLE g_startEvent;   /* kept for the run: the thread waits on it */
HANDLE g_waitEvent;    /* while start-up waits */
HANDLE g_startUpdater; /* kept for the run: the updater reads it */
// Raised by NewUpdateParams and lowered by FreeUpdateParams; atomic because a block is usually
// created on one thread and destroyed on another.
std::atomic<int> g_blocks;
const char *g_faultForTest;

/* The thread's end: the block is destroyed through this one place. */
void FreeUpdateParams(UpdateThreadParams *p)
{
  if (!p) return;
  delete p;
  g_blocks--;
}

void SetWaitEventIfAny(void)
{
  // Opened by name rather than through g_waitEvent, so a run with no start-up waiting finds no
  // event and does nothing.
  HANDLE wait = OpenEventA(EVENT_MODIFY_STATE, FALSE, kWaitEvent);
  if (wait) {
    SetEvent(wait);
    CloseHandle(wait);
  }
}

/* "QX_StartUpdater" created anew (set or not), the handle kept for the run. */
void KeepStartUpdater(HANDLE h)
{
  std::lock_guard<std::mutex> hold(g_lock);
  // The caller obtained the new handle before this close, so if both refer to the same event it
  // stays alive and keeps its state.
  if (g_startUpdater) CloseHandle(g_startUpdater);
  g_startUpdater = h;
}

void CopyField(char *out, size_t size, const void *from, size_t n)
{
  // The source is a fixed-width field that need not end with a zero, so exactly n bytes are
  // copied, or size - 1 if that is less. `size` must be at least 1.
  size_t len = n < size - 1 ? n : size - 1;
  memcpy(out, from, len);
  out[len] = 0;
}

void CleanText(char *text) { Dedod_NormaliseIdentite(text, (int)strlen(text)); }

void TrimRight(char *text)
{
  size_t n = strlen(text);
  while (n && text[n - 1] == ' ') text[--n] = 0;
}

/* Step 2's message over the main window. */
void ShowMissingComponent(void)
{
  char text[256], title[64];
  StartupText(IDS_COMPOSANT_ABSENT, text, sizeof text);
  StartupText(IDS_TITRE_ERREUR_COMPOSANT, title, sizeof title);
  LOG(WARNING) << "OnUpdateTalvoTh : " << text;
  QxMsg_Box(FindWindowA(ProductCaption, NULL), text, title, MB_OK | MB_ICONSTOP, 0);
}

/* What the thread keeps while the library runs: the texts the block's
 * addresses point to. */
struct UpdateTexts {
  char version[64];
  // These point into `version`, whose dots are overwritten with zero bytes.
  char *parts[3];
  char installationKey[260];
  std::string practice1;
  uint8_t settings[VIZOVA_SETTINGS_SIZE];
  char customerCode[VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE + 1];
};

void ReadPractice1(UpdateThreadParams *p, UpdateTexts *t)
{
  const char *name = Vizova_PracticeName(1);
  // Assigning the string may move its characters, so the block's pointer is taken again at each
  // call.
  t->practice1 = name ? name : "";
  p->practice1 = t->practice1.c_str();
}

/* Steps 7 and 8: the practice, the settings block and the practice texts. */
void FillInstallation(UpdateThreadParams *p, UpdateTexts *t)
{
  char env[8] = "";
  GetEnvironmentVariableA("CABINET", env, sizeof env);
  // The variable is read as text because it is the last resort, after the configuration and the
  // profile.
  p->practice = UpdatePracticeFallback(Vizova_CurrentPractice(), ReadProfileInt("CABINET", "CABINET"), env);

  std::string constW = std::string(p->dataDir) + "CONST_W.DAT";
  Vizova_UsePracticeFile(constW.c_str());
  // Taken as a copy, so the fields cut out below all come from one state of the settings.
  memcpy(t->settings, Vizova_SettingsBlock(), sizeof t->settings);
  CopyField(t->customerCode, sizeof t->customerCode, t->settings + VIZOVA_SETTINGS_CUSTOMER_CODE,
            VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
  TrimRight(t->customerCode);
  p->customerCode = t->customerCode;

  ReadPractice1(p, t);
  int count = Vizova_PracticeCount();
  // Practice 1 travels in its own field, so the list starts with practice 2. A null name is still
  // appended, as an empty text, so that entry i remains practice i + 2.
  for (int n = 2; n <= count; n++) {
    const char *name = Vizova_PracticeName(n);
    p->practices.Append(name ? name : "");
  }
  p->zero12 = p->zero868 = p->zero872 = 0;
  p->zero1271 = 0;
  memset(p->zero1243, 0, sizeof p->zero1243);

  // The three fields touch each other without terminators: 152 + 120 = 272 and 272 + 5 = 277. The
  // lengths given here are what keeps one from running into the next.
  CopyField(p->settingsText, sizeof p->settingsText, t->settings + 152, 120);
  CopyField(p->postcode, sizeof p->postcode, t->settings + 272, 5);
  CopyField(p->town, sizeof p->town, t->settings + 277, 30);
  std::string block(VIZOVA_PRACTICE_BLOCK_SIZE, '\0');
  Vizova_CopyPracticeBlock(1, &block[0]);
  CopyField(p->practitionerText, sizeof p->practitionerText, block.data() + 512, 128);
  /* The practice record goes to the thread's own buffer: the user-interface
   * thread's current-practice record is never touched from here. */
  ConstWRecord record;
  // If the read below fails, practiceText keeps the empty value the new block was given.
  memset(&record, 0, sizeof record);
  if (ConstW_ReadAt(constW.c_str(), 1, &record))
    CopyField(p->practiceText, sizeof p->practiceText, record.cabinet.texteMaj, 18);
  CleanText(p->settingsText);
  CleanText(p->postcode);
  CleanText(p->town);
  CleanText(p->practitionerText);
  CleanText(p->practiceText);
}

/* Step 11: the main window once shown, restored and focused. */
HWND AwaitMainWindow(void)
{
  // If no such event exists the thread goes straight on. The event is manual-reset and nothing
  // here resets it, so a thread started after the main window was shown passes without waiting.
  HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, kStartEvent);
  if (start) {
    WaitForSingleObject(start, INFINITE);
    CloseHandle(start);
  }
  HWND main = FindWindowA(ProductCaption, NULL);
  if (main) {
    if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
    SetForegroundWindow(main);
  }
  return main;
}

/* Steps 1 to 11; the library is released by the caller. */
void RunUpdateCheck(UpdateThreadParams *p, HMODULE *library)
{
  UpdateTexts t;
  memset(t.version, 0, sizeof t.version);
  const char *version = Vizova_LibraryVersion();
  // Copied because the splitting below writes into the text.
  snprintf(t.version, sizeof t.version, "%s", version ? version : "");
  const char *key = Vizova_InstallationKey();
  p->installationKey = key;
  // An empty version or a null key is taken as the component being absent, and the library is then
  // not loaded.
  if (!t.version[0] || !p->installationKey) {
    ShowMissingComponent();
    // Start-up waits without a time limit, so it has to be released on this early exit too.
    SetWaitEventIfAny();
    return;
  }
  snprintf(t.installationKey, sizeof t.installationKey, "%s", key);
  p->installationKey = t.installationKey;
  char *part = t.version;
  for (int i = 0; i < 3; i++) {
    t.parts[i] = part;
    char *dot = part ? strchr(part, '.') : NULL;
    if (dot) *dot = 0;
    part = dot ? dot + 1 : NULL;
    p->versionPart[i] = t.parts[i] ? t.parts[i] : "";
  }
  p->product = kProductName;
  p->programVersion = kProgramVersion;

  FillUpdateAddresses(HKEY_LOCAL_MACHINE, kUpdateRegistryKey, p);

  // The folder is joined as it stands, so it must end with its separator. The handle goes into the
  // caller's variable, which lets OnUpdateTalvoTh free the library even after an exception.
  std::string path = std::string(p->programDir) + "qxupdate.dll";
  *library = Zeruda_LoadLibrary(path.c_str());

  FillInstallation(p, &t);
  // Raised once the library and the texts are in place, so a test exercises the release of both
  // the library and the block.
  if (g_faultForTest) throw std::runtime_error(g_faultForTest);

  QxupdateMustRunProc mustRun =
      *library ? (QxupdateMustRunProc)(void *)GetProcAddress(*library, MAKEINTRESOURCEA(QXUPDATE_ORD_MUST_RUN))
               : NULL;
  QxupdateCheckProc check =
      *library ? (QxupdateCheckProc)(void *)GetProcAddress(*library, MAKEINTRESOURCEA(QXUPDATE_ORD_CHECK)) : NULL;
  // Without the library both pointers are null, so this one test covers a missing file and a
  // missing entry point.
  if (!mustRun || !check) {
    LOG(WARNING) << "OnUpdateTalvoTh : the update library cannot be used: " << path;
    KeepStartUpdater(CreateEventA(NULL, TRUE, FALSE, kStartUpdater));
    SetWaitEventIfAny();
    return;
  }
  if (mustRun(*p, 1)) {
    LOG(INFO) << "OnUpdateTalvoTh : the updater must run now";
    // The updater event must exist before the wait event is set, because StartUpdateCheck looks at
    // it as soon as it wakes.
    KeepStartUpdater(CreateEventA(NULL, TRUE, TRUE, kStartUpdater));
    SetWaitEventIfAny();
    return;
  }
  KeepStartUpdater(CreateEventA(NULL, TRUE, FALSE, kStartUpdater));
  // Start-up resumes here; the main window that the next line waits for could not appear while it
  // was still blocked.
  SetWaitEventIfAny();
  p->mainWnd = AwaitMainWindow();
  // The wait may have been long, so the name is read afresh before the second library call.
  ReadPractice1(p, &t);
  check(*p, 5);
  // An existing event is taken with whatever state it has now; one is created, already set, when
  // the open fails.
  HANDLE again = OpenEventA(EVENT_ALL_ACCESS, FALSE, kStartUpdater);
  if (!again) again = CreateEventA(NULL, TRUE, TRUE, kStartUpdater);
  KeepStartUpdater(again);
  SetWaitEventIfAny();
}

}  // namespace

int16_t UpdatePracticeFallback(int configPractice, int profilePractice, const char *env)
{
  if (configPractice) return (int16_t)configPractice;
  if (profilePractice) return (int16_t)profilePractice;
  // Just the first character counts: "3" gives 3, "12" gives 1, and "0" or an empty text falls
  // through to 1.
  if (env && env[0] >= '1' && env[0] <= '9') return (int16_t)(env[0] - '0');
  return 1;
}

void FillUpdateAddresses(HKEY root, const char *subkey, UpdateThreadParams *p)
{
  ScopedRegKey key;
  bool open = RegOpenKeyExA(root, subkey, 0, KEY_READ, key.Out()) == ERROR_SUCCESS;
  for (int n = 1; open && n <= 50; n++) {
    // Room for 260 bytes read, the added "/" and the final zero: a full value ends at index 259,
    // the slash goes to 260 and the zero to 261.
    char name[16], value[262] = "";
    snprintf(name, sizeof name, "qxupdate%d", n);
    DWORD type = 0, size = 260;
    // The numbers must follow one another: with qxupdate1 and qxupdate3 present, just the first is
    // used. A value over 260 bytes also ends the list, since the query then fails.
    if (RegQueryValueExA(key.Get(), name, NULL, &type, (BYTE *)value, &size) != ERROR_SUCCESS) break;
    if (type != REG_SZ && type != REG_EXPAND_SZ) break;
    // A registry text may be stored without its final zero, so one is placed after the bytes
    // received.
    value[size < 260 ? size : 260] = 0;
    size_t len = strlen(value);
    if (!len || value[len - 1] != '/') strcat(value, "/");
    p->servers.Append(value);
  }
  // A single server from the registry is enough to leave both defaults out. Unlike the registry
  // values, these addresses get no "/" added, so a profile setting must carry its own.
  if (p->servers.size() == 0) {
    char address[262];
    snprintf(address, sizeof address, "%s", kDefaultFtp);
    ReadProfileString(kAddressSection, "ServeurFtp", address, 260);
    p->servers.Append(address);
    snprintf(address, sizeof address, "%s", kDefaultHttp);
    ReadProfileString(kAddressSection, "ServeurHttp", address, 260);
    p->servers.Append(address);
  }
  char news[1024] = "";
  // One byte is held back for the terminator; a longer value makes the query fail and the default
  // page is used.
  DWORD type = 0, size = sizeof news - 1;
  if (open && RegQueryValueExA(key.Get(), "LicenceUrl", NULL, &type, (BYTE *)news, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    news[size < sizeof news - 1 ? size : sizeof news - 1] = 0;
  } else {
    snprintf(news, sizeof news, "%s", kDefaultNews);
    ReadProfileString(kAddressSection, "Actualites", news, sizeof news);
  }
  p->news.Assign(news);
}

UpdateThreadParams *NewUpdateParams(HWND mainWnd, int mode)
{
  const char *update = Vizova_UpdateText();
  // Checked before the allocation, so a null return leaves nothing to free. The other two folders
  // may be null and then become empty texts.
  if (!update) return NULL;
  const char *data = Vizova_DataDir(), *program = Vizova_ProgramDir();
  UpdateThreadParams *p = new UpdateThreadParams();
  g_blocks++;
  p->processId = GetCurrentProcessId();
  p->mainWnd = mainWnd;
  p->mode = mode;
  snprintf(p->updateText, sizeof p->updateText, "%s", update);
  snprintf(p->programDir, sizeof p->programDir, "%s", program ? program : "");
  snprintf(p->dataDir, sizeof p->dataDir, "%s", data ? data : "");
  return p;
}

DWORD StartUpdateThread(UpdateThreadParams *params)
{
  DWORD id = StartWorkerThread(OnUpdateTalvoTh, params);
  // The thread never ran, so the block is still owned here. After a successful start `params` must
  // not be touched, as the thread may already have freed it.
  if (!id) {
    LOG(ERROR) << "StartUpdateThread : the update thread cannot start";
    FreeUpdateParams(params);
  }
  return id;
}

void __cdecl OnUpdateTalvoTh(void *params)
{
  UpdateThreadParams *p = (UpdateThreadParams *)params;
  HMODULE library = NULL;
  LOG(INFO) << "OnUpdateTalvoTh : update check, mode " << p->mode;
  // An exception must not leave the thread procedure, as it would end the whole program.
  try {
    RunUpdateCheck(p, &library);
  } catch (const std::exception &e) {
    LOG(ERROR) << "FICHEN-OnUpdateTalvoTh : Exception innatendu";
    LOG(ERROR) << (e.what() && *e.what() ? e.what() : "Unknown exception");
  } catch (...) {
    LOG(ERROR) << "FICHEN-OnUpdateTalvoTh : Exception innatendu";
    LOG(ERROR) << "Unknown exception";
  }
  // Done after the handlers so that normal and failed runs both release the library.
  if (library) FreeLibrary(library);
  // Read now because the next line destroys the block.
  HWND main = p->mainWnd;
  FreeUpdateParams(p);
  /* The id is cleared by the main window's handler of 1630, on its own thread. */
  if (main) PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDM_FIN_THREAD, FIN_THREAD_UPDATE), 0);
}

int StartUpdateCheck(void)
{
  const char *data = Vizova_DataDir();
  std::string index = std::string(data ? data : "") + "CLIEINDX.DAT";
  if (!data || !Vizova_FileExists(index.c_str())) return 1;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    // Created once and kept open, so the event and its set state last for later update threads.
    if (!g_startEvent) g_startEvent = CreateEventA(NULL, TRUE, FALSE, kStartEvent);
  }
  MainWindowState &m = GetFrameState()->main;
  if (!m.updateThreadId) {
    // Must exist before the thread starts, otherwise SetWaitEventIfAny could find nothing to set
    // and the wait below would not end.
    HANDLE wait = CreateEventA(NULL, TRUE, FALSE, kWaitEvent);
    UpdateThreadParams *p = NewUpdateParams(NULL, 1);
    if (!p) {
      /* The program ends as it always did without an update folder, but
       * says why, and leaves nothing behind. */
      LOG(ERROR) << "StartUpdateCheck : the update folder is unknown, the program ends";
      if (wait) CloseHandle(wait);
      return 0;
    }
    {
      std::lock_guard<std::mutex> hold(g_lock);
      g_waitEvent = wait;
    }
    DWORD id = StartUpdateThread(p);
    // Waiting makes sense just when a thread was started, since no other code here sets the event.
    if (id) {
      m.updateThreadId = id;
      if (wait) WaitForSingleObject(wait, INFINITE);
    }
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_waitEvent) CloseHandle(g_waitEvent);
    g_waitEvent = NULL;
  }
  HANDLE updater = OpenEventA(SYNCHRONIZE, FALSE, kStartUpdater);
  // A zero timeout reads the state without blocking; a missing event counts as no update.
  bool mustRun = updater && WaitForSingleObject(updater, 0) == WAIT_OBJECT_0;
  if (updater) CloseHandle(updater);
  if (mustRun) {
    LOG(INFO) << "StartUpdateCheck : the updater replaces the program, the program ends";
    TermActiveXSupport();
    return 0;
  }
  return 1;
}

void SignalMainProgramStart(void)
{
  std::lock_guard<std::mutex> hold(g_lock);
  // Nothing to signal when StartUpdateCheck returned early for want of the index file.
  if (g_startEvent) SetEvent(g_startEvent);
}

int UpdateBlocksAlive(void) { return g_blocks; }

void SetUpdateThreadFaultForTest(const char *what) { g_faultForTest = what; }

void ResetUpdateThreadForTest(void)
{
  std::lock_guard<std::mutex> hold(g_lock);
  HANDLE *kept[] = {&g_startEvent, &g_waitEvent, &g_startUpdater};
  for (HANDLE *h : kept) {
    if (*h) CloseHandle(*h);
    *h = NULL;
  }
  g_faultForTest = NULL;
}
