/* The marks set on images: the test for any marked X-ray, clearing marks,
 * and carrying them out (radiograph act, archive or bring back, delete for
 * good after a confirmation). */
#include "C/imaging/store/RadioStore.h"

#include "C/care/ActeRadio.h"
#include "C/chart/ChartServices.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Langue.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/Exams3D.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioArchive.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>
#include <string>

// Tests, clears and carries out the marks set on X-rays and colour images. ProcessMarks serves
// both kinds: it walks the list, codes acts, archives or restores, and asks about deletions, then
// goes through the record arrays to remove files and records and fills the list again. Records are
// handled as copies, so a change counts once WriteBack has stored it in the array. An archive
// request takes precedence over a delete mark, and the folder watch is stopped during the work and
// started again on each way out.
enum { kActLabelControl = 212 };

// Archive requests are not counted. In the English version it answers 0, in line with
// ProcessMarks, which does nothing for X-rays there.
int AnyRadioFlagged(void)
{
  if (IsLangueENG()) return 0;
  bool any = false;
  ForEachRecord(true, [&](RadioInfo &r) { any = any || r.deleteMark || r.actMark; });
  return any ? 1 : 0;
}

// 0 clears the X-rays, any other value the colour images. The change is made in memory; no file is
// written here.
void ClearDeleteMarks(int which)
{
  ForEachRecord(which == 0, [](RadioInfo &r) { r.deleteMark = 0; });
}

// A null list and a control that answers LB_ERR both count as empty, so the loops over items
// simply do not run.
static int ListCount(HWND list)
{
  LRESULT n = list ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
  return n == LB_ERR ? 0 : (int)n;
}

// GetRadioRef writes nothing when an item has no reference; the preset index -1 then makes
// ReadRecord refuse it.
static void ItemRef(HWND list, int i, HGLOBAL *array, int *index)
{
  *array = NULL;
  *index = -1;
  GetRadioRef(SendMessageA(list, LB_GETITEMDATA, (WPARAM)i, 0), array, index);
}

/* A copy of record (array, index), or false when it is not there. */
static bool ReadRecord(HGLOBAL array, int index, RadioInfo *out)
{
  // The handle is looked up among the known arrays and the index checked against the count before
  // anything is locked, as a list item may outlive its record.
  RadioArray *a = FindRadioArray(array);
  if (!a || index < 0 || index >= a->count) return false;
  ScopedGlobalLock lock(array);
  const RadioInfo *r = (const RadioInfo *)lock.Get();
  if (!r) return false;
  *out = r[index];
  return true;
}

// Replaces the whole record, so the copy should be a recent one: a change made in the array since
// ReadRecord would be overwritten.
static void WriteBack(HGLOBAL array, int index, const RadioInfo &record)
{
  RadioArray *a = FindRadioArray(array);
  if (!a || index < 0 || index >= a->count) return;
  ScopedGlobalLock lock(array);
  if (RadioInfo *r = (RadioInfo *)lock.Get()) r[index] = record;
}

void ClearListMarks(HWND list)
{
  for (int i = 0, n = ListCount(list); i < n; ++i) {
    HGLOBAL array;
    int index;
    ItemRef(list, i, &array, &index);
    RadioInfo r;
    if (!ReadRecord(array, index, &r)) continue;
    r.deleteMark = r.actMark = r.archiveRequest = 0;
    r.actType = 0;
    WriteBack(array, index, r);
  }
}

/* The zone (quadrant 0..3, position 0..7; -1, -1 general) of the array. */
static std::string Name(const RadioInfo &r) { return std::string(r.name, strnlen(r.name, sizeof r.name)); }

// The JPEG flag comes before the kind, and the PCX and GIF kinds count for X-rays only; a colour
// image is either ".JPG" or the default extension.
static const char *Extension(bool radio, const RadioInfo &r, const RadioModuleState *s)
{
  if (r.jpeg) return ".JPG";
  if (radio && r.kind == RADIO_KIND_PCX) return ".PCX";
  if (radio && r.kind == RADIO_KIND_GIF) return ".GIF";
  return s->defaultExtension;
}

static std::string FilePath(bool radio, const RadioInfo &r, const RadioModuleState *s)
{
  char path[MAX_PATH];
  if (radio) BuildRadioPath(path, Name(r).c_str(), Extension(radio, r, s));
  else BuildImagePath(path, Name(r).c_str(), Extension(radio, r, s));
  return path;
}

static std::string ArchivePath(bool radio, const RadioInfo &r, const RadioModuleState *s)
{
  // The parts are joined without a separator, so the folder text must end with its own backslash.
  return std::string(radio ? s->radioFolderArchive : s->imageFolderArchive) + Name(r) + Extension(radio, r, s);
}

