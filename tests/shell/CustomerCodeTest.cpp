/* The customer code read from the settings block, and timer 3's date. */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Profile.h"
#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/shell/CustomerCodeFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a practice file with a customer code padded with blanks and an account mark, then checks
// what the program reads back from it. The timer test uses the same data folder to see the date
// that the timer procedure stores. Both tests end by clearing the data folder, which is shared by
// the whole program.
void Install(const char *code, char mark) { InstallCodeClient("customercode", code, mark); }

TEST(GetCodeClient, TrimmedWithAnAccountOnly)
{
  const struct {
    const char *code;
    char mark;
    int answer;
    const char *out;
  } cases[] = {
      {"QXF-123456789012", 'O', 1, "QXF-123456789012"},
      {"QXF-12", 'O', 1, "QXF-12"}, /* shorter than 12: no trailing blanks */
      {"QXF-12", 'N', 0, ""},       /* no account */
      {"", 'O', 0, ""},
  };
  for (const auto &c : cases) {
    Install(c.code, c.mark);
    char out[32] = "x";
    EXPECT_EQ(c.answer, GetCodeClient(out, sizeof out)) << c.code;
    EXPECT_STREQ(c.out, out) << c.code;
  }
  char small[4] = "x";
  Install("QXF-12", 'O');
  // "QXF-12" needs 7 bytes with its terminator; with 4 the answer is 0 and the buffer is emptied,
  // not cut short.
  EXPECT_EQ(0, GetCodeClient(small, sizeof small));
  EXPECT_STREQ("", small);
  Vizova_SetDataDir(NULL);
}

TEST(NewAgendaTimerProc, WritesTodayAndKillsTheTimer)
{
  Install("QXF-12", 'O');
  HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  // The 100-second period keeps the timer from firing by itself, as the procedure is called
  // directly below.
  ASSERT_NE(0u, SetTimer(w, 3, 100000, NULL));
  SetTestDate(2026, 3, 5, 9, 0, 0);
  NewAgendaTimerProc(w, WM_TIMER, 3, 0);
  ResetClock();
  char value[16] = "";
  ReadProfileString("NEWAGENDA", "DernierLancement", value, sizeof value);
  EXPECT_STREQ("20260305", value);
  EXPECT_FALSE(KillTimer(w, 3)); /* already gone */
  DestroyWindow(w);
  Vizova_SetDataDir(NULL);
}

}  // namespace
