/* The command lines and addresses the main window's commands hand to the
 * system: built here without any window, so that what runs is exactly the
 * program named. */
#include <windows.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/shell/Commands.h"

int BuildQuotedCommandLine(const char *prefix, const char *path, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!prefix) prefix = "";
  if (!path || !*path || strchr(path, '"')) return 0;
  int n = snprintf(out, size, "%s\"%s\"", prefix, path);
  if (n < 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int BuildImagingCommandLine(const char *program, int32_t patient, char flag, const char *name, char *out, int size)
{
  if (!out || size <= 0) return 0;
  int n = snprintf(out, size, "%s.pif %ld %c %s", program ? program : "", (long)patient, flag, name ? name : "");
  if (n < 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int ImagingProgramIndex(int command, int configured)
{
  if (command == IDM_IMAGERIE_EXTERNE) return 3;
  if (configured < 1 || configured > 3) configured = 1;
  return configured - 1;
}

const char *ImagingProgramName(int index)
{
  static const char *const names[] = {"radios", "radios_c", "fenduro", "image"};
  return index >= 0 && index < 4 ? names[index] : names[0];
}

int IsWebAddress(const char *address)
{
  if (!address) return 0;
  size_t skip;
  if (_strnicmp(address, "http://", 7) == 0) skip = 7;
  else if (_strnicmp(address, "https://", 8) == 0) skip = 8;
  else return 0;
  const char *host = address + skip;
  if (!*host || *host == '/' || *host == ':') return 0;
  for (const unsigned char *p = (const unsigned char *)address; *p; p++)
    if (*p <= ' ' || *p == '"' || *p == 0x7F) return 0;
  return 1;
}

static WebAddressOpener g_webOpener;

void SetWebAddressOpenerForTest(WebAddressOpener opener) { g_webOpener = opener; }

int OpenWebAddress(const char *address)
{
  if (!IsWebAddress(address)) {
    LOG(WARNING) << "hndl_Command : refused to open \"" << (address ? address : "") << "\", not a web address";
    return 0;
  }
  return (g_webOpener ? g_webOpener : OpenDocumentOrUrl)(address, SW_SHOWNORMAL) > 32 ? 1 : 0;
}
