/* The program's own resamplers: nearest-pixel index tables and stretches,
 * and the cubic-convolution resize in 8.8 fixed point (a = -1 kernel,
 * positions not centred: target column i samples source column i × W / w). */
#include "C/imaging/core/Dib.h"

#include "C/frame/Clock.h"
#include "C/frame/Scoped.h"

#include <string.h>
#include <vector>

// Resizes pixel rows in two ways. The nearest-pixel stretches build one index table per axis with
// integer line stepping, then copy the pixels the tables name. The cubic resize works out four
// source indexes and weights per target column and row, then sums rows before columns. Everything
// works on rows in stored order, so no routine needs to know which end of the picture is up.
void BuildStretchIndexUp(uint16_t *table, int s, int d)
{
  if (!table || d <= 0) return;
  // The index grows by at most one per step, so this needs s <= d. For s = 3 and d = 5, e starts
  // at 0 and the table becomes 0, 1, 1, 2, 2.
  int sp = s - 1, dp = d - 1, e = 2 * sp - dp, index = 0;
  table[0] = 0;
  for (int k = 1; k <= dp; ++k) {
    if (e >= 0) {
      ++index;
      e += 2 * (sp - dp);
    } else {
      e += 2 * sp;
    }
    table[k] = (uint16_t)index;
  }
}

void BuildStretchIndexDown(uint16_t *table, int d, int s)
{
  if (!table || d <= 0) return;
  // Walks the source and records a position whenever the error term is not negative. For s = 5 and
  // d = 3 the table becomes 0, 1, 3, so the last source position need not be picked.
  int dp = d - 1, sp = s - 1, e = 2 * dp - sp, n = 1;
  table[0] = 0;
  for (int source = 1; source <= sp && n < d; ++source) {
    if (e >= 0) {
      table[n++] = (uint16_t)source;
      e += 2 * (dp - sp);
    } else {
      e += 2 * dp;
    }
  }
  while (n < d) table[n++] = (uint16_t)(s - 1);   /* never reached by the line; kept defined */
}

static void BuildStretchIndex(uint16_t *table, int source, int target)
{
  // Equal sizes go to the upward builder, where the error term never turns negative and the table
  // is the identity.
  if (target < source) BuildStretchIndexDown(table, target, source);
  else BuildStretchIndexUp(table, source, target);
}

static void StretchRows(int bytes, const uint8_t *source, int W, int H, uint8_t *target, int w, int h)
{
  if (!source || !target || W <= 0 || H <= 0 || w <= 0 || h <= 0 || w > DIB_MAX_SIDE || h > DIB_MAX_SIDE) return;
  // One allocation holds both tables, columns first; the side limits tested above keep each within
  // its half.
  std::vector<uint16_t> work(2 * DIB_MAX_SIDE);
  uint16_t *columns = work.data(), *rows = columns + DIB_MAX_SIDE;
  BuildStretchIndex(columns, W, w);
  BuildStretchIndex(rows, H, h);
  int sourceStride = DibStride(W, 8 * bytes), targetStride = DibStride(w, 8 * bytes);
  for (int i = 0; i < h; ++i) {
    const uint8_t *src = source + (size_t)rows[i] * sourceStride;
    uint8_t *dst = target + (size_t)i * targetStride;
    if (bytes == 1)
      for (int j = 0; j < w; ++j) dst[j] = src[columns[j]];
    else
      for (int j = 0; j < w; ++j) memcpy(dst + 3 * j, src + 3 * (size_t)columns[j], 3);
  }
}

void StretchRows8(const uint8_t *s, int W, int H, uint8_t *t, int w, int h) { StretchRows(1, s, W, H, t, w, h); }
void StretchRows24(const uint8_t *s, int W, int H, uint8_t *t, int w, int h) { StretchRows(3, s, W, H, t, w, h); }

