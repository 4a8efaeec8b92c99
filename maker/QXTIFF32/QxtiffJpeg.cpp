/* JPEG, GIF and PCX files of the image-file library. Colour JPEG coding,
 * JPEG and GIF decoding through the stb headers (copied into the build
 * tree, one translation unit holds their bodies); grey pictures are coded
 * by QxtiffJpegGrey.cpp. The record rides in APP9 segments, the resolution
 * in the JFIF density. PCX is read here. */
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <string.h>

#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_MAX_DIMENSIONS QXTIFF_MAX_DIMENSION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

static const char kAppTag[] = "TalvoRecord";   /* and its NUL: 12 bytes */
static const size_t kAppTagSize = sizeof kAppTag;
static const size_t kAppPart = 65000;
static const int kQuality = 92;

/* Whether a file of `size` bytes can hold a picture of w x h: every 8 x 8
 * block of a JPEG's full-size component takes at least one bit (its DC
 * code), whatever the coding; an LZW code of at most 12 bits gives at most
 * 4096 pixels. Checked before anything the size of the picture is allocated. */
static bool JpegCanHold(size_t size, int w, int h)
{
  uint64_t blocks = (uint64_t)((w + 7) / 8) * (uint64_t)((h + 7) / 8);
  return (uint64_t)size * 8 >= blocks;
}
static bool GifCanHold(size_t size, int w, int h)
{
  return (uint64_t)w * (uint64_t)h <= (uint64_t)size * 8 / 12 * 4096 + 4096;
}

/* A GIF's first picture is all there: its descriptor and its chain of data
 * blocks end within the file, and the data can hold the picture. */
static bool GifFirstPictureWhole(const std::vector<uint8_t> &d)
{
  size_t at = 13;
  if (d[10] & 0x80) at += (size_t)3 << ((d[10] & 7) + 1);
  while (at < d.size() && d[at] == 0x21) {   /* extensions: label, then sub-blocks */
    at += 2;
    while (at < d.size() && d[at]) at += 1 + (size_t)d[at];
    ++at;
  }
  if (at + 11 > d.size() || d[at] != 0x2C) return false;
  int w = d[at + 5] | (d[at + 6] << 8), h = d[at + 7] | (d[at + 8] << 8);
  uint8_t flags = d[at + 9];
  at += 10;
  if (flags & 0x80) at += (size_t)3 << ((flags & 7) + 1);
  ++at;   /* the code size */
  size_t data = 0;
  while (at < d.size() && d[at]) {
    data += d[at];
    at += 1 + (size_t)d[at];
  }
  return at < d.size() && QxSaneSize(w, h) && GifCanHold(data, w, h);
}

static void Append(void *context, void *data, int size)
{
  std::vector<uint8_t> *out = (std::vector<uint8_t> *)context;
  out->insert(out->end(), (uint8_t *)data, (uint8_t *)data + size);
}

