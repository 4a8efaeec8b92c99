/* A messaging bridge for the tests: both exports record their texts and
 * answer 1. Built without "fnPelmarAutoSelect" when FAKE_PELMAR_PARTIAL is
 * defined (a bridge lacking an export). */
#include <windows.h>
#include <oleauto.h>

#include "tests/shell/fakepelmar/FakePelmar.h"

static FakePelmarCall g_calls[FAKE_PELMAR_CALLS];
static int g_count;

static FakePelmarCall *Next(char which)
{
  if (g_count >= FAKE_PELMAR_CALLS) return NULL;
  FakePelmarCall *c = &g_calls[g_count++];
  ZeroMemory(c, sizeof *c);
  c->which = which;
  return c;
}

static void Add(FakePelmarCall *c, BSTR text)
{
  if (!c || c->count >= FAKE_PELMAR_TEXTS) return;
  const int i = c->count++;
  c->isNull[i] = text == NULL;
  if (text) WideCharToMultiByte(CP_ACP, 0, text, -1, c->texts[i], FAKE_PELMAR_TEXT - 1, NULL, NULL);
}

extern "C" {

const FakePelmarCall *WINAPI FakePelmar_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

void WINAPI FakePelmar_Reset(void) { g_count = 0; }

int32_t WINAPI fnPelmarNew(BSTR a, BSTR b, BSTR c, BSTR d, int32_t sexe, BSTR f, BSTR g, BSTR h)
{
  FakePelmarCall *call = Next('N');
  for (BSTR t : {a, b, c, d, f, g, h}) Add(call, t);
  if (call) call->sexe = sexe;
  return 1;
}

#ifndef FAKE_PELMAR_PARTIAL
int32_t WINAPI fnPelmarAutoSelect(BSTR a, BSTR b, BSTR c, BSTR d, BSTR e, BSTR f, BSTR g, BSTR h, BSTR i, BSTR j)
{
  FakePelmarCall *call = Next('A');
  for (BSTR t : {a, b, c, d, e, f, g, h, i, j}) Add(call, t);
  return 1;
}
#endif

}  // extern "C"
