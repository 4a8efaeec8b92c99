/* File-system and shell functions of the frame. */
#include "C/frame/FileSystem.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Scoped.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

int DirectoryExistsFromAttributes(DWORD attributes, DWORD lastError)
{
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  // A drive that answers "not ready" counts as an existing directory; every other failure counts
  // as absent.
  return lastError == ERROR_NOT_READY ? 1 : 0;
}

int DirectoryExists(const char *path)
{
  if (!path || !path[0]) return 0;
  DWORD attributes = GetFileAttributesA(path);
  // The last error means something only after a failed call, so it is read just then, before
  // another call can replace it.
  return DirectoryExistsFromAttributes(attributes, attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0);
}

// Opens the path and asks the system for the name behind the handle, which resolves links. The
// output is emptied first, so each later failure leaves an empty string.
int FinalPathName(const char *path, int folder, char *out, DWORD size)
{
  if (!out || size == 0) return 0;
  out[0] = 0;
  if (!path || !path[0]) return 0;
  /* Only its attributes and name are read; no writer or deleter is kept out. */
  ScopedHandle h(CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                             OPEN_EXISTING, folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL, NULL));
  BY_HANDLE_FILE_INFORMATION info;
  // Both sides are reduced to booleans, so a file where a folder was asked for, or the reverse, is
  // refused.
  if (!h.Valid() || !GetFileInformationByHandle(h.Get(), &info) ||
      ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != (folder != 0))
    return 0;
  char name[1024];
  DWORD n = GetFinalPathNameByHandleA(h.Get(), name, sizeof name, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // When the buffer is too small the call answers the size it needs, so a result at or above the
  // buffer's size is a failure too.
  if (n == 0 || n >= sizeof name) return 0;
  const char *from = name;
  std::string unc;
  // The longer prefix is tested first because it also begins with the shorter one.
  // \\?\UNC\server\share becomes \\server\share, and \\?\C:\A becomes C:\A.
  if (strncmp(name, "\\\\?\\UNC\\", 8) == 0) {
    unc = std::string("\\\\") + (name + 8);
    from = unc.c_str();
  } else if (strncmp(name, "\\\\?\\", 4) == 0) {
    from = name + 4;
  }
  if (strlen(from) >= size) return 0;
  strcpy(out, from);
  return 1;
}

int CreateFolder(const char *path) { return path && CreateDirectoryA(path, NULL) ? 1 : 0; }

