/* The month difference of the date library: 600 is exactly six calendar
 * months, across a year end and at the ends of months. */
#include <gtest/gtest.h>

#include "maker/QXTYPE32/QXTYPE32.h"

namespace {

TEST(QxtypeMoisTest, SixMonthsIs600)
{
  const struct { int32_t later, earlier, expected; } cases[] = {
    {1250315, 1240915, 600},   /* across a year end, exactly six months */
    {1250315, 1240916, 527},   /* one day short */
    {1250315, 1240914, 601},
    {1250115, 1240915, 400},   /* January against September: 4 months, not 9200 */
    {1250228, 1240831, 600},   /* 31 August: its sixth month ends on the 28th */
    {1240229, 1230831, 600},   /* leap year */
    {1240101, 1240101, 0},
    {1240915, 1250315, -600},
    {1250315, 0, 0},
    {1251301, 1240101, 0},     /* not a date */
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.expected, Qxtype_DateDifferenceMois(c.later, c.earlier)) << c.later << " " << c.earlier;
}

}  // namespace
