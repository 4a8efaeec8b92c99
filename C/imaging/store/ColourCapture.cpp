/* A 24-bit picture stored as the current patient's next colour image of
 * the IMAGE folder (a video frame, an imported colour photo): its record is
 * made for the current tooth zone and today's or the chart's date, the file
 * written, the record added to the zone's colour images and made current. */
#include "C/imaging/store/XrayAcquisition.h"

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/Pending.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>

// Saves a picture as a numbered colour image and brings the screen up to date with it.
// SaveStvCapture drives the rest: it numbers and fills a record held in global memory, may ask the
// user to confirm, then writes the file before it touches the zone's list, so a failed write
// leaves the list and the current selection alone. The image folders have to be set for the
// current patient before the path is built. The record is freed on each way out once it exists;
// the picture is not freed here.
enum { kChartRadioArea = 120, kNoticeMs = 7000 };

/* The record's fields as the image-information dialog shows them; answers
 * 0 when the user cancels. */
static int RunImageInfoDialog(HGLOBAL record)
{
  (void)record;
  return TALVO_PENDING("ImageInfoDialog765");
}

// Starts from 0, so when no record has a number the caller's + 1 makes the first image number 1.
static int MaxColourNumber(void)
{
  int top = 0;
  ForEachRecord(false, [&](RadioInfo &r) { if (r.number > top) top = r.number; });
  return top;
}

// The number becomes a name of at least three digits: 7 gives 007, while 1000 stays 1000. The name
// field is zeroed first, and gets no terminator if the text fills it.
static void FillColourRecord(RadioInfo *r, int number, int w, int h)
{
  r->kind = QXTIFF_KIND_COLOUR;
  int32_t quadrant = -1, position = -1;
  GetPositionCourante(&quadrant, &position);
  SetNewRecordZoneAndDate(r, quadrant, position);
  char name[16];
  snprintf(name, sizeof name, "%03d", number);
  memset(r->name, 0, sizeof r->name);
  memcpy(r->name, name, strlen(name) < sizeof r->name ? strlen(name) : sizeof r->name);
  r->number = (int16_t)number;
  r->flags = 0;
  r->version = 5;
  r->deleteMark = r->actMark = r->archiveRequest = r->archived = 0;
  r->width = (uint16_t)w;
  r->height = (uint16_t)h;
  r->contrast = 0;
  r->actType = 0;
}

int SaveStvCapture(HDIB picture, int ask)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !picture) return 0;
  int w = 0, h = 0;
  DibGetInfo(picture, &w, &h, NULL);
  HGLOBAL record = NewRadioInfo();
  if (!record) return 0;
  {
    ScopedGlobalLock lock(record);
    FillColourRecord((RadioInfo *)lock.Get(), MaxColourNumber() + 1, w, h);
  }
  if (ask) {
    HGLOBAL formerArray = s->imageSelArray;
    int16_t formerIndex = s->imageSelIndex;
    int answer = RunImageInfoDialog(record);
    // The selection is put back before the answer is tested, so neither a cancel nor an accepted
    // dialog leaves another image current.
    s->imageSelArray = formerArray;
    s->imageSelIndex = formerIndex;
    if (!answer) {
      GlobalFree(record);
      return 0;
    }
  }
  SetImageFolders(NumPatientCourant());
  StopFolderWatch();
  StartFolderWatch();
  char path[MAX_PATH] = {};
  {
    ScopedGlobalLock lock(record);
    RadioInfo *r = (RadioInfo *)lock.Get();
    // The size is set again from the picture, since the dialog was handed the record and its size
    // must match the pixels written.
    r->width = (uint16_t)w;
    r->height = (uint16_t)h;
    BuildRecordPath(r, path);
  }
  HCURSOR previous = SetWaitCursor();
  EnsureParentFolder(path);
  if (!Qxtiff_WriteColour(path, record, picture, NULL, 0)) {
    GlobalFree(record);
    SetCursor(previous);
    char text[128] = {};
    LoadResString(IDS_RADIO_IMPORT_FAILED, text, sizeof text);
    GetTalvoManager()->ShowTimedNotice(text, kNoticeMs);
    LOG(ERROR) << "SaveStvCapture : " << path << " could not be written";
    return 0;
  }
  // -1 stands for an image outside the tooth zones. Zone 19 gives quadrant 2 and position 3, and
  // imageZones is then indexed at 2 * 8 + 3 = 19; a negative zone uses imageGeneral and opens no
  // window.
  int quadrant = -1, position = -1;
  {
    ScopedGlobalLock lock(record);
    int zone = RadioZoneIndex((const RadioInfo *)lock.Get());
    if (zone >= 0) {
      quadrant = zone / 8;
      position = zone % 8;
    }
  }
  if (HGLOBAL array = AddImageInfo(quadrant, position, record)) {
    s->imageSelArray = array;
    RadioArray &a = quadrant >= 0 ? s->imageZones[quadrant * 8 + position] : s->imageGeneral;
    s->imageSelIndex = (int16_t)(a.count - 1);
  }
  SetCursor(previous);
  GlobalFree(record);
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (chart && IsWindow(chart)) Zeruda_RefreshItem(chart, kChartRadioArea);
  if (quadrant >= 0) {
    /* the zone's window opens on its colour images: the right button reads as held */
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE held[256];
    memcpy(held, keys, sizeof held);
    held[VK_RBUTTON] |= 0x80;
    SetKeyboardState(held);
    ShowRadioDentWindow(quadrant, position, 1);
    // The saved key state comes back once the window call returns; otherwise this thread would go
    // on seeing the right button as down.
    SetKeyboardState(keys);
  }
  RefreshDocumentsPage();
  StopFolderWatch();
  return 1;
}
