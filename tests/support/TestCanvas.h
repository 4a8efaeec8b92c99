/* A memory canvas for drawing tests: what a drawing function paints, read
 * back pixel by pixel without the screen. */
#ifndef TESTS_SUPPORT_TESTCANVAS_H
#define TESTS_SUPPORT_TESTCANVAS_H

#include <windows.h>

#include <vector>

/* A 32-bit (or `depth`-bit) memory bitmap of w x h, filled white, selected
 * into its own dc. Pixels() reads 32-bit canvases only. */
class Canvas {
 public:
  Canvas(int w, int h, int depth = 32) : w_(w), h_(h)
  {
    HDC screen = GetDC(NULL);
    dc_ = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)depth;
    bmp_ = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, (void **)&bits_, NULL, 0);
    ReleaseDC(NULL, screen);
    old_ = SelectObject(dc_, bmp_);
    RECT all = {0, 0, w, h};
    FillRect(dc_, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  }
  ~Canvas()
  {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  std::vector<DWORD> Pixels() const
  {
    GdiFlush();
    return std::vector<DWORD>(bits_, bits_ + (size_t)w_ * h_);
  }
  int CountNotWhite() const
  {
    int n = 0;
    for (DWORD p : Pixels()) n += (p & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }

 private:
  int w_, h_;
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
  DWORD *bits_ = NULL;
};

#endif
