/* The drawing routine of every picture the module shows. */
#include "C/imaging/viewer/RadioDraw.h"

#include "C/frame/Scoped.h"
#include "C/imaging/store/RadioInfo.h"
#include "C/imaging/viewer/DibTone.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioState.h"

#include <string.h>

int GetScreenBitsPixel(void)
{
  HDC dc = GetDC(NULL);
  int bits = dc ? GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) : 0;
  if (dc) ReleaseDC(NULL, dc);
  return bits;
}

HPALETTE SelectRadioPalette(HDC dc, int)
{
  RadioModuleState *s = RadioStatePtr;
  if (!s || !s->palette) return NULL;
  return SelectPalette(dc, s->palette, FALSE);
}

void BuildRadioToneTable(int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int screen8, uint8_t *tone)
{
  if (type == RADIO_PAL_IDENTITY && screen8) {
    for (int i = 0; i < 256; ++i) tone[i] = (uint8_t)i;
    return;
  }
  int high = (flags & RADIO_FLAG_HIGH_CONTRAST) != 0, negative = (flags & RADIO_FLAG_NEGATIVE) != 0;
  if (type == RADIO_PAL_GREY && screen8) high = negative = 0;
  BuildGammaLut(tone, gamma);
  if ((flags & RADIO_FLAG_AUTO_CONTRAST) && dib) DibAutoContrastLut(dib, tone);
  BuildContrastLut(tone, high, negative, contrast, brightness);
}

void BuildRadioColourTable(int type, int flags, const uint8_t *tone, int screen8, RGBQUAD *colours, WORD *indexes)
{
  static const int base[4] = {0, 64, 192, 128};
  if (screen8) {
    for (int i = 0; i < 256; ++i)
      indexes[i] = (WORD)(type == RADIO_PAL_IDENTITY ? i : base[type & 3] + tone[i] * 64 / 256);
    return;
  }
  const RGBQUAD *pseudo = RadioStatePtr ? RadioStatePtr->pseudoColours : NULL;
  RGBQUAD table[256];
  if (!pseudo) {
    FillPseudoColours(table);
    pseudo = table;
  }
  bool usePseudo = type == RADIO_PAL_PSEUDO || (flags & RADIO_FLAG_PSEUDO);
  for (int i = 0; i < 256; ++i)
    colours[i] = usePseudo ? pseudo[tone[i]] : RGBQUAD{tone[i], tone[i], tone[i], 0};
}

/* Draws the locked picture with a colour table of its own. */
static int Blit(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB picture, bool replaced, int sx, int sy,
                int sw, int sh, int dx, int dy, int dw, int dh, int screen8)
{
  ScopedGlobalLock lock(picture);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi) return 0;
  int colours = DibNumColors(bi);
  const uint8_t *bits = (const uint8_t *)bi + bi->biSize + colours * sizeof(RGBQUAD);
  /* the call's own header and colour table: the picture's stays as it is */
  struct { BITMAPINFOHEADER h; RGBQUAD table[256]; } info;
  info.h = *bi;
  info.h.biClrUsed = bi->biBitCount <= 8 ? (DWORD)colours : 0;
  UINT usage = screen8 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  if (bi->biBitCount == 8) {
    uint8_t tone[256];
    BuildRadioToneTable(type, contrast, brightness, flags, gamma, picture, screen8, tone);
    WORD indexes[256];
    BuildRadioColourTable(type, flags, tone, screen8, info.table, indexes);
    if (screen8) memcpy(info.table, indexes, sizeof indexes);
    info.h.biClrUsed = 256;
  } else if (bi->biBitCount == 1) {
    info.table[0] = RGBQUAD{0, 0, 0, 0};
    info.table[1] = RGBQUAD{255, 255, 255, 0};
    info.h.biClrUsed = 2;
    usage = DIB_RGB_COLORS;
  } else if (colours) {
    memcpy(info.table, (const uint8_t *)bi + bi->biSize, colours * sizeof(RGBQUAD));
  }
  HPALETTE previous = SelectRadioPalette(dc, type);
  if (previous) RealizePalette(dc);
  int mode = SetStretchBltMode(dc, COLORONCOLOR);
  const BITMAPINFO *bmi = (const BITMAPINFO *)&info;
  if (replaced) {
    int h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    SetDIBitsToDevice(dc, dx, dy, bi->biWidth, h, 0, 0, 0, h, bits, bmi, usage);
  } else {
    StretchDIBits(dc, dx, dy, dw, dh, sx, sy, sw, sh, bits, bmi, usage, SRCCOPY);
  }
  SetStretchBltMode(dc, mode);
  if (previous) SelectPalette(dc, previous, FALSE);
  return 1;
}

