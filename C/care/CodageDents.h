/* Tooth coding of care lines: the tooth-sequence text the user types
 * ("14-24;36": numbers and ranges along the arch, separated by ";") and the
 * compact coding of a line (four zone bytes at 16, the tooth mask at 95, the
 * coding kind in bits 2-4 of the flag byte, the deciduous mask of the detail
 * at 239), in both directions; the deciduous checks against the chart's
 * initial deciduous chart; the filter of a text against the chart's absent
 * teeth.
 *
 * Numbers of a sequence: 0 whole mouth; 1, 2 upper and lower arch; 3-5 upper
 * sextants, 6-8 lower sextants; 10, 20, 30, 40 quadrant marks; FDI teeth
 * 11-48 (permanent) and 51-85 (deciduous). */
#ifndef CARE_CODAGEDENTS_H
#define CARE_CODAGEDENTS_H

#include <windows.h>
#include <stdint.h>

#include "C/care/LigneHisto.h"

enum {
  NB_RANGS_DENTS = 100,      /* entries of the arch-rank table, by number */
  LISTE_DENTS_MAX = 128,     /* numbers a sequence may hold; further ones are dropped */
  TEXTE_DENTS_SAISIE_MAX = 100, /* characters read from a dialog's tooth control */
  CODAGE_BOUCHE = 0x08,      /* coding kinds of the flag byte (bits 2-4) */
  CODAGE_DENTS = 0x14,
  CODAGE_MASQUE = 0x1C
};

/* A list of numbers of a tooth sequence, in reading order (or sorted). */
struct ListeDents {
  int nb;
  int dents[LISTE_DENTS_MAX];
};

/* Fills the arch-rank entries of the numbers of the table above (other
 * entries are left as they are): consecutive ranks are neighbours along the
 * arch (18 ... 11, 21 ... 28; 38 ... 31, 41 ... 48). */
void RangsArcadeDents(int16_t rangs[NB_RANGS_DENTS]);
/* The rank of a number of the table, -1 for another number. */
int RangArcadeDent(int numero);

/* Reads a sequence into *liste (ranges walked along the arch between their
 * two ends). 1 when the whole text was read; 0 when it is empty, or when a
 * range cannot be read and `report` is set (the box is then shown; without
 * `report` the range is ignored). Pieces that are no number of the table are
 * ignored. */
int AnalyseSuiteDents(const char *texte, ListeDents *liste, int report);
/* The same, the list sorted ascending. */
int ListeDentsDepuisTexte(const char *texte, ListeDents *liste, int report);

/* Codes a sequence: four zone bytes, tooth mask, deciduous mask (from the
 * chart's, plus the deciduous teeth coded), coding kind (0x08 whole mouth,
 * 0x14 teeth or zones below a weight of 32, else 0) and coverage weight.
 * `ask` lets the deciduous checks speak (BitDent) and a range that cannot be
 * read be reported. 1 when coded, 0 for an empty or unreadable text (the
 * outputs then say nothing). */
int CodeDentsDepuisTexte(const char *texte, uint8_t zones[4], uint32_t *masque, uint32_t *lactees,
                         uint8_t *kind, int *poids, int ask);

/* The mask bit of a tooth; *lactee 1 when it is coded as deciduous. A
 * permanent tooth at a place the chart marks deciduous is warned about; a
 * deciduous tooth the chart does not hold is asked about (Yes marks the chart
 * and writes the initial-state line, No codes it permanent) — only with
 * `ask`. -1 for a number that is no tooth. */
int BitDent(int dent, int *lactee, int ask);

/* The sequence text of a line (its teeth in arch order, runs as ranges) into
 * texte (at least 160 bytes); "" when the line names no tooth. */
char *TexteDentsDepuisLigne(char *texte, LigneHisto ligne);

/* Reads the sequence of control `id` of `dialog` (at most 100 characters)
 * into the line's coding; zones 0-1 and 2-3 also into zones01 and zones23;
 * for IDC_DENTS_SAISIE the zones also go to IDC_DENTS_ZONES (res/CareIds.h).
 * The weight; 0 for an empty control (the coding cleared); -1 for a text that
 * cannot be read (the control gets `precedent` back, the line unchanged). */
int ReadDentsFromDlgItem(HWND dialog, LigneHisto *ligne, uint8_t zones01[2], uint8_t zones23[2], int id,
                         const char *precedent);

#endif
