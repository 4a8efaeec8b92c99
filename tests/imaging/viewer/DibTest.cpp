/* The bitmap library and its resamplers on small pictures with known answers. */
#include <gtest/gtest.h>

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <vector>

namespace {


// Checks how bitmaps held in global memory blocks are created, copied, turned, cut, resized and
// written on. Make gives many of the small pictures sample values that tell their place, so At can
// read one sample back and show which source pixel it came from. Block copies a whole block,
// header, palette and padding included, for tests that expect nothing at all to differ. Turning,
// cutting and resizing return new blocks, which the test frees itself.
std::vector<uint8_t> Block(HGLOBAL h)
{
  const uint8_t *p = (const uint8_t *)GlobalLock(h);
  std::vector<uint8_t> v(p, p + GlobalSize(h));
  GlobalUnlock(h);
  return v;
}

TEST(DibCreation, DepthsSizesAndQueries)
{
  EXPECT_EQ(NULL, DibCreate(4, 4, 16));
  EXPECT_EQ(NULL, DibCreate(4, 4, 32));
  EXPECT_EQ(NULL, DibCreate(8193, 4, 8)) << "targets above 8192 answer null";
  EXPECT_EQ(NULL, DibCreate(0, 4, 8));
  HDIB g = DibCreateGray8(5, 3, NULL);
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(g);
  EXPECT_EQ(256u, h->biClrUsed);
  EXPECT_EQ(8u * 3, h->biSizeImage) << "stride 8";
  EXPECT_EQ(0xFFFFFFu, ((const uint32_t *)(h + 1))[255]);
  GlobalUnlock(g);
  // The 9s make the zeros visible: with no bitmap, DibGetInfo still answers 1 and overwrites its
  // three outputs with 0.
  int w = 9, hh = 9;
  int16_t bits = 9;
  EXPECT_EQ(1, DibGetInfo(NULL, &w, &hh, &bits));
  EXPECT_EQ(0, w + hh + bits);
  EXPECT_EQ(0, DibWidth(NULL));
  /* the rows start after the table the header says */
  BITMAPINFOHEADER *hw = (BITMAPINFOHEADER *)GlobalLock(g);
  // A colour count of 0 means the full 256 entries in an 8-bit bitmap, so the pixels must still be
  // found after 40 header bytes and 256 * 4 = 1024 palette bytes.
  hw->biClrUsed = 0;
  GlobalUnlock(g);
  uint8_t *base = (uint8_t *)GlobalLock(g);
  EXPECT_EQ(base + 40 + 1024, DibLockBits(g));
  DibUnlock(g);
  GlobalUnlock(g);
  HDIB c = DibCreateRgb24(5, 3);
  base = (uint8_t *)GlobalLock(c);
  EXPECT_EQ(base + 40, DibLockBits(c));
  DibUnlock(c);
  // Five pixels of three bytes make 15, padded to 16; the block holds four such rows for a height
  // of three.
  EXPECT_EQ(40u + 16 * 4, GlobalSize(c)) << "one spare row";
  GlobalUnlock(c);
  GlobalFree(g);
  GlobalFree(c);
}

TEST(DibCopies, BlocksPalettesResolution)
{
  HDIB a = Make(5, 3, 8, [](int x, int y, int) { return x + 10 * y; });
  HGLOBAL copy = CopyGlobalBlock(a);
  EXPECT_EQ(Block(a), Block(copy));
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
  // The source is larger than the 16-byte target, so the copy is refused whole rather than cut
  // short, and the zeros stay.
  EXPECT_EQ(0, CopyGlobalBlockInto(small, a));
  EXPECT_EQ(std::vector<uint8_t>(16, 0), Block(small));
  EXPECT_EQ(NULL, CopyGlobalBlock(NULL));
  EXPECT_EQ(0, DibCopyPalette(a, copy, 24));
  for (HGLOBAL h : {a, copy, small}) GlobalFree(h);
}

TEST(DibTurns, QuarterTurnsMirrorsAndFlips)
{
  for (int depth : {8, 24}) {
    SCOPED_TRACE(depth);
    // No two samples are equal and none is 0 like the padding; the largest, 1 + 4 + 20 + 200 =
    // 225, still fits a byte.
    HDIB a = Make(5, 3, depth, [](int x, int y, int c) { return 1 + x + 10 * y + 100 * c; });
    HDIB r = DibRotateRight(a);
    ASSERT_TRUE(r);
    EXPECT_EQ(3, DibWidth(r));
    EXPECT_EQ(5, DibHeight(r));
    /* from the top: source (x, y) lands at (H-1-y, x); stored rows count from the bottom */
    for (int x = 0; x < 5; ++x)
      for (int yTop = 0; yTop < 3; ++yTop) EXPECT_EQ(At(a, x, 2 - yTop), At(r, 2 - yTop, 4 - x));
    HDIB back = DibRotateLeft(r);
    EXPECT_EQ(Block(a), Block(back));
    HGLOBAL before = CopyGlobalBlock(a);
    DibMirror(a);
    // The last channel is compared: channel 2 at 24 bits shows that whole pixels change places
    // while their bytes keep their order.
    EXPECT_EQ(At(before, 0, 1, depth / 8 - 1), At(a, 4, 1, depth / 8 - 1));
    DibMirror(a);
    DibRotate180(a);
    EXPECT_EQ(At(before, 0, 0), At(a, 4, 2));
    DibRotate180(a);
    EXPECT_EQ(Block(before), Block(a)) << "padding bytes stay where they are";
    for (HGLOBAL h : {a, r, back, before}) GlobalFree(h);
  }
}

TEST(DibCutAndResize, NearestRectanglesAndTheMethodChoice)
{
  HDIB a = Make(10, 8, 8, [](int x, int y, int) { return x + 10 * y; });
  HDIB cut = DibCopyRect(a, 2, 3, 4, 2, 4, 2);
  EXPECT_EQ(2 + 30, At(cut, 0, 0));
  EXPECT_EQ(5 + 40, At(cut, 3, 1));
  GlobalFree(cut);
  HDIB clipped = DibCopyRectClipped(a, -5, 0, 10, 8, 10, 8);   /* the left half lies outside */
  EXPECT_EQ(0, At(clipped, 4, 1)) << "not covered: black";
  EXPECT_EQ(10, At(clipped, 5, 1)) << "target column 5 takes source column 0";
  EXPECT_EQ(14, At(clipped, 9, 1));
  GlobalFree(clipped);
  // Both rectangles miss the picture: one starts just past column 9, the other covers columns -5
  // to -2.
  EXPECT_EQ(NULL, DibCopyRectClipped(a, 10, 0, 4, 4, 4, 4));
  EXPECT_EQ(NULL, DibCopyRectClipped(a, -5, 0, 4, 4, 4, 4));

  HDIB same = DibResize(a, 10, 8);
  EXPECT_EQ(Block(a), Block(same));
  GlobalFree(same);
  EXPECT_EQ(NULL, DibResize(a, 0, 10));
  HDIB narrow = Make(4, 100, 8, [](int x, int y, int) { return x * 50 + y % 2; });
  // Doubling this picture of four columns repeats pixels: target column 1 takes source column 0
  // and column 7 takes column 3, with no blended values between the steps of 50.
  HDIB wide = DibResize(narrow, 8, 200);
  EXPECT_EQ(At(narrow, 0, 0), At(wide, 1, 0)) << "nearest pixels";
  EXPECT_EQ(At(narrow, 3, 99), At(wide, 7, 199));
  for (HGLOBAL h : {a, narrow, wide}) GlobalFree(h);
}

TEST(DibResizeMethod, SettingIsCheckedAndCached)
{
  ResetResizeMethodCache();
  int current = GetResizeMethod();
  // An unknown method and the method already in force both answer 0; 1 means the setting has
  // changed.
  EXPECT_EQ(0, SetResizeMethod(2));
  EXPECT_EQ(current, GetResizeMethod());
  EXPECT_EQ(0, SetResizeMethod(current));
  EXPECT_EQ(1, SetResizeMethod(1 - current));
  EXPECT_EQ(1, SetResizeMethod(current));
  ResetResizeMethodCache();
  EXPECT_EQ(current, GetResizeMethod());
}

TEST(DibResample, IndexTables)
{
  uint16_t t[8];
  BuildStretchIndexUp(t, 2, 4);
  EXPECT_EQ((std::vector<uint16_t>{0, 0, 1, 1}), std::vector<uint16_t>(t, t + 4));
  // Both builders take the smaller size before the larger. Up fills four entries with i * 2 / 4,
  // while Down fills just two with i * 4 / 2, which gives 0 and 2.
  BuildStretchIndexDown(t, 2, 4);
  EXPECT_EQ((std::vector<uint16_t>{0, 2}), std::vector<uint16_t>(t, t + 2));
  BuildStretchIndexUp(t, 7, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(i, t[i]);
  /* a rectangle starting at x = -5 starts at column 0 */
  uint8_t source[4 * 2] = {1, 2, 3, 4, 5, 6, 7, 8}, target[4 * 2] = {};
  // The negative start is pulled to 0 and the width of 3 is kept, so three columns are copied and
  // the fourth target column stays 0. DibCopyRectClipped instead keeps the offset and leaves the
  // uncovered part black.
  StretchRectNearest(1, source, -5, 0, 3, 2, 4, 2, target, 0, 0, 3, 2, 4, 2);
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 0, 5, 6, 7, 0}), std::vector<uint8_t>(target, target + 8));
}

