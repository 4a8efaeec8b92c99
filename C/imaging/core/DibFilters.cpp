/* The two sharpening filters of the tool bar (relief and ring high-pass,
 * each one pass over a sliding window of row copies) and the ordered
 * dither of 24-bit pictures to the module palette. */
#include "C/imaging/core/DibTone.h"
#include "C/imaging/core/RadioState.h"

#include <string.h>
#include <vector>

// Sharpens 8-bit pictures in place and turns 24-bit pictures into 8-bit ones by ordered dithering.
// The sharpening entry points go through WithGrey8, which checks the depth, locks the rows and
// calls one of the two row filters. The dither scales with the nearest-pixel index tables, reduces
// each colour channel to two bits against this matrix, and looks the packed result up in an
// inverse colour map. The thresholds run from 0 to 50 because they are compared with remainders of
// a division by 51.
const uint8_t kDitherMatrix[16][16] = {
  {0, 44, 9, 41, 3, 46, 12, 43, 1, 44, 10, 41, 3, 46, 12, 43},
  {34, 16, 25, 19, 37, 18, 28, 21, 35, 16, 26, 19, 37, 18, 28, 21},
  {38, 6, 47, 3, 40, 9, 50, 6, 38, 7, 47, 4, 40, 9, 49, 6},
  {22, 28, 13, 31, 25, 31, 15, 34, 22, 29, 13, 32, 24, 31, 15, 34},
  {2, 46, 12, 43, 1, 45, 10, 42, 2, 45, 11, 42, 1, 45, 11, 42},
  {37, 18, 27, 21, 35, 17, 26, 20, 36, 17, 27, 20, 36, 17, 26, 20},
  {40, 8, 49, 5, 38, 7, 48, 4, 39, 8, 48, 5, 39, 7, 48, 4},
  {24, 30, 15, 33, 23, 29, 13, 32, 23, 30, 14, 33, 23, 29, 14, 32},
  {2, 46, 12, 43, 0, 44, 10, 41, 3, 47, 12, 44, 0, 44, 10, 41},
  {37, 18, 27, 21, 35, 16, 25, 19, 37, 19, 28, 22, 35, 16, 25, 19},
  {40, 9, 49, 5, 38, 7, 47, 4, 40, 9, 50, 6, 38, 6, 47, 3},
  {24, 30, 15, 34, 22, 29, 13, 32, 25, 31, 15, 34, 22, 28, 13, 31},
  {1, 45, 11, 42, 2, 46, 11, 42, 1, 45, 10, 41, 2, 46, 11, 43},
  {36, 17, 26, 20, 36, 17, 27, 21, 35, 16, 26, 20, 36, 18, 27, 21},
  {39, 8, 48, 4, 39, 8, 49, 5, 38, 7, 48, 4, 39, 8, 49, 5},
  {23, 29, 14, 33, 24, 30, 14, 33, 23, 29, 13, 32, 24, 30, 14, 33},
};

