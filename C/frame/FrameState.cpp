#include "C/frame/FrameState.h"

#include <string.h>

const char ProductCaption[] = "TALVO";

static FrameState g_frame = {0, NULL, {0, 0}, 1};

FrameState *GetFrameState(void) { return &g_frame; }

void ResetFrameState(void)
{
  memset(&g_frame, 0, sizeof g_frame);
  g_frame.captureAllowed = 1;
}
