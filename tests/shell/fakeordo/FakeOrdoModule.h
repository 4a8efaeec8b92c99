/* The journal of the tests' prescription module (FakeOrdoModule.cpp), read
 * and set by the test through the module's two named exports. */
#ifndef TESTS_FRAME_SHELL_FAKEORDO_FAKEORDOMODULE_H
#define TESTS_FRAME_SHELL_FAKEORDO_FAKEORDOMODULE_H

#include <windows.h>
#include <stdint.h>

enum { FAKE_ORDO_MAX_CALLS = 64 };

/* One call: the entry's ordinal, its window and its patient number. */
struct FakeOrdoCall {
  int ordinal;
  HWND window;
  int32_t patient;
};

/* FakeOrdo_Calls(&count): the calls so far. FakeOrdo_Reset(): forgets them
 * and every answer (all 0). FakeOrdo_Answer(ordinal, value): what that entry
 * answers from now on. */
typedef const FakeOrdoCall *(WINAPI *FakeOrdoCallsFn)(int *count);
typedef void(WINAPI *FakeOrdoResetFn)(void);
typedef void(WINAPI *FakeOrdoAnswerFn)(int ordinal, int32_t value);
/* FakeOrdo_Text(ordinal, text): what entry 11 or 12 answers (null: none). */
typedef void(WINAPI *FakeOrdoTextFn)(int ordinal, const char *text);

#endif
