/* The date library's public-holiday test: the fixed days and the days that
 * follow Easter (Gregorian computus). */
#include "maker/QXTYPE32/QXTYPE32.h"

namespace {
/* Month (3 or 4) and day of Easter Sunday of `y`. */
void Paques(int y, int *mois, int *jour)
{
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  *mois = (h + l - 7 * m + 114) / 31;
  *jour = (h + l - 7 * m + 114) % 31 + 1;
}
}  // namespace

int Qxtype_EstJourFerie(int32_t date)
{
  if (!Qxtype_EstDate(date)) return 0;
  const int y = date / 10000 + 1900, mo = date / 100 % 100, d = date % 100;
  static const int kFixes[][2] = {{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}};
  for (const auto &f : kFixes)
    if (f[0] == mo && f[1] == d) return 1;
  int pm, pj;
  Paques(y, &pm, &pj);
  const int32_t paques = ((y - 1900) * 100 + pm) * 100 + pj;
  const int ecart = Qxtype_DateDifference(date, paques);
  return ecart == 1 || ecart == 39 || ecart == 50;
}
