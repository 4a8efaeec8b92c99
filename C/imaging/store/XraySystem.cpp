/* What the device configuration reads and writes of the machine: the seam
 * of the Windows and system folders and of the restart, the device
 * settings file's header, the RVG PC card's System.ini lines, the presence
 * checks of the device software and the two filter switches. */
#include "C/imaging/store/XrayDeviceConfig.h"

#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/imaging/store/VistaScan.h"
#include "C/imaging/store/XrayDevices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {
// An empty folder or a NULL restart means the machine's own, so a default Platform changes
// nothing.
struct Platform {
  std::string windowsDir, systemDir;
  int (*restart)(void) = NULL;
};
Platform &ThePlatform()
{
  static Platform p;
  return p;
}
/* The whole file; "" when it cannot be read. */
std::string ReadFileText(const char *path)
{
  std::string out;
  // Sharing for reading and writing lets the file be read while another program has it open for
  // writing.
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, NULL) && n) out.append(buf, n);
  CloseHandle(h);
  return out;
}
}  // namespace

std::string WithBackslash(std::string s)
{
  // An empty folder stays empty, since a lone backslash would name the root of the current drive.
  // "C:\WINDOWS" becomes "C:\WINDOWS\".
  if (!s.empty() && s.back() != '\\') s += '\\';
  return s;
}

void SetXrayPlatform(const XrayPlatform *p)
{
  Platform &t = ThePlatform();
  // Reset first, so NULL brings the machine's folders and restart back, and a field left NULL
  // keeps nothing from an earlier call.
  t = Platform();
  if (!p) return;
  if (p->windowsDir) t.windowsDir = WithBackslash(p->windowsDir);
  if (p->systemDir) t.systemDir = WithBackslash(p->systemDir);
  t.restart = p->restart;
}

/* The seam's folder, else the machine's (`get`: GetWindowsDirectoryA, GetSystemDirectoryA). */
static const char *SeamedFolder(const std::string &seamed, UINT(WINAPI *get)(LPSTR, UINT), std::string &out)
{
  // The caller's string is refilled on each call and the answer points into it, so the pointer
  // holds only until the next call that uses the same string.
  out = seamed;
  if (out.empty()) {
    char buf[MAX_PATH] = {};
    get(buf, sizeof buf);
    out = WithBackslash(buf);
  }
  return out.c_str();
}

const char *XrayWindowsDir(void)
{
  // One string per thread, apart from that of XraySystemDir: both answers can be held at once, but
  // a caller who keeps one across further calls must copy it.
  static thread_local std::string dir;
  return SeamedFolder(ThePlatform().windowsDir, GetWindowsDirectoryA, dir);
}

const char *XraySystemDir(void)
{
  static thread_local std::string dir;
  return SeamedFolder(ThePlatform().systemDir, GetSystemDirectoryA, dir);
}

/* The restart question 242 asks for: a reboot for a minor reconfiguration. */
int RestartForXrayConfig(void)
{
  // A restart function set through the seam replaces the reboot, and its answer is passed on.
  // Otherwise 1 means only that Windows accepted the request, not that it has shut down.
  if (ThePlatform().restart) return ThePlatform().restart();
  return ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_OPERATINGSYSTEM | SHTDN_REASON_MINOR_RECONFIG) ? 1 : 0;
}

/* `path` replaced by `content` through a complete copy written to `copy`
 * first: 1 replaced; 0 the copy was not written whole (a failed close
 * counting as such when `closeCounts`) or not moved, and is deleted; -1 the
 * copy could not be created. */
