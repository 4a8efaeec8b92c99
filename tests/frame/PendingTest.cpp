/* The placeholder marker: each placeholder, and each argument a placeholder
 * is reached with, is logged once; every call answers 0. */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "C/frame/Log.h"
#include "C/frame/LogSetup.h"
#include "C/frame/Pending.h"
#include "tests/support/TestSupport.h"

namespace {

size_t Count(const std::string &text, const std::string &what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

}  // namespace

TEST(Pending, EachNameAndEachArgumentIsLoggedOnce)
{
  SetupLogging("Talvo.exe", NULL);
  /* The log is shared with the other test programs: names of this run only. */
  const std::string n = UniqueName("PendingTest");
  const char *name = n.c_str();

  EXPECT_EQ(0, TALVO_PENDING(name));
  EXPECT_EQ(0, TALVO_PENDING(name));
  for (int command : {1201, 1202, 1201, -7}) EXPECT_EQ(0, TALVO_PENDING_ARG(name, command));
  EXPECT_EQ(0, TALVO_PENDING_ARG(name, (WPARAM)1202));
  EXPECT_EQ(0, TALVO_PENDING_ARG(name, "C:\\PDF\\doc.pdf"));
  EXPECT_EQ(0, TALVO_PENDING_ARG(name, (const char *)NULL));
  /* Callers on several threads at once still make one line. */
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; i++) threads.emplace_back([&] { TALVO_PENDING_ARG(name, 99); });
  for (std::thread &t : threads) t.join();
  el::Loggers::flushAll();

  std::string log = ReadWholeFile(ProgramLogPath());
  EXPECT_EQ(1u, Count(log, n + " : not built yet"));
  for (const char *arg : {"(1201)", "(1202)", "(-7)", "(C:\\PDF\\doc.pdf)", "(null)", "(99)"})
    EXPECT_EQ(1u, Count(log, n + arg + " : not built yet")) << arg;
  size_t at = log.find(n + "(1201)");
  ASSERT_NE(std::string::npos, at);
  size_t lineStart = log.rfind('\n', at);
  EXPECT_EQ(0, log.compare(lineStart == std::string::npos ? 0 : lineStart + 1, 8, "WARNING ")) << "at warning level";
}

/* A dialog procedure not built yet: its name once, then each button clicked once. */
TEST(Pending, ADialogNotBuiltYetTellsEachButtonClicked)
{
  SetupLogging("Talvo.exe", NULL);
  const std::string n = UniqueName("PendingDialog");
  const char *name = n.c_str();
  EXPECT_EQ(0, TALVO_PENDING_DIALOG(name, WM_INITDIALOG, 0));
  EXPECT_EQ(0, TALVO_PENDING_DIALOG(name, WM_PAINT, 0));
  for (int id : {353, 166, 353}) EXPECT_EQ(0, TALVO_PENDING_DIALOG(name, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)));
  EXPECT_EQ(0, TALVO_PENDING_DIALOG(name, WM_COMMAND, MAKEWPARAM(120, EN_CHANGE))) << "an edit's notice is no click";
  el::Loggers::flushAll();
  std::string log = ReadWholeFile(ProgramLogPath());
  EXPECT_EQ(1u, Count(log, n + " : not built yet"));
  EXPECT_EQ(1u, Count(log, n + "(353) : not built yet"));
  EXPECT_EQ(1u, Count(log, n + "(166) : not built yet"));
  EXPECT_EQ(0u, Count(log, n + "(120)"));
}