int DrawRadioDib(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int sx, int sy, int sw, int sh,
                 int dx, int dy, int dw, int dh)
{
  int screen8 = GetScreenBitsPixel() == 8;
  int width = 0, height = 0;
  int16_t depth = 0;
  if (!DibGetInfo(dib, &width, &height, &depth)) return 0;
  if (dw <= 0 || dh <= 0) return 1;   /* nothing to cover */
  HDIB replacement = NULL;
  if (sw >= 5 && sh >= 5) {
    HDIB copy = DibCopyRect(dib, sx, sy, sw, sh, sw, sh);
    if (copy) {
      double rx = (double)sw / dw, ry = (double)sh / dh;
      if ((int)(2 * ry) != (int)(2 * rx)) {
        if (ry > rx) dw = (int)(sw / ry);
        else dh = (int)(sh / rx);
      }
      replacement = DibResize(copy, dw, dh);
      GlobalFree(copy);
    }
  } else if (sw != dw || sh != dh) {
    replacement = DibCopyRect(dib, sx, sy, sw, sh, dw, dh);
  }
  HDIB picture = replacement ? replacement : dib;
  int ok = Blit(dc, type, contrast, brightness, flags, gamma, picture, replacement != NULL, sx, sy, sw, sh, dx, dy, dw, dh, screen8);
  if (replacement) GlobalFree(replacement);
  return ok;
}

int DrawRadioDibPlain(HDC dc, int type, HDIB dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
  return DrawRadioDib(dc, type, 0, 0, 0, 100, dib, sx, sy, sw, sh, dx, dy, dw, dh);
}

int16_t GammaFromScrollPos(int position)
{
  uint16_t scale[RADIO_GAMMA_STEPS];
  const uint16_t *t = RadioStatePtr ? RadioStatePtr->gammaScale : (FillGammaScale(scale), scale);
  if (position < 1) return 100;
  if (position > 192) return (int16_t)t[192];
  return (int16_t)t[position - 1];
}

int ScrollPosFromGamma(int gamma)
{
  uint16_t scale[RADIO_GAMMA_STEPS];
  const uint16_t *t = RadioStatePtr ? RadioStatePtr->gammaScale : (FillGammaScale(scale), scale);
  for (int p = 1; p <= RADIO_GAMMA_STEPS; ++p)
    if (t[p - 1] == gamma) return p;
  return 100;
}

int SwapRedBlue(uint8_t *rows, int width, int rowCount)
{
  for (long i = 0; i < (long)width * rowCount; ++i) {
    uint8_t t = rows[3 * i];
    rows[3 * i] = rows[3 * i + 2];
    rows[3 * i + 2] = t;
  }
  return 1;
}

static void FillColour(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r = {left, top, right, bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

int DrawToneStrip(HDC dc, int level, int x, int y, int width, int height)
{
  if (!level) return 0;
  if (height < 3) height = 3;
  if (width < 4) width = 4;
  for (int i = 0; i < width; ++i) {
    int index = level - 128 + 256 * i / width;
    index = index < 0 ? 0 : index > 255 ? 255 : index;
    FillColour(dc, x + i, y, x + i + 1, y + height, LevelStripColour(index));
  }
  int mid = x + width / 2;
  FillColour(dc, mid - 1, y + 1, mid + 1, y + height - 1, RGB(255, 255, 128));
  return 1;
}
