/* The external 3D viewers: "X3DViewer.ini" beside the program names up to
 * five viewers (sections), each with its program, its argument ("%KPFolder%"
 * the exam's folder) and optionally a folder the series is copied into. */
#include "C/imaging/store/Exams3D.h"

#include "C/frame/FileSystem.h"
#include "maker/qx_msgex/qx_msgex.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Starts an outside 3D viewer on an exam's folder, as the settings file describes it.
// OpenX3DViewer copies the series first when the viewer names an export folder, then has
// GetX3DViewerCommandLine build the line from the viewer's command and parameters, and starts it.
// Each key is looked up through GetX3DViewer, which turns a viewer's number into its section name.
// The Windows folder queries go through the g_seam table, so that SetX3DViewerSeam can replace
// them. The file is opened anew for each key, so a change to it counts from the next call.
int SystemProgramFolder(int csidl, char *out)
{
  return SUCCEEDED(SHGetFolderPathA(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, out)) ? 1 : 0;
}

// IsWow64Process is looked up at run time, so the program still loads where kernel32 lacks it; the
// answer is then 0.
int SystemIsWow64(void)
{
  typedef BOOL(WINAPI * IsWow64Fn)(HANDLE, PBOOL);
  HMODULE kernel = GetModuleHandleA("kernel32");
  IsWow64Fn fn = kernel ? (IsWow64Fn)(void *)GetProcAddress(kernel, "IsWow64Process") : NULL;
  BOOL wow = FALSE;
  return fn && fn(GetCurrentProcess(), &wow) && wow ? 1 : 0;
}

int SystemProgramFilesDir64(char *out, int size)
{
  HKEY key;
  // KEY_WOW64_64KEY opens the 64-bit view of the registry. Without it a 32-bit process would be
  // redirected and read the x86 folder.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS)
    return 0;
  DWORD type = 0, bytes = (DWORD)size;
  LONG r = RegQueryValueExA(key, "ProgramFilesDir", NULL, &type, (BYTE *)out, &bytes);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || bytes == 0) return 0;
  out[size - 1] = 0;
  return 1;
}

const X3DViewerSeam kSystem = {SystemProgramFolder, SystemIsWow64, SystemProgramFilesDir64};
// The table in use. It must stay complete, because its entries are called without a null test.
X3DViewerSeam g_seam = kSystem;

/* The settings file's path; false when it is absent. */
bool IniPath(char *path)
{
  if (!GetModuleFileNameA(NULL, path, MAX_PATH)) return false;
  PathRemoveFileSpecA(path);
  return PathAppendA(path, "X3DViewer.ini") && PathFileExistsA(path);
}

/* Key `key` of viewer `index`'s section; 1 when it holds text. */
int ViewerKey(int index, const char *key, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  char path[MAX_PATH], section[256];
  // GetX3DViewer also answers 0 for a viewer that exists but is not selected. The section name
  // tells the two apart: only an empty one means there is no such viewer.
  if (!GetX3DViewer(section, sizeof section, index) && !section[0]) return 0;
  if (!IniPath(path)) return 0;
  return GetPrivateProfileStringA(section, key, "", out, (DWORD)size, path) > 0 ? 1 : 0;
}

// Replaces the first occurrence only; a macro written twice keeps its second copy.
bool ReplaceFirst(std::string &text, const char *macro, const char *value)
{
  size_t at = text.find(macro);
  if (at == std::string::npos) return false;
  text.replace(at, strlen(macro), value);
  return true;
}

/* The first "*.dcm" of `folder` (with its trailing backslash); "" when none. */
std::string FirstDicom(const std::string &folder)
{
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "*.dcm").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return "";
  FindClose(h);
  return found.cFileName;
}

std::string WithSlash(const char *folder)
{
  std::string s = folder ? folder : "";
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

/* The series into `target`: its former files deleted (or the folder made),
 * then every "*.dcm" of `source` copied. False when none was found or a copy failed. */
bool CopySeries(const char *source, const char *target)
{
  std::string to = WithSlash(target), from = WithSlash(source);
  if (DirectoryExists(target)) {
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((to + "*.*").c_str(), &f);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        // Every plain file goes, whatever its extension, while subfolders stay.
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((to + f.cFileName).c_str());
      } while (FindNextFileA(h, &f));
      FindClose(h);
    }
  } else if (!CreateFolderTree(target)) {
    return false;
  }
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((from + "*.dcm").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    // FALSE lets a copy overwrite a file of the same name. The first failure ends the loop, and
    // the files copied until then stay in the target.
    if (!CopyFileA((from + f.cFileName).c_str(), (to + f.cFileName).c_str(), FALSE)) ok = false;
  } while (ok && FindNextFileA(h, &f));
  FindClose(h);
  return ok;
}

}  // namespace

void SetX3DViewerSeam(const X3DViewerSeam *seam)
{
  // Starting from the system's table drops earlier replacements, so entries left null in `seam`
  // fall back to the system and not to the previous seam.
  g_seam = kSystem;
  if (!seam) return;
  if (seam->programFolder) g_seam.programFolder = seam->programFolder;
  if (seam->isWow64) g_seam.isWow64 = seam->isWow64;
  if (seam->programFilesDir64) g_seam.programFilesDir64 = seam->programFilesDir64;
}

