/* Small pictures for the bitmap library's tests: made from a function of
 * (column, stored row, channel), read back sample by sample. */
#ifndef TESTS_IMAGING_VIEWER_DIBFIXTURES_H
#define TESTS_IMAGING_VIEWER_DIBFIXTURES_H

#include <string.h>

#include "C/imaging/core/Dib.h"

template <typename F> HDIB Make(int w, int h, int depth, F f)
{
  HDIB d = DibCreate(w, h, (int16_t)depth);
  uint8_t *rows = DibLockBits(d);
  int stride = DibStride(w, depth), b = depth / 8;
  memset(rows, 0, (size_t)stride * h);   /* padding bytes defined too */
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < b; ++c) rows[(size_t)y * stride + x * b + c] = (uint8_t)f(x, y, c);
  DibUnlock(d);
  return d;
}

inline int At(HDIB d, int x, int y, int c = 0)
{
  int16_t depth;
  int w, h;
  DibGetInfo(d, &w, &h, &depth);
  uint8_t *rows = DibLockBits(d);
  int v = rows[(size_t)y * DibStride(w, depth) + x * (depth / 8) + c];
  DibUnlock(d);
  return v;
}

#endif