bool QxJpegEncode(const QxFileContent &content, std::vector<uint8_t> &out)
{
  const QxPicture &p = content.picture;
  if (!QxSaneSize(p.width, p.height) || (p.depth != 8 && p.depth != 24) || p.pixels.size() != p.Stride() * p.height) return false;
  std::vector<uint8_t> coded;
  size_t n = (size_t)p.width * p.height;
  if (p.depth == 8 && QxIsGreysOnlyPalette(p.palette)) {
    /* a grey picture stays one component, with the greys its palette shows */
    std::vector<uint8_t> grey;
    const uint8_t *src = p.pixels.data();
    if (!QxIsGreyPalette(p.palette)) {
      grey.resize(n);
      for (size_t i = 0; i < n; ++i) grey[i] = p.palette[4 * p.pixels[i]];
      src = grey.data();
    }
    if (!QxJpegEncodeGrey(src, p.width, p.height, kQuality, coded)) return false;
  } else {
    /* colour, red first; a palette picture is coded by its colours */
    std::vector<uint8_t> rgb(n * 3);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t *e = p.depth == 8 ? &p.palette[4 * p.pixels[i]] : &p.pixels[3 * i];
      rgb[3 * i] = e[2]; rgb[3 * i + 1] = e[1]; rgb[3 * i + 2] = e[0];
    }
    if (!stbi_write_jpg_to_func(Append, &coded, p.width, p.height, 3, rgb.data(), kQuality)) return false;
  }
  if (coded.size() < 20 || coded[0] != 0xFF || coded[1] != 0xD8 || coded[2] != 0xFF || coded[3] != 0xE0 || memcmp(&coded[6], "JFIF", 5) != 0)
    return false;
  size_t app0End = 4 + ((coded[4] << 8) | coded[5]);
  if (p.xPelsPerMeter > 0 && p.yPelsPerMeter > 0) {   /* dots per centimetre */
    uint32_t x = (uint32_t)(p.xPelsPerMeter + 50) / 100, y = (uint32_t)(p.yPelsPerMeter + 50) / 100;
    if (x > 65535) x = 65535;
    if (y > 65535) y = 65535;
    coded[13] = 2;
    coded[14] = (uint8_t)(x >> 8); coded[15] = (uint8_t)x;
    coded[16] = (uint8_t)(y >> 8); coded[17] = (uint8_t)y;
  }
  out.assign(coded.begin(), coded.begin() + app0End);
  uint8_t sequence = 0;
  for (size_t at = 0; at < content.block.size(); at += kAppPart, ++sequence) {
    size_t part = content.block.size() - at < kAppPart ? content.block.size() - at : kAppPart;
    size_t length = 2 + kAppTagSize + 1 + part;
    out.push_back(0xFF); out.push_back(0xE9);
    out.push_back((uint8_t)(length >> 8)); out.push_back((uint8_t)length);
    out.insert(out.end(), kAppTag, kAppTag + kAppTagSize);
    out.push_back(sequence);
    out.insert(out.end(), content.block.begin() + at, content.block.begin() + at + part);
  }
  out.insert(out.end(), coded.begin() + app0End, coded.end());
  return true;
}

/* An RGB picture (blue, green, red) turned into 8-bit grey when every pixel is grey. */
static void GreyWhenGrey(QxPicture &p)
{
  size_t n = (size_t)p.width * p.height;
  for (size_t i = 0; i < n; ++i)
    if (p.pixels[3 * i] != p.pixels[3 * i + 1] || p.pixels[3 * i] != p.pixels[3 * i + 2]) return;
  for (size_t i = 0; i < n; ++i) p.pixels[i] = p.pixels[3 * i];
  p.pixels.resize(n);
  p.depth = 8;
  QxGreyPalette(p.palette);
}

bool QxJpegDecode(const std::vector<uint8_t> &data, QxFileContent &content, bool pixels)
{
  if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  int units = 0, xd = 0, yd = 0;
  uint8_t expected = 0;
  while (at + 4 <= data.size()) {
    if (data[at] != 0xFF) return false;
    uint8_t marker = data[at + 1];
    if (marker == 0xFF) { ++at; continue; }
    if (marker == 0xDA || marker == 0xD9) break;
    size_t length = (data[at + 2] << 8) | data[at + 3];
    if (length < 2 || at + 2 + length > data.size()) return false;
    const uint8_t *seg = &data[at + 4];
    size_t n = length - 2;
    if (marker == 0xE0 && n >= 12 && memcmp(seg, "JFIF", 5) == 0) {
      units = seg[7];
      xd = (seg[8] << 8) | seg[9];
      yd = (seg[10] << 8) | seg[11];
    } else if (marker == 0xE9 && n > kAppTagSize && memcmp(seg, kAppTag, kAppTagSize) == 0 && seg[kAppTagSize] == expected) {
      content.block.insert(content.block.end(), seg + kAppTagSize + 1, seg + n);
      ++expected;
    }
    at += 2 + length;
  }
  int w, h, comp;
  if (!stbi_info_from_memory(data.data(), (int)data.size(), &w, &h, &comp) || !QxSaneSize(w, h)) return false;
  /* Files written before grey pictures were coded with one component hold
   * three equal ones; their record block says 8 bits. */
  bool storedGrey = content.block.size() >= 8 && memcmp(content.block.data(), "TLVR", 4) == 0 && content.block[6] == 8;
  QxPicture &p = content.picture;
  p.width = w;
  p.height = h;
  p.depth = comp == 1 || storedGrey ? 8 : 24;
  QxGreyPalette(p.palette);
  if (units == 1 && xd && yd) { p.xPelsPerMeter = (int32_t)(xd * 100 / 2.54 + 0.5); p.yPelsPerMeter = (int32_t)(yd * 100 / 2.54 + 0.5); }
  if (units == 2 && xd && yd) { p.xPelsPerMeter = xd * 100; p.yPelsPerMeter = yd * 100; }
  if (!pixels) return true;
  if (!JpegCanHold(data.size(), w, h)) return false;
  int got, channels = comp == 1 ? 1 : 3;
  uint8_t *decoded = stbi_load_from_memory(data.data(), (int)data.size(), &w, &h, &got, channels);
  if (!decoded) return false;
  size_t n = (size_t)w * h * channels;
  p.pixels.assign(decoded, decoded + n);
  stbi_image_free(decoded);
  if (channels == 1) return true;
  p.depth = 24;
  for (size_t i = 0; i + 2 < n; i += 3) { uint8_t t = p.pixels[i]; p.pixels[i] = p.pixels[i + 2]; p.pixels[i + 2] = t; }
  if (storedGrey) GreyWhenGrey(p);
  return true;
}

