/* The patient's image folders, the paths and numbers of image files, and
 * writing an image file with its record. */
#include "C/imaging/store/RadioFolders.h"

#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>
#include <string>

/* root + rest with one backslash between; "" without a root. */
static std::string UnderRoot(const char *root, const std::string &rest)
{
  // The root may or may not end with a backslash: "C:\data" and "C:\data\" with "XRAY" both give
  // "C:\data\XRAY".
  if (!root || !*root) return "";
  std::string r = root;
  if (r.back() != '\\') r += '\\';
  return r + rest;
}

static void Keep(char *field, const std::string &text)
{
  // The destination must hold RADIO_PATH bytes; a longer path is cut to fit, terminator included.
  snprintf(field, RADIO_PATH, "%s", text.c_str());
}

static void MakeFolder(const std::string &path)
{
  // CreateDirectoryA makes only the last level of a path, so callers create the parent folder
  // first.
  if (!path.empty() && !DirectoryExists(path.c_str())) CreateDirectoryA(path.c_str(), NULL);
}

/* The three folders of a kind: current {root}{sub}\{n}\ (created), former
 * {root}{sub}\{nnnnn}, archive {archive root}{sub}\{nnnnn}. */
static int SetFolders(int32_t patient, const char *root, const char *archiveRoot, const char *sub, char *current, char *former, char *archive)
{
  if (patient == 0 || !root) return 0;
  char n[16], n5[16];
  snprintf(n, sizeof n, "%ld", (long)patient);
  // Patient 42 has the current folder "XRAY\42\" and the former one "XRAY\00042". Only the current
  // path is kept with a closing backslash, which the path builders below rely on.
  snprintf(n5, sizeof n5, "%05ld", (long)patient);
  std::string top = UnderRoot(root, sub);
  MakeFolder(top);
  std::string folder = top + "\\" + n;
  MakeFolder(folder);
  Keep(current, folder + "\\");
  Keep(former, top + "\\" + n5);
  Keep(archive, archiveRoot ? UnderRoot(archiveRoot, std::string(sub) + "\\" + n5) : "");
  return 1;
}

int SetRadioFolders(int32_t patient)
{
  RadioModuleState *s = GetRadioModuleState();
  return SetFolders(patient, Vizova_XRayRoot(), Vizova_XRayArchiveRoot(), "XRAY", s->radioFolder, s->radioFolderFormer, s->radioFolderArchive);
}

int SetImageFolders(int32_t patient)
{
  RadioModuleState *s = GetRadioModuleState();
  return SetFolders(patient, Vizova_ImageRoot(), Vizova_ImageArchiveRoot(), "IMAGE", s->imageFolder, s->imageFolderFormer, s->imageFolderArchive);
}

int SetRadio3DFolders(int32_t patient)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s->volume3DIconLoaded) {
    // The flag is set before the load, so a bitmap that fails to load is not tried again; this
    // runs for patient 0 as well.
    s->volume3DIconLoaded = 1;
    s->volume3DIcon = LoadBitmapA(ResInstance(), MAKEINTRESOURCEA(IDB_RADIO_VOLUME3D));
  }
  if (patient == 0) return 0;
  char n[16], n5[16];
  snprintf(n, sizeof n, "%ld", (long)patient);
  snprintf(n5, sizeof n5, "%05ld", (long)patient);
  std::string top = UnderRoot(GetRadio3DRoot(), "XRAY3D");
  MakeFolder(top);
  MakeFolder(top + "\\" + n);
  Keep(s->radio3DFolder, top + "\\" + n + "\\");
  Keep(s->radio3DFolderFormer, top + "\\" + n5);
  return 1;
}

int RemoveRadio3DFolder(void)
{
  std::string folder = GetRadioModuleState()->radio3DFolder;
  // An empty path or a bare drive root such as "C:\" is too short to be a patient's folder and is
  // refused.
  if (folder.size() <= 4) return 0;
  if (folder.back() == '\\') folder.pop_back();
  RemoveDirectoryA(folder.c_str());   /* only an empty folder goes */
  return 1;
}

int RadioZoneIndex(const RadioInfo *r)
{
  char q = r->zone[0], p = r->zone[1];
  if (q < '1' || q > '8' || p < '1' || p > '8') return -1;
  // Quadrants '5' to '8' share the arrays of '1' to '4': "48" gives 3 * 8 + 7 = 31, and "85" gives
  // 3 * 8 + 4 = 28, the same as "45".
  return ((q - '1') % 4) * 8 + (p - '1');
}

static RadioArray &ZoneArray(RadioArray *zones, RadioArray &general, int quadrant, int position)
{
  // Quadrant 2 with position 3 is array 19; a value out of range, such as -1, selects the general
  // array.
  if (quadrant >= 0 && quadrant <= 3 && position >= 0 && position <= 7) return zones[quadrant * 8 + position];
  return general;
}

