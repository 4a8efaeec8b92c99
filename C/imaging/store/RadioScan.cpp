/* The folder scan: the X-ray and image folders of the patient read into the
 * module's record arrays (the record each file carries, completed from the
 * file's name and date), then the 3D exams of the 3D folder. */
#include "C/imaging/store/RadioFolders.h"

#include "C/chart/ChartServices.h"
#include "C/frame/Dialog.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/core/RadioState.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

// Fills the patient's record arrays from disk, from the files of two folders and the subfolders of
// a third. LoadPatientRadios drives it: it empties the lists, runs ScanFolder on the X-ray folder
// and then on the image folder, reads the 3D exams and starts the folder watch. Each record is
// built in a temporary global block, completed from the entry's name and date, handed to an array,
// and the block is freed. The arrays and folder paths live in the shared RadioModuleState; a path
// left empty is skipped.
static void DateText(const FILETIME &written, RadioInfo *r)
{
  SYSTEMTIME t = {};
  FileTimeToSystemTime(&written, &t);   /* the calendar date of the UTC time, no local conversion */
  char text[16];
  snprintf(text, sizeof text, "%02d/%02d/%04d", t.wDay, t.wMonth, t.wYear);
  memcpy(r->date, text, 10);
  r->dateEnd = 0;
}

// Zeroing the field first clears what a longer earlier name left behind. The number comes from the
// leading digits: "12A" gives 12, a name without leading digits gives 0, and "40000" is held at
// 32767.
static void SetName(RadioInfo *r, const std::string &name)
{
  memset(r->name, 0, sizeof r->name);
  memcpy(r->name, name.data(), name.size() < 9 ? name.size() : 9);
  long n = strtol(name.c_str(), NULL, 10);
  r->number = (int16_t)(n < 0 ? 0 : n > 32767 ? 32767 : n);   /* the 16-bit number */
}

/* Splits an entry name: name part (before the first blank or '.', at most
 * 9) and the upper-cased three characters after that '.'. */
static bool SplitEntry(const char *file, std::string &name, std::string &extension)
{
  const char *dot = strchr(file, '.');
  // The limit of 9 covers the distance to the first '.', blanks included, while the name stops at
  // the first blank: "12 B.tif" yields "12" and "TIF". Three characters of the extension count, so
  // ".tiff" passes as TIF and ".jpeg" fails as JPE.
  if (!dot || dot - file > 9) return false;
  size_t end = strcspn(file, " .");
  name.assign(file, end);
  extension.assign(dot + 1, strnlen(dot + 1, 3));
  for (char &c : extension) c = (char)toupper((unsigned char)c);
  return extension == "TIF" || extension == "PCX" || extension == "GIF" || extension == "JPG";
}

