/* Profile access of the utility library: texts by section and key in the
 * profile files that the configuration library names for each selector
 * (Windows profile files, CP1252 text). */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <string.h>

#include <vector>

#include "maker/VIZOVA32/VIZOVA32.h"

static_assert((int)ZERUDA_PROFILE_PROGRAM == (int)VIZOVA_PROFILE_PROGRAM, "selectors agree");
static_assert((int)ZERUDA_PROFILE_ALL_PRACTICES == (int)VIZOVA_PROFILE_ALL_PRACTICES, "selectors agree");
static_assert((int)ZERUDA_PROFILE_WORKSTATION == (int)VIZOVA_PROFILE_WORKSTATION, "selectors agree");
static_assert((int)ZERUDA_PROFILE_PRINT == (int)VIZOVA_PROFILE_PRINT, "selectors agree");

/* What the system answers for a key that is not there: no stored text holds it. */
static const char kAbsent[] = "\x01\x02";

static void CopyText(char *buf, int size, const char *text)
{
  lstrcpynA(buf, text, size);
}

/* The reading and writing of one profile file (`file` null: none). */
static int ReadFrom(const char *file, const char *section, const char *key, const char *def, char *buf, int size)
{
  if (!buf || size <= 0) return 0;
  if (!file || !section || !key) {
    if (def) CopyText(buf, size, def);
    return 0;
  }
  std::vector<char> value((size_t)size + sizeof kAbsent, 0);
  GetPrivateProfileStringA(section, key, kAbsent, value.data(), (DWORD)value.size(), file);
  if (strcmp(value.data(), kAbsent) == 0) {
    if (def) CopyText(buf, size, def);
    return 0;
  }
  CopyText(buf, size, value.data());
  return 1;
}

static int WriteTo(const char *file, const char *section, const char *key, const char *text)
{
  if (!file || !section || !key) return 0;
  return WritePrivateProfileStringA(section, key, text, file) ? 1 : 0;
}

int Zeruda_ReadProfile(const char *section, const char *key, const char *def, char *buf, int size, int selector)
{
  char file[MAX_PATH * 2];
  return ReadFrom(Vizova_ProfileFile(selector, file, sizeof file) ? file : NULL, section, key, def, buf, size);
}

int Zeruda_WriteProfile(const char *section, const char *key, const char *text, int selector)
{
  char file[MAX_PATH * 2];
  return WriteTo(Vizova_ProfileFile(selector, file, sizeof file) ? file : NULL, section, key, text);
}

int Zeruda_ReadPracticeProfile(const char *section, const char *key, const char *def, char *buf, int size,
                               int practice)
{
  char file[MAX_PATH * 2];
  return ReadFrom(Vizova_PracticeProfileFile(practice, file, sizeof file) ? file : NULL, section, key, def, buf,
                  size);
}

int Zeruda_WritePracticeProfile(const char *section, const char *key, const char *text, int practice)
{
  char file[MAX_PATH * 2];
  return WriteTo(Vizova_PracticeProfileFile(practice, file, sizeof file) ? file : NULL, section, key, text);
}
