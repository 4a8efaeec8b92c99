/* The image-file library's pictures, files and record blocks. */
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/QXTIFF32/QxtiffInternal.h"

#include <string.h>

/* The record's fields that hold handles of the running program. */
static const int kMemoryFields[] = {39, 93, 243, 288, 292, 310};
// QxParseBlock refuses a higher object count before it reserves any memory for the handles.
static const uint32_t kBlockMaxObjects = 100000;

// The arguments are 64-bit so that callers can pass a negated 32-bit height or an unsigned TIFF
// value without its sign changing on the way in. Both limits are inclusive.
bool QxSaneSize(int64_t width, int64_t height)
{
  return width >= 1 && height >= 1 && width <= QXTIFF_MAX_DIMENSION && height <= QXTIFF_MAX_DIMENSION;
}

// The palette is 256 entries of four bytes in RGBQUAD order, so the caller must supply 1024 bytes.
void QxGreyPalette(uint8_t *palette)
{
  for (int i = 0; i < 256; ++i) {
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = (uint8_t)i;
    palette[4 * i + 3] = 0;
  }
}

// True only for the plain ramp, where entry i is the grey i; the fourth byte of each entry is not
// compared.
bool QxIsGreyPalette(const uint8_t *palette)
{
  for (int i = 0; i < 256; ++i)
    if (palette[4 * i] != i || palette[4 * i + 1] != i || palette[4 * i + 2] != i) return false;
  return true;
}

// Weaker than QxIsGreyPalette: the greys may come in any order, so an inverted ramp passes here
// and fails there.
bool QxIsGreysOnlyPalette(const uint8_t *palette)
{
  for (int i = 0; i < 256; ++i)
    if (palette[4 * i] != palette[4 * i + 1] || palette[4 * i] != palette[4 * i + 2]) return false;
  return true;
}

// Copies an uncompressed 8- or 24-bit DIB into a top-down picture. The handle stays with the
// caller, and the picture is written only once all checks have passed.
bool QxPictureFromDib(HGLOBAL dib, QxPicture &picture)
{
  if (!dib) return false;
  SIZE_T size = GlobalSize(dib);
  if (size < sizeof(BITMAPINFOHEADER)) return false;
  const uint8_t *base = (const uint8_t *)GlobalLock(dib);
  if (!base) return false;
  BITMAPINFOHEADER h;
  memcpy(&h, base, sizeof h);
  bool ok = false;
  int depth = h.biBitCount;
  // A negative height marks a DIB stored top row first. It is widened before it is negated,
  // because the lowest 32-bit value has no positive counterpart.
  if (h.biSize >= sizeof h && h.biCompression == BI_RGB && (depth == 8 || depth == 24) && QxSaneSize(h.biWidth, h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight)) {
    int64_t height = h.biHeight < 0 ? -(int64_t)h.biHeight : h.biHeight;
    // A colour count of 0 means the full table of 256; counts above 256 are also read as 256.
    size_t colours = depth == 8 ? (h.biClrUsed && h.biClrUsed <= 256 ? h.biClrUsed : 256) : 0;
    // DIB rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes and are stored in 16.
    size_t stride = ((size_t)h.biWidth * depth / 8 + 3) & ~(size_t)3;
    size_t offset = h.biSize + 4 * colours;
    if (offset + stride * (size_t)height <= size) {
      picture.width = h.biWidth;
      picture.height = (int)height;
      picture.depth = depth;
      picture.xPelsPerMeter = h.biXPelsPerMeter;
      picture.yPelsPerMeter = h.biYPelsPerMeter;
      // The ramp goes in first because the DIB's table may be shorter; with 16 colours, entries 16
      // to 255 stay grey.
      QxGreyPalette(picture.palette);
      if (colours) memcpy(picture.palette, base + h.biSize, 4 * colours);
      size_t row = picture.Stride();
      picture.pixels.resize(row * (size_t)height);
      for (int64_t y = 0; y < height; ++y) {
        // Bottom-up rows are turned round: with height 10, picture row 0 comes from stored row 9.
        int64_t stored = h.biHeight < 0 ? y : height - 1 - y;
        memcpy(&picture.pixels[(size_t)y * row], base + offset + (size_t)stored * stride, row);
      }
      ok = true;
    }
  }
  GlobalUnlock(dib);
  return ok;
}

