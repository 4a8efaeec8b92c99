/* Small control helpers of the utility library. */
#include <stdio.h>
#include "maker/ZERUDA32/ZERUDA32.h"

#include <string.h>

#include <string>

int Zeruda_SetItemTextLen(HWND dialog, int item, const char *text, int length)
{
  HWND control = GetDlgItem(dialog, item);
  if (!control) return 0;
  std::string value = text ? text : "";
  if (length >= 0 && (size_t)length < value.size()) value.resize((size_t)length);
  SetWindowTextA(control, value.c_str());
  return 1;
}

int Zeruda_SetItemTextCut(HWND dialog, int item, const char *text, int length, int cut)
{
  std::string value;
  if (text && length > 0) value.assign(text, strnlen(text, (size_t)length));
  if (cut == 1) value.erase(value.find_last_not_of(' ') + 1);
  return Zeruda_SetItemTextLen(dialog, item, value.c_str(), -1);
}

int Zeruda_SetItemInt(HWND dialog, int item, int value)
{
  if (!GetDlgItem(dialog, item)) return 0;
  return SetDlgItemInt(dialog, item, (UINT)value, TRUE) ? 1 : 0;
}

int Zeruda_SetItemNumero(HWND dialog, int item, int32_t numero)
{
  if (!GetDlgItem(dialog, item)) return 0;
  char t[16];
  snprintf(t, sizeof t, "%ld", (long)numero);
  return SetDlgItemTextA(dialog, item, t) ? 1 : 0;
}

int Zeruda_CopyItemText(HWND dialog, int item, HWND source, int sourceItem)
{
  HWND from = source ? GetDlgItem(source, sourceItem) : NULL;
  if (!from || !GetDlgItem(dialog, item)) return 0;
  int n = GetWindowTextLengthA(from);
  std::string text((size_t)n + 1, '\0');
  GetWindowTextA(from, &text[0], n + 1);
  text.resize((size_t)n);
  return Zeruda_SetItemTextLen(dialog, item, text.c_str(), -1);
}

int Zeruda_ClearItemText(HWND dialog, int item) { return Zeruda_SetItemTextLen(dialog, item, "", -1); }
