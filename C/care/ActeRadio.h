/* The radiograph act the imaging module codes for an image: the practice's
 * radiograph code turned into a performed care line of the current patient
 * for the chart's current tooth. */
#ifndef CARE_ACTERADIO_H
#define CARE_ACTERADIO_H

#include <stdint.h>

/* The act of `n` (the image number, kept as the line's negative duration)
 * with the practice's reduced code when `reduit` is set, else its second
 * code for `choix` 2, else its standard code; `libelle` (or null) goes to
 * the line's observation. -> 1 added; 0 when the code is not an act of the
 * practice; -1 when no code is set for the choice or SOINS.DAT cannot be
 * opened; otherwise the Btrieve status of the insertion (reported). */
int AjouteActeRadio(int16_t n, int reduit, const char *libelle, uint8_t choix);

/* Inserts the radiograph line of the shared parameterised act (loaded by the
 * caller, SOINS.DAT open): `valeur` as above, the zone characters of
 * `zone1` and `zone2` (digits, blank for 0), `texte` appended to the act's
 * observation. -> the Btrieve status in the low 16 bits (0 done), the stock
 * module's answer in the high bits. */
int32_t InsereActeRadioHisto(int16_t valeur, int zone1, int zone2, const char *texte);

#endif
