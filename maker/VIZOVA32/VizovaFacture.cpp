/* The invoice print through the word-processor link. */
#include "maker/VIZOVA32/VIZOVA32.h"

#include <string.h>

namespace {
// Stands in for the print with a record: a call raises the counter, overwrites practice, patient
// and path, and returns the preset answer, which is 1 until the test setter changes it.
VizovaFactureWord g_derniere;
int g_reponse = 1;
}  // namespace

int Vizova_ImprimeFactureWord(HWND, int practice, int32_t patient, const char *path)
{
  g_derniere.calls++;
  g_derniere.practice = practice;
  g_derniere.patient = patient;
  lstrcpynA(g_derniere.path, path ? path : "", sizeof g_derniere.path);
  return g_reponse;
}

const VizovaFactureWord *Vizova_DerniereFacture(void) { return &g_derniere; }

void Vizova_SetFactureWordPourTests(int answer)
{
  g_reponse = answer;
  memset(&g_derniere, 0, sizeof g_derniere);
}
