/* The image-file library's entries: files written with their record and
 * annotations, records and pictures read back, archiving, the gamma table. */
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <math.h>
#include <string.h>

namespace {

enum Format { F_NONE, F_TIFF, F_JPEG, F_GIF, F_PCX };

const int kOffsetArchived = 89;

Format Sniff(const std::vector<uint8_t> &d)
{
  if (d.size() >= 4 && ((d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0) || (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42))) return F_TIFF;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return F_JPEG;
  if (d.size() >= 6 && memcmp(d.data(), "GIF8", 4) == 0) return F_GIF;
  if (d.size() >= 128 && d[0] == 0x0A) return F_PCX;
  return F_NONE;
}

const size_t kHead = 65536;

/* A file's content; `headOnly` reads the record from the head of the file
 * alone when it holds it (the folder scan reads every file so). */
bool Load(const char *path, QxFileContent &c, bool pixels, Format *format = NULL, bool headOnly = false)
{
  std::vector<uint8_t> d;
  bool whole = true;
  if (!path || !(headOnly ? QxReadFileHead(path, d, kHead, &whole) : QxReadWholeFile(path, d))) return false;
  Format f = Sniff(d);
  if (!whole) {
    bool ok = false;
    if (f == F_TIFF) ok = QxTiffDecode(d, c, false);
    else if (f == F_JPEG) ok = QxJpegDecode(d, c, false);
    if (ok) {
      if (format) *format = f;
      return true;
    }
    c = QxFileContent();
    return Load(path, c, pixels, format, false);
  }
  if (format) *format = f;
  switch (f) {
  case F_TIFF: return QxTiffDecode(d, c, pixels);
  case F_JPEG: return QxJpegDecode(d, c, pixels);
  case F_GIF: return QxGifDecode(d, c.picture);
  case F_PCX: return QxPcxDecode(d, c.picture);
  default: return false;
  }
}

bool IsJpegPath(const char *path)
{
  std::string e = QxExtension(path);
  return e == "JPG" || e == "JPEG";
}

bool Save(const char *path, const QxFileContent &c, bool replace)
{
  std::vector<uint8_t> out;
  bool ok = IsJpegPath(path) ? QxJpegEncode(c, out) : QxTiffEncode(c, out);
  return ok && QxWriteFileAtomic(path, out, replace);
}

/* The 358 record bytes of a record handle; false when it is too small. */
bool RecordBytes(HGLOBAL record, uint8_t *bytes)
{
  if (!record || GlobalSize(record) < QXTIFF_RECORD_SIZE) return false;
  const void *p = GlobalLock(record);
  if (!p) return false;
  memcpy(bytes, p, QXTIFF_RECORD_SIZE);
  GlobalUnlock(record);
  return true;
}

void DefaultRecord(uint8_t *r)
{
  memset(r, 0, QXTIFF_RECORD_SIZE);
  r[1] = r[2] = ' ';
  r[31] = 0x34; r[32] = 0x12;
  memcpy(r + 115, "TalvoNewExpData", 16);
  r[131] = 124;
}

int WritePicture(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace, int depth)
{
  uint8_t bytes[QXTIFF_RECORD_SIZE];
  QxFileContent c;
  if (!path || !RecordBytes(record, bytes) || !QxPictureFromDib(dib, c.picture) || c.picture.depth != depth) return 0;
  /* a JPEG of a palette picture holds its colours: the block says 24 bits */
  bool colourJpeg = depth == 8 && IsJpegPath(path) && !QxIsGreysOnlyPalette(c.picture.palette);
  c.block = QxMakeBlock(bytes, colourJpeg ? 24 : depth, annotations);
  c.thumbnail = QxReduce(c.picture, QXTIFF_THUMB_SIDE);
  return Save(path, c, replace != 0) ? 1 : 0;
}

/* A TIFF or JPEG file of the library: its bytes, format and content (a
 * JPEG's pixels only when asked: its coded data can be kept as they stand). */
bool DecodeStored(const char *path, std::vector<uint8_t> &d, Format &f, QxFileContent &c, bool jpegPixels)
{
  if (!path || !QxReadWholeFile(path, d)) return false;
  f = Sniff(d);
  return f == F_TIFF ? QxTiffDecode(d, c, true) : f == F_JPEG ? QxJpegDecode(d, c, jpegPixels) : false;
}

/* A JPEG's bytes with its record segments replaced by the block's. */
bool SpliceJpegBlock(const std::vector<uint8_t> &d, const std::vector<uint8_t> &block, std::vector<uint8_t> &out)
{
  std::vector<uint8_t> kept = {0xFF, 0xD8};
  size_t at = 2;
  while (at + 4 <= d.size()) {
    uint8_t m = d[at + 1];
    if (d[at] != 0xFF) return false;
    if (m == 0xDA) break;
    size_t length = (d[at + 2] << 8) | d[at + 3];
    if (length < 2 || at + 2 + length > d.size()) return false;
    bool record = m == 0xE9 && length >= 14 && memcmp(&d[at + 4], "TalvoRecord", 12) == 0;
    if (!record) kept.insert(kept.end(), d.begin() + at, d.begin() + at + 2 + length);
    at += 2 + length;
  }
  if (at + 4 > d.size()) return false;
  /* the new segments go after the leading application segment (JFIF), as the writer puts them */
  size_t insertAt = 2;
  if (kept.size() >= 6 && kept[2] == 0xFF && kept[3] == 0xE0) insertAt = 4 + ((kept[4] << 8) | kept[5]);
  std::vector<uint8_t> segments;
  uint8_t sequence = 0;
  for (size_t i = 0; i < block.size(); i += 65000, ++sequence) {
    size_t part = block.size() - i < 65000 ? block.size() - i : 65000;
    size_t length = 2 + 12 + 1 + part;
    segments.push_back(0xFF); segments.push_back(0xE9);
    segments.push_back((uint8_t)(length >> 8)); segments.push_back((uint8_t)length);
    segments.insert(segments.end(), (const uint8_t *)"TalvoRecord", (const uint8_t *)"TalvoRecord" + 12);
    segments.push_back(sequence);
    segments.insert(segments.end(), block.begin() + i, block.begin() + i + part);
  }
  out.assign(kept.begin(), kept.begin() + insertAt);
  out.insert(out.end(), segments.begin(), segments.end());
  out.insert(out.end(), kept.begin() + insertAt, kept.end());
  out.insert(out.end(), d.begin() + at, d.end());
  return true;
}

HGLOBAL ThumbnailRows(const QxPicture &p, bool colour, int *width, int *height)
{
  int bytes = colour ? 3 : 1;
  size_t stride = ((size_t)p.width * bytes + 3) & ~(size_t)3;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, stride * p.height);
  uint8_t *out = block ? (uint8_t *)GlobalLock(block) : NULL;
  if (!out) { if (block) GlobalFree(block); return NULL; }
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      size_t i = (size_t)y * p.width + x;
      uint8_t b, g, r;
      if (p.depth == 24) { b = p.pixels[3 * i]; g = p.pixels[3 * i + 1]; r = p.pixels[3 * i + 2]; }
      else { const uint8_t *e = &p.palette[4 * p.pixels[i]]; b = e[0]; g = e[1]; r = e[2]; }
      uint8_t *q = out + (size_t)y * stride + (size_t)x * bytes;
      if (colour) { q[0] = r; q[1] = g; q[2] = b; }
      else q[0] = (uint8_t)((r * 77 + g * 150 + b * 29) >> 8);
    }
  GlobalUnlock(block);
  if (width) *width = p.width;
  if (height) *height = p.height;
  return block;
}

}  // namespace

