/* Grey-level processing of the imaging module: the 256-entry tone tables an
 * 8-bit X-ray is shown and printed through (gamma, contrast and brightness,
 * negative, automatic contrast, local min-max stretch), the two sharpening
 * filters of the tool bar, the reduction of 24-bit pictures to the module
 * palette, and the binding to the enhancement library "QX_VaRoz_Temp.dll"
 * (loaded on first use, each entry looked up by name once, kept for the run).
 * Tone tables never change a picture; filters and the library change it in place. */
#ifndef IMAGING_CORE_DIBTONE_H
#define IMAGING_CORE_DIBTONE_H

#include "C/imaging/core/Dib.h"

/* Palette types: 0 animated grey band, 1 pseudo-colour band, 2 the whole
 * palette, 3 static grey band. Display flags: RADIO_FLAG_PSEUDO, _NEGATIVE,
 * _HIGH_CONTRAST, _AUTO_CONTRAST of the record. */
enum { RADIO_PAL_GREY = 0, RADIO_PAL_PSEUDO = 1, RADIO_PAL_IDENTITY = 2, RADIO_PAL_STATIC = 3 };

/* Tone tables. */
/* The tone table of a record's settings for an 8-bit picture (`dib` for
 * automatic contrast); the identity for type 2 on an 8-bit screen. */
void BuildRadioToneTable(int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int screen8, uint8_t *tone);
void BuildGammaLut(uint8_t *table, int gamma);
int BuildContrastLut(uint8_t *table, int highContrast, int negative, int contrast, int brightness);
void DibAutoContrastLut(HDIB dib, uint8_t *table);
/* A block of 256 32-bit counts, handed back locked once: the user unlocks
 * and frees it. Null for a null, empty or non-8-bit picture. */
HGLOBAL DibHistogramCentre(HDIB dib, const uint8_t *table);
void EqualiseLutEighthRoot(const uint32_t *histogram, uint8_t *table);
void StretchLutToDisc(HDIB dib, uint8_t *table);
void StretchLutToRect(HDIB dib, uint8_t *table, const RECT *rect);

/* The module's inverse colour table (220 palette indices by colour code
 * 64 × blue + 8 × green + red, codes 0..3), built with the module palette;
 * null while the module is not initialised. */
const uint8_t *GetRadioInverseColourMap(void);
/* Colour reduction to palette indices through an inverse colour table
 * (code 64 × blue + 8 × green + red, codes 0..3). DibDither24To8 and
 * DibDitherTo8 use the module's table; null without one. */
HDIB DibDither24To8(HDIB dib, int width, int height);
HDIB DibDitherTo8(HDIB dib);
HDIB DibDither24To8Map(HDIB dib, int width, int height, const uint8_t *inverseMap);
/* The 16 × 16 threshold matrix, row by row (row = column mod 16). */
extern const uint8_t kDitherMatrix[16][16];

/* Filters of 8-bit pictures, in place; 0 when the picture is unusable. */
int DibRelief(HDIB dib);                 /* on mid-grey while Ctrl is down */
int DibReliefMode(HDIB dib, int onGrey);
int DibEnhanceRing(HDIB dib);
void FilterRelief3Rows(uint8_t *pixels, int width, int height, int onGrey);
void FilterRing5Rows(uint8_t *pixels, int width, int height);

/* The enhancement library: each answers its 16-bit status (0 failure or nothing done). */
int DibSharpenEnhance(HDIB dib, float strength, int gate1, int gate2);
int DibEnhancePreset(HDIB dib, float strength, int level, int contrastPreset, int kind, int class1, int class2);
int DibResampleExternal(HDIB source, HDIB target);
/* Tests: bind another library file (null: the real name); forgets the binding. */
void SetEnhancementLibraryName(const char *fileName);

#endif
