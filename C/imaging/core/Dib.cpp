/* The bitmap library: creation, queries, copies, turns and mirrors. */
#include "C/imaging/core/Dib.h"

#include "C/frame/Scoped.h"

#include <string.h>
#include <utility>

// Pictures are movable blocks holding a header, a colour table for 8 bits, and rows padded to four
// bytes with the bottom row first. Creation goes through NewDib, which bounds the size before
// allocating. The turns and mirrors go through LockedDib, which checks that header, table and rows
// fit the block before a pixel is touched. Quarter turns return a new picture for the caller to
// free, while mirroring, flipping and the half turn change the picture in place.
int DibStride(int width, int depth)
{
  // Rounds up to a multiple of four: 5 pixels of 24 bits are 15 bytes and take 16. The 64-bit
  // product keeps a large width from overflowing.
  return (int)(((int64_t)width * depth / 8 + 3) & ~(int64_t)3);
}

// The stride limit alone stops a 24-bit picture at 21844 pixels across. A negative height, which
// marks top-down rows, is refused too, so the code below can count on bottom-up order.
static bool DibSizeOk(int width, int height, int depth)
{
  return width > 0 && height > 0 && width <= DIB_MAX_SIDE && height <= DIB_MAX_SIDE && DibStride(width, depth) <= 0xFFFF;
}

static HDIB NewDib(int width, int height, int depth, size_t slackRows)
{
  if (!DibSizeOk(width, height, depth)) return NULL;
  size_t stride = (size_t)DibStride(width, depth), table = depth == 8 ? 1024 : 0;
  // Only 24-bit blocks come zeroed. An 8-bit picture gets its table from DibCreateGray8, but its
  // pixels are undefined until the caller writes them.
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | (depth == 24 ? GMEM_ZEROINIT : 0),
                         sizeof(BITMAPINFOHEADER) + table + stride * (height + slackRows));
  if (!dib) return NULL;
  BITMAPINFOHEADER *h = (BITMAPINFOHEADER *)GlobalLock(dib);
  if (!h) { GlobalFree(dib); return NULL; }
  memset(h, 0, sizeof *h);
  h->biSize = sizeof *h;
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = (WORD)depth;
  h->biCompression = BI_RGB;
  // The slack rows are allocated but not counted here.
  h->biSizeImage = (DWORD)(stride * height);
  h->biClrUsed = h->biClrImportant = depth == 8 ? 256 : 0;
  GlobalUnlock(dib);
  return dib;
}

HDIB DibCreateGray8(int width, int height, const uint32_t *table)
{
  HDIB dib = NewDib(width, height, 8, 0);
  if (!dib) return NULL;
  ScopedGlobalLock lock(dib);
  uint32_t *colours = (uint32_t *)((uint8_t *)lock.Get() + sizeof(BITMAPINFOHEADER));
  // Without a table, index i becomes grey i in all three channels: 128 gives 0x808080.
  for (uint32_t i = 0; i < 256; ++i) colours[i] = table ? table[i] : i * 0x010101u;
  return dib;
}

HDIB DibCreateRgb24(int width, int height) { return NewDib(width, height, 24, 1); }

HDIB DibCreate(int width, int height, int16_t depth)
{
  if (depth == 8) return DibCreateGray8(width, height, NULL);
  if (depth == 24) return DibCreateRgb24(width, height);
  return NULL;
}

// A null picture counts as success with zero sizes; 0 is answered only when the block cannot be
// locked.
int DibGetInfo(HDIB dib, int *width, int *height, int16_t *bits)
{
  if (!dib) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (bits) *bits = 0;
    return 1;
  }
  ScopedGlobalLock lock(dib);
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)lock.Get();
  if (!h) return 0;
  if (width) *width = h->biWidth;
  if (height) *height = h->biHeight;
  if (bits) *bits = (int16_t)(h->biPlanes * h->biBitCount);
  return 1;
}

int DibWidth(HDIB dib)
{
  int w = 0;
  return dib && DibGetInfo(dib, &w, NULL, NULL) ? w : 0;
}

int DibHeight(HDIB dib)
{
  int h = 0;
  return dib && DibGetInfo(dib, NULL, &h, NULL) ? h : 0;
}

