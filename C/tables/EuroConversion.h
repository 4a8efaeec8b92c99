/* The franc-to-euro conversion of old act amounts: the switch and the two
 * conversions of the utility and controls libraries (ZERUDA32 ordinals 59
 * and 302, QCTRL32 ordinal 153), with a test seam for the switch. */
#ifndef FRAME_TABLES_EUROCONVERSION_H
#define FRAME_TABLES_EUROCONVERSION_H

#include <stdint.h>

/* ZERUDA32 ordinal 59: 1 when stored franc amounts are to be converted. */
int ConversionEuroActive(void);
/* ZERUDA32 ordinal 302: an amount in centimes of francs -> euro cents. */
int32_t ConvertitFrancsEnEuros(int32_t centimes);
/* ZERUDA32 ordinal 303: euro cents -> centimes of francs. */
int32_t ConvertitEurosEnFrancs(int32_t cents);
/* QCTRL32 ordinal 153: coefficient (hundredths) x franc value, in euro cents. */
int32_t ProduitCoefValeurEnEuros(int32_t coef, int32_t valeur);

/* Test seam: 1 on, 0 off, -1 back to the library's answer. */
void SetConversionEuroPourTests(int on);

#endif
