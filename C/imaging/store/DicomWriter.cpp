/* The DICOM Part-10 writer: the preamble, then group by group, each preceded
 * by its length element, the file meta information, the Secondary Capture
 * identification, the patient, the study and series, the image description
 * and the pixels. A write failing anywhere removes the file. */
#include "C/imaging/store/DicomWriter.h"

#include "C/frame/Clock.h"
#include "C/frame/MsgBox.h"

#include <rpc.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>

// Turns an 8-bit or 24-bit picture into a DICOM file in explicit little-endian form.
// DicomExportDib packs loose texts into a DicomInfo, DicomWriteDib unpacks the DIB into tight
// top-down rows, and DicomWriteFile opens the file and has WriteAll fill it. One DicomBuffer
// serves group after group: elements are appended in ascending order, then DicomWriteGroup writes
// them out and empties the buffer. The file-wide g_seam can replace the byte writer and the UUID
// source, so it has to be set before a write begins.
static const char kSecondaryCapture[] = "1.2.840.10008.5.1.4.1.1.7";
static const char kExplicitLittle[] = "1.2.840.10008.1.2.1";
/* The program's own implementation class, fixed once for good. */
static const char kImplementationClass[] = "2.25.321655692553019860631020208663510562047";
static const char kImplementationName[] = "Brisca Dicom 1.0";

static DicomWriterSeam g_seam;

// The seam is copied, so the caller's structure need not outlive the call; NULL puts back a
// default-constructed one.
void SetDicomWriterSeam(const DicomWriterSeam *seam)
{
  if (seam)
    g_seam = *seam;
  else
    g_seam = DicomWriterSeam();
}

static size_t WriteBytes(const void *bytes, size_t count, FILE *file)
{
  // An empty write answers 0 without reaching the seam or fwrite.
  if (!count) return 0;
  if (g_seam.write) return g_seam.write(bytes, 1, count, file);
  return fwrite(bytes, 1, count, file);
}

/* ---- buffer and elements ---- */

int DicomAppendBytes(DicomBuffer *b, const void *bytes, size_t count)
{
  if (!b) return 0;
  if (b->length + count > b->capacity) {
    // Capacity starts at 256 and doubles until the data fits, so 600 bytes in an empty buffer take
    // 1024.
    size_t capacity = b->capacity ? b->capacity : 256;
    while (capacity < b->length + count) capacity *= 2;
    uint8_t *grown = (uint8_t *)realloc(b->bytes, capacity);
    // When realloc fails the old block is still valid and still held by b, so DicomFreeBuffer can
    // release it later.
    if (!grown) return 0;
    b->bytes = grown;
    b->capacity = capacity;
  }
  if (count) memcpy(b->bytes + b->length, bytes, count);
  b->length += count;
  return 1;
}

void DicomFreeBuffer(DicomBuffer *b)
{
  if (!b) return;
  free(b->bytes);
  b->bytes = NULL;
  b->length = b->capacity = 0;
}

