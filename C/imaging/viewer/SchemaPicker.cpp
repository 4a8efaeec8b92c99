/* The tooth-chart picker "XSCHM": a small chart under a dialog's tooth
 * field on which the user picks the tooth zone of the next image. */
#include "C/imaging/viewer/RadioHost.h"

#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"

namespace {

// Control ids of the tooth field, in the order ToothField tries them: 198 when the dialog has it,
// else 106, else the answer is null.
enum { kToothField = 198, kToothFieldOther = 106 };

HWND ToothField(HWND dialog)
{
  HWND field = dialog ? GetDlgItem(dialog, kToothField) : NULL;
  return field ? field : (dialog ? GetDlgItem(dialog, kToothFieldOther) : NULL);
}

void ClosePicker(HWND picker) { SendMessageA(picker, WM_CLOSE, 0, 0); }

}  // namespace

// Follows the mouse over the chart: the tooth under the point is highlighted and its number
// written into the owner's tooth field. With `commit` it also becomes the current position. Inside
// the window but on no tooth nothing changes, and the last highlight stays.
void SchemaPickerTrack(HWND picker, int x, int y, int commit)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND target = ToothField(GetWindow(picker, GW_OWNER));
  RECT client;
  GetClientRect(picker, &client);
  POINT pt = {x, y};
  char number[3];
  if (!PtInRect(&client, pt)) {
    int32_t q = -1, t = -1;
    GetPositionCourante(&q, &t);
    // Outside the window the field goes back to the current position's number. If either index is
    // out of range, both are passed as -1.
    FormatDentNumber(q >= 0 && q <= 3 && t >= 0 && t <= 7 ? q : -1, q >= 0 && q <= 3 && t >= 0 && t <= 7 ? t : -1, number);
    if (target) SetWindowTextA(target, number);
    EffaceSurlignageDents(picker);
    // -1 matches no tooth, so coming back to the tooth just left highlights it again.
    if (s) s->pickerQuadrant = s->pickerPosition = -1;
    return;
  }
  for (int q = 0; q < 4; ++q)
    for (int t = 0; t < 8; ++t) {
      if (!QschmPoint(0, picker, q, t, x, y)) continue;
      // Drawn only when the tooth changes, since a drag sends many moves over the same one.
      // Without module state there is nothing to compare with, and each call draws.
      if (!s || s->pickerQuadrant != q || s->pickerPosition != t) {
        EffaceSurlignageDents(picker);
        SurligneDent(picker, q, t, 1);
        if (s) {
          s->pickerQuadrant = (int16_t)q;
          s->pickerPosition = (int16_t)t;
        }
        FormatDentNumber(q, t, number);
        if (target) SetWindowTextA(target, number);
      }
      if (commit) {
        SetPositionCourante(q, t);
        EffaceSurlignageDents(picker);
      }
      return;
    }
}

LRESULT CALLBACK SchemaPickerProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  RadioModuleState *s = GetRadioModuleState();
  switch (m) {
  case WM_CREATE:
    if (s) s->pickerQuadrant = s->pickerPosition = -1;
    SetModeListeSchema(w, 0);
    QschmPrepareFenetre(w);
    SetFocus(w);
    // With the capture, moves and the button's release arrive even from outside the window, where
    // SchemaPickerTrack puts the field's text back.
    SetCapture(w);
    return 0;
  case WM_DESTROY:
    ReleaseCapture();
    RemoveAllProps(w);
    // Cleared only while it still names this window, so that a later picker's handle is left
    // alone.
    if (s && s->pickerWnd == w) s->pickerWnd = NULL;
    return 0;
  case WM_PAINT:
    /* the chart library's preparation (entry 6) invalidates the window:
     * done once at creation, never from the paint itself */
    DessineSchemaPourRadio(w);
    return 0;
  case WM_ERASEBKGND: {
    RECT client;
    GetClientRect(w, &client);
    if (GetFrameState()->options.chartDisplayMask & CHART_OPTION_SCHEMA)
      PeintFondSchema(w, (HDC)wp, &client);
    else
      QschmEffaceFond((HDC)wp, 0);
    return 1;
  }
  case WM_SHOWWINDOW: InvalidateRect(w, NULL, TRUE); break;
  case WM_MOUSEMOVE:
    if (!(wp & MK_LBUTTON)) break;
    /* fall through */
  case WM_LBUTTONDOWN: SchemaPickerTrack(w, (short)LOWORD(lp), (short)HIWORD(lp), 0); return 0;
  case WM_LBUTTONUP:
    // The casts keep the sign: a captured point left of or above the window has negative
    // coordinates, 0xFFFB being -5.
    SchemaPickerTrack(w, (short)LOWORD(lp), (short)HIWORD(lp), 1);
    ClosePicker(w);
    return 0;
  case WM_RBUTTONDOWN: ClosePicker(w); return 0;
  case WM_CLOSE: DestroyWindow(w); return 0;
  default: break;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Opens the picker under the tooth field and returns once it is closed. The answer is 1 in every
// case, so it does not tell whether a tooth was chosen; a choice shows in the current position.
int ShowDentSchemaPopup(HWND dialog)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND anchor = ToothField(dialog);
  if (!s || !anchor) return 1;
  RECT unit = {0, 0, 50, 0};
  // A horizontal dialog unit is a quarter of the base width: with a base of 8, 50 units give 100
  // pixels.
  if (!MapDialogRect(dialog, &unit)) unit.right = 50 * LOWORD(GetDialogBaseUnits()) / 4;
  int width = unit.right;
  RECT extent = {0, 0, 0, 0};
  QschmEtendue(0, &extent);
  // Keeps the chart's proportions: an extent of 200 by 80 at width 100 gives a height of 40.
  int height = extent.right > 0 ? width * extent.bottom / extent.right : width / 2;
  RECT a;
  GetWindowRect(anchor, &a);
  int x = a.left < 0 ? 0 : a.left, y = a.bottom < 0 ? 0 : a.bottom;
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  if (x + width > cx) x = cx - width;
  if (y + height > cy) y = cy - height;
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  // For a popup the window passed as parent becomes the owner, through which SchemaPickerTrack
  // finds the tooth field.
  HWND picker = CreateWindowExA(0, s->pickerClass, "", WS_POPUP | WS_VISIBLE, x, y, width, height, dialog, NULL, inst, NULL);
  if (!picker) return 1;
  s->pickerWnd = picker;
  SetCapture(picker);
  /* the picker's own loop: waits for each message until the picker is gone */
  MSG msg;
  while (IsWindow(picker)) {
    BOOL got = GetMessageA(&msg, NULL, 0, 0);
    if (got == 0) {
      // This loop has taken the quit message, so it is posted again for the program's outer loop
      // to end as well.
      PostQuitMessage((int)msg.wParam);
      break;
    }
    if (got < 0) break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (IsWindow(picker)) DestroyWindow(picker);
  return 1;
}
