/* TIFF files of the image-file library: the baseline writer (uncompressed,
 * one strip, picture then thumbnail directory, the record in a private tag)
 * and a reader of baseline grey, palette, RGB and 16-bit grey files,
 * uncompressed, PackBits or LZW, either byte order. */
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <string.h>
#include <map>
#include <utility>

namespace {

enum { T_BYTE = 1, T_ASCII = 2, T_SHORT = 3, T_LONG = 4, T_RATIONAL = 5, T_UNDEFINED = 7 };

// A directory entry ready for writing: value holds the finished little-endian bytes, while count
// is the number of elements, not bytes.
struct Entry {
  uint16_t tag, type;
  uint32_t count;
  std::vector<uint8_t> value;
};

void Put16(std::vector<uint8_t> &b, uint32_t v) { b.push_back((uint8_t)v); b.push_back((uint8_t)(v >> 8)); }
void Put32(std::vector<uint8_t> &b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
// Overwrites four bytes that are already in the buffer; used to fill in offsets that are known
// only later.
void Set32(std::vector<uint8_t> &b, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i)); }

// The count comes from the list, so {8, 8, 8} gives count 3 and six bytes, too many to sit inside
// the entry itself.
Entry Shorts(uint16_t tag, std::initializer_list<uint32_t> v)
{
  Entry e{tag, T_SHORT, (uint32_t)v.size(), {}};
  for (uint32_t x : v) Put16(e.value, x);
  return e;
}
Entry Long(uint16_t tag, uint32_t v) { Entry e{tag, T_LONG, 1, {}}; Put32(e.value, v); return e; }
Entry Rational(uint16_t tag, uint32_t num, uint32_t den) { Entry e{tag, T_RATIONAL, 1, {}}; Put32(e.value, num); Put32(e.value, den); return e; }

/* The picture's directory entries and its strip (TIFF holds red first). */
void PictureEntries(const QxPicture &p, bool reduced, std::vector<Entry> &entries, std::vector<uint8_t> &strip)
{
  // A plain grey ramp needs no colour map and is written as ordinary greyscale; any other 8-bit
  // palette is written as palette colour.
  bool grey = p.depth == 8 && QxIsGreyPalette(p.palette);
  // Bit 0 of tag 254 marks a reduced image, by which QxTiffDecode tells the thumbnail from the
  // picture.
  entries.push_back(Long(254, reduced ? 1 : 0));
  entries.push_back(Long(256, (uint32_t)p.width));
  entries.push_back(Long(257, (uint32_t)p.height));
  if (p.depth == 24) entries.push_back(Shorts(258, {8, 8, 8}));
  else entries.push_back(Shorts(258, {8}));
  entries.push_back(Shorts(259, {1}));
  entries.push_back(Shorts(262, {p.depth == 24 ? 2u : grey ? 1u : 3u}));
  entries.push_back(Long(273, 0));   /* placed once the strip follows the directory */
  entries.push_back(Shorts(277, {p.depth == 24 ? 3u : 1u}));
  // Rows per strip equals the height, which makes the whole picture one strip.
  entries.push_back(Long(278, (uint32_t)p.height));
  entries.push_back(Long(279, (uint32_t)p.pixels.size()));
  /* pixels per metre → pixels per centimetre, kept as a fraction of 100 */
  uint32_t xr = p.xPelsPerMeter > 0 ? (uint32_t)p.xPelsPerMeter : 0, yr = p.yPelsPerMeter > 0 ? (uint32_t)p.yPelsPerMeter : 0;
  // Resolution is written only when both directions are known. 3937 pixels per metre becomes
  // 3937/100, or 39.37 per centimetre, matching unit 3 in tag 296.
  if (xr && yr) {
    entries.push_back(Rational(282, xr, 100));
    entries.push_back(Rational(283, yr, 100));
  }
  entries.push_back(Shorts(284, {1}));
  if (xr && yr) entries.push_back(Shorts(296, {3}));
  if (p.depth == 8 && !grey) {
    // Three planes of 256 values. The factor 257 spreads a byte over 16 bits, 255 becoming 65535,
    // and the reader's shift by 8 gives the same byte back.
    Entry map{320, T_SHORT, 768, {}};
    for (int c = 2; c >= 0; --c)   /* red, green, blue planes of RGBQUAD (blue, green, red) */
      for (int i = 0; i < 256; ++i) Put16(map.value, p.palette[4 * i + c] * 257u);
    entries.push_back(map);
  }
  strip = p.pixels;
  if (p.depth == 24)
    for (size_t i = 0; i + 2 < strip.size(); i += 3) std::swap(strip[i], strip[i + 2]);
}

