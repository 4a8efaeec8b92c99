/* The zoom frame, the ruler flag and the loupe switched off, on one pane. */
#include <gtest/gtest.h>

#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "tests/imaging/viewer/PaneFixture.h"

namespace {

// Checks how the zoom frame, in pane pixels, and the zoom region, in X-ray pixels, move together.
// Tests show an X-ray, start the zoom and read both rectangles back from the stored record, so
// they see what a call leaves behind rather than what it draws. The ruler test follows the
// measured segments through the same record and the handles kept beside it.
RECT Rect(const int32_t v[4]) { return RECT{v[0], v[1], v[2], v[3]}; }
bool Same(RECT a, RECT b) { return EqualRect(&a, &b) != 0; }

}  // namespace

TEST_F(PaneTest, StartZoomFittedUnfittedAndSmall)
{
  Show(800, 600);
  s->fitToPane = 1;
  ASSERT_EQ(1, StartZoom(pane));
  RadioInfo r = Record();
  EXPECT_EQ(1, r.tools.frameVisible);
  EXPECT_EQ(1, r.tools.zoomActive);
  // The 800 x 600 X-ray is shown at half size, so the centred 200 x 150 frame doubles into the
  // region: 100 * 2 = 200 and 75 * 2 = 150.
  EXPECT_TRUE(Same(RECT{100, 75, 300, 225}, Rect(r.tools.frame)));
  EXPECT_TRUE(Same(RECT{200, 150, 600, 450}, Rect(r.tools.region)));
  RECT got;
  EXPECT_EQ(1, GetZoomRect(pane, &got, 0));
  EXPECT_TRUE(Same(got, Rect(r.tools.region)));

  /* unfitted: the region is the part under the frame, from the scroll position */
  s->fitToPane = 0;
  Scroll(50, 40);
  ASSERT_EQ(1, StartZoom(pane));
  r = Record();
  // Scroll offsets are added one to one: 100 + 50 = 150 and 75 + 40 = 115.
  EXPECT_TRUE(Same(RECT{150, 115, 350, 265}, Rect(r.tools.region)));
  EXPECT_EQ(1, ClearZoom(pane));
  EXPECT_EQ(0, Record().tools.zoomActive);
  EXPECT_EQ(0, GetZoomRect(pane, &got, 1));
}

TEST_F(PaneTest, StartZoomOnNarrowImages)
{
  Show(150, 200);
  EXPECT_EQ(0, StartZoom(pane)) << "narrower than 160";
  EXPECT_EQ(0, Record().tools.zoomActive);
  Show(200, 200);
  s->displayMode = 0;
  s->smallImageRect = RadioRect16{100, 50, 300, 250};
  s->acquisitionRects[5] = RadioRect16{10, 20, 110, 120};
  ASSERT_EQ(1, StartZoom(pane));
  RadioInfo r = Record();
  // The corner is 10 + 100 and 20 + 50; the far one is 110 + 100 - 2 = 208 and 120 + 50 - 2 = 168.
  EXPECT_TRUE(Same(RECT{110, 70, 208, 168}, Rect(r.tools.frame))) << "the layout's frame less 2, moved by the small rectangle";
  EXPECT_TRUE(Same(RECT{50, 50, 150, 150}, Rect(r.tools.region)));
}

TEST_F(PaneTest, StepZoomEachWayPinsAtTheEdges)
{
  Show(800, 600);
  s->fitToPane = 1;
  ASSERT_EQ(1, StartZoom(pane));   /* frame 100,75-300,225; region 200,150-600,450 */
  struct { int command; RECT frame, region; } steps[] = {
      {606, {100, 0, 300, 150}, {200, 0, 600, 300}},      /* up: the frame at the top, the region pinned at row 0 */
      {609, {100, 75, 300, 225}, {200, 150, 600, 450}},   /* down by half */
      {609, {100, 150, 300, 300}, {200, 299, 600, 599}},  /* at the bottom: pinned at height - 1 */
      {608, {200, 150, 400, 300}, {399, 299, 799, 599}},  /* right: at the edge, pinned at width - 1 */
      {607, {100, 150, 300, 300}, {199, 299, 599, 599}},
      {607, {0, 150, 200, 300}, {0, 299, 400, 599}},      /* left edge: pinned at column 0 */
  };
  // Each step starts from the last, so the order counts. A step is half a frame, 200 image columns
  // or 150 rows. After the pin at 399, a step left gives 199, not 200: the region moves on from
  // its own last place and is not worked out afresh from the frame.
  for (auto &st : steps) {
    ASSERT_EQ(1, StepZoom(pane, st.command));
    RadioInfo r = Record();
    EXPECT_TRUE(Same(st.frame, Rect(r.tools.frame))) << st.command << ": " << r.tools.frame[0] << "," << r.tools.frame[1];
    EXPECT_TRUE(Same(st.region, Rect(r.tools.region))) << st.command << ": " << r.tools.region[0] << "," << r.tools.region[1];
  }
  EXPECT_EQ(0, StepZoom(pane, 610));
  EXPECT_EQ(0, StepZoom(NULL, 606));
}

TEST_F(PaneTest, RulerFlagWarnsOnceAndDropsTheSegments)
{
  Show(300, 300, false);
  ASSERT_EQ(1, SetRulerMode(pane, 1));
  EXPECT_EQ(1, Record().rulerFlag);
  RECT client = {0, 0, 400, 300};
  AddMeasureSegment(pane, &client, 0, 0, 30, 40);
  EXPECT_EQ(1, GetMeasureSegmentCount(pane));
  // The flag, the count and both handles go together, so the record does not count segments that
  // are no longer held.
  ASSERT_EQ(1, DropRulerMeasures(pane));
  RadioInfo r = Record();
  EXPECT_EQ(0, r.rulerFlag);
  EXPECT_EQ(0, r.measurementCount);
  EXPECT_EQ(NULL, s->radioGeneral.handles[s->radioGeneral.count - 1].measurements);
  EXPECT_EQ(NULL, s->radioGeneral.handles[s->radioGeneral.count - 1].measurementsLocked);
  EXPECT_EQ(0, DropRulerMeasures(pane)) << "the flag is off";

  s->loupe = 1;
  EXPECT_EQ(1, StopMagnifier());
  EXPECT_EQ(0, s->loupe);
}
