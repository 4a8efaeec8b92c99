/* The chart window's size arithmetic as tables: the schemas' size for a
 * client area (CalculeTailleSchemas) and the window size kept while its
 * frame is dragged (CalculeLimiteTaille). Figures in pixels, for a chart
 * whose extents are those of the drawing library (1600 x 720 single, 1600 x
 * 520 double, both less 40), child 120 at (6, 80), a tab band of 24 under
 * it and, with two schemas, 40 more under child 121. */
#include <gtest/gtest.h>

#include "C/chart/BoucheMain.h"

namespace {

MesuresBouche Mesures(int dbl)
{
  MesuresBouche m = {};
  m.coin = POINT{6, 80};
  m.etendue = dbl ? SIZE{1600, 480} : SIZE{1600, 680};
  m.bandeSchema = 24;
  m.bandeDouble = 40;
  m.dbl = dbl;
  return m;
}

}  // namespace

TEST(BoucheMainDispositionTest, CalculeTailleSchemas)
{
  const struct {
    const char *cas;
    int dbl, largeur, hauteur;
    SIZE attendu;
  } cas[] = {
      {"the client in the chart's proportions", 0, 807, 445, {800, 340}},
      {"a taller client: the width decides", 0, 807, 700, {800, 340}},
      {"a wider client: the height decides", 0, 1500, 445, {800, 340}},
      {"two schemas share the height", 1, 807, 625, {800, 240}},
      {"two schemas, a wider client", 1, 1500, 625, {800, 240}},
      {"a narrow client keeps 150", 0, 60, 445, {150, 63}},
      {"narrow and short: still 150", 0, 60, 120, {150, 63}},
  };
  for (const auto &c : cas) {
    const MesuresBouche m = Mesures(c.dbl);
    const SIZE s = CalculeTailleSchemas(&m, c.largeur, c.hauteur);
    EXPECT_EQ(c.attendu.cx, s.cx) << c.cas;
    EXPECT_EQ(c.attendu.cy, s.cy) << c.cas;
  }
}

TEST(BoucheMainDispositionTest, CalculeLimiteTaille)
{
  /* around the schemas: 2 x 4 + 6 + 1 across; 2 x 4 + 20 + 80 + 1 + 24 down (+ 40 with two) */
  const CadreBouche cadre = {4, 4, 20};
  const SIZE ecran = {1280, 1024}, petit = {1280, 700};
  const struct {
    const char *cas;
    int dbl, hauteurDabord;
    SIZE ecran, actuelle, proposee;
    int change;
    SIZE attendu;
  } cas[] = {
      {"the width drives the height", 0, 0, ecran, {800, 500}, {900, 500}, 1, {900, 509}},
      {"doubled with two schemas", 1, 0, ecran, {800, 500}, {900, 500}, 1, {900, 703}},
      {"a bottom edge: the height drives the width", 0, 1, ecran, {800, 500}, {800, 600}, 1, {1113, 600}},
      {"a side edge moved only down: the height drives", 0, 0, ecran, {800, 500}, {800, 600}, 1, {1113, 600}},
      {"a bottom edge moved only across: the width drives", 0, 1, ecran, {800, 500}, {900, 500}, 1, {900, 509}},
      {"a height above the screen clamps and scales the width", 1, 0, petit, {800, 500}, {1000, 500}, 1, {917, 700}},
      {"too narrow: the inner width stays 160", 0, 0, ecran, {800, 500}, {100, 500}, 1, {175, 201}},
      {"nothing changed", 0, 0, ecran, {800, 500}, {800, 500}, 0, {800, 500}},
  };
  for (const auto &c : cas) {
    const MesuresBouche m = Mesures(c.dbl);
    SIZE s = c.proposee;
    EXPECT_EQ(c.change, CalculeLimiteTaille(&m, &cadre, c.ecran, c.hauteurDabord, c.actuelle, &s)) << c.cas;
    EXPECT_EQ(c.attendu.cx, s.cx) << c.cas;
    EXPECT_EQ(c.attendu.cy, s.cy) << c.cas;
  }
}

/* What the frame keeps, the layout gives back: a window sized by the drag
 * rule has its schemas filling the client in both layouts. */
TEST(BoucheMainDispositionTest, TheDragRuleAndTheLayoutAgree)
{
  const CadreBouche cadre = {4, 4, 20};
  for (int dbl = 0; dbl < 2; dbl++) {
    const MesuresBouche m = Mesures(dbl);
    SIZE s = {1000, 400};
    ASSERT_EQ(1, CalculeLimiteTaille(&m, &cadre, SIZE{1920, 1200}, 0, SIZE{900, 400}, &s));
    const SIZE t = CalculeTailleSchemas(&m, s.cx - 2 * cadre.bordX, s.cy - 2 * cadre.bordY - cadre.legende);
    /* within the rounding of the two divisions */
    EXPECT_NEAR(s.cx - 2 * cadre.bordX - m.coin.x - 1, t.cx, 3) << dbl;
    const int autour = m.coin.y + 1 + m.bandeSchema + (dbl ? m.bandeDouble : 0);
    EXPECT_NEAR(s.cy - 2 * cadre.bordY - cadre.legende - autour, t.cy * (dbl ? 2 : 1), 2) << dbl;
  }
}
