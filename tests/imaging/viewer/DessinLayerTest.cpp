/* The mapping between a pane's client area and its picture: fitted,
 * scrolled, a small image in its rectangle, clamped. */
#include <gtest/gtest.h>

#include "C/imaging/viewer/DessinLayer.h"
#include "tests/imaging/viewer/PaneFixture.h"

TEST_F(PaneTest, DessinMappingsFittedScrolledSmallAndClamped)
{
  struct { int w, h, fit, scrollX, scrollY; POINT window, image, back; } kCases[] = {
      {800, 600, 1, 0, 0, {100, 150}, {200, 300}, {100, 150}},      /* fitted: scaled both ways */
      {800, 600, 1, 0, 0, {399, 299}, {798, 598}, {399, 299}},
      {800, 600, 0, 30, 20, {100, 150}, {130, 170}, {100, 150}},    /* scrolled: shifted */
      {800, 600, 0, 700, 580, {100, 150}, {799, 599}, {99, 19}},    /* clamped into the picture */
      {200, 100, 0, 0, 0, {150, 100}, {50, 50}, {150, 100}},        /* small image: its rectangle, fitted or not */
      {200, 100, 0, 0, 0, {20, 20}, {0, 0}, {100, 50}},             /* left of its rectangle: clamped to 0 */
  };
  for (auto &c : kCases) {
    Show(c.w, c.h);
    s->displayMode = 0;
    s->fitToPane = c.fit;
    s->smallImageRect = RadioRect16{100, 50, 300, 150};
    Scroll(c.scrollX, c.scrollY);
    POINT p = c.window;
    DessinWindowToImage(pane, &p);
    EXPECT_TRUE(p.x == c.image.x && p.y == c.image.y) << c.w << " fit " << c.fit << ": " << p.x << "," << p.y;
    DessinImagePointToWindow(pane, 400, 300, c.w, c.h, &p);
    EXPECT_TRUE(p.x == c.back.x && p.y == c.back.y) << c.w << " fit " << c.fit << ": " << p.x << "," << p.y;
  }
  POINT outside = {5000, -40};
  Show(800, 600);
  s->fitToPane = 0;
  Scroll(0, 0);
  DessinImagePointToWindow(pane, 400, 300, 800, 600, &outside);
  EXPECT_TRUE(outside.x == 399 && outside.y == 0) << "clamped into the client area";
  EXPECT_EQ(0, GetPaneOrientation(NULL));
}
