/* Profile access of the program over the utility library's profile layer. */
#include "C/frame/Profile.h"

#include <stdlib.h>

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
