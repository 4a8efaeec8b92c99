/* The drawing routine of every picture the module shows. */
#include "C/imaging/viewer/RadioDraw.h"

#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/DibTone.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/core/RadioState.h"

#include <string.h>

// Draws device-independent bitmaps through one path: the header and colours are copied, the copy
// is given the tone asked for, and the pixels go to the DC with the module's palette selected.
// DrawRadioDib first resizes the source and keeps the results in a cache in RadioModuleState,
// keyed by content and geometry; the draft variant skips that and lets GDI stretch. A palette
// selected here is put back by the caller, and null means there is nothing to put back. The rest
// renders to a bitmap, converts gamma positions and paints hatches and tone strips.
HPALETTE SelectRadioPalette(HDC dc, int)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !s->palette) return NULL;
  return SelectPalette(dc, s->palette, FALSE);
}

// Fills only one of the two outputs: indexes into the module palette on an 8-bit screen, colours
// otherwise. The tone table is not read for RADIO_PAL_IDENTITY on an 8-bit screen.
void BuildRadioColourTable(int type, int flags, const uint8_t *tone, int screen8, RGBQUAD *colours, WORD *indexes)
{
  // Start of each type's band of 64 palette entries. The 256 tones are squeezed into a band: type
  // 3 with tone 200 gives 128 + 200 * 64 / 256 = 178.
  static const int base[4] = {0, 64, 192, 128};
  if (screen8) {
    for (int i = 0; i < 256; ++i)
      indexes[i] = (WORD)(type == RADIO_PAL_IDENTITY ? i : base[type & 3] + tone[i] * 64 / 256);
    return;
  }
  const RGBQUAD *pseudo = GetRadioModuleState() ? GetRadioModuleState()->pseudoColours : NULL;
  RGBQUAD table[256];
  // Without the module's state the pseudo-colours are built on the stack, so drawing still works.
  if (!pseudo) {
    FillPseudoColours(table);
    pseudo = table;
  }
  bool usePseudo = type == RADIO_PAL_PSEUDO || (flags & RADIO_FLAG_PSEUDO);
  for (int i = 0; i < 256; ++i)
    colours[i] = usePseudo ? pseudo[tone[i]] : RGBQUAD{tone[i], tone[i], tone[i], 0};
}

/* The header and colour table a picture is drawn with: the call's own, so
 * that the picture's stays as it is (its file keeps grey levels only). */
struct DrawInfo {
  BITMAPINFOHEADER h;
  RGBQUAD table[256];
};

/* Copies the header and the colour table; the picture's pixel rows. */
static const uint8_t *CopyDrawInfo(const BITMAPINFOHEADER *bi, DrawInfo &info)
{
  int colours = DibNumColors(bi);
  // The copy is limited to the 256 entries of the local table, while the pixel address below uses
  // the picture's full count.
  if (colours > 256) colours = 256;
  info.h = *bi;
  info.h.biClrUsed = bi->biBitCount <= 8 ? (DWORD)colours : 0;
  if (colours) memcpy(info.table, (const uint8_t *)bi + bi->biSize, colours * sizeof(RGBQUAD));
  return (const uint8_t *)bi + bi->biSize + DibNumColors(bi) * sizeof(RGBQUAD);
}

/* Draws the locked picture with a colour table of its own. */
static int Blit(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB picture, bool replaced, int sx, int sy,
                int sw, int sh, int dx, int dy, int dw, int dh, int screen8)
{
  ScopedGlobalLock lock(picture);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi) return 0;
  DrawInfo info;
  const uint8_t *bits = CopyDrawInfo(bi, info);
  UINT usage = screen8 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  if (bi->biBitCount == 8) {
    uint8_t tone[256];
    BuildRadioToneTable(type, contrast, brightness, flags, gamma, picture, screen8, tone);
    WORD indexes[256];
    BuildRadioColourTable(type, flags, tone, screen8, info.table, indexes);
    // With DIB_PAL_COLORS, GDI reads the colour table as 16-bit palette indexes, so they are laid
    // over the start of the RGBQUAD array.
    if (screen8) memcpy(info.table, indexes, sizeof indexes);
    info.h.biClrUsed = 256;
  } else if (bi->biBitCount == 1) {
    info.table[0] = RGBQUAD{0, 0, 0, 0};
    info.table[1] = RGBQUAD{255, 255, 255, 0};
    info.h.biClrUsed = 2;
    // The two colours are written as RGB, so the usage goes back to RGB even on an 8-bit screen.
    usage = DIB_RGB_COLORS;
  }
  HPALETTE previous = SelectRadioPalette(dc, type);
  if (previous) RealizePalette(dc);
  // COLORONCOLOR drops surplus lines instead of combining their pixel values, which would be
  // meaningless for palette indexes.
  int mode = SetStretchBltMode(dc, COLORONCOLOR);
  const BITMAPINFO *bmi = (const BITMAPINFO *)&info;
  // A replacement already has its final size, so it is copied pixel for pixel; the source
  // rectangle and dw, dh no longer apply.
  if (replaced) {
    // A negative height marks a picture stored from the top down; the row count has to be
    // positive.
    int h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    SetDIBitsToDevice(dc, dx, dy, bi->biWidth, h, 0, 0, 0, h, bits, bmi, usage);
  } else {
    StretchDIBits(dc, dx, dy, dw, dh, sx, sy, sw, sh, bits, bmi, usage, SRCCOPY);
  }
  SetStretchBltMode(dc, mode);
  // The caller's palette is put back, so the module's is not left selected in a DC that belongs to
  // someone else.
  if (previous) SelectPalette(dc, previous, FALSE);
  return 1;
}

