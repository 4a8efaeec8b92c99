/* QXBTT32: the fetch and the delete of the complementary-insurance rights. */
#include "maker/QXBTT32/QXBTT32.h"

#include <string.h>

namespace {

int g_scripted = 0;
int g_answer = 0;
sclient g_parts;
int g_hasParts = 0;
int g_calls = 0;

int Answer(sclient *agregat)
{
  g_calls++;
  if (!g_scripted) return 0;
  if (g_answer == 1 && g_hasParts && agregat) memcpy(agregat, &g_parts, sizeof g_parts);
  return g_answer;
}

}  // namespace

int GetDatasAMC(HWND, int, int32_t, sclient *agregat, int, int) { return Answer(agregat); }

int DelDatasAMC(HWND, int, int32_t, sclient *agregat, int, int) { return Answer(agregat); }

void Qxbtt_ScriptDroitsAmc(int answer, const sclient *parts)
{
  g_scripted = answer != 0 || parts != NULL;
  g_answer = answer;
  g_hasParts = parts != NULL;
  if (parts) memcpy(&g_parts, parts, sizeof g_parts);
  g_calls = 0;
}

int Qxbtt_DroitsAmcCalls(void) { return g_calls; }
