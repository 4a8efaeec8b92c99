/* Installation of the configuration library: where it is looked up (registry,
 * settings file, defaults), the folders it answers and the profile files. */
#include "maker/VIZOVA32/VizovaState.h"

#include <shlobj.h>
#include <stdio.h>
#include <string.h>

// Works out the folders and profile files of the installation. Lookups start from the machine
// folder, whose Vizova.ini supplies the settings; the data folder comes from the registry, that
// file or a default, and the X-ray, image and document folders fall back on it. Folder answers are
// cached in one shared state, guarded by one lock. The pointers handed out point into that state,
// so a reset or a change of data folder ends their use.
VizovaState &Vizova_State(void)
{
  static VizovaState state;
  return state;
}

// Recursive because methods that hold it call others that take it again: Vizova_DocumentFolder
// holds it while Vizova_DataDir locks once more. A plain mutex would deadlock there.
std::recursive_mutex &Vizova_Lock(void)
{
  static std::recursive_mutex lock;
  return lock;
}

// An empty text stays empty, so callers can still test the result for "not set"; adding the
// separator would turn it into the root of the current drive.
std::string Vizova_WithBackslash(const std::string &dir)
{
  if (dir.empty() || dir.back() == '\\') return dir;
  return dir + '\\';
}

static bool IsFolder(const std::string &path)
{
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

/* Creates every missing folder of `dir` (which ends with "\"). */
static bool CreateFolderTree(const std::string &dir)
{
  for (size_t i = 0; i < dir.size(); i++) {
    // Skips separators that do not close a folder name: a leading one, the second of "\\server"
    // and the one after a drive. For "C:\A\B\" the parts tried are "C:\A" and "C:\A\B"; without
    // the final separator "B" would not be created.
    if (dir[i] != '\\' || i == 0 || dir[i - 1] == ':' || (i == 1 && dir[0] == '\\')) continue;
    std::string part = dir.substr(0, i);
    if (!IsFolder(part)) CreateDirectoryA(part.c_str(), NULL);
  }
  // Single creation failures are ignored, since another program may have made the folder in
  // between; only the final state counts.
  return IsFolder(dir);
}

const std::string &Vizova_MachineFolder(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (s.machineFolder.empty()) {
    /* The test programs run side by side in one Wine prefix: each names a
     * machine folder of its own here, so that one program's workstation
     * settings (window places, print settings) never reach another's. */
    char own[MAX_PATH] = "";
    DWORD n = GetEnvironmentVariableA("TALVO_MACHINE_FOLDER", own, sizeof own);
    // The call returns 0 for an unset variable and the needed size when the buffer is too small,
    // so both cases go on to the common folder.
    if (n > 0 && n < sizeof own) {
      s.machineFolder = Vizova_WithBackslash(own);
      return s.machineFolder;
    }
    char common[MAX_PATH] = "";
    if (SHGetFolderPathA(NULL, CSIDL_COMMON_APPDATA, NULL, SHGFP_TYPE_CURRENT, common) != S_OK)
      lstrcpyA(common, "C:\\ProgramData");
    s.machineFolder = Vizova_WithBackslash(common) + "Talvo Software\\TalvoV3\\";
  }
  return s.machineFolder;
}

// Reads the file afresh on every call; callers that want a cache keep their own. A missing file or
// key gives an empty string.
std::string Vizova_Setting(const char *key)
{
  std::string file = Vizova_MachineFolder() + "Vizova.ini";
  char buf[MAX_PATH * 2] = "";
  GetPrivateProfileStringA("Installation", key, "", buf, sizeof buf, file.c_str());
  return buf;
}

static std::string RegistryDataDir(const VizovaState &s)
{
  if (!s.useRegistry) return "";
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, s.registryKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  char buf[MAX_PATH] = "";
  // One byte is held back for the terminator, because a registry string may be stored without one.
  DWORD size = sizeof buf - 1, type = 0;
  std::string dir;
  if (RegQueryValueExA(key, "DataDir", NULL, &type, (BYTE *)buf, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    buf[size < sizeof buf ? size : sizeof buf - 1] = 0;
    dir = buf;
    char expanded[MAX_PATH] = "";
    // The count returned includes the terminator and exceeds the buffer when the result does not
    // fit; the unexpanded text is then kept.
    DWORD n = type == REG_EXPAND_SZ ? ExpandEnvironmentStringsA(buf, expanded, sizeof expanded) : 0;
    if (n > 0 && n <= sizeof expanded) dir = expanded;
  }
  RegCloseKey(key);
  return dir;
}

/* True when `dir` (ending with "\") holds a data file ("*.DAT") already. */
static bool HoldsDataFiles(const std::string &dir)
{
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "*.DAT").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

/* The installer's folder, else the settings file's, else the default one,
 * which is created. A new, empty data folder gets a fresh practice file; a
 * folder that already holds the practice's data files but no practice file
 * is left alone (start-up then says that the data cannot be read), so that a
 * missing practice file is never replaced by one with a single practice and
 * no password. */
static void LookUpDataDir(VizovaState &s)
{
  // Set before the search, so a failed lookup is remembered too and not repeated on each call.
  s.dataDirKnown = true;
  std::string dir = RegistryDataDir(s);
  if (dir.empty()) dir = Vizova_Setting("DataDir");
  bool isDefault = dir.empty();
  if (isDefault) dir = Vizova_MachineFolder() + "Data\\";
  dir = Vizova_WithBackslash(dir);
  // Only the default folder is created. A configured folder that cannot be reached is kept as the
  // answer, without creating anything in its place.
  if (isDefault && !CreateFolderTree(dir)) dir.clear();
  if (!dir.empty() && IsFolder(dir) && !HoldsDataFiles(dir) && Vizova_CreateFreshPracticeFile(dir + "CONST_W.DAT"))
    Vizova_CreateTransactionMarker(dir.c_str());
  s.dataDir = dir;
}

int Vizova_CreateTransactionMarker(const char *dir)
{
  const std::string path = Vizova_WithBackslash(dir ? dir : "") + VIZOVA_TRANSACTION_MARKER;
  // CREATE_NEW leaves an existing marker untouched. The answer comes from the check below, so a
  // marker that was already there counts as success.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Clears what was read from, or derived from, the data folder. The machine folder, program folder
// and installation key do not depend on it and stay.
void Vizova_ForgetDataState(VizovaState &s)
{
  s.practiceFile.clear();
  s.settingsLoaded = false;
  memset(s.settings, 0, sizeof s.settings);
  memset(s.blocks, 0, sizeof s.blocks);
  memset(s.names, 0, sizeof s.names);
  s.currentPracticeKnown = false;
  s.currentPractice = 0;
  s.xrayRoot.clear();
  s.imageRoot.clear();
  s.documentRoot.clear();
  s.pdfFolder.clear();
}

void Vizova_SetDataDir(const char *dir)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  Vizova_ForgetDataState(s);
  // Marks the folder as known so that Vizova_DataDir does not look it up over this value. A null
  // `dir` therefore means no data folder, not a new search.
  s.dataDirKnown = true;
  s.dataDir = Vizova_WithBackslash(dir ? dir : "");
}

const char *Vizova_DataDir(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (!s.dataDirKnown) LookUpDataDir(s);
  return s.dataDir.empty() ? nullptr : s.dataDir.c_str();
}

void Vizova_Reset(const VizovaSources *sources)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  // Assigning a new state drops all caches at once; folders are looked up again on next use.
  s = VizovaState();
  if (sources) {
    // Passing sources without a registry key switches the registry lookup off, while passing no
    // sources at all keeps the defaults of a new state.
    s.useRegistry = sources->registryKey != nullptr;
    if (sources->registryKey) s.registryKey = sources->registryKey;
    if (sources->machineFolder) s.machineFolder = Vizova_WithBackslash(sources->machineFolder);
  }
}

const char *Vizova_ProgramDir(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (!s.programDirKnown) {
    s.programDirKnown = true;
    s.programDir = Vizova_Setting("ProgramDir");
    if (s.programDir.empty()) {
      char path[MAX_PATH] = "";
      DWORD n = GetModuleFileNameA(NULL, path, sizeof path);
      // A result equal to the buffer size means the path was cut, so it is not used.
      if (n > 0 && n < sizeof path) {
        char *slash = strrchr(path, '\\');
        // Cuts after the last separator and keeps it: "C:\App\x.exe" becomes "C:\App\".
        if (slash) slash[1] = 0;
        s.programDir = path;
      }
    }
    s.programDir = Vizova_WithBackslash(s.programDir);
  }
  return s.programDir.empty() ? nullptr : s.programDir.c_str();
}

/* A folder of the settings file, else `fallback` (both with "\"). */
static const char *SettingFolder(std::string &cache, const char *key, const std::string &fallback)
{
  // An empty cache means "not looked up yet", which is why storing a new root only has to clear
  // the cached text.
  if (cache.empty()) {
    cache = Vizova_WithBackslash(Vizova_Setting(key));
    if (cache.empty()) cache = fallback;
  }
  return cache.empty() ? nullptr : cache.c_str();
}

static std::string DataDirText(void)
{
  // Turns a null answer into an empty text, as a std::string must not be built from a null
  // pointer.
  const char *d = Vizova_DataDir();
  return d ? d : "";
}

const char *Vizova_XRayRoot(void)
{
  VizovaGuard guard(Vizova_Lock());
  return SettingFolder(Vizova_State().xrayRoot, "XRayDir", DataDirText());
}

const char *Vizova_ImageRoot(void)
{
  VizovaGuard guard(Vizova_Lock());
  return SettingFolder(Vizova_State().imageRoot, "ImageDir", DataDirText());
}

// With the data folder "D:\V\" and no settings, patient 42 gives "D:\V\DOCUMENTS\42\" and a null
// patient gives "D:\V\DOCUMENTS\PDF\". The folder is created on the way. The next call overwrites
// the answer, so callers must copy it to keep it.
const char *Vizova_DocumentFolder(const int32_t *patient)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  std::string data = DataDirText();
  const char *root = SettingFolder(s.documentRoot, "DocumentDir", data.empty() ? "" : data + "DOCUMENTS\\");
  if (!root) return nullptr;
  if (patient) {
    char number[16];
    snprintf(number, sizeof number, "%ld\\", (long)*patient);
    s.documentAnswer = std::string(root) + number;
  } else {
    s.documentAnswer = SettingFolder(s.pdfFolder, "PdfDir", std::string(root) + "PDF\\");
  }
  CreateFolderTree(s.documentAnswer);
  return s.documentAnswer.c_str();
}

