/* The parent's side of the workstation tests: the `nombre` workstations
 * are this test program again on the test `poste`, each given "n|data
 * folder" (n = 1 .. nombre) in the environment variable `variable`; they
 * start their work when the file "depart" of the folder appears. All must
 * end, with exit code 0, within two minutes. */
#ifndef TESTS_SUPPORT_DEUXPOSTES_H
#define TESTS_SUPPORT_DEUXPOSTES_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

inline void LancePostes(int nombre, const char *poste, const char *variable, const std::string &dir)
{
  std::vector<HANDLE> postes;
  for (int p = 0; p < nombre; p++) {
    HANDLE h = StartThisProgramOn(poste, variable, std::to_string(p + 1) + "|" + dir);
    ASSERT_TRUE(h) << "workstation " << p + 1;
    postes.push_back(h);
  }
  CloseHandle(CreateFileA((dir + "depart").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects((DWORD)postes.size(), postes.data(), TRUE, 120000));
  for (HANDLE h : postes) {
    DWORD code = 1;
    GetExitCodeProcess(h, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(h);
  }
}

inline void LanceDeuxPostes(const char *poste, const char *variable, const std::string &dir)
{
  LancePostes(2, poste, variable, dir);
}

#endif
