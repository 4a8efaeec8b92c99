/* The utility library's time word: BCD hhmm, to minutes and back, and the
 * time-text reader. */
#include <ctype.h>
#include <stdio.h>

#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_HeureEnMinutes(uint16_t heure)
{
  const int h = (heure >> 12) * 10 + ((heure >> 8) & 15), m = ((heure >> 4) & 15) * 10 + (heure & 15);
  if ((heure >> 12) > 9 || ((heure >> 8) & 15) > 9 || ((heure >> 4) & 15) > 5 || (heure & 15) > 9 || h > 24)
    return -1;
  return h * 60 + m;
}

uint16_t Zeruda_MinutesEnHeure(int minutes)
{
  if (minutes < 0) minutes = 0;
  if (minutes > 24 * 60) minutes = 24 * 60;
  const int h = minutes / 60, m = minutes % 60;
  return (uint16_t)(((h / 10) << 12) | ((h % 10) << 8) | ((m / 10) << 4) | (m % 10));
}

uint16_t Zeruda_LitHeureTexte(const char *text)
{
  if (!text) return 0xFFFF;
  const unsigned char *p = (const unsigned char *)text;
  while (*p && !isdigit(*p)) p++;
  if (!*p) return 0xFFFF;
  int h = 0, n = 0;
  for (; isdigit(*p) && n < 2; p++, n++) h = h * 10 + (*p - '0');
  int m = 0;
  if (*p == ':' || *p == 'h' || *p == 'H' || *p == '.') {
    p++;
    for (n = 0; isdigit(*p) && n < 2; p++, n++) m = m * 10 + (*p - '0');
  }
  if (h > 24 || m > 59) return 0xFFFF;
  return Zeruda_MinutesEnHeure(h * 60 + m);
}

int Zeruda_HeureTexte(uint16_t heure, char *out)
{
  const int minutes = Zeruda_HeureEnMinutes(heure);
  if (minutes < 0) {
    out[0] = 0;
    return 0;
  }
  return snprintf(out, 6, "%2.2d:%2.2d", minutes / 60 % 100, minutes % 60);
}
