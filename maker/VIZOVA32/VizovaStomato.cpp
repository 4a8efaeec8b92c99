/* VIZOVA32: whether a practice is a stomatologist's (ordinal 124). */
#include "maker/VIZOVA32/VIZOVA32.h"

// Answers 1 only when the practice's profile holds the number 1 under Stomato; a g_stomatoTest of
// 0 or more overrides that for every practice.
static int g_stomatoTest = -1;

void Vizova_SetStomatologuePourTests(int value) { g_stomatoTest = value; }

int Vizova_IsStomatologue(int practice)
{
  if (g_stomatoTest >= 0) return g_stomatoTest != 0;
  char path[MAX_PATH];
  if (practice < 1 || practice > 9 || !Vizova_PracticeProfileFile(practice, path, sizeof path)) return 0;
  return GetPrivateProfileIntA("Cabinet", "Stomato", 0, path) == 1;
}
