/*
 * Passes franc and euro conversions to the two libraries, while g_forcage can replace the
 * library's answer on whether conversion is active.
 */
#include "C/tables/EuroConversion.h"

#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

static int g_forcage = -1;

int ConversionEuroActive(void)
{
  // Zero is a forced answer too; only a negative value asks the library.
  if (g_forcage >= 0) return g_forcage;
  return Zeruda_ConversionEuro() ? 1 : 0;
}

int32_t ConvertitFrancsEnEuros(int32_t centimes) { return Zeruda_FrancsEnEuros(centimes); }
int32_t ConvertitEurosEnFrancs(int32_t cents) { return Zeruda_EurosEnFrancs(cents); }

int32_t ProduitCoefValeurEnEuros(int32_t coef, int32_t valeur) { return Qctrl_CoefValeurEnEuros(coef, valeur); }

void SetConversionEuroPourTests(int on) { g_forcage = on; }
