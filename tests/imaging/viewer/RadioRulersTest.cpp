/* Physical sizes, ruler segments drawn into a DIB section with their texts
 * and places, and the marker zones and grab rectangles of marked
 * panoramics. */
#include <gtest/gtest.h>

#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "tests/imaging/viewer/PaneFixture.h"
#include "tests/support/GuiHarness.h"

#include <string>

namespace {

// Makes an 8-bit picture of which only the size and the resolution matter; its pixels are not set.
// A perMetre of 0 leaves the picture without a resolution.
HDIB Picture(int w, int h, int perMetre)
{
  HDIB d = DibCreate(w, h, 8);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(d);
  bi->biXPelsPerMeter = bi->biYPelsPerMeter = perMetre;
  GlobalUnlock(d);
  return d;
}

// Packs the segments into a movable global block, the form in which a record's live handles hold
// them. The block carries no count, so the caller sets measurementCount to match and frees the
// block.
HGLOBAL Segments(const std::vector<RulerSegment> &list)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, list.size() * sizeof(RulerSegment));
  memcpy(GlobalLock(h), list.data(), list.size() * sizeof(RulerSegment));
  GlobalUnlock(h);
  return h;
}

}  // namespace

TEST(RadioRulers, PhysicalSize)
{
  // Sizes are in tenths of a millimetre. By resolution, 1000 pixels at 10000 per metre are 100 mm,
  // so 1000. The panoramic with exposure data is 1470 high, and its width follows the picture's
  // shape: 1470 * 2000 / 1000 = 2940. For the turned picture the answer is the stored height, 180,
  // while the stored pair stays 300 by 180.
  struct { int w, h, perMetre, panoramic, expData, storedW, storedH, answer, keptW, keptH; const char *what; } kCases[] = {
      {1000, 600, 0, 0, 0, 300, 180, 300, 300, 180, "stored pair"},
      {1000, 600, 10000, 0, 0, 0, 0, 1000, 1000, 600, "the resolution"},
      {2000, 1000, 0, 1, 1, 0, 0, 2940, 2940, 1470, "panoramic: 147 mm high"},
      {768, 512, 0, 1, 0, 0, 0, 300, 300, 200, "panoramic without exposure data: the sensor table, turned"},
      {600, 1000, 0, 0, 0, 300, 180, 180, 300, 180, "calibrated then turned a quarter: the former height"},
      {333, 333, 0, 0, 0, 0, 0, 0, 0, 0, "no size known"},
  };
  for (auto &c : kCases) {
    RadioInfo r = {};
    StampRadioInfo(&r);
    r.panoramic = c.panoramic;
    r.expData.hasValues16 = r.expData.hasValues32 = (int16_t)c.expData;
    r.physicalWidth = c.storedW;
    r.physicalHeight = c.storedH;
    RadioHandles h = {};
    h.image = Picture(c.w, c.h, c.perMetre);
    EXPECT_EQ(c.answer, GetRadioPhysicalSize(&r, &h)) << c.what;
    // The call also writes the size it found into the record; when no size is known the fields
    // stay 0.
    EXPECT_EQ(c.keptW, r.physicalWidth) << c.what;
    EXPECT_EQ(c.keptH, r.physicalHeight) << c.what;
    GlobalFree(h.image);
  }
  // Without an image handle there is nothing to measure, and the answer is 0.
  RadioInfo r = {};
  RadioHandles none = {};
  EXPECT_EQ(0, GetRadioPhysicalSize(&r, &none));
}

TEST(RadioRulers, SegmentsAndChainsIntoADibSection)
{
  RadioInfo r = {};
  StampRadioInfo(&r);
  r.physicalWidth = 300;   /* 30.0 mm over 1000 pixels */
  r.physicalHeight = 180;
  RadioHandles h = {};
  h.image = Picture(1000, 600, 0);
  // At 300 tenths over 1000 pixels, 100 pixels make 30 tenths, or 3mm. The chain's segments
  // needn't touch exactly: the second starts at 502,103 though the first ends at 500,100, and the
  // third starts three pixels off in each direction.
  h.measurements = Segments({{0, 20, 100, 20, 0},          /* 3 mm alone */
                             {400, 100, 500, 100, 0},      /* a chain of three: 3 mm, */
                             {502, 103, 502, 203, 0},      /* 3 mm, */
                             {505, 200, 605, 300, 0}});    /* then 30 and 30 tenths: 4 mm; the chain 10,3 mm */
  r.measurementCount = 4;
  void *bits = NULL;
  HBITMAP bmp = CreateDib32(NULL, 500, 300, &bits);
  ASSERT_TRUE(bmp);
  HDC dc = CreateCompatibleDC(NULL);
  // The former bitmap is kept so that it can be selected back before the DC and the bitmap are
  // deleted.
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all = {0, 0, 500, 300};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  RECT drawn = {0, 0, 500, 300};   /* the picture drawn at half size */
  std::vector<RulerLabel> labels;
  ASSERT_EQ(1, RulerLabels(dc, &drawn, &r, &h, 0, 0, 0, 0, &labels));
  // Four segment labels, then one for the whole chain; the segment standing alone gets no total.
  ASSERT_EQ(5u, labels.size());
  const char *texts[] = {"3mm", "3mm", "3mm", "4mm", "10,3mm"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::string(texts[i]), labels[(size_t)i].text) << i;
  EXPECT_EQ(12, labels[0].colour);
  EXPECT_EQ(14, labels[4].colour);
  SIZE e;
  GetTextExtentPoint32A(dc, "3mm", 3, &e);
  // At half size the first segment runs from 0 to 50, so its middle is 25. The text is measured in
  // the same DC, because its width depends on the font selected there.
  EXPECT_EQ(25 - e.cx / 2 + 1, labels[0].place.left) << "centred on the segment's middle";
  // The chain starts at x = 400, which is 200 at half size; the left edge is held at 0 or more.
  EXPECT_EQ(std::max(0L, 200L - (labels[4].place.right - labels[4].place.left) / 2 + 1), labels[4].place.left) << "at the chain's first point";

  DrawRulerSegments(dc, &drawn, &r, &h, 0, 0, 0, 0, NULL);
  // GDI may still be holding drawing calls in its batch, so it is flushed before the bits are read
  // directly.
  GdiFlush();
  const uint32_t *px = (const uint32_t *)bits;
  uint32_t green = GuiPixel(ProgramColour(10));
  int onLine = 0;
  // Row 50 is the segment's y of 100 at half size, counted from the top of the bitmap. The segment
  // covers x 200 to 250, of which 40 pixels are sampled; the mask drops the unused top byte.
  for (int x = 205; x < 245; ++x) onLine += (px[50 * 500 + x] & 0xFFFFFF) == green;
  EXPECT_GT(onLine, 15) << "the chain's first segment in the ruler colour (its length written over its middle)";
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
  /* nothing without segments or size */
  r.measurementCount = 0;
  labels.clear();
  // The four segments are still in h.measurements; the zero count alone means that no label is
  // made.
  EXPECT_EQ(0, RulerLabels(GetDC(NULL), &drawn, &r, &h, 0, 0, 0, 0, &labels));
  GlobalFree(h.measurements);
  GlobalFree(h.image);
}

