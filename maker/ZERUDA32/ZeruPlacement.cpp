/* The utility library's text limit of an edit (ordinal 39), which the
 * acquisition panel uses. */
#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_LimitText(HWND dialog, int item, int length)
{
  HWND edit = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!edit) return 0;
  SendMessageA(edit, EM_LIMITTEXT, (WPARAM)(length > 0 ? length : 0), 0);
  return 1;
}
