/* The print layouts: their geometry as tables (a page of 254 dpi, so that
 * pixels are tenths of a millimetre, unless a case says otherwise), the
 * driver settings' keys, and dialog 772 on the tests' printer ("PDF"),
 * answered by the dialog script. */
#include <gtest/gtest.h>

#include "C/frame/Langue.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/store/PrintLayoutGeometry.h"
#include "C/imaging/store/RadioPrint.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"
#include "tests/support/ScriptedTest.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the page size in tenths of a millimetre and hands SetPageMetrics device pixels, so 2000 at
// 300 dpi becomes 2000 * 300 / 254 = 2362 pixels, truncated. Everything SetPageMetrics does not
// fill stays zero, and the cases build on that: a zero area counts as a first use, and a zero
// extent leaves the area's proportions alone.
PrintPageSetup Page(int width, int height, int dpiX = 254, int dpiY = 254)
{
  PrintPageSetup p = {};
  SetPageMetrics(p, width * dpiX / 254, height * dpiY / 254, dpiX, dpiY);
  return p;
}

// Gives the first count tiles the same image size at the origin. Before a layout runs, tileRects
// carry only sizes, and SetLayoutExtent adds those up; tiles past count stay empty.
void Tiles(PrintPageSetup &p, int count, int w, int h)
{
  p.imageCount = count;
  for (int i = 0; i < count; i++) p.tileRects[i] = RECT{0, 0, w, h};
}

// Rectangles are compared as text so that a failure prints all four edges at once. The casts make
// the arguments match %ld whatever type LONG has on the platform.
std::string Text(const RECT &r)
{
  char s[64];
  snprintf(s, sizeof s, "(%ld, %ld)-(%ld, %ld)", (long)r.left, (long)r.top, (long)r.right, (long)r.bottom);
  return s;
}

}  // namespace

// The calls follow the order the geometry needs: page metrics, tiles, extent, default area, then
// the clamp. The extent gives the proportions: a width of 680 yields 680 * 800 / 600 = 906 for the
// image, plus 64 for the header, so 970 in height. Centring then gives left = (2000 - 680) / 2 =
// 660 and top = (2800 - 970) / 2 = 915.
TEST(PrintLayoutGeometry, AFirstUseCentresTheDefaultAreaAndKeepsItOnThePage)
{
  PrintPageSetup p = Page(2000, 2800);
  EXPECT_EQ(2000, p.pageWidth);
  EXPECT_EQ(2800, p.pageHeight);
  EXPECT_EQ(32, p.lineHeight);        /* MulDiv(9, 254, 72) */
  EXPECT_EQ(64, p.headerAllowance);   /* two lines */
  Tiles(p, 1, 600, 800);
  SetLayoutExtent(p, PRINT_LAYOUT_SINGLE, RECT{0, 0, 600, 800});
  DefaultPrintArea(p, false);
  ClampPrintArea(p, PRINT_LAYOUT_SINGLE, false);
  EXPECT_EQ(680, p.areaWidth);
  EXPECT_EQ(680 * 800 / 600 + 64, p.areaHeight);
  EXPECT_EQ(660, p.areaLeft);
  EXPECT_EQ((2800 - p.areaHeight) / 2, p.areaTop);

  /* A landscape page starts from the height; a scan has no header allowance. */
  PrintPageSetup l = Page(2800, 2000);
  Tiles(l, 1, 600, 800);
  SetLayoutExtent(l, PRINT_LAYOUT_SINGLE, RECT{0, 0, 600, 800});
  DefaultPrintArea(l, false);
  EXPECT_EQ(1020, l.areaHeight);
  // The header allowance is taken off the height before the width is derived: (1020 - 64) * 600 /
  // 800 = 717. Scaling the full 1020 would give an image too tall for the space below the header.
  EXPECT_EQ((1020 - 64) * 600 / 800, l.areaWidth);
  PrintPageSetup s = Page(2000, 2800);
  SetLayoutExtent(s, PRINT_LAYOUT_SCAN, RECT{0, 0, 600, 800});
  DefaultPrintArea(s, true);
  EXPECT_EQ(906, s.areaHeight);

  /* A stored area is kept, then clamped to the page. */
  PrintPageSetup b = Page(2000, 2800);
  Tiles(b, 4, 400, 300);
  SetLayoutExtent(b, PRINT_LAYOUT_BITEWING, RECT{0, 0, 400, 300});
  // Two columns of 400 and two rows of 300 plus one unit between them give 801 x 601.
  EXPECT_EQ(801, b.extentWidth);
  EXPECT_EQ(601, b.extentHeight);
  // A width that is already set marks the area as stored, so DefaultPrintArea must leave it alone.
  // Moving the left edge to 900 leaves 2000 - 900 = 1100 of the page, and the clamp derives the
  // height again from the new width: 601 * 1100 / 801 + 64 = 889.
  b.areaLeft = 100, b.areaTop = 200, b.areaWidth = 1500, b.areaHeight = 1100;
  DefaultPrintArea(b, false);
  EXPECT_EQ(1500, b.areaWidth);
  b.areaLeft = 900;
  ClampPrintArea(b, PRINT_LAYOUT_BITEWING, false);
  EXPECT_EQ(1100, b.areaWidth) << "cut to the page's right edge";
  EXPECT_EQ(601 * 1100 / 801 + 64, b.areaHeight);
}

