/* CCAM type codes: a CCAM code outside the reference (a bis code) is priced
 * through its type code, the activity digit and the 3-letter grouping code.
 * An act keeps the type as a number 1..7 (NactePara byte 255), a care line
 * as its CCAM detail's activity (soinW2 181) and grouping code (230). */
#ifndef ACTS_CODESTYPETRANSPO_H
#define ACTS_CODESTYPETRANSPO_H

#include <stdint.h>

#include "C/tables/RecSoin.h"

enum { NB_CODES_TYPE_TRANSPO = 7 };

/* Copies the 4-character code of type `numero` (1 "1ADC" .. 7 "2ADA") and a
 * zero into `texte` (5 bytes); any other number leaves the text untouched. */
void GetCodeTypeTranspo(int16_t numero, char *texte);
/* *numero = the number of the code equal to the first four characters of
 * `texte`, 0 when none matches. Answers the text's length (0 for null). */
int CodeTypeTranspoVersNumero(const char *texte, int16_t *numero);
/* The code formed by the detail's activity and grouping code, into `texte`
 * (5 bytes), when that pair is one of the seven; else the text is untouched. */
void GetCodeTypeTranspoLigne(const soinW2 *detail, char *texte);

#endif
