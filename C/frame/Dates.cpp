/* Packed dates, day numbers and their texts. */
#include "C/frame/Dates.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/Clock.h"
#include "C/frame/ResStrings.h"
#include "C/frame/TextBuffers.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FrameIds.h"


// Converts dates between the packed number, their texts and day counts, and carries packed dates
// to and from dialog fields. The decimal packing is undone by division: 1240315 / 10000 + 1900
// gives 2024, and 0, no date, would read as year 1900, so test for 0 first. Texts come in through
// ConvertDateText; the functions for today and now take the time from ClockLocalTime.
int PackedDateYear(PackedDate date) { return date / 10000 + 1900; }
int PackedDateMonth(PackedDate date) { return (date / 100) % 100; }
int PackedDateDay(PackedDate date) { return date % 100; }
PackedDate MakePackedDate(int year, int month, int day)
{
  return ((year - 1900) * 100 + month) * 100 + day;
}

/* Reads n decimal digits; -1 when one of them is not a digit. */
static int ReadNumber(const char *p, size_t n)
{
  if (n == 0) return -1;
  int v = 0;
  for (size_t i = 0; i < n; i++) {
    if (!isdigit((unsigned char)p[i])) return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

static PackedDate ConvertDateText(const char *text, bool check)
{
  if (!text) return 0;
  char buf[11];
  // At most 10 characters are taken, so a longer text is judged by its first 10 alone.
  size_t n = strnlen(text, 10);
  memcpy(buf, text, n);
  buf[n] = 0;
  // This must come before the trim: " 5/03/2024" would otherwise shrink to 9 characters and be
  // refused.
  if (buf[0] == ' ') buf[0] = '0';
  size_t len = (size_t)Qctrl_Trim(buf);
  if (len != 8 && len != 10) return 0;

  int day = ReadNumber(buf, 2);
  int month = ReadNumber(buf + 3, 2);
  int year = ReadNumber(buf + 6, len - 6);
  if (check) {
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0) return 0;
  } else {
    // An unreadable part, -1 from ReadNumber, becomes 0 here and the other parts are kept.
    if (day < 0) day = 0;
    if (month < 0) month = 0;
    if (year < 0) year = 0;
  }
  // A two-digit year already counts from 1900: "15/03/24" gives 24 and packs to 240315, while 2024
  // gives 124 and packs to 1240315.
  int yearPart = year < 100 ? year : year - 1900;
  return (month + yearPart * 100) * 100 + day;
}

PackedDate DateTextToPacked(const char *text) { return ConvertDateText(text, true); }
PackedDate DateTextToPackedNoCheck(const char *text) { return ConvertDateText(text, false); }

const char *PackedDateText(PackedDate date)
{
  // The next call on the same thread overwrites this text, so copy it before asking for another.
  char *buf = ThreadTextBuffers()->packedDate;
  Zeruda_PackedDateText(date, buf);
  return buf;
}

PackedDate TodayPacked(void)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  return MakePackedDate(st.wYear, st.wMonth, st.wDay);
}

int TodayText(int mode, char *out)
{
  if (!out) return 0;
  SYSTEMTIME st;
  ClockLocalTime(&st);
  if (mode == 1) return sprintf(out, "%02d/%02d/%4d", st.wDay, st.wMonth, st.wYear);
  if (mode == 0) {
    char jour[128], mois[128];
    LoadResString(IDS_JOUR_COURT + st.wDayOfWeek, jour, sizeof jour);
    // wMonth runs from 1 to 12, so January is the base id plus 1, whereas wDayOfWeek starts at 0
    // with Sunday.
    LoadResString(IDS_MOIS_COURT + st.wMonth, mois, sizeof mois);
    return sprintf(out, "%s %d %s %d", jour, st.wDay, mois, st.wYear);
  }
  return 0;
}

void TodayDateRecord(DateRecord *rec)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  rec->day = (uint8_t)st.wDay;
  rec->month = (uint8_t)st.wMonth;
  rec->year = st.wYear;
  rec->dayOfWeek = (uint8_t)st.wDayOfWeek;
}

void NowTimeRecord(TimeRecord *rec)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  rec->hour = (uint8_t)st.wHour;
  rec->minute = (uint8_t)st.wMinute;
  rec->second = (uint8_t)st.wSecond;
  rec->hundredths = (uint8_t)(st.wMilliseconds / 10);
}

void JoursVersDateJJMMAA(uint16_t dayNumber, char *out)
{
  static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned days = dayNumber;
  // Four years from a leap year make 366 + 3 * 365 = 1461 days, and 1980 is a leap year, so each
  // cycle begins with the long one.
  unsigned year = (days / 1461) * 4; /* years since 1980 */
  days %= 1461;
  unsigned yearInCycle = 0;
  // Day 366 uses up the 366 days of 1980 and leaves 0, which is 01/01/81. Stopping at 3 leaves the
  // rest to the cycle's last year.
  for (; yearInCycle < 3; yearInCycle++) {
    unsigned len = yearInCycle == 0 ? 366 : 365;
    if (days < len) break;
    days -= len;
  }
  year += yearInCycle;
  int month = 0;
  // Day 59 leaves 28 after January, less than February's 29 in 1980, hence 29/02/80.
  for (; month < 11; month++) {
    unsigned len = monthDays[month] + (month == 1 && yearInCycle == 0 ? 1 : 0);
    if (days < len) break;
    days -= len;
  }
  unsigned yy = year + 80;
  if (yy >= 100) yy -= 100;
  // Day 65535 falls in year 179 of the count, so yy is still 159 here and the remainder prints 59.
  snprintf(out, 9, "%02u/%02d/%02u", days + 1, month + 1, yy % 100);
}

int DateVersLibelleLong(const char *text, int layout, char *out)
{
  if (!text || !out) return 0;
  out[0] = 0;
  size_t len = strlen(text);
  int day, month, year;
  switch (layout) {
  case 2:
    if (len < 10) return 0;
    day = ReadNumber(text, 2); month = ReadNumber(text + 3, 2); year = ReadNumber(text + 6, 4);
    break;
  case 1:
    if (len < 6) return 0;
    day = ReadNumber(text, 2); month = ReadNumber(text + 2, 2); year = ReadNumber(text + 4, 2);
    break;
  case 0:
    if (len < 8) return 0;
    day = ReadNumber(text, 2); month = ReadNumber(text + 3, 2); year = ReadNumber(text + 6, 2);
    break;
  default:
    return 0;
  }
  // ReadNumber's -1 for a non-digit fails these tests too, and out stays empty.
  if (day < 1 || month < 1 || month > 12 || year < 0) return 0;
  // Two-digit years pivot at 80, unlike in ConvertDateText: 79 is 2079 and 80 is 1980.
  if (layout != 2) year += year < 80 ? 2000 : 1900;

  int weekday = Zeruda_JourSemaine(text, 0);
  char jour[128] = "", mois[128] = "";
  if (weekday >= 0) LoadResString(IDS_JOUR_LONG + weekday, jour, sizeof jour);
  LoadResString(IDS_MOIS_LONG + month, mois, sizeof mois);
  sprintf(out, "%s %d %s %d", jour, day, mois, year);
  return 1;
}

void SetDlgItemDate(HWND dlg, int item, PackedDate date)
{
  SetDlgItemTextA(dlg, item, PackedDateText(date));
}

PackedDate GetDlgItemDate(HWND dlg, int item)
{
  char text[16];
  GetDlgItemTextA(dlg, item, text, sizeof text);
  // An empty field and a mistyped date both answer 0.
  return DateTextToPacked(text);
}