/* A 64-bit hash of `n` bytes, four words at a time. */
static uint64_t HashBytes(const uint8_t *p, SIZE_T n, uint64_t seed)
{
  const uint64_t prime = 0x100000001B3ull;
  uint64_t h[4] = {seed ^ 0xcbf29ce484222325ull, seed ^ 0x84222325cbf29ce4ull, seed ^ 0x9ce484222325cbf2ull, seed ^ 0x2325cbf29ce48422ull};
  // Whole blocks of 32 bytes feed four separate sums and the rest goes byte by byte: 100 bytes
  // make 3 blocks and 4 single bytes. The length is mixed in at the end.
  SIZE_T blocks = n / 32;
  for (SIZE_T i = 0; i < blocks; ++i) {
    uint64_t w[4];
    memcpy(w, p + 32 * i, 32);
    for (int k = 0; k < 4; ++k) h[k] = (h[k] ^ w[k]) * prime;
  }
  uint64_t all = h[0] ^ (h[1] << 1) ^ (h[2] << 2) ^ (h[3] << 3);
  for (SIZE_T j = 32 * blocks; j < n; ++j) all = (all ^ p[j]) * prime;
  return all ^ n;
}

/* What a resampling of rows sy to sy + sh - 1 reads of the picture: its
 * header and colour table, and those rows (in memory order, as the copy
 * of the rectangle takes them). */
static uint64_t ContentHash(HDIB dib, int sy, int sh, SIZE_T *size)
{
  ScopedGlobalLock lock(dib);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  *size = lock.Size();
  if (!bi) return 0;
  SIZE_T head = bi->biSize + DibNumColors(bi) * sizeof(RGBQUAD);
  int rows = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  SIZE_T stride = DibStride(bi->biWidth, bi->biBitCount);
  // The rows are held within the picture: of 500 rows, sy 450 with sh 100 gives 450 to 500. A
  // range wholly outside is empty, and only the header and colours are hashed.
  int first = sy < 0 ? 0 : sy > rows ? rows : sy, last = sy + sh > rows ? rows : sy + sh;
  if (head > *size) return 0;
  uint64_t h = HashBytes((const uint8_t *)bi, head, 1);
  SIZE_T from = head + (SIZE_T)first * stride, to = head + (SIZE_T)(last > first ? last : first) * stride;
  // A block shorter than its header claims is read only up to its real size.
  if (to > *size) to = *size;
  if (from < to) h = HashBytes((const uint8_t *)bi + from, to - from, h);
  return h;
}

static bool SameKey(const RadioDrawCacheEntry &e, uint64_t content, SIZE_T size, int sx, int sy, int sw, int sh, int dw, int dh, int method)
{
  // An empty slot never matches. The sizes compared are those asked for, not those drawn, which
  // Resample may have reduced.
  return e.resampled && e.content == content && e.blockSize == size && e.sx == sx && e.sy == sy && e.sw == sw && e.sh == sh && e.dw == dw &&
         e.dh == dh && e.method == method;
}

/* The copy of the source rectangle resized to the destination (kept to the
 * picture's proportions when the two ratios differ); null when it cannot be
 * made. */
static HDIB Resample(HDIB dib, int width, int height, int sx, int sy, int sw, int sh, int *dw, int *dh)
{
  bool whole = sx == 0 && sy == 0 && sw == width && sh == height;
  HDIB copy = whole ? dib : DibCopyRect(dib, sx, sy, sw, sh, sw, sh);
  if (!copy) return NULL;
  double rx = (double)sw / *dw, ry = (double)sh / *dh;
  // The ratios are compared in steps of one half, so 1.1 and 1.4 count as equal and the picture is
  // stretched as asked. A source of 1000 by 500 into 500 by 500 has rx 2 and ry 1, so the height
  // becomes 500 / 2 = 250.
  if ((int)(2 * ry) != (int)(2 * rx)) {
    if (ry > rx) *dw = (int)(sw / ry);
    else *dh = (int)(sh / rx);
  }
  HDIB resized = DibResize(copy, *dw, *dh);
  // For the whole picture, copy is the caller's own handle and must not be freed.
  if (copy != dib) GlobalFree(copy);
  return resized;
}

