/* Turning a parameterised act into a care line of the current patient (the
 * fee rules of the care history). Temporary body in ActPHistoPending.cpp
 * until the care entry builds it. */
#ifndef CARE_ACTPHISTO_H
#define CARE_ACTPHISTO_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/tables/RecActePara.h"
#include "C/frame/tables/RecSoin.h"

/* (window or null, act, care line, its CCAM detail or null, first and second
 * tooth texts or zone characters, kind character or mode (105: a line of
 * the initial schema), pointer, value) -> 0 when refused (it asks its own
 * questions), else nonzero with the line filled for the current patient. */
int ActP_to_histo(HWND w, NactePara *acte, soinW *ligne, soinW2 *detail, const char *dent1, const char *dent2, int mode,
                  void *p, int32_t valeur);

#endif