int CreateFolderTree(const char *path)
{
  if (!path || !path[0]) return 0;
  std::string p = path;
  while (p.size() > 3 && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  DWORD a = GetFileAttributesA(p.c_str());
  if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  size_t cut = p.find_last_of("\\/");
  // Parents are made first, by recursion that stops below a drive or a leading double backslash.
  // For C:\A\B the cut is at 4, so C:\A is handled first; there the character before the cut is
  // the colon, and the folder is created directly.
  if (cut != std::string::npos && cut > 0 && p[cut - 1] != ':' && !(cut == 1 && p[0] == '\\')) {
    if (!CreateFolderTree(p.substr(0, cut).c_str())) return 0;
  }
  if (CreateDirectoryA(p.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS) {
    // "Already exists" is also the answer when a plain file bears the name, so the attributes
    // decide.
    a = GetFileAttributesA(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
  }
  return 0;
}

int GetDiskFreeBytes(const char *folder, uint64_t *freeBytes)
{
  if (freeBytes) *freeBytes = 0;
  ULARGE_INTEGER available;
  // The figure is what the calling user may still use, which a quota can make smaller than the
  // disk's free space.
  if (!folder || !freeBytes || !GetDiskFreeSpaceExA(folder, &available, NULL, NULL)) return 0;
  *freeBytes = available.QuadPart;
  return 1;
}

void SetByteSizeText(HWND dialog, int item, uint64_t size)
{
  char text[32] = "";
  StrFormatByteSize64A((LONGLONG)size, text, sizeof text);
  Zeruda_SetItemTextLen(dialog, item, text, (int)strlen(text));
}

int SystemFileExists(const char *fileName)
{
  if (!fileName) return 0;
  char folder[MAX_PATH];
  UINT n = GetSystemDirectoryA(folder, sizeof folder);
  if (n == 0 || n >= sizeof folder) return 0;
  std::string path = folder;
  if (path.back() != '\\') path += '\\';
  return Vizova_FileExists((path + fileName).c_str());
}

// A command starting with a quote gives the text up to the closing one; otherwise the program is
// what precedes the first quote, less trailing spaces: C:\B\b.exe "%1" gives C:\B\b.exe.
int BrowserProgramFromCommand(const char *command, char *out, int size)
{
  if (!command || !out || size <= 0) return 0;
  out[0] = 0;
  std::string program;
  if (command[0] == '"') {
    const char *close = strchr(command + 1, '"');
    program = close ? std::string(command + 1, close) : std::string(command + 1);
  } else {
    const char *quote = strchr(command, '"');
    program = quote ? std::string(command, quote) : std::string(command);
    while (!program.empty() && program.back() == ' ') program.pop_back();
  }
  if (program.empty() || (int)program.size() >= size) return 0;
  memcpy(out, program.c_str(), program.size() + 1);
  return 1;
}

int BuildBrowserCommandLine(const char *program, const char *address, char *out, int size)
{
  if (!program || !address || !out || size <= 0) return 0;
  std::string line = "\"";
  line += program;
  line += "\" \"";
  // A quote inside the address would end the quoted argument early, so it is written in its
  // URL-escaped form.
  for (const char *p = address; *p; p++) {
    if (*p == '"') line += "%22";
    else line += *p;
  }
  line += '"';
  if ((int)line.size() >= size) {
    out[0] = 0;
    return 0;
  }
  memcpy(out, line.c_str(), line.size() + 1);
  return 1;
}

INT_PTR OpenDocumentOrUrl(const char *target, int show)
{
  if (!target || !target[0]) return 0;
  // ShellExecute reports success by a value above 32. Otherwise the registered http command is
  // started directly, and if that fails too the caller gets the shell's own error code.
  INT_PTR shell = (INT_PTR)ShellExecuteA(NULL, "open", target, NULL, NULL, show);
  if (shell > 32) return shell;

  char command[260] = "";
  LONG len = sizeof command;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", command, &len) != ERROR_SUCCESS) return shell;
  command[sizeof command - 1] = 0;
  char program[260], line[520];
  if (!BrowserProgramFromCommand(command, program, sizeof program) ||
      !BuildBrowserCommandLine(program, target, line, sizeof line))
    return shell;

  STARTUPINFOA si;
  memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = (WORD)show;
  PROCESS_INFORMATION pi;
  if (!CreateProcessA(program, line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return shell;
  // Closing the handles does not end the browser; it only gives up this process's references to
  // it.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // The smallest value that reads as success under ShellExecute's convention.
  return 33;
}

// The path buffer must hold MAX_PATH characters; it is left untouched when the user cancels or the
// choice has no file-system path.
int BrowseForFolder(HWND owner, const char *title, char *path)
{
  if (!path) return 0;
  // The new dialog style needs COM initialised on this thread.
  HRESULT com = CoInitialize(NULL);
  BROWSEINFOA bi;
  memset(&bi, 0, sizeof bi);
  bi.hwndOwner = owner;
  bi.lpszTitle = title;
  bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_EDITBOX | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
  int chosen = 0;
  LPITEMIDLIST list = SHBrowseForFolderA(&bi);
  if (list) {
    char folder[MAX_PATH] = "";
    if (SHGetPathFromIDListA(list, folder)) {
      lstrcpynA(path, folder, MAX_PATH);
      chosen = 1;
    }
    // The item list belongs to the caller and is freed whether or not it gave a path.
    CoTaskMemFree(list);
  }
  // Only a successful CoInitialize is balanced, and that includes the answer that COM was already
  // initialised on this thread.
  if (SUCCEEDED(com)) CoUninitialize();
  return chosen;
}

int GetScreenDpiX(void)
{
  HDC screen = GetDC(NULL);
  // Without a screen context the answer is 96, the standard Windows density.
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(NULL, screen);
  return dpi;
}
