/* The age in whole years (ordinal 101), with its test seam. */
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {
int g_ageForce = -1;
}

int Zeruda_AgeEnAnnees(int32_t naissance, int32_t date)
{
  if (g_ageForce >= 0) return g_ageForce;
  if (naissance <= 0 || date <= 0 || naissance > date) return 0;
  /* packed dates ((y - 1900) * 100 + m) * 100 + d compare as mmdd within a year */
  int ans = date / 10000 - naissance / 10000;
  if (date % 10000 < naissance % 10000) ans--;
  return ans < 0 ? 0 : ans;
}

void Zeruda_SetAgePourTests(int age) { g_ageForce = age; }