TEST(DibResample, CubicKeepsUniformPicturesAndFirstColumns)
{
  // The sizes enlarge both ways, shrink both ways, and widen while lowering. The expression depth
  // / 24 * 2 picks channel 0 at 8 bits and channel 2 at 24.
  for (int depth : {8, 24})
    for (auto size : {std::make_pair(40, 30), std::make_pair(7, 5), std::make_pair(300, 3)}) {
      HDIB a = Make(20, 15, depth, [](int, int, int c) { return 77 + c; });
      HDIB t = DibCreate(size.first, size.second, (int16_t)depth);
      DibResizeBicubic(a, t);
      for (int y = 0; y < size.second; ++y)
        for (int x = 0; x < size.first; ++x) ASSERT_EQ(77 + depth / 24 * 2, At(t, x, y, depth / 24 * 2)) << depth << " " << x << "," << y;
      GlobalFree(a);
      GlobalFree(t);
    }
  HDIB columns = Make(10, 10, 8, [](int x, int, int) { return 20 * x + 5; });
  HDIB big = DibResize(columns, 40, 40);
  EXPECT_EQ(5, At(big, 0, 7));
  EXPECT_EQ(20 * 9 + 5, At(big, 36, 7));
  GlobalFree(big);
  /* overshoot at a strong edge clamps to 255, undershoot to 0 */
  HDIB edge = Make(10, 10, 8, [](int x, int, int) { return x < 5 ? 0 : 255; });
  HDIB e = DibCreate(37, 10, 8);
  DibResizeBicubic(edge, e);
  int lo = 255, hi = 0;
  for (int x = 0; x < 37; ++x) {
    lo = std::min(lo, At(e, x, 5));
    hi = std::max(hi, At(e, x, 5));
  }
  EXPECT_EQ(0, lo);
  EXPECT_EQ(255, hi);
  for (HGLOBAL h : {columns, edge, e}) GlobalFree(h);
  HDIB grey = DibCreate(5, 5, 8), colour = DibCreate(5, 5, 24);
  EXPECT_EQ(0, DibResizeBicubic(grey, colour));
  GlobalFree(grey);
  GlobalFree(colour);
}

