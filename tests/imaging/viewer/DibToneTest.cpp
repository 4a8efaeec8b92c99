/* Tone tables, filters, the dither and the enhancement library, present and absent. */
#include <gtest/gtest.h>

#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"
#include "tests/imaging/viewer/DibFixtures.h"

#include <string.h>

#include <vector>

namespace {


// Checks the 256-entry tone tables, the filters that change a bitmap in place, the dither to 8
// bits and the calls into an optional enhancement library. Identity gives the neutral table in
// which level i stays i; tests start from it to see what a builder changed, or that it left the
// table alone. The library is chosen by a name that outlives a single test, so EnhancementTest
// puts the default back.
std::vector<uint8_t> Identity()
{
  std::vector<uint8_t> t(256);
  for (int i = 0; i < 256; ++i) t[i] = (uint8_t)i;
  return t;
}

TEST(ToneTables, ContrastBrightnessNegative)
{
  // Brightness is added and cut at 255, as 250 + 20 shows. Contrast spreads levels about 150,
  // which stays while 100 falls to 90. The high setting fits a line of slope 6 from 130: 140 gives
  // 60, and 173 gives 258, cut to 255.
  const struct {
    int high, negative, contrast, brightness;
    int in, out;
  } cases[] = {
    {0, 0, 0, 0, 77, 77},   {0, 0, 0, 20, 77, 97},   {0, 0, 0, 20, 250, 255}, {0, 0, 30, 0, 150, 150},
    {0, 0, 30, 0, 100, 90}, {1, 0, 0, 0, 130, 0},    {1, 0, 0, 0, 173, 255},  {1, 0, 0, 0, 140, 60},
    {0, 1, 0, 0, 0, 255},   {0, 1, 0, 0, 254, 1},    {1, 0, 50, 3, 131, 72},
  };
  for (auto &c : cases) {
    std::vector<uint8_t> t = Identity();
    EXPECT_EQ(1, BuildContrastLut(t.data(), c.high, c.negative, c.contrast, c.brightness));
    EXPECT_EQ(c.out, t[c.in]) << c.high << c.negative << " " << c.contrast << " " << c.brightness << " " << c.in;
  }
  std::vector<uint8_t> t(256);
  BuildGammaLut(t.data(), 100);
  EXPECT_EQ(Identity(), t);
}

TEST(ToneTables, EqualisationAndStretch)
{
  std::vector<uint8_t> t = Identity();
  uint32_t zeros[256] = {};
  EqualiseLutEighthRoot(zeros, t.data());
  EXPECT_EQ(Identity(), t);
  uint32_t n[256] = {};
  n[10] = 256;   /* weight 2 */
  n[200] = 1;    /* weight 1 */
  // An entry takes the weights of the levels below it, out of a total of 3: level 10 has none and
  // gives 0, level 11 has 2 and gives 255 * 2 / 3 = 170, level 201 has all 3.
  EqualiseLutEighthRoot(n, t.data());
  EXPECT_EQ(0, t[0]);
  EXPECT_EQ(255, t[255]);
  EXPECT_EQ(0, t[10]);
  EXPECT_EQ(170, t[11]);
  EXPECT_EQ(255, t[201]);

  HDIB uniform = Make(48, 48, 8, [](int, int, int) { return 90; });
  t = Identity();
  StretchLutToDisc(uniform, t.data());
  EXPECT_EQ(0, t[0]);
  EXPECT_EQ(255, t[255]);
  for (int i = 1; i < 255; ++i) ASSERT_EQ(128, t[i]);
  HDIB ramp = Make(48, 48, 8, [](int x, int, int) { return 60 + x; });
  t = Identity();
  DibAutoContrastLut(ramp, t.data());
  EXPECT_EQ(0, t[0]);
  EXPECT_EQ(255, t[255]);
  t = Identity();
  StretchLutToDisc(ramp, t.data());
  EXPECT_EQ(0, t[60]);
  EXPECT_EQ(255, t[60 + 46]);
  HGLOBAL histogram = DibHistogramCentre(ramp, Identity().data());
  ASSERT_TRUE(histogram);
  const uint32_t *counts = (const uint32_t *)GlobalLock(histogram);
  EXPECT_EQ(0u, counts[60 + 3]) << "outside the centre";
  EXPECT_EQ(40u, counts[60 + 4]);   /* 48 rows less 4 at each end */
  // The test takes one lock and releases two, so the lock count is 0 before GlobalFree even if the
  // histogram was handed over still locked.
  GlobalUnlock(histogram);
  GlobalUnlock(histogram);
  GlobalFree(histogram);
  HDIB colour = DibCreate(8, 8, 24);
  EXPECT_EQ(NULL, DibHistogramCentre(colour, Identity().data()));
  t = Identity();
  DibAutoContrastLut(colour, t.data());
  EXPECT_EQ(Identity(), t);
  for (HGLOBAL h : {uniform, ramp, colour}) GlobalFree(h);
}

TEST(Filters, ReliefAndRing)
{
  for (int onGrey : {0, 1}) {
    HDIB d = Make(12, 10, 8, [](int, int, int) { return 80; });
    EXPECT_EQ(1, DibReliefMode(d, onGrey));
    EXPECT_EQ(onGrey ? 128 : 80, At(d, 5, 4));
    EXPECT_EQ(0, At(d, 0, 4));
    EXPECT_EQ(0, At(d, 1, 1));
    EXPECT_EQ(80, At(d, 1, 0)) << "row 0 unchanged";
    EXPECT_EQ(80, At(d, 1, 8)) << "row H - 2 unchanged";
    GlobalFree(d);
  }
  HDIB ring = Make(20, 16, 8, [](int, int, int) { return 80; });
  EXPECT_EQ(1, DibEnhanceRing(ring));
  EXPECT_EQ(80, At(ring, 10, 8));
  GlobalFree(ring);
  /* a bright dot: the ring lifts it, its neighbours four away lose a little */
  HDIB dot = Make(20, 16, 8, [](int x, int y, int) { return x == 10 && y == 8 ? 120 : 80; });
  DibEnhanceRing(dot);
  // Sixteen ring pixels each count an eighth: 80 gives 10, so the dot becomes (480 - 160) / 2 =
  // 160. Seen from column 6, one ring pixel is the dot and counts 15, giving 155 / 2 = 77.
  EXPECT_EQ((4 * 120 - 16 * 10) / 2, At(dot, 10, 8));
  EXPECT_EQ((4 * 80 - 15 * 10 - 15) / 2, At(dot, 6, 8));
  GlobalFree(dot);
  HDIB small = Make(12, 3, 8, [](int, int, int) { return 80; });
  DibReliefMode(small, 1);
  EXPECT_EQ(80, At(small, 5, 1)) << "too small: unchanged";
  GlobalFree(small);
  HDIB colour = DibCreate(12, 12, 24);
  EXPECT_EQ(0, DibEnhanceRing(colour));
  GlobalFree(colour);
}

TEST(Dither, WhiteTakesTheTopCodeAndGreysFollowTheMatrix)
{
  uint8_t inverse[256];
  for (int i = 0; i < 256; ++i) inverse[i] = (uint8_t)(255 - i);
  HDIB white = Make(20, 18, 24, [](int, int, int) { return 255; });
  HDIB d = DibDither24To8Map(white, 20, 18, inverse);
  ASSERT_TRUE(d);
  // White has digit 3 in each channel, weighted 64, 8 and 1 into code 219; the reversing table
  // turns that into 36, which shows that the map is applied.
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(255 - (64 * 3 + 8 * 3 + 3), At(d, x, y));
  GlobalFree(d);
  /* level 60 (51 + 9): the next level 64 where the threshold is below 9 */
  HDIB grey = Make(16, 16, 24, [](int, int, int) { return 60; });
  HDIB g = DibDither24To8Map(grey, 32, 8, inverse);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 32; ++j) {
      // The matrix is indexed column first and by target position, repeating every 16, so the 32
      // target columns show it twice. Codes 73 and 0 come out as 182 and 255.
      int code = kDitherMatrix[j % 16][i % 16] < 9 ? 64 + 8 + 1 : 0;
      ASSERT_EQ(255 - code, At(g, j, i)) << j << "," << i;
    }
  EXPECT_EQ(NULL, DibDither24To8Map(grey, 0, 8, inverse));
  EXPECT_EQ(NULL, DibDither24To8(grey, 8, 8)) << "no module palette yet";
  for (HGLOBAL h : {white, grey, g}) GlobalFree(h);
}

class EnhancementTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so a test that named a missing library does not pass it on.
  void TearDown() override { SetEnhancementLibraryName(NULL); }
};

HDIB Edge() { return Make(24, 16, 8, [](int x, int, int) { return x < 12 ? 60 : 180; }); }

TEST_F(EnhancementTest, LibraryPresentSharpensAndReduces)
{
  SetEnhancementLibraryName(NULL);
  HDIB d = Edge();
  EXPECT_EQ(0, DibSharpenEnhance(d, 1.0f, 0, 0)) << "both gates 0";
  EXPECT_EQ(60, At(d, 11, 5));
  EXPECT_NE(0, DibSharpenEnhance(d, 1.0f, 1, 0));
  // The step lies between columns 11 and 12; sharpening pushes the dark side below 60 and the
  // bright side above 180.
  EXPECT_LT(At(d, 11, 5), 60);
  EXPECT_GT(At(d, 12, 5), 180);
  EXPECT_EQ(60, At(d, 2, 5)) << "flat parts stay";
  GlobalFree(d);

  HDIB p = Make(24, 16, 8, [](int x, int, int) { return 100 + x; });
  EXPECT_NE(0, DibEnhancePreset(p, 0.0f, 0, 5, 1, 2, 3));
  EXPECT_EQ(0, At(p, 0, 3)) << "contrast stretched";
  EXPECT_EQ(255, At(p, 23, 3));
  GlobalFree(p);

  HDIB big = Make(40, 40, 8, [](int x, int, int) { return x < 20 ? 0 : 200; });
  HDIB t = DibCreate(20, 20, 8);
  EXPECT_NE(0, DibResampleExternal(big, t));
  EXPECT_EQ(0, At(t, 9, 4));
  EXPECT_EQ(200, At(t, 10, 4));
  GlobalFree(t);
  GlobalFree(big);
}

TEST_F(EnhancementTest, LibraryAbsentLeavesPicturesAndResizesItself)
{
  SetEnhancementLibraryName("QX_VaRoz_Absent.dll");
  HDIB d = Edge();
  std::vector<int> before;
  for (int x = 0; x < 24; ++x) before.push_back(At(d, x, 5));
  EXPECT_EQ(0, DibSharpenEnhance(d, 1.0f, 1, 1));
  EXPECT_EQ(0, DibEnhancePreset(d, 1.0f, 3, 5, 1, 2, 3));
  for (int x = 0; x < 24; ++x) EXPECT_EQ(before[x], At(d, x, 5));
  int method = GetResizeMethod();
  // With no library and method 0, DibResize must match DibResizeBicubic pixel for pixel. The
  // former method is put back below, as the setting outlives the test.
  SetResizeMethod(0);
  HDIB reduced = DibResize(d, 12, 8), expected = DibCreate(12, 8, 8);
  DibResizeBicubic(d, expected);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(At(expected, x, y), At(reduced, x, y)) << "the cubic resize serves";
  SetResizeMethod(method);
  for (HGLOBAL h : {d, reduced, expected}) GlobalFree(h);
}

}  // namespace
