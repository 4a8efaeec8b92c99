/* A stand-in of the chart's line sets for the care-rule tests: the lines a
 * test puts in each set, and whether rebuilding them fails. It defines the
 * chart functions the rules read (C/chart/ChartServices.h), so the linker
 * takes them instead of the chart library's temporary bodies; it goes when
 * the chart state is built and the tests fill SOINS.DAT instead. */
#ifndef TESTS_CARE_CHARTLINESETSFAKE_H
#define TESTS_CARE_CHARTLINESETSFAKE_H

#include <vector>

#include "C/care/LigneHisto.h"

struct FakeLineSets {
  std::vector<LigneHisto> sets[3];
  int chargeFails = 0;
  int charges = 0;    /* calls of ChargeBufferHistoSchema */
};
FakeLineSets &FakeChartLineSets(void);
void ResetFakeChartLineSets(void);

#endif
