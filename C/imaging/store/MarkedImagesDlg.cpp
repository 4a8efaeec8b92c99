/* The marked-images dialog (dialog 756, profile section "XExport"): the
 * patient's X-rays with their marks, each kept, archived or brought back,
 * deleted, coded as a radiograph act, moved to another tooth or exported;
 * OK carries the marks out, Cancel clears every listed mark. */
#include "C/imaging/store/ImageDialogs.h"

#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioExport.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "C/frame/Langue.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Runs the X-ray marks dialog. ExportDialogProc fills the list, and each item refers to an array
// and index that are resolved again for every action, since moving a record changes both. Mark and
// act buttons alter the record at once, while files are archived or deleted when OK calls
// ProcessMarkedRadios. A changed tooth goes through OnZone to MoveRadioToZone, which rewrites the
// file before it touches the arrays, and the list is then refilled. The list's references must be
// freed before the dialog ends, after their last use.
const char kSection[] = "XExport";
// Stored inverted: "0" means the "as read" box is checked, "1" that it is not.
const char kProcessingKey[] = "ExportProcessing";
/* Window property 1: the marked-only parameter. */
const ATOM kMarkedOnlyProp = 1;

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_MARKS_LIST); }
// A window without the property gives null, hence 0: the unfiltered list.
int MarkedOnly(HWND dialog) { return (int)(INT_PTR)GetPropA(dialog, MAKEINTATOM(kMarkedOnlyProp)); }
int Selected(HWND dialog) { return (int)SendMessageA(List(dialog), LB_GETCURSEL, 0, 0); }

void Fill(HWND dialog, int shortText, int markedOnly)
{
  // Leaves the selection to the caller, who sets it and then calls OnSelect.
  FillRadioListEx(List(dialog), shortText, markedOnly, 0, 1, 1, NULL, NULL);
}

void OnInit(HWND dialog, LPARAM markedOnly)
{
  if (GetAppHandles()->hFonts[2]) Zeruda_SetDialogFonts(dialog, GetAppHandles()->hFonts[2], GetAppHandles()->hFonts[1]);
  HWND list = List(dialog);
  int height = DialogTextHeight(dialog);
  // Kept on the window because the short and long buttons refill the list later and need the same
  // filter.
  SetPropA(dialog, MAKEINTATOM(kMarkedOnlyProp), (HANDLE)(INT_PTR)(markedOnly ? 1 : 0));
  SendMessageA(list, LB_SETCOLUMNWIDTH, 82, 0);
  SendMessageA(list, LB_SETITEMHEIGHT, 0, height + 104);
  CheckRadioButton(dialog, IDC_MARKS_SHORT, IDC_MARKS_LONG, IDC_MARKS_LONG);
  Fill(dialog, 0, markedOnly ? 1 : 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  if (SendMessageA(list, LB_GETCOUNT, 0, 0) == 1) {
    EnableDlgItem(dialog, IDC_MARKS_SHORT, 0);
    EnableDlgItem(dialog, IDC_MARKS_LONG, 0);
  }
  // In English the delete button is both disabled and hidden, so neither mouse nor keyboard
  // reaches it.
  if (IsLangueENG()) {
    EnableDlgItem(dialog, IDC_MARKS_DELETE, 0);
    ShowDlgItem(dialog, IDC_MARKS_DELETE, 0);
  }
  char value[16] = "";
  Zeruda_ReadProfile(kSection, kProcessingKey, "0", value, sizeof value, ZERUDA_PROFILE_PROGRAM);
  // A missing key reads as "0", so the box starts checked.
  SetDlgItemCheck(dialog, IDC_MARKS_AS_READ, atoi(value) == 0);
  SetFocus(list);
}

/* The controls for the selected record; `withZone` writes its zone into 198. */
void OnSelect(HWND dialog, bool withZone)
{
  HWND list = List(dialog);
  int index;
  HGLOBAL array = ListItemArray(list, Selected(dialog), &index);
  RadioRecordLock lock(array, index);
  RadioInfo *r = lock.Get();
  if (r) {
    // When just the focus or a mark changed, the zone field is left alone and keeps what the user
    // typed.
    if (withZone) {
      char zone[3] = {r->zone[0], r->zone[1], 0};
      SetDlgItemTextA(dialog, IDC_MARKS_TOOTH, zone);
    }
    ShowRecordMarks(dialog, r);
    bool exam = r->is3D != 0;
    // A panoramic image loses the tooth picker but keeps the zone field; a 3D exam loses both.
    EnableDlgItem(dialog, IDC_MARKS_PICKER, !r->panoramic && !exam);
    static const int kNot3D[] = {IDC_MARKS_TOOTH, IDC_MARKS_ACT1, IDC_MARKS_NO_ACT, IDC_MARKS_ACT2, IDC_MARKS_EXPORT};
    for (int id : kNot3D) EnableDlgItem(dialog, id, !exam);
    // The mark decides first, then the type: a marked record whose type is not 2 shows the first
    // code.
    int act = !r->actMark || exam ? IDC_MARKS_NO_ACT : r->actType == 2 ? IDC_MARKS_ACT2 : IDC_MARKS_ACT1;
    CheckRadioButton(dialog, IDC_MARKS_ACT1, IDC_MARKS_ACT2, act);
  }
  InvalidateRect(list, NULL, TRUE);
}

}  // namespace