int Qxtiff_WriteGray(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace)
{
  return WritePicture(path, record, dib, annotations, replace, 8);
}

int Qxtiff_WriteColour(const char *path, HGLOBAL record, HGLOBAL dib, HGLOBAL annotations, int replace)
{
  return WritePicture(path, record, dib, annotations, replace, 24);
}

int Qxtiff_WriteRecord(const char *path, HGLOBAL record, HGLOBAL annotations)
{
  uint8_t bytes[QXTIFF_RECORD_SIZE];
  std::vector<uint8_t> d;
  Format f;
  QxFileContent c;
  if (!RecordBytes(record, bytes) || !DecodeStored(path, d, f, c, false)) return 0;
  uint8_t stored[QXTIFF_RECORD_SIZE];
  bool hasBlock = QxParseBlock(c.block, stored, NULL, NULL);
  std::vector<uint8_t> block = annotations || !hasBlock ? QxMakeBlock(bytes, c.picture.depth, annotations) : QxBlockWithRecord(c.block, bytes);
  std::vector<uint8_t> out;
  if (f == F_JPEG) {
    if (!SpliceJpegBlock(d, block, out)) return 0;
  } else {
    c.block = block;
    if (!c.thumbnail.depth) c.thumbnail = QxReduce(c.picture, QXTIFF_THUMB_SIDE);
    if (!QxTiffEncode(c, out)) return 0;
  }
  return QxWriteFileAtomic(path, out, true) ? 1 : 0;
}

