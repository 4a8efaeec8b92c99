/* Bilevel sheets through the plain-file entries: a 1-bit picture written
 * (200) as a bilevel TIFF and read back (201) with its two colours and its
 * bits; a 1-bit TIFF whose photometric says white is 1. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/support/TestDibs.h"
#include "tests/support/TestSupport.h"

namespace {

/* w x h, palette (c0, c1), a diagonal of set bits. */
HGLOBAL Bilevel(int w, int h, uint8_t c0, uint8_t c1)
{
  HGLOBAL g = TestDib(w, h, 1, c0, c1);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  const size_t stride = TestDibStride(w, 1);
  for (int y = 0; y < h; y++) TestDibBits(bi)[y * stride + (y % w) / 8] |= (uint8_t)(0x80 >> ((y % w) % 8));
  GlobalUnlock(g);
  return g;
}

}  // namespace

TEST(QxtiffBilevel, ASheetWrittenReadsBackEqualInBothPolarities)
{
  const std::string dir = FreshDataDir("bilevel");
  struct Case {
    uint8_t c0, c1;
    int w, h;
  } const cases[] = {{255, 0, 2480 / 8, 3508 / 8}, {0, 255, 37, 11}};
  for (const Case &c : cases) {
    const std::string path = dir + "sheet" + std::to_string(c.c0) + ".tif";
    HGLOBAL sheet = Bilevel(c.w, c.h, c.c0, c.c1);
    ASSERT_EQ(1, Qxtiff_WritePlain(path.c_str(), sheet));
    HGLOBAL back = Qxtiff_ReadImage(path.c_str());
    ASSERT_TRUE(back != NULL);
    const BITMAPINFOHEADER *a = (const BITMAPINFOHEADER *)GlobalLock(sheet);
    const BITMAPINFOHEADER *b = (const BITMAPINFOHEADER *)GlobalLock(back);
    EXPECT_EQ(1, b->biBitCount);
    EXPECT_EQ(c.w, b->biWidth);
    EXPECT_EQ(c.h, b->biHeight);
    const size_t stride = ((size_t)c.w + 31) / 32 * 4;
    const uint8_t *pa = (const uint8_t *)(a + 1), *pb = (const uint8_t *)(b + 1);
    EXPECT_EQ(c.c0, pb[0]);
    EXPECT_EQ(c.c1, pb[4]);
    int differ = 0;
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++)
        differ += ((pa[8 + y * stride + x / 8] ^ pb[8 + y * stride + x / 8]) >> (7 - x % 8)) & 1;
    EXPECT_EQ(0, differ) << c.w << "x" << c.h;
    GlobalUnlock(sheet);
    GlobalUnlock(back);
    GlobalFree(sheet);
    GlobalFree(back);
  }
}
