/*
 * Converts franc amounts in hundredths to euro hundredths, rounded to nearest, behind a switch
 * that tests can force.
 */
#include "C/frame/EuroConversion.h"

#include <math.h>

#include "C/frame/Pending.h"

static const double kFrancsParEuro = 6.55957;
static int g_forcage = -1;

int ConversionEuroActive(void)
{
  if (g_forcage >= 0) return g_forcage;
  return TALVO_PENDING("ConversionEuroActive (ZERUDA32 ordinal 59)");
}

int32_t ConvertitFrancsEnEuros(int32_t centimes) { return (int32_t)llround(centimes / kFrancsParEuro); }

int32_t ProduitCoefValeurEnEuros(int32_t coef, int32_t valeur)
{
  // Doubles keep the product from overflowing 32 bits; 250 times 1312 gives 3280, then 500.
  return (int32_t)llround((double)coef * (double)valeur / 100.0 / kFrancsParEuro);
}

void SetConversionEuroPourTests(int on) { g_forcage = on; }
