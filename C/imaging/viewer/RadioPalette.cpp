/* The module palette: its four bands, the inverse map of its colour cube,
 * the pseudo-colour table of true-colour screens, the animation entries and
 * the system palette saved at start and written back at the end. */
#include "C/imaging/viewer/RadioPalette.h"

#include "C/frame/AppHandles.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/DibTone.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/core/RadioState.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <string.h>

// Builds the viewer's 256-colour palette from four bands of 64 entries, saves the system's colours
// beforehand and puts them back at the end. The shared state holds the entry table, the palette
// handle and the animation entries. BuildRadioPalette must run before any animation or realisation
// has an effect. A tone change then passes from the tone table through FillAnimationEntries and
// AnimateRadioPalette to the window.
enum { BAND = 64, BAND_A = 0, BAND_B = 64, BAND_C = 128, BAND_D = 192 };   /* in the entry table */

static PALETTEENTRY Entry(int r, int g, int b, int flags) { return PALETTEENTRY{(BYTE)r, (BYTE)g, (BYTE)b, (BYTE)flags}; }

// `e` needs 256 entries and `inverseMap` 220 bytes, the highest index being 3 * 64 + 3 * 8 + 3 =
// 219. Band A carries PC_RESERVED so that AnimatePalette can change it, while band D holds the
// same greys unflagged.
void FillPaletteBands(PALETTEENTRY *e, uint8_t *inverseMap, int secondLevel)
{
  for (int k = 0; k < BAND; ++k) {
    int grey = 255 * k / 63;
    e[BAND_A + k] = Entry(grey, grey, grey, PC_RESERVED | PC_NOCOLLAPSE);
    e[BAND_D + k] = Entry(grey, grey, grey, 0);
  }
  // Four runs of 16 go from black to red, on to (170, 255, 0), then to (0, 128, 255) and finally
  // to white.
  for (int i = 0; i < 16; ++i) {
    e[BAND_B + i] = Entry(17 * i, 0, 0, 0);
    e[BAND_B + 16 + i] = Entry(255 - 17 * i / 3, 17 * i, 0, 0);
    e[BAND_B + 32 + i] = Entry((510 - 34 * i) / 3, 255 - 17 * i / 2, 17 * i, 0);
    e[BAND_B + 48 + i] = Entry(17 * i, 17 * i + (255 - 17 * i) / 2, 255, 0);
  }
  const int level[4] = {0, secondLevel, 192, 255};
  memset(inverseMap, 0, 220);
  for (int r = 0; r < 4; ++r)
    for (int g = 0; g < 4; ++g)
      for (int b = 0; b < 4; ++b) {
        e[BAND_C + 16 * r + 4 * g + b] = Entry(level[r], level[g], level[b], 0);
        // The value is a position in the finished palette, where the cube starts at 192, although
        // it starts at 128 in the entry table. Red 3, green 1, blue 2 gives index 139 and value
        // 246.
        inverseMap[b * 64 + g * 8 + r] = (uint8_t)(192 + 16 * r + 4 * g + b);
      }
}

void FillPseudoColours(RGBQUAD *t)
{
  for (int k = 0; k < 64; ++k) {
    // Runs from 4 to 255; the cap matters at k = 63, where 4 * k + 4 is 256 and would wrap to 0 in
    // a byte. The quads below are in blue, green, red order.
    int a = 4 * k + 4 < 255 ? 4 * k + 4 : 255;
    RGBQUAD runs[4] = {{(BYTE)k, (BYTE)k, (BYTE)a, 0},
                       {64, (BYTE)a, (BYTE)(255 - a / 2), 0},
                       {(BYTE)a, (BYTE)(255 - a / 2), (BYTE)((255 - a) / 2), 0},
                       {255, (BYTE)(a + (255 - a) / 2), (BYTE)a, 0}};
    for (int run = 0; run < 4; ++run) t[64 * run + k] = runs[run];
  }
}

COLORREF LevelStripColour(int i)
{
  // The mask wraps any integer into 0 to 255. The strip goes from blue at 0 through green at 128
  // to nearly pure red (254, 1, 0) at 255.
  i &= 255;
  return i < 128 ? RGB(0, 2 * i, 255 - 2 * i) : RGB(2 * (i - 128), 255 - 2 * (i - 128), 0);
}

void FillAnimationEntries(const uint8_t *tone, int pseudo)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !tone) return;
  const PALETTEENTRY *band = s->paletteEntries + (pseudo ? BAND_B : BAND_A);
  for (int k = 0; k < 64; ++k) {
    // 256 tones are sampled down to 64 entries: for k = 10, a tone[40] of 200 picks band entry 50.
    s->animationEntries[k] = band[tone[4 * k] / 4];
    s->animationEntries[k].peFlags = PC_RESERVED;
  }
}

/* A 256-entry palette from `entries`, selected and realised in `dc`, then
 * deselected and deleted. */
static void RealiseOnce(HDC dc, const PALETTEENTRY *entries)
{
  // LOGPALETTE declares a single entry, so the 255 that follow it make room for 256 in one block.
  struct { LOGPALETTE head; PALETTEENTRY more[255]; } lp;
  lp.head.palVersion = 0x300;
  lp.head.palNumEntries = 256;
  memcpy(lp.head.palPalEntry, entries, 256 * sizeof(PALETTEENTRY));
  HPALETTE pal = CreatePalette(&lp.head);
  if (!pal) return;
  HPALETTE old = SelectPalette(dc, pal, FALSE);
  RealizePalette(dc);
  // The palette has to leave the DC before it can be deleted.
  SelectPalette(dc, old, FALSE);
  DeleteObject(pal);
}

