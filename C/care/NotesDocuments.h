/* The document lines ('F') the patient's documents leave in the care
 * history: a dated line with its label, then text appended to its
 * observation. They are the regulatory library's note writer (ordinals 46
 * and 49), installed by the shell at start-up. */
#ifndef CARE_NOTESDOCUMENTS_H
#define CARE_NOTESDOCUMENTS_H

#include <windows.h>
#include <stdint.h>

/* A new document line of `patient` at `date` for `practice`, its label the
 * first 20 characters of `label`, written whole; its care number, 0 when
 * not written (reported by the line writer). */
int32_t CreeLigneDocument(HWND window, int32_t date, int32_t patient, int practice, const char *label);
/* Appends `text` to the observation of line (date, care number); 1 written. */
int AjouteObservationLigne(HWND window, int32_t date, int32_t numSoin, const char *text);

#endif
