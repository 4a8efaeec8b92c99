/* The sharpen settings and the global tone defaults in the profile. */
#ifndef IMAGING_VIEWER_RADIOSHARPEN_H
#define IMAGING_VIEWER_RADIOSHARPEN_H

#include "C/imaging/core/RadioState.h"

/* Writes the five values (each ⌊value × 1000⌋) under "Sharpen_RY" ...
 * "Sharpen_SN" of `section`, only when all five lie within their ranges
 * (0..20, 0..7.5, 0..10, 0..20, 0..20); 1 written, 0 not. */
int SaveSharpenSettings(const RadioSharpen *settings, const char *section);
/* The presets and selections, then section "Radios" into the state (start). */
int LoadSharpenAll(void);
/* The state's current settings to section "Radios" (end). */
int SaveSharpenRadios(void);
/* The six global tone defaults of section "Radios" into the state. */
int LoadGlobalTones(void);

#endif
