/* The journal of the tests' word-processor link library (FakeWordLink.cpp),
 * read and set by the test through the library's two named exports. */
#ifndef TESTS_SHELL_FAKEWORD_FAKEWORDLINK_H
#define TESTS_SHELL_FAKEWORD_FAKEWORDLINK_H

#include <windows.h>

enum { FAKE_WORD_MAX_CALLS = 8 };

/* One call of the set-up entry: its page, value text and switch. */
struct FakeWordCall {
  HWND page;
  char value[16];
  int on;
};

/* FakeWord_Calls(&count): the set-up calls so far. FakeWord_Reset(answer):
 * forgets them; the set-up entry answers `answer` from now on. */
typedef const FakeWordCall *(WINAPI *FakeWordCallsFn)(int *count);
typedef void(WINAPI *FakeWordResetFn)(int answer);

#endif
