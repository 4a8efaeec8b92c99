/* The enhancement library's entries over one working picture. */
#include "maker/QX_VaRoz_Temp/QX_VaRoz_Temp.h"

#include <windows.h>
#include <stdint.h>
#include <string.h>
#include <vector>

namespace {

// Keeps one picture in a single global: the initialize entry copies a DIB's pixel rows in, the
// resample, enhancement and contrast entries each work on what the previous call left, and the
// copy entry hands the rows out. Without a loaded picture those four answer 0. The calls share
// this one state, so they must run one at a time.
struct Working {
  int width = 0, height = 0, bytes = 0;
  std::vector<uint8_t> rows;   /* bottom-up, each padded to 4 bytes */
  int Stride() const { return (width * bytes + 3) & ~3; }
};

Working g;

uint8_t Clamp(int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" int WINAPI VaRoz_Initialize_Handle(HGLOBAL dib)
{
  // The previous picture is dropped first, so a failed load leaves none.
  g = Working();
  if (!dib || GlobalSize(dib) < sizeof(BITMAPINFOHEADER)) return 0;
  const uint8_t *p = (const uint8_t *)GlobalLock(dib);
  if (!p) return 0;
  BITMAPINFOHEADER h;
  memcpy(&h, p, sizeof h);
  int ok = 0;
  if ((h.biBitCount == 8 || h.biBitCount == 24) && h.biWidth > 0 && h.biHeight > 0 && h.biWidth <= 16384 && h.biHeight <= 16384) {
    g.width = h.biWidth;
    g.height = h.biHeight;
    g.bytes = h.biBitCount / 8;
    // Palette entries take 4 bytes and biClrUsed 0 stands for 256 of them, so the pixels then
    // start 1024 bytes past the header; the palette is skipped, not kept.
    size_t table = h.biBitCount == 8 ? 4 * (h.biClrUsed ? h.biClrUsed : 256) : 0;
    size_t offset = h.biSize + table, size = (size_t)g.Stride() * g.height;
    if (offset + size <= GlobalSize(dib)) {
      g.rows.assign(p + offset, p + offset + size);
      ok = 1;
    }
  }
  GlobalUnlock(dib);
  if (!ok) g = Working();
  return ok;
}

extern "C" int WINAPI VaRoz_Resample(int32_t width, int32_t height)
{
  if (g.rows.empty() || width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
  Working out;
  out.width = width;
  out.height = height;
  out.bytes = g.bytes;
  out.rows.assign((size_t)out.Stride() * height, 0);
  for (int y = 0; y < height; ++y) {
    int y0 = (int)((int64_t)y * g.height / height), y1 = (int)((int64_t)(y + 1) * g.height / height);
    // An enlargement can give an empty source span; taking one row keeps the divisor above zero.
    // Reducing 10 rows to 4, output row 1 averages source rows 2 to 4.
    if (y1 <= y0) y1 = y0 + 1;
    for (int x = 0; x < width; ++x) {
      int x0 = (int)((int64_t)x * g.width / width), x1 = (int)((int64_t)(x + 1) * g.width / width);
      if (x1 <= x0) x1 = x0 + 1;
      for (int c = 0; c < g.bytes; ++c) {
        uint64_t sum = 0;
        for (int sy = y0; sy < y1; ++sy) {
          const uint8_t *row = &g.rows[(size_t)sy * g.Stride()];
          for (int sx = x0; sx < x1; ++sx) sum += row[sx * g.bytes + c];
        }
        out.rows[(size_t)y * out.Stride() + x * g.bytes + c] = (uint8_t)(sum / ((uint64_t)(y1 - y0) * (x1 - x0)));
      }
    }
  }
  g = out;
  return 1;
}

extern "C" int WINAPI VaRoz_Enhancement(int32_t, int32_t, int32_t, int32_t level, float strength)
{
  if (g.rows.empty() || strength <= 0) return 0;
  int radius = 1 + (level > 0 ? (level > 16 ? 16 : level) : 0) / 4;
  int stride = g.Stride(), W = g.width, H = g.height, b = g.bytes;
  /* box blur, separable, clamped at the edges */
  std::vector<int> horizontal((size_t)stride * H), blur((size_t)stride * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      for (int c = 0; c < b; ++c) {
        int s = 0;
        for (int k = -radius; k <= radius; ++k) {
          int xx = x + k < 0 ? 0 : x + k >= W ? W - 1 : x + k;
          s += g.rows[(size_t)y * stride + xx * b + c];
        }
        horizontal[(size_t)y * stride + x * b + c] = s;
      }
  // Both passes keep raw sums, divided once by the whole box: 9 samples for radius 1, 121 for
  // radius 5.
  int n = (2 * radius + 1) * (2 * radius + 1);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W * b; ++x) {
      int s = 0;
      for (int k = -radius; k <= radius; ++k) {
        int yy = y + k < 0 ? 0 : y + k >= H ? H - 1 : y + k;
        s += horizontal[(size_t)yy * stride + x];
      }
      blur[(size_t)y * stride + x] = s / n;
    }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W * b; ++x) {
      size_t i = (size_t)y * stride + x;
      int v = g.rows[i];
      // Writing in place works because the blur is already complete; 100 over a blur of 90 at
      // strength 0.5 becomes 105.
      g.rows[i] = Clamp((int)(v + strength * (v - blur[i]) + (v >= blur[i] ? 0.5f : -0.5f)));
    }
  return 1;
}

extern "C" int WINAPI VaRoz_Contrast(int32_t, int32_t, int32_t, int32_t preset)
{
  if (g.rows.empty() || preset <= 0) return 0;
  if (preset > 20) preset = 20;
  uint64_t histogram[256] = {}, total = 0;
  int stride = g.Stride();
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width * g.bytes; ++x) ++histogram[g.rows[(size_t)y * stride + x]], ++total;
  // The channels share one histogram and so one stretch; 1000 samples at preset 5 let up to 50 be
  // clipped at each end.
  uint64_t clip = total * (uint64_t)preset / 100, run = 0;
  int lo = 0, hi = 255;
  while (lo < 255 && run + histogram[lo] <= clip) run += histogram[lo++];
  run = 0;
  while (hi > 0 && run + histogram[hi] <= clip) run += histogram[hi--];
  // A picture of one single value ends with lo equal to hi; it stays unchanged, and the division
  // below never meets zero.
  if (hi <= lo) return 1;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width * g.bytes; ++x) {
      uint8_t &v = g.rows[(size_t)y * stride + x];
      // With lo 50 and hi 200, 125 becomes 127; values outside that range clamp to 0 or 255.
      v = Clamp((v - lo) * 255 / (hi - lo));
    }
  return 1;
}

extern "C" int WINAPI VaRoz_Copy(void *rows, int32_t)
{
  if (!rows || g.rows.empty()) return 0;
  // The caller's buffer must hold the current stride times height, which a resample changes.
  memcpy(rows, g.rows.data(), g.rows.size());
  return 1;
}

extern "C" int WINAPI VaRoz_Close(void)
{
  g = Working();
  return 1;
}