int DibNumColors(const BITMAPINFOHEADER *h)
{
  if (!h) return 0;
  // A stated count wins over the bit depth, so an 8-bit picture may have a table shorter than 256
  // entries.
  if (h->biClrUsed) return (int)h->biClrUsed;
  switch (h->biBitCount) {
  case 1: return 2;
  case 4: return 16;
  case 8: return 256;
  default: return 0;
  }
}

// A non-null answer leaves the block locked, and the caller must pair it with DibUnlock. The
// pointer is to the first stored row, the bottom one in a bottom-up picture.
uint8_t *DibLockBits(HDIB dib)
{
  if (!dib) return NULL;
  BITMAPINFOHEADER *h = (BITMAPINFOHEADER *)GlobalLock(dib);
  if (!h) return NULL;
  return (uint8_t *)h + h->biSize + 4 * DibNumColors(h);
}

void DibUnlock(HDIB dib)
{
  if (dib) GlobalUnlock(dib);
}

// Copies bytes only. Handles inside the block would be shared with the copy, so an annotation list
// needs CopyDessinList instead.
HGLOBAL CopyGlobalBlock(HGLOBAL block)
{
  SIZE_T size = block ? GlobalSize(block) : 0;
  if (!size) return NULL;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!copy) return NULL;
  ScopedGlobalLock from(block), to(copy);
  if (!from.Get() || !to.Get()) {
    GlobalFree(copy);
    return NULL;
  }
  memcpy(to.Get(), from.Get(), size);
  return copy;
}

int CopyGlobalBlockInto(HGLOBAL destination, HGLOBAL source)
{
  if (!destination || !source) return 0;
  SIZE_T size = GlobalSize(source);
  // A larger destination is accepted, and its bytes past the source's size stay as they were.
  if (GlobalSize(destination) < size) return 0;
  ScopedGlobalLock from(source), to(destination);
  if (!from.Get() || !to.Get()) return 0;
  memcpy(to.Get(), from.Get(), size);
  return 1;
}

int DibCopyResolution(HDIB source, HDIB destination)
{
  ScopedGlobalLock from(source), to(destination);
  const BITMAPINFOHEADER *s = (const BITMAPINFOHEADER *)from.Get();
  BITMAPINFOHEADER *d = (BITMAPINFOHEADER *)to.Get();
  if (!s || !d) return 0;
  d->biXPelsPerMeter = s->biXPelsPerMeter;
  d->biYPelsPerMeter = s->biYPelsPerMeter;
  return 1;
}

int DibCopyPalette(HDIB source, HDIB destination, int depth)
{
  if (depth != 8) return 0;
  ScopedGlobalLock from(source), to(destination);
  const BITMAPINFOHEADER *s = (const BITMAPINFOHEADER *)from.Get();
  BITMAPINFOHEADER *d = (BITMAPINFOHEADER *)to.Get();
  // Both blocks must hold a full table of 256 four-byte entries after the header. Pixel values are
  // not remapped to the new colours.
  if (!s || !d || from.Size() < s->biSize + 1024 || to.Size() < d->biSize + 1024) return 0;
  memcpy((uint8_t *)d + d->biSize, (const uint8_t *)s + s->biSize, 1024);
  return 1;
}

/* A locked picture of 8 or 24 bits: header, rows, bytes per pixel, stride. */
struct LockedDib {
  ScopedGlobalLock lock;
  BITMAPINFOHEADER *h = NULL;
  uint8_t *rows = NULL;
  int bytes = 0, stride = 0, width = 0, height = 0;
  explicit LockedDib(HDIB dib) : lock(dib)
  {
    h = (BITMAPINFOHEADER *)lock.Get();
    if (!h || (h->biBitCount != 8 && h->biBitCount != 24) || !DibSizeOk(h->biWidth, h->biHeight, h->biBitCount)) {
      // A null h is the mark of refusal that Ok() tests; the other fields are then not to be used.
      h = NULL;
      return;
    }
    bytes = h->biBitCount / 8;
    width = h->biWidth;
    height = h->biHeight;
    stride = DibStride(width, h->biBitCount);
    size_t offset = h->biSize + 4 * (size_t)DibNumColors(h);
    // The sizes in the header are not enough: the rows they imply must also lie inside the block.
    if (offset + (size_t)stride * height > lock.Size()) { h = NULL; return; }
    rows = (uint8_t *)h + offset;
  }
  bool Ok() const { return h != NULL; }
};

