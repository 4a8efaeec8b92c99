/* A word-processor link library for the tests: its set-up entry records its
 * arguments and answers what the test set. Built for the tests only, under
 * another name; the tests load it themselves in place of "TalWord.dll". */
#include <windows.h>

#include "tests/shell/fakeword/FakeWordLink.h"

static FakeWordCall g_calls[FAKE_WORD_MAX_CALLS];
static int g_count;
static int g_answer;

extern "C" {

const FakeWordCall *WINAPI FakeWord_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

void WINAPI FakeWord_Reset(int answer)
{
  g_count = 0;
  g_answer = answer;
}

int WINAPI Setup(HWND page, const char *value, int on)
{
  if (g_count < FAKE_WORD_MAX_CALLS) {
    FakeWordCall &c = g_calls[g_count++];
    c.page = page;
    lstrcpynA(c.value, value ? value : "(null)", sizeof c.value);
    c.on = on;
  }
  return g_answer;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
