/* The image-file library's set-up entry. */
#include "maker/QXTIFF32/QXTIFF32.h"

int Qxtiff_InitJpeg(void) { return 1; }