namespace {

void OnMark(HWND dialog, int button)
{
  MarkSelectedItem(dialog, button);
  // The buttons are read back from the record, because a mark can be refused, such as an archive
  // request on a 3D exam.
  OnSelect(dialog, false);
  SetFocus(List(dialog));
}

/* Quadrant '1'..'8' (folded to 0..3) or blank, position '1'..'8' or blank. */
bool ValidZone(const char zone[2])
{
  // Each half may be blank by itself, so "1 " is valid although it names no single tooth.
  bool q = zone[0] == ' ' || (zone[0] >= '1' && zone[0] <= '8');
  bool p = zone[1] == ' ' || (zone[1] >= '1' && zone[1] <= '8');
  return q && p;
}

// Quadrants 5 to 8 fold onto 1 to 4: "53" and "13" both give quadrant 0, position 2. A zone with
// one blank half, such as "1 ", gives -1 and -1, the array for records without a full tooth.
void ZoneArrayOf(const char zone[2], int *quadrant, int *position)
{
  *quadrant = zone[0] >= '1' && zone[0] <= '8' ? (zone[0] - '1') % 4 : -1;
  *position = zone[1] >= '1' && zone[1] <= '8' ? zone[1] - '1' : -1;
  if (*quadrant < 0 || *position < 0) *quadrant = *position = -1;
}

void RedrawChartArea(void)
{
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (chart && IsWindow(chart)) InvalidateRect(GetDlgItem(chart, 120), NULL, TRUE);
}

}  // namespace

// Works on a copy of the record until the file is written, then adds the copy to the new array,
// hands over the pictures, repoints the panes and removes the old entry, in that order.
int MoveRadioToZone(HGLOBAL array, int index, const char *typed)
{
  char zone[2] = {' ', ' '};
  // A short text is filled up with blanks: "1" becomes "1 " and an empty text two blanks, which
  // takes the record off its tooth. Characters after the second are ignored.
  for (int i = 0; i < 2 && typed[i]; ++i) zone[i] = typed[i];
  HGLOBAL copy = NewRadioInfo();
  if (!copy) return 0;
  int oldQ, oldP;
  {
    // The lock lives in its own block, so it ends before the arrays are changed below.
    RadioRecordLock lock(array, index);
    RadioInfo *r = lock.Get();
    if (!r || (r->zone[0] == zone[0] && r->zone[1] == zone[1]) || !ValidZone(zone)) {
      GlobalFree(copy);
      return 0;
    }
    // The old array's place is noted now, as RemoveRadioInfo needs it at the end.
    ZoneArrayOf(r->zone, &oldQ, &oldP);
    RadioInfo *c = (RadioInfo *)GlobalLock(copy);
    memcpy(c, r, RADIO_INFO_SIZE);
    c->zone[0] = zone[0];
    c->zone[1] = zone[1];
    // A moved record loses its deletion mark, in the file as well as in memory.
    c->deleteMark = 0;
    /* the file first: a record whose file was not rewritten keeps its zone */
    int written = RewriteRadioRecord(c);
    GlobalUnlock(copy);
    if (!written) {
      GlobalFree(copy);
      return 0;
    }
  }
  CloseAllDentWindows();
  int q, p;
  ZoneArrayOf(zone, &q, &p);
  HGLOBAL target = AddRadioInfo(q, p, copy);
  // The copy is freed whether or not the record was added, so AddRadioInfo must not hold on to
  // this handle.
  GlobalFree(copy);
  if (!target) return 0;
  RadioArray *moved = FindRadioArray(target);
  // Relies on AddRadioInfo placing the new record at the end of its array.
  int newIndex = moved ? moved->count - 1 : 0;
  /* the pictures go with the record */
  RadioHandles *from = GetRadioHandles(array, index), *to = GetRadioHandles(target, newIndex);
  // Ownership of the pictures moves: the old entry's handles are reset, so the two entries do not
  // own the same pictures when the old one is removed.
  if (from && to) {
    *to = *from;
    *from = RadioHandles();
  }
  // Must come before the removal, while the old index still names this record.
  RepointWorkspacePanes(array, index, target, newIndex);
  RedrawChartArea();
  RemoveRadioInfo(oldQ, oldP, index);
  // Going from "13" to "53" stays in one array. With 4 records and index 1, the new one lands at
  // 4, drops to 3 once the old one is removed, and the answer is 4.
  if (target == array && index < newIndex) --newIndex;
  // One is added so that index 0 differs from the 0 of a failure.
  return newIndex + 1;
}