TEST(PrintLayoutGeometry, ExtentsAndTileSizesFollowTheLayout)
{
  // Each extent is the sum of the tiles plus the layout's gaps. The comparisons have none, and the
  // bitewing has one unit each way. The status grids have one unit per column and row: 6 * 100 + 6
  // = 606 for twelve tiles, 8 * 100 + 8 = 808 for twenty, and 4 * 150 + 4 = 604 in height for
  // both. The pentagon spans three tiles and two gaps of 3: 3 * 100 + 6 = 306 and 3 * 80 + 6 =
  // 246.
  struct Case {
    PrintLayout layout;
    int count, w, h, extentWidth, extentHeight;
  } cases[] = {
    {PRINT_LAYOUT_COMPARE, 2, 300, 200, 600, 200},
    {PRINT_LAYOUT_COMPARE_STACKED, 2, 300, 200, 300, 400},
    {PRINT_LAYOUT_BITEWING, 4, 300, 200, 601, 401},
    {PRINT_LAYOUT_STATUS12, 12, 100, 150, 606, 604},
    {PRINT_LAYOUT_STATUS20, 20, 100, 150, 808, 604},
    {PRINT_LAYOUT_PENTAGON, 5, 100, 80, 306, 246},
  };
  for (const Case &c : cases) {
    PrintPageSetup p = Page(2000, 2800);
    Tiles(p, c.count, c.w, c.h);
    SetLayoutExtent(p, c.layout, RECT{0, 0, c.w, c.h});
    EXPECT_EQ(c.extentWidth, p.extentWidth) << c.layout;
    EXPECT_EQ(c.extentHeight, p.extentHeight) << c.layout;
  }

  PrintPageSetup s = Page(2000, 2800);
  Tiles(s, 20, 100, 150);
  s.areaWidth = 1600, s.areaHeight = 1200;   /* no extent: the area as it is */
  ClampPrintArea(s, PRINT_LAYOUT_STATUS20, false);
  // Eight columns share 1600 and four rows share 1200, and each tile gives up one unit: 1600 / 8 -
  // 1 = 199 and 1200 / 4 - 1 = 299. The header allowance is not taken off here.
  EXPECT_EQ(199, s.tileSizes[7].cx);
  EXPECT_EQ(299, s.tileSizes[7].cy);

  /* The side-by-side pair splits the width by the tiles' widths. */
  PrintPageSetup c = Page(2000, 2800);
  // The tiles are set by hand because their widths must differ. The extent becomes 300 + 100 = 400
  // wide, so an area of 800 doubles both tiles: widths 600 and 200, and a common height of 400.
  c.imageCount = 2;
  c.tileRects[0] = RECT{0, 0, 300, 200};
  c.tileRects[1] = RECT{0, 0, 100, 200};
  SetLayoutExtent(c, PRINT_LAYOUT_COMPARE, RECT{0, 0, 300, 200});
  c.areaWidth = 800;
  ClampPrintArea(c, PRINT_LAYOUT_COMPARE, false);
  EXPECT_EQ(600, c.tileSizes[0].cx);
  EXPECT_EQ(200, c.tileSizes[1].cx);
  EXPECT_EQ(400, c.tileSizes[0].cy);
  EXPECT_EQ(400, c.tileSizes[1].cy);
}

