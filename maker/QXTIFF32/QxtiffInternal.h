/* The image-file library's own working forms: a picture as top-down rows,
 * the stored record block, and the codecs' entry points. */
#ifndef MAKER_QXTIFF32_QXTIFFINTERNAL_H
#define MAKER_QXTIFF32_QXTIFFINTERNAL_H

#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

/* A picture: rows top first, no padding (width × depth / 8 bytes a row). */
struct QxPicture {
  int width = 0, height = 0, depth = 0;   /* depth 8 or 24 (24: blue, green, red) */
  std::vector<uint8_t> pixels;
  uint8_t palette[1024] = {};             /* RGBQUAD entries for 8 bits */
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  size_t Stride() const { return (size_t)width * (depth / 8); }
};

/* What a file holds. */
struct QxFileContent {
  QxPicture picture;
  QxPicture thumbnail;                    /* depth 0 when the file has none */
  std::vector<uint8_t> block;             /* the record block; empty when none */
};

/* Sane picture: both sides 1..QXTIFF_MAX_DIMENSION. */
bool QxSaneSize(int64_t width, int64_t height);
void QxGreyPalette(uint8_t *palette);
bool QxIsGreyPalette(const uint8_t *palette);
/* Every entry of the palette a grey (red, green and blue alike). */
bool QxIsGreysOnlyPalette(const uint8_t *palette);

/* HDIB <-> picture. */
bool QxPictureFromDib(HGLOBAL dib, QxPicture &picture);
HGLOBAL QxDibFromPicture(const QxPicture &picture);
/* Area-averaged reduction to at most `side` pixels on the longer side. */
QxPicture QxReduce(const QxPicture &picture, int side);

/* Whole files; writes go to a temporary name that is renamed (with
 * `replace` 0 an existing file is left and the answer is false). */
bool QxReadWholeFile(const char *path, std::vector<uint8_t> &data);
/* At most `limit` bytes from the start; `whole` says whether that is all of it. */
bool QxReadFileHead(const char *path, std::vector<uint8_t> &data, size_t limit, bool *whole);
bool QxWriteFileAtomic(const char *path, const std::vector<uint8_t> &data, bool replace);

/* Codecs: encode to bytes, decode from bytes; false on any fault. */
bool QxTiffEncode(const QxFileContent &content, std::vector<uint8_t> &out);
bool QxTiffDecode(const std::vector<uint8_t> &data, QxFileContent &content, bool pixels);
bool QxJpegEncode(const QxFileContent &content, std::vector<uint8_t> &out);
/* A one-component baseline JPEG of 8-bit grey rows (top first, no padding). */
bool QxJpegEncodeGrey(const uint8_t *pixels, int width, int height, int quality, std::vector<uint8_t> &out);
bool QxJpegDecode(const std::vector<uint8_t> &data, QxFileContent &content, bool pixels);
bool QxPcxDecode(const std::vector<uint8_t> &data, QxPicture &picture);
bool QxGifDecode(const std::vector<uint8_t> &data, QxPicture &picture);

/* The record block of a record (memory fields zeroed) and its annotations. */
std::vector<uint8_t> QxMakeBlock(const uint8_t *record, int depth, HGLOBAL annotations);
/* Checks a block; the record bytes, the depth and the annotations list out
 * (a new list, null when the block holds none). */
bool QxParseBlock(const std::vector<uint8_t> &block, uint8_t *record, int *depth, HGLOBAL *annotations);
/* The block with its record bytes replaced, the annotations kept. */
std::vector<uint8_t> QxBlockWithRecord(const std::vector<uint8_t> &block, const uint8_t *record);

/* Extension of a path, upper-cased, without the dot ("TIF", "JPG"...). */
std::string QxExtension(const char *path);


/* Bilevel pictures of the plain-file entries (QxtiffBilevel.cpp): a 1-bit
 * DIB; one written as an uncompressed TIFF; an uncompressed 1-bit TIFF read
 * as a 1-bit DIB (null for any other file). */
bool QxIsBilevelDib(HGLOBAL dib);
bool QxWriteBilevelTiff(const char *path, HGLOBAL dib);
HGLOBAL QxReadBilevelTiff(const char *path);

#endif