// The inverse of QxPictureFromDib, always bottom-up. The caller owns the unlocked handle it gets,
// and the picture's pixels must already hold Stride() bytes for each row.
HGLOBAL QxDibFromPicture(const QxPicture &picture)
{
  if (!QxSaneSize(picture.width, picture.height) || (picture.depth != 8 && picture.depth != 24)) return NULL;
  size_t stride = ((size_t)picture.width * picture.depth / 8 + 3) & ~(size_t)3;
  size_t table = picture.depth == 8 ? 1024 : 0;
  size_t size = sizeof(BITMAPINFOHEADER) + table + stride * picture.height;
  // Zeroed memory matters for the padding at the end of each row, which the copy below never
  // writes.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!dib) return NULL;
  uint8_t *base = (uint8_t *)GlobalLock(dib);
  if (!base) { GlobalFree(dib); return NULL; }
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = picture.width;
  h.biHeight = picture.height;
  h.biPlanes = 1;
  h.biBitCount = (WORD)picture.depth;
  h.biCompression = BI_RGB;
  h.biSizeImage = (DWORD)(stride * picture.height);
  h.biXPelsPerMeter = picture.xPelsPerMeter;
  h.biYPelsPerMeter = picture.yPelsPerMeter;
  h.biClrUsed = h.biClrImportant = picture.depth == 8 ? 256 : 0;
  memcpy(base, &h, sizeof h);
  if (table) memcpy(base + sizeof h, picture.palette, 1024);
  uint8_t *rows = base + sizeof h + table;
  size_t row = picture.Stride();
  for (int y = 0; y < picture.height; ++y)
    memcpy(rows + (size_t)(picture.height - 1 - y) * stride, &picture.pixels[(size_t)y * row], row);
  GlobalUnlock(dib);
  return dib;
}

// Shrinks by averaging blocks of source pixels and never enlarges: a picture whose longer side is
// within the limit keeps its size.
QxPicture QxReduce(const QxPicture &picture, int side)
{
  QxPicture out;
  int longer = picture.width > picture.height ? picture.width : picture.height;
  int w = picture.width, h = picture.height;
  if (longer > side) {
    // With side 100, 2000 x 1000 becomes 100 x 50. A 3000 x 10 strip would get height 0, hence the
    // minimum of 1 below.
    w = (int)((int64_t)picture.width * side / longer);
    h = (int)((int64_t)picture.height * side / longer);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
  }
  out.width = w;
  out.height = h;
  out.depth = picture.depth;
  memcpy(out.palette, picture.palette, sizeof out.palette);
  int bytes = picture.depth / 8;
  out.pixels.resize(out.Stride() * h);
  for (int y = 0; y < h; ++y) {
    // Neighbouring blocks share their bounds, so no source row is skipped or counted twice: 10
    // rows reduced to 3 give 0-2, 3-5 and 6-9.
    int y0 = (int)((int64_t)y * picture.height / h), y1 = (int)((int64_t)(y + 1) * picture.height / h);
    if (y1 <= y0) y1 = y0 + 1;
    for (int x = 0; x < w; ++x) {
      int x0 = (int)((int64_t)x * picture.width / w), x1 = (int)((int64_t)(x + 1) * picture.width / w);
      if (x1 <= x0) x1 = x0 + 1;
      for (int c = 0; c < bytes; ++c) {
        uint64_t sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) sum += picture.pixels[((size_t)sy * picture.width + sx) * bytes + c];
        out.pixels[((size_t)y * w + x) * bytes + c] = (uint8_t)(sum / ((uint64_t)(y1 - y0) * (x1 - x0)));
      }
    }
  }
  return out;
}

