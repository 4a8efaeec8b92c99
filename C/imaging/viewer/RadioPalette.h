/* The module palette of the imaging module: what the bitmap library needs of it. */
#ifndef IMAGING_VIEWER_RADIOPALETTE_H
#define IMAGING_VIEWER_RADIOPALETTE_H

#include <windows.h>
#include <stdint.h>

/* The module's inverse colour table (220 palette indices by colour code
 * 64 × blue + 8 × green + red, codes 0..3), built with the module palette;
 * null while the module is not initialised. */
const uint8_t *GetRadioInverseColourMap(void);

/* The module palette: colour tables, the saved system palette, the four
 * bands and the palette itself (start); deleted and the system palette
 * written back (end). */
void BuildRadioPalette(void);
void RestoreSystemPalette(void);
/* The animation entries: entry k the colour of entry ⌊tone[4k] / 4⌋ of band
 * B (pseudo-colour) or else band A, flagged PC_RESERVED. */
void FillAnimationEntries(const uint8_t *tone, int pseudo);

/* The table bands and tables, pure (the palette entry table in band order
 * A, B, C, D; `secondLevel` 128, or 127 while the first card type's capture
 * driver is loaded). */
void FillPaletteBands(PALETTEENTRY *entries, uint8_t *inverseMap, int secondLevel);
void FillPseudoColours(RGBQUAD *table);
/* Level-strip colour i (0..255): blue to green, then green to red. */
COLORREF LevelStripColour(int i);

#endif
