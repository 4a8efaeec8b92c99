/* The journal of the tests' printing-and-document module (FakeImpModule.cpp),
 * read by the test through the module's two named exports. */
#ifndef TESTS_FRAME_FAKEIMP_FAKEIMPMODULE_H
#define TESTS_FRAME_FAKEIMP_FAKEIMPMODULE_H

#include <windows.h>
#include <stdint.h>

enum { FAKE_IMP_MAX_ARGS = 10, FAKE_IMP_MAX_CALLS = 64 };

/* One call: the entry's ordinal and its arguments in order (characters as
 * unsigned bytes, 16-bit values sign-extended, pointers as they came). */
struct FakeImpCall {
  int ordinal;
  int argc;
  INT_PTR args[FAKE_IMP_MAX_ARGS];
};

/* Called by every entry while it runs, with the call just recorded. */
typedef void (*FakeImpProbe)(const FakeImpCall *call);

/* FakeImp_Calls(&count): the calls so far. FakeImp_Reset(answer, probe):
 * forgets them; every entry answers `answer` from now on. */
typedef const FakeImpCall *(WINAPI *FakeImpCallsFn)(int *count);
typedef void(WINAPI *FakeImpResetFn)(int32_t answer, FakeImpProbe probe);

#endif
