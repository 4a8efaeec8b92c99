/* Web addresses opened in the browser. */
#include "C/frame/WebAddress.h"

#include <string.h>

#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"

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
    LOG(WARNING) << "OpenWebAddress : refused to open \"" << (address ? address : "") << "\", not a web address";
    return 0;
  }
  return (g_webOpener ? g_webOpener : OpenDocumentOrUrl)(address, SW_SHOWNORMAL) > 32 ? 1 : 0;
}