/* Appends a directory (its long values first), then the strip; answers the
 * offset of its next-directory field. The record comes before the pixels,
 * so that reading it needs only the head of the file. */
size_t WriteDirectory(std::vector<uint8_t> &out, std::vector<Entry> entries, size_t linkAt, const std::vector<uint8_t> &strip)
{
  // TIFF wants the entries in ascending tag order, which the map provides; if a tag occurs twice,
  // the last one stays.
  std::map<uint16_t, Entry> sorted;
  for (Entry &e : entries) sorted[e.tag] = e;
  std::map<uint16_t, uint32_t> placed;
  for (auto &kv : sorted) {
    // Values of up to four bytes are stored in the entry, longer ones ahead of the directory at an
    // even offset.
    if (kv.second.value.size() <= 4) continue;
    if (out.size() & 1) out.push_back(0);
    placed[kv.first] = (uint32_t)out.size();
    out.insert(out.end(), kv.second.value.begin(), kv.second.value.end());
  }
  if (out.size() & 1) out.push_back(0);
  // Hooks the directory into the chain: linkAt is the header's offset field for the first
  // directory, or the next-directory field of the one before.
  Set32(out, linkAt, (uint32_t)out.size());
  Put16(out, (uint32_t)sorted.size());
  size_t stripValueAt = 0;
  for (auto &kv : sorted) {
    const Entry &e = kv.second;
    // The value follows tag, type and count, which take 2 + 2 + 4 bytes. The position is kept
    // because the strip's offset is not known yet.
    if (e.tag == 273) stripValueAt = out.size() + 8;
    Put16(out, e.tag);
    Put16(out, e.type);
    Put32(out, e.count);
    if (e.value.size() <= 4) {
      std::vector<uint8_t> v = e.value;
      v.resize(4, 0);
      out.insert(out.end(), v.begin(), v.end());
    } else {
      Put32(out, placed[e.tag]);
    }
  }
  size_t next = out.size();
  // Zero ends the chain, unless a later call is given this position as its linkAt and fills it in.
  Put32(out, 0);
  if (out.size() & 1) out.push_back(0);
  // Relies on the entries containing tag 273, which PictureEntries always adds; stripValueAt would
  // otherwise still be 0 and point at the file header.
  Set32(out, stripValueAt, (uint32_t)out.size());
  out.insert(out.end(), strip.begin(), strip.end());
  return next;
}

/* Reading. */
struct Reader {
  // Held by reference, so the data must outlive the reader. U16 and U32 check no bounds; the
  // caller does that first.
  const std::vector<uint8_t> &d;
  bool big;
  uint32_t U16(size_t at) const { return big ? (d[at] << 8) | d[at + 1] : d[at] | (d[at + 1] << 8); }
  uint32_t U32(size_t at) const {
    return big ? ((uint32_t)d[at] << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) | d[at + 3]
               : d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | ((uint32_t)d[at + 3] << 24);
  }
};

// Describes a value without copying it. ReadDirectory stores a field only after checking that its
// count and type fit inside the file.
struct Field {
  uint16_t type = 0;
  uint32_t count = 0;
  size_t at = 0;   /* offset of the value in the file */
};

