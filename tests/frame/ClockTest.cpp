/* The clock that tests set: fixed time and ticks, moved on only by the
 * test or by a pause, the date functions following it, and the system
 * clock back after a reset. */
#include <gtest/gtest.h>

#include "C/frame/Clock.h"
#include "C/frame/Dates.h"

namespace {

SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s, int ms)
{
  SYSTEMTIME st = {};
  st.wYear = (WORD)y;
  st.wMonth = (WORD)mo;
  st.wDay = (WORD)d;
  st.wHour = (WORD)h;
  st.wMinute = (WORD)mi;
  st.wSecond = (WORD)s;
  st.wMilliseconds = (WORD)ms;
  st.wDayOfWeek = 3; /* wrong on purpose: the clock computes it */
  return st;
}

class ClockTest : public testing::Test {
 protected:
  void TearDown() override { ResetClock(); }
};

}  // namespace

TEST_F(ClockTest, AFixedClockMovesOnlyWhenTheTestSays)
{
  SYSTEMTIME start = At(2024, 2, 28, 23, 59, 59, 500);
  SetTestClock(&start, 1000);
  ASSERT_EQ(1, IsTestClock());

  SYSTEMTIME now;
  ClockLocalTime(&now);
  EXPECT_EQ(2024, now.wYear);
  EXPECT_EQ(28, now.wDay);
  EXPECT_EQ(500, now.wMilliseconds);
  EXPECT_EQ(3, now.wDayOfWeek) << "a Wednesday";
  EXPECT_EQ(1000u, ClockTickCount());
  EXPECT_EQ(1000u, ClockTickCount()) << "time does not pass by itself";

  AdvanceTestClock(1000);
  ClockLocalTime(&now);
  EXPECT_EQ(2, now.wMonth);
  EXPECT_EQ(29, now.wDay) << "2024 is a leap year";
  EXPECT_EQ(0, now.wHour);
  EXPECT_EQ(4, now.wDayOfWeek);
  EXPECT_EQ(2000u, ClockTickCount());

  /* A pause returns at once and moves the clock on. */
  DWORD before = GetTickCount();
  ClockSleep(24u * 3600 * 1000);
  EXPECT_LT(GetTickCount() - before, 1000u);
  ClockLocalTime(&now);
  EXPECT_EQ(3, now.wMonth);
  EXPECT_EQ(1, now.wDay);
  EXPECT_EQ(2000u + 24u * 3600 * 1000, ClockTickCount());
}

TEST_F(ClockTest, TheTickCountWrapsAsTheSystemOne)
{
  SYSTEMTIME start = At(2025, 12, 31, 23, 0, 0, 0);
  SetTestClock(&start, 0xFFFFFF00u);
  AdvanceTestClock(0x200);
  EXPECT_EQ(0x100u, ClockTickCount());
  EXPECT_EQ(0x100u - 0xFFFFFF00u, 0x200u) << "differences of ticks stay right across the wrap";
}

TEST_F(ClockTest, DatesFollowTheClock)
{
  SYSTEMTIME start = At(2026, 7, 14, 8, 30, 0, 0);
  SetTestClock(&start, 0);
  EXPECT_EQ(1260714, TodayPacked());
  char text[64];
  TodayText(1, text);
  EXPECT_STREQ("14/07/2026", text);
  TimeRecord t;
  NowTimeRecord(&t);
  EXPECT_EQ(8, t.hour);
  EXPECT_EQ(30, t.minute);
  AdvanceTestClock(16u * 3600 * 1000);
  EXPECT_EQ(1260715, TodayPacked());
}

TEST_F(ClockTest, AfterAResetTheClockIsTheSystemOne)
{
  SYSTEMTIME start = At(2001, 1, 1, 0, 0, 0, 0);
  SetTestClock(&start, 5);
  ResetClock();
  EXPECT_EQ(0, IsTestClock());
  SYSTEMTIME now, system;
  ClockLocalTime(&now);
  GetLocalTime(&system);
  EXPECT_EQ(system.wYear, now.wYear);
  EXPECT_NE(2001, now.wYear);
  DWORD ticks = ClockTickCount(), real = GetTickCount();
  EXPECT_LT(real - ticks, 1000u);
  AdvanceTestClock(5000);  /* nothing to move on the system clock */
  EXPECT_LT(GetTickCount() - ClockTickCount(), 1000u);
}