static HGLOBAL AddRecord(bool radio, int quadrant, int position, HGLOBAL record)
{
  RadioModuleState *s = GetRadioModuleState();
  RadioArray &a = radio ? ZoneArray(s->radioZones, s->radioGeneral, quadrant, position) : ZoneArray(s->imageZones, s->imageGeneral, quadrant, position);
  bool ok;
  {
    ScopedGlobalLock lock(record);
    // A null `record` is allowed and passes no source to the append. A handle whose block is
    // smaller than a record is refused rather than read past its end.
    const RadioInfo *r = record && lock.Size() >= RADIO_INFO_SIZE ? (const RadioInfo *)lock.Get() : NULL;
    ok = (!record || r) && RadioArrayAppend(a, r, NULL);
  }
  if (radio) {
    // Both fields describe the last X-ray append; a failed one clears them, so that an older
    // record is not taken for the new one.
    s->lastAddedArray = ok ? a.records : NULL;
    s->lastAddedIndex = ok ? (int16_t)(a.count - 1) : 0;
  }
  // The answer is the handle of the whole array, not of the record, which is its last element.
  return ok ? a.records : NULL;
}

HGLOBAL AddRadioInfo(int quadrant, int position, HGLOBAL record) { return AddRecord(true, quadrant, position, record); }
HGLOBAL AddImageInfo(int quadrant, int position, HGLOBAL record) { return AddRecord(false, quadrant, position, record); }

void ForEachRecord(bool radio, const std::function<void(RadioInfo &)> &f)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  auto walk = [&](RadioArray &a) {
    // The callback gets references into the locked block. It must not keep them after the call,
    // nor append to the arrays being walked.
    ScopedGlobalLock lock(a.records);
    RadioInfo *r = (RadioInfo *)lock.Get();
    for (int i = 0; r && i < a.count; ++i) f(r[i]);
  };
  RadioArray *zones = radio ? s->radioZones : s->imageZones;
  for (int z = 0; z < RADIO_ZONES; ++z) walk(zones[z]);
  walk(radio ? s->radioGeneral : s->imageGeneral);
}

int MaxRadioNumber(void)
{
  int top = 0;
  // Numbers from 1000 up are passed over, so a record numbered 1500 does not push the next number
  // out of range.
  ForEachRecord(true, [&](RadioInfo &r) { if (r.number < 1000 && r.number > top) top = r.number; });
  return top;
}

int MaxExam3DNumber(void)
{
  RadioModuleState *s = GetRadioModuleState();
  int top = 0;
  // Only the general array is searched here, and X-rays in it that are not 3D do not count.
  ScopedGlobalLock lock(s->radioGeneral.records);
  const RadioInfo *r = (const RadioInfo *)lock.Get();
  for (int i = 0; r && i < s->radioGeneral.count; ++i)
    if (r[i].is3D && r[i].number < 1000 && r[i].number > top) top = r[i].number;
  return top;
}

int NextRadioNumber(void)
{
  int top = MaxRadioNumber();
  if (top < RADIO_NUMBER_MAX) return top + 1;
  /* 999 is taken: the first free number, else none (never 1000, which the
   * numbering does not see, again and again) */
  bool used[RADIO_NUMBER_MAX + 1] = {};
  // The range test also keeps the index inside `used`. With 1, 2, 4 and 999 held, the search below
  // answers 3.
  ForEachRecord(true, [&](RadioInfo &r) { if (r.number >= 1 && r.number <= RADIO_NUMBER_MAX) used[r.number] = true; });
  for (int n = 1; n <= RADIO_NUMBER_MAX; ++n)
    if (!used[n]) return n;
  LOG(WARNING) << "NextRadioNumber : every number of 1 to 999 is taken";
  return 0;
}

int NextExam3DNumber(void)
{
  int top = MaxExam3DNumber();
  // Unlike the X-ray numbering, this one does not look for gaps: once 999 is held the answer is 0.
  return top < RADIO_NUMBER_MAX ? top + 1 : 0;
}

int BuildNextRadioPath(char *path)
{
  int n = NextRadioNumber();
  if (!n) {
    path[0] = 0;
    return 0;
  }
  // No separator is added, because SetFolders keeps the folder with its backslash: number 7 of
  // patient 42 ends in "XRAY\42\007". `path` must hold MAX_PATH bytes.
  snprintf(path, MAX_PATH, "%s%03d", GetRadioModuleState()->radioFolder, n);
  return 1;
}

int BuildExam3DFolderName(char *path)
{
  int n = NextExam3DNumber();
  if (!n) {
    path[0] = 0;
    return 0;
  }
  SYSTEMTIME t;
  ClockLocalTime(&t);
  snprintf(path, MAX_PATH, "%s%03d-%4d.%02d.%02d-%02d.%02d.%02d", GetRadioModuleState()->radio3DFolder, n, t.wYear, t.wMonth, t.wDay, t.wHour,
           t.wMinute, t.wSecond);
  return 1;
}

void BuildRadioPath(char *path, const char *name, const char *extension)
{
  std::string p = GetRadioModuleState()->radioFolder;
  if (!p.empty() && p.back() != '\\') p += '\\';
  p += name;
  // A dot anywhere in the name counts as an extension: "007.jpg" stays as it is, while "007"
  // receives `extension`.
  if (!strchr(name, '.')) p += extension;
  snprintf(path, MAX_PATH, "%s", p.c_str());
}

