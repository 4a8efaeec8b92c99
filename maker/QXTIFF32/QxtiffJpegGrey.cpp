/* The one-component JPEG of the image-file library: a baseline JFIF file
 * of a grey picture (SOF0 with one component, the standard luminance
 * quantisation and Huffman tables). The colour coder writes three
 * components whatever it is given, which turned every grey X-ray into a
 * colour file for other programs. */
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <math.h>

namespace {

const double kPi = 3.14159265358979323846;

/* Natural (row-major) index of each coefficient in zig-zag order. */
const uint8_t kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                             41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                             30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

/* The luminance quantisation table of the JPEG standard, natural order. */
const uint8_t kLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

/* The standard luminance Huffman tables: code counts by length 1..16, symbols. */
const uint8_t kDcBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const uint8_t kAcBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81,
    0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18,
    0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
    0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5,
    0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

struct Code {
  uint16_t bits = 0;
  uint8_t length = 0;
};

/* The canonical codes of a table (the standard's code assignment). */
void MakeCodes(const uint8_t *counts, const uint8_t *symbols, Code *codes)
{
  uint16_t code = 0;
  int k = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < counts[length - 1]; ++i, ++k) {
      codes[symbols[k]].bits = code++;
      codes[symbols[k]].length = (uint8_t)length;
    }
    code <<= 1;
  }
}

/* The entropy-coded segment: bits from the top, a zero byte after each 0xFF. */
struct BitWriter {
  std::vector<uint8_t> &out;
  uint32_t buffer = 0;
  int count = 0;
  void Put(uint32_t bits, int length)
  {
    buffer = (buffer << length) | (bits & ((1u << length) - 1));
    count += length;
    while (count >= 8) {
      uint8_t byte = (uint8_t)(buffer >> (count - 8));
      out.push_back(byte);
      if (byte == 0xFF) out.push_back(0);
      count -= 8;
    }
  }
  void Flush()
  {
    if (count) Put(0x7F, 8 - count);   /* padded with ones */
  }
};

/* Size category of a value and its low bits (negative values as value - 1). */
int Category(int v)
{
  int a = v < 0 ? -v : v, n = 0;
  while (a) { ++n; a >>= 1; }
  return n;
}

void PutValue(BitWriter &w, const Code &code, int category, int v)
{
  w.Put(code.bits, code.length);
  if (category) w.Put((uint32_t)(v < 0 ? v - 1 : v), category);
}

void Marker(std::vector<uint8_t> &out, uint8_t marker, uint16_t length)
{
  out.push_back(0xFF);
  out.push_back(marker);
  out.push_back((uint8_t)(length >> 8));
  out.push_back((uint8_t)length);
}

}  // namespace

bool QxJpegEncodeGrey(const uint8_t *pixels, int width, int height, int quality, std::vector<uint8_t> &out)
{
  if (!pixels || !QxSaneSize(width, height)) return false;
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  uint8_t table[64];
  for (int i = 0; i < 64; ++i) {
    int q = (kLuminance[i] * scale + 50) / 100;
    table[i] = (uint8_t)(q < 1 ? 1 : q > 255 ? 255 : q);
  }
  /* cosines of the forward transform, the normalisation folded in */
  double basis[8][8];
  for (int u = 0; u < 8; ++u)
    for (int x = 0; x < 8; ++x) basis[u][x] = (u ? 0.5 : 0.5 / sqrt(2.0)) * cos((2 * x + 1) * u * kPi / 16);
  Code dc[12], ac[256];
  MakeCodes(kDcBits, kDcValues, dc);
  MakeCodes(kAcBits, kAcValues, ac);

  static const uint8_t kJfif[] = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};   /* no unit, aspect 1:1 */
  out.assign({0xFF, 0xD8});
  Marker(out, 0xE0, 2 + sizeof kJfif);
  out.insert(out.end(), kJfif, kJfif + sizeof kJfif);
  Marker(out, 0xDB, 2 + 1 + 64);
  out.push_back(0);
  for (int k = 0; k < 64; ++k) out.push_back(table[kZigzag[k]]);
  Marker(out, 0xC0, 2 + 6 + 3);
  out.insert(out.end(), {8, (uint8_t)(height >> 8), (uint8_t)height, (uint8_t)(width >> 8), (uint8_t)width, 1, 1, 0x11, 0});
  Marker(out, 0xC4, (uint16_t)(2 + 17 + sizeof kDcValues + 17 + sizeof kAcValues));
  out.push_back(0x00);
  out.insert(out.end(), kDcBits, kDcBits + 16);
  out.insert(out.end(), kDcValues, kDcValues + sizeof kDcValues);
  out.push_back(0x10);
  out.insert(out.end(), kAcBits, kAcBits + 16);
  out.insert(out.end(), kAcValues, kAcValues + sizeof kAcValues);
  Marker(out, 0xDA, 2 + 1 + 2 + 3);
  out.insert(out.end(), {1, 1, 0x00, 0, 63, 0});

  BitWriter w{out};
  int previousDc = 0;
  for (int by = 0; by < height; by += 8)
    for (int bx = 0; bx < width; bx += 8) {
      double block[8][8], rows[8][8];
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {   /* past the edge: the last row and column again */
          int sy = by + y < height ? by + y : height - 1, sx = bx + x < width ? bx + x : width - 1;
          block[y][x] = pixels[(size_t)sy * width + sx] - 128.0;
        }
      for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
          double s = 0;
          for (int x = 0; x < 8; ++x) s += basis[u][x] * block[y][x];
          rows[y][u] = s;
        }
      int coefficient[64];
      for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
          double s = 0;
          for (int y = 0; y < 8; ++y) s += basis[v][y] * rows[y][u];
          int q = (int)lround(s / table[v * 8 + u]);
          coefficient[v * 8 + u] = q < -1023 ? -1023 : q > 1023 ? 1023 : q;
        }
      int diff = coefficient[0] - previousDc;
      previousDc = coefficient[0];
      int category = Category(diff);
      PutValue(w, dc[category], category, diff);
      int run = 0;
      for (int k = 1; k < 64; ++k) {
        int v = coefficient[kZigzag[k]];
        if (!v) { ++run; continue; }
        for (; run >= 16; run -= 16) w.Put(ac[0xF0].bits, ac[0xF0].length);
        category = Category(v);
        PutValue(w, ac[(run << 4) | category], category, v);
        run = 0;
      }
      if (run) w.Put(ac[0x00].bits, ac[0x00].length);   /* end of block */
    }
  w.Flush();
  out.push_back(0xFF);
  out.push_back(0xD9);
  return true;
}
