/* The program's clock: local time, tick count and pauses, through one seam
 * so that tests can set the time. In the program the clock is the system's;
 * a test fixes it (SetTestClock) and moves it on (AdvanceTestClock, or any
 * ClockSleep, which then returns at once), and ResetClock gives the system
 * clock back. */
#ifndef FRAME_CLOCK_H
#define FRAME_CLOCK_H

#include <windows.h>

void ClockLocalTime(SYSTEMTIME *now);   /* as GetLocalTime (day of week filled) */
DWORD ClockTickCount(void);             /* as GetTickCount */
void ClockSleep(DWORD ms);              /* as Sleep */
/* The local time of ClockLocalTime in seconds since 1 January 1970. */
long long ClockSecondes(void);

/* Test seam. SetTestClock fixes the local time at `now` (its day of week is
 * recomputed) and the tick count at `ticks`; both then move only forward by
 * AdvanceTestClock or ClockSleep. */
void SetTestClock(const SYSTEMTIME *now, DWORD ticks);
void AdvanceTestClock(DWORD ms);
void ResetClock(void);
int IsTestClock(void);

#endif