TEST(PrintLayoutGeometry, TheHospitalFormKeepsTheAreaInItsFrame)
{
  PrintPageSetup p = Page(2000, 2400);
  Tiles(p, 1, 1000, 1000);
  SetLayoutExtent(p, PRINT_LAYOUT_SINGLE, RECT{0, 0, 1000, 1000});
  SliderRange size = SizeSliderRange(p, true);
  EXPECT_EQ(100, size.low);
  EXPECT_EQ(1800, size.high) << "three quarters of the page's height";
  EXPECT_EQ(2000, SizeSliderRange(p, false).high);
  // Two limits compete. The frame's right edge, 8 * 2000 / 9 = 1777, would allow a width of 1477,
  // while its bottom, 1800, leaves 1800 - 720 = 1080 in height. The image is square, so the height
  // less the header wins and the width becomes 1016.
  p.areaLeft = 300, p.areaTop = 720, p.areaWidth = 1900;
  ClampPrintArea(p, PRINT_LAYOUT_SINGLE, true);
  EXPECT_LE(p.areaTop + p.areaHeight, 1800);
  EXPECT_LE(p.areaLeft + p.areaWidth, 8 * 2000 / 9);
  EXPECT_EQ(1080 - 64, p.areaWidth);

  // The slider ranges subtract the current area size, so they have to be computed again whenever
  // that size changes. Here left runs from 2000 / 9 = 222 to 1777 - 500 = 1277, and top from 720
  // to 1800 - 564 = 1236.
  p.areaWidth = 500, p.areaHeight = 564;
  SliderRange left = LeftSliderRange(p, true), top = TopSliderRange(p, true);
  EXPECT_EQ(222, left.low);
  EXPECT_EQ(8 * 2000 / 9 - 500, left.high);
  EXPECT_EQ(720, top.low);
  EXPECT_EQ(1800 - 564, top.high);
  MoveLeftSlider(p, PRINT_LAYOUT_SINGLE, true, 10);
  EXPECT_EQ(222, p.areaLeft) << "raised to the frame's left";
  /* A frame too small for the area: the plain page range. */
  p.areaWidth = 1900;
  EXPECT_EQ(0, LeftSliderRange(p, true).low);
}

TEST(PrintLayoutGeometry, ScrollCodesStopAtBothEnds)
{
  // A line step is 10, and a page step is 400 within this range. Steps are cut to the range, as
  // 105 - 10 gives 100, but a thumb position is returned as it comes: 42 stays 42 although the
  // range starts at 100. TB_ENDTRACK keeps the value and ignores the thumb.
  SliderRange r = {100, 2000};
  struct Case {
    int code, value, thumb, expected;
  } cases[] = {
    {TB_LINEUP, 500, 0, 490},        {TB_LINEDOWN, 500, 0, 510},     {TB_LINEUP, 105, 0, 100},
    {TB_LINEDOWN, 1995, 0, 2000},    {TB_PAGEUP, 500, 0, 100},       {TB_PAGEDOWN, 500, 0, 900},
    {TB_PAGEDOWN, 1800, 0, 2000},    {TB_TOP, 500, 0, 100},          {TB_BOTTOM, 500, 0, 2000},
    {TB_THUMBTRACK, 500, 777, 777},  {TB_THUMBPOSITION, 500, 42, 42}, {TB_ENDTRACK, 500, 42, 500},
  };
  for (const Case &c : cases) EXPECT_EQ(c.expected, ScrollSliderValue(c.code, c.value, c.thumb, r)) << c.code << " " << c.value;
}

