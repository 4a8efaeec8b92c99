/* The tests' line sets of the chart (see ChartLineSetsFake.h). */
#include "tests/care/ChartLineSetsFake.h"

#include "C/chart/ChartServices.h"

// One instance, built on the first call, is shared by the functions below, so what a test puts in
// it is what the chart functions read back.
FakeLineSets &FakeChartLineSets(void)
{
  static FakeLineSets sets;
  return sets;
}

void ResetFakeChartLineSets(void) { FakeChartLineSets() = FakeLineSets(); }

int ChargeBufferHistoSchema(void)
{
  FakeChartLineSets().charges++;
  return FakeChartLineSets().chargeFails ? 0 : 1;
}

int NbLignesHistoSchema(int ensemble)
{
  return ensemble >= 0 && ensemble < 3 ? (int)FakeChartLineSets().sets[ensemble].size() : 0;
}

int LitLigneHistoSchema(int ensemble, int index, LigneHisto *out)
{
  // A refused set or index returns 0 and leaves *out as the caller had it.
  if (ensemble < 0 || ensemble >= 3 || index < 0 || index >= NbLignesHistoSchema(ensemble)) return 0;
  *out = FakeChartLineSets().sets[ensemble][index];
  return 1;
}
