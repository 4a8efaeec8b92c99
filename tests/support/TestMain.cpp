/* Test main shared by every test executable.
 *
 * It turns the guards of the message-box and modal-dialog seams on: a box or
 * a modal dialog that no script answers is never shown (a test must never
 * block) and fails the test it came in, as does a script left running. */
#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char **argv)
{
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
