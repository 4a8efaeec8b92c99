/* Dates and the currency of the utility library. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

void Zeruda_SplitPackedDate(int32_t packed, int *year, int *month, int *day)
{
  /* packed = (year - 1900) * 10000 + month * 100 + day with month * 100 + day
   * between 101 and 1231: a floor division gives the year, also before 1900. */
  int32_t q = packed - 101;
  int32_t years = q >= 0 ? q / 10000 : -((-q + 9999) / 10000);
  int32_t rest = packed - years * 10000;
  *year = 1900 + years;
  *month = rest / 100;
  *day = rest % 100;
}

int Zeruda_DateTexteJMA(int32_t packed, char *out) { return Zeruda_PackedDateText(packed, out); }

int Zeruda_PackedDateText(int32_t packed, char *out)
{
  if (!out) return 0;
  if (packed == 0) {
    out[0] = 0;
    return 0;
  }
  int year, month, day;
  Zeruda_SplitPackedDate(packed, &year, &month, &day);
  if (year < 0) {
    out[0] = 0;
    return 0;
  }
  return snprintf(out, 11, "%02d/%02d/%04d", day, month, year % 10000);
}

static int DaysInMonth(int year, int month)
{
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

int Zeruda_WeekdayOf(int year, int month, int day)
{
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return -1;
  static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = month < 3 ? year - 1 : year;
  return (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
}

static int ReadDigits(const char *p, int n)
{
  int v = 0;
  for (int i = 0; i < n; i++) {
    if (!isdigit((unsigned char)p[i])) return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

int Zeruda_JourSemaine(const char *text, int mode)
{
  (void)mode;
  if (!text) return -1;
  size_t len = strlen(text);
  int day, month, year;
  if (len >= 10 && text[2] == '/' && text[5] == '/') {
    day = ReadDigits(text, 2); month = ReadDigits(text + 3, 2); year = ReadDigits(text + 6, 4);
  } else if (len >= 8 && text[2] == '/' && text[5] == '/') {
    day = ReadDigits(text, 2); month = ReadDigits(text + 3, 2); year = ReadDigits(text + 6, 2);
    if (year >= 0) year += year < 80 ? 2000 : 1900;
  } else if (len >= 6) {
    day = ReadDigits(text, 2); month = ReadDigits(text + 2, 2); year = ReadDigits(text + 4, 2);
    if (year >= 0) year += year < 80 ? 2000 : 1900;
  } else {
    return -1;
  }
  if (day < 0 || month < 0 || year < 0) return -1;
  return Zeruda_WeekdayOf(year, month, day);
}

int Zeruda_ConversionEuro(void) { return 1; }

int32_t Zeruda_FrancsEnEuros(int32_t centimes) { return (int32_t)llround(centimes / 6.55957); }
int32_t Zeruda_EurosEnFrancs(int32_t cents) { return (int32_t)llround(cents * 6.55957); }
