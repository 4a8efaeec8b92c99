/* CommonDialogProc and CommonWindowProc: the default handling that every
 * dialog procedure and every window procedure of the program's own classes
 * ends in. The caption-drag cursor is shared by both. */
#include "C/frame/Dialog.h"

#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Langue.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/FrameIds.h"

namespace {

int LockWindows(void) { return GetFrameState()->options.lockWin; }

/* Brushes of the drawing tables: 18 the dialog background, 15 the lists. */
HBRUSH DialogBackgroundBrush(void) { return ProgramBrush(18); }
HBRUSH ListBackgroundBrush(void) { return ProgramBrush(15); }

/* A dialog procedure answers a message result through DWLP_MSGRESULT. */
INT_PTR Answer(HWND dlg, LRESULT result)
{
  SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
  return TRUE;
}

int HasSizingFrame(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0; }

/* Left button down on a caption: the drag cursor, the previous one kept. */
void BeginCaptionDrag(void)
{
  DialogLayerState *st = GetDialogLayerState();
  HCURSOR drag = LoadCursorA(PictureLibrary(), MAKEINTRESOURCEA(IDC_DEPLACE));
  if (!drag) return;
  HCURSOR previous = SetCursor(drag);
  if (!st->keptCursor) st->keptCursor = previous;
}

void EndCaptionDrag(int restore)
{
  DialogLayerState *st = GetDialogLayerState();
  if (restore && st->keptCursor) SetCursor(st->keptCursor);
  st->keptCursor = NULL;
}

}  // namespace

HBRUSH StaticBackgroundBrush(HDC dc)
{
  SetBkMode(dc, TRANSPARENT);
  return DialogBackgroundBrush();
}

INT_PTR CALLBACK CommonDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_DESTROY:
    FreeDialogBackground(dlg);
    RemoveAllProps(dlg);
    return 0;

  case WM_ACTIVATE: {
    /* Going inactive, the dialog hands the record to the window being
     * activated, but only to one of this thread's: activation that leaves
     * for another program names that program's window, which the message
     * loop must never take for one of its dialogs. */
    HWND next = (HWND)lp;
    if (LOWORD(wp) != WA_INACTIVE) next = dlg;
    else if (next && GetWindowThreadProcessId(next, NULL) != GetCurrentThreadId()) next = NULL;
    GetFrameState()->activeDialog = next;
    return 1;
  }

  case WM_ERASEBKGND:
    /* Erased: the dialog box answers it to its sender too. */
    PaintDialogBackground(dlg, (HDC)wp, 0);
    return Answer(dlg, 1);

  case WM_CTLCOLOREDIT:
    DrawEditFrame((HWND)lp);
    return 0;

  case WM_CTLCOLORLISTBOX: {
    HBRUSH brush = Qctrl_ListBrush((HWND)lp);
    if (!brush) return 0;
    SetTextColor((HDC)wp, Qctrl_ListTextColour((HWND)lp, NULL, NULL));
    SetBkMode((HDC)wp, TRANSPARENT);
    return (INT_PTR)brush;
  }

  case WM_CTLCOLORSTATIC:
    return (INT_PTR)StaticBackgroundBrush((HDC)wp);

  case WM_CTLCOLORDLG:
    return (INT_PTR)DialogBackgroundBrush();

  case 0x0019: /* WM_CTLCOLOR of 16-bit Windows */
    return 1;

  case WM_CTLCOLORBTN:
  case WM_CTLCOLORSCROLLBAR:
    return 0;

  case WM_NCHITTEST: {
    LRESULT hit = DefWindowProcA(dlg, msg, wp, lp);
    if (LockWindows()) {
      /* Locked: nothing moves the dialog, neither its caption nor anything else. */
      if (hit == HTCAPTION) return Answer(dlg, HTNOWHERE);
      return 0;
    }
    if (hit == HTCLIENT || hit == HTBORDER) return Answer(dlg, HTCAPTION);
    return 0;
  }

  case WM_NCPAINT:
    if (HasSizingFrame(dlg) && !IsWindowsNT()) {
      RefreshNcActive(dlg);
      return Answer(dlg, 0);
    }
    return 0;

  case WM_NCLBUTTONDOWN:
    BringWindowToTop(dlg);
    if (wp == HTCAPTION) BeginCaptionDrag();
    return 0;

  case WM_NCLBUTTONUP:
    EndCaptionDrag(wp == HTCAPTION);
    return 0;
  }
  return 0;
}

LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_CTLCOLOREDIT:
    DrawEditFrame((HWND)lp);
    return 0;

  case WM_CTLCOLORLISTBOX:
    DrawEditFrame((HWND)lp);
    return (LRESULT)ListBackgroundBrush();

  case WM_CTLCOLORSTATIC:
    return (LRESULT)StaticBackgroundBrush((HDC)wp);

  case WM_CTLCOLORDLG:
    return (LRESULT)DialogBackgroundBrush();

  case WM_NCHITTEST: {
    LRESULT hit = DefWindowProcA(hwnd, msg, wp, lp);
    return hit == HTCLIENT ? HTCAPTION : hit;
  }

  case WM_NCPAINT:
    if (HasSizingFrame(hwnd) && !IsWindowsNT()) {
      RefreshNcActive(hwnd);
      return 0;
    }
    break;

  case WM_NCLBUTTONDOWN:
    BringWindowToTop(hwnd);
    if (wp == HTCAPTION) BeginCaptionDrag();
    break;

  case WM_NCLBUTTONUP:
    EndCaptionDrag(1);
    break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}
