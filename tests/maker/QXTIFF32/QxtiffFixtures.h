/* Pictures, records and annotation lists of the image-file library's tests. */
#ifndef TESTS_MAKER_QXTIFF32_QXTIFFFIXTURES_H
#define TESTS_MAKER_QXTIFF32_QXTIFFFIXTURES_H

#include <windows.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "maker/QXTIFF32/QXTIFF32.h"

/* A packed DIB of w × h (8 or 24 bits) whose sample at (x, y from the top,
 * channel c) is value(x, y, c). */
template <typename F> HGLOBAL MakeDib(int w, int h, int depth, F value, int32_t ppm = 0)
{
  int stride = (w * depth / 8 + 3) & ~3;
  size_t table = depth == 8 ? 1024 : 0;
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + table + (size_t)stride * h);
  uint8_t *p = (uint8_t *)GlobalLock(dib);
  BITMAPINFOHEADER *hd = (BITMAPINFOHEADER *)p;
  hd->biSize = sizeof *hd;
  hd->biWidth = w;
  hd->biHeight = h;
  hd->biPlanes = 1;
  hd->biBitCount = (WORD)depth;
  hd->biSizeImage = stride * h;
  hd->biXPelsPerMeter = hd->biYPelsPerMeter = ppm;
  hd->biClrUsed = hd->biClrImportant = depth == 8 ? 256 : 0;
  for (int i = 0; i < (int)table / 4; ++i) p[sizeof *hd + 4 * i] = p[sizeof *hd + 4 * i + 1] = p[sizeof *hd + 4 * i + 2] = (uint8_t)i;
  uint8_t *rows = p + sizeof *hd + table;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < depth / 8; ++c) rows[(size_t)(h - 1 - y) * stride + x * (depth / 8) + c] = (uint8_t)value(x, y, c);
  GlobalUnlock(dib);
  return dib;
}

/* Sample (x, y from the top, channel c) of a DIB; -1 out of the picture. */
inline int DibSample(HGLOBAL dib, int x, int y, int c)
{
  const uint8_t *p = (const uint8_t *)GlobalLock(dib);
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)p;
  int depth = h->biBitCount, stride = (h->biWidth * depth / 8 + 3) & ~3;
  size_t table = depth == 8 ? 4 * (h->biClrUsed ? h->biClrUsed : 256) : 0;
  int v = x < 0 || y < 0 || x >= h->biWidth || y >= h->biHeight ? -1 : p[h->biSize + table + (size_t)(h->biHeight - 1 - y) * stride + x * (depth / 8) + c];
  GlobalUnlock(dib);
  return v;
}

inline BITMAPINFOHEADER DibHeader(HGLOBAL dib)
{
  BITMAPINFOHEADER h = {};
  memcpy(&h, GlobalLock(dib), sizeof h);
  GlobalUnlock(dib);
  return h;
}

/* A 358-byte record block: every byte a pattern, the mark and exposure tag
 * stamped, the six memory fields nonzero. */
inline HGLOBAL MakeRecord(uint8_t seed)
{
  HGLOBAL r = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_RECORD_SIZE);
  uint8_t *p = (uint8_t *)GlobalLock(r);
  for (int i = 0; i < QXTIFF_RECORD_SIZE; ++i) p[i] = (uint8_t)(seed + i * 7);
  p[31] = 0x34;
  p[32] = 0x12;
  memset(p + 89, 0, 4);   /* not archived */
  memcpy(p + 115, "TalvoNewExpData", 16);
  GlobalUnlock(r);
  return r;
}

inline std::vector<uint8_t> Bytes(HGLOBAL block)
{
  const uint8_t *p = (const uint8_t *)GlobalLock(block);
  std::vector<uint8_t> v(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return v;
}

/* An annotation object of `size` bytes: size, kind and a filling. */
inline std::vector<uint8_t> DessinObjectBytes(uint16_t kind, int size)
{
  std::vector<uint8_t> o(size);
  for (int i = 0; i < size; ++i) o[i] = (uint8_t)(kind * 31 + i);
  memcpy(&o[0], &size, 4);
  memcpy(&o[4], &kind, 2);
  return o;
}

/* A list of objects of every stored kind (0 free-hand, 2 line, 3 text,
 * 4 rectangle, 5 ellipse, 6 symbol, 7 implant). */
inline std::vector<std::vector<uint8_t>> EveryKindOfObject()
{
  return {DessinObjectBytes(0, 18 + 4 * 5), DessinObjectBytes(2, 26), DessinObjectBytes(3, 22 + 6), DessinObjectBytes(4, 26),
          DessinObjectBytes(5, 26), DessinObjectBytes(6, 28), DessinObjectBytes(7, 18 + 40)};
}

inline HGLOBAL MakeDessinList(const std::vector<std::vector<uint8_t>> &objects)
{
  HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + objects.size() * sizeof(HGLOBAL));
  uint8_t *p = (uint8_t *)GlobalLock(list);
  int32_t n = (int32_t)objects.size();
  memcpy(p, &n, 4);
  HGLOBAL *handles = (HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
  for (size_t i = 0; i < objects.size(); ++i) {
    handles[i] = GlobalAlloc(GMEM_MOVEABLE, objects[i].size());
    memcpy(GlobalLock(handles[i]), objects[i].data(), objects[i].size());
    GlobalUnlock(handles[i]);
  }
  GlobalUnlock(list);
  return list;
}

inline std::vector<std::vector<uint8_t>> DessinObjects(HGLOBAL list)
{
  std::vector<std::vector<uint8_t>> out;
  if (!list) return out;
  const uint8_t *p = (const uint8_t *)GlobalLock(list);
  int32_t n;
  memcpy(&n, p, 4);
  const HGLOBAL *handles = (const HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
  for (int32_t i = 0; i < n; ++i) out.push_back(Bytes(handles[i]));
  GlobalUnlock(list);
  return out;
}

inline void FreeList(HGLOBAL list)
{
  if (!list) return;
  const uint8_t *p = (const uint8_t *)GlobalLock(list);
  int32_t n;
  memcpy(&n, p, 4);
  const HGLOBAL *handles = (const HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
  for (int32_t i = 0; i < n; ++i) GlobalFree(handles[i]);
  GlobalUnlock(list);
  GlobalFree(list);
}

#endif
