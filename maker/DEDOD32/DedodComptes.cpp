/* The account formatter (see DEDOD32.h). */
#include "maker/DEDOD32/DEDOD32.h"

#include <stdio.h>
#include <string.h>

// Left-aligns a positive account number and fills it up to six characters with zeros: 512 gives
// "512000", zero or less "000000".
char *Dedod_FormatCompte(int32_t numero, char out[7])
{
  char chiffres[16] = "";
  if (numero > 0) snprintf(chiffres, sizeof chiffres, "%ld", (long)numero);
  memset(out, '0', 6);
  memcpy(out, chiffres, strnlen(chiffres, 6));
  out[6] = 0;
  return out;
}
