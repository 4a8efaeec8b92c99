/* A data folder whose practice file carries a customer code and its
 * account mark, made the program's. */
#ifndef TESTS_SHELL_CUSTOMERCODEFIXTURE_H
#define TESTS_SHELL_CUSTOMERCODEFIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

inline void InstallCodeClient(const char *folder, const char *code, char mark)
{
  std::string dir = FreshDataDir(folder);
  std::string bytes = ConstWFixtureBytes({{"Cabinet Nord", "", 'O', 0}});
  memset(&bytes[VIZOVA_SETTINGS_CUSTOMER_CODE], ' ', VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE);
  memcpy(&bytes[VIZOVA_SETTINGS_CUSTOMER_CODE], code, strlen(code));
  bytes[VIZOVA_SETTINGS_ACCOUNT_MARK] = mark;
  ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", bytes));
  Vizova_SetDataDir(dir.c_str());
}

#endif
