/* A window's client area as it is drawn now, pixel by pixel (row after
 * row), after a repaint; `size` gets the client rectangle. */
#ifndef TESTS_IMAGING_STORE_WINDOWPIXELS_H
#define TESTS_IMAGING_STORE_WINDOWPIXELS_H

#include <windows.h>

#include <vector>

#include "tests/support/GuiHarness.h"

inline std::vector<COLORREF> RepaintedPixels(HWND w, RECT *size)
{
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  GuiPump(20);
  GetClientRect(w, size);
  HDC dc = GetDC(w), memory = CreateCompatibleDC(dc);
  HBITMAP b = CreateCompatibleBitmap(dc, size->right, size->bottom);
  HGDIOBJ old = SelectObject(memory, b);
  BitBlt(memory, 0, 0, size->right, size->bottom, dc, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size->bottom; ++y)
    for (int x = 0; x < size->right; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(b);
  DeleteDC(memory);
  ReleaseDC(w, dc);
  return pixels;
}

#endif
