/* Dates and fields of the patient form: the yyyymmdd text of a packed date,
 * a control's text blank-padded to its width. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>

int Zeruda_PackedDateTextAAAAMMJJ(int32_t packed, char *out)
{
  if (!out) return 0;
  if (packed == 0) return snprintf(out, 9, "00000000");
  int year, month, day;
  Zeruda_SplitPackedDate(packed, &year, &month, &day);
  char text[32];
  snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  memcpy(out, text, 8);
  out[8] = 0;
  return 8;
}

int32_t Zeruda_PackedFromAAAAMMJJ(const char *digits)
{
  if (!digits) return 0;
  int v[8];
  for (int i = 0; i < 8; i++) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
    v[i] = digits[i] - '0';
  }
  int year = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
  int month = v[4] * 10 + v[5], day = v[6] * 10 + v[7];
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return ((year - 1900) * 100 + month) * 100 + day;
}

int Zeruda_GetItemTextPadded(HWND dialog, int item, char *out, int width)
{
  if (!out || width < 0) return 0;
  char text[1024] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  int len = (int)strlen(text);
  int n = len < width ? len : width;
  memcpy(out, text, n);
  memset(out + n, ' ', width - n);
  out[width] = 0;
  return len;
}
