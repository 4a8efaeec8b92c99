/* A prescription module for the tests: every entry records its ordinal,
 * window and patient and answers the value the test set. Built for the
 * tests only, under another name: a test copies it as "qxordo32.dll" into a
 * folder of its own when it wants the module found. */
#include <windows.h>
#include <stdint.h>

#include "tests/shell/fakeordo/FakeOrdoModule.h"

static FakeOrdoCall g_calls[FAKE_ORDO_MAX_CALLS];
static int g_count;
static int32_t g_answers[32];

static int32_t Record(int ordinal, HWND window, int32_t patient)
{
  if (g_count < FAKE_ORDO_MAX_CALLS) g_calls[g_count++] = FakeOrdoCall{ordinal, window, patient};
  return g_answers[ordinal];
}

extern "C" {

const FakeOrdoCall *WINAPI FakeOrdo_Calls(int *count)
{
  *count = g_count;
  return g_calls;
}

void WINAPI FakeOrdo_Text(int ordinal, const char *text);

void WINAPI FakeOrdo_Reset(void)
{
  g_count = 0;
  FakeOrdo_Text(11, NULL);
  FakeOrdo_Text(12, NULL);
  for (int32_t &a : g_answers) a = 0;
}

void WINAPI FakeOrdo_Answer(int ordinal, int32_t value)
{
  if (ordinal >= 0 && ordinal < 32) g_answers[ordinal] = value;
}

#define ENTRY(n) \
  int32_t WINAPI Entry##n(HWND w, int32_t p) { return Record(n, w, p); }
ENTRY(3)
ENTRY(4)
ENTRY(5)
ENTRY(6)
ENTRY(7)
ENTRY(8)
ENTRY(14)
ENTRY(15)
ENTRY(17)
ENTRY(18)
ENTRY(19)
ENTRY(20)
int32_t WINAPI Entry16(HWND w) { return Record(16, w, 0); }

/* The two text entries answer the texts the test set (null: none). */
static char g_textes[2][1024];
static int g_avecTexte[2];
void WINAPI FakeOrdo_Text(int ordinal, const char *text)
{
  if (ordinal != 11 && ordinal != 12) return;
  g_avecTexte[ordinal - 11] = text != NULL;
  lstrcpynA(g_textes[ordinal - 11], text ? text : "", sizeof g_textes[0]);
}
const char *WINAPI Entry11(HWND w, int32_t p)
{
  Record(11, w, p);
  return g_avecTexte[0] ? g_textes[0] : NULL;
}
const char *WINAPI Entry12(HWND w, int32_t p)
{
  Record(12, w, p);
  return g_avecTexte[1] ? g_textes[1] : NULL;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
}
