/* Storing the workspace picture as the patient's next X-ray (SaveNewRadio)
 * and rewriting the record of an existing file (WriteRadioInfo). */
#include "C/imaging/store/RadioStore.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Langue.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/core/RadioState.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>
#include <string>

static int folderWriteFailures = 0;

void SetRadioFolderWriteFailures(int count) { folderWriteFailures = count > 0 ? count : 0; }

/* The record's date: the chart's date when it is a valid one, else today. */
static void RecordDate(char out[11])
{
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  PackedDate d = chart && IsWindow(chart) ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  snprintf(out, 11, "%s", PackedDateText(d ? d : TodayPacked()));
}

/* The comment block's text after the first "|\n" (else all of it): 15
 * characters on the first line, 15 at most on the second. The block is freed. */
static void TakeComment(HGLOBAL comment, char out[30])
{
  if (!comment) return;
  {
    ScopedGlobalLock lock(comment);
    const char *text = (const char *)lock.Get();
    if (text) {
      std::string t(text, strnlen(text, lock.Size()));
      size_t bar = t.find("|\n");
      if (bar != std::string::npos) t = t.substr(bar + 2);
      memcpy(out, t.data(), t.size() < 30 ? t.size() : 30);
    }
  }
  GlobalFree(comment);
}

/* The picture's resolution in pixels per metre (0 unknown). */
static void DibResolution(HDIB dib, int *x, int *y)
{
  *x = *y = 0;
  ScopedGlobalLock lock(dib);
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)lock.Get();
  if (h && lock.Size() >= sizeof *h) {
    *x = h->biXPelsPerMeter;
    *y = h->biYPelsPerMeter;
  }
}

void SetNewRecordZoneAndDate(RadioInfo *r, int32_t quadrant, int32_t position)
{
  if (quadrant >= 0 && quadrant <= 7 && position >= 0 && position <= 7) {
    r->zone[0] = (char)('1' + quadrant);
    r->zone[1] = (char)('1' + position);
  } else {
    r->zone[0] = r->zone[1] = ' ';
  }
  char date[11];
  RecordDate(date);
  if (date[0] == ' ') date[0] = '0';
  memcpy(r->date, date, 10);
}

/* The new record of the workspace picture (all but its name and number). */
static void FillNewRecord(RadioInfo *r, const RadioModuleState *s, int kind, int32_t quadrant, int32_t position)
{
  r->kind = (uint8_t)kind;
  SetNewRecordZoneAndDate(r, quadrant, position);

  r->contrast = r->brightness = 0;
  r->gamma = 100;
  r->flags = 0;
  r->version = 5;
  if (!s->acquisitionFlag) {
    const int32_t *tones = kind == RADIO_KIND_PANO_JPEG ? s->tonePano : s->toneIntra;
    r->gamma = (int16_t)tones[0];
    r->contrast = (int16_t)tones[1];
    r->brightness = (int16_t)tones[2];
  }
  if (r->gamma < 5) r->gamma = 100;

  const FrameOptions &o = GetFrameState()->options;
  r->deleteMark = s->acquisitionState || IsLangueENG() ? 0 : (o.aeffacer != 0);
  r->actMark = o.coterZ != 0;
  r->actType = r->actMark ? 1 : 0;
  r->archiveRequest = r->archived = 0;
  r->processing = s->processingFlags;

  bool pano = kind == RADIO_KIND_PANO_JPEG;
  if (pano) {
    r->jpeg = 1;
    r->version = 6;
    r->panoramic = 1;
    memcpy(&r->expData.program, s->newExpData, sizeof s->newExpData);
  }
  if (GetRadioFilterSwitch(pano ? 1 : 0)) r->flags |= RADIO_FLAG_SENSOR_FILTER;

  if (s->workDib) {
    int w = 0, h = 0, xr = 0, yr = 0;
    DibGetInfo(s->workDib, &w, &h, NULL);
    DibResolution(s->workDib, &xr, &yr);
    RadioPhysicalSize(r, w, h, xr, yr, &r->physicalWidth, &r->physicalHeight);
  }
}

