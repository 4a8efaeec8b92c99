/* The tests' .NET component (FakeCompo.cpp): an in-process COM server of the
 * component's class, registered by the test through its DllRegisterServer
 * (what regsvr32 calls), that records every method call, answers the
 * HRESULTs and radio acts the test scripts, and serves the events
 * connection point. Read and scripted through its named exports. */
#ifndef TESTS_CX_FAKECOMPO_FAKECOMPO_H
#define TESTS_CX_FAKECOMPO_FAKECOMPO_H

#include <windows.h>
#include <stdint.h>

enum { FAKE_COMPO_TEXTS = 5, FAKE_COMPO_TEXT = 256, FAKE_COMPO_CALLS = 32, FAKE_COMPO_ACTES = 8 };

/* One call: the method's slot (7..20), its texts in order (narrow; a null
 * BSTR marked) and its numbers in order. */
struct FakeCompoCall {
  int method;
  int textCount;
  char texts[FAKE_COMPO_TEXTS][FAKE_COMPO_TEXT];
  int nullText[FAKE_COMPO_TEXTS];
  int numberCount;
  int32_t numbers[4];
};

/* One element of GetActesRadio's answer; plain: an object without the
 * radio-act interface. */
struct FakeCompoActe {
  int plain;
  char code[16];
  char dents[32];
  int nonRembourse;
  int32_t valeur1, valeur2;
};

struct FakeCompoScript {
  HRESULT answer;            /* every method's HRESULT */
  HRESULT adviseAnswer;      /* the connection point's Advise (S_OK: connected) */
  int nullArray;             /* GetActesRadio answers no array */
  int acteCount;             /* else an array of these elements (0: empty) */
  FakeCompoActe actes[FAKE_COMPO_ACTES];
};

/* While the component's window would be shown: the number of sinks connected. */
struct FakeCompoState {
  int callCount;
  int objects;        /* component and act objects alive */
  int advised;        /* Advise calls that connected */
  int unadvised;      /* Unadvise calls */
  int connectedDuringShow; /* sinks connected while method 17 or 18 ran */
};

typedef const FakeCompoCall *(WINAPI *FakeCompoCallsFn)(int *count);
typedef void(WINAPI *FakeCompoScriptFn)(const FakeCompoScript *script);   /* also forgets the calls */
typedef void(WINAPI *FakeCompoStateFn)(FakeCompoState *out);

#endif
