/* The separator clean-up of a menu. The items are counted again after each
 * deletion: a deletion moves the later items up by one position. */
#include "C/shell/MenuCleanup.h"

namespace {

bool IsSeparator(HMENU menu, int position)
{
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return false;
  return (info.fType & MFT_SEPARATOR) && !info.hSubMenu;
}

}  // namespace

int MenuSansSeparateursDoubles(HMENU menu)
{
  if (!menu) return 0;
  int removed = 0;
  /* Before the first item counts as after a separator: a leading one goes. */
  bool afterSeparator = true;
  for (int i = 0; i < GetMenuItemCount(menu);) {
    bool separator = IsSeparator(menu, i);
    if (separator && afterSeparator) {
      if (!DeleteMenu(menu, i, MF_BYPOSITION)) return removed;
      removed++;
      continue;
    }
    afterSeparator = separator;
    i++;
  }
  for (int n = GetMenuItemCount(menu); n > 0 && IsSeparator(menu, n - 1); n = GetMenuItemCount(menu)) {
    if (!DeleteMenu(menu, n - 1, MF_BYPOSITION)) break;
    removed++;
  }
  return removed;
}
