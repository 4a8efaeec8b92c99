/* Window and picture helpers of the utility library: the .BMP loader (43),
 * window centring (212), the character size of a font (248, 246) and a
 * rectangle's outline (202). */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

const long kMaxBmpFile = 64L * 1024 * 1024;

/* Whole file, or false when it cannot be read or is larger than any picture we show. */
bool ReadFileBytes(const char *path, std::string *out)
{
  FILE *f = fopen(path, "rb");
  if (!f) return false;
  bool ok = fseek(f, 0, SEEK_END) == 0;
  long size = ok ? ftell(f) : -1;
  ok = ok && size >= 0 && size <= kMaxBmpFile && fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out->resize((size_t)size);
    ok = size == 0 || fread(&(*out)[0], 1, (size_t)size, f) == (size_t)size;
  }
  fclose(f);
  return ok;
}

uint32_t U32(const std::string &b, size_t at) { uint32_t v; memcpy(&v, b.data() + at, 4); return v; }
uint16_t U16(const std::string &b, size_t at) { uint16_t v; memcpy(&v, b.data() + at, 2); return v; }

}  // namespace

HGLOBAL Zeruda_LoadBmpFile(const char *path)
{
  std::string file;
  if (!path || !ReadFileBytes(path, &file)) return NULL;
  /* File header (14 bytes), then an information header of at least 40 bytes;
   * only uncompressed pictures are taken. Every size is checked against the
   * file before anything is copied. */
  if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return NULL;
  uint32_t offBits = U32(file, 10);
  uint32_t infoSize = U32(file, 14);
  if (infoSize < 40 || infoSize > file.size() - 14) return NULL;
  BITMAPINFOHEADER bi;
  memcpy(&bi, file.data() + 14, sizeof bi);
  int32_t height = bi.biHeight < 0 ? -bi.biHeight : bi.biHeight;
  if (bi.biWidth <= 0 || bi.biWidth > 32768 || height <= 0 || height > 32768 || U16(file, 26) != 1) return NULL;
  if (bi.biCompression != BI_RGB) return NULL;
  int bits = bi.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return NULL;
  uint32_t colours = bi.biClrUsed ? bi.biClrUsed : (bits <= 8 ? (1u << bits) : 0);
  if (bits <= 8 && colours > (1u << bits)) return NULL;
  if (bits > 8 && colours > 256) return NULL;
  uint64_t stride = (((uint64_t)bi.biWidth * bits + 31) / 32) * 4;
  uint64_t image = stride * (uint64_t)height;
  uint64_t tableAt = 14 + (uint64_t)infoSize;
  if (tableAt + colours * 4ull > offBits || offBits > file.size() || image > file.size() - offBits) return NULL;

  bi.biSize = sizeof bi;
  bi.biSizeImage = (DWORD)image;
  bi.biClrUsed = colours;
  SIZE_T total = (SIZE_T)(sizeof bi + colours * 4ull + image);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, total);
  if (!h) return NULL;
  unsigned char *p = (unsigned char *)GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return NULL;
  }
  memcpy(p, &bi, sizeof bi);
  memcpy(p + sizeof bi, file.data() + tableAt, colours * 4);
  memcpy(p + sizeof bi + colours * 4, file.data() + offBits, (size_t)image);
  GlobalUnlock(h);
  return h;
}

int Zeruda_CentreWindow(HWND window, HWND parent)
{
  if (!window || !IsWindow(window)) return 0;
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT around = work;
  if (parent && IsWindow(parent) && !IsIconic(parent)) GetWindowRect(parent, &around);
  RECT rc;
  GetWindowRect(window, &rc);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = around.left + ((around.right - around.left) - w) / 2;
  int y = around.top + ((around.bottom - around.top) - h) / 2;
  if (x + w > work.right) x = work.right - w;
  if (y + h > work.bottom) y = work.bottom - h;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  /* A child window is placed in its parent's client coordinates. */
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    POINT pt = {x, y};
    ScreenToClient(GetParent(window), &pt);
    x = pt.x;
    y = pt.y;
  }
  SetWindowPos(window, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

DWORD Zeruda_CharSize(HFONT font)
{
  HDC dc = GetDC(NULL);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(NULL, dc);
  return MAKELONG((WORD)tm.tmAveCharWidth, (WORD)(tm.tmHeight + tm.tmExternalLeading));
}

DWORD Zeruda_CharSizeDC(HDC dc, HFONT font)
{
  if (!dc) return Zeruda_CharSize(font);
  HGDIOBJ old = font ? SelectObject(dc, font) : NULL;
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  if (old) SelectObject(dc, old);
  return MAKELONG((WORD)tm.tmAveCharWidth, (WORD)(tm.tmHeight + tm.tmExternalLeading));
}

int Zeruda_FrameRect(HDC dc, const RECT *rect)
{
  if (!dc || !rect) return 0;
  POINT corners[5] = {{rect->left, rect->top}, {rect->right - 1, rect->top}, {rect->right - 1, rect->bottom - 1},
                      {rect->left, rect->bottom - 1}, {rect->left, rect->top}};
  Polyline(dc, corners, 5);
  return 1;
}
