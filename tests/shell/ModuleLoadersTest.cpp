/* The agenda and accounting loaders with the tests' module in the program
 * folder and without it: each thread tells the main window its end, whose
 * handler clears the id. */
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

class ModuleLoadersTest : public PracticesTest {};

/* Both loaders, each end awaited on this (the user-interface) thread. */
void RunBothLoaders(HWND main)
{
  MainWindowState &m = GetFrameState()->main;
  struct {
    DWORD (*start)(HWND);
    DWORD *id;
  } loaders[] = {{StartAgendaLoader, &m.agendaThreadId}, {StartComptaLoader, &m.comptaThreadId}};
  for (auto &l : loaders) {
    *l.id = l.start(main);
    ASSERT_NE(0u, *l.id);
    /* Nothing is cleared until the main window handles the notice. */
    Sleep(100);
    EXPECT_NE(0u, *l.id);
    DWORD started = GetTickCount();
    while (*l.id && GetTickCount() - started < 5000) {
      MSG msg;
      while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(5);
    }
    EXPECT_EQ(0u, *l.id);
  }
}

TEST_F(ModuleLoadersTest, EndNoticeClearsTheIdOnTheUserInterfaceThread)
{
  Install(ThreeCabinets());
  StartMainWindow();
  RunBothLoaders(main);
}

TEST_F(ModuleLoadersTest, TheModulesEntryRunsWithTheMainWindow)
{
  Install(ThreeCabinets());
  StartMainWindow();
  const std::string program = Vizova_ProgramDir();
  const char *files[] = {"agenda32.dll", "compta32.DLL"};
  for (const char *f : files) ASSERT_TRUE(CopyFileA((BinDir() + "module_fake.dll").c_str(), (program + f).c_str(), FALSE));
  SetEnvironmentVariableA("FAKE_MODULE_ENTREE1", NULL);
  SetEnvironmentVariableA("FAKE_MODULE_ENTREE2", NULL);
  RunBothLoaders(main);
  for (int n : {2, 1}) {
    char valeur[64] = "", nom[32];
    snprintf(nom, sizeof nom, "FAKE_MODULE_ENTREE%d", n);
    ASSERT_NE(0u, GetEnvironmentVariableA(nom, valeur, sizeof valeur)) << n;
    void *w = NULL, *module = NULL;
    ASSERT_EQ(2, sscanf(valeur, "%p %p", &w, &module)) << valeur;
    EXPECT_EQ((void *)main, w) << n;
    EXPECT_NE(nullptr, module) << n;
  }
  /* Freed by the loaders: the files go. */
  for (const char *f : files) EXPECT_TRUE(DeleteFileA((program + f).c_str())) << f;
}

}  // namespace
