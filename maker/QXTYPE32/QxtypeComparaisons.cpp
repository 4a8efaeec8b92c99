/* Comparisons of packed dates ((year - 1900) * 100 + month) * 100 + day. */
#include "maker/QXTYPE32/QXTYPE32.h"

namespace {

// Compares packed dates as plain integers, which works because year, month and day stand in
// descending weight; the three comparisons check that `date` is a date but take `reference` as it
// comes.
int IsDate(int32_t d)
{
  if (d == 0) return 0;
  /* d = (year - 1900) * 10000 + month * 100 + day, also before 1900. */
  int32_t q = d - 101;
  // Rounds down, not toward zero, for years before 1900: 31 December 1899 is -8769, giving years
  // -1 and rest 1231.
  int32_t years = q >= 0 ? q / 10000 : -((-q + 9999) / 10000);
  int32_t rest = d - years * 10000;
  int month = rest / 100, day = rest % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

int Qxtype_DateApresOuEgale(int32_t date, int32_t reference) { return IsDate(date) && date >= reference; }
int Qxtype_DateAvantOuEgale(int32_t date, int32_t reference) { return IsDate(date) && date <= reference; }
int Qxtype_DateDepassee(int32_t date, int32_t reference) { return IsDate(date) && date < reference; }
int Qxtype_EstDate(int32_t date) { return IsDate(date); }
