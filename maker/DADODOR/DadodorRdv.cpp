/* The regulatory-data library's appointment texts: the text of a code, in a
 * block the caller gives back. */
#include <stdlib.h>
#include <string.h>

#include "maker/DADODOR/DADODOR.h"

char *Dadodor_TexteRdv(uint32_t code)
{
  static const char *const kTextes[] = {
      "Examen bucco-dentaire de prévention",
      "Examen bucco-dentaire de prévention de la femme enceinte et séance de conseils",
      "Urgence",
  };
  if (code < 1 || code > sizeof kTextes / sizeof kTextes[0]) return NULL;
  const char *t = kTextes[code - 1];
  char *r = (char *)malloc(strlen(t) + 1);
  if (r) strcpy(r, t);
  return r;
}

void Dadodor_LibereTexteRdv(char *texte) { free(texte); }
