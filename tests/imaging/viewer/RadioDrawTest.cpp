/* Drawing pictures into 24-bit DIB sections with their tone settings; the
 * gamma scroll scale; the level strip. */
#include <gtest/gtest.h>

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/core/RadioState.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <string>

namespace {

/* The drawings' target: a 24-bit DIB section. */
struct Target : Canvas {
  Target(int w, int h) : Canvas(w, h, 24) {}
};

/* An 8-bit grey picture of one level. */
HDIB Flat(int w, int h, uint8_t level)
{
  HDIB dib = DibCreate(w, h, 8);
  // The fill runs over stride times height, not width times height, so bytes that pad a row are
  // set as well. The caller owns the returned block and frees it with GlobalFree.
  memset(DibLockBits(dib), level, (size_t)DibStride(w, 8) * h);
  DibUnlock(dib);
  return dib;
}

using RadioDrawTest = RadioModuleTest;

/* The grey a level of the static band shows: itself on a true-colour
 * screen, the band's nearest entry (of 64) on an 8-bit one. */
COLORREF StaticGrey(int level)
{
  // Integer division at both steps: level 200 gives step 50 and 255 * 50 / 63 = 202, level 100
  // gives step 25 and 101. Multiplying before dividing by 63 keeps the result from collapsing to 0
  // or 255.
  int g = GetScreenBitsPixel() == 8 ? 255 * (level / 4) / 63 : level;
  return RGB(g, g, g);
}

// Draws a flat picture of level 64 once per setting and reads one pixel from the middle. The
// negative is expected at 255 - 64 = 191, and the pseudo-colour type and the pseudo flag on the
// static type must land on the same colour.
TEST_F(RadioDrawTest, ToneSettingsReadBack)
{
  if (GetScreenBitsPixel() == 8) GTEST_SKIP() << "true-colour screen only";
  HDIB dib = Flat(40, 30, 64);
  // Copied before the first drawing, so the comparison at the end covers header, colour table and
  // pixels after all five drawings.
  HGLOBAL before = CopyGlobalBlock(dib);
  struct { int type, contrast, brightness, flags, gamma; COLORREF colour; } cases[] = {
      {RADIO_PAL_STATIC, 0, 0, 0, 100, RGB(64, 64, 64)},
      {RADIO_PAL_STATIC, 0, 0, RADIO_FLAG_NEGATIVE, 100, RGB(191, 191, 191)},
      {RADIO_PAL_PSEUDO, 0, 0, 0, 100, RGB(253, 4, 64)},   /* pseudo-colour entry 64 */
      {RADIO_PAL_STATIC, 0, 0, RADIO_FLAG_PSEUDO, 100, RGB(253, 4, 64)},
  };
  for (auto c : cases) {
    Target t(40, 30);
    ASSERT_EQ(1, DrawRadioDib(t.dc(), c.type, c.contrast, c.brightness, c.flags, c.gamma, dib, 0, 0, 40, 30, 0, 0, 40, 30));
    EXPECT_EQ(c.colour, t.At(20, 15)) << "type " << c.type << " flags " << c.flags;
  }
  Target t(40, 30);
  ASSERT_EQ(1, DrawRadioDib(t.dc(), RADIO_PAL_STATIC, 0, 0, RADIO_FLAG_HIGH_CONTRAST, 100, dib, 0, 0, 40, 30, 0, 0, 40, 30));
  // No exact colour is pinned for high contrast, only that it leaves 64; that is why it stands
  // outside the table.
  EXPECT_NE(RGB(64, 64, 64), t.At(20, 15)) << "high contrast moves the level";
  EXPECT_EQ(GlobalSize(before), GlobalSize(dib));
  // memcmp reads GlobalSize(dib) bytes from both blocks, so the result means something only when
  // the sizes compared just above agree.
  EXPECT_EQ(0, memcmp(GlobalLock(before), GlobalLock(dib), GlobalSize(dib))) << "the caller's picture and its colour table stay";
  GlobalUnlock(before);
  GlobalUnlock(dib);
  GlobalFree(before);
  GlobalFree(dib);
}

// The picture holds just two levels, 100 and 120, so the distance between its halves measures the
// stretch directly: 20 when drawn plain, more than 20 with automatic contrast.
TEST_F(RadioDrawTest, AutoContrastStretchesTheHistogram)
{
  if (GetScreenBitsPixel() == 8) GTEST_SKIP() << "true-colour screen only";
  HDIB dib = Flat(40, 30, 100);
  uint8_t *bits = DibLockBits(dib);
  // The first 15 rows in memory are the lower half only when the rows run bottom-up. The spreads
  // below are compared through abs, so the checks hold for either row order.
  memset(bits, 120, (size_t)DibStride(40, 8) * 15);   /* the lower half brighter */
  DibUnlock(dib);
  Target plain(40, 30), stretched(40, 30);
  DrawRadioDib(plain.dc(), RADIO_PAL_STATIC, 0, 0, 0, 100, dib, 0, 0, 40, 30, 0, 0, 40, 30);
  DrawRadioDib(stretched.dc(), RADIO_PAL_STATIC, 0, 0, RADIO_FLAG_AUTO_CONTRAST, 100, dib, 0, 0, 40, 30, 0, 0, 40, 30);
  // The boundary lies after 15 of the 30 rows; rows 2 and 25 are well clear of it on either side.
  int plainSpread = GetRValue(plain.At(5, 25)) - GetRValue(plain.At(5, 2));
  int stretchedSpread = GetRValue(stretched.At(5, 25)) - GetRValue(stretched.At(5, 2));
  EXPECT_EQ(20, abs(plainSpread));
  EXPECT_GT(abs(stretchedSpread), abs(plainSpread));
  GlobalFree(dib);
}

TEST_F(RadioDrawTest, ShrinkKeepsProportionsAndColourTables)
{
  HDIB dib = Flat(200, 100, 200);
  Target t(100, 100);
  RECT all = {0, 0, 100, 100};
  // The canvas is blackened first so that the area the drawing leaves alone can be told from the
  // picture. 200 × 100 into 100 × 100 has ratios 2 and 1; the larger one rules, which gives 100 ×
  // 50, so row 10 is inside and row 80 is below it.
  FillRect(t.dc(), &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ASSERT_EQ(1, DrawRadioDibPlain(t.dc(), RADIO_PAL_STATIC, dib, 0, 0, 200, 100, 0, 0, 100, 100));
  EXPECT_EQ(StaticGrey(200), t.At(50, 10)) << "drawn 100 × 50";
  EXPECT_EQ(RGB(0, 0, 0), t.At(50, 80)) << "the proportions kept";
  GlobalFree(dib);
  uint8_t tone[256];
  RGBQUAD colours[256];
  WORD indexes[256];
  // An identity tone table, so the indexes checked next come from the type's band alone and not
  // from a tone change.
  for (int i = 0; i < 256; ++i) tone[i] = (uint8_t)i;
  // With 8-bit output types 0, 1 and 3 squeeze the 256 levels to 64 steps and add a base: 255 / 4
  // = 63 on base 0, 0 on base 64, and 128 / 4 = 32 on base 128 gives 160. Type 2 keeps the level
  // itself, 77.
  struct { int type, entry; WORD index; } pal[] = {{0, 255, 63}, {1, 0, 64}, {3, 128, 160}, {2, 77, 77}};
  for (auto p : pal) {
    BuildRadioColourTable(p.type, 0, tone, 1, colours, indexes);
    EXPECT_EQ(p.index, indexes[p.entry]) << "8-bit screen, type " << p.type;
  }
  // Contrast, brightness, negative and gamma are all given values that would shift entry 10, to
  // show that this type takes none of them with 8-bit output.
  BuildRadioToneTable(RADIO_PAL_IDENTITY, 50, 50, RADIO_FLAG_NEGATIVE, 300, NULL, 1, tone);
  EXPECT_EQ(10, tone[10]) << "type 2 on an 8-bit screen: identity";
  BuildRadioToneTable(RADIO_PAL_GREY, 0, 0, RADIO_FLAG_NEGATIVE, 100, NULL, 1, tone);
  EXPECT_EQ(10, tone[10]) << "the animated band ignores the negative flag on an 8-bit screen";
  // The same settings with the 8-bit argument at 0: now the table itself carries the negative, 255
  // - 10 = 245.
  BuildRadioToneTable(RADIO_PAL_GREY, 0, 0, RADIO_FLAG_NEGATIVE, 100, NULL, 0, tone);
  EXPECT_EQ(245, tone[10]);
}

TEST_F(RadioDrawTest, DestinationKeepsProportionsWhenTheRatiosDiffer)
{
  /* drawn at the destination's top left; black where the drawing stops */
  struct { int sw, sh, dw, dh, drawnW, drawnH; } cases[] = {
      {600, 400, 300, 300, 300, 200},   /* rx 2, ry 1.33: the height follows */
      {600, 400, 300, 190, 300, 190},   /* ⌊2·2.1⌋ = ⌊2·2⌋: as asked */
      {400, 600, 300, 300, 200, 300},   /* ry 2 > rx: the width follows */
      {3, 3, 30, 30, 30, 30},           /* tiny: copied straight to the size */
      {40, 30, 80, 60, 80, 60},         /* enlarged */
  };
  // Each drawing starts at (10, 10). For 600 × 400 into 300 × 300 the doubled ratios round down to
  // 4 and 2, so they differ and the height becomes 400 / 2 = 200. Into 300 × 190 both give 4, and
  // the requested size is used although the ratios are not quite equal.
  for (auto c : cases) {
    HDIB dib = Flat(c.sw, c.sh, 200);
    // The widest drawing ends at 10 + 300 = 310, so the canvas of 320 still has pixels beyond the
    // right and bottom edges to probe.
    Target t(320, 320);
    RECT all = {0, 0, 320, 320};
    FillRect(t.dc(), &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ASSERT_EQ(1, DrawRadioDibPlain(t.dc(), RADIO_PAL_STATIC, dib, 0, 0, c.sw, c.sh, 10, 10, c.dw, c.dh));
    std::string what = std::to_string(c.sw) + "x" + std::to_string(c.sh) + " into " + std::to_string(c.dw) + "x" + std::to_string(c.dh);
    // Three probes pin the drawn size to the pixel: the last pixel inside the far corner is
    // painted, while the first one past the right edge and the first one past the bottom edge are
    // still black.
    EXPECT_NE(RGB(0, 0, 0), t.At(10 + c.drawnW - 1, 10 + c.drawnH - 1)) << what;
    EXPECT_EQ(RGB(0, 0, 0), t.At(10 + c.drawnW, 10 + c.drawnH / 2)) << what;
    EXPECT_EQ(RGB(0, 0, 0), t.At(10 + c.drawnW / 2, 10 + c.drawnH)) << what;
    GlobalFree(dib);
  }
}

TEST_F(RadioDrawTest, RepaintsFollowThePicturesContent)
{
  /* a shrink resamples; the repaint of the same content draws what was kept,
   * a picture changed in place (a filter) is resampled again */
  HDIB dib = Flat(200, 150, 100);
  // The rows depend on their order. Rows 2 and 4 repeat the paint before them, row 3 changes only
  // the content, and row 5 changes content and source rectangle together, with a source as large
  // as the destination and so no shrink.
  struct { int level, sx, sy, sw, sh; } paints[] = {
      {100, 0, 0, 200, 150}, {100, 0, 0, 200, 150}, {180, 0, 0, 200, 150}, {180, 0, 0, 200, 150}, {60, 0, 0, 100, 75}};
  for (auto p : paints) {
    uint8_t *bits = DibLockBits(dib);
    // The bits are rewritten only when the level changes, so a repeated paint meets an untouched
    // block. The handle is the same throughout; a result kept by handle and size alone would still
    // show 100 where row 3 expects 180.
    if (bits[0] != p.level) memset(bits, p.level, (size_t)DibStride(200, 8) * 150);
    DibUnlock(dib);
    Target t(100, 75);
    ASSERT_EQ(1, DrawRadioDibPlain(t.dc(), RADIO_PAL_STATIC, dib, p.sx, p.sy, p.sw, p.sh, 0, 0, 100, 75));
    EXPECT_EQ(StaticGrey(p.level), t.At(50, 40)) << "level " << p.level << " from " << p.sw << " × " << p.sh;
  }
  // With the kept drawings dropped, the next paint has to come from the picture itself, which
  // still holds level 60 from the last row of the table.
  ClearRadioDrawCache();
  Target t(100, 75);
  ASSERT_EQ(1, DrawRadioDibPlain(t.dc(), RADIO_PAL_STATIC, dib, 0, 0, 200, 150, 0, 0, 100, 75));
  EXPECT_EQ(StaticGrey(60), t.At(50, 40));
  GlobalFree(dib);
}

/* On a 256-colour screen (Xvfb at depth 8) pictures are drawn as indexes
 * into the module palette's bands, and a tone change of the animated band
 * reaches the screen through the palette, the picture untouched. */
TEST_F(RadioDrawTest, EightBitScreenDrawsThroughThePaletteBands)
{
  if (GetScreenBitsPixel() != 8) GTEST_SKIP() << "256-colour screen only";
  HDIB dib = Flat(40, 30, 100);
  HGLOBAL before = CopyGlobalBlock(dib);
  // Level 100 falls on step 100 / 4 = 25, and grey step 25 shows as 255 * 25 / 63 = 101. The
  // identity type uses 100 directly as a palette index and, like the grey type, shows no effect of
  // the negative flag passed to the drawing.
  struct { int type, flags; COLORREF colour; const char *what; } cases[] = {
      {RADIO_PAL_STATIC, 0, RGB(101, 101, 101), "band D entry 25"},
      {RADIO_PAL_GREY, RADIO_FLAG_NEGATIVE, RGB(101, 101, 101), "band A; its negative is the palette's business"},
      {RADIO_PAL_PSEUDO, 0, RGB(204, 153, 0), "band B entry 25"},
      {RADIO_PAL_IDENTITY, RADIO_FLAG_NEGATIVE, RGB(124, 221, 68), "palette entry 100 itself"},
  };
  for (auto c : cases) {
    Target t(40, 30);
    ASSERT_EQ(1, DrawRadioDib(t.dc(), c.type, 0, 0, c.flags, 100, dib, 0, 0, 40, 30, 0, 0, 40, 30));
    EXPECT_EQ(c.colour, t.At(20, 15)) << c.what;
  }
  // The negative goes into the palette here, while the drawing after it is given flags 0, so the
  // inversion can only come through the palette: step 25 shows step 63 - 25 = 38, and 255 * 38 /
  // 63 = 153.
  ApplyTonePalette(NULL, RADIO_FLAG_NEGATIVE, 0, 0, 100);
  Target t(40, 30);
  ASSERT_EQ(1, DrawRadioDib(t.dc(), RADIO_PAL_GREY, 0, 0, 0, 100, dib, 0, 0, 40, 30, 0, 0, 40, 30));
  EXPECT_EQ(RGB(153, 153, 153), t.At(20, 15)) << "entry 25 animated to the negative (band A entry 38)";
  EXPECT_EQ(0, memcmp(GlobalLock(before), GlobalLock(dib), GlobalSize(dib))) << "the picture stays as it is";
  GlobalUnlock(before);
  GlobalUnlock(dib);
  GlobalFree(before);
  GlobalFree(dib);
}

TEST(RadioGamma, ScrollPositions)
{
  // Positions at or below 0 give the neutral 100, and those beyond 193 stay at 785. The scale is
  // not linear: 100 and 102 stand for themselves, whereas 192 already means 771.
  struct { int position, gamma; } cases[] = {{-3, 100}, {0, 100}, {1, 1}, {100, 100}, {102, 102}, {192, 771}, {193, 785}, {400, 785}};
  for (auto c : cases) EXPECT_EQ(c.gamma, GammaFromScrollPos(c.position)) << c.position;
  EXPECT_EQ(100, ScrollPosFromGamma(100));
  EXPECT_EQ(193, ScrollPosFromGamma(785));
  EXPECT_EQ(1, ScrollPosFromGamma(1));
  // A gamma that no position produces falls back to position 100, the neutral one, and not to a
  // neighbour.
  EXPECT_EQ(100, ScrollPosFromGamma(105)) << "no position has it";
}

TEST(RadioStrip, LevelStrip)
{
  Target t(256, 8);
  // Level 0 draws no strip and answers 0.
  EXPECT_EQ(0, DrawToneStrip(t.dc(), 0, 0, 0, 256, 8));
  ASSERT_EQ(1, DrawToneStrip(t.dc(), 128, 0, 0, 256, 8));
  EXPECT_EQ(LevelStripColour(0), t.At(0, 4));
  EXPECT_EQ(LevelStripColour(255), t.At(255, 4));
  // The marker sits at half the strip's width and covers row 4 but not row 0, where the strip's
  // own colour shows at the same x.
  EXPECT_EQ(RGB(255, 255, 128), t.At(128, 4)) << "the marker at the middle";
  EXPECT_EQ(LevelStripColour(128), t.At(128, 0));
  Target u(256, 8);
  DrawToneStrip(u.dc(), 200, 0, 0, 256, 8);
  // Level 128 leaves the strip unshifted; level 200 shifts it by 200 - 128 = 72, so x = 0 shows
  // colour 72. At x = 200 the sum would be 272 and is held at 255.
  EXPECT_EQ(LevelStripColour(72), u.At(0, 4)) << "shifted by the level";
  EXPECT_EQ(LevelStripColour(255), u.At(200, 4));
  uint8_t px[6] = {1, 2, 3, 4, 5, 6};
  // Two pixels in one row: {1, 2, 3, 4, 5, 6} becomes {3, 2, 1, 6, 5, 4}. The first and the last
  // byte are checked, which shows that both pixels were swapped.
  SwapRedBlue(px, 2, 1);
  EXPECT_EQ(3, px[0]);
  EXPECT_EQ(4, px[5]);
}

}  // namespace

namespace {

/* One X-ray drawn plain, negative, high-contrast, automatic-contrast and in
 * pseudo-colour side by side, kept as radio-five-ways.bmp beside the tests
 * for a look. */
TEST_F(RadioDrawTest, FiveWaysPicture)
{
  if (GetScreenBitsPixel() == 8) GTEST_SKIP() << "true-colour screen only";
  const int w = 160, h = 120;
  HDIB dib = DibCreate(w, h, 8);
  uint8_t *bits = DibLockBits(dib);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = x - w / 2, dy = y - h / 2;
      // An ellipse around the centre with half-axes of 80 across and 40 down, since dx² / 4 + dy²
      // stays below 40².
      int tooth = dx * dx / 4 + dy * dy < 1600 ? 120 : 0;
      // The ramp adds 0 to 39 from left to right and the ellipse adds 60, so levels run from 60 to
      // 159 and fit a byte without wrapping.
      bits[y * DibStride(w, 8) + x] = (uint8_t)(60 + tooth / 2 + x / 4);
    }
  DibUnlock(dib);
  Target t(5 * w, h);
  const int flags[5] = {0, RADIO_FLAG_NEGATIVE, RADIO_FLAG_HIGH_CONTRAST, RADIO_FLAG_AUTO_CONTRAST, RADIO_FLAG_PSEUDO};
  for (int i = 0; i < 5; ++i) ASSERT_EQ(1, DrawRadioDib(t.dc(), RADIO_PAL_STATIC, 0, 0, flags[i], 100, dib, 0, 0, w, h, i * w, 0, w, h));
  // The middle of the first picture has level 60 + 60 + 80 / 4 = 140, whose negative is 115, so
  // the two panels must differ there.
  EXPECT_NE(t.At(80, 60), t.At(w + 80, 60));
  EXPECT_NE(GetRValue(t.At(4 * w + 80, 60)), GetBValue(t.At(4 * w + 80, 60))) << "pseudo-colour is not grey";
  // LR_CREATEDIBSECTION makes the copy a DIB section, so GetObject can fill a DIBSECTION with its
  // header and a pointer to its pixels. The canvas keeps its own bitmap selected.
  HBITMAP copy = (HBITMAP)CopyImage(GetCurrentObject(t.dc(), OBJ_BITMAP), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  DIBSECTION ds;
  ASSERT_TRUE(GetObjectA(copy, sizeof ds, &ds));
  std::string path = BinDir() + "radio-five-ways.bmp";
  FILE *f = fopen(path.c_str(), "wb");
  // The picture is only for looking at; if the file cannot be opened, the test goes on without
  // failing.
  if (f) {
    BITMAPINFOHEADER bi = ds.dsBmih;
    // A negative height declares the rows as stored top first. Taking abs before the sign makes it
    // negative whichever sign the copy's header has.
    bi.biHeight = -abs(bi.biHeight);
    // biSizeImage may be 0 for uncompressed bitmaps. The fallback rounds each row up to four
    // bytes: 5 * 160 * 3 = 2400 is already a multiple, times 120 rows makes 288000.
    DWORD size = ds.dsBmih.biSizeImage ? ds.dsBmih.biSizeImage : (DWORD)(((5 * w * 3 + 3) & ~3) * h);
    BITMAPFILEHEADER fh = {0x4D42, (DWORD)(sizeof fh + sizeof bi + size), 0, 0, (DWORD)(sizeof fh + sizeof bi)};
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&bi, sizeof bi, 1, f);
    fwrite(ds.dsBm.bmBits, size, 1, f);
    fclose(f);
  }
  DeleteObject(copy);
  GlobalFree(dib);
}

}  // namespace