TEST(PrintLayoutGeometry, OkRectanglesOfEveryLayout)
{
  /* 300 dpi: the area (254, 508) 508 x 381 tenths is (300, 600)-(900, 1050). */
  auto page = [](PrintLayout layout, int count, int w, int h) {
    PrintPageSetup p = Page(2000, 2800, 300, 300);
    Tiles(p, count, w, h);
    SetLayoutExtent(p, layout, RECT{0, 0, w, h});
    p.areaLeft = 254, p.areaTop = 508, p.areaWidth = 508, p.areaHeight = 381;
    return p;
  };
  RECT area, t[PRINT_TILES];

  PrintPageSetup single = page(PRINT_LAYOUT_SINGLE, 1, 4, 3);
  // Without a header the 4 x 3 image fits the area exactly: 508 * 3 / 4 = 381. The clamp therefore
  // changes nothing, and the expected pixels can be written out as constants.
  single.headerAllowance = 0;
  ClampPrintArea(single, PRINT_LAYOUT_SINGLE, false);
  LayoutTileRects(single, PRINT_LAYOUT_SINGLE, PrinterScale(single), &area, t);
  EXPECT_EQ("(300, 600)-(900, 1050)", Text(area));
  EXPECT_EQ(Text(area), Text(t[0]));

  PrintPageSetup side = page(PRINT_LAYOUT_COMPARE, 2, 2, 3);
  side.headerAllowance = 0;
  ClampPrintArea(side, PRINT_LAYOUT_COMPARE, false);
  LayoutTileRects(side, PRINT_LAYOUT_COMPARE, PrinterScale(side), &area, t);
  // Rectangles are drawn with their right and bottom edges included, so neighbouring tiles differ
  // by one pixel instead of sharing an edge.
  EXPECT_EQ(t[0].right + 1, t[1].left);
  EXPECT_EQ(t[0].top, t[1].top);
  EXPECT_EQ(300, t[0].left);
  PrintPageSetup stacked = page(PRINT_LAYOUT_COMPARE_STACKED, 2, 4, 1);
  ClampPrintArea(stacked, PRINT_LAYOUT_COMPARE_STACKED, false);
  LayoutTileRects(stacked, PRINT_LAYOUT_COMPARE_STACKED, PrinterScale(stacked), &area, t);
  EXPECT_EQ(t[0].bottom + 1, t[1].top);
  EXPECT_EQ(t[0].left, t[1].left);

  PrintPageSetup bite = page(PRINT_LAYOUT_BITEWING, 4, 300, 200);
  ClampPrintArea(bite, PRINT_LAYOUT_BITEWING, false);
  LayoutTileRects(bite, PRINT_LAYOUT_BITEWING, PrinterScale(bite), &area, t);
  EXPECT_EQ(t[0].right, t[2].right) << "the left column ends at the centre";
  EXPECT_EQ(t[0].right + 1, t[1].left);
  EXPECT_EQ(t[0].bottom, t[1].bottom);
  EXPECT_EQ(t[0].bottom + 1, t[2].top);
  EXPECT_EQ(t[1].left, t[3].left);
  EXPECT_EQ(t[2].top, t[3].top);

  /* Status grids: tile 2 of the 12 is in the upper row, third column. */
  PrintPageSetup s12 = page(PRINT_LAYOUT_STATUS12, 12, 100, 150);
  ClampPrintArea(s12, PRINT_LAYOUT_STATUS12, false);
  LayoutTileRects(s12, PRINT_LAYOUT_STATUS12, PrinterScale(s12), &area, t);
  // Tile sizes are kept in tenths and truncated to pixels once, before they are multiplied by the
  // column or row. Scaling the product instead could differ by a pixel. The numbering does not run
  // from the top row: tile 2 lies in the first row, tile 0 in the second, tile 6 in the third and
  // tile 9 in the fourth.
  int tw = s12.tileSizes[0].cx * 300 / 254, th = s12.tileSizes[0].cy * 300 / 254;
  EXPECT_EQ(area.left + 1 + 2 * tw, t[2].left);
  EXPECT_EQ(area.top, t[2].top);
  EXPECT_EQ(area.top + th, t[0].top);
  EXPECT_EQ(area.top + 2 * th + 1, t[6].top);
  EXPECT_EQ(area.top + 3 * th + 1, t[9].top);
  EXPECT_EQ(area.left + 1 + 5 * tw, t[11].left);

  PrintPageSetup s20 = page(PRINT_LAYOUT_STATUS20, 20, 100, 150);
  ClampPrintArea(s20, PRINT_LAYOUT_STATUS20, false);
  LayoutTileRects(s20, PRINT_LAYOUT_STATUS20, PrinterScale(s20), &area, t);
  tw = s20.tileSizes[0].cx * 300 / 254;
  EXPECT_EQ(area.left + 1 + 7 * tw, t[19].left);
  EXPECT_EQ(area.left + 1 + 5 * tw, t[16].left);
  // The arrangement is changed without a new clamp, because LayoutTileRects works from the tile
  // sizes already computed. In this arrangement lying and upright tiles are mixed, so the shorter
  // and longer sides are sorted out first, whichever of width and height is larger.
  s20.statusArrangement = 2;
  LayoutTileRects(s20, PRINT_LAYOUT_STATUS20, PrinterScale(s20), &area, t);
  th = s20.tileSizes[0].cy * 300 / 254;
  int sm = tw < th ? tw : th, big = tw < th ? th : tw;
  EXPECT_EQ(area.left + 1, t[1].left);
  EXPECT_EQ(sm - 1, t[1].bottom - t[1].top) << "lying tiles are s high";
  EXPECT_EQ(big - 1, t[0].bottom - t[0].top) << "upright tiles are b high";
  EXPECT_EQ(t[9].right, t[8].right) << "the right column ends with the top row";

  /* Free status: offsets scaled by the area, vertically by dpiY. */
  PrintPageSetup f = Page(2000, 2800, 300, 600);
  f.imageCount = 2;
  f.tileRects[0] = RECT{0, 0, 100, 50};
  f.tileRects[1] = RECT{0, 0, 100, 50};
  // An area of 800 over a free extent of 400 doubles everything, so the offset (200, 100) becomes
  // (400, 200) tenths. At 300 dpi across, the left edge is 300 + 1 + 472 = 773; at 600 dpi down,
  // the top is 600 + 472 = 1072. The different resolutions would expose a mix-up of the two axes.
  f.freeExtentWidth = 400, f.freeExtentHeight = 200;
  f.freeOffsets[1] = POINT{200, 100};
  SetLayoutExtent(f, PRINT_LAYOUT_FREE, RECT{0, 0, 1, 1});
  f.areaLeft = 254, f.areaTop = 254, f.areaWidth = 800;
  ClampPrintArea(f, PRINT_LAYOUT_FREE, false);
  LayoutTileRects(f, PRINT_LAYOUT_FREE, PrinterScale(f), &area, t);
  EXPECT_EQ(300 + 1 + 400 * 300 / 254, t[1].left);
  EXPECT_EQ(600 + 200 * 600 / 254, t[1].top) << "vertically with the vertical resolution";
  EXPECT_EQ(200 * 300 / 254 - 1, t[1].right - t[1].left);

  /* Pentagon: a cross with 3-pixel gaps. */
  PrintPageSetup pg = page(PRINT_LAYOUT_PENTAGON, 5, 100, 80);
  ClampPrintArea(pg, PRINT_LAYOUT_PENTAGON, false);
  LayoutTileRects(pg, PRINT_LAYOUT_PENTAGON, PrinterScale(pg), &area, t);
  // Tile 1 is the centre of the cross, with 0 above, 2 below, 3 to the left and 4 to the right.
  EXPECT_EQ(t[3].right + 3, t[0].left);
  EXPECT_EQ(t[0].bottom + 3, t[1].top);
  EXPECT_EQ(t[1].bottom + 3, t[2].top);
  EXPECT_EQ(t[1].right + 3, t[4].left);
  EXPECT_EQ(t[1].top, t[3].top);
  // FitTileToImage shrinks the rectangle in place to the image's proportions and centres it on the
  // side with room to spare: a square image in 200 x 100 keeps the height and leaves 50 on the
  // left and right.
  RECT wide = {0, 0, 200, 100};
  FitTileToImage(wide, 100, 100);
  EXPECT_EQ("(50, 0)-(150, 100)", Text(wide));
  RECT tall = {0, 0, 100, 200};
  FitTileToImage(tall, 100, 100);
  EXPECT_EQ("(0, 50)-(100, 150)", Text(tall));
}

