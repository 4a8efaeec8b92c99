/* The chart's deciduous, absent and replaced marks for the care tests, set
 * in the chart state itself. A mark is bit 8q + t of a tooth mask. */
#ifndef TESTS_CARE_CHARTMARKSFIXTURE_H
#define TESTS_CARE_CHARTMARKSFIXTURE_H

#include <stdint.h>

/* The chart state as at start (every mark cleared). */
void ResetMarquesSchema(void);
void PoseLacteesSchema(uint32_t lactees);
void PoseAbsentesSchema(uint32_t absentes);
/* A replacement act in each marked position's initial-state list. */
void PoseRemplaceesSchema(uint32_t remplacees);
/* The initial-state lines of SOINS.DAT (kind 'i'): their first zone each, in file order. */
int LignesInitialesEcrites(uint8_t *zones, int max);

#endif