namespace {

void OnZone(HWND dialog, bool picker)
{
  HWND list = List(dialog);
  int index;
  HGLOBAL array = ListItemArray(list, Selected(dialog), &index);
  if (!array) return;
  if (picker) {
    // While the tooth chart is already open a second request does nothing.
    if (ViewerIsRadioSchemaOpen()) return;
    ViewerShowDentSchemaPopup(dialog);
  }
  char typed[8] = {};
  // The zone is taken from the field in both cases, after the picker call has returned.
  GetDlgItemTextA(dialog, IDC_MARKS_TOOTH, typed, sizeof typed);
  int moved = MoveRadioToZone(array, index, typed);
  // Leaving the field without a change also ends here, since an unchanged zone answers 0. OnSelect
  // then puts the record's own zone back over a rejected text.
  if (!moved) {
    OnSelect(dialog, true);
    return;
  }
  CheckRadioButton(dialog, IDC_MARKS_KEEP, IDC_MARKS_DELETE, IDC_MARKS_KEEP);
  RadioModuleState *s = GetRadioModuleState();
  HGLOBAL target = s ? s->lastAddedArray : NULL;
  CheckRadioButton(dialog, IDC_MARKS_SHORT, IDC_MARKS_LONG, IDC_MARKS_LONG);
  // The marked-only filter is dropped, so the moved record is listed even if it carries no mark.
  Fill(dialog, 0, 0);
  // Takes off the 1 that MoveRadioToZone added. If the item is not found, the first one is
  // selected.
  int item = FindRadioRefItem(list, target, moved - 1);
  SendMessageA(list, LB_SETCURSEL, (WPARAM)(item >= 0 ? item : 0), 0);
  if (item >= 0) SendMessageA(list, LB_SETTOPINDEX, (WPARAM)item, 0);
  RefreshRadioListWindow();
  OnSelect(dialog, true);
}

void OnExport(HWND dialog)
{
  int index;
  HGLOBAL array = ListItemArray(List(dialog), Selected(dialog), &index);
  RadioRecordLock lock(array, index);
  RadioInfo *r = lock.Get();
  if (!r || !lock.Handles() || r->archived) return;
  int asRead = IsDlgItemChecked(dialog, IDC_MARKS_AS_READ);
  // The checked box passes 0 and the unchecked one 1, the same inversion as in the stored setting.
  ExportRadioFile(dialog, r, lock.Handles(), asRead ? 0 : 1, 1, 0);
}

}  // namespace

void DrawExportListItem(HWND dialog, const DRAWITEMSTRUCT *di)
{
  if (!di) return;
  // A pure focus change is finished here, which spares the thumbnail and the texts a redraw.
  if (DrawItemFocusOnly(di)) return;
  HGLOBAL array = NULL;
  int index = -1;
  GetRadioRef((LPARAM)di->itemData, &array, &index);
  RadioRecordLock lock(array, index);
  RadioInfo *r = lock.Get();
  if (!r) return;
  HDC dc = di->hDC;
  HGDIOBJ oldFont = SelectFont(dc, 2);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  int ch = tm.tmHeight;
  // A copy is shrunk by half a text line on each side; the cross and the frame further down still
  // need the full item rectangle.
  DRAWITEMSTRUCT tile = *di;
  InflateRect(&tile.rcItem, -ch / 2, -ch / 2);
  ViewerDrawRadioThumbnail(&tile);
  RECT words = {tile.rcItem.left, tile.rcItem.bottom - ch - 2, tile.rcItem.right - 3, tile.rcItem.bottom - 2};
  const UINT right = DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX;
  int act = r->actType == 2 ? IDC_MARKS_ACT2 : (r->actMark && r->panoramic) || r->actType == 1 ? IDC_MARKS_ACT1 : IDC_MARKS_NO_ACT;
  // Without the act mark the type counts for nothing: an unmarked record of type 2 shows the "no
  // act" word.
  if (!r->actMark) act = IDC_MARKS_NO_ACT;
  std::string actWord = MarkWord(dialog, act, false);
  DrawTextShadow(dc, actWord.c_str(), -1, &words, right, r->actMark ? 10 : 15, 0);
  int status = MarkStatusControl(r);
  if (status) {
    // The status word goes one text line above the act word.
    OffsetRect(&words, 0, -ch);
    std::string statusWord = MarkWord(dialog, status, false);
    // Deletion wins over an archive request in the choice of colour.
    DrawTextShadow(dc, statusWord.c_str(), -1, &words, right, r->deleteMark ? 12 : r->archiveRequest ? 14 : 15, 0);
  }
  SelectObject(dc, oldFont);
  RECT item = di->rcItem;
  // Drawn after the thumbnail and words, so the diagonals lie on top of them.
  if (r->deleteMark) CrossOutItem(dc, &item);
  RECT frame = {item.left, item.top, item.right - 1, item.bottom - 1};
  DrawFrame3DColors(dc, &frame, 15, 8);
}

