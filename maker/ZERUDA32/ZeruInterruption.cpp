/* The interruption test of the long walks over a table: a key press waiting
 * in the thread's queue stops them; the press is used up. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <windows.h>

namespace {
int seam = -1;  /* calls left before the seam answers 1; -1: off */
}

int Zeruda_InterruptionDemandee(void)
{
  if (seam >= 0) {
    if (seam-- > 0) return 0;
    return 1;
  }
  MSG m;
  return PeekMessageA(&m, NULL, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD) ? 1 : 0;
}

void Zeruda_SetInterruptionForTest(int appels) { seam = appels < 0 ? -1 : appels; }
