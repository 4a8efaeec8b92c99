/* FSCONF32: the maker's advanced-configuration library (stand-in). */
#ifndef MAKER_FSCONF32_H
#define MAKER_FSCONF32_H

#include <windows.h>

/* ordinal 2: the advanced configuration for `owner`; 1 when something was
 * changed. Without the component (here) nothing is shown: 0. */
int Fsconf_ShowConfiguration(HWND owner);

#endif
