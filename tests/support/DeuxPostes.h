/* The parent's side of the two-workstation tests: the two
 * workstations are this test program again on the test `poste`, each given
 * "n|data folder" (n = 1, 2) in the environment variable `variable`; they
 * start their work when the file "depart" of the folder appears. Both must
 * end, with exit code 0, within two minutes. */
#ifndef TESTS_SUPPORT_DEUXPOSTES_H
#define TESTS_SUPPORT_DEUXPOSTES_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/TestSupport.h"

inline void LanceDeuxPostes(const char *poste, const char *variable, const std::string &dir)
{
  HANDLE postes[2];
  for (int p = 0; p < 2; p++) postes[p] = StartThisProgramOn(poste, variable, std::to_string(p + 1) + "|" + dir);
  ASSERT_TRUE(postes[0] && postes[1]);
  CloseHandle(CreateFileA((dir + "depart").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, postes, TRUE, 120000));
  for (HANDLE h : postes) {
    DWORD code = 1;
    GetExitCodeProcess(h, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(h);
  }
}

#endif
