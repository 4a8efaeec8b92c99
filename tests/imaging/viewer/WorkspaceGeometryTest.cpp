/* The workspace's size arithmetic, as tables: content sizes by mode, the
 * aspect rule of a resize, the pane splits, scroll ranges, position
 * sections, sizing hit codes, the default image size, and the turns and
 * stored kind of a new acquisition. */
#include <gtest/gtest.h>

#include "C/imaging/viewer/WorkspaceGeometry.h"

#include <string>

namespace {

// Builds the contents a workspace would have without opening a window. The list fills panes[0]
// onwards, so in a comparison the first size belongs to pane 190 and the second to 191; it must
// not hold more sizes than the panes array has places.
WsContent Content(int mode, WsSize current, std::initializer_list<WsSize> panes = {}, bool stacked = false, bool equal = false)
{
  // Everything starts at zero, so a pane that the list leaves out counts as one without a picture.
  WsContent c = {};
  c.mode = mode;
  c.current = current;
  int i = 0;
  for (WsSize p : panes) {
    c.panes[i] = p;
    // The width alone decides: {0, 0} in a table stands for an empty pane, which then gets the
    // default size below, so that the code under test has to look at hasImage and not at the size.
    c.hasImage[i] = p.w > 0;
    if (!c.hasImage[i]) c.panes[i] = WsSize{384, 480};   /* a pane without a picture reports the default size */
    ++i;
  }
  c.stacked = stacked;
  c.equalSize = equal;
  return c;
}

::testing::AssertionResult Is(int w, int h, WsSize got)
{
  // Failures print both sizes, since a plain true/false check would hide the width and height that
  // came out.
  if (got.w == w && got.h == h) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got.w << " x " << got.h << " instead of " << w << " x " << h;
}

// Works through the content size the window aims at. Side by side the widths add up and the larger
// height counts: 600 + 300 by 800 is 900 x 800, and two thirds of that, cut to whole pixels, is
// 600 x 533. Two pictures of 200 x 250 make 400 x 250 and are doubled to 800 x 500. An empty pane
// counts as large as its neighbour: 600 x 900 twice is 1200 x 900, hence 800 x 600.
TEST(WorkspaceGeometry, FitContentByMode)
{
  struct Case {
    const char *what;
    // For stacked pictures the heights add up instead: 2505 x 3072, of which two thirds are 1670 x
    // 2048. The series row is half of the 1600 x 1200 that LayoutContentSize gives for the same
    // panes.
    WsContent c;
    int w, h;
  } cases[] = {
      {"a large X-ray as it is", Content(0, {2000, 1500}), 2000, 1500},
      {"a small image in the default frame", Content(0, {200, 150}), 384, 480},
      {"a side of 260 is small", Content(0, {260, 900}), 384, 480},
      {"261 on both sides is not", Content(0, {261, 261}), 261, 261},
      {"comparison side by side: two thirds", Content(1, {}, {{600, 800}, {300, 800}}), 600, 533},
      {"small comparison doubled", Content(1, {}, {{200, 250}, {200, 250}}), 800, 500},
      {"191 empty takes 190's size", Content(1, {}, {{600, 900}, {0, 0}}), 800, 600},
      {"190 empty takes 191's size", Content(1, {}, {{0, 0}, {900, 600}}), 1200, 400},
      {"stacked panoramics", Content(1, {}, {{2505, 1536}, {2505, 1536}}, true), 1670, 2048},
      {"series: landscape-turned sums halved", Content(2, {}, {{600, 800}, {800, 600}, {400, 300}, {0, 0}}), 800, 600},
  };
  // One line checks the whole table, so the case's text has to be added to tell which row failed.
  for (const Case &k : cases) EXPECT_TRUE(Is(k.w, k.h, FitContentSize(k.c))) << k.what;
}

// Covers the two sizes the other arithmetic starts from: the one whose aspect a resize keeps, and
// the one the panes are laid out for. Unlike the fit size, neither is reduced to two thirds or
// halved.
TEST(WorkspaceGeometry, AspectAndLayoutContent)
{
  /* small pictures count 384/260 larger; the equal-size comparison keeps
   * the taller of the two heights at half the width */
  EXPECT_TRUE(Is(384, 288, ScaleSmallImage({260, 195})));
  // 600 + 300 wide, and 800 as the larger height.
  EXPECT_TRUE(Is(900, 800, AspectContentSize(Content(1, {}, {{600, 800}, {300, 400}}))));
  // Each picture gets 450 of the 900: 800 * 450 / 600 and 400 * 450 / 300 both give 600.
  EXPECT_TRUE(Is(900, 600, AspectContentSize(Content(1, {}, {{600, 800}, {300, 400}}, false, true))));
  // Stacked, the equal-size flag changes nothing here: the larger width is 1000 and the heights
  // add up to 500 + 500.
  EXPECT_TRUE(Is(1000, 1000, AspectContentSize(Content(1, {}, {{1000, 500}, {500, 500}}, true, true))));
  // A width of zero has no aspect, so the answer is 0 x 0 and not a division by zero.
  EXPECT_TRUE(Is(0, 0, AspectContentSize(Content(0, {0, 480}))));
  EXPECT_TRUE(Is(384, 480, AspectContentSize(Content(0, {200, 150})))) << "a small image keeps the acquisition view's frame";
  EXPECT_TRUE(Is(1600, 1200, LayoutContentSize(Content(2, {}, {{600, 800}, {800, 600}, {400, 300}, {0, 0}}))));
  // One side of 260 is enough to make the picture small, however long the other one is.
  EXPECT_TRUE(Is(384, 480, LayoutContentSize(Content(0, {260, 1000}))));
}

// Fixed measures in place of the desktop's own, so that the expected numbers hold on every
// machine. Frame and caption give the overheads used below: 4 + 4 = 8 across and 4 + 4 + 20 = 28
// down.
WsMetrics Metrics()
{
  WsMetrics m = {};
  m.frameW = m.frameH = 4;
  m.caption = 20;
  m.vscrollW = m.hscrollH = 16;
  m.iconW = m.iconH = 32;
  m.screen = m.workArea = RECT{0, 0, 1280, 1024};
  return m;
}

// The aspect applies to the content, so the overhead comes off first and goes back on last. For
// the bottom edge: 728 - 28 = 700, 700 * 2000 / 1500 = 933, and 933 + 8 = 941. For the right edge:
// 908 - 8 = 900, 900 * 1500 / 2000 = 675, and 675 + 28 = 703.
TEST(WorkspaceGeometry, AspectRuleFollowsTheDraggedSide)
{
  const WsMetrics m = Metrics();
  struct Case {
    const char *what;
    WsSize asked;
    bool edge;
    // The window's place limits its size: from left 600 there are 1280 - 600 = 680 pixels to the
    // work area's edge, so 672 of content and 504 + 28 = 532 of height. From top 600 there are
    // 424, which gives 396 * 2000 / 1500 + 8 = 536.
    int left, top;
    int w, h;
  } cases[] = {
      {"bottom edge: the width follows", {808, 728}, true, 10, 10, 941, 728},
      {"right edge: the height follows", {908, 628}, false, 10, 10, 908, 703},
      {"corner with the edge flag: the width follows the height", {908, 728}, true, 10, 10, 941, 728},
      {"corner without it: the height follows the width", {908, 728}, false, 10, 10, 908, 703},
      {"past the work area's right: cut, the height follows", {908, 628}, false, 600, 10, 680, 532},
      {"past its bottom: cut, the width follows", {808, 728}, true, 10, 600, 536, 424},
      {"the minimums, then the aspect", {10, 10}, true, 10, 10, 50, 60},
  };
  for (const Case &k : cases) {
    WsAspectRequest r = {};
    // The size before the drag: 800 x 600 of content, already in the picture's 4 to 3.
    r.present = {808, 628};
    r.asked = k.asked;
    r.content = {2000, 1500};
    r.overheadW = 8;
    r.overheadH = AspectOverheadH(0, false, m);
    // Tells which side leads. With the flag the height is kept and the width computed, without it
    // the reverse; the two corner rows ask for the same size and differ in nothing else.
    r.sizingEdge = k.edge;
    r.left = k.left;
    r.top = k.top;
    EXPECT_TRUE(Is(k.w, k.h, ApplyAspectRule(r, m))) << k.what;
  }
  WsAspectRequest small = {};
  // 384 + 8 by 480 + 28, the default frame with its overhead. Asking for a width of 1000 must not
  // move it.
  small.present = {392, 508};
  small.asked = {1000, 508};
  small.content = {200, 150};
  small.overheadW = 8;
  small.overheadH = 28;
  small.smallSingle = true;
  EXPECT_TRUE(Is(392, 508, ApplyAspectRule(small, m))) << "a small image stays within 384 x 480 of content";
  small.asked = {0, 0};
  EXPECT_TRUE(Is(0, 0, ApplyAspectRule(small, m))) << "nothing asked, nothing changed";
  // The series and the stacked comparison have two rows of panes and need a second 20 on top of
  // the 28; side by side one caption is enough.
  EXPECT_EQ(48, AspectOverheadH(2, false, m));
  EXPECT_EQ(48, AspectOverheadH(1, true, m));
  EXPECT_EQ(28, AspectOverheadH(1, false, m));
}

// Goes from content to outer window size. Across, 10 is added to the content (384 gives 394), down
// it is 28 (480 gives 508). The window stands at 10, 10, so the screen leaves it at most 1280 - 10
// = 1270 by 1024 - 10 = 1014.
TEST(WorkspaceGeometry, FitOuterSize)
{
  const WsMetrics m = Metrics();
  EXPECT_TRUE(Is(394, 508, FitOuterSize({384, 480}, {200, 150}, true, false, {0, 0}, 10, 10, m)));
  EXPECT_TRUE(Is(1270, 1014, FitOuterSize({2000, 1500}, {2000, 1500}, true, false, {0, 0}, 10, 10, m))) << "kept on the screen";
  // Fit is off here, but the size is already cut to the screen, so a scroll bar's width cannot be
  // added.
  EXPECT_TRUE(Is(1270, 1014, FitOuterSize({2000, 1500}, {2000, 1500}, false, false, {0, 0}, 10, 10, m))) << "no room for scroll bars";
  // The picture is 900 high in 600 of content, so a vertical bar is due: 800 + 10 + 16 = 826.
  EXPECT_TRUE(Is(826, 628, FitOuterSize({800, 600}, {800, 900}, false, false, {0, 0}, 10, 10, m))) << "a vertical bar's width added";
  // A quarter turn starts from the present outer size: 810 - 8 by 628 - 28 is 802 x 600, swapped
  // to 600 x 802, and with the overhead back on 608 x 830.
  EXPECT_TRUE(Is(608, 830, FitOuterSize({0, 0}, {0, 0}, true, true, {810, 628}, 10, 10, m))) << "turned a quarter";
}

RECT Rc(int l, int t, int r, int b) { return RECT{l, t, r, b}; }
::testing::AssertionResult IsRect(int l, int t, int r, int b, RECT got)
{
  if (got.left == l && got.top == t && got.right == r && got.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got.left << "," << got.top << "," << got.right << "," << got.bottom;
}

// The pane array is indexed by role: 0 is the single view, 1 and 2 the comparison, 3 to 6 the
// series. The caption row of 20 at the top stays free in each layout.
TEST(WorkspaceGeometry, PaneSplits)
{
  WsPaneRects single = LayoutPanes(Content(0, {2000, 1500}), 400, 500, 20);
  EXPECT_TRUE(IsRect(0, 20, 400, 500, single.pane[0]));

  // The 900 are shared 600 to 300. The first pane would need a height of 800 but has 600, so it
  // narrows to 450. The second keeps its place at 601, one pixel past the first one's share, and
  // its 299 pixels give 299 * 400 / 300 = 398 of height, hence the bottom at 418.
  WsPaneRects side = LayoutPanes(Content(1, {}, {{600, 800}, {300, 400}}), 900, 620, 20);
  EXPECT_TRUE(IsRect(0, 20, 450, 620, side.pane[1])) << "shared by width, then held to the height";
  EXPECT_TRUE(IsRect(601, 20, 900, 418, side.pane[2]));

  // The right pane starts at 451, again leaving one pixel between the two.
  WsPaneRects equal = LayoutPanes(Content(1, {}, {{600, 800}, {300, 400}}, false, true), 900, 620, 20);
  EXPECT_TRUE(IsRect(0, 20, 450, 620, equal.pane[1])) << "equal size: half the width each";
  EXPECT_TRUE(IsRect(451, 20, 900, 620, equal.pane[2]));

  // Two caption rows leave 960 of the 1000, so 480 each. 480 * 2505 / 1536 is 782 wide; the lower
  // pane loses a pixel to the gap, and 479 gives 781.
  WsPaneRects stacked = LayoutPanes(Content(1, {}, {{2505, 1536}, {2505, 1536}}, true), 800, 1000, 20);
  EXPECT_TRUE(IsRect(0, 20, 782, 500, stacked.pane[1])) << "stacked: shared by height";
  EXPECT_TRUE(IsRect(0, 501, 781, 980, stacked.pane[2]));

  // The series is a plain grid that ignores the pictures' shapes: (600 - 2 * 20) / 2 = 280 high
  // and 400 wide, with neighbours sharing an edge.
  WsPaneRects series = LayoutPanes(Content(2, {}, {{600, 800}, {800, 600}, {400, 300}, {0, 0}}), 800, 600, 20);
  EXPECT_TRUE(IsRect(0, 20, 400, 300, series.pane[3]));
  EXPECT_TRUE(IsRect(400, 20, 800, 300, series.pane[4]));
  EXPECT_TRUE(IsRect(0, 300, 400, 580, series.pane[5]));
  EXPECT_TRUE(IsRect(400, 300, 800, 580, series.pane[6]));

  const WsMetrics m = Metrics();
  // The client area comes down to the content plus the caption, 500 + 20, and the width gets the
  // vertical bar's 16.
  EXPECT_TRUE(Is(816, 520, ShrinkClientToContent(1200, 900, 20, {800, 500}, true, false, false, m)));
  // With the last flag set the bars' 16 come off both ways: 384 - 16 = 368 and 480 + 20 - 16 =
  // 484.
  EXPECT_TRUE(Is(368, 484, ShrinkClientToContent(1200, 900, 20, {384, 480}, false, false, true, m))) << "a small image: no bars";
}

TEST(WorkspaceGeometry, ScrollRanges)
{
  // Starting values that are no valid maximum, so a result the function fails to write shows up.
  int h = -1, v = -1;
  ScrollMaxima({2000, 1500}, {800, 600}, false, &h, &v);
  EXPECT_EQ(1200, h);
  EXPECT_EQ(900, v);
  // Both variables still hold 1200 and 900 here, so the zeros prove that the function writes them
  // itself.
  ScrollMaxima({2000, 1500}, {800, 600}, true, &h, &v);
  EXPECT_EQ(0, h) << "fit on: no range";
  EXPECT_EQ(0, v);
  // 700 fits into 800: the range stops at 0 and does not become -100, while the height keeps its
  // own range.
  ScrollMaxima({700, 1500}, {800, 600}, false, &h, &v);
  EXPECT_EQ(0, h);
  EXPECT_EQ(900, v);
}

// The section decides which stored place a window comes back to. In the single view the panoramic
// flag and the orientation pick one of four. A comparison of panoramics uses "CompPosPano" only
// when stacked. Modes 6 and 8 are expected to share the single view's sections.
TEST(WorkspaceGeometry, PositionSections)
{
  struct Case {
    int mode;
    bool stacked, pano, landscape;
    const char *section;
  } cases[] = {
      {0, false, false, false, "Radios"},   {0, false, false, true, "RadiosH"}, {0, false, true, true, "PanoPos"},
      {0, false, true, false, "PanoPoV"},   {1, false, true, true, "CompPos"},  {1, true, true, true, "CompPosPano"},
      {2, false, false, true, "BitWPos"},   {6, false, true, true, "PanoPos"},  {8, false, false, true, "RadiosH"},
  };
  // Converted to std::string so that the texts are compared, not the addresses of two literals.
  for (const Case &k : cases)
    EXPECT_EQ(std::string(k.section), WorkspacePositionSection(k.mode, k.stacked, k.pano, k.landscape)) << k.mode << k.pano << k.landscape;
}

// The numbers are the Windows hit-test codes: 10 to 17 for the edges and corners, 2 for the
// caption, 0 for nowhere.
TEST(WorkspaceGeometry, SizingHitCodes)
{
  // As usual for a RECT, right and bottom lie outside: x = 499 is still the right edge, x = 500 is
  // nowhere.
  RECT r = Rc(100, 100, 500, 400);
  struct Case {
    int x, y, code;
  } cases[] = {{100, 100, 13}, {300, 250, 2},  {50, 50, 0},    {499, 399, 17}, {100, 250, 10}, {300, 100, 12},
               {300, 399, 15}, {499, 100, 14}, {100, 399, 16}, {499, 250, 11}, {500, 250, 0}};
  // 8 by 8 is the width of the border zone. Where two zones overlap the corner wins, so 100, 100
  // is top left and neither left nor top.
  for (const Case &k : cases) EXPECT_EQ(k.code, SizingHitCode(r, k.x, k.y, 8, 8)) << k.x << "," << k.y;
  EXPECT_EQ(0, SizingHitCode(Rc(10, 10, 10, 50), 10, 20, 8, 8)) << "an empty rectangle";
}

// The waiting picture's size comes first, if it is large enough. Without one, the stacked flag
// gives the panoramic size and otherwise the sensor model decides. A picture of 160 x 200 gives
// the default frame even for model 7, while 300 x 200, small on one side, falls back to its
// model's size.
TEST(WorkspaceGeometry, DefaultImageSizeBySensorModel)
{
  struct Case {
    WsSize work;
    bool stacked;
    int model, w, h;
  } cases[] = {
      {{2000, 1500}, false, 7, 2000, 1500}, {{0, 0}, true, 7, 2505, 1536}, {{0, 0}, false, 7, 456, 684},
      {{0, 0}, false, 10, 456, 684},        {{0, 0}, false, 8, 560, 416},  {{0, 0}, false, 12, 528, 816},
      {{0, 0}, false, 15, 528, 816},        {{0, 0}, false, 13, 400, 720}, {{0, 0}, false, 3, 384, 480},
      {{160, 200}, false, 7, 384, 480},     {{300, 200}, false, 8, 560, 416},
  };
  for (const Case &k : cases) EXPECT_TRUE(Is(k.w, k.h, DefaultImageSizeFor(k.work, k.stacked, k.model))) << k.model;
}

// Each option acts on certain quadrants: the first turns 0 and 1, the second 3, the third mirrors
// 1 and 2, the fourth 0 and 3. A quadrant outside 0 to 3 gets neither, even with all four options
// on.
TEST(WorkspaceGeometry, ArrivalTurnsByQuadrantAndOptions)
{
  struct Case {
    int quadrant;
    WsAcqOptions o;
    int half, mirror;
  } cases[] = {
      {0, {true, false, false, false}, 1, 0},  /* "arcsup" (absent counts as on) turns the upper jaw */
      {1, {true, false, false, false}, 1, 0},  {2, {true, false, false, false}, 0, 0}, {3, {false, true, false, false}, 1, 0},
      {2, {false, false, true, false}, 0, 1},  /* lower left, only "MesDDisGauche": mirrored, not turned */
      {1, {false, false, true, false}, 0, 1},  {0, {false, false, true, false}, 0, 0}, {0, {false, false, false, true}, 0, 1},
      {3, {false, false, false, true}, 0, 1},  {2, {false, false, false, true}, 0, 0}, {-1, {true, true, true, true}, 0, 0},
      {4, {true, true, true, true}, 0, 0},
  };
  for (const Case &k : cases) {
    int half = -1, mirror = -1;
    ArrivalTurns(k.quadrant, k.o, &half, &mirror);
    EXPECT_EQ(k.half, half) << "quadrant " << k.quadrant;
    EXPECT_EQ(k.mirror, mirror) << "quadrant " << k.quadrant;
  }
  EXPECT_EQ(1, ArrivalTurnMode(0, false)) << "a landscape picture turned to portrait";
  EXPECT_EQ(2, ArrivalTurnMode(0, true)) << "box 121: a portrait picture turned to landscape";
  EXPECT_EQ(0, ArrivalTurnMode(1, true)) << "a bridge's picture is not turned";
  // A portrait picture is turned for the series whatever else is shown. In the single view it is
  // turned to match a landscape picture given along with it, and stays as it is when there is
  // none.
  EXPECT_TRUE(ArrivalNeedsQuarterTurn(2, {400, 600}, false, {0, 0}, false));
  EXPECT_TRUE(ArrivalNeedsQuarterTurn(0, {400, 600}, true, {600, 400}, false));
  EXPECT_FALSE(ArrivalNeedsQuarterTurn(0, {400, 600}, true, {600, 400}, true)) << "a panoramic acquisition keeps its way";
  EXPECT_FALSE(ArrivalNeedsQuarterTurn(0, {400, 600}, false, {0, 0}, false));
  EXPECT_FALSE(ArrivalNeedsQuarterTurn(1, {400, 600}, true, {300, 500}, false));
}

TEST(WorkspaceGeometry, OnlyTheStoresOwnRecordTakesTheNewPicture)
{
  // The function only has to compare these handles, so made-up values will do; no memory stands
  // behind them.
  HGLOBAL a = (HGLOBAL)0x1000, b = (HGLOBAL)0x2000;
  struct Case {
    const char *what;
    // Array, index and count, noted before and after the store. Both a change and a matching
    // selection are needed: {a, 3, 4} counts with record 3 of a selected, but not with record 1. A
    // new array counts although its count falls from 3 to 1.
    WsAddedRecord before, after;
    HGLOBAL sel;
    int selIndex;
    bool made;
  } cases[] = {
      {"a record appended and made current", {a, 2, 3}, {a, 3, 4}, a, 3, true},
      {"the first record of another array", {a, 2, 3}, {b, 0, 1}, b, 0, true},
      {"the first record of the patient", {NULL, 0, 0}, {a, 0, 1}, a, 0, true},
      {"the store failed to add", {a, 2, 3}, {NULL, 0, 0}, a, 2, false},
      {"success reported, nothing added", {a, 2, 3}, {a, 2, 3}, a, 2, false},
      {"added, but the current X-ray is another", {a, 2, 3}, {a, 3, 4}, a, 1, false},
  };
  for (const Case &k : cases) EXPECT_EQ(k.made, StoreMadeRecord(k.before, k.after, k.sel, k.selIndex)) << k.what;
}

// A panoramic is kind 6 whatever the model. For model 2 the other two inputs matter: card 0 gives
// 2 or 1 depending on the single flag, and card 4 gives 7. Models 5 and 6 keep their kinds 2 and 3
// with card 4.
TEST(WorkspaceGeometry, StoredKind)
{
  struct Case {
    bool pano;
    int model, card, single, kind;
  } cases[] = {{true, 2, 4, 1, 6}, {false, 0, 0, 0, 7}, {false, 7, 0, 0, 7}, {false, 6, 4, 0, 3}, {false, 4, 0, 0, 2},
               {false, 5, 4, 1, 2}, {false, 1, 4, 0, 7}, {false, 2, 0, 1, 2}, {false, 2, 0, 0, 1}, {false, 3, 0, 1, 1},
               {false, 2, 4, 1, 7}};
  for (const Case &k : cases) EXPECT_EQ(k.kind, StoredRadioKind(k.pano, k.model, k.card, k.single)) << k.model << "/" << k.card;
}

}  // namespace