/* A picture with guard bytes after its last row: the text never writes past it. */
TEST(DibText, ClippedAtEveryEdge)
{
  const int w = 30, h = 20, stride = DibStride(w, 8);
  for (auto pos : {std::make_pair(0, 0), std::make_pair(25, 15), std::make_pair(-10, -10), std::make_pair(29, 19), std::make_pair(1000, 1000)}) {
    HDIB d = DibCreateGray8(w, h, NULL);
    size_t pixels = 40 + 1024 + (size_t)stride * h;
    // The block grows by 64 bytes while its header keeps the old sizes, so the header gives no
    // sign of the guard. The call may return another handle, hence the assignment.
    d = GlobalReAlloc(d, pixels + 64, GMEM_MOVEABLE);
    uint8_t *p = (uint8_t *)GlobalLock(d);
    memset(p + 40 + 1024, 100, (size_t)stride * h);
    memset(p + pixels, 0xA5, 64);
    // Must follow the fill with 100, which covers the padding too; each row of 30 pixels ends in
    // two padding bytes.
    for (int y = 0; y < h; ++y) memset(p + 40 + 1024 + (size_t)y * stride + w, 0x5A, stride - w);
    GlobalUnlock(d);
    EXPECT_EQ(1, DibDrawText(d, pos.first, pos.second, "Talvo 12", 14, 100));
    p = (uint8_t *)GlobalLock(d);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(0xA5, p[pixels + i]) << "guard " << pos.first;
    for (int y = 0; y < h; ++y)
      for (int x = w; x < stride; ++x) ASSERT_EQ(0x5A, p[40 + 1024 + (size_t)y * stride + x]) << "padding";
    int changed = 0;
    for (int i = 0; i < stride * h; ++i) changed += p[40 + 1024 + i] != 100 && p[40 + 1024 + i] != 0x5A;
    // Holds at (1000, 1000) as well, so a text placed beyond the picture is moved into it rather
    // than dropped.
    EXPECT_GT(changed, 0);
    GlobalUnlock(d);
    GlobalFree(d);
  }
  /* half opacity: the text's white lands half way */
  HDIB half = Make(200, 40, 8, [](int, int, int) { return 0; });
  ASSERT_EQ(1, DibDrawText(half, 10, 5, "I", 30, 50));
  int top = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) top = std::max(top, At(half, x, y));
  // Half of 255 over black is 127.5, cut to 127.
  EXPECT_EQ(127, top);
  GlobalFree(half);
  HDIB tiny = DibCreateGray8(1, 1, NULL);
  EXPECT_EQ(0, DibDrawText(tiny, 0, 0, "WWWWWWWWWWWWWWWWWWWWWWWW", 12, 100)) << "fits at no height";
  EXPECT_EQ(0, DibDrawText(tiny, 0, 0, "", 12, 100));
  GlobalFree(tiny);
}

}  // namespace
