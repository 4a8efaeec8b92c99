/* The utility library's control entries of the acquisition panel: the text
 * limit of an edit (ordinal 39) and moving a control to another's place
 * (ordinal 225). */
#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_LimitText(HWND dialog, int item, int length)
{
  HWND edit = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!edit) return 0;
  SendMessageA(edit, EM_LIMITTEXT, (WPARAM)(length > 0 ? length : 0), 0);
  return 1;
}

int Zeruda_MoveToPlaceOf(HWND dialog, int item, int place)
{
  HWND moved = dialog ? GetDlgItem(dialog, item) : NULL, target = dialog ? GetDlgItem(dialog, place) : NULL;
  if (!moved || !target) return 0;
  RECT r;
  GetWindowRect(target, &r);
  MapWindowPoints(NULL, dialog, (POINT *)&r, 2);
  return SetWindowPos(moved, NULL, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 1 : 0;
}