TEST(PrintLayoutGeometry, ADevModeIsStoredWithoutItsTrailingZerosAndComesBackWhole)
{
  TestInstallation inst("print-layout-devmode");
  std::vector<uint8_t> mode(1200, 0);
  // The last patterned byte, 899, is not zero, so the stored part ends exactly there. The pattern
  // also yields zeros inside the data, the first at byte 73 (73 * 7 + 1 = 512), and those must
  // survive.
  for (int i = 0; i < 900; i++) mode[i] = (uint8_t)(i * 7 + 1);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1200);
  memcpy(GlobalLock(block), mode.data(), 1200);
  GlobalUnlock(block);
  SavePrinterDevMode(block, 1200, "RVG");
  GlobalFree(block);
  char value[128] = "";
  // Key 00 holds the full size in decimal, which lets the loader restore the dropped zeros. The
  // following keys hold 40 bytes each as two characters per byte, so key 23 starts at byte 22 * 40
  // = 880 and carries the last 20 bytes as 40 characters.
  ASSERT_EQ(1, ReadProfileString("RVG", "32ImpConfig00", value, sizeof value));
  EXPECT_STREQ("1200", value);
  ASSERT_EQ(1, ReadProfileString("RVG", "32ImpConfig23", value, sizeof value));
  EXPECT_EQ(40u, strlen(value)) << "bytes 880-899";
  EXPECT_EQ(0, ReadProfileString("RVG", "32ImpConfig24", value, sizeof value)) << "the zeros are not stored";
  int size = 0;
  HGLOBAL back = LoadPrinterDevMode("RVG", &size);
  ASSERT_TRUE(back != NULL);
  EXPECT_EQ(1200, size);
  EXPECT_EQ(0, memcmp(GlobalLock(back), mode.data(), 1200));
  GlobalUnlock(back);
  GlobalFree(back);

  /* A block whose driver part reaches past its size is not handed on. */
  DEVMODEA dm = {};
  dm.dmSize = sizeof dm;
  dm.dmDriverExtra = 0;
  EXPECT_TRUE(DevModeHoldsTogether(&dm, sizeof dm));
  // The structure's size plus the driver's extra bytes must fit in the block: 4000 extra bytes do
  // not fit in a block of sizeof dm. The call with 10 covers a block too short for the structure
  // itself.
  dm.dmDriverExtra = 4000;
  EXPECT_FALSE(DevModeHoldsTogether(&dm, sizeof dm));
  EXPECT_FALSE(DevModeHoldsTogether(&dm, 10));
}

