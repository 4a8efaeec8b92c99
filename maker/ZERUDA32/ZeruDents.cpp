/* The euro-period test of a date and the tooth-number test. */
#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_IsPeriodeEuro(int32_t date) { return date >= ZERUDA_DEBUT_EURO ? 1 : 0; }

int Zeruda_IsNumeroDent(int n)
{
  int q = n / 10, p = n % 10;
  if (q >= 1 && q <= 4) return p >= 1 && p <= 8;
  if (q >= 5 && q <= 8) return p >= 1 && p <= 5;
  return 0;
}
