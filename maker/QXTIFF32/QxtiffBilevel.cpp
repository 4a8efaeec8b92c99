/* Bilevel pictures (1 bit a pixel: scanned sheets) for the plain-file
 * entries 200 and 201: written as an uncompressed one-strip TIFF whose
 * photometric follows the picture's first palette colour, and read back as
 * a 1-bit packed DIB with its two colours. Other TIFF files go the common
 * way (8 or 24 bits). */
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <string.h>

namespace {

void Put16(std::vector<uint8_t> &d, uint16_t v)
{
  d.push_back((uint8_t)v);
  d.push_back((uint8_t)(v >> 8));
}
void Put32(std::vector<uint8_t> &d, uint32_t v)
{
  for (int i = 0; i < 4; i++) d.push_back((uint8_t)(v >> (8 * i)));
}
void Entry(std::vector<uint8_t> &d, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
  Put16(d, tag);
  Put16(d, type);
  Put32(d, count);
  if (type == 3 && count == 1) {
    Put16(d, (uint16_t)value);
    Put16(d, 0);
  } else {
    Put32(d, value);
  }
}
uint16_t Get16(const std::vector<uint8_t> &d, size_t at, bool big)
{
  return big ? (uint16_t)(d[at] << 8 | d[at + 1]) : (uint16_t)(d[at] | d[at + 1] << 8);
}
uint32_t Get32(const std::vector<uint8_t> &d, size_t at, bool big)
{
  return big ? (uint32_t)d[at] << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3]
             : (uint32_t)d[at] | d[at + 1] << 8 | d[at + 2] << 16 | (uint32_t)d[at + 3] << 24;
}
bool IsBlack(const uint8_t *rgbq) { return (int)rgbq[0] + rgbq[1] + rgbq[2] < 3 * 128; }

}  // namespace

bool QxIsBilevelDib(HGLOBAL dib)
{
  if (!dib || GlobalSize(dib) < sizeof(BITMAPINFOHEADER)) return false;
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(dib);
  bool one = h && h->biBitCount == 1;
  GlobalUnlock(dib);
  return one;
}

bool QxWriteBilevelTiff(const char *path, HGLOBAL dib)
{
  SIZE_T size = GlobalSize(dib);
  const uint8_t *base = (const uint8_t *)GlobalLock(dib);
  if (!base) return false;
  BITMAPINFOHEADER h;
  memcpy(&h, base, sizeof h);
  int64_t height = h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight;
  size_t stride = (((size_t)h.biWidth + 31) / 32) * 4, row = ((size_t)h.biWidth + 7) / 8;
  size_t offset = h.biSize + 8;
  if (h.biSize < sizeof h || h.biCompression != BI_RGB || !QxSaneSize(h.biWidth, height) ||
      offset + stride * (size_t)height > size) {
    GlobalUnlock(dib);
    return false;
  }
  /* photometric 1 (0 is black) when the first colour is dark, else 0 (0 is white) */
  const bool zeroBlack = IsBlack(base + h.biSize);
  std::vector<uint8_t> d;
  d.push_back('I');
  d.push_back('I');
  Put16(d, 42);
  Put32(d, 8);
  const uint32_t strip = (uint32_t)(row * (size_t)height);
  const uint16_t n = 10;
  const uint32_t data = 8 + 2 + 12 * n + 4;
  Put16(d, n);
  Entry(d, 256, 4, 1, (uint32_t)h.biWidth);
  Entry(d, 257, 4, 1, (uint32_t)height);
  Entry(d, 258, 3, 1, 1);
  Entry(d, 259, 3, 1, 1);
  Entry(d, 262, 3, 1, zeroBlack ? 1 : 0);
  Entry(d, 273, 4, 1, data);
  Entry(d, 277, 3, 1, 1);
  Entry(d, 278, 4, 1, (uint32_t)height);
  Entry(d, 279, 4, 1, strip);
  Entry(d, 296, 3, 1, 2);
  Put32(d, 0);
  const uint8_t *rows = base + offset;
  for (int64_t y = 0; y < height; ++y) {
    int64_t stored = h.biHeight < 0 ? y : height - 1 - y;
    const uint8_t *src = rows + (size_t)stored * stride;
    d.insert(d.end(), src, src + row);
    if (h.biWidth % 8) d.back() &= (uint8_t)(0xFF << (8 - h.biWidth % 8));
  }
  GlobalUnlock(dib);
  return QxWriteFileAtomic(path, d, true);
}

