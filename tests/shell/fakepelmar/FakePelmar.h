/* The journal of the tests' messaging bridge (FakePelmar.cpp), copied as
 * "PelmarMSG.dll"; the test keeps it loaded so that the journal outlives
 * the bridge's own load and free. */
#ifndef TESTS_SHELL_FAKEPELMAR_FAKEPELMAR_H
#define TESTS_SHELL_FAKEPELMAR_FAKEPELMAR_H

#include <windows.h>
#include <stdint.h>

enum { FAKE_PELMAR_TEXTS = 10, FAKE_PELMAR_TEXT = 600, FAKE_PELMAR_CALLS = 8 };

/* One call: 'N' fnPelmarNew, 'A' fnPelmarAutoSelect; its texts in order
 * (narrow, a null BSTR marked), and the new patient's sex letter. */
struct FakePelmarCall {
  char which;
  int count;
  char texts[FAKE_PELMAR_TEXTS][FAKE_PELMAR_TEXT];
  int isNull[FAKE_PELMAR_TEXTS];
  int32_t sexe;
};

typedef const FakePelmarCall *(WINAPI *FakePelmarCallsFn)(int *count);
typedef void(WINAPI *FakePelmarResetFn)(void);

#endif