/* A new picture of the turned size with the source's table and resolution. */
static HDIB TurnedCopy(const LockedDib &s)
{
  HDIB t = s.bytes == 1 ? DibCreateGray8(s.height, s.width, (const uint32_t *)((uint8_t *)s.h + s.h->biSize)) : DibCreateRgb24(s.height, s.width);
  if (!t) return NULL;
  ScopedGlobalLock lock(t);
  BITMAPINFOHEADER *h = (BITMAPINFOHEADER *)lock.Get();
  h->biXPelsPerMeter = s.h->biXPelsPerMeter;
  h->biYPelsPerMeter = s.h->biYPelsPerMeter;
  /* the padding bytes of the new rows are defined (zero), not left as allocated */
  memset((uint8_t *)h + h->biSize + (s.bytes == 1 ? 1024 : 0), 0, (size_t)DibStride(s.height, 8 * s.bytes) * s.width);
  return t;
}

/* Quarter turn: source (x, y from the top) lands at (H-1-y, x) turning right,
 * at (y, W-1-x) turning left. */
static HDIB Rotate(HDIB dib, bool right)
{
  LockedDib s(dib);
  if (!s.Ok()) return NULL;
  HDIB t = TurnedCopy(s);
  if (!t) return NULL;
  LockedDib d(t);
  int W = s.width, H = s.height;
  for (int y = 0; y < H; ++y) {
    // y counts from the top, but the rows are stored from the bottom, so it is turned round here
    // and again for the target row.
    const uint8_t *src = s.rows + (size_t)(H - 1 - y) * s.stride;
    for (int x = 0; x < W; ++x) {
      int tx = right ? H - 1 - y : y, ty = right ? x : W - 1 - x;   /* ty counted from the top of the W rows */
      // For a 4 x 3 picture turned right, source (1,0) gets tx 2 and ty 1, which is stored row 4 -
      // 1 - 1 = 2 of the new 3 x 4 picture.
      uint8_t *dst = d.rows + (size_t)(W - 1 - ty) * d.stride + (size_t)tx * s.bytes;
      memcpy(dst, src + (size_t)x * s.bytes, s.bytes);
    }
  }
  return t;
}

HDIB DibRotateRight(HDIB dib) { return Rotate(dib, true); }
HDIB DibRotateLeft(HDIB dib) { return Rotate(dib, false); }

int DibMirror(HDIB dib)
{
  LockedDib s(dib);
  if (!s.Ok()) return 0;
  for (int y = 0; y < s.height; ++y) {
    uint8_t *row = s.rows + (size_t)y * s.stride;
    // Works inward from both ends, so a middle pixel of an odd width stays put. Bytes trade places
    // with the same byte of the other pixel, which keeps the channel order; row padding is not
    // touched.
    for (int a = 0, b = s.width - 1; a < b; ++a, --b)
      for (int c = 0; c < s.bytes; ++c) std::swap(row[a * s.bytes + c], row[b * s.bytes + c]);
  }
  return 1;
}

int DibFlipVertical(HDIB dib)
{
  LockedDib s(dib);
  if (!s.Ok()) return 0;
  // Whole rows are exchanged, padding included. With height 5, rows 0 and 4, then 1 and 3 swap,
  // and row 2 stays.
  for (int a = 0, b = s.height - 1; a < b; ++a, --b)
    std::swap_ranges(s.rows + (size_t)a * s.stride, s.rows + (size_t)(a + 1) * s.stride, s.rows + (size_t)b * s.stride);
  return 1;
}

int DibRotate180(HDIB dib)
{
  // A flip followed by a mirror is a half turn, done without a second picture. If the flip is
  // refused, the mirror is not tried.
  return DibFlipVertical(dib) && DibMirror(dib);
}

int ReverseBytes(uint8_t *buffer, uint32_t length)
{
  if (!buffer || length > 65535) return 0;
  // Length 0 is handled apart because 0 - 1 would wrap round to the largest unsigned value.
  for (uint32_t a = 0, b = length ? length - 1 : 0; a < b; ++a, --b) std::swap(buffer[a], buffer[b]);
  return 1;
}
