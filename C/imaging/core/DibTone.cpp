/* Tone tables: gamma, contrast and brightness, negative, automatic contrast
 * (eighth-root equalisation of the picture's centre) and the local min-max
 * stretch. */
#include "C/imaging/core/DibTone.h"
#include "C/imaging/core/RadioInfo.h"

#include "C/frame/Scoped.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <math.h>
#include <string.h>

void BuildGammaLut(uint8_t *table, int gamma) { Qxtiff_GammaTable(table, gamma); }

static uint8_t Clamp255(int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

int BuildContrastLut(uint8_t *t, int highContrast, int negative, int contrast, int brightness)
{
  if (!t) return 0;
  uint8_t in[256];
  memcpy(in, t, sizeof in);
  if (highContrast) {
    int k = contrast / 25 + 6, m = 8 * brightness / 3;
    for (int v = 0; v < 256; ++v) t[v] = Clamp255(k * (in[v] - 130 + m));
  } else {
    for (int v = 0; v < 256; ++v) t[v] = Clamp255(in[v] * (contrast + 150) / 150 + brightness - contrast);
  }
  if (negative)
    for (int v = 0; v < 256; ++v) t[v] = (uint8_t)(255 - t[v]);
  return 1;
}

/* An 8-bit picture locked for reading: rows, size, stride. */
struct Grey8 {
  HDIB dib;
  const uint8_t *rows = NULL;
  int width = 0, height = 0, stride = 0;
  explicit Grey8(HDIB d) : dib(d)
  {
    int16_t depth = 0;
    if (!d || !DibGetInfo(d, &width, &height, &depth) || depth != 8 || width <= 0 || height <= 0) return;
    rows = DibLockBits(d);
    stride = DibStride(width, 8);
  }
  ~Grey8()
  {
    if (rows) DibUnlock(dib);
  }
};

HGLOBAL DibHistogramCentre(HDIB dib, const uint8_t *table)
{
  Grey8 p(dib);
  if (!p.rows || !table) return NULL;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256 * sizeof(uint32_t));
  uint32_t *n = block ? (uint32_t *)GlobalLock(block) : NULL;
  if (!n) {
    if (block) GlobalFree(block);
    return NULL;
  }
  int my = p.height / 12, mx = p.width / 12;
  for (int r = my; r < p.height - my; ++r)
    for (int c = mx; c < p.width - mx; ++c) ++n[table[p.rows[(size_t)r * p.stride + c]]];
  return block;
}

void EqualiseLutEighthRoot(const uint32_t *n, uint8_t *t)
{
  if (!n || !t) return;
  uint32_t w[256] = {}, total = 0;
  for (int k = 0; k < 255; ++k) {
    w[k] = (uint32_t)pow((double)n[k], 1.0 / 8.0);
    total += w[k];
  }
  if (!total) return;
  uint8_t e[256];
  uint32_t run = 0;
  for (int i = 0; i < 256; ++i) {
    e[i] = (uint8_t)((uint64_t)255 * run / total);
    run += w[i];
  }
  e[255] = 255;
  for (int v = 0; v < 256; ++v) t[v] = e[t[v]];
}

void DibAutoContrastLut(HDIB dib, uint8_t *table)
{
  HGLOBAL h = DibHistogramCentre(dib, table);
  if (!h) return;
  EqualiseLutEighthRoot((const uint32_t *)GlobalLock(h), table);
  GlobalUnlock(h);   /* the lock of this call */
  GlobalUnlock(h);   /* the lock it came with */
  GlobalFree(h);
}

static void StretchLut(HDIB dib, uint8_t *t, const RECT *rect)
{
  Grey8 p(dib);
  if (!p.rows || !t) return;
  int my = p.height / 24, mx = p.width / 24;
  int r0 = my, r1 = p.height - my - 1, c0 = mx, c1 = p.width - mx - 1;
  if (rect) {
    r0 = rect->top > my ? rect->top : my;
    r1 = rect->bottom < p.height - my ? rect->bottom : p.height - my;
    c0 = rect->left > mx ? rect->left : mx;
    c1 = rect->right < p.width - mx ? rect->right : p.width - mx;
    if (r1 > p.height - 1) r1 = p.height - 1;
    if (c1 > p.width - 1) c1 = p.width - 1;
  }
  int cy = p.height / 2, cx = p.width / 2, lo = 255, hi = 0;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      int32_t d = (r - cy) * (r - cy) + (c - cx) * (c - cx);
      /* the ceiling square root of d is below cx exactly when d <= (cx - 1)^2 */
      if (cx <= 0 || d > (int32_t)(cx - 1) * (cx - 1)) continue;
      int v = t[p.rows[(size_t)r * p.stride + c]];
      if (v < lo) lo = v;
      if (v > hi) hi = v;
    }
  if (lo > hi) return;   /* nothing counted */
  if (lo == hi) {
    for (int v = 1; v < 255; ++v) t[v] = 128;
    return;
  }
  for (int v = 0; v < 256; ++v) {
    int e = t[v];
    t[v] = e < lo ? 0 : e > hi ? 255 : (uint8_t)((double)(e - lo) * 255 / (hi - lo));
  }
}

void StretchLutToDisc(HDIB dib, uint8_t *table) { StretchLut(dib, table, NULL); }
void StretchLutToRect(HDIB dib, uint8_t *table, const RECT *rect) { if (rect) StretchLut(dib, table, rect); }

void BuildRadioToneTable(int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int screen8, uint8_t *tone)
{
  if (type == RADIO_PAL_IDENTITY && screen8) {
    for (int i = 0; i < 256; ++i) tone[i] = (uint8_t)i;
    return;
  }
  int high = (flags & RADIO_FLAG_HIGH_CONTRAST) != 0, negative = (flags & RADIO_FLAG_NEGATIVE) != 0;
  if (type == RADIO_PAL_GREY && screen8) high = negative = 0;
  BuildGammaLut(tone, gamma);
  if ((flags & RADIO_FLAG_AUTO_CONTRAST) && dib) DibAutoContrastLut(dib, tone);
  BuildContrastLut(tone, high, negative, contrast, brightness);
}