TEST_F(PaneTest, PanoramicMarkerZonesAndGrabRectangles)
{
  Show(1600, 800);
  // Rewrites the last record of the general array for one case. The record lock ends with the
  // lambda, before the zones are asked for.
  auto set = [&](int layout, int parts, int p199, int p201, int p203, int p205, int p207, int p209) {
    RadioRecordLock l(s->radioGeneral.records, s->radioGeneral.count - 1);
    RadioInfo *r = l.Get();
    r->panoramic = 1;
    r->expData.programName = 15;
    r->expData.markerLayout = (int16_t)layout;
    r->expData.partCount = (uint16_t)parts;
    r->expData.part1Left = (uint16_t)p199;
    r->expData.part1Right = (uint16_t)p201;
    r->expData.part2Left = (uint16_t)p203;
    r->expData.part2Right = (uint16_t)p205;
    r->expData.part2bLeft = (uint16_t)p207;
    r->expData.part2bRight = (uint16_t)p209;
    // The two offsets are of opposite sign so that the rectangles below show each marker moved by
    // its own value.
    r->marker1Offset = 5;
    r->marker2Offset = -3;
  };
  // The 1600 pixel picture fills a 400 pixel pane, so picture values are divided by 4. In the
  // second case part 1 spans 100 to 700, giving a width of 600 / 4 = 150 and a centre of 75. In
  // the last, part 2 spans 816 to 1600, giving 784 / 4 = 196.
  struct { int layout, parts, p[6]; int w1, w2, c1, c2; } kCases[] = {
      {1, 3, {0, 0, 0, 0, 0, 0}, 100, 100, 50, 250},                     /* few parts: quarters of the 400 pane */
      {1, 4, {100, 700, 20, 60, 800, 1400}, 150, 150, 75, 243},          /* (600 / 2 + 600 - 20 + 60 + 32) / 4 */
      {0, 1, {0, 0, 0, 0, 0, 0}, 194, 198, 97, 297},                     /* c = 4, r = 198: not scaled */
      {0, 2, {0, 800, 816, 1600, 0, 0}, 200, 196, 100, 302},             /* (800 + 16 + 392) / 4 */
  };
  for (auto &c : kCases) {
    set(c.layout, c.parts, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]);
    int w1, w2, c1, c2;
    ASSERT_EQ(1, GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2));
    EXPECT_TRUE(w1 == c.w1 && w2 == c.w2 && c1 == c.c1 && c2 == c.c2)
        << c.layout << "/" << c.parts << ": " << w1 << " " << w2 << " " << c1 << " " << c2;
  }
  RECT client = {0, 0, 400, 300}, first, second;
  RadioInfo r = Record();
  // Each rectangle reaches 2 pixels either side of the centre plus its offset, over the full
  // height: 100 + 5 = 105 gives 103 to 107, and 302 - 3 = 299 gives 297 to 301.
  ASSERT_EQ(1, GetPanoMarkerRects(&client, &first, &second, &r, 100, 302));
  EXPECT_TRUE(first.left == 103 && first.right == 107 && first.top == 0 && first.bottom == 300);
  EXPECT_TRUE(second.left == 297 && second.right == 301);
  {
    RadioRecordLock l(s->radioGeneral.records, s->radioGeneral.count - 1);
    l.Get()->expData.programName = 3;
  }
  // Starts at 9 so that the 0 checked below must have been written by the call; the outputs not
  // wanted may be NULL.
  int w1 = 9;
  EXPECT_EQ(0, GetPanoMarkerZones(pane, &w1, NULL, NULL, NULL)) << "a program without markers";
  EXPECT_EQ(0, w1);
}