/* True when an image file of number n is in the folder (any extension). */
static bool NumberTakenInFolder(const std::string &folder, int n)
{
  char mask[MAX_PATH];
  snprintf(mask, sizeof mask, "%s%03d.*", folder.c_str(), n);
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA(mask, &f);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

/* The number after `n` that neither a record nor a file of the folder holds,
 * going on from 1 past 999; 0 when none is left. */
static int NextFreeNumber(const std::string &folder, int n)
{
  bool used[RADIO_NUMBER_MAX + 1] = {};
  ForEachRecord(true, [&](RadioInfo &r) { if (r.number >= 1 && r.number <= RADIO_NUMBER_MAX) used[r.number] = true; });
  for (int step = 1; step <= RADIO_NUMBER_MAX; ++step) {
    int c = (n - 1 + step) % RADIO_NUMBER_MAX + 1;
    if (!used[c] && !NumberTakenInFolder(folder, c)) return c;
  }
  return 0;
}

static void SetNumber(RadioInfo *r, int n)
{
  memset(r->name, 0, sizeof r->name);
  snprintf(r->name, sizeof r->name, "%03d", n);
  r->number = (int16_t)n;
}

static std::string PathOf(const std::string &folder, int n, const char *extension)
{
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s%03d%s", folder.c_str(), n, extension);
  return path;
}

/* Writes the record and the picture under the first number from *n that is
 * free in `folder`, moving on past names another workstation takes
 * meanwhile. 1 written (*n the number used); 0 when the folder cannot be
 * written. */
static int WriteUnderFreeNumber(const std::string &folder, HGLOBAL record, HDIB dib, const char *extension, int *n)
{
  if (folderWriteFailures > 0) {
    --folderWriteFailures;
    return 0;
  }
  if (!DirectoryExists(folder.c_str())) CreateDirectoryA(folder.c_str(), NULL);
  if (!DirectoryExists(folder.c_str())) return 0;
  for (int tries = 0; *n && tries < RADIO_NUMBER_MAX; ++tries) {
    {
      ScopedGlobalLock lock(record);
      SetNumber((RadioInfo *)lock.Get(), *n);
    }
    std::string path = PathOf(folder, *n, extension);
    if (!NumberTakenInFolder(folder, *n) && WriteRadioFile(path.c_str(), record, dib, NULL, 0)) return 1;
    if (!NumberTakenInFolder(folder, *n)) return 0;   /* not a name taken: the folder refuses the write */
    LOG(INFO) << "SaveNewRadio : " << path << " was taken meanwhile, the next free number is used";
    *n = NextFreeNumber(folder, *n);
  }
  return 0;
}

/* {program folder}XRAYTMP\{patient folder}\, both levels created; "" when
 * they cannot be. */
static std::string TemporaryFolder(const RadioModuleState *s)
{
  std::string patient = s->radioFolder;
  while (!patient.empty() && patient.back() == '\\') patient.pop_back();
  size_t cut = patient.find_last_of('\\');
  patient = cut == std::string::npos ? patient : patient.substr(cut + 1);
  std::string root = Vizova_ProgramDir() ? Vizova_ProgramDir() : "";
  if (root.empty() || patient.empty()) return std::string();
  if (root.back() != '\\') root += '\\';
  root += "XRAYTMP";
  CreateDirectoryA(root.c_str(), NULL);
  std::string folder = root + "\\" + patient;
  CreateDirectoryA(folder.c_str(), NULL);
  return DirectoryExists(folder.c_str()) ? folder + "\\" : std::string();
}

/* The stored record joins its zone's array (the copy in memory without the
 * sensor-filter flag, which only the file keeps) and becomes the current X-ray. */
static void EnterSavedRecord(RadioModuleState *s, HGLOBAL record, bool filtered)
{
  int quadrant = -1, position = -1;
  {
    ScopedGlobalLock lock(record);
    RadioInfo *r = (RadioInfo *)lock.Get();
    if (!r) return;
    if (filtered) r->flags &= (uint8_t)~RADIO_FLAG_SENSOR_FILTER;
    int zone = RadioZoneIndex(r);
    if (zone >= 0) {
      quadrant = zone / 8;
      position = zone % 8;
    }
  }
  if (HGLOBAL array = AddRadioInfo(quadrant, position, record)) {
    s->radioSelArray = array;
    s->radioSelIndex = (int16_t)s->lastAddedIndex;
    RefreshRadioListWindow();
  }
}

int SaveNewRadio(int kind, HGLOBAL comment)
{
  RadioModuleState *s = GetRadioModuleState();
  HGLOBAL record = NewRadioInfo();
  if (!s || !record) {
    if (comment) GlobalFree(comment);
    if (record) GlobalFree(record);
    return 0;
  }
  HCURSOR previous = SetWaitCursor();
  int32_t quadrant = -1, position = -1;
  GetPositionCourante(&quadrant, &position);
  bool filtered;
  const char *extension;
  {
    ScopedGlobalLock lock(record);
    RadioInfo *r = (RadioInfo *)lock.Get();
    FillNewRecord(r, s, kind, quadrant, position);
    TakeComment(comment, r->comment);
    filtered = (r->flags & RADIO_FLAG_SENSOR_FILTER) != 0;
    extension = r->jpeg ? ".JPG" : s->defaultExtension;
  }
  std::string folder = s->radioFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';

  StopFolderWatch();
  int n = NextRadioNumber();
  int stored = 0;
  if (n && !folder.empty() && WriteUnderFreeNumber(folder, record, s->workDib, extension, &n)) {
    EnterSavedRecord(s, record, filtered);
    RefreshDocumentsPage();
    stored = 1;
  } else {
    /* the temporary folder: the first free name there, then back to the patient's folder */
    std::string tmp = TemporaryFolder(s);
    int t = 0;
    std::string tmpPath;
    for (int i = 1; !tmp.empty() && i <= RADIO_NUMBER_MAX && !t; ++i) {
      tmpPath = PathOf(tmp, i, extension);
      if (Vizova_FileExists(tmpPath.c_str())) continue;
      if (WriteRadioFile(tmpPath.c_str(), record, s->workDib, NULL, 0)) t = i;
      else if (!Vizova_FileExists(tmpPath.c_str())) break;   /* the folder refuses it, not a name taken */
    }
    if (!t) {
      LOG(ERROR) << "SaveNewRadio : the picture could be written neither in " << folder << " nor in XRAYTMP";
      ShowMessageId(NULL, IDS_RADIO_SAVE_LOST);
    } else {
      stored = 1;
      bool back = false;
      if (!n) n = NextRadioNumber();
      for (int tries = 0; n && !folder.empty() && tries < RADIO_NUMBER_MAX && !back; ++tries) {
        if (!NumberTakenInFolder(folder, n) && EnsureParentFolder(PathOf(folder, n, extension).c_str()) &&
            CopyFileA(tmpPath.c_str(), PathOf(folder, n, extension).c_str(), TRUE)) {
          back = true;
          break;
        }
        if (!NumberTakenInFolder(folder, n)) break;
        n = NextFreeNumber(folder, n);
      }
      if (back) {
        {
          ScopedGlobalLock lock(record);
          SetNumber((RadioInfo *)lock.Get(), n);
        }
        DeleteFileA(tmpPath.c_str());
        EnterSavedRecord(s, record, filtered);
        RefreshDocumentsPage();
      } else {
        LOG(WARNING) << "SaveNewRadio : the picture stays in " << tmpPath << " until the patient is opened again";
        ShowMessageId(NULL, IDS_RADIO_SAVE_TEMPORARY);
      }
    }
  }
  GlobalFree(record);
  SetCursor(previous);
  StartFolderWatch();
  return stored;
}

void BlankEmptyRecordFields(RadioInfo *r)
{
  if (!r->comment[0]) memset(r->comment, ' ', sizeof r->comment);
  if ((unsigned char)r->zone[0] < ' ' || (unsigned char)r->zone[1] < ' ') r->zone[0] = r->zone[1] = ' ';
}

int WriteRadioInfo(RadioInfo *record)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!record || !s || record->kind == RADIO_KIND_PCX || record->kind == RADIO_KIND_GIF) return 0;
  BlankEmptyRecordFields(record);
  char path[MAX_PATH];
  BuildRecordPath(record, path);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, RADIO_INFO_SIZE);
  if (!copy) return 0;
  {
    ScopedGlobalLock lock(copy);
    if (lock.Get()) memcpy(lock.Get(), record, RADIO_INFO_SIZE);
  }
  int ok = Qxtiff_WriteRecord(path, copy, NULL) ? 1 : 0;
  GlobalFree(copy);
  if (!ok) LOG(WARNING) << "WriteRadioInfo : the record of " << path << " is not written";
  return ok;
}