int GetX3DViewer(char *name, int size, int index)
{
  if (name && size > 0) name[0] = 0;
  char path[MAX_PATH];
  if (!name || size <= 0 || !IniPath(path)) return 0;
  // With Selected=2 and Viewer2=Foo, the old key is removed and Selected=1 is written under [Foo].
  // This happens on the first call for any index, and later calls find 0 here and skip it.
  int former = (int)GetPrivateProfileIntA("X3DViewer", "Selected", 0, path);
  if (former > 0) {
    /* The former single choice becomes the chosen viewer's own key; its
     * section name is read whole. */
    WritePrivateProfileStringA("X3DViewer", "Selected", NULL, path);
    char key[16], section[256] = "";
    snprintf(key, sizeof key, "Viewer%i", former);
    if (GetPrivateProfileStringA("X3DViewer", key, "", section, sizeof section, path) > 0)
      WritePrivateProfileStringA(section, "Selected", "1", path);
  }
  char key[16];
  snprintf(key, sizeof key, "Viewer%i", index);
  if (GetPrivateProfileStringA("X3DViewer", key, "", name, (DWORD)size, path) == 0) return 0;
  // The answer is the selection alone; `name` is already filled, even when this gives 0.
  return GetPrivateProfileIntA(name, "Selected", 0, path) != 0;
}

int GetX3DViewerParams(char *out, int size, int index) { return ViewerKey(index, "Params", out, size); }
int GetX3DViewerExportFolder(char *out, int size, int index) { return ViewerKey(index, "ExportFolder", out, size); }

int GetX3DViewerCommand(char *out, int size, int index)
{
  char command[260];
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!ViewerKey(index, "Command", command, sizeof command) || !command[0]) return 0;
  std::string text = command;
  char folder[MAX_PATH] = "";
  // The two macros cannot be confused: "%ProgramFiles%" ends in a percent sign where this one goes
  // on with X86, so the order of the two tests does not matter.
  if (text.find("%ProgramFilesX86%") != std::string::npos) {
    // A system without a separate x86 folder fails the first query, and the plain program folder
    // is taken.
    if (!g_seam.programFolder(CSIDL_PROGRAM_FILESX86, folder) && !g_seam.programFolder(CSIDL_PROGRAM_FILES, folder)) return 0;
    ReplaceFirst(text, "%ProgramFilesX86%", folder);
  }
  if (text.find("%ProgramFiles%") != std::string::npos) {
    // In a 32-bit process on 64-bit Windows the shell answers the x86 folder for
    // CSIDL_PROGRAM_FILES, so the 64-bit one is read from the registry.
    int found = g_seam.isWow64() ? g_seam.programFilesDir64(folder, sizeof folder) : g_seam.programFolder(CSIDL_PROGRAM_FILES, folder);
    if (!found) return 0;
    ReplaceFirst(text, "%ProgramFiles%", folder);
  }
  lstrcpynA(out, text.c_str(), size);
  return 1;
}

int GetX3DViewerCommandLine(const char *folder, int index, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  char command[1024], params[1040];
  if (!GetX3DViewerCommand(command, sizeof command, index)) return 0;
  // The answer is not tested: without parameters the buffer is an empty string and the argument
  // starts out empty.
  GetX3DViewerParams(params, sizeof params, index);
  std::string argument = params;
  ReplaceFirst(argument, "%KPFolder%", folder ? folder : "");
  DWORD attributes = GetFileAttributesA(argument.c_str());
  // An argument naming an existing file is kept. Otherwise the part after the last backslash is
  // dropped and the first "*.dcm" beside it is taken: with C:\E\x.dcm absent and C:\E\1.dcm
  // present, the argument becomes C:\E\1.dcm. A folder must therefore end in a backslash to be
  // searched itself.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], where[_MAX_PATH];
    if (_splitpath_s(argument.c_str(), drive, sizeof drive, dir, sizeof dir, NULL, 0, NULL, 0) != 0) return 0;
    if (_makepath_s(where, sizeof where, drive, dir, NULL, NULL) != 0) return 0;
    std::string first = FirstDicom(where);
    if (first.empty()) return 0;
    argument = std::string(where) + first;
  }
  /* The program quoted: unquoted, a path with blanks would start another program first. */
  std::string program = command;
  if (program.empty() || program[0] != '"') program = "\"" + program + "\"";
  std::string line = program + " \"" + argument + "\"";
  // Equal length is refused too, since the terminating zero needs a byte. A line that does not fit
  // is given up, not cut.
  if ((int)line.size() >= size) return 0;
  strcpy(out, line.c_str());
  return 1;
}

int OpenX3DViewer(const char *examFolder, int viewer)
{
  char exportFolder[260];
  std::string folder = examFolder ? examFolder : "";
  if (GetX3DViewerExportFolder(exportFolder, sizeof exportFolder, viewer) && exportFolder[0]) {
    if (!CopySeries(folder.c_str(), exportFolder)) return 0;
    // From here "%KPFolder%" stands for the copy, so the viewer opens the exported files and not
    // the exam's own.
    folder = exportFolder;
  }
  char line[2400];
  if (!GetX3DViewerCommandLine(folder.c_str(), viewer, line, sizeof line)) return 0;
  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  PROCESS_INFORMATION pi;
  if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, CREATE_DEFAULT_ERROR_MODE, NULL, NULL, &si, &pi)) {
    char text[2600];
    snprintf(text, sizeof text, "3D Viewer not found:\n%s", line);
    QxMsg_Box(NULL, text, NULL, MB_OK, 0);
    return 0;
  }
  // Closing the handles does not end the viewer; it runs on by itself and nothing waits for it.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 1;
}
