/* The separator clean-up on real menus: a table of item rows (a letter an
 * item, '-' a separator, 'p' a submenu), and the main menu as start-up
 * leaves it with every optional module absent. */
#include <gtest/gtest.h>

#include <string>

#include "C/shell/MenuCleanup.h"
#include "tests/shell/MainWindowFixture.h"

namespace {

HMENU BuildMenu(const std::string &row)
{
  HMENU menu = CreatePopupMenu();
  UINT id = 100;
  for (char c : row) {
    if (c == '-') AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
    else if (c == 'p') AppendMenuA(menu, MF_POPUP | MF_STRING, (UINT_PTR)CreatePopupMenu(), "sub");
    else AppendMenuA(menu, MF_STRING, id++, std::string(1, c).c_str());
  }
  return menu;
}

/* The menu as a row; with `letters` 0 every item shows as 'i'. */
std::string Row(HMENU menu, bool letters = true)
{
  std::string row;
  for (int i = 0; i < GetMenuItemCount(menu); i++) {
    MENUITEMINFOA info = {};
    char text[8] = "";
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.hSubMenu) row += 'p';
    else if (info.fType & MFT_SEPARATOR) row += '-';
    else row += letters ? std::string(text) : std::string("i");
  }
  return row;
}

}  // namespace

TEST(MenuSansSeparateursDoubles, LeadingDoubledAndTrailingSeparatorsGo)
{
  struct Case {
    const char *before, *after;
    int removed;
  } cases[] = {
      {"a-b", "a-b", 0},         {"-a-b", "a-b", 1},     {"a--b", "a-b", 1},    {"a---b", "a-b", 2},
      {"a-b-", "a-b", 1},        {"---", "", 3},         {"", "", 0},           {"ab", "ab", 0},
      /* a doubled separator after an earlier deletion, and one after the first item */
      {"--a--b--c--", "a-b-c", 6}, {"a-b--c", "a-b-c", 1}, {"a-p--p-", "a-p-p", 2}, {"p-", "p", 1},
  };
  for (const Case &c : cases) {
    HMENU menu = BuildMenu(c.before);
    EXPECT_EQ(c.removed, MenuSansSeparateursDoubles(menu)) << c.before;
    EXPECT_EQ(c.after, Row(menu)) << c.before;
    DestroyMenu(menu);
  }
  EXPECT_EQ(0, MenuSansSeparateursDoubles(NULL));
}

class MenuCleanupTest : public PracticesTest {};

/* Start-up deletes the items of every module this installation lacks:
 * no submenu of "TALVO" is left with a separator at either end or two
 * side by side. */
TEST_F(MenuCleanupTest, MainMenuHasNoStraySeparators)
{
  Install(ThreeCabinets(), "menucleanup");
  StartMainWindow();
  HMENU menu = GetAppHandles()->hMainMenu;
  ASSERT_TRUE(menu != NULL);
  int submenus = 0;
  for (int i = 0; i < GetMenuItemCount(menu); i++) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    submenus++;
    const std::string row = Row(sub, false);
    SCOPED_TRACE("submenu " + std::to_string(i) + ": " + row);
    ASSERT_FALSE(row.empty());
    EXPECT_NE('-', row.front());
    EXPECT_NE('-', row.back());
    EXPECT_EQ(std::string::npos, row.find("--"));
  }
  EXPECT_GE(submenus, 5);
}
