/* A fixture with an installation of practices in a fresh data folder and,
 * on demand, the real main window (template 105, class "TALVO") set up as
 * start-up sets it: classes, practices, menus, initialisation. */
#ifndef TESTS_FRAME_MAINWINDOWFIXTURE_H
#define TESTS_FRAME_MAINWINDOWFIXTURE_H

#include <windows.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/shell/Cabinets.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainWnd.h"
#include "C/shell/StartupChecks.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/ScriptedTest.h"

class PracticesTest : public ScriptedTest {
 protected:
  std::string dir;
  HWND main = NULL;

  void SetUp() override
  {
    ResetFrameState();
    HINSTANCE res = GetAppHandles()->hResInst;
    ResetAppHandles();
    GetAppHandles()->hResInst = res;
    GetAppHandles()->hInst = GetModuleHandleA(NULL);
    ScriptedTest::SetUp();
    static int registered = RegisterAppClasses();
    (void)registered;
  }
  void TearDown() override
  {
    if (main && IsWindow(main)) DestroyWindow(main);
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      if (m.message != WM_QUIT) DispatchMessageA(&m);
    }
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }

  /* The data folder with its practice file. */
  void Install(const std::vector<FixturePractice> &practices, const char *name = "practices")
  {
    dir = FreshDataDir(name);
    ASSERT_TRUE(WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes(practices)));
    Vizova_SetDataDir(dir.c_str());
  }

  /* Start-up from the practices to the main window shown. */
  void StartMainWindow()
  {
    ASSERT_EQ(1, InitCabinets(0));
    main = CreateDialogParamA(GetAppHandles()->hResInst, MAKEINTRESOURCEA(IDD_MAIN), NULL, NULL, 0);
    ASSERT_TRUE(main != NULL);
    GetAppHandles()->hMainWnd = main;
    ASSERT_EQ(1, InitMainWindow(0, 1));
    RunMainInitDialog(main);
    Zeruda_EnableWindow(main, 1);
  }

  std::string Caption()
  {
    char text[256] = "";
    GetWindowTextA(main, text, sizeof text);
    return text;
  }
  UINT MenuState(UINT id) { return GetMenuState(GetAppHandles()->hMainMenu, id, MF_BYCOMMAND); }
};

inline std::vector<FixturePractice> ThreeCabinets()
{
  return {{"Cabinet Nord", "", 'O', 0}, {"Cabinet Sud", "secret", 'O', 0}, {"Annexe", "", 'O', 0}};
}

#endif
