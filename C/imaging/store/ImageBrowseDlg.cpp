/* The image browser (dialog 766): the patient's colour photos by their
 * thumbnails, each marked to keep, archive or delete, or exported; OK
 * carries the marks out. */
#include "C/imaging/store/ImageDialogs.h"

#include "C/imaging/store/RadioExport.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioStore.h"
#include "C/imaging/store/StvVideo.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"

#include <string.h>

namespace {

// Runs the photo browser as a modal dialog. ImageBrowseDialogProc fills the list, and each list
// item leads through ListItemArray to a record that is locked while its marks are shown or its
// picture exported. Mark buttons change the records at once, and OK hands the list to
// ProcessMarkedImages. When the live video window exists it is hidden meanwhile and the list runs
// through BrowseListProc; this variable then holds the list's former procedure, and is null
// otherwise.
WNDPROC g_listProc;

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_MARKS_LIST); }

void Fill(HWND dialog, int shortText)
{
  HWND list = List(dialog);
  FillImageListEx(list, shortText, 0, 0, NULL, NULL);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so whoever calls Fill must refresh the mark buttons
  // afterwards.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void OnInit(HWND dialog)
{
  if (GetAppHandles()->hFonts[2]) Zeruda_SetDialogFonts(dialog, GetAppHandles()->hFonts[2], GetAppHandles()->hFonts[1]);
  int textHeight = DialogTextHeight(dialog);
  HWND video = GetStvVideoWindow();
  if (video) ShowWindow(video, SW_HIDE);
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->listWnd && IsWindow(s->listWnd)) SendMessageA(s->listWnd, WM_CLOSE, 0, 0);
  if (s && s->toothHistoryWnd && IsWindow(s->toothHistoryWnd)) SendMessageA(s->toothHistoryWnd, WM_CLOSE, 0, 0);
  CheckRadioButton(dialog, IDC_MARKS_SHORT, IDC_MARKS_LONG, IDC_MARKS_LONG);
  HWND list = List(dialog);
  // Room for the thumbnail is added to one text line: a height of 16 gives items of 120. It is set
  // before the list is filled.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, textHeight + 104);
  Fill(dialog, 0);
  if (SendMessageA(list, LB_GETCOUNT, 0, 0) == 1) {
    EnableDlgItem(dialog, IDC_MARKS_SHORT, 0);
    EnableDlgItem(dialog, IDC_MARKS_LONG, 0);
  }
  // The list is subclassed just when the video window exists; WM_DESTROY undoes it.
  if (video) g_listProc = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)BrowseListProc);
  // Sends the notice that Fill's selection did not cause, so the first record's marks show from
  // the start.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MARKS_LIST, LBN_SELCHANGE), (LPARAM)list);
  SetFocus(list);
}

void OnSelect(HWND dialog)
{
  HWND list = List(dialog);
  int index;
  HGLOBAL array = ListItemArray(list, (int)SendMessageA(list, LB_GETCURSEL, 0, 0), &index);
  RadioRecordLock lock(array, index);
  // With no selection there is no record, and the buttons stay as they were.
  if (lock.Get()) ShowRecordMarks(dialog, lock.Get());
  InvalidateRect(list, NULL, TRUE);
}

void OnExport(HWND dialog)
{
  HWND list = List(dialog);
  int index;
  HGLOBAL array = ListItemArray(list, (int)SendMessageA(list, LB_GETCURSEL, 0, 0), &index);
  RadioRecordLock lock(array, index);
  RadioInfo *r = lock.Get();
  RadioHandles *h = lock.Handles();
  if (!r || !h || r->archived) return;
  // The picture is read on first need and its handle stays with the record, so a second export
  // finds it there.
  if (!h->image) {
    char path[MAX_PATH] = {};
    BuildRecordPath(r, path);
    h->image = Qxtiff_ReadImage(path);
  }
  ExportRadioFile(dialog, r, h, 1, 1, 0);
}

