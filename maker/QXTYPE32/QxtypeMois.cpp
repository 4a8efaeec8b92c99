/* Moving a packed date by whole months. */
#include "maker/QXTYPE32/QXTYPE32.h"

int32_t Qxtype_AddMonths(int32_t date, int months)
{
  if (date <= 0) return 0;
  int year = date / 10000 + 1900, month = date / 100 % 100, day = date % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  int index = year * 12 + (month - 1) + months;
  year = index / 12;
  month = index % 12 + 1;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = kDays[month - 1];
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) last = 29;
  if (day > last) day = last;
  return ((year - 1900) * 100 + month) * 100 + day;
}
