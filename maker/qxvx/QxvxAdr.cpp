/* The origin of a patient's complementary insurance: the stand-in has no
 * online rights query, so no insurance came from it unless a test says so. */
#include "maker/qxvx/qxvx.h"

#include <string.h>

namespace {
int g_adr = 0;
int g_adriFlag = 0;
bool g_adriHasAnswer = false;
unsigned char g_adriAnswer[QXVX_AGGREGATE_SIZE];
int g_adriLast = -1;
}  // namespace

int AppelADRi(const void *aggregate, int n, int flags, void *updated)
{
  (void)flags;
  g_adriLast = n;
  if (!g_adriFlag || !updated) return 0;
  if (g_adriHasAnswer)
    memcpy(updated, g_adriAnswer, sizeof g_adriAnswer);
  else if (aggregate)
    memmove(updated, aggregate, QXVX_AGGREGATE_SIZE);
  return g_adriFlag;
}

void Qxvx_SetAdriAnswerForTest(int flag, const void *updated)
{
  g_adriFlag = flag;
  g_adriHasAnswer = updated != NULL;
  if (updated) memcpy(g_adriAnswer, updated, sizeof g_adriAnswer);
  g_adriLast = -1;
}

int Qxvx_LastAdriRequest(void) { return g_adriLast; }

int IsAMCFromADR(const void *aggregate) { return aggregate ? g_adr : 0; }
void Qxvx_SetAmcFromAdrForTest(int value) { g_adr = value; }
