#include <gtest/gtest.h>

#include "C/frame/Langue.h"

TEST(Langue, WineRunsInFrenchOfFrance)
{
  SetLangueCache(NULL);
  EXPECT_EQ(1, IsLangueFRA());
  EXPECT_EQ(1, IsLangueFR());
  EXPECT_EQ(0, IsLangueENG());
  EXPECT_EQ(0, IsLangueCH());
}

TEST(Langue, AbbreviationTable)
{
  struct Case { const char *abbrev; int fra, fr, ch, eng; } cases[] = {
    {"FRA", 1, 1, 0, 0}, {"FRC", 0, 1, 0, 0}, {"FRS", 0, 1, 0, 0},
    {"ENG", 0, 0, 0, 1}, {"ENU", 0, 0, 0, 0}, {"CHS", 0, 0, 1, 0}, {"DEU", 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SetLangueCache(c.abbrev);
    EXPECT_EQ(c.fra, IsLangueFRA()) << c.abbrev;
    EXPECT_EQ(c.fr, IsLangueFR()) << c.abbrev;
    EXPECT_EQ(c.ch, IsLangueCH()) << c.abbrev;
    EXPECT_EQ(c.eng, IsLangueENG()) << c.abbrev;
  }
  SetLangueCache(NULL);
}

TEST(Platform, WineIsNT)
{
  EXPECT_EQ(1, IsWindowsNT());
  EXPECT_EQ(0, IsWindows9x());
}
