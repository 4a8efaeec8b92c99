/* Drawing a colour picture at a target size: reduced to the module palette
 * on an 8-bit screen, resampled first when the sizes differ. */
#include "C/imaging/viewer/RadioDraw.h"

#include "C/frame/Draw.h"
#include "C/imaging/core/DibTone.h"

int DrawDibScaled(HDC dc, HDIB dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
  int width = 0, height = 0;
  int16_t depth = 0;
  if (!DibGetInfo(dib, &width, &height, &depth) || dw <= 0 || dh <= 0) return 1;
  bool whole = sx == 0 && sy == 0 && sw == width && sh == height;
  HDIB made = NULL;
  if (GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) == 8 && depth == 24 && whole)
    made = DibDither24To8(dib, dw, dh);
  else if (whole && (sw != dw || sh != dh))
    made = DibResize(dib, dw, dh);
  if (made)
    DrawRadioDibPlain(dc, RADIO_PAL_IDENTITY, made, 0, 0, dw, dh, dx, dy, dw, dh);
  else
    DrawRadioDibPlain(dc, RADIO_PAL_IDENTITY, dib, sx, sy, sw, sh, dx, dy, dw, dh);
  if (made) GlobalFree(made);
  return 1;
}
