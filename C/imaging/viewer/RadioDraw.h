/* Drawing a picture into any window with its tone settings, on true-colour
 * and 256-colour screens, through the module palette. */
#ifndef IMAGING_VIEWER_RADIODRAW_H
#define IMAGING_VIEWER_RADIODRAW_H

#include "C/frame/Draw.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"

#include <windows.h>
#include <stdint.h>


/* Draws the source rectangle of `dib` into the destination rectangle with the
 * tone table of the settings (gamma in hundredths); 1, 0 when the picture
 * cannot be locked. The caller's picture is left as it was: the tone goes
 * into a colour table of the call's own. A repaint of the same picture
 * content, rectangle and size draws the resampled picture the module kept
 * from the last paint (RadioModuleState's draw cache). */
int DrawRadioDib(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int sx, int sy, int sw, int sh,
                 int dx, int dy, int dw, int dh);
/* The same picture stretched by the device, without resampling: the draft
 * a window paints while the user resizes it. */
int DrawRadioDibDraft(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int sx, int sy, int sw, int sh,
                      int dx, int dy, int dw, int dh);
int DrawRadioDibPlain(HDC dc, int type, HDIB dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
/* The colour table an 8-bit picture is drawn with: 16-bit palette indexes
 * on an 8-bit screen (`palIndexes`), else RGB colours. */
void BuildRadioColourTable(int type, int flags, const uint8_t *tone, int screen8, RGBQUAD *colours, WORD *palIndexes);
/* Selects the module palette (foreground); the one it replaced. */
HPALETTE SelectRadioPalette(HDC dc, int type);
/* A bitmap of dw × dh compatible with `dc` holding the stretched source
 * rectangle (8-bit pictures through the static grey band, or the whole
 * palette for type 2); null when the picture cannot be locked or the
 * bitmap made. The caller deletes it. */
HBITMAP RenderDibToBitmap(HDC dc, int type, HDIB dib, int sx, int sy, int sw, int sh, int dw, int dh);
/* The placeholder of a missing picture: a black diagonal-cross hatch on the
 * button-face colour. */
void FillHatchRect(HDC dc, const RECT *rect);
/* The panel's gamma scroll position and its gamma (hundredths). */
int16_t GammaFromScrollPos(int position);
int ScrollPosFromGamma(int gamma);
/* Swaps the first and third byte of each 3-byte pixel; 1. */
int SwapRedBlue(uint8_t *rows, int width, int rowCount);
/* The level strip of `level`; 0 (nothing drawn) for level 0. */
int DrawToneStrip(HDC dc, int level, int x, int y, int width, int height);

/* Draws a picture at a target size (reduced to the palette on an 8-bit
 * screen, resampled when the sizes differ); 1. */
int DrawDibScaled(HDC dc, HDIB dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);

#endif
