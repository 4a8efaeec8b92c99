/* Numeric fields of quote and care records. */
#include "C/quotes/QuotesServices.h"

#include <stdlib.h>

// Normalises a two-character field directly in the caller's record, then converts a
// zero-terminated copy, since the field itself has no terminator.
int AtoiChamp2(char *champ)
{
  if (!champ) return 0;
  if ((unsigned char)champ[0] < '!') {
    champ[0] = ' ';
    champ[1] = ' ';
  }
  if ((unsigned char)champ[1] < ' ') champ[1] = ' ';
  if ((champ[0] == '0' && champ[1] == '0') || (champ[0] == ' ' && champ[1] == ' ')) return 0;
  char texte[3] = {champ[0], champ[1], 0};
  return atoi(texte);
}
