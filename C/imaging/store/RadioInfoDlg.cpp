/* The image record dialog (dialog 755): the date, tooth and comment of the
 * image in the current pane, written into its file; a new tooth moves the
 * record to that tooth's array. */
#include "C/imaging/store/ImageDialogs.h"

#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <stdio.h>
#include <string.h>

#include <string>

// Shows the record behind the current pane and saves changes to its date, zone and comment. OnInit
// fills the controls. OnApply edits a copy, has RewriteRadioRecord put it in the file, and only
// then updates the array in memory and, for a new zone, calls MoveRadioToZone. RewriteRadioRecord
// tries the in-place write held in this pointer first and otherwise builds a complete new file to
// replace the old one. The pane's window properties give the array and index, which are looked up
// afresh for each use.
static int (*g_inPlaceWrite)(RadioInfo *) = WriteRadioInfo;

void SetInPlaceRecordWriteSeam(int (*write)(RadioInfo *record)) { g_inPlaceWrite = write ? write : WriteRadioInfo; }

int RewriteRadioRecord(const RadioInfo *record)
{
  // The writer takes a record it may change, so it works on a copy and the caller's stays as it
  // was.
  RadioInfo r = *record;
  if (g_inPlaceWrite(&r)) return 1;
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return 0;
  char path[MAX_PATH];
  BuildRecordPath(&r, path);
  const char *dot = strrchr(path, '.');
  char temporary[MAX_PATH];
  // The temporary file keeps the extension of the real one, "TMP.tif" for "007.tif", and lies in
  // the X-ray folder.
  snprintf(temporary, sizeof temporary, "%sTMP%s", s->radioFolder, dot ? dot : s->defaultExtension);
  /* the file's own pixels and annotations, not the pane's turned and filtered picture */
  HGLOBAL pixels = Qxtiff_ReadImage(path);
  if (!pixels) return 0;
  HGLOBAL stored = NewRadioInfo(), annotations = NULL;
  // Only the annotations are wanted from this read; the old record it fills is thrown away and the
  // edited one is written in its place.
  if (stored) Qxtiff_ReadRecord(path, stored, &annotations);
  HGLOBAL block = NewRadioInfo();
  int ok = 0;
  if (block) {
    memcpy(GlobalLock(block), &r, RADIO_INFO_SIZE);
    GlobalUnlock(block);
    // Replacing is allowed so that a TMP file left behind earlier does not block the write. This
    // call also stamps the file with the edited date.
    ok = WriteRadioFile(temporary, block, pixels, annotations, 1);
    GlobalFree(block);
  }
  if (annotations) GlobalFree(annotations);
  if (stored) GlobalFree(stored);
  GlobalFree(pixels);
  /* the file is replaced only by a complete copy */
  if (ok && !MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) ok = 0;
  // After a successful move there is nothing left under this name; after a failure this clears the
  // partial or unused copy.
  DeleteFileA(temporary);
  return ok;
}

namespace {

/* The record of the current pane (null array when there is none). */
HWND CurrentPane(HGLOBAL *array, int *index)
{
  HWND pane = ViewerGetCurrentImageWindow();
  *array = pane ? (HGLOBAL)GetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS)) : NULL;
  *index = pane ? (int)(INT_PTR)GetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX)) : 0;
  return pane;
}

std::string TrimmedLine(const char *line)
{
  // The comment is two lines of 15 characters with no terminator between them, so the length is
  // bounded here.
  std::string s(line, strnlen(line, 15));
  size_t end = s.find_last_not_of(' ');
  // For a line of blanks the search finds nothing and the whole text is erased, giving "".
  s.erase(end == std::string::npos ? 0 : end + 1);
  size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? "" : s.substr(start);
}

void OnInit(HWND dialog)
{
  if (GetAppHandles()->hFonts[2]) Zeruda_SetDialogFonts(dialog, GetAppHandles()->hFonts[2], GetAppHandles()->hFonts[1]);
  int style = Qctrl_DisplayStyle();
  if (style != 0 && style != 1) Zeruda_SetItemPicture(dialog, IDC_RADIO_INFO_PICKER, 0, IDB_RADIO_INFO_PICKER, PictureLibrary());
  HGLOBAL array;
  int index;
  CurrentPane(&array, &index);
  RadioRecordLock lock(array, index);
  const RadioInfo *r = lock.Get();
  if (!r) return;
  // The record's texts carry no terminator, so each buffer has one byte more for it.
  char date[11] = {}, zone[3] = {r->zone[0], r->zone[1], 0};
  memcpy(date, r->date, 10);
  SetDlgItemTextA(dialog, IDC_RADIO_INFO_DATE, date);
  SetDlgItemTextA(dialog, IDC_RADIO_INFO_ZONE, zone);
  SetDlgItemTextA(dialog, IDC_RADIO_INFO_COMMENT1, TrimmedLine(r->comment).c_str());
  SetDlgItemTextA(dialog, IDC_RADIO_INFO_COMMENT2, TrimmedLine(r->comment + 15).c_str());
  SetDlgItemFont(dialog, IDC_RADIO_INFO_EXPOSURE, 2);
  ShowRadioExposureText(dialog, IDC_RADIO_INFO_EXPOSURE, r, 1);
}

