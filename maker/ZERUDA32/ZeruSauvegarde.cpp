/* Practice files and their backup copies: the number text of a practice's
 * files, and the copy of a data file into the "Sauvegardes" folder. */
#include "maker/ZERUDA32/ZERUDA32.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "maker/VIZOVA32/VIZOVA32.h"

namespace {
std::string g_echec;
}

int Zeruda_TexteCabinet(int practice, char *out) { return snprintf(out, 4, "%d", practice % 1000); }

int Zeruda_SauvegardeFichier(const char *name, int)
{
  if (!name || !*name) return 0;
  if (!g_echec.empty() && _stricmp(g_echec.c_str(), name) == 0) return 0;
  const char *data = Vizova_DataDir();
  const std::string dossier = std::string(data ? data : "");
  const std::string source = dossier + name;
  if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
  const std::string sauvegardes = dossier + "Sauvegardes";
  CreateDirectoryA(sauvegardes.c_str(), NULL);
  return CopyFileA(source.c_str(), (sauvegardes + "\\" + name).c_str(), FALSE) ? 1 : 0;
}

void Zeruda_SetSauvegardeEchecForTest(const char *name) { g_echec = name ? name : ""; }
