/* The regulatory-data library's answers to the patient-file print-out: a
 * patient's text and appointment lines. The stand-in keeps no agenda: it
 * answers what the tests gave it. */
#include "maker/DADODOR/DADODOR.h"

#include <string.h>

#include <string>

namespace {
std::string g_lignes, g_texte;
}

void Dadodor_SetRdvPourTests(const char *lignes, const char *texte)
{
  g_lignes = lignes ? lignes : "";
  g_texte = texte ? texte : "";
}

int Dadodor_TextePatient(int32_t, char *out, int size)
{
  if (!out || size <= 0) return 0;
  int n = (int)g_texte.size();
  if (n > DADODOR_TEXTE_PATIENT) n = DADODOR_TEXTE_PATIENT;
  if (n > size - 1) n = size - 1;
  memcpy(out, g_texte.data(), (size_t)n);
  out[n] = 0;
  return n;
}

int Dadodor_RdvPatient(HWND list, int32_t, int32_t)
{
  if (!list) return 0;
  int count = 0;
  size_t p = 0;
  while (p < g_lignes.size()) {
    size_t e = g_lignes.find('\n', p);
    if (e == std::string::npos) e = g_lignes.size();
    std::string line = g_lignes.substr(p, e - p);
    if (!line.empty() && SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)line.c_str()) >= 0) count++;
    p = e + 1;
  }
  return count;
}
