/* The chart's line sets for the care-rule tests: the lines a test gives are
 * put into the chart state, which is then locked so that the rules' rebuild
 * keeps them. */
#ifndef TESTS_CARE_CHARTLINESETSFIXTURE_H
#define TESTS_CARE_CHARTLINESETSFIXTURE_H

#include <vector>

#include "C/care/LigneHisto.h"

void PoseLignesSchema(const std::vector<LigneHisto> &realises, const std::vector<LigneHisto> &plan = {},
                      const std::vector<LigneHisto> &initiales = {});
/* Empties and unlocks the chart state: the rules' next rebuild reads the
 * care files, where the tests have no line. */
void LibereLignesSchema(void);

#endif
