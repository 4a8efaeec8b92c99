/* Polygon geometry in tenths of a degree. */
#include <gtest/gtest.h>

#include "C/imaging/core/Polygon.h"

#include <string.h>

TEST(Polygon, PointAngle)
{
  struct { int x1, y1, angle; } kCases[] = {
      {0, 10, 0}, {10, 0, -900}, {0, -10, -1800}, {-10, 0, 900}, {0, 0, -450}, {10, 10, -450},
  };
  for (auto &c : kCases) EXPECT_EQ(c.angle, PointAngle(0, 0, c.x1, c.y1)) << c.x1 << "," << c.y1;
}

TEST(Polygon, RotateBoundsAndInside)
{
  POINT square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {99, 99}};
  POINT same[5];
  memcpy(same, square, sizeof square);
  ASSERT_EQ(1, RotatePolygon(same, 5, 5, 5, 0));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(same[i].x == square[i].x && same[i].y == square[i].y);
  EXPECT_TRUE(same[4].x == 0 && same[4].y == 0);   /* the last forced to the first */

  POINT turned[5];
  memcpy(turned, square, sizeof square);
  RotatePolygon(turned, 5, 5, 5, 900);   /* a quarter clockwise on the screen, 900 / 573 radians, truncated */
  POINT expected[5] = {{9, 0}, {10, 9}, {1, 10}, {0, 1}, {9, 0}};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(turned[i].x == expected[i].x && turned[i].y == expected[i].y) << i << ": " << turned[i].x << "," << turned[i].y;

  RECT r;
  PolygonBounds(square, 4, &r);
  EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 10 && r.bottom == 10);
  PolygonBounds(square, 0, &r);
  EXPECT_TRUE(r.left == 32767 && r.top == 32767 && r.right == -32767 && r.bottom == -32767);

  POINT closed[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  EXPECT_EQ(1, PointInPolygon(closed, 5, 5, 5, NULL));
  EXPECT_EQ(0, PointInPolygon(closed, 5, 10, 5, NULL));   /* right edge of the bounds */
  EXPECT_EQ(0, PointInPolygon(closed, 5, 5, 10, NULL));   /* bottom edge */
  RECT small = {0, 0, 3, 3};
  EXPECT_EQ(0, PointInPolygon(closed, 5, 5, 5, &small));
  /* a concave U: the notch is outside */
  POINT u[9] = {{0, 0}, {3, 0}, {3, 6}, {6, 6}, {6, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}};
  EXPECT_EQ(0, PointInPolygon(u, 9, 4, 2, NULL));
  EXPECT_EQ(1, PointInPolygon(u, 9, 1, 2, NULL));
  EXPECT_EQ(1, PointInPolygon(u, 9, 4, 8, NULL));
}

TEST(Polygon, SegmentsCross)
{
  struct { int c[8]; int cross; } kCases[] = {
      {{0, 0, 10, 10, 0, 10, 10, 0}, 1},   /* crossing */
      /* touching: an end on the line counts as the -1 side, so it depends on where the other end lies */
      {{0, 0, 10, 0, 5, -10, 5, 0}, 0},
      {{0, 0, 10, 0, 5, 0, 5, 10}, 1},
      {{0, 0, 10, 0, 12, 0, 20, 0}, 0},    /* collinear */
      {{0, 0, 10, 0, 0, 5, 10, 5}, 0},     /* parallel */
      {{0, 0, 10, 10, 20, 0, 11, 5}, 0},   /* apart */
  };
  for (auto &k : kCases)
    EXPECT_EQ(k.cross, SegmentsCross(k.c[0], k.c[1], k.c[2], k.c[3], k.c[4], k.c[5], k.c[6], k.c[7])) << k.c[4];
}