/* ---- Dialog 772 on the tests' printer ---- */

namespace {

const char kPrinter[] = "PDF, CUPS:PDF";

// The dialogs work on module-wide state, so SetUp resets it and clears the page and display mode;
// otherwise an area left by one case would pass for a stored one in the next. TearDown undoes the
// steps in reverse, with the base class last.
class PrintLayoutDialogTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    inst_.reset(new TestInstallation("print-layout"));
    ResetRadioModuleState();
    state_ = GetRadioModuleState();
    ASSERT_TRUE(state_ != NULL);
    state_->printPage = PrintPageSetup();
    state_->displayMode = 0;
    SetLangueCache("FRA");
  }
  void TearDown() override
  {
    SetLangueCache(NULL);
    inst_.reset();
    ScriptedTest::TearDown();
  }
  // Answers a marker for a missing key, so that it can be told from a key stored empty. A nonzero
  // selector reads through Zeruda_ReadProfile, and zero reads the ordinary profile.
  std::string Key(const char *section, const char *key, int selector = 0)
  {
    char value[256] = "";
    int found = selector ? Zeruda_ReadProfile(section, key, NULL, value, sizeof value, selector)
                         : ReadProfileString(section, key, value, sizeof value);
    return found ? value : "<absent>";
  }
  int PrinterDpi(int index)
  {
    HDC dc = GetRadioPrinterDC();
    int dpi = dc ? GetDeviceCaps(dc, index) : 0;
    if (dc) DeleteDC(dc);
    return dpi;
  }
  std::unique_ptr<TestInstallation> inst_;
  RadioModuleState *state_ = NULL;
};

// CB_GETLBTEXT takes no buffer length, hence the generous buffer. Without a selection the result
// is an empty string.
std::string ComboText(HWND dlg, int item)
{
  char text[512] = "";
  LRESULT sel = SendDlgItemMessageA(dlg, item, CB_GETCURSEL, 0, 0);
  if (sel != CB_ERR) SendDlgItemMessageA(dlg, item, CB_GETLBTEXT, sel, (LPARAM)text);
  return text;
}

}  // namespace