/* One pass over a folder; false when a record could not be allocated. */
static bool ScanFolder(const char *folder, bool radio)
{
  RadioModuleState *s = GetRadioModuleState();
  std::string dir = folder;
  if (dir.empty()) return true;
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA((dir + (dir.back() == '\\' ? "" : "\\") + "*.*").c_str(), &f);
  // A folder that cannot be listed counts as success, so the caller still goes on to the next one.
  if (find == INVALID_HANDLE_VALUE) return true;
  bool ok = true;
  do {
    std::string name, extension;
    if ((f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !SplitEntry(f.cFileName, name, extension)) continue;
    std::string path = dir + name + "." + extension;
    HGLOBAL record = NewRadioInfo();
    if (!record) {
      ok = false;
      break;
    }
    HGLOBAL annotations = NULL;
    // A file whose record cannot be read is left out; continue jumps to the loop condition, which
    // fetches the next entry.
    if (!Qxtiff_ReadRecord(path.c_str(), record, &annotations)) {
      GlobalFree(record);
      continue;
    }
    {
      // The inner block ends the lock before GlobalFree below releases the record.
      ScopedGlobalLock lock(record);
      RadioInfo *r = (RadioInfo *)lock.Get();
      DateText(f.ftLastWriteTime, r);
      SetName(r, name);
      // An orientation already in the record wins; the flag bits serve only when it is zero.
      if (r->orientation == 0) r->orientation = (uint8_t)OrientationFromBits(r->flags);
      if (radio) {
        if (extension == "PCX") r->kind = RADIO_KIND_PCX;
        if (extension == "GIF") r->kind = RADIO_KIND_GIF;
      } else {
        r->kind = RADIO_KIND_COLOUR;
      }
      // Marks carried by the file are dropped, so a freshly loaded image has no action pending.
      r->deleteMark = r->actMark = r->archiveRequest = 0;
      r->actType = 0;
      r->jpeg = extension == "JPG";
      if (r->jpeg && radio) r->panoramic = 1;
      int zone = RadioZoneIndex(r);
      RadioArray &a = zone < 0 ? (radio ? s->radioGeneral : s->imageGeneral) : (radio ? s->radioZones[zone] : s->imageZones[zone]);
      RadioHandles handles = {};
      handles.annotations = annotations;
      // Once appended, the annotations stay with the array; on failure they are freed here, and
      // clearing ok ends the loop.
      if (RadioArrayAppend(a, r, &handles)) {
        if (radio) {
          s->lastAddedArray = a.records;
          s->lastAddedIndex = (int16_t)(a.count - 1);
        }
      } else {
        FreeRadioHandles(handles);
        ok = false;
      }
    }
    GlobalFree(record);
  } while (ok && FindNextFileA(find, &f));
  FindClose(find);
  return ok;
}

int LoadPatientRadios(int keep)
{
  HCURSOR previous = SetWaitCursor();
  // The lists must be emptied first because ScanFolder only appends; without this a reload would
  // list the images twice.
  if (keep) RadioReleaseImageLists();
  else RadioFreeImageLists();
  RadioModuleState *s = GetRadioModuleState();
  // A false result from the X-ray folder skips the image folder. The later steps run either way,
  // and the function returns 1.
  if (ScanFolder(s->radioFolder, true)) ScanFolder(s->imageFolder, false);
  MajControleRadioSchema();
  LoadPatientExams3D();
  StartFolderWatch();
  SetCursor(previous);
  return 1;
}

static bool Digits(const char *p, int n)
{
  for (int i = 0; i < n; ++i)
    if (!isdigit((unsigned char)p[i])) return false;
  return true;
}

/* The comment of an exam: "yyyy.mm.dd" and "-hh.mm.ss" on its two lines
 * when the id has that form, else the id as it stands. */
static void ExamComment(RadioInfo *r, const std::string &id)
{
  memset(r->comment, 0, sizeof r->comment);
  const char *p = id.c_str();
  // "2015.03.07-10.22.41" has 19 characters: the date goes to offset 0 and "-10.22.41" to offset
  // 15, the start of the second line, with zeros between.
  if (id.size() == 19 && Digits(p, 4) && p[4] == '.' && Digits(p + 5, 2) && p[7] == '.' && Digits(p + 8, 2) && p[10] == '-' &&
      Digits(p + 11, 2) && p[13] == '.' && Digits(p + 14, 2) && p[16] == '.' && Digits(p + 17, 2)) {
    memcpy(r->comment, p, 10);
    memcpy(r->comment + 15, p + 10, 9);
  } else {
    memcpy(r->comment, p, id.size() < 30 ? id.size() : 30);
  }
}

// Shared by the folder scan and AddExam3DRecord. It leaves the date alone, so each caller writes
// its own afterwards.
static void ExamRecord(RadioInfo *r, const std::string &name, const std::string &id, int depth)
{
  SetName(r, name);
  ExamComment(r, id);
  r->zone[0] = r->zone[1] = 0;
  r->kind = RADIO_KIND_EXAM3D;
  r->is3D = 1;
  r->deleteMark = r->actMark = r->archiveRequest = 0;
  r->jpeg = r->panoramic = 0;
  r->depth3D = depth;
}

int LoadPatientExams3D(void)
{
  RadioModuleState *s = GetRadioModuleState();
  std::string dir = s->radio3DFolder;
  if (dir.empty()) return 1;
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA((dir + "*.*").c_str(), &f);
  if (find == INVALID_HANDLE_VALUE) return 1;
  do {
    if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || f.cFileName[0] == '.') continue;
    std::string folder = f.cFileName;
    size_t digits = 0;
    while (digits < folder.size() && digits < 9 && isdigit((unsigned char)folder[digits])) ++digits;
    // For "001-2015.03.07-10.22.41" the name is "001" and the id starts at offset 4; the year is
    // read at 4, the month at 9 and the day at 12, giving 07/03/2015.
    std::string id = folder.size() > 4 ? folder.substr(4, 30) : "";
    std::string upper = id;
    for (char &c : upper) c = (char)toupper((unsigned char)c);
    if (upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "RAW") == 0) continue;
    HGLOBAL record = NewRadioInfo();
    // Running out of memory ends the scan but keeps the exams already added.
    if (!record) break;
    {
      ScopedGlobalLock lock(record);
      RadioInfo *r = (RadioInfo *)lock.Get();
      ExamRecord(r, folder.substr(0, digits), id, ReadExamDepth((dir + folder).c_str()));
      // The length tests keep substr in range; a part that is absent becomes 0, fails the range
      // test and brings in the folder's write date.
      int y = folder.size() >= 8 ? atoi(folder.substr(4, 4).c_str()) : 0;
      int m = folder.size() >= 11 ? atoi(folder.substr(9, 2).c_str()) : 0;
      int d = folder.size() >= 14 ? atoi(folder.substr(12, 2).c_str()) : 0;
      if (y < 2012 || y > 2100 || m < 1 || m > 12 || d < 1 || d > 31) {
        DateText(f.ftLastWriteTime, r);
      } else {
        char text[16];
        snprintf(text, sizeof text, "%02d/%02d/%04d", d, m, y);
        memcpy(r->date, text, 10);
      }
    }
    AddRadioInfo(-1, -1, record);
    GlobalFree(record);
  } while (FindNextFileA(find, &f));
  FindClose(find);
  return 1;
}

int AddExam3DRecord(const char *folderName, int depth)
{
  std::string folder = folderName ? folderName : "";
  HGLOBAL record = NewRadioInfo();
  if (!record) return 0;
  {
    ScopedGlobalLock lock(record);
    RadioInfo *r = (RadioInfo *)lock.Get();
    // At most three digits are taken here, against nine in the folder scan.
    size_t digits = 0;
    while (digits < 3 && digits < folder.size() && isdigit((unsigned char)folder[digits])) ++digits;
    ExamRecord(r, folder.substr(0, digits), folder.size() > 4 ? folder.substr(4, 29) : "", depth);
    /* the date as the name gives it, blanks as '0' */
    auto part = [&](size_t at, size_t n) {
      std::string t = at < folder.size() ? folder.substr(at, n) : "";
      // Padding before blanks turn into zeros fixes the width: " 7" becomes "07" and an absent
      // year "0000", so the joined date has the ten bytes copied below.
      t.resize(n, ' ');
      for (char &c : t)
        if (c == ' ') c = '0';
      return t;
    };
    std::string date = part(12, 2) + "/" + part(9, 2) + "/" + part(4, 4);
    memcpy(r->date, date.data(), 10);
  }
  HGLOBAL added = AddRadioInfo(-1, -1, record);
  GlobalFree(record);
  return added ? 1 : 0;
}
