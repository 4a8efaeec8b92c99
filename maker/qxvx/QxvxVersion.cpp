/* The card component's version. */
#include "maker/qxvx/qxvx.h"

const char *GetTalvoVoxaVersion(void) { return "Voxa 2.4.1"; }