static std::string Exam3DFolder(const RadioInfo &r, const RadioModuleState *s)
{
  // The comment field is read as two parts of 15 characters, each cut at its first zero: "AB" and
  // "CD" give the name, a hyphen and "ABCD".
  return std::string(s->radio3DFolder) + Name(r) + "-" + std::string(r.comment, strnlen(r.comment, 15)) +
         std::string(r.comment + 15, strnlen(r.comment + 15, 15));
}

static bool IsRemovableRoot(const char *root)
{
  if (!root || !root[0] || root[1] != ':') return false;
  // GetDriveType wants the root alone, so "E:\data" is cut to "E:\". A path without a drive
  // letter, such as a network share, counts as not removable.
  char drive[4] = {root[0], ':', '\\', 0};
  return GetDriveTypeA(drive) == DRIVE_REMOVABLE;
}

static bool IsCurrent(bool radio, const RadioModuleState *s, HGLOBAL array, int index)
{
  return radio ? (s->radioSelArray == array && s->radioSelIndex == index) : (s->imageSelArray == array && s->imageSelIndex == index);
}

static void ClearCurrent(bool radio, RadioModuleState *s)
{
  if (radio) {
    s->radioSelArray = NULL;
    s->radioSelIndex = 0;
  } else {
    s->imageSelArray = NULL;
    s->imageSelIndex = 0;
  }
}

/* The radiograph act of a record, coded for the record's tooth. */
static void CodeRadioAct(RadioInfo &r, HWND dialog)
{
  char label[64] = {};
  if (dialog) GetDlgItemTextA(dialog, kActLabelControl, label, sizeof label);
  int32_t q, p;
  // The current tooth is saved here and put back after the act, so the user's place on the chart
  // does not move.
  GetPositionCourante(&q, &p);
  int zone = RadioZoneIndex(&r);
  // Zone index 10 is quadrant 1, position 2. A first zone character of '5' or above selects
  // quadrants 4..7 in the next line, so '6' with the same index gives quadrant 5.
  SetPositionCourante(zone >= 0 ? zone / 8 : -1, zone >= 0 ? zone % 8 : -1);
  if (zone >= 0 && r.zone[0] >= '5') SetPositionCourante(zone / 8 + 4, zone % 8);
  int answer = AjouteActeRadio(r.number, r.panoramic ? 1 : 0, label[0] ? label : NULL, r.actType);
  SetPositionCourante(q, p);
  LOG(INFO) << "ProcessMarkedRadios : radiograph act of image " << r.number << " : " << answer;
  // The marks go whatever the answer was, and on the caller's copy; ProcessMarks writes it back.
  r.actMark = 0;
  r.actType = 0;
}

// ProcessMarks acts on these: stop leaves its loop over the list, failed shows a message and ends
// the run, cancelled ends it with a result of its own.
enum ArchiveStep { ARCHIVE_DONE, ARCHIVE_SKIPPED, ARCHIVE_STOP, ARCHIVE_FAILED, ARCHIVE_CANCELLED };

/* Archives the record, or brings it back when it is archived; the listed
 * record then takes what the file says. */
static ArchiveStep ArchiveRecord(bool radio, RadioModuleState *s, HGLOBAL array, int index, RadioInfo &r)
{
  // Both paths are fixed before the kind is taken from the file below, since the kind can change
  // the extension.
  std::string path = FilePath(radio, r, s), archive = ArchivePath(radio, r, s);
  if (!r.archived) EnsureParentFolder(archive.c_str());
  // For colour images Windows' own box for a drive that is not ready is suppressed, so the failure
  // comes back as a result. The previous mode is restored before any return.
  UINT errorMode = radio ? 0 : SetErrorMode(SEM_FAILCRITICALERRORS);
  ArchiveStep step = ARCHIVE_DONE;
  if (r.archived) {
    int back = Qxtiff_Restore(archive.c_str(), path.c_str());
    if (back == 2) step = ARCHIVE_CANCELLED;
    else if (back != 0) step = ARCHIVE_STOP;
    else if (!DeleteFileA(archive.c_str())) step = ARCHIVE_FAILED;
  } else if (!Qxtiff_Archive(path.c_str(), archive.c_str(), 1, radio ? 0 : 1)) {
    step = ARCHIVE_FAILED;
  }
  if (!radio) SetErrorMode(errorMode);
  if (step != ARCHIVE_DONE) return step;

  // The file is read again because archiving or restoring may have changed the kind and the
  // archived state it carries.
  HGLOBAL read = NewRadioInfo();
  HGLOBAL annotations = NULL;
  if (read && Qxtiff_ReadRecord(path.c_str(), read, &annotations)) {
    ScopedGlobalLock lock(read);
    if (const RadioInfo *f = (const RadioInfo *)lock.Get()) {
      r.kind = f->kind;
      r.archived = f->archived;
    }
  }
  if (read) GlobalFree(read);
  r.archiveRequest = 0;
  if (RadioHandles *h = GetRadioHandles(array, index)) {
    // These pictures belong to the file as it was; with the handles cleared they can be loaded
    // afresh.
    for (HGLOBAL *bitmap : {&h->thumbnail, &h->image, &h->unfiltered})
      if (*bitmap) {
        GlobalFree(*bitmap);
        *bitmap = NULL;
      }
    if (radio) {
      FreeDessinList(h->annotations);
      // The record gets its own copy, so the list read from the file can be freed below whether or
      // not the record has live handles.
      h->annotations = CopyDessinList(annotations);
    }
  }
  FreeDessinList(annotations);
  return ARCHIVE_DONE;
}