/* The screen's depth: a window's DC has it (no screen DC to take and give
 * back at each paint); others ask the screen. */
static int ScreenBitsFor(HDC dc)
{
  if (dc && GetObjectType(dc) == OBJ_DC && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY) return GetDeviceCaps(dc, BITSPIXEL);
  return GetScreenBitsPixel();
}

int DrawRadioDib(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int sx, int sy, int sw, int sh,
                 int dx, int dy, int dw, int dh)
{
  int screen8 = ScreenBitsFor(dc) == 8;
  int width = 0, height = 0;
  int16_t depth = 0;
  if (!DibGetInfo(dib, &width, &height, &depth)) return 0;
  if (dw <= 0 || dh <= 0) return 1;   /* nothing to cover */
  HDIB replacement = NULL;
  bool owned = true;
  // Sources of at least 5 by 5 pixels go through the resampling and its cache; smaller ones are
  // copied below and freed after drawing.
  if (sw >= 5 && sh >= 5) {
    RadioModuleState *s = GetRadioModuleState();
    SIZE_T size = 0;
    // The key is the content rather than the handle, so a picture changed in place, or a new one
    // under a reused handle, is not drawn from an old copy.
    uint64_t content = s && dib ? ContentHash(dib, sy, sh, &size) : 0;
    int method = GetResizeMethod();
    RadioDrawCacheEntry *hit = NULL, *oldest = NULL;
    if (s)
      for (RadioDrawCacheEntry &e : s->drawCache) {
        if (SameKey(e, content, size, sx, sy, sw, sh, dw, dh, method)) hit = &e;
        // An empty slot is preferred for the new entry; with none, the one with the lowest lastUse
        // is replaced.
        if (!oldest || !e.resampled || (oldest->resampled && e.lastUse < oldest->lastUse)) oldest = &e;
      }
    if (hit) {
      replacement = hit->resampled;
      // The stored copy may be smaller than asked, so the size it was made at is taken over.
      dw = hit->drawnWidth;
      dh = hit->drawnHeight;
      hit->lastUse = ++s->drawCacheClock;
      owned = false;
    } else {
      // Resample may change dw and dh, so the request is kept for the key; otherwise the next
      // identical paint would not find the entry.
      int askedW = dw, askedH = dh;
      replacement = Resample(dib, width, height, sx, sy, sw, sh, &dw, &dh);
      if (replacement && oldest) {
        if (oldest->resampled) GlobalFree(oldest->resampled);
        *oldest = RadioDrawCacheEntry{content, size, sx, sy, sw, sh, askedW, askedH, method, replacement, dw, dh, ++s->drawCacheClock};
        // The cache now owns the copy; freeing it after the drawing would leave a dead handle in
        // the slot.
        owned = false;
      }
    }
  } else if (sw != dw || sh != dh) {
    replacement = DibCopyRect(dib, sx, sy, sw, sh, dw, dh);
  }
  HDIB picture = replacement ? replacement : dib;
  // If no replacement could be made, the original picture is stretched straight from its source
  // rectangle.
  int ok = Blit(dc, type, contrast, brightness, flags, gamma, picture, replacement != NULL, sx, sy, sw, sh, dx, dy, dw, dh, screen8);
  if (replacement && owned) GlobalFree(replacement);
  return ok;
}

