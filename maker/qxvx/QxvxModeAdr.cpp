/* qxvx: the online rights mode that the quotes switch off while they compute. */
#include "maker/qxvx/qxvx.h"

static int g_modeAdr = 0;

int ADRi_GetModeFromVoxa(void) { return g_modeAdr; }

int ADRi_SetModeToVoxa(int mode)
{
  g_modeAdr = mode;
  return 1;
}
