/* The advanced configuration: absent from this installation. */
#include "maker/FSCONF32/FSCONF32.h"

int Fsconf_ShowConfiguration(HWND) { return 0; }
