/* The bitmap library: rectangles cut out, resizing and its method setting. */
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"

#include "C/frame/Profile.h"
#include "C/frame/Scoped.h"

#include <stdio.h>
#include <string.h>

// Cuts rectangles out of pictures and resizes whole ones, answering a new bitmap each time. The
// cutting functions create the target and leave the pixel work to StretchRectNearest. DibResize
// chooses between a plain copy, the enhancement library, the nearest-pixel stretch and the cubic
// resize, partly by the cached method setting. The cache fills on first use and changes through
// SetResizeMethod.
static int gResizeMethod = -1;   /* -1: not read yet */

int GetResizeMethod(void)
{
  if (gResizeMethod < 0) gResizeMethod = ReadProfileInt("Radios", "Resize") == 1 ? 1 : 0;
  return gResizeMethod;
}

int SetResizeMethod(int method)
{
  if (method != 0 && method != 1) return 0;
  // Read before the assignment, so that even a first call compares with the stored setting and
  // writes only a real change.
  int previous = GetResizeMethod();
  gResizeMethod = method;
  if (method == previous) return 0;
  char text[8];
  snprintf(text, sizeof text, "%01d", method);
  WriteProfileSetting("Radios", "Resize", text);
  return 1;
}

void ResetResizeMethodCache(void) { gResizeMethod = -1; }

/* Width, height and depth of a picture the cutting and resizing accept. */
static bool Usable(HDIB dib, int *W, int *H, int16_t *depth)
{
  return dib && DibGetInfo(dib, W, H, depth) && *W > 0 && *H > 0 && (*depth == 8 || *depth == 24);
}

HDIB DibCopyRect(HDIB dib, int x, int y, int w, int h, int newWidth, int newHeight)
{
  int W, H;
  int16_t depth;
  if (!Usable(dib, &W, &H, &depth)) return NULL;
  HDIB t = DibCreate(newWidth, newHeight, depth);
  if (!t) return NULL;
  const uint8_t *src = DibLockBits(dib);
  uint8_t *dst = DibLockBits(t);
  if (src && dst) StretchRectNearest(depth / 8, src, x, y, w, h, W, H, dst, 0, 0, newWidth, newHeight, newWidth, newHeight);
  DibUnlock(t);
  DibUnlock(dib);
  return t;
}

HDIB DibCopyRectClipped(HDIB dib, int x, int y, int w, int h, int tw, int th)
{
  int W, H;
  int16_t depth;
  if (!Usable(dib, &W, &H, &depth) || w <= 0 || h <= 0) return NULL;
  if (x + w < 0 || y + h < 0 || x > W - 1 || y > H - 1) return NULL;
  HDIB t = DibCreate(tw, th, depth);
  if (!t) return NULL;
  // Source and target are cut in proportion to keep the scale. With W = 100, x = -20, w = 80 and
  // tw = 40, source columns 0 to 59 fill target columns 10 to 39, and the first 10 stay black.
  int sx0 = x < 0 ? 0 : x, sy0 = y < 0 ? 0 : y;
  int sx1 = x + w > W ? W : x + w, sy1 = y + h > H ? H : y + h;
  int tx0 = x < 0 ? (int)((int64_t)-x * tw / w) : 0, ty0 = y < 0 ? (int)((int64_t)-y * th / h) : 0;
  int tx1 = x + w - 1 >= W - 1 ? (int)((int64_t)tw * (W - x) / w) : tw, ty1 = y + h - 1 >= H - 1 ? (int)((int64_t)th * (H - y) / h) : th;
  if (tx1 > tw) tx1 = tw;
  if (ty1 > th) ty1 = th;
  const uint8_t *src = DibLockBits(dib);
  uint8_t *dst = DibLockBits(t);
  if (src && dst) {
    /* what the rectangle does not cover shows black */
    memset(dst, 0, (size_t)DibStride(tw, depth) * th);
    StretchRectNearest(depth / 8, src, sx0, sy0, sx1 - sx0, sy1 - sy0, W, H, dst, tx0, ty0, tx1 - tx0, ty1 - ty0, tw, th);
  }
  DibUnlock(t);
  DibUnlock(dib);
  return t;
}

HDIB DibResize(HDIB dib, int w, int h)
{
  int W, H;
  int16_t depth;
  if (w <= 0 || h <= 0 || !Usable(dib, &W, &H, &depth)) return NULL;
  // The caller gets a separate block even when nothing changes, so ownership is the same on every
  // path.
  if (w == W && h == H) return CopyGlobalBlock(dib);
  HDIB t = DibCreate(w, h, depth);
  if (!t) return NULL;
  // Copied before the pixel work, because the program's own resamplers fill only the rows.
  if (depth == 8) DibCopyPalette(dib, t, 8);
  /* Reductions go to the enhancement library under method 0; without it
   * (or when it refuses) the program's own cubic resize serves, never a
   * picture left as created. */
  if (w < W && h < H && GetResizeMethod() == 0 && DibResampleExternal(dib, t)) return t;
  if (W <= 4 || H <= 4) {
    const uint8_t *src = DibLockBits(dib);
    uint8_t *dst = DibLockBits(t);
    if (src && dst) {
      if (depth == 8) StretchRows8(src, W, H, dst, w, h);
      else StretchRows24(src, W, H, dst, w, h);
    }
    DibUnlock(t);
    DibUnlock(dib);
    return t;
  }
  // The answer is a time, not a status, so it is not tested.
  DibResizeBicubic(dib, t);
  return t;
}