void StretchRectNearest(int bytes, const uint8_t *source, int x, int y, int w, int h, int W, int H,
                        uint8_t *target, int tx, int ty, int tw, int th, int TW, int TH)
{
  if (!source || !target || (bytes != 1 && bytes != 3)) return;
  // A negative start slides to 0 with the size kept, so the rectangle moves instead of being cut:
  // x = -10 with w = 50 reads columns 0 to 49. DibCopyRectClipped cuts its rectangle before
  // calling for this reason.
  if (x < 0) x = 0;
  if (x > W) x = W - w - 1 < 0 ? 0 : W - w - 1;
  if (y < 0) y = 0;
  if (y > H) y = H - h - 1 < 0 ? 0 : H - h - 1;
  // What remains is still stretched over the whole target width, so trimming here changes the
  // scale: x = 80, w = 50 in a picture 100 wide spreads 20 columns over tw.
  if (x + w > W) w = W - x;
  if (y + h > H) h = H - y;
  if (tx < 0) tx = 0;
  if (ty < 0) ty = 0;
  if (tx + tw > TW) tw = TW - tx;
  if (ty + th > TH) th = TH - ty;
  if (w <= 0 || h <= 0 || tw <= 0 || th <= 0 || tw > DIB_MAX_SIDE || th > DIB_MAX_SIDE) return;
  std::vector<uint16_t> work(2 * DIB_MAX_SIDE);
  uint16_t *columns = work.data(), *rows = columns + DIB_MAX_SIDE;
  BuildStretchIndex(columns, w, tw);
  BuildStretchIndex(rows, h, th);
  // Columns become absolute source positions here, while rows stay relative and get y added in the
  // copy loop.
  for (int j = 0; j < tw; ++j) columns[j] = (uint16_t)((columns[j] >= w ? w - 1 : columns[j]) + x);
  for (int i = 0; i < th; ++i)
    if (rows[i] >= h) rows[i] = (uint16_t)(h - 1);
  int sourceStride = DibStride(W, 8 * bytes), targetStride = DibStride(TW, 8 * bytes);
  /* a copy at the same width takes whole row pieces */
  bool sameColumns = true;
  for (int j = 0; j < tw && sameColumns; ++j) sameColumns = columns[j] == x + j;
  for (int i = 0; i < th; ++i) {
    const uint8_t *src = source + (size_t)(y + rows[i]) * sourceStride;
    uint8_t *dst = target + (size_t)(ty + i) * targetStride + (size_t)tx * bytes;
    if (sameColumns)
      memcpy(dst, src + (size_t)x * bytes, (size_t)tw * bytes);
    else if (bytes == 1)
      for (int j = 0; j < tw; ++j) dst[j] = src[columns[j]];
    else
      for (int j = 0; j < tw; ++j) memcpy(dst + 3 * j, src + 3 * (size_t)columns[j], 3);
  }
}

/* CubicWeightTable: per fraction k / 256 the weights of the samples at
 * +2, +1, 0 and -1, built once. */
static int32_t gCubic[256][4];
static bool gCubicBuilt = false;

static void BuildCubicWeights(void)
{
  if (gCubicBuilt) return;
  for (int k = 0; k < 256; ++k) {
    // At k = 128 the four weights are -32, 160, 160 and -32. They sum to 256, which is 1.0 in this
    // scale, so a flat area keeps its tone.
    float t = k / 256.0f, t2 = t * t, t3 = t2 * t;
    gCubic[k][0] = (int32_t)(256.0f * (t3 - t2));
    gCubic[k][1] = (int32_t)(256.0f * (t2 + t - t3));
    gCubic[k][2] = (int32_t)(256.0f * (t3 - 2.0f * t2 + 1.0f));
    gCubic[k][3] = (int32_t)(256.0f * (2.0f * t2 - t3 - t));
  }
  gCubicBuilt = true;
}

/* The four taps of one target position on an axis of n samples: the
 * sources -1, 0, +1, +2 (clamped indexes) and their weights, the weights of
 * missing samples folded inwards so that they always sum as the table's. */
struct Taps {
  int32_t index[4];
  int32_t weight[4];
};