// Bytes per element for each type code; 0 tells ReadDirectory that the type is unknown.
size_t TypeSize(uint16_t type)
{
  switch (type) {
  case T_BYTE: case T_ASCII: case T_UNDEFINED: case 6: return 1;
  case T_SHORT: case 8: return 2;
  case T_LONG: case 9: case 11: return 4;
  case T_RATIONAL: case 10: case 12: return 8;
  default: return 0;
  }
}

bool ReadDirectory(const Reader &r, size_t at, std::map<uint16_t, Field> &fields, uint32_t &next)
{
  const std::vector<uint8_t> &d = r.d;
  if (at < 8 || at + 2 > d.size()) return false;
  uint32_t n = r.U16(at);
  // A directory is a 2-byte count, 12 bytes per entry and a 4-byte link, so 10 entries need 126
  // bytes.
  if (n == 0 || at + 2 + (size_t)n * 12 + 4 > d.size()) return false;
  for (uint32_t i = 0; i < n; ++i) {
    size_t e = at + 2 + (size_t)i * 12;
    Field f;
    f.type = (uint16_t)r.U16(e + 2);
    f.count = r.U32(e + 4);
    size_t unit = TypeSize(f.type);
    // An entry of unknown type is passed over, so that an unfamiliar tag does not make the whole
    // file unreadable.
    if (!unit) continue;
    // Computed in 64 bits, because a count near 2^32 times 8 would wrap round in 32 and pass the
    // checks.
    uint64_t bytes = (uint64_t)unit * f.count;
    if (bytes > d.size()) return false;
    // Up to four bytes sit in the entry itself; anything longer is found through the offset stored
    // there.
    f.at = bytes <= 4 ? e + 8 : r.U32(e + 8);
    if (f.at + bytes > d.size()) return false;
    fields[(uint16_t)r.U16(e)] = f;
  }
  next = r.U32(at + 2 + (size_t)n * 12);
  return true;
}

// Reads element i as a number, whichever of the three unsigned integer types the file chose. Other
// types and indexes past the count give false.
bool Value(const Reader &r, const Field &f, uint32_t i, uint32_t &v)
{
  if (i >= f.count) return false;
  if (f.type == T_SHORT) v = r.U16(f.at + 2 * i);
  else if (f.type == T_LONG) v = r.U32(f.at + 4 * i);
  else if (f.type == T_BYTE) v = r.d[f.at + i];
  else return false;
  return true;
}

// A missing tag is a success with the fallback; failure means that the tag is there but has no
// readable first value.
bool One(const Reader &r, const std::map<uint16_t, Field> &fields, uint16_t tag, uint32_t &v, uint32_t fallback)
{
  auto it = fields.find(tag);
  if (it == fields.end()) { v = fallback; return true; }
  return Value(r, it->second, 0, v);
}

// A control byte of 0 or more copies that many plus one bytes; a negative one repeats the next
// byte, so 0xFE (-2) gives three copies; -128 does nothing. The output may run past want, and
// DecodeImage takes only what it needs.
void PackBits(const uint8_t *p, size_t n, std::vector<uint8_t> &out, size_t want)
{
  size_t i = 0;
  while (i < n && out.size() < want) {
    int8_t c = (int8_t)p[i++];
    if (c >= 0) {
      size_t k = (size_t)c + 1;
      // A literal run cut off by the end of the strip yields the bytes that are there.
      if (i + k > n) k = n - i;
      out.insert(out.end(), p + i, p + i + k);
      i += k;
    } else if (c != -128) {
      if (i >= n) break;
      out.insert(out.end(), (size_t)(1 - c), p[i++]);
    }
  }
}

