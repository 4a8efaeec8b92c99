/* The practice's cost rates as the cost breakdown reads them, and the test
 * seam that gives them without the settings. */
#ifndef QUOTES_DECOMPOSITIONDEVIS_H
#define QUOTES_DECOMPOSITIONDEVIS_H

#include <stdint.h>

struct TauxChargesDevis {
  int selActif;         /* the company method is the practice's */
  int32_t structure;    /* the structure rate of that method, hundredths of a percent */
  int32_t fabrication;  /* the fabrication rate */
};
/* Tests: the rates the breakdown uses from now on (null: the settings again). */
void SetTauxChargesDevisPourTests(const TauxChargesDevis *taux);

#endif
