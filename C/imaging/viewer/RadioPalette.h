/* The module palette of the imaging module: what the bitmap library needs of it. */
#ifndef IMAGING_VIEWER_RADIOPALETTE_H
#define IMAGING_VIEWER_RADIOPALETTE_H

#include <windows.h>
#include <stdint.h>

/* The module palette: colour tables, the saved system palette, the four
 * bands and the palette itself (start); deleted and the system palette
 * written back (end). */
void BuildRadioPalette(void);
void RestoreSystemPalette(void);
/* The pseudo-colour table of true-colour screens (start). */
void InitColourTables(void);
/* The screen's 256 system entries kept, and a palette of its entries 10 to
 * 245 realised once so that the module palette finds them (8-bit screens). */
void SaveSystemPalette(void);
/* The animation entries: entry k the colour of entry ⌊tone[4k] / 4⌋ of band
 * B (pseudo-colour) or else band A, flagged PC_RESERVED. */
void FillAnimationEntries(const uint8_t *tone, int pseudo);
/* Animates the 64 animation entries into the band of palette type 0
 * (entries 0-63), 1 (64-127) or 3 (128-191); other types nothing. */
void AnimateRadioPalette(int type);
/* New tone settings shown through palette animation (the gamma does not
 * change the animated band); the palette realised in `window` when given. */
void ApplyTonePalette(HWND window, int flags, int contrast, int brightness, int gamma);
/* The palette messages of every imaging window: WM_QUERYNEWPALETTE and
 * WM_PALETTECHANGED from another window realise the module palette (the
 * window and its children repainted when entries changed) and answer 1;
 * WM_PALETTECHANGED from the window itself answers 0; others 1. */
int RadioRealizePalette(HWND window, WPARAM wParam, UINT message);

/* The table bands and tables, pure (the palette entry table in band order
 * A, B, C, D; `secondLevel` 128, or 127 while the first card type's capture
 * driver is loaded). */
void FillPaletteBands(PALETTEENTRY *entries, uint8_t *inverseMap, int secondLevel);
void FillPseudoColours(RGBQUAD *table);
/* Level-strip colour i (0..255): blue to green, then green to red. */
COLORREF LevelStripColour(int i);

#endif