HGLOBAL QxReadBilevelTiff(const char *path)
{
  std::vector<uint8_t> d;
  if (!QxReadWholeFile(path, d) || d.size() < 8) return NULL;
  bool big = d[0] == 'M';
  if (!((d[0] == 'I' && d[1] == 'I') || (d[0] == 'M' && d[1] == 'M')) || Get16(d, 2, big) != 42) return NULL;
  uint32_t ifd = Get32(d, 4, big);
  if ((uint64_t)ifd + 2 > d.size()) return NULL;
  uint16_t n = Get16(d, ifd, big);
  if ((uint64_t)ifd + 2 + 12ull * n > d.size()) return NULL;
  uint32_t width = 0, height = 0, bps = 1, compression = 1, photometric = 0, spp = 1, stripOffset = 0, strips = 0,
           rowsPerStrip = 0xFFFFFFFF;
  uint16_t offsetsType = 4;
  for (uint16_t i = 0; i < n; i++) {
    size_t e = ifd + 2 + 12 * (size_t)i;
    uint16_t tag = Get16(d, e, big), type = Get16(d, e + 2, big);
    uint32_t count = Get32(d, e + 4, big);
    uint32_t v = type == 3 ? Get16(d, e + 8, big) : Get32(d, e + 8, big);
    switch (tag) {
    case 256: width = v; break;
    case 257: height = v; break;
    case 258: bps = v; break;
    case 259: compression = v; break;
    case 262: photometric = v; break;
    case 273: stripOffset = v; strips = count; offsetsType = type; break;
    case 277: spp = v; break;
    case 278: rowsPerStrip = v; break;
    default: break;
    }
  }
  if (bps != 1 || spp != 1 || compression != 1 || photometric > 1 || !QxSaneSize(width, height)) return NULL;
  size_t row = ((size_t)width + 7) / 8, stride = (((size_t)width + 31) / 32) * 4;
  if (rowsPerStrip == 0) return NULL;
  /* the offsets of every strip (one value in the entry, or a table) */
  std::vector<uint32_t> offsets;
  if (strips == 1) {
    offsets.push_back(stripOffset);
  } else {
    size_t each = offsetsType == 3 ? 2 : 4;
    if (strips == 0 || (uint64_t)stripOffset + each * strips > d.size()) return NULL;
    for (uint32_t s = 0; s < strips; s++)
      offsets.push_back(each == 2 ? Get16(d, stripOffset + 2 * s, big) : Get32(d, stripOffset + 4 * s, big));
  }
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 8 + stride * height);
  if (!dib) return NULL;
  uint8_t *base = (uint8_t *)GlobalLock(dib);
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = (LONG)width;
  h.biHeight = (LONG)height;
  h.biPlanes = 1;
  h.biBitCount = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = (DWORD)(stride * height);
  h.biClrUsed = h.biClrImportant = 2;
  memcpy(base, &h, sizeof h);
  uint8_t *pal = base + sizeof h;
  uint8_t first = photometric == 1 ? 0 : 255, second = photometric == 1 ? 255 : 0;
  memset(pal, first, 3);
  memset(pal + 4, second, 3);
  uint8_t *rows = pal + 8;
  bool ok = true;
  for (uint32_t y = 0; y < height && ok; y++) {
    uint32_t s = y / (rowsPerStrip ? rowsPerStrip : 1);
    if (s >= offsets.size()) {
      ok = false;
      break;
    }
    uint64_t at = (uint64_t)offsets[s] + (uint64_t)(y - s * rowsPerStrip) * row;
    if (at + row > d.size()) {
      ok = false;
      break;
    }
    memcpy(rows + (size_t)(height - 1 - y) * stride, &d[(size_t)at], row);
  }
  GlobalUnlock(dib);
  if (!ok) {
    GlobalFree(dib);
    return NULL;
  }
  return dib;
}