static uint8_t Clamp255(int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

void FilterRelief3Rows(uint8_t *pixels, int W, int H, int onGrey)
{
  if (!pixels || H <= 3 || W <= 2) return;
  int stride = DibStride(W, 8);
  // Entries 0 and 1 are never set, so columns 0 and 1 of every filtered row come out black.
  std::vector<uint8_t> out(W, 0);
  /* rows r + 1 and r + 2 are still unfiltered when row r is replaced */
  for (int r = 1; r <= H - 3; ++r) {
    uint8_t *row = pixels + (size_t)r * stride;
    const uint8_t *below1 = row + stride, *below2 = row + 2 * (size_t)stride;
    // A flat area cancels to the base: 128 on grey, otherwise its own tone. With 110 here, 100 two
    // rows on and 105 between, the result is 40 + 105 = 145, or 168 on grey.
    for (int c = 2; c <= W - 1; ++c)
      out[c] = Clamp255(4 * row[c] - 4 * below2[c - 2] + (onGrey ? 128 : below1[c - 1]));
    memcpy(row, out.data(), W);
  }
}

void FilterRing5Rows(uint8_t *pixels, int W, int H)
{
  // Below nine rows or columns no pixel has its whole neighbourhood inside the margins. In larger
  // pictures a border stays unfiltered: rows 0 to 4 and the last three, and four columns on each
  // side.
  if (!pixels || H <= 8 || W <= 8) return;
  int stride = DibStride(W, 8);
  /* unfiltered copies of rows r - 2, r - 1 and r; rows r + 1, r + 2 are read in place */
  std::vector<uint8_t> copies(3 * (size_t)W);
  uint8_t *window[3] = {&copies[0], &copies[W], &copies[2 * (size_t)W]};
  memcpy(window[0], pixels + 3 * (size_t)stride, W);
  memcpy(window[1], pixels + 4 * (size_t)stride, W);
  for (int r = 5; r <= H - 4; ++r) {
    uint8_t *row = pixels + (size_t)r * stride;
    memcpy(window[2], row, W);
    const uint8_t *m2 = window[0], *m1 = window[1], *i0 = window[2], *p1 = row + stride, *p2 = row + 2 * (size_t)stride;
    for (int c = 4; c <= W - 5; ++c) {
      // Sixteen neighbours, each divided by 8 before adding, weigh about twice the tone. A flat 80
      // gives s = 160 and (320 - 160) / 2 = 80; a flat 100 gives s = 192 and 104, so dividing
      // after the sum would change the output.
      int s = m2[c - 4] / 8 + m2[c - 3] / 8 + m2[c] / 8 + m2[c + 3] / 8 + m2[c + 4] / 8 +
              p2[c - 4] / 8 + p2[c - 3] / 8 + p2[c] / 8 + p2[c + 3] / 8 + p2[c + 4] / 8 +
              m1[c - 4] / 8 + m1[c + 4] / 8 + i0[c - 4] / 8 + i0[c + 4] / 8 + p1[c - 4] / 8 + p1[c + 4] / 8;
      row[c] = Clamp255((4 * i0[c] - s) / 2);
    }
    // The buffers rotate by pointer: the copy of row r becomes r - 1 for the next pass, and the
    // oldest buffer is overwritten there.
    uint8_t *oldest = window[0];
    window[0] = window[1];
    window[1] = window[2];
    window[2] = oldest;
  }
}

/* The rows of an 8-bit picture, locked for the call. */
static int WithGrey8(HDIB dib, void (*work)(uint8_t *, int, int, int), int arg)
{
  int W, H;
  int16_t depth;
  if (!dib || !DibGetInfo(dib, &W, &H, &depth) || depth != 8 || W <= 0 || H <= 0) return 0;
  uint8_t *rows = DibLockBits(dib);
  if (!rows) return 0;
  work(rows, W, H, arg);
  DibUnlock(dib);
  // Success means the rows were handed over; a picture too small for the filter also answers 1,
  // unchanged.
  return 1;
}

int DibReliefMode(HDIB dib, int onGrey) { return WithGrey8(dib, FilterRelief3Rows, onGrey); }
// A negative key state means Ctrl is held down, which selects the grey base.
int DibRelief(HDIB dib) { return DibReliefMode(dib, GetKeyState(VK_CONTROL) < 0); }
int DibEnhanceRing(HDIB dib)
{
  return WithGrey8(dib, [](uint8_t *p, int w, int h, int) { FilterRing5Rows(p, w, h); }, 0);
}

HDIB DibDither24To8Map(HDIB dib, int w, int h, const uint8_t *inverse)
{
  int W, H;
  int16_t depth;
  if (!inverse || !dib || !DibGetInfo(dib, &W, &H, &depth) || depth != 24 || W <= 0 || H <= 0 || w <= 0 || h <= 0) return NULL;
  if (w > DIB_MAX_SIDE || h > DIB_MAX_SIDE) return NULL;
  std::vector<uint8_t> q(256 * 256);
  // Rounds v to a multiple of 51, upwards when the remainder exceeds threshold t, and keeps the
  // top two bits. For v = 100 the remainder is 49: t = 20 gives 102, kept as 64; t = 50 gives 51,
  // kept as 0.
  for (int t = 0; t < 256; ++t)
    for (int v = 0; v < 256; ++v) q[t * 256 + v] = (uint8_t)(((v / 51 + (v % 51 > t ? 1 : 0)) * 51) & 0xC0);
  HDIB out = DibCreateGray8(w, h, NULL);
  if (!out) return NULL;
  std::vector<uint16_t> columns(w), rows(h);
  if (w < W) BuildStretchIndexDown(columns.data(), w, W); else BuildStretchIndexUp(columns.data(), W, w);
  if (h < H) BuildStretchIndexDown(rows.data(), h, H); else BuildStretchIndexUp(rows.data(), H, h);
  const uint8_t *src = DibLockBits(dib);
  uint8_t *dst = DibLockBits(out);
  if (src && dst) {
    int ss = DibStride(W, 24), ts = DibStride(w, 8);
    for (int i = 0; i < h; ++i) {
      const uint8_t *row = src + (size_t)rows[i] * ss;
      uint8_t *o = dst + (size_t)i * ts;
      for (int j = 0; j < w; ++j) {
        const uint8_t *p = row + 3 * (size_t)columns[j];
        const uint8_t *qt = &q[(size_t)kDitherMatrix[j & 15][i & 15] * 256];
        // Blue lands in bits 7-6, green in bits 4-3 and red in bits 1-0. The largest index is 192
        // + 24 + 3 = 219, so the inverse map must hold at least 220 entries.
        o[j] = inverse[qt[p[0]] + qt[p[1]] / 8 + qt[p[2]] / 64];
      }
    }
  }
  DibUnlock(out);
  DibUnlock(dib);
  return out;
}

const uint8_t *GetRadioInverseColourMap(void)
{
  const RadioModuleState *s = GetRadioModuleState();
  // Without module state the map is null, and the dither then answers NULL.
  return s ? s->inverseMap : NULL;
}

HDIB DibDither24To8(HDIB dib, int width, int height)
{
  return DibDither24To8Map(dib, width, height, GetRadioInverseColourMap());
}

HDIB DibDitherTo8(HDIB dib)
{
  return DibDither24To8(dib, DibWidth(dib), DibHeight(dib));
}
