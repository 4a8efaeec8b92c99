/* The rights tests the quotes and the chart's act entry use: the
 * low-income complementary cover at a date (ordinal 1760) and the SMG right,
 * each with a test seam. */
#include "maker/DEDOD32/DEDOD32.h"

namespace {
int g_cmu = -1, g_smg = -1;
}

int Dedod_IsPatientCMUALaDate(const sclient &, int32_t) { return g_cmu > 0 ? 1 : 0; }
int IsPatientSMG(sclient) { return g_smg > 0 ? 1 : 0; }

void Dedod_SetDroitsDevisPourTests(int cmu, int smg)
{
  g_cmu = cmu;
  g_smg = smg;
}

void Dedod_SetPatientSMGPourTests(int smg) { g_smg = smg; }
