/* The patient form's shared dialog helpers. */
#include "C/patientfile/FicheDialogs.h"

#include <ctype.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

// The messages are sent, not posted, so the button's command has already run when this returns.
void ClickDlgButton(HWND dialog, int item)
{
  HWND focus = GetFocus();
  HWND button = GetDlgItem(dialog, item);
  SetFocus(button);
  SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
  // The lparam holds repeat count 1 with bits 30 and 31 set, as for a real release: the key was
  // down and is now going up.
  SendMessageA(button, WM_KEYUP, VK_SPACE, 0xC0000001);
  // The command may have destroyed the window that had the focus, hence the IsWindow test.
  if (focus && IsWindow(focus)) SetFocus(focus);
}

HWND GetConteneurControle(HWND window)
{
  if (!window) return NULL;
  HWND parent = GetParent(window);
  if (!parent) return window;
  char cls[64] = "";
  GetClassNameA(parent, cls, sizeof cls);
  // Upper-casing first makes the four-letter prefix match in any case; the unsigned char cast
  // keeps accented letters valid for toupper.
  for (char *p = cls; *p; p++) *p = (char)toupper((unsigned char)*p);
  return strncmp(cls, "QXCO", 4) == 0 ? parent : window;
}

HWND GetFocusConteneur(void) { return GetConteneurControle(GetFocus()); }

void PostNextDlgCtl(HWND, LPARAM lparam)
{
  HWND control = GetFocusConteneur();
  HWND parent = control ? GetParent(control) : NULL;
  // Posting lets the current message finish before the focus moves; with lparam 0 it goes to the
  // next tab stop.
  if (parent) PostMessageA(parent, WM_NEXTDLGCTL, 0, lparam);
}

void SetDlgItemStyleBit(HWND dialog, int item, BOOL set)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return;
  LONG style = GetWindowLongA(ctl, GWL_STYLE);
  SetWindowLongA(ctl, GWL_STYLE, set ? (style | 0x400) : (style & ~0x400));
}

void SetComboItemHeight(HWND dialog, int item)
{
  HWND combo = GetDlgItem(dialog, item);
  RECT r;
  if (!combo || !Zeruda_ItemRect(dialog, item, &r)) return;
  int h = r.bottom - r.top;
  // Index -1 is the selection field and 0 the list's items; a combo 20 pixels high asks for a drop
  // height of 120.
  SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)-1, h);
  SendMessageA(combo, CB_SETITEMHEIGHT, 0, h);
  SendMessageA(combo, CB_SETDROPPEDWIDTH, r.right - r.left, 0);
  Qctrl_SetComboDropHeight(combo, -1, 6 * h);
  InvalidateRect(combo, NULL, TRUE);
}

void EncadreControle(HWND dialog, int item, BOOL flag)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return;
  RECT r;
  GetChildRect(ctl, dialog, &r);
  InflateRect(&r, 1, 1);
  ScopedWindowDC dc(dialog);
  if (!dc.Get()) return;
  // The frame is drawn at once and not remembered, so a repaint of that area loses it until the
  // next call.
  const int pen = flag ? 12 : 18;
  DrawFrame3DPens(dc.Get(), &r, pen, pen);
}

void InvalideControle(HWND dialog, int item)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return;
  RECT r;
  GetChildRect(ctl, dialog, &r);
  InvalidateRect(dialog, &r, TRUE);
}

INT_PTR CouleurFondFiche(UINT msg, HDC dc, HWND control)
{
  if (msg != WM_CTLCOLORDLG && msg != WM_CTLCOLORSTATIC) return 0;
  SetBkColor(dc, ProgramColour(18));
  COLORREF text = control ? Qctrl_TextColourOf(control) : CLR_INVALID;
  if (text != CLR_INVALID) SetTextColor(dc, text);
  // The dialog manager takes the brush itself as the answer to these messages, not a TRUE with a
  // separate result.
  if (msg == WM_CTLCOLORDLG) return (INT_PTR)ProgramBrush(18);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  // SS_ICON is 3, so an icon control leaves here with the plain brush.
  if ((style & 3) == 3) return (INT_PTR)ProgramBrush(18);
  /* The form's fields are read-only or disabled in consultation: they ask
   * this too, and a field repainted for another patient must be filled. */
  return (INT_PTR)StaticBackgroundBrush(dc);
}
