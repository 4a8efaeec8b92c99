/* The period of the current patient's treatment: the first and last dates of
 * the performed care loaded for the history, and their widening in the
 * patient record after every insertion of care. */
#ifndef CARE_DATESTRAITEMENT_H
#define CARE_DATESTRAITEMENT_H

#include <stdint.h>

/* The smallest and largest dates of the performed-care set of the chart
 * state (per-tooth copies and lines of kinds 'A', 'F', 'P', 'S' left out).
 * 1, with 99999999 and 0 for an empty set; 0 (both dates 0) when the set is
 * not loaded or cannot be locked. */
int GetDatesExtremesSoins(int32_t *premiere, int32_t *derniere);

/* Widens the current patient's treatment period to `date` (0 today; -1
 * leaves the dates and only sets the marks), sets the in-treatment mark and,
 * with `plan`, the treatment-plan mark; the patient form is refreshed.
 * 1 (also when nothing changes); 0 when the record cannot be opened or
 * locked. */
int MajDatesTraitementPatient(int plan, int32_t date);

#endif
