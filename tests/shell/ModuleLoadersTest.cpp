/* The agenda and accounting loaders without their modules: each thread
 * still tells the main window its end, whose handler clears the id. */
#include <gtest/gtest.h>

#include "C/shell/MainServices.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

class ModuleLoadersTest : public PracticesTest {};

TEST_F(ModuleLoadersTest, EndNoticeClearsTheIdOnTheUserInterfaceThread)
{
  Install(ThreeCabinets());
  StartMainWindow();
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

}  // namespace
