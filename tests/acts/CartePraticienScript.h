/* The practitioner's card the printing module's stand-in reads next: the
 * block `carte` written to "carte.bin" of `dir`, named by TALVO_CARTE_PS
 * (cleared again with ScripteCartePraticienFin). */
#ifndef TESTS_ACTS_CARTEPRATICIENSCRIPT_H
#define TESTS_ACTS_CARTEPRATICIENSCRIPT_H

#include <windows.h>

#include <string>

#include "C/acts/DonneesPraticien.h"

inline void ScripteCartePraticien(const std::string &dir, const DonneesPraticien &carte)
{
  const std::string chemin = dir + "carte.bin";
  HANDLE h = CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD n = 0;
  WriteFile(h, &carte, sizeof carte, &n, NULL);
  CloseHandle(h);
  SetEnvironmentVariableA("TALVO_CARTE_PS", chemin.c_str());
}

inline void ScripteCartePraticienFin(void) { SetEnvironmentVariableA("TALVO_CARTE_PS", NULL); }

#endif
