/* The medical-history entries the library is asked to create (ordinals 46
 * and 49). The stand-in keeps no history: it records the calls. */
#include "maker/DADODOR/DADODOR.h"

#include <stdio.h>

namespace {

std::vector<std::string> g_calls;
int32_t g_entree = 0;

}  // namespace

int32_t Dadodor_NouvelleEntreeHistorique(HWND, int32_t, int32_t patient, int, const char *titre, int, int, int)
{
  char line[160];
  snprintf(line, sizeof line, "46 %ld %s", (long)patient, titre ? titre : "");
  g_calls.push_back(line);
  return ++g_entree;
}

int Dadodor_AjouteTexteHistorique(HWND, int32_t, int32_t entree, const char *texte, int, const char *, const char *,
                                  int)
{
  g_calls.push_back("49 " + std::to_string(entree) + " " + (texte ? texte : ""));
  return 1;
}

const std::vector<std::string> &Dadodor_Historique(void) { return g_calls; }

void Dadodor_OublieHistorique(void)
{
  g_calls.clear();
  g_entree = 0;
}
