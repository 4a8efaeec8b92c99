/* The seven CCAM type codes and their three forms. */
#include "C/acts/CodesTypeTranspo.h"

#include <string.h>

// Converts between a type's number and its 4-character code; the number is the position here plus
// one, and acts store it, so the order must not change.
static const char *const kCodesType[NB_CODES_TYPE_TRANSPO] = {"1ADC", "1ADA", "2ADC", "4ADA", "1IMP", "2IMP", "2ADA"};

void GetCodeTypeTranspo(int16_t numero, char *texte)
{
  if (!texte || numero < 1 || numero > NB_CODES_TYPE_TRANSPO) return;
  memcpy(texte, kCodesType[numero - 1], 5);
}

int CodeTypeTranspoVersNumero(const char *texte, int16_t *numero)
{
  if (numero) *numero = 0;
  if (!texte) return 0;
  int longueur = (int)strlen(texte);
  // Texts under four characters never match; longer ones match on their first four, so "1IMPX"
  // gives 5.
  for (int i = 0; i < NB_CODES_TYPE_TRANSPO && longueur >= 4; i++) {
    if (memcmp(texte, kCodesType[i], 4) == 0) {
      if (numero) *numero = (int16_t)(i + 1);
      break;
    }
  }
  return longueur;
}

void GetCodeTypeTranspoLigne(const soinW2 *detail, char *texte)
{
  if (!detail || !texte) return;
  char code[5] = {detail->activite, detail->regroupement[0], detail->regroupement[1], detail->regroupement[2], 0};
  int16_t numero = 0;
  CodeTypeTranspoVersNumero(code, &numero);
  // A nonzero number proves the pair is known.
  if (numero) memcpy(texte, code, 5);
}