// Low byte first whatever the host order: 0x0028 is stored as 28 00.
static void Put16(uint8_t *p, uint32_t v)
{
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

static void Put32(uint8_t *p, uint32_t v)
{
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

// Lays out tag, two-letter type, length and value. The wide form has two zero bytes and a 32-bit
// length, 12 bytes in all; the short form has a 16-bit length and takes 8. DICOM values have even
// length, so a 5-byte text is announced as 6 and followed by one pad byte. Only length bytes are
// read from value; the pad is appended separately.
int DicomAppendElement(DicomBuffer *b, uint16_t group, uint16_t element, const char *vr, const void *value,
                       uint32_t length)
{
  bool wide = !strcmp(vr, "OB") || !strcmp(vr, "OW") || !strcmp(vr, "SQ") || !strcmp(vr, "UN");
  uint32_t padded = length + (length & 1);
  if (padded > 65535) wide = true;
  uint8_t head[12];
  Put16(head, group);
  Put16(head + 2, element);
  head[4] = (uint8_t)vr[0];
  head[5] = (uint8_t)vr[1];
  size_t headLength;
  if (wide) {
    head[6] = head[7] = 0;
    Put32(head + 8, padded);
    headLength = 12;
  } else {
    Put16(head + 6, padded);
    headLength = 8;
  }
  if (!DicomAppendBytes(b, head, headLength) || !DicomAppendBytes(b, value, length)) return 0;
  if (length & 1) {
    // UIDs and binary values are padded with a zero byte, the other types with a space.
    uint8_t pad = !strcmp(vr, "UI") || !strcmp(vr, "OB") || !strcmp(vr, "OW") ? 0 : ' ';
    if (!DicomAppendBytes(b, &pad, 1)) return 0;
  }
  return 1;
}

static int AppendText(DicomBuffer *b, uint16_t group, uint16_t element, const char *vr, const char *text)
{
  return DicomAppendElement(b, group, element, vr, text, (uint32_t)strlen(text));
}

static int AppendUS(DicomBuffer *b, uint16_t group, uint16_t element, uint16_t value)
{
  uint8_t v[2];
  Put16(v, value);
  return DicomAppendElement(b, group, element, "US", v, 2);
}

// The length element holds the number of bytes that follow it: a buffer with one US element has 8
// + 2 = 10 bytes, so the value is 10 and 22 bytes go out. The buffer is emptied even on failure
// but keeps its memory for the next group; the caller still has to free it.
int DicomWriteGroup(FILE *file, uint16_t group, DicomBuffer *b)
{
  uint8_t value[4];
  Put32(value, (uint32_t)b->length);
  DicomBuffer head = {};
  int ok = DicomAppendElement(&head, group, 0x0000, "UL", value, 4) && file &&
           WriteBytes(head.bytes, head.length, file) == head.length &&
           (!b->length || WriteBytes(b->bytes, b->length, file) == b->length);
  DicomFreeBuffer(&head);
  b->length = 0;
  return ok ? 1 : 0;
}

/* ---- texts and UIDs ---- */

void DicomLatin1Text(char *out, size_t size, const char *text)
{
  /* 0x80..0x9F of code page 1252, as Latin-1 letters or plain signs. */
  static const char *const kC1[32] = {"EUR", "?", ",", "f", "\"", "...", "+", "+", "^", "%", "S", "<", "OE", "?", "Z", "?",
                                      "?",   "'", "'", "\"", "\"", "*", "-", "-", "~", "TM", "s", ">", "oe", "?", "z", "Y"};
  if (!out || !size) return;
  size_t n = 0;
  for (const unsigned char *p = (const unsigned char *)(text ? text : ""); *p; ++p) {
    char one[2] = {(char)*p, 0};
    const char *piece = one;
    // The backslash is replaced along with the control characters because DICOM uses it to
    // separate several values in one element.
    if (*p >= 0x80 && *p <= 0x9F)
      piece = kC1[*p - 0x80];
    else if (*p < 0x20 || *p == 0x7F || *p == '\\')
      piece = "?";
    size_t k = strlen(piece);
    // Stops before a piece that would not fit whole with the terminator. Byte 0x80 after "5" needs
    // 3 more characters: size 5 gives "5EUR", size 4 gives just "5".
    if (n + k >= size) break;
    memcpy(out + n, piece, k);
    n += k;
  }
  out[n] = 0;
}

// Divides the 16 bytes, highest first, by 10 until the quotient is zero; each pass yields one
// digit, lowest first, hence the reversal. Bytes ending in 01 00 are 256: the passes leave 6, 5
// and 2, giving "2.25.256". A remainder is at most 9, so v stays within 2559 and the quotient fits
// a byte. 128 bits need at most 39 digits, so 48 characters are enough. The loop runs at least
// once, so zero still gives a digit.
void DicomUidFromBytes(char *out, size_t size, const uint8_t bytes[16])
{
  uint8_t number[16];
  memcpy(number, bytes, 16);
  char digits[48];
  int count = 0;
  bool zero;
  do {
    unsigned remainder = 0;
    zero = true;
    for (int i = 0; i < 16; ++i) {
      unsigned v = remainder * 256 + number[i];
      number[i] = (uint8_t)(v / 10);
      remainder = v % 10;
      if (number[i]) zero = false;
    }
    digits[count++] = (char)('0' + remainder);
  } while (!zero);
  char decimal[48];
  for (int i = 0; i < count; ++i) decimal[i] = digits[count - 1 - i];
  decimal[count] = 0;
  snprintf(out, size, "2.25.%s", decimal);
}

void DicomNewUid(char *out, size_t size)
{
  uint8_t bytes[16] = {};
  if (g_seam.newUuid) {
    g_seam.newUuid(bytes);
  } else {
    UUID u;
    UuidCreate(&u);
    /* The UUID's 128 bits in their written order. */
    for (int i = 0; i < 4; ++i) bytes[i] = (uint8_t)(u.Data1 >> (24 - 8 * i));
    // Data1, Data2 and Data3 are native integers, little-endian in memory on Windows, so they are
    // taken apart by shifts; Data4 is already a byte array.
    bytes[4] = (uint8_t)(u.Data2 >> 8);
    bytes[5] = (uint8_t)u.Data2;
    bytes[6] = (uint8_t)(u.Data3 >> 8);
    bytes[7] = (uint8_t)u.Data3;
    memcpy(bytes + 8, u.Data4, 8);
  }
  DicomUidFromBytes(out, size, bytes);
}

// A NULL text becomes empty, which later lets TextOr choose its default; a text too long for its
// field is cut.
static void Cut(char *out, size_t size, const char *text)
{
  snprintf(out, size, "%s", text ? text : "");
}

int DicomExportDib(const char *path, HDIB image, const char *patientName, const char *patientId, const char *birthDate,
                   const char *sex, const char *modality, const char *studyDate, const char *seriesDate,
                   const char *acquisitionDate, const char *contentDate)
{
  DicomInfo info;
  Cut(info.patientName, sizeof info.patientName, patientName);
  Cut(info.patientId, sizeof info.patientId, patientId);
  Cut(info.birthDate, sizeof info.birthDate, birthDate);
  Cut(info.sex, sizeof info.sex, sex);
  Cut(info.modality, sizeof info.modality, modality);
  Cut(info.studyDate, sizeof info.studyDate, studyDate);
  Cut(info.seriesDate, sizeof info.seriesDate, seriesDate);
  Cut(info.acquisitionDate, sizeof info.acquisitionDate, acquisitionDate);
  Cut(info.contentDate, sizeof info.contentDate, contentDate);
  return DicomWriteDib(path, image, &info);
}

/* ---- pixels ---- */

int DicomWriteDib(const char *path, HDIB image, const DicomInfo *info)
{
  // The DIB stays locked until the file is written. With an unsupported depth or an empty size
  // rows stays NULL, and DicomWriteFile is still called: it reports the depth, or fails at the
  // pixels and removes the file.
  if (!image || !info) return 0;
  const uint8_t *block = (const uint8_t *)GlobalLock(image);
  if (!block) return 0;
  BITMAPINFOHEADER header;
  memcpy(&header, block, sizeof header);
  int width = header.biWidth, height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  int bytesPerPixel = header.biBitCount == 24 ? 3 : 1;
  uint8_t *rows = NULL;
  if ((header.biBitCount == 8 || header.biBitCount == 24) && width > 0 && height > 0) {
    rows = (uint8_t *)malloc((size_t)width * height * bytesPerPixel);
    if (!rows) {
      GlobalUnlock(image);
      return 0;
    }
    /* The pixels follow the header and the colour table the header counts. */
    const uint8_t *bits = block + header.biSize + (size_t)DibNumColors(&header) * sizeof(RGBQUAD);
    int stride = DibStride(width, header.biBitCount);
    for (int y = 0; y < height; ++y) {
      // A positive biHeight means the bottom row is stored first: with 3 rows, output row 0 comes
      // from stored row 2. Stored rows advance by the stride, output rows by the exact pixel
      // width, which drops the padding.
      int stored = header.biHeight < 0 ? y : height - 1 - y;
      const uint8_t *from = bits + (size_t)stored * stride;
      uint8_t *to = rows + (size_t)y * width * bytesPerPixel;
      if (bytesPerPixel == 1) {
        memcpy(to, from, (size_t)width);
      } else {
        for (int x = 0; x < width; ++x) {
          // A DIB stores blue, green, red; the file declares RGB, so the outer two bytes change
          // places.
          to[3 * x] = from[3 * x + 2];
          to[3 * x + 1] = from[3 * x + 1];
          to[3 * x + 2] = from[3 * x];
        }
      }
    }
  }
  // The rows are now top-down, so the header copy gets the positive height that WriteAll uses for
  // the row count and pixel size.
  header.biHeight = height;
  int written = DicomWriteFile(path, &header, rows, info);
  free(rows);
  GlobalUnlock(image);
  return written;
}

/* ---- the file ---- */

static void Today(char *out, size_t size)
{
  SYSTEMTIME now;
  ClockLocalTime(&now);
  snprintf(out, size, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
}

static void TextOr(char *out, size_t size, const char *text, const char *otherwise)
{
  DicomLatin1Text(out, size, text && text[0] ? text : otherwise);
}

// Answers 0 at the first failure: ok short-circuits the later appends and writes, and the shared
// buffer is freed at the end. The caller closes and removes the partial file.
static int WriteAll(FILE *f, const BITMAPINFOHEADER *header, const uint8_t *rows, const DicomInfo *info)
{
  bool colour = header->biBitCount == 24;
  int width = header->biWidth, height = header->biHeight;
  char today[16], sopInstance[64], study[64], series[64];
  Today(today, sizeof today);
  // The same instance UID must appear in the meta information and in group 0008. Study and series
  // UIDs are new on each call, so two exports are never joined in one study.
  DicomNewUid(sopInstance, sizeof sopInstance);
  DicomNewUid(study, sizeof study);
  DicomNewUid(series, sizeof series);

  uint8_t preamble[132] = {};
  memcpy(preamble + 128, "DICM", 4);
  if (WriteBytes(preamble, sizeof preamble, f) != sizeof preamble) return 0;

  DicomBuffer b = {};
  int ok = 1;
  static const uint8_t kVersion[2] = {0x00, 0x01};
  ok = ok && DicomAppendElement(&b, 0x0002, 0x0001, "OB", kVersion, 2) &&
       AppendText(&b, 0x0002, 0x0002, "UI", kSecondaryCapture) && AppendText(&b, 0x0002, 0x0003, "UI", sopInstance) &&
       AppendText(&b, 0x0002, 0x0010, "UI", kExplicitLittle) && AppendText(&b, 0x0002, 0x0012, "UI", kImplementationClass) &&
       AppendText(&b, 0x0002, 0x0013, "SH", kImplementationName) && DicomWriteGroup(f, 0x0002, &b);

  char text[4][17];
  TextOr(text[0], sizeof text[0], info->studyDate, today);
  TextOr(text[1], sizeof text[1], info->seriesDate, today);
  TextOr(text[2], sizeof text[2], info->acquisitionDate, today);
  TextOr(text[3], sizeof text[3], info->contentDate, today);
  char modality[8];
  TextOr(modality, sizeof modality, info->modality, colour ? "XC" : "IO");
  ok = ok && AppendText(&b, 0x0008, 0x0005, "CS", "ISO_IR 100") && AppendText(&b, 0x0008, 0x0016, "UI", kSecondaryCapture) &&
       AppendText(&b, 0x0008, 0x0018, "UI", sopInstance) && AppendText(&b, 0x0008, 0x0020, "DA", text[0]) &&
       AppendText(&b, 0x0008, 0x0021, "DA", text[1]) && AppendText(&b, 0x0008, 0x0022, "DA", text[2]) &&
       AppendText(&b, 0x0008, 0x0023, "DA", text[3]) && AppendText(&b, 0x0008, 0x0030, "TM", "") &&
       AppendText(&b, 0x0008, 0x0050, "SH", "") && AppendText(&b, 0x0008, 0x0060, "CS", modality) &&
       AppendText(&b, 0x0008, 0x0064, "CS", "WSD") && AppendText(&b, 0x0008, 0x0090, "PN", "") &&
       DicomWriteGroup(f, 0x0008, &b);

  char name[257], id[257], birth[17], sex[3];
  TextOr(name, sizeof name, info->patientName, "Patient Test");
  TextOr(id, sizeof id, info->patientId, "314159265");
  DicomLatin1Text(birth, sizeof birth, info->birthDate);
  DicomLatin1Text(sex, sizeof sex, info->sex);
  ok = ok && AppendText(&b, 0x0010, 0x0010, "PN", name) && AppendText(&b, 0x0010, 0x0020, "LO", id) &&
       AppendText(&b, 0x0010, 0x0030, "DA", birth) && AppendText(&b, 0x0010, 0x0040, "CS", sex) &&
       DicomWriteGroup(f, 0x0010, &b);

  ok = ok && AppendText(&b, 0x0020, 0x000D, "UI", study) && AppendText(&b, 0x0020, 0x000E, "UI", series) &&
       AppendText(&b, 0x0020, 0x0010, "SH", "") && AppendText(&b, 0x0020, 0x0011, "IS", "") &&
       AppendText(&b, 0x0020, 0x0013, "IS", "1") && AppendText(&b, 0x0020, 0x0020, "CS", "") &&
       AppendText(&b, 0x0020, 0x0060, "CS", "") && DicomWriteGroup(f, 0x0020, &b);

  ok = ok && AppendUS(&b, 0x0028, 0x0002, colour ? 3 : 1) &&
       AppendText(&b, 0x0028, 0x0004, "CS", colour ? "RGB" : "MONOCHROME2") &&
       (!colour || AppendUS(&b, 0x0028, 0x0006, 0)) && AppendUS(&b, 0x0028, 0x0010, (uint16_t)height) &&
       AppendUS(&b, 0x0028, 0x0011, (uint16_t)width);
  if (ok && header->biXPelsPerMeter > 0 && header->biYPelsPerMeter > 0) {
    char spacing[40];
    // Pixels per metre become millimetres per pixel, row spacing first, hence Y before X: 40000
    // gives 0.025000. Without two positive resolutions the element is left out.
    snprintf(spacing, sizeof spacing, "%8f\\%8f", 1000.0 / header->biYPelsPerMeter, 1000.0 / header->biXPelsPerMeter);
    ok = AppendText(&b, 0x0028, 0x0030, "DS", spacing);
  }
  // Each sample is 8 bits allocated, 8 stored, highest bit 7, unsigned; this holds for grey and
  // for each colour channel.
  ok = ok && AppendUS(&b, 0x0028, 0x0100, 8) && AppendUS(&b, 0x0028, 0x0101, 8) && AppendUS(&b, 0x0028, 0x0102, 7) &&
       AppendUS(&b, 0x0028, 0x0103, 0) && DicomWriteGroup(f, 0x0028, &b);

  // A 5 by 3 grey image has 15 bytes, which DicomAppendElement pads to 16.
  uint32_t pixelBytes = (uint32_t)width * height * (colour ? 3 : 1);
  ok = ok && rows && DicomAppendElement(&b, 0x7FE0, 0x0010, "OW", rows, pixelBytes) && DicomWriteGroup(f, 0x7FE0, &b);
  DicomFreeBuffer(&b);
  return ok;
}

// Expects rows top-down without padding, RGB for 24 bits, and a positive biHeight. An existing
// file at path is overwritten.
int DicomWriteFile(const char *path, const BITMAPINFOHEADER *header, const uint8_t *rows, const DicomInfo *info)
{
  if (!header || (header->biBitCount != 8 && header->biBitCount != 24)) {
    MessageTexte(NULL, "Cannot operate on unknown image types.", MB_OK);
    return 0;
  }
  if (!path || !info) return 0;
  FILE *f = fopen(path, "wb");
  if (!f) {
    char text[MAX_PATH + 160];
    snprintf(text, sizeof text, "Could not open '%s' for writing: %s", path, strerror(errno));
    MessageTexte(NULL, text, MB_OK);
    return 0;
  }
  int ok = WriteAll(f, header, rows, info);
  // Buffered data may reach the disk only here, so a failing close counts as a failed write.
  // Closing also comes before the removal, since Windows does not delete a file still open this
  // way.
  if (fclose(f) != 0) ok = 0;
  if (!ok) remove(path);
  return ok ? 1 : 0;
}
