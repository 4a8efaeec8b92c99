/* The annotation state of the single pane: the selected object, the
 * unsaved-changes flag and the symbol font, one block. */
#include "C/imaging/core/Dessin.h"

static DessinLayerState dessinState;

DessinLayerState *GetDessinLayerState(void) { return &dessinState; }

HFONT NewDessinSymbolFont(void)
{
  LOGFONTA lf = {};
  lf.lfHeight = -GetSystemMetrics(SM_CYICON);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SYMBOL_CHARSET;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  lstrcpynA(lf.lfFaceName, "WingDings", LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  if (dessinState.symbolFont) DeleteObject(dessinState.symbolFont);
  dessinState.symbolFont = font;
  return font;
}

HFONT GetDessinSymbolFont(void) { return dessinState.symbolFont ? dessinState.symbolFont : NewDessinSymbolFont(); }

void ResetDessinLayerState(void)
{
  if (dessinState.symbolFont) DeleteObject(dessinState.symbolFont);
  dessinState = DessinLayerState{};
}