INT_PTR CALLBACK ExportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    OnInit(dialog, lParam);
    // OnInit's LB_SETCURSEL sends no notice, so the controls for the first record are set here.
    OnSelect(dialog, true);
    return FALSE;
  case WM_ACTIVATE:
    GetFrameState()->screenContext = ScreenContextT{2, 1, 14409};
    break;
  case WM_DRAWITEM:
    if (wParam == IDC_MARKS_LIST) {
      DrawExportListItem(dialog, (const DRAWITEMSTRUCT *)lParam);
      return TRUE;
    }
    break;
  case WM_COMMAND: {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_MARKS_LIST:
      // A new selection rewrites the zone field; a mere return of the focus does not.
      if (code == LBN_SELCHANGE || code == LBN_SETFOCUS) OnSelect(dialog, code == LBN_SELCHANGE);
      return TRUE;
    case IDC_MARKS_SHORT:
    case IDC_MARKS_LONG:
      Fill(dialog, id == IDC_MARKS_SHORT, MarkedOnly(dialog));
      SendMessageA(List(dialog), LB_SETCURSEL, 0, 0);
      OnSelect(dialog, true);
      SetFocus(List(dialog));
      return TRUE;
    case IDC_MARKS_CLEAR_DELETES:
      ClearDeleteMarks(0);
      OnSelect(dialog, false);
      return TRUE;
    case IDC_MARKS_KEEP:
    case IDC_MARKS_ARCHIVE:
    case IDC_MARKS_DELETE:
    case IDC_MARKS_ACT1:
    case IDC_MARKS_NO_ACT:
    case IDC_MARKS_ACT2:
      // Other notices from these buttons are swallowed without marking anything.
      if (code == BN_CLICKED) OnMark(dialog, id);
      return TRUE;
    case IDC_MARKS_PICKER:
      OnZone(dialog, true);
      return TRUE;
    case IDC_MARKS_TOOTH:
      // The zone is applied when the field loses the focus, not at each keystroke, so a half-typed
      // zone moves nothing.
      if (code == EN_KILLFOCUS) OnZone(dialog, false);
      return TRUE;
    case IDC_MARKS_EXPORT:
      OnExport(dialog);
      return TRUE;
    case IDC_MARKS_AS_READ:
      Zeruda_WriteProfile(kSection, kProcessingKey, IsDlgItemChecked(dialog, IDC_MARKS_AS_READ) ? "0" : "1",
                          ZERUDA_PROFILE_PROGRAM);
      return TRUE;
    case IDOK: {
      int result = ProcessMarkedRadios(List(dialog), dialog);
      RefreshRadioListWindow();
      RefreshDocumentsPage();
      // A cancelled unarchiving keeps the dialog open, so the references stay: the list still
      // needs them.
      if (result == MARKS_UNARCHIVE_CANCELLED) return TRUE;
      FreeRadioRefs(List(dialog));
      EndDialog(dialog, result);
      return TRUE;
    }
    case IDCANCEL:
      // The marks are cleared through the list's references, which therefore must be freed
      // afterwards.
      ClearListMarks(List(dialog));
      FreeRadioRefs(List(dialog));
      EndDialog(dialog, 0);
      return TRUE;
    default:
      break;
    }
    break;
  }
  case WM_ERASEBKGND:
  default:
    if (INT_PTR answer = PhotoChooserProc(dialog, message, wParam, lParam)) return answer;
    break;
  }
  return CommonDialogProc(dialog, message, wParam, lParam);
}

int ShowExportDialog(HWND, int markedOnly)
{
  // The calls enclose the modal dialog, so the windows are released again however it was closed.
  ViewerRadioDisableWindows(1);
  int result = (int)ModalAxDialog(NULL, IDD_RADIO_MARKS, NULL, ExportDialogProc, markedOnly);
  ViewerRadioDisableWindows(0);
  return result;
}