void BuildImagePath(char *path, const char *name, const char *extension)
{
  // The extension is appended without looking at the name, so callers pass the name bare.
  snprintf(path, MAX_PATH, "%s%s%s", GetRadioModuleState()->imageFolder, name, extension);
}

void BuildRadio3DPath(char *path, const char *name, const char *extension)
{
  snprintf(path, MAX_PATH, "%s%s%s", GetRadioModuleState()->radio3DFolder, name, extension);
}

int CheckFileExists(const char *path)
{
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return 1;
  DWORD e = GetLastError();
  // Other errors, such as access denied, count as "exists", so that a name which cannot be checked
  // is not taken for a free one.
  return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? 0 : 1;
}

int EnsureParentFolder(const char *path)
{
  std::string p = path ? path : "";
  size_t cut = p.rfind('\\');
  if (cut == std::string::npos) return 0;
  p.resize(cut);
  if (!DirectoryExists(p.c_str())) CreateDirectoryA(p.c_str(), NULL);
  // The folder itself is tested rather than the result of the creation, which also fails when the
  // folder is already there. Only one missing level can be made.
  return DirectoryExists(p.c_str());
}

bool EmptyFolder(const char *folder, const char *mask)
{
  std::string dir = folder ? folder : "";
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA((dir + mask).c_str(), &f);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool deleted = false;
  do {
    // Subfolders stay, and so do files whose name begins with a dot.
    if ((f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || f.cFileName[0] == '.') continue;
    std::string file = dir + f.cFileName;
    // DeleteFileA refuses a read-only file, so the attribute is taken off first.
    SetFileAttributesA(file.c_str(), f.dwFileAttributes & ~(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    if (DeleteFileA(file.c_str())) deleted = true;
  } while (FindNextFileA(find, &f));
  FindClose(find);
  return deleted;
}

int DeletePatientRadioFolders(void)
{
  int32_t n = NumPatientCourant();
  if (n < 1 || n > 99999) return 0;
  // The watch ends before the folders are emptied and removed.
  StopFolderWatch();
  HCURSOR previous = SetWaitCursor();
  std::string number = std::to_string(n);
  std::string xray = UnderRoot(Vizova_XRayRoot(), "XRAY\\" + number), image = UnderRoot(Vizova_ImageRoot(), "IMAGE\\" + number);
  // STATUSP lies inside the X-ray folder and must go first, since RemoveDirectoryA removes only
  // empty folders.
  for (const std::string &folder : {xray + "\\STATUSP", xray, image}) {
    if (folder.empty()) continue;
    EmptyFolder(folder.c_str(), "*.*");
    RemoveDirectoryA(folder.c_str());
  }
  SetCursor(previous);
  return 1;
}

int StampFileDate(const char *path, const char *date)
{
  int d, m, y;
  // The text must be exactly 10 characters. 1601 is the first year a FILETIME can hold. 31/02
  // passes this test, but SystemTimeToFileTime refuses it below and the answer is 0.
  if (!path || !date || strnlen(date, 11) != 10 || sscanf(date, "%2d/%2d/%4d", &d, &m, &y) != 3 || d < 1 || d > 31 || m < 1 || m > 12 || y < 1601)
    return 0;
  ScopedHandle f(CreateFileA(path, FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!f.Valid()) return 0;
  FILETIME created, accessed, written;
  SYSTEMTIME t;
  // The present write time is read first because its time of day is kept; only year, month and day
  // are replaced.
  if (!GetFileTime(f.Get(), &created, &accessed, &written) || !FileTimeToSystemTime(&written, &t)) return 0;
  t.wYear = (WORD)y;
  t.wMonth = (WORD)m;
  t.wDay = (WORD)d;
  t.wDayOfWeek = 0;
  FILETIME stamped;
  // The null pointers leave the creation and access times unchanged.
  return SystemTimeToFileTime(&t, &stamped) && SetFileTime(f.Get(), NULL, NULL, &stamped) ? 1 : 0;
}

int WriteRadioFile(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace)
{
  int16_t depth = 0;
  if (!path || !record || !DibGetInfo(dib, NULL, NULL, &depth)) return 0;
  // Every depth other than 24 goes to the grey writer, which has the last word on it.
  int ok = depth == 24 ? Qxtiff_WriteColour(path, record, dib, annotations, replace) : Qxtiff_WriteGray(path, record, dib, annotations, replace);
  if (!ok) {
    LOG(WARNING) << "WriteRadioFile : " << path << " not written";
    return 0;
  }
  // The record's date is 10 characters without a terminator; the eleventh byte supplies it.
  char date[11] = {};
  {
    ScopedGlobalLock lock(record);
    const RadioInfo *r = (const RadioInfo *)lock.Get();
    if (r) memcpy(date, r->date, 10);
  }
  // The result is not passed on: with a date that cannot be read the file keeps its ordinary write
  // time and still counts as written.
  StampFileDate(path, date);
  return 1;
}
