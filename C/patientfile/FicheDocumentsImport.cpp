/* The imported documents' files: importing one (never over another file,
 * its times kept, noted in the care history), deleting one, opening one in
 * the letters module or through the shell, and the empty folders removed
 * before another patient is made current.
 *
 * A document opens with the shell's default verb, never elevated; a file
 * whose type the shell would run as a program is not started from the form
 * (an imported or dropped file could be anything). */
#include "C/patientfile/FicheDocuments.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Clock.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/frame/StartProcess.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"

namespace {

enum { kMessageCourrier = 24319, kPauseMs = 1500, kMaxSuffixe = 999 };

// A folder of that name counts as existing too, since only the attributes are asked for.
int Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The loaded format must take its string before its number; a format without a number simply
// ignores n. A string that cannot be loaded gives an empty text.
std::string Formatted(UINT id, const char *a, int n = 0)
{
  char format[400] = "", text[1200];
  LoadResString(id, format, sizeof format);
  snprintf(text, sizeof text, format, a ? a : "", n);
  return text;
}

INT_PTR DefaultShellOpen(const char *verb, const char *file, const char *folder, int show)
{
  return (INT_PTR)ShellExecuteA(NULL, verb, file, NULL, folder, show);
}
int DefaultStart(const char *line) { return StartProcess(line, NULL); }

// These two pointers are never null: SetDocumentShellForTest puts the defaults back for a null
// argument, so callers use them without a test.
DocumentShellOpenFn g_shellOpen = DefaultShellOpen;
DocumentStartFn g_start = DefaultStart;

typedef int(WINAPI *Cour32OuvreFn)(HWND, int, const char *, int);

}  // namespace

INT_PTR DocumentShellOpen(const char *verb, const char *file, const char *folder, int show)
{
  return g_shellOpen(verb, file, folder, show);
}

void SetDocumentShellForTest(DocumentShellOpenFn open, DocumentStartFn start)
{
  g_shellOpen = open ? open : DefaultShellOpen;
  g_start = start ? start : DefaultStart;
}

// The caller's buffer must hold MAX_PATH characters, as it serves both as the initial file name
// and as the result.
void AskImportDocument(HWND owner, char *path)
{
  if (!path) return;
  lstrcpyA(path, "*.*");
  char title[128] = "";
  LoadResString(IDS_DOC_IMPORTER_TITRE, title, sizeof title);
  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = "*.*\0*.*\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = "C:";
  ofn.lpstrTitle = title;
  // OFN_NOCHANGEDIR keeps the program's current directory when the user browses elsewhere. Only
  // the folder must exist, so a typed name without a file can come back; the copy then fails and
  // ImportDocumentFile reports it.
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) path[0] = 0;
}

// The folder must end with a backslash because the name is appended directly. The number goes
// before the last dot: with "scan.v2.pdf" taken, the answer is "scan.v2_1.pdf", then
// "scan.v2_2.pdf"; "README" gives "README_1". The name is only free at the moment of the test,
// nothing reserves it.
std::string ImportTargetName(const char *dossier, const char *nom)
{
  const std::string d = dossier ? dossier : "", n = nom ? nom : "";
  if (!Exists(d + n)) return n;
  const size_t dot = n.find_last_of('.');
  const std::string base = dot == std::string::npos ? n : n.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : n.substr(dot);
  for (int i = 1; i <= kMaxSuffixe; i++) {
    char candidate[MAX_PATH];
    snprintf(candidate, sizeof candidate, "%s_%d%s", base.c_str(), i, ext.c_str());
    if (!Exists(d + candidate)) return candidate;
  }
  return "";
}

