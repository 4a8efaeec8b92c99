/* The program is ANSI over code page 1252, its sources UTF-8. */
#include <gtest/gtest.h>

#include <windows.h>

TEST(Charset, LiteralsAreCp1252AndWineIsFrench)
{
  EXPECT_STREQ("\xE9", "é");
  EXPECT_STREQ("\x80", "€");
  EXPECT_EQ(1252u, GetACP());
  EXPECT_EQ(0x040Cu, (unsigned)LANGIDFROMLCID(GetUserDefaultLCID()));
  char sep[8];
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, sizeof sep), 0);
  EXPECT_STREQ(",", sep);
}
