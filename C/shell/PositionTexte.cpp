/* A record position kept as text between the accounting passes: 32 bits in
 * five characters of seven bits each, least significant first, every
 * character with its top bit set (so that none is a terminator). */
#include "C/shell/MainServices.h"

void PositionEnTexte(uint32_t position, char out[5])
{
  for (int k = 0; k < 5; k++) out[k] = (char)(((position >> (7 * k)) & 0x7F) | 0x80);
}

uint32_t PositionDepuisTexte(const char text[5])
{
  uint32_t position = 0;
  for (int k = 0; k < 5; k++) position |= (uint32_t)((unsigned char)text[k] & 0x7F) << (7 * k);
  return position;
}