TEST_F(PrintLayoutDialogTest, ASingleXrayIsPlacedOnTheStoredPrinterAndItsSettingsKept)
{
  TestPrinterOutput out("print-layout-single");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  ASSERT_EQ(1, WriteProfileSetting("RVG", "Imprimante", kPrinter));
  PrintPageSetup &p = state_->printPage;
  p.imageCount = 1;
  p.tileRects[0] = RECT{0, 0, 600, 800};
  std::string selected, pageText;
  // The flags start opposite to the expected answers, so the checks also fail if the script never
  // ran.
  bool videoEnabled = true, pairThere = false;
  // The script must be queued first, because ShowImpConfigDialog does not return until the dialog
  // closes. Whatever is read from the controls is copied into locals, since the windows are gone
  // by the time of the checks.
  DialogScript_Expect(IDD_PRINT_LAYOUT, [&](HWND dlg) {
    selected = ComboText(dlg, IDC_LAYOUT_PRINTERS);
    char text[32] = "";
    GetDlgItemTextA(dlg, IDC_LAYOUT_PAGE_WIDTH, text, sizeof text);
    pageText = text;
    videoEnabled = IsWindowEnabled(GetDlgItem(dlg, IDC_LAYOUT_VIDEO_PRINTER)) != 0;
    pairThere = GetDlgItem(dlg, IDC_LAYOUT_PAIR) != NULL;
    GuiSaveScreenshot(dlg, "print-layout-single");
    SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0);
  }, 0);
  RECT rect = {0, 0, 600, 800};
  EXPECT_EQ(2, ShowImpConfigDialog(NULL, &rect));
  EXPECT_EQ(kPrinter, selected);
  EXPECT_FALSE(videoEnabled);
  EXPECT_TRUE(pairThere);
  ASSERT_GT(p.pageWidth, 0);
  EXPECT_EQ(std::string(FormatMontantLargeur(p.pageWidth, 6)), pageText);
  int dpiX = PrinterDpi(LOGPIXELSX), dpiY = PrinterDpi(LOGPIXELSY);
  EXPECT_EQ(680, p.areaWidth);
  EXPECT_EQ(dpiX * p.areaLeft / 254, rect.left);
  // Top and height are added in tenths before scaling. Converting them separately would truncate
  // twice: 103 and 103 at 300 dpi give 121 + 121 = 242, but 206 gives 243.
  EXPECT_EQ((p.areaTop + p.areaHeight) * dpiY / 254, rect.bottom);
  EXPECT_EQ(Text(rect), Text(p.tileRects[0]));
  char stored[64];
  snprintf(stored, sizeof stored, "%d, %d, %d, %d", p.areaLeft, p.areaTop, p.areaWidth, p.areaHeight);
  EXPECT_EQ(stored, Key("RVG", "Pos Imp"));
  EXPECT_EQ("1", Key("RVG", "ImpWin"));

  /* The next opening restores the stored area; the pair answers 2 + 4 and
   * is stored under the comparison's key. */
  WriteProfileSetting("RVG", "Pos Imp", "100, 200, 900, 1264");
  // The first run replaced the tile's image size with its printed rectangle in printer pixels, so
  // the sizes and the caller's rectangle have to be set again before the dialog is reopened.
  p.imageCount = 1;
  p.tileRects[0] = RECT{0, 0, 600, 800};
  DialogScript_Expect(IDD_PRINT_LAYOUT, [&](HWND dlg) {
    SendDlgItemMessageA(dlg, IDC_LAYOUT_PAIR, BM_CLICK, 0, 0);
    GuiSaveScreenshot(dlg, "print-layout-pair");
    SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0);
  }, 0);
  rect = RECT{0, 0, 600, 800};
  EXPECT_EQ(6, ShowImpConfigDialog(NULL, &rect));
  EXPECT_EQ(2, p.imageCount);
  EXPECT_EQ(1, p.printPair);
  EXPECT_EQ(p.tileRects[0].right + 1, p.tileRects[1].left);
  EXPECT_NE("<absent>", Key("RVG", "Pos ImpComp"));
  EXPECT_EQ("100, 200, 900, 1264", Key("RVG", "Pos Imp")) << "the single layout's key untouched";
}

