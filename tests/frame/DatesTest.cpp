#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <thread>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "tests/support/TestSupport.h"

TEST(DateTextToPacked, Conversions)
{
  struct Case { const char *text; PackedDate expected; } cases[] = {
    {"15/03/2024", 1240315},
    {"31/12/1999", 991231},
    {"01/01/1900", 101},
    {"29/02/2000", 1000229},
    {"15/03/24", 240315},       /* two-digit years are 19yy */
    {"31/12/99", 991231},
    {" 1/02/2024", 1240201},    /* a leading blank becomes a zero */
    {"1/02/2024", 0},           /* nine characters */
    {"31/02/2024", 1240231},    /* only the range 1..31 is tested */
    {"32/01/2024", 0},
    {"00/01/2024", 0},
    {"15/13/2024", 0},          /* no month 13 */
    {"15/00/2024", 0},
    {"ab/cd/efgh", 0},
    {"", 0},
    {"15/03/2024  ", 1240315},  /* only ten characters are read */
  };
  for (const Case &c : cases) EXPECT_EQ(c.expected, DateTextToPacked(c.text)) << c.text;
  EXPECT_EQ(0, DateTextToPacked(NULL));
}

TEST(DateTextToPackedNoCheck, SkipsTheDayTest)
{
  EXPECT_EQ(1240100, DateTextToPackedNoCheck("00/01/2024"));
  EXPECT_EQ(1240132, DateTextToPackedNoCheck("32/01/2024"));
  EXPECT_EQ(0, DateTextToPackedNoCheck("1/02/2024"));
}

TEST(PackedDateText, RoundTripsAndUsesThreadBuffers)
{
  EXPECT_STREQ("15/03/2024", PackedDateText(1240315));
  EXPECT_STREQ("31/12/1999", PackedDateText(991231));
  EXPECT_STREQ("", PackedDateText(0));
  for (PackedDate d : {1240315, 991231, 1000229, 101})
    EXPECT_EQ(d, DateTextToPacked(PackedDateText(d)));

  /* Each thread has its own buffer: another thread's call leaves ours alone. */
  const char *mine = PackedDateText(1240315);
  std::string theirs;
  std::thread t([&] { theirs = PackedDateText(991231); });
  t.join();
  EXPECT_STREQ("15/03/2024", mine);
  EXPECT_EQ("31/12/1999", theirs);
}

namespace {

/* Today, as the program reads it, on the clock seam: the last hundredth of a
 * Friday, so that nothing hangs on when the test runs (a test that read the
 * system clock could see two different days either side of midnight). */
struct LastHundredthOfTheDay {
  SYSTEMTIME now = {2024, 3, 0, 15, 23, 59, 59, 990};
  LastHundredthOfTheDay()
  {
    SetTestClock(&now, 1000);
    ClockLocalTime(&now);   /* with its day of the week */
  }
  ~LastHundredthOfTheDay() { ResetClock(); }
};

}  // namespace

TEST(TodayPacked, MatchesLocalTime)
{
  LastHundredthOfTheDay clock;
  const SYSTEMTIME &st = clock.now;
  PackedDate today = TodayPacked();
  EXPECT_EQ(MakePackedDate(st.wYear, st.wMonth, st.wDay), today);
  EXPECT_EQ(1240315, today);
  char text[64];
  EXPECT_EQ(10, TodayText(1, text));
  EXPECT_STREQ("15/03/2024", text);
  EXPECT_EQ(today, DateTextToPacked(text));
  EXPECT_EQ(0, TodayText(7, text));

  DateRecord rec;
  TodayDateRecord(&rec);
  EXPECT_EQ(st.wYear, rec.year);
  EXPECT_EQ(st.wDayOfWeek, rec.dayOfWeek);
  EXPECT_EQ(5, rec.dayOfWeek) << "a Friday";
  TimeRecord tr;
  NowTimeRecord(&tr);
  EXPECT_LT(tr.hundredths, 100);
  EXPECT_EQ(23, tr.hour);
  EXPECT_EQ(59, tr.second);
  EXPECT_EQ(99, tr.hundredths);
}

TEST(TodayText, LongFormUsesTheStringTable)
{
  ASSERT_TRUE(LoadTestResources());
  LastHundredthOfTheDay clock;
  char text[128];
  int n = TodayText(0, text);
  EXPECT_EQ((int)strlen(text), n);
  const SYSTEMTIME &st = clock.now;
  static const char *jours[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
  EXPECT_EQ(0, strncmp(text, jours[st.wDayOfWeek], strlen(jours[st.wDayOfWeek]))) << text;
}

TEST(JoursVersDateJJMMAA, FourYearCycles)
{
  struct Case { uint16_t day; const char *expected; } cases[] = {
    {0, "01/01/80"}, {30, "31/01/80"}, {31, "01/02/80"}, {59, "29/02/80"}, {60, "01/03/80"},
    {365, "31/12/80"}, {366, "01/01/81"}, {424, "28/02/81"}, {425, "01/03/81"},
    {1460, "31/12/83"}, {1461, "01/01/84"}, {7305, "01/01/00"}, {16436, "31/12/24"},
  };
  for (const Case &c : cases) {
    char out[9];
    JoursVersDateJJMMAA(c.day, out);
    EXPECT_STREQ(c.expected, out) << c.day;
  }
}

TEST(DateVersLibelleLong, Layouts)
{
  ASSERT_TRUE(LoadTestResources());
  struct Case { const char *text; int layout; const char *expected; } cases[] = {
    {"15/03/2024", 2, "Vendredi 15 Mars 2024"},
    {"150324", 1, "Vendredi 15 Mars 2024"},
    {"15/03/24", 0, "Vendredi 15 Mars 2024"},
    {"01/08/85", 0, "Jeudi 1 Ao\xFBt 1985"},      /* CP1252 accent from the string table */
    {"25/12/79", 0, "Lundi 25 D\xE9" "cembre 2079"},  /* below 80: 20yy */
  };
  for (const Case &c : cases) {
    char out[128];
    EXPECT_EQ(1, DateVersLibelleLong(c.text, c.layout, out));
    EXPECT_STREQ(c.expected, out) << c.text;
  }
  char out[128];
  EXPECT_EQ(0, DateVersLibelleLong("15/03/2024", 3, out));
  EXPECT_EQ(0, DateVersLibelleLong("15/13/2024", 2, out));
}
