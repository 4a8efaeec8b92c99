/* Test main shared by every test executable.
 *
 * It turns the guards of the message-box and modal-dialog seams on: a box or
 * a modal dialog that no script answers is never shown (a test must never
 * block) and fails the test it came in, as does a script left running.
 *
 * It also puts the test program's windows on a desktop of their own. The
 * test programs run in parallel under one wineserver, and on one desktop
 * they share the foreground window, the activation and the order of the
 * windows: a program that brings its window to the front (the start of
 * Talvo.exe does) deactivates another program's dialog in the middle of its
 * test, and a dialog that closes may hand the activation to another
 * program's window. The programs a test starts (Talvo.exe) inherit the
 * desktop of the thread that starts them, so they share it with their test.
 * (Each program also has an X display of its own: own-display.sh.) */
#include <gtest/gtest.h>

#include <windows.h>
#include <stdio.h>

#include <string>

#include "C/frame/DialogScript.h"
#include "maker/qx_msgex/qx_msgex.h"

namespace {

class SeamGuard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo &) override
  {
    QxMsgScript_TakeGuardProblems(NULL);
    DialogScript_TakeGuardProblems(NULL);
  }
  void OnTestEnd(const testing::TestInfo &) override
  {
    std::string p;
    if (QxMsgScript_Active()) {
      QxMsgScript_End(&p);
      ADD_FAILURE() << "message-box script still running at the end of the test\n" << p;
    }
    if (DialogScript_Active()) {
      DialogScript_End(&p);
      ADD_FAILURE() << "dialog script still running at the end of the test\n" << p;
    }
    if (!QxMsgScript_TakeGuardProblems(&p)) ADD_FAILURE() << p;
    if (!DialogScript_TakeGuardProblems(&p)) ADD_FAILURE() << p;
  }
};

/* Before any window: a thread with windows cannot change its desktop. */
void UseADesktopOfItsOwn(void)
{
  char name[64];
  snprintf(name, sizeof name, "TalvoTests%lu", (unsigned long)GetCurrentProcessId());
  HDESK desktop = CreateDesktopA(name, NULL, NULL, 0, GENERIC_ALL, NULL);
  if (!desktop || !SetThreadDesktop(desktop))
    fprintf(stderr, "TestMain : no desktop of its own (error %lu), the shared one is used\n", GetLastError());
}

/* Waits until a window can be made: on a loaded machine the display and
 * the desktop a program has just been given may take a moment to be ready,
 * and every window made before then fails (error 1400). */
void WaitForTheDesktop(void)
{
  for (int essai = 0; essai < 80; essai++) {
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (w) {
      DestroyWindow(w);
      if (essai) fprintf(stderr, "TestMain : the desktop was ready after %d ms\n", essai * 250);
      return;
    }
    Sleep(250);
  }
  fprintf(stderr, "TestMain : no window can be made (error %lu)\n", GetLastError());
}

/* The machine folder of this test program (the configuration library's
 * TALVO_MACHINE_FOLDER), unless the program that started this one gave its
 * own: the second workstation of a test and the Talvo.exe a test starts share
 * their test's settings, other test programs never do. */
void UseAMachineFolderOfItsOwn(const char *argv0)
{
  char given[MAX_PATH];
  if (GetEnvironmentVariableA("TALVO_MACHINE_FOLDER", given, sizeof given) > 0) return;
  char common[MAX_PATH] = "C:\\ProgramData";
  GetEnvironmentVariableA("ProgramData", common, sizeof common);
  std::string name = argv0 ? argv0 : "tests";
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  std::string folder = std::string(common) + "\\Talvo Software";
  for (const char *part : {"\\TalvoV3", "\\tests"}) {
    CreateDirectoryA(folder.c_str(), NULL);
    folder += part;
  }
  CreateDirectoryA(folder.c_str(), NULL);
  folder += "\\" + name;
  CreateDirectoryA(folder.c_str(), NULL);
  SetEnvironmentVariableA("TALVO_MACHINE_FOLDER", (folder + "\\").c_str());
}

}  // namespace

int main(int argc, char **argv)
{
  UseADesktopOfItsOwn();
  WaitForTheDesktop();
  UseAMachineFolderOfItsOwn(argc > 0 ? argv[0] : NULL);
  testing::InitGoogleTest(&argc, argv);
  QxMsgScript_SetGuard(1);
  DialogScript_SetGuard(1);
  /* Before the printer, so that a failure it adds shows with its test. */
  testing::TestEventListeners &listeners = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener *printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new SeamGuard);
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
