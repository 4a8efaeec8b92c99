/* A printing-and-document module for the tests: every entry records its
 * ordinal and its arguments, calls the test's probe while it runs, and
 * answers the value the test set. Built for the tests only, under another
 * name: a test copies it as "xqimp32.dll" into a folder of its own when it
 * wants the module found. */
#include <windows.h>
#include <stdint.h>
#include <stdio.h>

#include <initializer_list>

#include "tests/frame/fakeimp/FakeImpModule.h"

static FakeImpCall g_calls[FAKE_IMP_MAX_CALLS];
static int g_count;
static int32_t g_answer;
static FakeImpProbe g_probe;

static int32_t Record(int ordinal, std::initializer_list<INT_PTR> args)
{
  FakeImpCall c = {};
  c.ordinal = ordinal;
  for (INT_PTR a : args)
    if (c.argc < FAKE_IMP_MAX_ARGS) c.args[c.argc++] = a;
  if (g_count < FAKE_IMP_MAX_CALLS) g_calls[g_count++] = c;
  if (g_probe) g_probe(&c);
  return g_answer;
}

#define P(x) ((INT_PTR)(x))

extern "C" {

const FakeImpCall *WINAPI FakeImp_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

void WINAPI FakeImp_Reset(int32_t answer, FakeImpProbe probe)
{
  g_count = 0;
  g_answer = answer;
  g_probe = probe;
}

/* Entries reached through CallImpModule. */
int32_t WINAPI Entry2(HWND w, INT_PTR a, INT_PTR b, INT_PTR c) { return Record(2, {P(w), a, b, c}); }
int32_t WINAPI Entry6(HWND w) { return Record(6, {P(w)}); }
int32_t WINAPI Entry8(HWND w, INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) { return Record(8, {P(w), a, b, c, d}); }
int32_t WINAPI Entry9(int32_t patient, INT_PTR a) { return Record(9, {P(patient), a}); }
int32_t WINAPI Entry21(HWND w, INT_PTR a) { return Record(21, {P(w), a}); }
int32_t WINAPI Entry22(HWND w, INT_PTR a) { return Record(22, {P(w), a}); }
int32_t WINAPI Entry151(HWND w, INT_PTR a, INT_PTR b) { return Record(151, {P(w), a, b}); }
int32_t WINAPI Entry153(HWND w, INT_PTR a, INT_PTR b, INT_PTR c) { return Record(153, {P(w), a, b, c}); }
int32_t WINAPI Entry185(HWND w) { return Record(185, {P(w)}); }

/* Entries of the table. 133 also puts a label for the key at the block's
 * offset 12, as the module does. */
int32_t WINAPI Entry133(HWND w, char *block)
{
  if (block) snprintf(block + 12, 254, "Assureur %.5s", block);
  return Record(133, {P(w), P(block)});
}
int32_t WINAPI Entry131(HWND combo, int32_t n) { return Record(131, {P(combo), P(n)}); }
int32_t WINAPI Entry137(HWND w, const char *t) { return Record(137, {P(w), P(t)}); }
int32_t WINAPI Entry147(HWND w) { return Record(147, {P(w)}); }
int32_t WINAPI Entry148(HWND w, int32_t o, int32_t a, int32_t b, const char *t, void *r, int32_t n)
{
  return Record(148, {P(w), P(o), P(a), P(b), P(t), P(r), P(n)});
}
int32_t WINAPI Entry149(HWND w, int32_t o, int32_t c, int32_t n, char *t, int32_t *v)
{
  return Record(149, {P(w), P(o), P(c), P(n), P(t), P(v)});
}
int32_t WINAPI Entry152(HWND w, int16_t p, void *r) { return Record(152, {P(w), P(p), P(r)}); }
int32_t WINAPI Entry167(HWND w, const char *c, void *b, int16_t p, char *f)
{
  return Record(167, {P(w), P(c), P(b), P(p), P(f)});
}
int32_t WINAPI Entry171(HWND w, const char *c, int32_t d, char *b, int s)
{
  return Record(171, {P(w), P(c), P(d), P(b), P(s)});
}
int32_t WINAPI Entry172(HWND w, const char *c, int32_t d, int32_t *f) { return Record(172, {P(w), P(c), P(d), P(f)}); }
int32_t WINAPI Entry173(HWND w, const char *c, int32_t d, int32_t *v) { return Record(173, {P(w), P(c), P(d), P(v)}); }
int32_t WINAPI Entry175(HWND w, const char *c, char a, int16_t ph, int32_t d, int32_t *m, int32_t *v,
                        const void *ps, const void *ctx)
{
  return Record(175, {P(w), P(c), P((unsigned char)a), P(ph), P(d), P(m), P(v), P(ps), P(ctx)});
}
int32_t WINAPI Entry177(HWND w, void *r, const char *c, char a, int16_t ph, int32_t d, int32_t *v1, int32_t *v2)
{
  return Record(177, {P(w), P(r), P(c), P((unsigned char)a), P(ph), P(d), P(v1), P(v2)});
}
int32_t WINAPI Entry178(int32_t x, int32_t y, char a, const char *c, char *t, int32_t *v)
{
  return Record(178, {P(x), P(y), P((unsigned char)a), P(c), P(t), P(v)});
}
int32_t WINAPI Entry179(HWND w, const char *c, char a, int16_t ph, int32_t d, int32_t *v1, int32_t *v2)
{
  return Record(179, {P(w), P(c), P((unsigned char)a), P(ph), P(d), P(v1), P(v2)});
}
int32_t WINAPI Entry180(HWND w, const char *c, char a, int16_t ph, int32_t d, int32_t *v1, int32_t *v2)
{
  return Record(180, {P(w), P(c), P((unsigned char)a), P(ph), P(d), P(v1), P(v2)});
}
int32_t WINAPI Entry184(HWND w, int32_t o, int32_t a, int32_t b, char *t, int32_t *v1, int32_t *v2)
{
  return Record(184, {P(w), P(o), P(a), P(b), P(t), P(v1), P(v2)});
}

}  // extern "C"
