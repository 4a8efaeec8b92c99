/* The sort names of the rights library. */
#include "maker/DEDOD32/DEDOD32.h"

#include <string.h>

/* The field normalised into out (width bytes then a NUL); its significant length. */
static int Normalisee(const char *field, int width, char *out)
{
  int n = 0;
  while (field && n < width && field[n]) n++;
  memset(out, ' ', width);
  if (n) memcpy(out, field, n);
  out[width] = 0;
  Dedod_NormaliseNom(out, width);
  int len = width;
  while (len > 0 && out[len - 1] == ' ') len--;
  out[len] = 0;
  return len;
}

void Dedod_NomTri(const char *nom, int nomLen, const char *prenom, int prenomLen, char *out)
{
  if (!out) return;
  out[0] = 0;
  enum { LARGEUR = 255 };
  char a[LARGEUR + 1], b[LARGEUR + 1];
  int na = Normalisee(nom, nomLen < LARGEUR ? nomLen : LARGEUR, a);
  int nb = Normalisee(prenom, prenomLen < LARGEUR ? prenomLen : LARGEUR, b);
  int at = 0;
  for (int i = 0; i < na && at < LARGEUR; i++) out[at++] = a[i];
  if (nb && at < LARGEUR) out[at++] = ' ';
  for (int i = 0; i < nb && at < LARGEUR; i++) out[at++] = b[i];
  out[at] = 0;
}