// Files of 1 GB or more are refused, which also keeps the length within the DWORD of a single
// ReadFile. An empty file succeeds with empty data.
bool QxReadWholeFile(const char *path, std::vector<uint8_t> &data)
{
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (int64_t)1 << 30;
  if (ok) {
    data.resize((size_t)size.QuadPart);
    DWORD got = 0;
    ok = data.empty() || (ReadFile(f, data.data(), (DWORD)data.size(), &got, NULL) && got == data.size());
  }
  CloseHandle(f);
  return ok;
}

// Reads at most limit bytes and tells through whole whether that was the entire file. When the
// file cannot be opened, whole is left untouched.
bool QxReadFileHead(const char *path, std::vector<uint8_t> &data, size_t limit, bool *whole)
{
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(f, &size) != 0;
  if (ok) {
    size_t n = (uint64_t)size.QuadPart < limit ? (size_t)size.QuadPart : limit;
    data.resize(n);
    DWORD got = 0;
    ok = n == 0 || (ReadFile(f, data.data(), (DWORD)n, &got, NULL) && got == n);
    *whole = (uint64_t)size.QuadPart <= limit;
  }
  CloseHandle(f);
  return ok;
}

// The data goes to a temporary file in the same folder, which is then renamed, so that other
// readers find the old file or the complete new one.
bool QxWriteFileAtomic(const char *path, const std::vector<uint8_t> &data, bool replace)
{
  if (!replace && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return false;
  // Process and thread numbers keep two savers on one machine from sharing a temporary name.
  std::string temp = std::string(path) + ".~" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetCurrentThreadId());
  HANDLE f = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = WriteFile(f, data.data(), (DWORD)data.size(), &put, NULL) && put == data.size();
  // The flush precedes the rename so that the new name does not point at data still waiting in the
  // cache. It runs even after a failed write, but cannot turn that failure into success.
  ok = FlushFileBuffers(f) && ok;
  // The file was opened without sharing, so it must be closed before it can be renamed.
  CloseHandle(f);
  /* Without replace the rename itself refuses an existing name, so that two
   * workstations saving the same new number never overwrite each other. */
  if (ok) ok = MoveFileExA(temp.c_str(), path, replace ? MOVEFILE_REPLACE_EXISTING : 0) != 0;
  if (!ok) DeleteFileA(temp.c_str());
  return ok;
}