const char *Vizova_UpdateText(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  const char *program = Vizova_ProgramDir();
  return SettingFolder(s.updateText, "UpdateDir", program ? std::string(program) + "UPDATE\\" : "");
}

namespace {
const char *g_libraryVersionForTest;
}

const char *Vizova_LibraryVersion(void) { return g_libraryVersionForTest ? g_libraryVersionForTest : "5.12.3"; }

void Vizova_SetLibraryVersionForTest(const char *version) { g_libraryVersionForTest = version; }

const char *Vizova_InstallationKey(void)
{
  VizovaGuard guard(Vizova_Lock());
  VizovaState &s = Vizova_State();
  if (s.installationKey.empty()) {
    s.installationKey = Vizova_Setting("InstallationKey");
    // The "0" also fills the cache, so an installation without a key reads the file only once.
    if (s.installationKey.empty()) s.installationKey = "0";
  }
  return s.installationKey.c_str();
}

/* Copies `file` into path when it fits. */
static int AnswerPath(const std::string &file, char *path, int size)
{
  // The terminator needs a place too: a path of 20 characters requires a size of 21. A path that
  // does not fit is refused, never cut.
  if (file.empty() || (int)file.size() >= size) return 0;
  memcpy(path, file.c_str(), file.size() + 1);
  return 1;
}