static Taps AxisTaps(int t, int fraction, int n)
{
  const int32_t *c = gCubic[fraction];
  int32_t wm1 = c[3], w0 = c[2], w1 = c[1], w2 = c[0];
  if (t <= 0) { w0 += wm1; wm1 = 0; }
  // This fold must precede the next one: at the last sample the +2 weight passes through w1 into
  // w0. With n = 1 all four weights end in w0, giving 256 at fraction 128.
  if (t >= n - 2) { w1 += w2; w2 = 0; }
  if (t >= n - 1) { w0 += w1; w1 = 0; }
  Taps p;
  const int32_t weights[4] = {wm1, w0, w1, w2};
  for (int k = 0; k < 4; ++k) {
    int i = t - 1 + k;
    p.index[k] = i < 0 ? 0 : i > n - 1 ? n - 1 : i;
    p.weight[k] = weights[k];
  }
  return p;
}

int DibResizeBicubic(HDIB source, HDIB target)
{
  int W, H, w, h;
  int16_t sd, td;
  if (!DibGetInfo(source, &W, &H, &sd) || !DibGetInfo(target, &w, &h, &td)) return 0;
  if ((td != 8 && td != 24) || sd != td || W <= 0 || H <= 0 || w <= 0 || h <= 0) return 0;
  DWORD start = ClockTickCount();
  BuildCubicWeights();
  int b = td / 8;
  std::vector<Taps> columns(w), rows(h);
  for (int i = 0; i < w; ++i) {
    // The high part is the source column, the low 8 bits the fraction. Enlarging 100 to 300,
    // column 1 gives 85: sample 0, fraction 85. The product needs 64 bits, since two sides of 8192
    // times 256 reach 2^34.
    int64_t p = (int64_t)i * W * 256 / w;
    columns[i] = AxisTaps((int)(p >> 8), (int)(p & 255), W);
  }
  for (int j = 0; j < h; ++j) {
    int64_t p = (int64_t)j * H * 256 / h;
    rows[j] = AxisTaps((int)(p >> 8), (int)(p & 255), H);
  }
  const uint8_t *src = DibLockBits(source);
  uint8_t *dst = DibLockBits(target);
  if (src && dst) {
    int ss = DibStride(W, td), ts = DibStride(w, td);
    size_t samples = (size_t)W * b;
    // Holds one row of column sums still scaled by 256, kept unrounded and unclamped so that
    // precision is lost only once, at the final shift.
    std::vector<int32_t> vertical(samples);
    for (int j = 0; j < h; ++j) {
      /* the row weights first: one sum over the four source rows, exact in integers */
      const Taps &r = rows[j];
      const uint8_t *r0 = src + (size_t)r.index[0] * ss, *r1 = src + (size_t)r.index[1] * ss;
      const uint8_t *r2 = src + (size_t)r.index[2] * ss, *r3 = src + (size_t)r.index[3] * ss;
      int32_t a0 = r.weight[0], a1 = r.weight[1], a2 = r.weight[2], a3 = r.weight[3];
      for (size_t c = 0; c < samples; ++c) vertical[c] = a0 * r0[c] + a1 * r1[c] + a2 * r2[c] + a3 * r3[c];
      uint8_t *out = dst + (size_t)j * ts;
      for (int i = 0; i < w; ++i) {
        const Taps &c = columns[i];
        for (int k = 0; k < b; ++k) {
          int32_t s = c.weight[0] * vertical[(size_t)c.index[0] * b + k] + c.weight[1] * vertical[(size_t)c.index[1] * b + k] +
                      c.weight[2] * vertical[(size_t)c.index[2] * b + k] + c.weight[3] * vertical[(size_t)c.index[3] * b + k];
          // Both passes together scale by 65536: a flat 200 becomes 13107200, and the shift
          // restores 200. The negative lobes of the kernel can push sums outside 0 to 255, hence
          // the clamp on both ends.
          out[(size_t)i * b + k] = (uint8_t)(s < 0 ? 0 : s >= (1 << 24) ? 255 : s >> 16);
        }
      }
    }
  }
  DibUnlock(target);
  DibUnlock(source);
  // A fast resize can also answer 0, so the result cannot tell success from refusal.
  return (int)(ClockTickCount() - start);
}
