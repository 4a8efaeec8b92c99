/* The program's clock and its test seam, in one state block. */
#include "C/frame/Clock.h"

#include <mutex>

namespace {

// Supplies time, ticks and pauses from the system or from a fixed state that tests set. The fixed
// flag selects the source in each call, and one mutex guards the state. ClockSecondes builds on
// ClockLocalTime, so it follows the test clock too.
struct ClockState {
  bool fixed = false;
  ULONGLONG localNow = 0;  /* FILETIME units (100 ns) of the fixed local time */
  DWORD ticks = 0;
};

std::mutex g_lock;
ClockState g_clock;

ULONGLONG ToUnits(const SYSTEMTIME *st)
{
  FILETIME ft;
  // A date that cannot be converted gives 0, the FILETIME origin.
  if (!SystemTimeToFileTime(st, &ft)) return 0;
  return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
}

}  // namespace

void ClockLocalTime(SYSTEMTIME *now)
{
  if (!now) return;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_clock.fixed) {
      FILETIME ft;
      ft.dwLowDateTime = (DWORD)g_clock.localNow;
      ft.dwHighDateTime = (DWORD)(g_clock.localNow >> 32);
      FileTimeToSystemTime(&ft, now);
      return;
    }
  }
  GetLocalTime(now);
}

DWORD ClockTickCount(void)
{
  std::lock_guard<std::mutex> guard(g_lock);
  return g_clock.fixed ? g_clock.ticks : GetTickCount();
}

void ClockSleep(DWORD ms)
{
  // Both calls take the lock themselves; holding this non-recursive mutex around them would
  // deadlock.
  if (IsTestClock()) {
    AdvanceTestClock(ms);
    return;
  }
  Sleep(ms);
}

void SetTestClock(const SYSTEMTIME *now, DWORD ticks)
{
  std::lock_guard<std::mutex> guard(g_lock);
  g_clock.fixed = true;
  g_clock.localNow = now ? ToUnits(now) : 0;
  g_clock.ticks = ticks;
}

void AdvanceTestClock(DWORD ms)
{
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_clock.fixed) return;
  // One millisecond is 10000 units of 100 ns, so 1500 ms adds 15000000.
  g_clock.localNow += (ULONGLONG)ms * 10000;
  g_clock.ticks += ms;
}

void ResetClock(void)
{
  std::lock_guard<std::mutex> guard(g_lock);
  g_clock = ClockState();
}

int IsTestClock(void)
{
  std::lock_guard<std::mutex> guard(g_lock);
  return g_clock.fixed ? 1 : 0;
}

long long ClockSecondes(void)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  ULARGE_INTEGER u;
  u.LowPart = ft.dwLowDateTime;
  u.HighPart = ft.dwHighDateTime;
  // The division drops fractions of a second, and the subtraction moves the origin from 1601 to
  // 1970.
  return (long long)(u.QuadPart / 10000000ULL) - 11644473600LL;
}