static int ReplaceThroughCopy(const char *path, const std::string &copy, const std::string &content, bool closeCounts)
{
  // CREATE_ALWAYS overwrites a copy left by an earlier run.
  HANDLE h = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return -1;
  DWORD written = 0;
  // The written length is compared as well, since a short write must not replace the good file.
  BOOL ok = WriteFile(h, content.data(), (DWORD)content.size(), &written, NULL) && written == content.size();
  // Closed before the move, because a file opened without sharing cannot be renamed while its
  // handle is open.
  BOOL closed = CloseHandle(h);
  if (closeCounts) ok = closed && ok;
  if (!ok || !MoveFileExA(copy.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(copy.c_str());
    return 0;
  }
  return 1;
}

int EnsureRadiosHeader(const char *path, int create)
{
  if (!path) return 0;
  // A missing file is made only when `create` is set. It is empty then, so the length test below
  // still answers 0.
  if (!Vizova_FileExists(path)) {
    if (!create) return 0;
    // CREATE_NEW fails if the file has appeared since the test, so existing content is not
    // emptied.
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(h);
  }
  std::string content = ReadFileText(path);
  // The header alone has 8 characters and answers 0; with a line end after it, as in "[Radios]"
  // and CR LF, the file has 10 and passes.
  if (content.size() < 9) return 0;
  if (content.compare(0, 8, "[Radios]") == 0) return 1;
  /* the header in front of the whole former content, through a complete copy */
  return ReplaceThroughCopy(path, std::string(path) + "~", "[Radios]\r\n" + content, false) == 1 ? 1 : 0;
}

static std::string Upper(std::string s)
{
  // The cast is needed because toupper is undefined for the negative values that accented letters
  // have in a signed char.
  for (char &c : s) c = (char)toupper((unsigned char)c);
  return s;
}

// Works in two steps, the DMA buffer size and then the driver's device line. The answer is 1 when
// at least one of them was written, 0 when nothing was.
int InstallRvgPcSystemIni(void)
{
  std::string ini = std::string(XrayWindowsDir()) + "System.ini";
  int wrote = 0;
  // A missing entry reads as 0 and is written too; a larger value such as 256 is kept.
  if (GetPrivateProfileIntA("386Enh", "DMABUFFERSIZE", 0, ini.c_str()) < 192) {
    wrote = WritePrivateProfileStringA("386Enh", "DMABUFFERSIZE", "192", ini.c_str()) ? 1 : 0;
    // Three NULLs flush the profile cache, so that the file read below as plain text holds the
    // value just written.
    WritePrivateProfileStringA(NULL, NULL, NULL, ini.c_str());
  }
  std::string program = Vizova_ProgramDir() ? Vizova_ProgramDir() : "";
  // In upper case, as the lines compared with it are, so the case of an existing entry does not
  // matter.
  std::string device = Upper(WithBackslash(program) + "VRVGPC.386");

  std::string text = ReadFileText(ini.c_str());
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The CR is taken off here because each line gets CR LF again when the text is rebuilt, which
    // also evens out mixed line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  // When one of the lines already names the driver, the file is not rewritten and no second device
  // line is added. Only the first 160 characters of a line are searched.
  for (const std::string &l : lines)
    if (Upper(l.substr(0, 160)).find(device) != std::string::npos) return wrote;

  // The copy lies beside the original as "System.in~", so the final move stays within one folder.
  std::string copy = ini.substr(0, ini.size() - 1) + "~";
  std::string out;
  for (const std::string &l : lines) {
    out += l + "\r\n";
    // The device line goes directly below the section header. The first step has found or written
    // an entry in that section, so it normally exists by now.
    if (Upper(l).compare(0, 8, "[386ENH]") == 0) out += "device=" + device + "\r\n";
  }
  /* System.ini is replaced only by a complete copy */
  int replaced = ReplaceThroughCopy(ini.c_str(), copy, out, true);
  if (replaced == 0) LOG(WARNING) << "InstallRvgPcSystemIni : " << ini << " left as it was";
  // When the replacement did not succeed, the answer still reports the buffer size written in the
  // first step.
  return replaced == 1 ? 1 : wrote;
}

/* ---- presence of the device software ---- */

bool IsSidexisInstalled(void)
{
  // The second path has no drive letter and so is looked for on the current drive.
  if (Vizova_FileExists("C:\\SIDEXIS\\SIDEXIS.EXE") || Vizova_FileExists("\\SIDEXIS\\SIDEXIS.EXE")) return true;
  HKEY key;
  // The key is opened only to learn whether it exists; no value is read from it.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Sirona\\SIDEXIS4", 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool IsDxisInstalled(void) { return Vizova_FileExists("\\DXIS95\\DXIS.EXE") && Vizova_WindowsVersion() > 394; }

bool PanoDriverExists(void) { return Vizova_FileExists((std::string(XraySystemDir()) + "ETRIX32.dll").c_str()); }
bool Pano3DDriverExists(void) { return Vizova_FileExists((std::string(XraySystemDir()) + "VazOv3E.dll").c_str()); }

static HMODULE LoadSystemLibrary(const char *name)
{
  std::string path = std::string(XraySystemDir()) + name;
  // A missing file answers NULL without a load attempt. The full path keeps Windows from searching
  // other folders for a library of that name.
  if (!Vizova_FileExists(path.c_str())) return NULL;
  HMODULE m = LoadLibraryA(path.c_str());
  if (!m) m = LoadLibraryA(path.c_str());   /* a device library that is still starting up answers the second time */
  return m;
}

HMODULE LoadPanoDriver(void) { return LoadSystemLibrary("ETRIX32.dll"); }
HMODULE LoadPano3DDriver(void) { return LoadSystemLibrary("VazOv3E.dll"); }

// Answers the type itself when its software is present and 0 when it is not, except that types 5
// and 8 share one test.
int CheckPanoBridgePresence(int type)
{
  switch (type) {
  case 1: return Vizova_ModuleInstalled("QXDIGIPAN32.DLL") ? 1 : 0;
  case 2: return IsDxisInstalled() ? 2 : 0;
  case 3: return IsSidexisInstalled() ? 3 : 0;
  case 4: return Vizova_ModuleInstalled("QXPMPA32.DLL") ? 4 : 0;
  case 5:
  // The 3D library has priority whichever of the two types was asked for: type 5 with both files
  // present answers 8, and type 8 with only the other library answers 5.
  case 8: return Pano3DDriverExists() ? 8 : PanoDriverExists() ? 5 : 0;
  case 6: return IsVistaScanInstalled() ? 6 : 0;
  // Type 9 is accepted without a presence check.
  case 9: return 9;
  default: return 0;
  }
}

// Reads the first character of the selected entry as a hexadecimal digit: "3 ..." gives 3, "b ..."
// gives 11. No combo, no selection or another character gives 0, the same as a leading "0".
int GetComboLeadDigit(HWND dialog, int id)
{
  HWND combo = GetDlgItem(dialog, id);
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return 0;
  char text[128] = {};
  // CB_GETLBTEXT is given no buffer size, so the length is tested first; 127 characters and the
  // terminator still fit.
  if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)sel, 0) >= (LRESULT)sizeof text) return 0;
  SendMessageA(combo, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)text);
  char c = (char)toupper((unsigned char)text[0]);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

