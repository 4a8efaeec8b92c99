/* The billing library's version answer. */
#include "maker/QXBTT32/QXBTT32.h"

const char *Qxbtt_VersionBase(void) { return "CCAM 65.00"; }