// Codes come highest bit first: 0-255 are single bytes, 256 clears the table, 257 ends the data
// and new strings start at 258. Damaged input merely stops the loop, and the caller notices that
// the output is too short.
void Lzw(const uint8_t *p, size_t n, std::vector<uint8_t> &out, size_t want)
{
  std::vector<std::pair<int, uint8_t>> table(4096);   /* prefix code, last byte */
  std::vector<uint16_t> lengths(4096);
  std::vector<uint8_t> first(4096);
  // Only the single bytes are refilled. Older strings may stay in the table, because codes above
  // next are refused until they have been defined again.
  auto reset = [&](int &next) {
    for (int i = 0; i < 256; ++i) { table[i] = {-1, (uint8_t)i}; lengths[i] = 1; first[i] = (uint8_t)i; }
    next = 258;
  };
  int next = 258, width = 9, previous = -1;
  reset(next);
  uint64_t bits = 0;
  int have = 0;
  size_t i = 0;
  std::vector<uint8_t> text;
  // Each entry knows only its last byte and its prefix, so the text is written from back to front
  // into space sized by the stored length.
  auto emit = [&](int code) {
    size_t len = lengths[code], start = out.size();
    out.resize(start + len);
    for (int c = code, k = (int)len - 1; c >= 0 && k >= 0; c = table[c].first, --k) out[start + k] = table[c].second;
  };
  while (out.size() < want) {
    while (have < width && i < n) { bits = (bits << 8) | p[i++]; have += 8; }
    if (have < width) break;
    // Takes the oldest width bits: with 16 bits waiting and width 9, the shift is 7. Used bits
    // stay above and are masked off.
    int code = (int)((bits >> (have - width)) & ((1u << width) - 1));
    have -= width;
    if (code == 257) break;
    if (code == 256) { reset(next); width = 9; previous = -1; continue; }
    // After a clear there is no previous string to extend, so the first code must be a single byte
    // and adds nothing to the table.
    if (previous < 0) {
      if (code > 255) break;
      emit(code);
      previous = code;
      continue;
    }
    if (code < next) {
      emit(code);
      // The new string is the previous text plus the first byte of the current one. A full table
      // of 4096 simply stops growing.
      if (next < 4096) { table[next] = {previous, first[code]}; lengths[next] = (uint16_t)(lengths[previous] + 1); first[next] = first[previous]; ++next; }
    } else if (code == next && next < 4096) {
      // The code refers to the very string this step creates. It must be the previous text plus
      // that text's own first byte, so the entry has to exist before it is emitted.
      table[next] = {previous, first[previous]};
      lengths[next] = (uint16_t)(lengths[previous] + 1);
      first[next] = first[previous];
      ++next;
      emit(code);
    } else {
      break;
    }
    previous = code;
    // TIFF widens its codes one step early: once next reaches 511, the following code is already
    // read with 10 bits.
    if (next + 1 >= (1 << width) && width < 12) ++width;
  }
  if (out.size() > want) out.resize(want);
}