static bool HasPalette(HDC dc) { return (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) && GetDeviceCaps(dc, SIZEPALETTE) == 256; }

void SaveSystemPalette(void)
{
  RadioModuleState *state = GetRadioModuleState();
  if (!state) return;
  RadioModuleState &s = *state;
  HWND main = GetAppHandles()->hMainWnd;
  HDC dc = GetDC(main);
  if (!dc) return;
  if (HasPalette(dc)) {
    GetSystemPaletteEntries(dc, 0, 256, s.systemPalette);
    PALETTEENTRY temp[256] = {};
    // Takes entries 10 to 245, leaving out the ten static system colours at each end; the last 20
    // of `temp` stay black.
    memcpy(temp, s.systemPalette + 10, 236 * sizeof(PALETTEENTRY));
    for (PALETTEENTRY &e : temp) e.peFlags = PC_NOCOLLAPSE;
    RealiseOnce(dc, temp);
  }
  ReleaseDC(main, dc);
}

void InitColourTables(void)
{
  if (GetRadioModuleState()) FillPseudoColours(GetRadioModuleState()->pseudoColours);
}

void BuildRadioPalette(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  InitColourTables();
  // The system's colours must be saved before the module's palette is ever realised, or the
  // module's own colours would be among those saved.
  SaveSystemPalette();
  FillPaletteBands(s->paletteEntries, s->inverseMap, IsStvFirstCardDriverLoaded() ? 127 : 128);
  struct { LOGPALETTE head; PALETTEENTRY more[255]; } lp;
  lp.head.palVersion = 0x300;
  lp.head.palNumEntries = 256;
  PALETTEENTRY *out = lp.head.palPalEntry;
  // The cube comes last, at 192, as the inverse map expects; changing this order means changing
  // that offset and the band starts in AnimateRadioPalette.
  const int order[4] = {BAND_A, BAND_B, BAND_D, BAND_C};   /* the palette's order */
  for (int band = 0; band < 4; ++band) memcpy(out + 64 * band, s->paletteEntries + order[band], 64 * sizeof(PALETTEENTRY));
  if (s->palette) DeleteObject(s->palette);
  s->palette = CreatePalette(&lp.head);
}

void RestoreSystemPalette(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  if (s->palette) DeleteObject(s->palette);
  s->palette = NULL;
  HDC screen = GetDC(NULL);
  if (screen) {
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    RealizePalette(screen);
    ReleaseDC(NULL, screen);
  }
  HWND main = GetAppHandles()->hMainWnd;
  if (main && !IsWindow(main)) main = NULL;
  HDC dc = GetDC(main);
  if (!dc) return;
  if (HasPalette(dc)) RealiseOnce(dc, s->systemPalette);
  ReleaseDC(main, dc);
}

void AnimateRadioPalette(int type)
{
  RadioModuleState *s = GetRadioModuleState();
  // Start of the band in the finished palette; an unknown type gives -1 and nothing is animated.
  int start = type == RADIO_PAL_GREY ? 0 : type == RADIO_PAL_PSEUDO ? 64 : type == RADIO_PAL_STATIC ? 128 : -1;
  if (!s || !s->palette || start < 0) return;
  if (GetScreenBitsPixel() != 8) {
    /* only entries flagged PC_RESERVED take the animation */
    PALETTEENTRY band[BAND];
    GetPaletteEntries(s->palette, start, BAND, band);
    for (PALETTEENTRY &e : band) e.peFlags |= PC_RESERVED;
    SetPaletteEntries(s->palette, start, BAND, band);
  }
  AnimatePalette(s->palette, start, BAND, s->animationEntries);
}

/* The module palette selected (foreground) and realised in the window's DC;
 * the number of entries that changed. */
static UINT RealiseIn(HWND window)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !s->palette || !window || !IsWindow(window)) return 0;
  HDC dc = GetDC(window);
  if (!dc) return 0;
  // The previous palette is selected again before the DC is released, so the module's palette can
  // later be deleted.
  HPALETTE previous = SelectPalette(dc, s->palette, FALSE);
  UINT changed = RealizePalette(dc);
  if (previous) SelectPalette(dc, previous, FALSE);
  ReleaseDC(window, dc);
  return changed == GDI_ERROR ? 0 : changed;
}

void ApplyTonePalette(HWND window, int flags, int contrast, int brightness, int)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  BuildGammaLut(s->toneTable, 100);
  BuildContrastLut(s->toneTable, (flags & RADIO_FLAG_HIGH_CONTRAST) != 0, (flags & RADIO_FLAG_NEGATIVE) != 0, contrast, brightness);
  FillAnimationEntries(s->toneTable, flags & RADIO_FLAG_PSEUDO);
  // The grey positions are animated even for pseudo-colour, since the animation entries then hold
  // band B's colours; pixels keep their indices and just change colour.
  AnimateRadioPalette(RADIO_PAL_GREY);
  RealiseIn(window);
}

int RadioRealizePalette(HWND window, WPARAM wParam, UINT message)
{
  // Answering the window's own change by realising again could set off an endless round of palette
  // messages.
  if (message == WM_PALETTECHANGED && (HWND)wParam == window) return 0;
  if (message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED)
    if (RealiseIn(window)) Zeruda_RedrawWindow(window);
  return 1;
}