// Returns a new bitmap that the caller must delete, or null on failure. No tone is applied: the
// pixels keep their own values.
HBITMAP RenderDibToBitmap(HDC dc, int type, HDIB dib, int sx, int sy, int sw, int sh, int dw, int dh)
{
  RadioModuleState *s = GetRadioModuleState();
  int screen8 = GetScreenBitsPixel() == 8;
  bool palMode = screen8 || type != RADIO_PAL_IDENTITY;
  HDIB conversion = NULL;
  int16_t depth = 0;
  if (!DibGetInfo(dib, NULL, NULL, &depth) || dw <= 0 || dh <= 0) return NULL;
  if (screen8 && depth == 24) conversion = DibDitherTo8(dib);
  HDIB picture = conversion ? conversion : dib;
  HBITMAP bitmap = NULL;
  {
    ScopedGlobalLock lock(picture);
    const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
    HDC memory = bi ? CreateCompatibleDC(dc) : NULL;
    if (memory) {
      DrawInfo info;
      const uint8_t *bits = CopyDrawInfo(bi, info);
      UINT usage = DIB_RGB_COLORS;
      if (bi->biBitCount == 8 && palMode) {
        WORD *indexes = (WORD *)info.table;
        // Grey levels are spread over the 64 palette entries from 128, so level 200 uses entry
        // 178; the identity type uses the level itself as index.
        for (int i = 0; i < 256; ++i) indexes[i] = (WORD)(type == RADIO_PAL_IDENTITY ? i : 128 + i / 4);
        info.h.biClrUsed = 256;
        usage = DIB_PAL_COLORS;
      }
      HPALETTE palette = s ? s->palette : NULL;
      HPALETTE previous = palMode && palette ? SelectPalette(dc, palette, FALSE) : NULL;
      if (previous) RealizePalette(dc);
      bitmap = CreateCompatibleBitmap(dc, dw, dh);
      if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        HPALETTE memPrevious = palette ? SelectPalette(memory, palette, FALSE) : NULL;
        if (memPrevious) RealizePalette(memory);
        SetStretchBltMode(memory, COLORONCOLOR);
        StretchDIBits(memory, 0, 0, dw, dh, sx, sy, sw, sh, bits, (const BITMAPINFO *)&info, usage, SRCCOPY);
        if (memPrevious) SelectPalette(memory, memPrevious, FALSE);
        // The bitmap must be out of the memory DC before the caller can select it elsewhere.
        SelectObject(memory, oldBitmap);
      }
      if (previous) SelectPalette(dc, previous, FALSE);
      DeleteDC(memory);
    }
  }
  if (conversion) GlobalFree(conversion);
  return bitmap;
}

void FillHatchRect(HDC dc, const RECT *rect)
{
  if (!dc || !rect) return;
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
  if (!hatch) return;
  COLORREF background = SetBkColor(dc, ProgramColour(18));
  // In opaque mode the gaps between the hatch lines are filled with the background colour; in
  // transparent mode the old pixels would show through.
  int mode = SetBkMode(dc, OPAQUE);
  FillRect(dc, rect, hatch);
  SetBkMode(dc, mode);
  SetBkColor(dc, background);
  DeleteObject(hatch);
}

int DrawRadioDibDraft(HDC dc, int type, int contrast, int brightness, int flags, int gamma, HDIB dib, int sx, int sy, int sw, int sh,
                      int dx, int dy, int dw, int dh)
{
  if (!DibGetInfo(dib, NULL, NULL, NULL)) return 0;
  if (dw <= 0 || dh <= 0) return 1;
  // Nothing is resampled or cached, which makes a single draw cheaper at the cost of GDI's plain
  // stretching.
  return Blit(dc, type, contrast, brightness, flags, gamma, dib, false, sx, sy, sw, sh, dx, dy, dw, dh, ScreenBitsFor(dc) == 8);
}

int DrawRadioDibPlain(HDC dc, int type, HDIB dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
  return DrawRadioDib(dc, type, 0, 0, 0, 100, dib, sx, sy, sw, sh, dx, dy, dw, dh);
}

int16_t GammaFromScrollPos(int position)
{
  uint16_t scale[RADIO_GAMMA_STEPS];
  const uint16_t *t = GetRadioModuleState() ? GetRadioModuleState()->gammaScale : (FillGammaScale(scale), scale);
  // Positions count from 1: 150 reads entry 149 of the scale. Below 1 the answer is gamma 1.00,
  // and above 192 it is entry 192.
  if (position < 1) return 100;
  if (position > 192) return (int16_t)t[192];
  return (int16_t)t[position - 1];
}

int ScrollPosFromGamma(int gamma)
{
  uint16_t scale[RADIO_GAMMA_STEPS];
  const uint16_t *t = GetRadioModuleState() ? GetRadioModuleState()->gammaScale : (FillGammaScale(scale), scale);
  // Needs an exact match and gives the first one; a gamma that is not on the scale gets position
  // 100.
  for (int p = 1; p <= RADIO_GAMMA_STEPS; ++p)
    if (t[p - 1] == gamma) return p;
  return 100;
}

int SwapRedBlue(uint8_t *rows, int width, int rowCount)
{
  // The pixels are taken as one unbroken run of 3 bytes each, so rows padded to a 4-byte boundary
  // must not be passed when the width leaves padding.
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
    // The strip covers 256 levels centred on the one given: level 200 over 64 pixels starts at 72,
    // reaches 200 at pixel 32 and is held at 255 from pixel 46 on.
    int index = level - 128 + 256 * i / width;
    index = index < 0 ? 0 : index > 255 ? 255 : index;
    FillColour(dc, x + i, y, x + i + 1, y + height, LevelStripColour(index));
  }
  // The two-pixel mark stands at the middle, where the strip shows the given level.
  int mid = x + width / 2;
  FillColour(dc, mid - 1, y + 1, mid + 1, y + height - 1, RGB(255, 255, 128));
  return 1;
}
