/* Packed DIBs for the tests: a bottom-up picture of 1, 8 or 24 bits with a
 * palette of greys (1 bit: `first` and `second`, 8 bits: 0 to 255), its
 * bits zero for the caller to fill. `colours` other than -1 gives a table of
 * that many entries instead (any depth; greys from 0 to 255). */
#ifndef TESTS_SUPPORT_TESTDIBS_H
#define TESTS_SUPPORT_TESTDIBS_H

#include <windows.h>
#include <stdint.h>
#include <string.h>

/* Bytes of one row. */
inline size_t TestDibStride(int width, int depth) { return (((size_t)width * depth + 31) / 32) * 4; }

inline HGLOBAL TestDib(int width, int height, int depth, uint8_t first = 255, uint8_t second = 0, int entries = -1)
{
  const size_t colours = entries >= 0 ? (size_t)entries : depth == 1 ? 2 : depth == 8 ? 256 : 0;
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                          sizeof(BITMAPINFOHEADER) + 4 * colours + TestDibStride(width, depth) * height);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  bi->biSize = sizeof *bi;
  bi->biWidth = width;
  bi->biHeight = height;
  bi->biPlanes = 1;
  bi->biBitCount = (WORD)depth;
  bi->biClrUsed = (DWORD)colours;
  uint8_t *pal = (uint8_t *)(bi + 1);
  for (size_t i = 0; i < colours; i++)
    memset(pal + 4 * i, entries >= 0 ? (int)(i * 255 / (colours > 1 ? colours - 1 : 1)) : depth == 1 ? (i ? second : first) : (int)i, 3);
  GlobalUnlock(g);
  return g;
}

/* The first byte of the bits of a locked DIB of `colours` palette entries. */
inline uint8_t *TestDibBits(BITMAPINFOHEADER *bi) { return (uint8_t *)(bi + 1) + 4 * bi->biClrUsed; }

#endif
