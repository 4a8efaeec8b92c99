/* The annotation tool's state block. */
#include "C/imaging/viewer/DessinTool.h"

#include "C/frame/DrawTables.h"

// Keeps the annotation tool's one state block, shared by pointer; a reset sets pen width 1, as
// zeroing leaves 0.
static DessinToolState toolState = {NULL, 0, 0, 1};

DessinToolState *GetDessinToolState(void) { return &toolState; }

void ResetDessinToolState(void)
{
  toolState = DessinToolState{};
  toolState.penWidth = 1;
}

COLORREF DessinToolColour(void) { return ProgramColour(toolState.colour & 15); }