bool QxGifDecode(const std::vector<uint8_t> &data, QxPicture &p)
{
  if (data.size() < 13 || data.size() > (size_t)1 << 30) return false;
  int w, h, comp;
  if (!stbi_info_from_memory(data.data(), (int)data.size(), &w, &h, &comp) || !QxSaneSize(w, h) || !GifCanHold(data.size(), w, h) ||
      !GifFirstPictureWhole(data))
    return false;
  uint8_t *decoded = stbi_load_from_memory(data.data(), (int)data.size(), &w, &h, &comp, 3);
  if (!decoded) return false;
  p.width = w;
  p.height = h;
  p.depth = 24;
  p.pixels.assign(decoded, decoded + (size_t)w * h * 3);
  stbi_image_free(decoded);
  for (size_t i = 0; i + 2 < p.pixels.size(); i += 3) { uint8_t t = p.pixels[i]; p.pixels[i] = p.pixels[i + 2]; p.pixels[i + 2] = t; }
  GreyWhenGrey(p);
  return true;
}

bool QxPcxDecode(const std::vector<uint8_t> &d, QxPicture &p)
{
  if (d.size() < 128 || d[0] != 0x0A || d[2] != 1 || d[3] != 8) return false;
  int xmin = d[4] | (d[5] << 8), ymin = d[6] | (d[7] << 8), xmax = d[8] | (d[9] << 8), ymax = d[10] | (d[11] << 8);
  int planes = d[65], line = d[66] | (d[67] << 8);
  int w = xmax - xmin + 1, h = ymax - ymin + 1;
  if (!QxSaneSize(w, h) || (planes != 1 && planes != 3) || line < w) return false;
  size_t scan = (size_t)line * planes, want = scan * h;
  /* a run of two bytes gives at most 63: a header claiming more than the
   * file can hold is refused before the rows are allocated */
  if ((uint64_t)want > (uint64_t)(d.size() - 128) * 63 / 2 + 63) return false;
  std::vector<uint8_t> raw;
  raw.reserve(want);
  size_t at = 128;
  while (raw.size() < want && at < d.size()) {
    uint8_t b = d[at++];
    if ((b & 0xC0) == 0xC0) {
      if (at >= d.size()) return false;
      size_t k = b & 0x3F;
      if (raw.size() + k > want) k = want - raw.size();
      raw.insert(raw.end(), k, d[at++]);
    } else {
      raw.push_back(b);
    }
  }
  if (raw.size() < want) return false;
  p.width = w;
  p.height = h;
  QxGreyPalette(p.palette);
  if (planes == 1) {
    p.depth = 8;
    p.pixels.resize((size_t)w * h);
    for (int y = 0; y < h; ++y) memcpy(&p.pixels[(size_t)y * w], &raw[(size_t)y * scan], w);
    if (d.size() >= 769 && d[d.size() - 769] == 0x0C) {
      const uint8_t *pal = &d[d.size() - 768];
      for (int i = 0; i < 256; ++i) { p.palette[4 * i] = pal[3 * i + 2]; p.palette[4 * i + 1] = pal[3 * i + 1]; p.palette[4 * i + 2] = pal[3 * i]; p.palette[4 * i + 3] = 0; }
    }
  } else {
    p.depth = 24;
    p.pixels.resize((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) p.pixels[((size_t)y * w + x) * 3 + (2 - c)] = raw[(size_t)y * scan + (size_t)c * line + x];
    GreyWhenGrey(p);
  }
  return true;
}