TEST_F(PrintLayoutDialogTest, CancelAnswersNothingAndOtherLayoutsHaveNoPairOptions)
{
  TestPrinterOutput out("print-layout-status");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  ASSERT_EQ(1, WriteProfileSetting("RVG", "Imprimante", "Imprimante disparue, LPT9:"));
  PrintPageSetup &p = state_->printPage;
  for (int i = 0; i < 20; i++) p.tileRects[i] = RECT{0, 0, 100, 150};
  // With display mode 0, the image count picks the layout, and twenty means the large status grid.
  // The tile controls have consecutive ids from IDC_LAYOUT_TILE, so the twentieth is at + 19.
  p.imageCount = 20;
  std::string selected = "?";
  bool pairThere = true, tileShown = false, tileHidden = true;
  DialogScript_Expect(IDD_PRINT_LAYOUT, [&](HWND dlg) {
    selected = ComboText(dlg, IDC_LAYOUT_PRINTERS);
    pairThere = GetDlgItem(dlg, IDC_LAYOUT_PAIR) != NULL || GetDlgItem(dlg, IDC_LAYOUT_ANNOTATIONS) != NULL;
    tileShown = IsWindowVisible(GetDlgItem(dlg, IDC_LAYOUT_TILE + 19)) != 0;
    tileHidden = false;
    GuiSaveScreenshot(dlg, "print-layout-status20");
    SendDlgItemMessageA(dlg, IDCANCEL, BM_CLICK, 0, 0);
  }, 0);
  RECT rect = {0, 0, 100, 150};
  EXPECT_EQ(0, ShowImpConfigDialog(NULL, &rect));
  EXPECT_EQ("", selected) << "a printer no longer installed is not selected";
  EXPECT_FALSE(pairThere);
  EXPECT_EQ("(0, 0)-(100, 150)", Text(rect)) << "cancel leaves the rectangle";
  EXPECT_EQ("Imprimante disparue, LPT9:", Key("RVG", "Imprimante"));
  EXPECT_NE("<absent>", Key("RVG", "Pos ImpStatus")) << "written at closing whatever the outcome";
  EXPECT_FALSE(tileHidden);
  EXPECT_TRUE(tileShown) << "the preview shows the twentieth tile";
}

TEST_F(PrintLayoutDialogTest, TheScanDialogAnswersOneAndKeepsItsPrinterForThePrintSettings)
{
  TestPrinterOutput out("print-layout-scan");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  // The scan printer is kept in two places, the print profile read with the selector and the
  // ordinary profile. Both are filled so that the dialog finds the same printer in either.
  ASSERT_EQ(1, Zeruda_WriteProfile("ScanImp", "Imprimante", kPrinter, ZERUDA_PROFILE_PRINT));
  ASSERT_EQ(1, WriteProfileSetting("ScanImp", "Imprimante", kPrinter));
  DialogScript_Expect(IDD_PRINT_LAYOUT, [&](HWND dlg) {
    // The script never moves the focus, so it sends the notification a user would cause by leaving
    // the printer list, with the list's handle in lParam as WM_COMMAND requires.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_PRINTERS, CBN_KILLFOCUS), (LPARAM)GetDlgItem(dlg, IDC_LAYOUT_PRINTERS));
    SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0);
  }, 0);
  RECT rect = {0, 0, 2100, 2970};
  EXPECT_EQ(1, ShowScanImpConfigDialog(NULL, &rect, NULL));
  EXPECT_GT(rect.right, rect.left);
  EXPECT_EQ(kPrinter, Key("ScanImp", "Imprimante", ZERUDA_PROFILE_PRINT));
  EXPECT_NE("<absent>", Key("ScanImp", "Pos"));
  EXPECT_EQ(1, state_->printPage.imageCount);

  /* No rectangle: nothing shown, cancelled. */
  EXPECT_EQ(0, ShowImpConfigDialog(NULL, NULL));
}

TEST_F(PrintLayoutDialogTest, ThePentagonIsACrossOfFiveTilesOnTheVideoPrinter)
{
  TestPrinterOutput out("print-layout-pentagon");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  ASSERT_EQ(1, WriteProfileSetting("STV", "Imprimante", kPrinter));
  // Display mode 8 selects the pentagon. The image count is left at zero on purpose: the dialog
  // has to set it to 5 itself. The gaps stay 3 printer pixels whatever the printer's resolution.
  state_->displayMode = 8;
  PrintPageSetup &p = state_->printPage;
  for (int i = 0; i < 5; i++) p.tileRects[i] = RECT{0, 0, 320, 240};
  DialogScript_Expect(IDD_PRINT_LAYOUT, [&](HWND dlg) {
    GuiSaveScreenshot(dlg, "print-layout-pentagon");
    SendDlgItemMessageA(dlg, IDOK, BM_CLICK, 0, 0);
  }, 0);
  RECT rect = {0, 0, 320, 240};
  EXPECT_EQ(2, ShowVideoImpConfigDialog(NULL, &rect));
  EXPECT_EQ(5, p.imageCount);
  EXPECT_EQ(p.tileRects[3].right + 3, p.tileRects[0].left);
  EXPECT_EQ(p.tileRects[1].right + 3, p.tileRects[4].left);
  EXPECT_NE("<absent>", Key("STV", "Pos ImpPentagon"));
}
