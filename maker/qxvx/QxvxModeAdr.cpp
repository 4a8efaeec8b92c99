/* qxvx: the online rights mode that the quotes switch off while they compute,
 * and the card module's own mode. */
#include "maker/qxvx/qxvx.h"

static int g_modeAdr = 0;

int ADRi_GetModeFromVoxa(void) { return g_modeAdr; }

int ADRi_SetModeToVoxa(int mode)
{
  g_modeAdr = mode;
  return 1;
}

static int g_modeTalvo = 0;

int vxIsModeTalvo(void) { return g_modeTalvo; }

void Qxvx_SetModeTalvoForTest(int value) { g_modeTalvo = value; }