// Any failure answers 0 and leaves the target's content alone; ImportDocumentFile ignores the
// answer, so a copy whose times could not be set still counts as imported.
int CopyFileTimes(const char *source, const char *target)
{
  ScopedHandle from(CreateFileA(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, NULL));
  if (!from.Valid()) return 0;
  FILETIME created, accessed, written;
  if (!GetFileTime(from.Get(), &created, &accessed, &written)) return 0;
  // Attribute access is enough for SetFileTime, so the content is not opened for writing.
  ScopedHandle to(CreateFileA(target, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL));
  return to.Valid() && SetFileTime(to.Get(), &created, &accessed, &written) ? 1 : 0;
}

int ImportDocumentFile(HWND owner, const char *source, char *copie)
{
  if (copie) copie[0] = 0;
  const char *dossier = GetFicheDocumentsState()->dossierDocuments;
  if (!source || !source[0] || !dossier[0]) return 0;
  const char *slash = strrchr(source, '\\');
  // A source without a backslash is taken whole as the name.
  const char *nom = slash ? slash + 1 : source;
  /* A name another workstation takes meanwhile makes the copy fail: the
   * next free name is tried, never an existing file overwritten. */
  for (int tries = 0; tries <= kMaxSuffixe + 1; tries++) {
    const std::string cible = ImportTargetName(dossier, nom);
    if (cible.empty()) {
      MessageTexte(owner, Formatted(IDS_DOC_NOMS_PRIS, source).c_str(), MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    const std::string path = std::string(dossier) + cible;
    // TRUE makes CopyFileA fail on an existing target. This is the real protection against
    // overwriting, since another workstation can create the file after ImportTargetName looked.
    if (!CopyFileA(source, path.c_str(), TRUE)) {
      const DWORD e = GetLastError();
      // Only a name collision is worth another round; any other error, such as a full disk or a
      // missing source, would come back and ends the import.
      if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) continue;
      LOG(WARNING) << "ImportDocumentFile : " << source << " not copied, error " << e;
      MessageTexte(owner, Formatted(IDS_DOC_COPIE_IMPOSSIBLE, source, (int)e).c_str(), MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    CopyFileTimes(source, path.c_str());
    if (copie) lstrcpynA(copie, path.c_str(), MAX_PATH);
    // The note carries the name actually used, suffix included. When it cannot be written the user
    // is told, but the copied file stays and the import answers 1.
    if (!WriteFicheNote(owner, IDS_NOTE_DOCUMENT, "\r\n[DOC]", cible.c_str(), "[FIN DOC]"))
      MessageTexteId(owner, IDS_NOTE_NON_ECRITE, MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  // Reached only when every one of the 1001 rounds lost its name to a collision.
  MessageTexte(owner, Formatted(IDS_DOC_NOMS_PRIS, source).c_str(), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

// "No" is the default button, so a stray Enter deletes nothing. A failed deletion is logged and
// answers 0, the same as a refusal, without a message to the user.
int ConfirmDeleteDocument(HWND owner, const char *path)
{
  if (!path || !path[0]) return 0;
  if (MessageTexte(owner, Formatted(IDS_DOC_CONFIRME_EFFACEMENT, path).c_str(),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return 0;
  if (!DeleteFileA(path)) {
    LOG(WARNING) << "ConfirmDeleteDocument : " << path << " not deleted, error " << GetLastError();
    return 0;
  }
  return 1;
}

int IsWriteDocument(const char *path)
{
  ScopedHandle f(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL));
  if (!f.Valid()) return 0;
  uint8_t b[2];
  DWORD n = 0;
  if (!ReadFile(f.Get(), b, 2, &n, NULL) || n != 2) return 0;
  // The word is stored low byte first: a file starting with the bytes 31 BE gives 0x31 + 0xBE00 =
  // 0xBE31. A file shorter than two bytes has already answered 0.
  const unsigned word = b[0] | b[1] << 8;
  return word == 0xBE31 || word == 0xBE32;
}

// A letters window already open receives the path; otherwise COUR32.DLL is loaded for the duration
// of one call. Without the DLL or its ordinal 1, nothing opens and no message appears.
void OpenLetter(const char *path)
{
  if (HWND courrier = FindWindowA("COURRIER", NULL)) {
    BringWindowToTop(courrier);
    ShowWindow(courrier, IsIconic(courrier) ? SW_RESTORE : SW_SHOW);
    // SendMessageA returns once the window has handled the message, so path needs to stay valid
    // only until then; the pause and the focus come after.
    SendMessageA(courrier, kMessageCourrier, 0, (LPARAM)path);
    ClockSleep(kPauseMs);
    SetFocus(courrier);
    return;
  }
  HMODULE lib = LoadLibraryA("COUR32.DLL");
  if (!lib) return;
  if (Cour32OuvreFn ouvre = (Cour32OuvreFn)(void *)GetProcAddress(lib, MAKEINTRESOURCEA(1))) ouvre(0, 0, path, 5);
  FreeLibrary(lib);
}

// Only the last extension counts, in any case: "letter.pdf.EXE" is a program, "setup.exe.pdf" is
// not.
int IsProgramFile(const char *path)
{
  static const char *const kProgrammes[] = {".exe", ".com", ".bat", ".cmd", ".scr", ".pif", ".msi", ".msp",
                                            ".vbs", ".vbe", ".js",  ".jse", ".wsf", ".wsh", ".ps1", ".hta",
                                            ".cpl", ".reg", ".lnk", ".jar", ".scf", ".inf", ".url"};
  const char *dot = path ? strrchr(path, '.') : NULL;
  // A backslash after the last dot means the dot belongs to a folder: "C:\a.b\file" has no
  // extension.
  if (!dot || strchr(dot, '\\')) return 0;
  for (const char *e : kProgrammes)
    if (lstrcmpiA(dot, e) == 0) return 1;
  return 0;
}

// The order matters: a Write document is recognised by its content and goes to the letters module
// whatever its extension, and the program test comes before both the shell and the explorer
// fallback, so neither receives a refused type.
void OpenDocument(HWND page, const char *path)
{
  if (!path || !path[0] || !Vizova_FileExists(path)) return;
  if (IsWriteDocument(path)) {
    OpenLetter(path);
    return;
  }
  Vizova_PrepareDocument();
  Vizova_SetParameter(999, "2");
  Vizova_SetParameter(999, "2");
  if (IsProgramFile(path)) {
    MessageTexte(page, Formatted(IDS_DOC_PROGRAMME, path).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string folder = path;
  const size_t cut = folder.find_last_of('\\');
  // The cut keeps the backslash: "D:\docs\a.pdf" gives "D:\docs\". A path without one passes a
  // null folder to the shell.
  folder = cut == std::string::npos ? "" : folder.substr(0, cut + 1);
  // ShellExecute answers a value above 32 on success; lower values are errors and lead to the
  // explorer attempt.
  if (g_shellOpen(NULL, path, folder.empty() ? NULL : folder.c_str(), SW_SHOWNORMAL) > 32) return;
  char line[MAX_PATH + 32];
  // The quotes keep a path with spaces as one argument.
  snprintf(line, sizeof line, "explorer \"%s\"", path);
  if (g_start(line)) return;
  const int e = (int)GetLastError();
  MessageTexte(page, Formatted(IDS_DOC_OUVERTURE_IMPOSSIBLE, path, e).c_str(),
               MB_OK | MB_ICONINFORMATION);
}

// RemoveDirectoryA refuses a folder that still holds something, so no content test is needed and
// its failure is ignored. The paths come from the shared state, which must still name the patient
// being left.
void RemoveEmptyDocFolders(void)
{
  FicheDocumentsState *st = GetFicheDocumentsState();
  if (st->dossierScan[0]) RemoveDirectoryA(st->dossierScan);
  if (st->dossierDocuments[0]) {
    std::string d = st->dossierDocuments;
    if (!d.empty() && d.back() == '\\') d.pop_back();
    RemoveDirectoryA(d.c_str());
  }
}