int Qxtiff_ReadRecord(const char *path, HGLOBAL record, HGLOBAL *annotations)
{
  if (annotations) *annotations = NULL;
  uint8_t bytes[QXTIFF_RECORD_SIZE];
  if (!record || GlobalSize(record) < QXTIFF_RECORD_SIZE) return 0;
  QxFileContent c;
  Format f;
  /* a GIF or PCX is decoded whole to know it is sound; TIFF and JPEG need only their heads */
  if (!Load(path, c, false, &f, true)) return 0;
  if (!QxParseBlock(c.block, bytes, NULL, annotations)) DefaultRecord(bytes);
  uint8_t *p = (uint8_t *)GlobalLock(record);
  if (!p) {
    if (annotations && *annotations) { /* the caller never sees a list it cannot keep */
      GlobalFree(*annotations);
      *annotations = NULL;
    }
    return 0;
  }
  memcpy(p, bytes, QXTIFF_RECORD_SIZE);
  GlobalUnlock(record);
  return 1;
}

HGLOBAL Qxtiff_ReadThumbnail(int kind, const char *path, int *width, int *height)
{
  QxFileContent c;
  Format f;
  if (!Load(path, c, false, &f)) return NULL;
  if (!c.thumbnail.depth) {
    QxFileContent full;
    if (!Load(path, full, true)) return NULL;
    c.thumbnail = QxReduce(full.picture, QXTIFF_THUMB_SIDE);
  }
  return ThumbnailRows(c.thumbnail, kind == QXTIFF_KIND_COLOUR, width, height);
}

HGLOBAL Qxtiff_ReadImage(const char *path)
{
  if (HGLOBAL bilevel = QxReadBilevelTiff(path)) return bilevel;
  QxFileContent c;
  if (!Load(path, c, true)) return NULL;
  return QxDibFromPicture(c.picture);
}

HGLOBAL Qxtiff_ReadJpeg(const char *path, int *width, int *height, int *flag)
{
  QxFileContent c;
  Format f;
  if (!Load(path, c, true, &f) || f != F_JPEG) return NULL;
  HGLOBAL dib = QxDibFromPicture(c.picture);
  if (dib) {
    if (width) *width = c.picture.width;
    if (height) *height = c.picture.height;
    if (flag) *flag = c.picture.depth;
  }
  return dib;
}

int Qxtiff_WritePlain(const char *path, HGLOBAL dib)
{
  if (path && QxIsBilevelDib(dib)) return QxWriteBilevelTiff(path, dib) ? 1 : 0;
  QxFileContent c;
  std::vector<uint8_t> out;
  if (!path || !QxPictureFromDib(dib, c.picture) || !QxTiffEncode(c, out)) return 0;
  return QxWriteFileAtomic(path, out, true) ? 1 : 0;
}

int Qxtiff_Archive(const char *source, const char *destination, int keep, int)
{
  std::vector<uint8_t> d;
  Format f;
  QxFileContent c;
  uint8_t record[QXTIFF_RECORD_SIZE];
  if (!destination || !DecodeStored(source, d, f, c, true) || !QxParseBlock(c.block, record, NULL, NULL) || record[kOffsetArchived]) return 0;
  if (!QxWriteFileAtomic(destination, d, true)) return 0;
  if (!keep) return 1;
  QxFileContent stub;
  stub.thumbnail = c.thumbnail.depth ? c.thumbnail : QxReduce(c.picture, QXTIFF_THUMB_SIDE);
  stub.picture = stub.thumbnail;
  stub.picture.xPelsPerMeter = c.picture.xPelsPerMeter;
  stub.picture.yPelsPerMeter = c.picture.yPelsPerMeter;
  memset(record + kOffsetArchived, 0, 4);
  record[kOffsetArchived] = 1;
  stub.block = QxBlockWithRecord(c.block, record);
  return Save(source, stub, true) ? 1 : 0;
}

int Qxtiff_Restore(const char *archivePath, const char *path)
{
  std::vector<uint8_t> d;
  Format f;
  QxFileContent c;
  uint8_t record[QXTIFF_RECORD_SIZE];
  if (!path || !DecodeStored(archivePath, d, f, c, false) || !QxParseBlock(c.block, record, NULL, NULL)) return 1;
  bool ok;
  memset(record + kOffsetArchived, 0, 4);
  std::vector<uint8_t> block = QxBlockWithRecord(c.block, record), out;
  if (f == F_JPEG) ok = SpliceJpegBlock(d, block, out);
  else { c.block = block; ok = QxTiffEncode(c, out); }
  return ok && QxWriteFileAtomic(path, out, true) ? 0 : 1;
}

void Qxtiff_GammaTable(uint8_t *table, int gamma)
{
  if (!table) return;
  if (gamma < 5) gamma = 100;
  double exponent = 100.0 / gamma;
  for (int i = 0; i < 256; ++i) {
    int v = gamma == 100 ? i : (int)floor(255.0 * pow(i / 255.0, exponent) + 0.5);
    table[i] = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
  }
}
