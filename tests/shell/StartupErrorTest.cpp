/* A start-up error box, and the six-digit numbers. */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/shell/MainServices.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/MainIds.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Checks ShowStartupErrorId against a scripted message box whose recorded text, title, parent and
// flags are read back, and FormatNombre6 against values at and just past both ends of its range.
class StartupErrorTest : public ScriptedTest {};

TEST_F(StartupErrorTest, StringFormattedWithTheValueOverTheMainWindow)
{
  HWND main = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  GetAppHandles()->hMainWnd = main;
  QxMsgScript_Answer(IDOK);
  ShowStartupErrorId(IDS_DONNEES_ABSENTES, 12);
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  const QxMsgShown &box = QxMsgScript_Shown()[0];
  // The literal is split after \xE9 because the following "e" is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(std::string("Les donn\xE9" "es de Talvo sont introuvables ou endommag\xE9" "es (code 12)."), box.text);
  EXPECT_EQ(std::string("TALVO"), box.title);
  EXPECT_EQ(main, box.parent);
  // The mask keeps the icon bits alone, so button flags cannot affect the comparison.
  EXPECT_EQ((UINT)MB_ICONSTOP, box.flags & MB_ICONMASK);
  /* Id 0: the wait window closed, no box. */
  ShowStartupErrorId(0, 12);
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  // Cleared before the window goes, so no later test finds a dead handle.
  GetAppHandles()->hMainWnd = NULL;
  DestroyWindow(main);
}

TEST(FormatNombre6, SixDigitsWithoutTerminator)
{
  const struct {
    long value;
    int answer;
    const char *text;
  } cases[] = {{42, 1, "000042"}, {0, 1, "000000"}, {999999, 1, "999999"}, {1000000, 0, "xxxxxx"}, {-1, 0, "xxxxxx"}};
  for (const auto &c : cases) {
    char out[8] = "xxxxxxx";
    EXPECT_EQ(c.answer, FormatNombre6(out, c.value));
    // The seventh character detects a terminator or overrun: 42 must give "000042x", while a
    // refused 1000000 leaves all seven x's.
    EXPECT_EQ(std::string(c.text) + "x", std::string(out, 7)) << c.value;
  }
}

}  // namespace
