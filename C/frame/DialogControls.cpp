/* The thin control helpers of the dialog layer (see Dialog.h): each wraps
 * one Win32 call on a dialog's control and adds nothing to it. */
#include "C/frame/Dialog.h"

#include <stdlib.h>

#include "maker/QCTRL32/QCTRL32.h"

// Reads and sets the state of single dialog controls, found by dialog and item number on each
// call, with nothing kept between calls. Helpers that need the control's window look it up first
// and do nothing without it; the others leave a missing control to Windows. GetDlgItemNumber
// builds on GetDlgItemTrimmed.
int IsDlgItemChecked(HWND dlg, int item) { return dlg && IsDlgButtonChecked(dlg, item) == BST_CHECKED ? 1 : 0; }

void SetDlgItemCheck(HWND dlg, int item, int on) { CheckDlgButton(dlg, item, on ? BST_CHECKED : BST_UNCHECKED); }

void EnableDlgItem(HWND dlg, int item, int on)
{
  HWND c = dlg ? GetDlgItem(dlg, item) : NULL;
  if (c) EnableWindow(c, on ? TRUE : FALSE);
}

void ShowDlgItem(HWND dlg, int item, int show)
{
  HWND c = dlg ? GetDlgItem(dlg, item) : NULL;
  if (c) ShowWindow(c, show ? SW_SHOW : SW_HIDE);
}

int IsDlgItemVisible(HWND dlg, int item)
{
  HWND c = dlg ? GetDlgItem(dlg, item) : NULL;
  return c && IsWindowVisible(c) ? 1 : 0;
}

int GetDlgItemTrimmed(HWND dlg, int item, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  // Without a dialog the text stays empty and the length is 0.
  if (dlg) GetDlgItemTextA(dlg, item, out, size);
  return Qctrl_Trim(out);
}

long GetDlgItemNumber(HWND dlg, int item)
{
  char text[16];
  GetDlgItemTrimmed(dlg, item, text, sizeof text);
  return atol(text);
}

// A missing control answers 0, the same as the first entry being selected.
int GetDlgItemSel(HWND dlg, int item) { return (int)SendDlgItemMessageA(dlg, item, CB_GETCURSEL, 0, 0); }

// An index of -1 clears the selection.
void SetDlgItemSel(HWND dlg, int item, int index) { SendDlgItemMessageA(dlg, item, CB_SETCURSEL, (WPARAM)index, 0); }

void LimitDlgItemText(HWND dlg, int item, int length)
{
  SendDlgItemMessageA(dlg, item, EM_LIMITTEXT, (WPARAM)length, 0);
}