/* ---- the filter switches ---- */

static bool UsesKmrIntra(int model) { return model == 7 || model == 10 || model == 12; }
// This test and UsesKmrIntra decide where each switch is kept, in KMR730.INI or in the "Radios"
// section. Loading and saving must use the same tests, or a saved switch would not be found again.
static bool UsesKmrPano(int type) { return type == 5 || type == 8; }

/* KMR730.INI: in the Windows folder when it is there, else beside the program. */
static std::string KmrFile(void)
{
  std::string windows = std::string(XrayWindowsDir()) + "KMR730.INI";
  if (Vizova_FileExists(windows.c_str())) return windows;
  return WithBackslash(Vizova_ProgramDir() ? Vizova_ProgramDir() : "") + "KMR730.INI";
}

void LoadRadioFilters(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  bool intraKmr = UsesKmrIntra(c->sensorModel), panoKmr = UsesKmrPano(c->digiPanType);
  if (intraKmr || panoKmr) {
    std::string file = KmrFile();
    // The common switch counts as on when the file or the entry is missing.
    int filters = (int)GetPrivateProfileIntA("KMR730", "Filters", 1, file.c_str());
    auto read = [&](const char *key) {
      char text[16] = {};
      GetPrivateProfileStringA("KMR730", key, "", text, sizeof text, file.c_str());
      // A switch's own entry wins over the common one: with Filters=1, FilterIntraoral=0 gives 0,
      // while a missing FilterIntraoral gives 1.
      return text[0] ? (text[0] == '1' ? 1 : 0) : (filters != 0);
    };
    if (intraKmr) c->filterIntra = read("FilterIntraoral");
    if (panoKmr) c->filterPano = read("FilterPanoramic");
  }
  char text[16];
  // Here a missing entry means off, unlike in KMR730.INI.
  if (!intraKmr) c->filterIntra = Zeruda_ReadProfile("Radios", "FilterIntraoral", "0", text, sizeof text, 2) && atoi(text) != 0;
  if (!panoKmr) c->filterPano = Zeruda_ReadProfile("Radios", "FilterPanoramic", "0", text, sizeof text, 2) && atoi(text) != 0;
}

void SaveRadioFilters(void)
{
  XrayDeviceConfig *c = GetXrayDeviceConfig();
  bool intraKmr = UsesKmrIntra(c->sensorModel), panoKmr = UsesKmrPano(c->digiPanType);
  if (intraKmr || panoKmr) {
    std::string file = KmrFile();
    // Filters is set to 0 first and raised to 1 below by each switch that is on, so it ends as 1
    // when at least one switch kept in this file is on. Intraoral off and panoramic on gives 1.
    WritePrivateProfileStringA("KMR730", "Filters", "0", file.c_str());
    if (intraKmr) {
      WritePrivateProfileStringA("KMR730", "FilterIntraoral", c->filterIntra ? "1" : "0", file.c_str());
      if (c->filterIntra) WritePrivateProfileStringA("KMR730", "Filters", "1", file.c_str());
    }
    if (panoKmr) {
      WritePrivateProfileStringA("KMR730", "FilterPanoramic", c->filterPano ? "1" : "0", file.c_str());
      if (c->filterPano) WritePrivateProfileStringA("KMR730", "Filters", "1", file.c_str());
    }
  }
  // A switch is written to one place only; the two may go to different places, for example
  // intraoral to KMR730.INI and panoramic here.
  if (!intraKmr) Zeruda_WriteProfile("Radios", "FilterIntraoral", c->filterIntra ? "1" : "0", 2);
  if (!panoKmr) Zeruda_WriteProfile("Radios", "FilterPanoramic", c->filterPano ? "1" : "0", 2);
}
