/* The card component's own program and its online rights query: neither is
 * installed here; tests may name a program. */
#include "maker/qxvx/qxvx.h"

#include <stdio.h>

#include <string>

namespace {
std::string &ExePath(void)
{
  static std::string path;
  return path;
}
}  // namespace

int GetVxExePath(char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  const std::string &p = ExePath();
  if (p.empty() || (int)p.size() >= size) return 0;
  snprintf(out, size, "%s", p.c_str());
  return 1;
}

int AppelADRiManuelEtSauvegarde(HWND, int32_t, int) { return 0; }

void Qxvx_SetVxExePathForTest(const char *path) { ExePath() = path ? path : ""; }
