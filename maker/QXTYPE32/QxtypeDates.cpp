/* Differences of packed dates, counted in days through the system's file times. */
#include "maker/QXTYPE32/QXTYPE32.h"

#include <stdio.h>

#include <windows.h>

namespace {

/* Days since 1601 of a packed date; 0 when it is not a date. */
int64_t DayNumber(int32_t packed)
{
  if (packed <= 0) return 0;
  SYSTEMTIME st = {};
  st.wYear = (WORD)(packed / 10000 + 1900);
  st.wMonth = (WORD)(packed / 100 % 100);
  st.wDay = (WORD)(packed % 100);
  FILETIME ft;
  if (!SystemTimeToFileTime(&st, &ft)) return 0;
  ULARGE_INTEGER u;
  u.LowPart = ft.dwLowDateTime;
  u.HighPart = ft.dwHighDateTime;
  return (int64_t)(u.QuadPart / 864000000000ULL) + 1;
}

}  // namespace

int32_t Qxtype_DateDifference(int32_t later, int32_t earlier)
{
  int64_t a = DayNumber(later), b = DayNumber(earlier);
  if (!a || !b) return 0;
  return (int32_t)(a - b);
}

int Qxtype_DateTexteAAAAMMJJ(int year, int month, int day, char *out)
{
  if (!out) return 0;
  out[0] = 0;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  snprintf(out, 9, "%04d%02d%02d", year, month, day);
  return 1;
}