void OnEnd(HWND dialog, INT_PTR result)
{
  // The references hang on the list's items, so they are freed while the list still exists.
  FreeRadioRefs(List(dialog));
  EndDialog(dialog, result);
}

}  // namespace

LRESULT CALLBACK BrowseListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Once scrolling ends the whole list is redrawn, as long as the video window exists.
  if (message == WM_VSCROLL && LOWORD(wParam) == SB_ENDSCROLL && GetStvVideoWindow()) InvalidateRect(list, NULL, TRUE);
  return g_listProc ? CallWindowProcA(g_listProc, list, message, wParam, lParam) : DefWindowProcA(list, message, wParam, lParam);
}

INT_PTR CALLBACK ImageBrowseDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_INITDIALOG:
    OnInit(dialog);
    // FALSE keeps the focus that OnInit gave to the list; TRUE would let the dialog manager
    // choose.
    return FALSE;
  case WM_ACTIVATE:
    // WM_ACTIVATE comes on activation and on deactivation, and wParam is not looked at, so these
    // steps run repeatedly while the dialog is open.
    if (GetStvVideoWindow()) StvDrvOrd23(List(dialog), 0);
    ViewerRadioDisableWindows(1);
    GetFrameState()->screenContext = ScreenContextT{2, 1, 16400};
    break;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dialog, (HDC)wParam, 33);
  case WM_DESTROY:
    // The list is still alive here, because a parent gets WM_DESTROY before its children are
    // destroyed.
    if (g_listProc) {
      SetWindowLongPtrA(List(dialog), GWLP_WNDPROC, (LONG_PTR)g_listProc);
      g_listProc = NULL;
    }
    if (HWND video = GetStvVideoWindow()) {
      StvDrvOrd24(List(dialog));
      ShowWindow(video, SW_SHOW);
    }
    ViewerRadioDisableWindows(0);
    break;
  case WM_DRAWITEM:
    if (wParam == IDC_MARKS_LIST) {
      DrawPhotoListItem((const DRAWITEMSTRUCT *)lParam);
      return TRUE;
    }
    break;
  case WM_COMMAND: {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDC_MARKS_LIST:
      if (code == LBN_SELCHANGE || code == LBN_SETFOCUS) OnSelect(dialog);
      return TRUE;
    case IDC_MARKS_SHORT:
    case IDC_MARKS_LONG:
      // The refill moves the selection back to the first item, hence the OnSelect that follows.
      Fill(dialog, id == IDC_MARKS_SHORT);
      OnSelect(dialog);
      SetFocus(List(dialog));
      return TRUE;
    case IDC_MARKS_CLEAR_DELETES:
      // 1 stands for the colour photos here; the X-ray dialog passes 0.
      ClearDeleteMarks(1);
      OnSelect(dialog);
      return TRUE;
    case IDC_MARKS_KEEP:
    case IDC_MARKS_ARCHIVE:
    case IDC_MARKS_DELETE:
      MarkSelectedItem(dialog, id);
      SetFocus(List(dialog));
      return TRUE;
    case IDC_MARKS_EXPORT:
      OnExport(dialog);
      return TRUE;
    case IDOK: {
      // The marks are carried out first, since the list's references are needed for it and are
      // freed right after.
      int result = ProcessMarkedImages(List(dialog));
      FreeRadioRefs(List(dialog));
      RefreshDocumentsPage();
      EndDialog(dialog, result & 0xFFFF);
      return TRUE;
    }
    case IDCANCEL:
      OnEnd(dialog, 0);
      return TRUE;
    default:
      break;
    }
    break;
  }
  default:
    // Reached by messages without a case above. A zero answer passes the message on to
    // CommonDialogProc.
    if (INT_PTR answer = PhotoChooserProc(dialog, message, wParam, lParam)) return answer;
    break;
  }
  return CommonDialogProc(dialog, message, wParam, lParam);
}

int ShowImageBrowseDialog(HWND, LPARAM parameter)
{
  return (int)ModalAxDialog(NULL, IDD_IMAGE_BROWSE, NULL, ImageBrowseDialogProc, parameter);
}
