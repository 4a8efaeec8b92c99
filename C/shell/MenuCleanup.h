/* The separator clean-up of the main menu's submenus, once the items of the
 * modules that are not installed have been taken out. */
#ifndef FRAME_SHELL_MENUCLEANUP_H
#define FRAME_SHELL_MENUCLEANUP_H

#include <windows.h>

/* Removes from `menu` every separator that leads it, follows another
 * separator, or ends it; no other item is touched. Answers the number of
 * separators removed. */
int MenuSansSeparateursDoubles(HMENU menu);

#endif
