/*
 * Keeps the frame's single state object, zeroed except for a few defaults, and hands every caller
 * the same pointer.
 */
#include "C/frame/FrameState.h"

#include <string.h>

const char ProductCaption[] = "TALVO";

static FrameState MakeInitialState(void)
{
  FrameState s;
  memset(&s, 0, sizeof s);
  s.captureAllowed = 1;
  s.cabinets.nbCabinets = 1;
  s.cabinets.poste = 1;
  s.cabinets.firstDigit = '1';
  s.cabinets.balanceTolerance = 100;
  return s;
}

static FrameState g_frame = MakeInitialState();

FrameState *GetFrameState(void) { return &g_frame; }

int32_t SeuilSoldes(void)
{
  const int32_t s = GetFrameState()->cabinets.balanceTolerance;
  // An unset 0 or a stored 10001 gives 100; 1 and 10000 pass.
  return s >= 1 && s <= 10000 ? s : 100;
}

void ResetFrameState(void)
{
  g_frame = MakeInitialState();
}