/* A text of the control, blank-padded or cut to `width`. */
void FieldOf(HWND dialog, int control, char *field, int width)
{
  char text[64] = {};
  GetDlgItemTextA(dialog, control, text, sizeof text);
  size_t n = strlen(text);
  // The field gets no terminator: "7" read into a width of 2 is stored as '7' and a blank.
  for (int i = 0; i < width; ++i) field[i] = (size_t)i < n ? text[i] : ' ';
}

void OnApply(HWND dialog)
{
  HGLOBAL array;
  int index;
  HWND pane = CurrentPane(&array, &index);
  RadioInfo edited;
  {
    RadioRecordLock lock(array, index);
    if (!lock.Get()) return;
    // The copy lets the lock go before the file is written, and leaves the array untouched should
    // the write fail.
    edited = *lock.Get();
  }
  char zone[3] = {};
  FieldOf(dialog, IDC_RADIO_INFO_DATE, edited.date, 10);
  FieldOf(dialog, IDC_RADIO_INFO_ZONE, zone, 2);
  FieldOf(dialog, IDC_RADIO_INFO_COMMENT1, edited.comment, 15);
  FieldOf(dialog, IDC_RADIO_INFO_COMMENT2, edited.comment + 15, 15);
  // Applying the dialog clears these marks, in the file here and in memory below.
  edited.deleteMark = edited.actMark = 0;
  edited.actType = 0;
  bool moves = zone[0] != edited.zone[0] || zone[1] != edited.zone[1];
  /* the date and comment first, under the old zone; the move rewrites the zone */
  if (!RewriteRadioRecord(&edited)) {
    ShowMessageId(dialog, IDS_RADIO_INFO_NOT_SAVED);
    return;
  }
  {
    // The record is locked again for the update, and only the edited fields are copied back rather
    // than the whole earlier copy.
    RadioRecordLock lock(array, index);
    if (RadioInfo *r = lock.Get()) {
      memcpy(r->date, edited.date, sizeof r->date);
      memcpy(r->comment, edited.comment, sizeof r->comment);
      r->deleteMark = r->actMark = 0;
      r->actType = 0;
    }
  }
  ViewerShowPaneRadioInfo(pane, array, index);
  if (!moves) return;
  // The answer is the record's new index plus one, so 0 can mean that it did not move.
  int moved = MoveRadioToZone(array, index, zone);
  if (!moved) return;
  RadioModuleState *s = GetRadioModuleState();
  // This is read after the move, when it names the array that received the record.
  HGLOBAL target = s->lastAddedArray;
  // The digits become 0 to 7 without folding: "48" gives 3 and 7. If either is no such digit, both
  // are passed on as -1.
  int q = zone[0] >= '1' && zone[0] <= '8' ? zone[0] - '1' : -1, p = zone[1] >= '1' && zone[1] <= '8' ? zone[1] - '1' : -1;
  SetPositionCourante(q >= 0 && p >= 0 ? q : -1, q >= 0 && p >= 0 ? p : -1);
  // The old array and index no longer name this record, so the pane is pointed at its new place.
  ViewerShowPaneRadioInfo(pane, target, moved - 1);
  ViewerInvalidateImageWindow(pane);
  RefreshRadioListWindow();
  // The dialog closes by itself only while the list window is open; otherwise it stays for further
  // edits.
  if (s->listWnd && IsWindow(s->listWnd)) EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK RadioInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    OnInit(dialog);
    break;
  case WM_ACTIVATE:
    GetFrameState()->screenContext = ScreenContextT{2, 1, 14347};
    break;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dialog, (HDC)wParam, 46);
  case WM_CTLCOLOREDIT:
    /* the tooth in colour 2 */
    if (GetDlgCtrlID((HWND)lParam) == IDC_RADIO_INFO_ZONE) {
      DrawEditFrame((HWND)lParam);
      SetTextColor((HDC)wParam, ProgramColour(2));
      SetBkColor((HDC)wParam, GetSysColor(COLOR_WINDOW));
      // The brush must be returned from here; going on to the common handler would let it choose
      // the colours instead.
      return (INT_PTR)GetSysColorBrush(COLOR_WINDOW);
    }
    break;
  case WM_DESTROY:
    ViewerRadioDisableWindows(0);
    break;
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDC_RADIO_INFO_PICKER:
      if (!ViewerIsRadioSchemaOpen()) ViewerShowDentSchemaPopup(dialog);
      return TRUE;
    case IDOK:
      // Enter moves the focus to the next control and does not save or close; saving belongs to
      // the apply button.
      SendMessageA(dialog, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    case IDC_RADIO_INFO_APPLY:
      OnApply(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      break;
    }
    break;
  default:
    break;
  }
  // Messages that leave the switch by a break, WM_INITDIALOG and WM_DESTROY among them, still get
  // the common handling.
  return CommonDialogProc(dialog, message, wParam, lParam);
}
