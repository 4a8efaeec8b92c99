/* The tests' TWAIN wrapper (never delivered): found as "qtwain32.dll" when a
 * test copies it so. Entry #101 hands out a picture of the scripted size
 * and depth (8 or 24 bits, or 1 as a scanned sheet: white with a black
 * band; none when the width is 0, as a cancelled source), #100 is the
 * source selection; the test scripts and reads it through the named
 * entries. */
#include <windows.h>
#include <stdint.h>
#include <string.h>

namespace {
int g_width, g_height, g_depth, g_calls[128];
char g_source[64];
}  // namespace

extern "C" {

__declspec(dllexport) void FakeTwain_Set(int width, int height, int depth)
{
  g_width = width;
  g_height = height;
  g_depth = depth;
  memset(g_calls, 0, sizeof g_calls);
  g_source[0] = 0;
}
__declspec(dllexport) int FakeTwain_Calls(int ordinal) { return ordinal >= 0 && ordinal < 128 ? g_calls[ordinal] : 0; }
__declspec(dllexport) const char *FakeTwain_LastSource(void) { return g_source; }

int WINAPI Entry100(HWND, const char *source, int)
{
  ++g_calls[100];
  lstrcpynA(g_source, source ? source : "", sizeof g_source);
  return 1;
}

/* A packed DIB, rows bottom first, the header's height given negative (top
 * first), as some sources answer. */
HGLOBAL WINAPI Entry101(HWND, const char *source, int)
{
  ++g_calls[101];
  lstrcpynA(g_source, source ? source : "", sizeof g_source);
  if (g_width <= 0 || g_height <= 0) return NULL;
  const int bytes = g_depth == 24 ? 3 : 1;
  const int stride = g_depth == 1 ? ((g_width + 31) / 32) * 4 : (g_width * bytes + 3) & ~3;
  const int colours = g_depth == 8 ? 256 : g_depth == 1 ? 2 : 0;
  SIZE_T size = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + (SIZE_T)stride * g_height;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return NULL;
  BITMAPINFOHEADER *hdr = (BITMAPINFOHEADER *)GlobalLock(block);
  hdr->biSize = sizeof *hdr;
  hdr->biWidth = g_width;
  hdr->biHeight = -g_height;
  hdr->biPlanes = 1;
  hdr->biBitCount = (WORD)g_depth;
  hdr->biSizeImage = (DWORD)(stride * g_height);
  hdr->biClrUsed = colours;
  RGBQUAD *table = (RGBQUAD *)(hdr + 1);
  uint8_t *bits = (uint8_t *)(table + colours);
  if (g_depth == 1) {
    /* 0 white, 1 black: a black band over the top quarter */
    table[0].rgbRed = table[0].rgbGreen = table[0].rgbBlue = 255;
    for (int y = 0; y < g_height / 4; ++y) memset(bits + (SIZE_T)y * stride, 0xFF, (SIZE_T)stride);
  } else {
    for (int i = 0; i < colours; ++i) table[i].rgbRed = table[i].rgbGreen = table[i].rgbBlue = (BYTE)i;
    for (int y = 0; y < g_height; ++y) memset(bits + (SIZE_T)y * stride, 60 + y % 100, (SIZE_T)g_width * bytes);
  }
  GlobalUnlock(block);
  return block;
}
}
