/* The annotation layer over a printed image, painted into a bitmap: its
 * objects scaled with the printed image while their pens keep their width,
 * turned by the record's orientation, and nothing without a layer. */
#include <gtest/gtest.h>
#include <windows.h>

#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/store/RadioPrint.h"
#include "tests/support/TestCanvas.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);

/* A layer holding one red rectangle (10, 10)-(30, 20) of a 100 x 50 image. */
HGLOBAL Rectangle1020(void)
{
  HGLOBAL list = NULL;
  DessinTarget t = {&list, 0, 100, 50, DESSIN_RECT, 1, kRed};
  EXPECT_EQ(1, AddDessinRect(t, 10, 10, 30, 20));
  return list;
}

}  // namespace

TEST(RadioPrintDessinTest, ARectangleIsScaledWithTheImageItsPenIsNot)
{
  HGLOBAL list = Rectangle1020();
  RadioInfo record = {};
  Canvas page(200, 100);
  const RECT printed = {0, 0, 200, 100};
  PrintAnnotationLayer(page.dc(), &printed, &record, list, 100, 50);
  EXPECT_EQ(kRed, page.At(20, 30)) << "left edge at twice its x";
  EXPECT_EQ(kRed, page.At(40, 20)) << "top edge at twice its y";
  EXPECT_EQ(kWhite, page.At(21, 30)) << "the pen keeps its width of 1";
  EXPECT_EQ(kWhite, page.At(10, 15)) << "nothing where the unscaled rectangle would be";
  EXPECT_EQ(kWhite, page.At(40, 30)) << "hollow";
  FreeDessinList(list);
}

TEST(RadioPrintDessinTest, TheOrientationTurnsThePointsAndNothingPrintsWithoutALayerOrASize)
{
  HGLOBAL list = Rectangle1020();
  RadioInfo record = {};
  const RECT printed = {0, 0, 200, 100};
  {
    /* the stored rectangle as the record's orientation shows it */
    record.orientation = 1;
    POINT a = {10, 10}, b = {30, 20}, ra, rb;
    RotatePointDessin(1, 100, 50, &a, &ra);
    RotatePointDessin(1, 100, 50, &b, &rb);
    Canvas page(200, 100);
    PrintAnnotationLayer(page.dc(), &printed, &record, list, 100, 50);
    const int x = 2 * (ra.x < rb.x ? ra.x : rb.x), y = 2 * ((ra.y + rb.y) / 2);
    EXPECT_EQ(kRed, page.At(x, y)) << "the turned rectangle's left edge at " << x << "," << y;
  }
  struct {
    const char *nom;
    HGLOBAL layer;
    int w, h;
  } const rien[] = {{"no layer", NULL, 100, 50}, {"no width", list, 0, 50}, {"no height", list, 100, 0}};
  for (const auto &c : rien) {
    Canvas page(200, 100);
    record.orientation = 0;
    PrintAnnotationLayer(page.dc(), &printed, &record, c.layer, c.w, c.h);
    EXPECT_EQ(0, page.CountNotWhite()) << c.nom;
  }
  FreeDessinList(list);
}
