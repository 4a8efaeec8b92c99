/* Session options of the raw Btrieve library: the options are checked for
 * their form ("/X:n" items separated by blanks) and kept. */
#include "maker/qxbtrdll/qxbtrdll.h"

#include <ctype.h>

#include <string>

namespace {
int g_answerOverride = 0;
std::string g_options;

bool WellFormed(const char *o)
{
  if (!o || !*o) return false;
  while (*o) {
    if (*o == ' ') { ++o; continue; }
    if (o[0] != '/' || !isalpha((unsigned char)o[1]) || o[2] != ':' || !isdigit((unsigned char)o[3])) return false;
    o += 3;
    while (isdigit((unsigned char)*o)) ++o;
  }
  return true;
}
}  // namespace

int Qxbtrdll_SetSessionOptions(const char *options)
{
  if (g_answerOverride) return g_answerOverride;
  if (!WellFormed(options)) return 1;
  g_options = options;
  return 0;
}

void Qxbtrdll_EndSession(void) { g_options.clear(); }

void Qxbtrdll_SetOptionsAnswerForTest(int status) { g_answerOverride = status; }