static void Put16(std::vector<uint8_t> &b, uint32_t v) { b.push_back((uint8_t)v); b.push_back((uint8_t)(v >> 8)); }
static void Put32(std::vector<uint8_t> &b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
static uint32_t Get32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// Layout: four mark bytes, a 16-bit 1, the 16-bit depth, the record at offset 8, a 32-bit object
// count, then the objects end to end.
std::vector<uint8_t> QxMakeBlock(const uint8_t *record, int depth, HGLOBAL annotations)
{
  std::vector<uint8_t> b = {'T', 'L', 'V', 'R'};
  Put16(b, 1);
  Put16(b, (uint32_t)depth);
  size_t at = b.size();
  b.insert(b.end(), record, record + QXTIFF_RECORD_SIZE);
  // A handle means nothing outside the process that made it, so these fields are stored as zero.
  for (int f : kMemoryFields) memset(&b[at + f], 0, 4);
  // The count is a placeholder until the loop has run, since objects that cannot be used are left
  // out.
  size_t countAt = b.size();
  Put32(b, 0);
  uint32_t count = 0;
  const uint8_t *list = annotations ? (const uint8_t *)GlobalLock(annotations) : NULL;
  if (list) {
    int32_t n = 0;
    memcpy(&n, list, 4);
    const HGLOBAL *objects = (const HGLOBAL *)(list + QXTIFF_DESSIN_HANDLES);
    for (int32_t i = 0; i < n && GlobalSize(annotations) >= QXTIFF_DESSIN_HANDLES + (size_t)(i + 1) * sizeof(HGLOBAL); ++i) {
      HGLOBAL o = objects[i];
      const uint8_t *p = o ? (const uint8_t *)GlobalLock(o) : NULL;
      if (!p) continue;
      int32_t size = 0;
      memcpy(&size, p, 4);
      // Each object starts with its own size, which later serves QxParseBlock as the step to the
      // next one. The minimum of 18 is the same in both places.
      if (size >= 18 && (SIZE_T)size <= GlobalSize(o)) {
        b.insert(b.end(), p, p + size);
        ++count;
      }
      GlobalUnlock(o);
    }
    GlobalUnlock(annotations);
  }
  memcpy(&b[countAt], &count, 4);
  return b;
}

// Each output may be null. On success the caller owns the annotation list and every handle in it;
// without objects the list is NULL and the result still true.
bool QxParseBlock(const std::vector<uint8_t> &block, uint8_t *record, int *depth, HGLOBAL *annotations)
{
  const size_t head = 8;
  if (annotations) *annotations = NULL;
  if (block.size() < head + QXTIFF_RECORD_SIZE + 4 || memcmp(block.data(), "TLVR", 4) != 0) return false;
  if (record) {
    memcpy(record, &block[head], QXTIFF_RECORD_SIZE);
    for (int f : kMemoryFields) memset(record + f, 0, 4);
  }
  if (depth) *depth = block[6] | (block[7] << 8);
  size_t at = head + QXTIFF_RECORD_SIZE;
  uint32_t count = Get32(&block[at]);
  at += 4;
  if (!annotations || count == 0) return true;
  if (count > kBlockMaxObjects) return false;
  std::vector<std::pair<size_t, uint32_t>> objects;
  // All sizes are checked before the first allocation, so a damaged block leaves nothing to free.
  for (uint32_t i = 0; i < count; ++i) {
    if (at + 18 > block.size()) return false;
    uint32_t size = Get32(&block[at]);
    if (size < 18 || size > block.size() - at) return false;
    objects.push_back({at, size});
    at += size;
  }
  HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + count * sizeof(HGLOBAL));
  uint8_t *p = list ? (uint8_t *)GlobalLock(list) : NULL;
  if (!p) { if (list) GlobalFree(list); return false; }
  HGLOBAL *handles = (HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
  int32_t made = 0;
  bool ok = true;
  for (auto &o : objects) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, o.second);
    void *q = h ? GlobalLock(h) : NULL;
    if (!q) { if (h) GlobalFree(h); ok = false; break; }
    memcpy(q, &block[o.first], o.second);
    GlobalUnlock(h);
    handles[made++] = h;
  }
  memcpy(p, &made, 4);
  // Only the handles counted in made exist, so exactly those are freed with the list.
  if (!ok) {
    for (int32_t i = 0; i < made; ++i) GlobalFree(handles[i]);
    GlobalUnlock(list);
    GlobalFree(list);
    return false;
  }
  GlobalUnlock(list);
  *annotations = list;
  return true;
}

// Swaps the record and keeps depth and objects. The block must already be long enough to hold a
// record at offset 8.
std::vector<uint8_t> QxBlockWithRecord(const std::vector<uint8_t> &block, const uint8_t *record)
{
  std::vector<uint8_t> b = block;
  memcpy(&b[8], record, QXTIFF_RECORD_SIZE);
  for (int f : kMemoryFields) memset(&b[8 + f], 0, 4);
  return b;
}

std::string QxExtension(const char *path)
{
  const char *dot = strrchr(path, '.');
  const char *slash = strrchr(path, '\\');
  // A dot before the last backslash belongs to a folder name, as in C:\a.b\file, which has no
  // extension.
  if (!dot || (slash && dot < slash)) return "";
  std::string e = dot + 1;
  for (char &c : e) c = (char)toupper((unsigned char)c);
  return e;
}