static int ProcessMarks(bool radio, HWND list, HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  int count = ListCount(list);
  if (!s || !count) return MARKS_NOTHING;
  if (radio && IsLangueENG()) return MARKS_NOTHING;

  // Deletions are counted beforehand because the first question must already offer the answers for
  // all when there are two or more.
  int deletions = 0;
  for (int i = 0; i < count; ++i) {
    HGLOBAL array;
    int index;
    ItemRef(list, i, &array, &index);
    RadioInfo r;
    if (ReadRecord(array, index, &r) && r.deleteMark) ++deletions;
  }
  UINT style = deletions >= 2 ? (UINT)(QXMSG_TO_ALL | MB_YESNO | MB_ICONEXCLAMATION) : (UINT)(MB_YESNO | MB_ICONEXCLAMATION);

  int result = MARKS_NOTHING;
  bool yesToAll = false, noToAll = false, archiveAsked = false, archiveMissing = false;
  const char *archiveRoot = radio ? Vizova_XRayArchiveRoot() : Vizova_ImageArchiveRoot();
  StopFolderWatch();
  for (int i = 0; i < count; ++i) {
    HGLOBAL array;
    int index;
    ItemRef(list, i, &array, &index);
    RadioInfo r;
    if (!ReadRecord(array, index, &r)) continue;
    std::string path = FilePath(radio, r, s);

    if (radio && r.actMark) {
      CodeRadioAct(r, dialog);
      // Stored at once, so the act is not coded a second time if the run ends early on this
      // record.
      WriteBack(array, index, r);
      result |= MARKS_CHANGED;
    }

    bool toDelete = false;
    if (r.archiveRequest) {
      if (!archiveAsked) {
        // The disk is asked for once per run, and the folder is tested after that question so that
        // a disk just inserted is found. With the folder missing, later archive requests are
        // passed over without another message.
        archiveAsked = true;
        char patient[256] = {};
        GetNomPatientCourant(patient);
        if (IsRemovableRoot(archiveRoot) && !AskArchiveDisk(dialog, patient)) break;
        archiveMissing = !archiveRoot || !DirectoryExists(archiveRoot);
        if (archiveMissing) ShowMessageId(dialog, IDS_RADIO_ARCHIVE_FAILED);
      }
      if (!archiveMissing) {
        ArchiveStep step = ArchiveRecord(radio, s, array, index, r);
        if (step == ARCHIVE_CANCELLED) {
          StartFolderWatch();
          return MARKS_UNARCHIVE_CANCELLED;
        }
        if (step == ARCHIVE_STOP) break;
        if (step == ARCHIVE_FAILED) {
          ShowMessageId(dialog, IDS_RADIO_ARCHIVE_FAILED);
          StartFolderWatch();
          return MARKS_NOTHING;
        }
        bool shown = false;
        // In display mode 2 the record may be shown in a compare pane; removing the pane's two
        // properties unties it from the record. In the other modes the current selection is
        // cleared instead.
        if (radio && s->displayMode == 2) {
          if (HWND pane = s->workspaceWnd ? ViewerFindComparePane(s->workspaceWnd, array, index) : NULL) {
            RemovePropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS));
            RemovePropA(pane, MAKEINTATOM(RADIO_PROP_INDEX));
            shown = true;
          }
        } else if (IsCurrent(radio, s, array, index)) {
          ClearCurrent(radio, s);
          shown = true;
        }
        result |= shown ? MARKS_CURRENT : MARKS_CHANGED;
      }
    } else if (r.deleteMark) {
      // An earlier answer for all settles this record without a question: yes keeps the preset
      // IDYES, no turns it into IDNO.
      int answer = IDYES;
      if (noToAll) answer = IDNO;
      else if (!yesToAll) {
        char format[256] = {}, text[MAX_PATH + 256];
        LoadResString(IDS_RADIO_DELETE_CONFIRM, format, sizeof format);
        // A 3D exam lives in a folder, so the question names that folder and not an image file.
        std::string shownPath = r.is3D || r.kind == RADIO_KIND_EXAM3D ? Exam3DFolder(r, s) : path;
        snprintf(text, sizeof text, format, shownPath.c_str());
        answer = MessageTexteAvecTitre(dialog, text, style);
        if (answer == QXMSG_YES_ALL) yesToAll = true;
        if (answer == QXMSG_NO_ALL) noToAll = true;
      }
      toDelete = answer == IDYES || answer == QXMSG_YES_ALL;
    }

    // Records that are kept, archived or merely coded for an act also come through here: their
    // delete mark is dropped and the record is written to its file, except for 3D exams. A
    // confirmed deletion skips this and keeps its mark, which is the signal for the removal pass
    // below.
    if (!toDelete) {
      r.deleteMark = 0;
      BlankEmptyRecordFields(&r);
      WriteBack(array, index, r);
      if (!r.is3D) WriteRadioInfo(&r);
      continue;
    }
    if (r.is3D || r.kind == RADIO_KIND_EXAM3D) DeleteExam3DFolder(Exam3DFolder(r, s).c_str());
    if (radio) {
      // The panes and the panoramic list let go of the record before its bitmaps are freed, so
      // that neither is left with a picture that is gone.
      ViewerDetachRadioFromPanes(array, index);
      ViewerRemoveFromPanoList(array, index);
    }
    if (RadioHandles *h = GetRadioHandles(array, index))
      for (HGLOBAL *bitmap : {&h->thumbnail, &h->image})
        if (*bitmap) {
          GlobalFree(*bitmap);
          *bitmap = NULL;
        }
    if (IsCurrent(radio, s, array, index)) {
      ClearCurrent(radio, s);
      result |= MARKS_CURRENT;
    } else {
      result |= MARKS_CHANGED;
    }
  }

  /* the records still carrying the delete mark leave their files and their
   * arrays, each array from its last record down, so that the records still
   * to visit keep their indices; the list is filled once, at the end */
  RadioArray *zones = radio ? s->radioZones : s->imageZones;
  bool removedAny = false;
  // Index -1 stands for the general array, the rest for the tooth zones.
  for (int z = -1; z < RADIO_ZONES; ++z) {
    RadioArray &a = z < 0 ? (radio ? s->radioGeneral : s->imageGeneral) : zones[z];
    for (int index = a.count - 1; index >= 0; --index) {
      RadioInfo r;
      if (!ReadRecord(a.records, index, &r) || !r.deleteMark) continue;
      if (!r.is3D && r.kind != RADIO_KIND_EXAM3D) {
        std::string path = FilePath(radio, r, s);
        // Windows refuses to delete a read-only file, so the attributes are reset first. If the
        // deletion still fails it is logged, and the record leaves the array all the same.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileA(path.c_str())) LOG(WARNING) << "ProcessMarkedRadios : " << path << " not deleted (" << GetLastError() << ")";
      }
      r.deleteMark = r.actMark = r.archiveRequest = 0;
      r.actType = 0;
      WriteBack(a.records, index, r);
      // Array 10 gives quadrant 1, position 2; the general array is passed as -1, -1.
      int q = z < 0 ? -1 : z / 8, p = z < 0 ? -1 : z % 8;
      if (radio) RemoveRadioInfo(q, p, index);
      else RemoveImageInfo(q, p, index);
      removedAny = true;
    }
  }
  if (radio && removedAny) MajControleRadioSchema();
  // Filled in the short order with marked records only, after the removals, because the old
  // references hold indices that have since shifted.
  if (radio) FillRadioListEx(list, 1, 1, 0, 1, 1, NULL, NULL);
  else FillImageListEx(list, 1, 1, 0, NULL, NULL);
  StartFolderWatch();
  // The flags are gathered over the whole run, but a change to the current image is reported
  // alone, even when other records changed too.
  return result & MARKS_CURRENT ? MARKS_CURRENT : result;
}

int ProcessMarkedRadios(HWND list, HWND dialog) { return ProcessMarks(true, list, dialog); }
// Without a dialog the questions have no owner window and there is no act label to read; acts are
// coded for X-rays only.
int ProcessMarkedImages(HWND list) { return ProcessMarks(false, list, NULL); }