int Vizova_PracticeProfileFile(int practice, char *path, int size)
{
  if (!path || size <= 0) return 0;
  // Emptied before the checks, so a refused practice or missing data folder leaves an empty path
  // behind.
  path[0] = 0;
  bool all = practice == VIZOVA_PROFILE_ALL_PRACTICES;
  if (!all && (practice < 1 || practice > VIZOVA_MAX_PRACTICES)) return 0;
  const char *data = Vizova_DataDir();
  if (!data) return 0;
  char name[32];
  if (all) snprintf(name, sizeof name, "CABINETS.INI");
  else snprintf(name, sizeof name, "CABINET%d.INI", practice);
  return AnswerPath(std::string(data) + name, path, size);
}

int Vizova_ProfileFile(int selector, char *path, int size)
{
  if (!path || size <= 0) return 0;
  path[0] = 0;
  if (selector == VIZOVA_PROFILE_WORKSTATION) {
    // Writing a profile file does not create its folder, so the folder must exist before the
    // caller uses the path.
    CreateFolderTree(Vizova_MachineFolder());
    return AnswerPath(Vizova_MachineFolder() + "POSTE.INI", path, size);
  }
  if (selector == VIZOVA_PROFILE_PRINT) return AnswerPath(Vizova_MachineFolder() + "IMPRESSION.INI", path, size);
  // Any other selector is taken as a practice number, or as the value for all practices, and its
  // range is checked there.
  if (selector != VIZOVA_PROFILE_PROGRAM) return Vizova_PracticeProfileFile(selector, path, size);
  const char *data = Vizova_DataDir();
  return data ? AnswerPath(std::string(data) + "TALVO.INI", path, size) : 0;
}

int Vizova_InstallationName(char *out)
{
  if (!out) return 0;
  std::string name = Vizova_Setting("InstallationName");
  // Copies at most 31 characters and the terminator, so `out` must hold 32 bytes.
  lstrcpynA(out, name.c_str(), 32);
  return lstrlenA(out);
}
