/*
 * Answers yes/no questions about the user's language and the Windows family. The language tests
 * compare one three-letter code, read from the system at the first need and kept in a static
 * buffer that SetLangueCache can clear or replace. The platform tests ask Windows again on each
 * call.
 */
#include "C/frame/Langue.h"

#include <windows.h>
#include <string.h>

static char g_langue[4];

void SetLangueCache(const char *abbrev)
{
  memset(g_langue, 0, sizeof g_langue);
  // At most three characters are copied, so the fourth byte stays zero.
  if (abbrev) strncpy(g_langue, abbrev, sizeof g_langue - 1);
}

/* Fills the cache when empty; stays empty when the system gives nothing, so
 * the next test asks again. */
static const char *Langue(void)
{
  if (!g_langue[0]) {
    char buf[16] = "";
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buf, sizeof buf) > 0) {
      CharUpperA(buf);
      memcpy(g_langue, buf, sizeof g_langue - 1);
      g_langue[sizeof g_langue - 1] = 0;
    }
  }
  return g_langue;
}

int IsLangueFRA(void) { return strcmp(Langue(), "FRA") == 0; }
int IsLangueFR(void) { return strncmp(Langue(), "FR", 2) == 0; }
int IsLangueCH(void) { return strncmp(Langue(), "CH", 2) == 0; }
int IsLangueENG(void) { return strcmp(Langue(), "ENG") == 0; }

static DWORD PlatformId(void)
{
  OSVERSIONINFOA vi;
  memset(&vi, 0, sizeof vi);
  vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // A failed query counts as NT.
  if (!GetVersionExA(&vi)) return VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
  return vi.dwPlatformId;
}

int IsWindowsNT(void) { return PlatformId() == VER_PLATFORM_WIN32_NT; }
int IsWindows9x(void)
{
  DWORD id = PlatformId();
  return id == VER_PLATFORM_WIN32_WINDOWS || id == VER_PLATFORM_WIN32s;
}
