/* Fixture of the tests of the shared act and care tables (test_frame and
 * test_care): a fresh data folder per test, practice 1 current, the shared
 * tables and the record library reset around each test, no wait after a
 * locked answer, and every error box scripted (ScriptedTest). */
#ifndef TESTS_ACTETABLESFIXTURE_H
#define TESTS_ACTETABLESFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "C/frame/FrameState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/ScriptedTest.h"

class ActeTablesTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    BtrLibReset();
    ResetActeSoinState();
    GetActeSoinState()->attenteVerrouMs = 0;
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("actes-") + info->test_suite_name() + "-" + info->name();
    for (char &c : name)
      if (c == '/') c = '-';
    dir_ = FreshDataDir(name.c_str());
    Vizova_SetDataDir(dir_.c_str());
    GetFrameState()->cabinetCourant = 1;
  }
  void TearDown() override
  {
    ResetActeSoinState();
    BtrLibReset();
    ScriptedTest::TearDown();
  }

  /* A file of the data folder that is no record file: its table never opens. */
  void FichierIllisible(const char *nom)
  {
    HANDLE h = CreateFileA((dir_ + nom).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD n;
    WriteFile(h, "not a record file", 17, &n, NULL);
    CloseHandle(h);
  }
  /* The next error box is expected (answered OK). */
  static void AttendErreur(void) { QxMsgScript_Answer(IDOK); }

  std::string dir_;
};

/* The same with SOINS.DAT open for the whole test. */
class SoinsOuvertsTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ASSERT_EQ(1, OpenBtrSoin());
  }
  void TearDown() override
  {
    BtrSoinOperation(B_CLOSE, 0);
    CloseBtrSoin2();
    ActeTablesTest::TearDown();
  }
};

/* A movable block holding a zero-terminated text; the caller frees it. */
inline HGLOBAL BlocTexte(const char *texte)
{
  size_t n = strlen(texte);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n + 1);
  memcpy(GlobalLock(h), texte, n + 1);
  GlobalUnlock(h);
  return h;
}

inline std::string TexteDuBloc(HGLOBAL h)
{
  if (!h) return "<null>";
  std::string s((const char *)GlobalLock(h));
  GlobalUnlock(h);
  return s;
}

/* A byte pattern that fills a record: every byte differs from its neighbours. */
inline void Motif(void *rec, size_t n, unsigned graine)
{
  unsigned char *p = (unsigned char *)rec;
  for (size_t i = 0; i < n; i++) p[i] = (unsigned char)(graine * 31 + i * 7 + 1);
}

#endif
