/* The module palette of the imaging module: what the bitmap library needs of it. */
#ifndef IMAGING_VIEWER_RADIOPALETTE_H
#define IMAGING_VIEWER_RADIOPALETTE_H

#include <stdint.h>

/* The module's inverse colour table (256 palette indices by colour code
 * 64 × blue + 8 × green + red, codes 0..3), built with the module palette;
 * null while there is none. */
const uint8_t *GetRadioInverseColourMap(void);

#endif
