/* The fixture of tests that meet message boxes or modal dialogs.
 *
 *   class MyTest : public ScriptedTest {};
 *   TEST_F(MyTest, AsksBeforeDeleting) {
 *     QxMsgScript_Answer(IDYES);                         // the next box answers Yes
 *     DialogScript_Expect(IDD_X, [](HWND dlg) { ... }, IDOK);  // the next modal dialog
 *     ...code under test...
 *   }
 *
 * Each test begins with both scripts running and empty; at its end it fails
 * when a box or a dialog came that no answer was queued for, or when a
 * queued answer was never used. Outside this fixture the guard of every test
 * program (TestMain.cpp) still refuses any box or modal dialog and fails the
 * test, so that nothing ever blocks. */
#ifndef TESTS_SCRIPTEDTEST_H
#define TESTS_SCRIPTEDTEST_H

#include <gtest/gtest.h>

#include <string>

#include "C/frame/DialogScript.h"
#include "C/frame/DrawTables.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/support/TestSupport.h"

class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    LoadTestResources();
    UpdateSystemDrawColours();   /* as start-up does: dialogs get their real colours */
    QxMsgScript_Begin();
    DialogScript_Begin();
  }
  void TearDown() override
  {
    std::string problems;
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    EXPECT_TRUE(DialogScript_End(&problems)) << problems;
  }
};

#endif
