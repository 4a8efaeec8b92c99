/* Profile access of the program over the utility library's profile layer. */
#include "C/frame/Profile.h"

#include <stdlib.h>
#include <string.h>

#include "maker/ZERUDA32/ZERUDA32.h"

int ReadProfileString(const char *section, const char *key, char *buffer, int size)
{
  return Zeruda_ReadProfile(section, key, NULL, buffer, size, ZERUDA_PROFILE_PROGRAM);
}

int ProfileTextToInt(const char *text)
{
  return text ? (int)strtol(text, NULL, 10) : 0;
}

int ReadProfileInt(const char *section, const char *key)
{
  char value[40] = "";
  if (!Zeruda_ReadProfile(section, key, NULL, value, sizeof value, ZERUDA_PROFILE_PROGRAM)) return 0;
  return ProfileTextToInt(value);
}

int ReadCabinetProfileInt(int practice, const char *section, const char *key)
{
  char value[64] = "";
  if (!Zeruda_ReadPracticeProfile(section, key, NULL, value, sizeof value, practice)) return 0;
  return ProfileTextToInt(value);
}

int WriteProfileSetting(const char *section, const char *key, const char *text)
{
  return Zeruda_WriteProfile(section, key, text, ZERUDA_PROFILE_PROGRAM);
}

uint16_t BitsFromList(const char *text)
{
  uint16_t mask = 0;
  size_t n = text ? strlen(text) : 0;
  for (int k = 0; k < 16; k++)
    if ((size_t)(2 * k) < n && text[2 * k] == '1') mask |= (uint16_t)(1u << k);
  return mask;
}

void ListFromBits(uint16_t mask, int count, char *out)
{
  int n = 0;
  for (int k = 0; k < count; k++) {
    if (k) out[n++] = ',';
    out[n++] = (k < 16 && (mask & (1u << k))) ? '1' : '0';
  }
  out[n] = 0;
}

uint16_t ReadIniBits(const char *section, const char *key)
{
  char text[261];
  memset(text, ',', sizeof text - 1);
  text[sizeof text - 1] = 0;
  if (!ReadProfileString(section, key, text, sizeof text)) return 0;
  return BitsFromList(text);
}

int WriteIniBits(uint16_t mask, int count, const char *section, const char *key)
{
  if (count < 1 || count > 130) return 0;
  char text[2 * 130 + 1];
  ListFromBits(mask, count, text);
  return WriteProfileSetting(section, key, text);
}
