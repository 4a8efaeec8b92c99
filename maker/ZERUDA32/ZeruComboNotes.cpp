/* ZERUDA32: the changes of a dropped-down combo, noted until it closes. The
 * mark is a property of the combo window. */
#include "maker/ZERUDA32/ZERUDA32.h"

static const char kMarque[] = "ZerudaChangeNotee";

int Zeruda_NoteComboChange(HWND dialog, int item, int, int note)
{
  HWND combo = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!combo) return 0;
  if (!note) {
    RemovePropA(combo, kMarque);
    return 0;
  }
  if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) return 0;
  SetPropA(combo, kMarque, (HANDLE)1);
  return 1;
}

int Zeruda_ComboChangeNotee(HWND dialog, int item, int)
{
  HWND combo = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!combo || !GetPropA(combo, kMarque)) return 0;
  RemovePropA(combo, kMarque);
  return 1;
}

int Zeruda_OublieComboChange(HWND dialog, int item)
{
  HWND combo = dialog ? GetDlgItem(dialog, item) : NULL;
  if (combo) RemovePropA(combo, kMarque);
  return 1;
}
