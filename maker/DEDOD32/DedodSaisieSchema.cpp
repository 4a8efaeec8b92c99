/* What the chart's act entry asks of the patient-rights library: the SMG
 * right, with its test seam. */
#include "maker/DEDOD32/DEDOD32.h"

namespace {
int g_smg = -1;
}

int IsPatientSMG(const void *clientw) { return clientw && g_smg > 0; }
void Dedod_SetPatientSMGPourTests(int reponse) { g_smg = reponse; }