// Checks the tags, unpacks the strips into raw, undoes the predictor and converts to the picture's
// 8- or 24-bit layout. A missing or unsuitable colour map is found only at the end, so pic may be
// partly filled when the result is false.
bool DecodeImage(const Reader &r, const std::map<uint16_t, Field> &fields, QxPicture &pic)
{
  uint32_t width, height, compression, photometric, spp, rows, planar, predictor, bps = 1;
  if (!One(r, fields, 256, width, 0) || !One(r, fields, 257, height, 0) || !QxSaneSize(width, height)) return false;
  if (!One(r, fields, 259, compression, 1) || !One(r, fields, 262, photometric, 1) || !One(r, fields, 277, spp, 1) ||
      !One(r, fields, 278, rows, height) || !One(r, fields, 284, planar, 1) || !One(r, fields, 317, predictor, 1))
    return false;
  auto b = fields.find(258);
  if (b != fields.end() && !Value(r, b->second, 0, bps)) return false;
  if (planar != 1 || (compression != 1 && compression != 5 && compression != 32773)) return false;
  // Accepts one sample of 1, 8 or 16 bits, or three or four samples of 8 bits; the code further
  // down relies on 16 bits implying one sample.
  if (!(spp == 1 && (bps == 1 || bps == 8 || bps == 16)) && !((spp == 3 || spp == 4) && bps == 8)) return false;
  if (spp == 1 && photometric > 3) return false;
  if (spp >= 3 && photometric != 2) return false;
  // Writers may give a huge number here to mean a single strip. Limiting it to the height also
  // keeps the sum for strips from overflowing.
  if (rows == 0 || rows > height) rows = height;
  auto offsets = fields.find(273), counts = fields.find(279);
  if (offsets == fields.end() || counts == fields.end()) return false;
  // Rounded up: 100 rows in strips of 32 make 4 strips.
  uint32_t strips = (height + rows - 1) / rows;
  if (offsets->second.count < strips || counts->second.count < strips) return false;
  // Rows start on whole bytes, so 10 pixels of 1 bit take 2 bytes.
  size_t rowBytes = ((size_t)width * spp * bps + 7) / 8;
  size_t total = rowBytes * height;
  if (total > (size_t)1 << 30) return false;
  /* What the strips can hold, before anything the size of the picture is
   * allocated: PackBits gives at most 128 bytes of two, an LZW code (9 to
   * 12 bits) fewer than 2^width bytes. */
  uint64_t perByte = compression == 1 ? 1 : compression == 32773 ? 64 : 4096 * 8 / 12 + 1, capacity = 0;
  for (uint32_t s = 0; s < strips; ++s) {
    uint32_t off, cnt;
    if (!Value(r, offsets->second, s, off) || !Value(r, counts->second, s, cnt)) return false;
    // Added in 64 bits, since an offset and a length that are each valid could wrap round in 32.
    if ((uint64_t)off + cnt > r.d.size()) return false;
    capacity += (uint64_t)cnt * perByte;
  }
  if (capacity < total) return false;
  std::vector<uint8_t> raw;
  raw.reserve(total);
  for (uint32_t s = 0; s < strips; ++s) {
    uint32_t off, cnt;
    Value(r, offsets->second, s, off);
    Value(r, counts->second, s, cnt);
    // The last strip holds only the rows that remain, 100 - 96 = 4 in the example of 100 rows by
    // 32.
    size_t want = rowBytes * (s + 1 == strips ? height - s * rows : rows);
    std::vector<uint8_t> part;
    if (compression == 1) part.assign(r.d.begin() + off, r.d.begin() + off + (cnt < want ? cnt : want));
    else if (compression == 32773) PackBits(&r.d[off], cnt, part, want);
    else Lzw(&r.d[off], cnt, part, want);
    // One short strip fails the whole image rather than leaving rows undefined.
    if (part.size() < want) return false;
    raw.insert(raw.end(), part.begin(), part.begin() + want);
  }
  if (predictor == 2) {
    size_t step = spp;
    for (uint32_t y = 0; y < height; ++y) {
      if (bps == 8) {
        uint8_t *row = &raw[y * rowBytes];
        // Each byte was stored as the difference from the same channel one pixel to the left, so
        // the sums must run left to right and wrap at 256: 10, 5, 250 becomes 10, 15, 9.
        for (size_t x = step; x < rowBytes; ++x) row[x] = (uint8_t)(row[x] + row[x - step]);
      } else if (bps == 16) {
        uint8_t *row = &raw[y * rowBytes];
        for (size_t x = 1; x < width; ++x) {
          // Here the sum must carry across both bytes, so the samples are put together in the
          // file's byte order and split again the same way.
          uint32_t prev = r.big ? (row[2 * x - 2] << 8) | row[2 * x - 1] : row[2 * x - 2] | (row[2 * x - 1] << 8);
          uint32_t cur = r.big ? (row[2 * x] << 8) | row[2 * x + 1] : row[2 * x] | (row[2 * x + 1] << 8);
          uint32_t v = (prev + cur) & 0xFFFF;
          if (r.big) { row[2 * x] = (uint8_t)(v >> 8); row[2 * x + 1] = (uint8_t)v; }
          else { row[2 * x] = (uint8_t)v; row[2 * x + 1] = (uint8_t)(v >> 8); }
        }
      }
    }
  }
  pic.width = (int)width;
  pic.height = (int)height;
  // Default for every kind of image; only a colour map replaces it below.
  QxGreyPalette(pic.palette);
  if (spp >= 3) {
    pic.depth = 24;
    pic.pixels.resize((size_t)width * height * 3);
    for (size_t i = 0, n = (size_t)width * height; i < n; ++i) {
      // The picture keeps blue first, the file red first. Stepping by spp passes over a fourth
      // sample.
      pic.pixels[3 * i] = raw[spp * i + 2];
      pic.pixels[3 * i + 1] = raw[spp * i + 1];
      pic.pixels[3 * i + 2] = raw[spp * i];
    }
  } else {
    pic.depth = 8;
    pic.pixels.resize((size_t)width * height);
    if (bps == 8) {
      for (size_t i = 0; i < pic.pixels.size(); ++i) pic.pixels[i] = raw[i];
    } else if (bps == 1) {
      // The leftmost pixel is the highest bit: x = 10 is found in byte 1 after a shift by 5.
      for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
          pic.pixels[(size_t)y * width + x] = (raw[y * rowBytes + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    } else {  /* 16 bits: stretched from 0..the highest value to 0..255 */
      // Starting at 1 avoids a division by zero in an all-black image. With a highest value of
      // 4095, 2048 becomes 127.
      uint32_t top = 1;
      size_t n = (size_t)width * height;
      for (size_t i = 0; i < n; ++i) {
        uint32_t v = r.big ? (raw[2 * i] << 8) | raw[2 * i + 1] : raw[2 * i] | (raw[2 * i + 1] << 8);
        if (v > top) top = v;
      }
      for (size_t i = 0; i < n; ++i) {
        uint32_t v = r.big ? (raw[2 * i] << 8) | raw[2 * i + 1] : raw[2 * i] | (raw[2 * i + 1] << 8);
        pic.pixels[i] = (uint8_t)((uint64_t)v * 255 / top);
      }
    }
    // In this variant 0 is white, so the values are inverted to suit the grey palette set above.
    if (photometric == 0)
      for (uint8_t &v : pic.pixels) v = (uint8_t)(255 - v);
    if (photometric == 3) {
      auto map = fields.find(320);
      if (map == fields.end() || map->second.type != T_SHORT || map->second.count < 3u << bps || bps != 8) return false;
      for (int i = 0; i < 256; ++i) {
        // The map holds all reds, then all greens, then all blues, in 16 bits each; the high byte
        // is kept.
        pic.palette[4 * i + 2] = (uint8_t)(r.U16(map->second.at + 2 * i) >> 8);
        pic.palette[4 * i + 1] = (uint8_t)(r.U16(map->second.at + 2 * (256 + i)) >> 8);
        pic.palette[4 * i] = (uint8_t)(r.U16(map->second.at + 2 * (512 + i)) >> 8);
        pic.palette[4 * i + 3] = 0;
      }
    }
  }
  /* resolution: to pixels per metre */
  auto xr = fields.find(282), yr = fields.find(283);
  uint32_t unit;
  // Without tag 296 the unit is the inch, as TIFF lays down.
  One(r, fields, 296, unit, 2);
  if (xr != fields.end() && yr != fields.end() && xr->second.type == T_RATIONAL && yr->second.type == T_RATIONAL && (unit == 2 || unit == 3)) {
    // 300 per inch becomes 300 x 100 / 2.54, rounded to 11811. A zero denominator or an absurd
    // result gives 0, which PictureEntries treats as no resolution.
    auto ppm = [&](const Field &f) -> int32_t {
      uint32_t num = r.U32(f.at), den = r.U32(f.at + 4);
      if (!den) return 0;
      double v = (double)num / den * (unit == 3 ? 100.0 : 100.0 / 2.54);
      return v > 0 && v < 1e8 ? (int32_t)(v + 0.5) : 0;
    };
    pic.xPelsPerMeter = ppm(xr->second);
    pic.yPelsPerMeter = ppm(yr->second);
  }
  return true;
}

}  // namespace

// Refuses a picture whose pixel buffer does not match its size and depth, since the strip length
// is taken from that buffer.
bool QxTiffEncode(const QxFileContent &content, std::vector<uint8_t> &out)
{
  const QxPicture &p = content.picture;
  if (!QxSaneSize(p.width, p.height) || (p.depth != 8 && p.depth != 24) || p.pixels.size() != p.Stride() * p.height) return false;
  // Little-endian mark, the number 42 and an empty offset at byte 4, which the first
  // WriteDirectory call fills in.
  out = {'I', 'I', 42, 0, 0, 0, 0, 0};
  std::vector<Entry> entries;
  std::vector<uint8_t> strip;
  PictureEntries(p, false, entries, strip);
  if (!content.block.empty()) entries.push_back(Entry{QXTIFF_TAG_RECORD, T_UNDEFINED, (uint32_t)content.block.size(), content.block});
  size_t link = WriteDirectory(out, entries, 4, strip);
  // Depth 0 stands for no thumbnail; the file then ends with the picture's strip.
  if (content.thumbnail.depth) {
    std::vector<Entry> thumb;
    PictureEntries(content.thumbnail, true, thumb, strip);
    WriteDirectory(out, thumb, link, strip);
  }
  return true;
}

// Walks the directories, taking the first full-size one as the picture and the first readable
// reduced one as the thumbnail. Without pixels, the picture gets only its width and height, but
// the record block and any thumbnail are still read.
bool QxTiffDecode(const std::vector<uint8_t> &data, QxFileContent &content, bool pixels)
{
  if (data.size() < 8) return false;
  bool big;
  if (data[0] == 'I' && data[1] == 'I') big = false;
  else if (data[0] == 'M' && data[1] == 'M') big = true;
  else return false;
  Reader r{data, big};
  if (r.U16(2) != 42) return false;
  uint32_t at = r.U32(4);
  bool havePicture = false;
  for (int n = 0; n < 4 && at; ++n) {   /* the first directories only; loops end here too */
    std::map<uint16_t, Field> fields;
    uint32_t next = 0;
    // A broken or cut-off directory ends the walk but keeps what was found before it, so data
    // holding only the head of a file can still succeed.
    if (!ReadDirectory(r, at, fields, next)) break;
    uint32_t subfile;
    One(r, fields, 254, subfile, 0);
    bool reduced = (subfile & 1) != 0;
    // Later full-size directories, such as further pages, are passed over.
    if (!havePicture && !reduced) {
      auto rec = fields.find(QXTIFF_TAG_RECORD);
      if (rec != fields.end() && (rec->second.type == T_UNDEFINED || rec->second.type == T_BYTE))
        content.block.assign(data.begin() + rec->second.at, data.begin() + rec->second.at + rec->second.count);
      uint32_t w, h;
      // Checked here as well because DecodeImage, which has the same test, is not called when
      // pixels are not wanted.
      if (!One(r, fields, 256, w, 0) || !One(r, fields, 257, h, 0) || !QxSaneSize(w, h)) return false;
      if (pixels && !DecodeImage(r, fields, content.picture)) return false;
      if (!pixels) { content.picture.width = (int)w; content.picture.height = (int)h; }
      havePicture = true;
    } else if (reduced && !content.thumbnail.depth) {
      // A bad thumbnail does not spoil the file. Resetting it drops half-filled data and sets the
      // depth back, so that a later reduced directory gets its turn.
      if (!DecodeImage(r, fields, content.thumbnail)) content.thumbnail = QxPicture();
    }
    if (next == at) break;
    at = next;
  }
  return havePicture;
}
