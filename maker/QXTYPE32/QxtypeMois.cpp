/* Packed dates and calendar months: a date moved by months, the difference
 * of two dates in months and days. */
#include "maker/QXTYPE32/QXTYPE32.h"

namespace {

int JoursDuMois(int year, int month)
{
  static const int kJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kJours[month - 1];
}

int EstDate(int32_t packed)
{
  if (packed <= 0) return 0;
  int month = packed / 100 % 100, day = packed % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= JoursDuMois(packed / 10000 + 1900, month);
}

/* The date `months` calendar months after `packed`, its day kept or, when
 * that month is shorter, the month's last day. */
int32_t AjouteMois(int32_t packed, int months)
{
  int year = packed / 10000 + 1900, month = packed / 100 % 100, day = packed % 100;
  int index = year * 12 + (month - 1) + months;
  year = index / 12;
  month = index % 12 + 1;
  int last = JoursDuMois(year, month);
  if (day > last) day = last;
  return ((year - 1900) * 100 + month) * 100 + day;
}

}  // namespace

int32_t Qxtype_AddMonths(int32_t date, int months)
{
  if (date <= 0) return 0;
  int month = date / 100 % 100, day = date % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return AjouteMois(date, months);
}

int32_t Qxtype_DateDifferenceMois(int32_t later, int32_t earlier)
{
  if (!EstDate(later) || !EstDate(earlier)) return 0;
  if (later < earlier) return -Qxtype_DateDifferenceMois(earlier, later);
  int months = (later / 10000 - earlier / 10000) * 12 + (later / 100 % 100 - earlier / 100 % 100);
  while (months > 0 && AjouteMois(earlier, months) > later) months--;
  int32_t base = AjouteMois(earlier, months);
  return months * 100 + Qxtype_DateDifference(later, base);
}
