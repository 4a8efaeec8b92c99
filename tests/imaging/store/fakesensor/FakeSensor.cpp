/* The tests' sensor driver (FakeSensor.h). */
#include "tests/imaging/store/fakesensor/FakeSensor.h"

#include <stdint.h>
#include <string.h>

namespace {
// A scripted sensor driver whose state is one script, a counter for each ordinal, the position in
// the status list and the last parameter word. The test resets it through the named entries; the
// program then calls the numbered ones, which count the call and answer from the script.
FakeSensorScript g_script;
int g_calls[64];
int g_statusAt;
unsigned g_lastParams;

void Count(int ordinal)
{
  if (ordinal >= 0 && ordinal < 64) ++g_calls[ordinal];
}

/* An 8-bit grey packed DIB of the scripted size, resolution and level. */
HGLOBAL MakePicture(void)
{
  int w = g_script.width, h = g_script.height;
  if (w <= 0 || h <= 0) return NULL;
  // Rows are padded to a multiple of 4 bytes as a DIB requires: width 1000 stays 1000, 801 becomes
  // 804.
  int stride = (w + 3) & ~3;
  SIZE_T size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + (SIZE_T)stride * h;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return NULL;
  BITMAPINFOHEADER *hdr = (BITMAPINFOHEADER *)GlobalLock(block);
  hdr->biSize = sizeof *hdr;
  hdr->biWidth = w;
  hdr->biHeight = h;
  hdr->biPlanes = 1;
  hdr->biBitCount = 8;
  hdr->biSizeImage = (DWORD)(stride * h);
  hdr->biXPelsPerMeter = g_script.xPerMetre;
  hdr->biYPelsPerMeter = g_script.yPerMetre;
  hdr->biClrUsed = 256;
  RGBQUAD *table = (RGBQUAD *)(hdr + 1);
  for (int i = 0; i < 256; ++i) table[i].rgbRed = table[i].rgbGreen = table[i].rgbBlue = (BYTE)i;
  uint8_t *bits = (uint8_t *)(table + 256);
  // Unnumbered pixels brighten by one every 16 columns, alike in all rows: with level 40, column
  // 999 gets 40 + 62 = 102. The height is positive, so row 0 is the bottom one.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bits[(SIZE_T)y * stride + x] = (uint8_t)((g_script.numbered ? y * w + x : g_script.level + x / 16) & 0xFF);
  GlobalUnlock(block);
  return block;
}
}  // namespace

extern "C" {

__declspec(dllexport) void FakeSensor_Reset(const FakeSensorScript *script)
{
  memset(&g_script, 0, sizeof g_script);
  // A null script leaves everything at zero, so #10 and #50 then answer null.
  if (script) g_script = *script;
  memset(g_calls, 0, sizeof g_calls);
  g_statusAt = 0;
  g_lastParams = 0;
}
__declspec(dllexport) int FakeSensor_Calls(int ordinal) { return ordinal >= 0 && ordinal < 64 ? g_calls[ordinal] : 0; }
__declspec(dllexport) unsigned FakeSensor_LastParams(void) { return g_lastParams; }

int WINAPI Entry2(HWND) { Count(2); return g_script.openAnswer; }
int WINAPI Entry3(void) { Count(3); return 1; }
int WINAPI Entry4(uint16_t word)
{
  Count(4);
  g_lastParams = word;
  return g_script.paramsAnswer;
}
void WINAPI Entry5(void) { Count(5); }
int WINAPI Entry6(void)
{
  Count(6);
  if (g_script.statusCount <= 0) return 0;
  // The position stops at the end and the last status repeats: a list of 2 gives entries 0, 1, 1,
  // 1.
  int i = g_statusAt < g_script.statusCount ? g_statusAt++ : g_script.statusCount - 1;
  return g_script.statuses[i];
}
HGLOBAL WINAPI Entry10(void) { Count(10); return MakePicture(); }
int WINAPI Entry18(HWND) { Count(18); return g_script.acquireAnswer; }
void WINAPI Entry14(void) { Count(14); }
void WINAPI Entry34(int8_t *flags)
{
  Count(34);
  if (flags && g_script.flagsByte >= 0) *flags = (int8_t)g_script.flagsByte;
}
HGLOBAL WINAPI Entry50(void)
{
  Count(50);
  size_t n = strlen(g_script.text);
  if (!n) return NULL;
  // The extra zeroed byte ends the text, as only n characters are copied.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
  if (block) {
    memcpy(GlobalLock(block), g_script.text, n);
    GlobalUnlock(block);
  }
  return block;
}

}  // extern "C"
