/* The origin of a patient's complementary insurance: the stand-in has no
 * online rights query, so no insurance came from it unless a test says so. */
#include "maker/qxvx/qxvx.h"

namespace {
int g_adr = 0;
}

int IsAMCFromADR(const void *aggregate) { return aggregate ? g_adr : 0; }
void Qxvx_SetAmcFromAdrForTest(int value) { g_adr = value; }
