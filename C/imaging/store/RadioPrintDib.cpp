/* Pictures on the printer: the tone words, the colour tables of printed
 * pictures (grey through the tone table, or the print pseudo-colour
 * palette), and the transfer of a picture scaled into its rectangle, in
 * tiles small enough for the spooler. */
#include "C/imaging/store/RadioPrint.h"

#include "C/frame/Draw.h"
#include "C/frame/Montants.h"

#include <stdio.h>
#include <string.h>

uint32_t MakeToneWord(int contrast, int brightness, int gamma)
{
  return (uint32_t)(uint8_t)(int8_t)contrast | ((uint32_t)(uint8_t)(int8_t)brightness << 8) | ((uint32_t)(uint16_t)gamma << 16);
}

uint32_t ToneWordOf(const RadioInfo *record)
{
  return record ? MakeToneWord(record->contrast, record->brightness, record->gamma) : MakeToneWord(0, 0, 100);
}

void FormatToneText(uint32_t tone, char *out)
{
  int contrast = (int8_t)(tone & 0xFF), brightness = (int8_t)((tone >> 8) & 0xFF), gamma = (int)(tone >> 16);
  if (contrast || brightness) snprintf(out, 64, " C%d L%d ", contrast, brightness);
  else strcpy(out, " Lin.");
  /* 0 is a record that never had a gamma: as neutral as 100. */
  if (gamma != 100 && gamma != 0) {
    size_t at = strlen(out);
    snprintf(out + at, 64 - at, " G:%s", FormatMontantLargeur(gamma, 4));
  }
}

void BuildPrintPseudoPalette(RGBQUAD *palette)
{
  for (int k = 0; k < 64; k++) {
    int e = 65 * k / 16;
    RGBQUAD runs[4] = {};
    runs[0].rgbRed = (BYTE)e;
    runs[1].rgbRed = (BYTE)(255 - e / 3);
    runs[1].rgbGreen = (BYTE)e;
    runs[2].rgbRed = (BYTE)(2 * (255 - e) / 3);
    runs[2].rgbGreen = (BYTE)(255 - e / 2);
    runs[2].rgbBlue = (BYTE)e;
    runs[3].rgbRed = (BYTE)e;
    runs[3].rgbGreen = (BYTE)(e + (255 - e) / 2);
    runs[3].rgbBlue = 255;
    for (int r = 0; r < 4; r++) palette[64 * r + k] = runs[r];
  }
}

int SetPrintColourTable(HDIB dib, const uint8_t *greyTable, int pseudo)
{
  BITMAPINFOHEADER *header = dib ? (BITMAPINFOHEADER *)GlobalLock(dib) : NULL;
  if (!header) return 0;
  int colours = DibNumColors(header);
  RGBQUAD *table = (RGBQUAD *)((uint8_t *)header + header->biSize);
  RGBQUAD palette[256];
  if (pseudo) BuildPrintPseudoPalette(palette);
  for (int i = 0; i < colours && i < 256; i++) {
    uint8_t g = greyTable ? greyTable[i] : (uint8_t)i;
    if (pseudo) {
      table[i] = palette[g];
    } else {
      table[i].rgbRed = table[i].rgbGreen = table[i].rgbBlue = g;
      table[i].rgbReserved = 0;
    }
  }
  GlobalUnlock(dib);
  return colours > 0 ? 1 : 0;
}

PrintTilePlan PlanPrintTiles(int width, int height, int bitsPerPixel)
{
  PrintTilePlan plan = {};
  if (width <= 0 || height <= 0) return plan;
  int64_t bytes = (int64_t)width * height * (bitsPerPixel > 8 ? 3 : 1);
  plan.n = IntSqrtCeil((int32_t)(bytes / 64000 + 1));
  if (plan.n < 1) plan.n = 1;
  if (plan.n > width) plan.n = width;
  if (plan.n > height) plan.n = height;
  plan.tileWidth = width / plan.n;
  plan.tileHeight = height / plan.n;
  /* The last column and row take what the divisions leave over. */
  plan.lastWidth = width - (plan.n - 1) * plan.tileWidth;
  plan.lastHeight = height - (plan.n - 1) * plan.tileHeight;
  return plan;
}

namespace {

/* SetDIBitsToDevice of a whole locked picture (or of its part). */
int SendBits(HDC dc, int x, int y, int w, int h, int sx, int sy, HDIB dib)
{
  BITMAPINFOHEADER *header = (BITMAPINFOHEADER *)GlobalLock(dib);
  if (!header) return 0;
  const uint8_t *bits = (const uint8_t *)header + header->biSize + DibNumColors(header) * sizeof(RGBQUAD);
  int lines = SetDIBitsToDevice(dc, x, y, (DWORD)w, (DWORD)h, sx, sy, 0, (UINT)header->biHeight, bits, (const BITMAPINFO *)header,
                                DIB_RGB_COLORS);
  GlobalUnlock(dib);
  return lines;
}

}  // namespace

int PrintDibInRect(HDC dc, const RECT *rect, const RECT *clip, HDIB dib)
{
  int imageWidth = 0, imageHeight = 0;
  int16_t depth = 0;
  if (!dc || !rect || !clip || !DibGetInfo(dib, &imageWidth, &imageHeight, &depth) || imageWidth <= 0 || imageHeight <= 0) return 0;
  int W = rect->right - rect->left, H = rect->bottom - rect->top;
  if (W < 1) W = 1;
  if (H < 1) H = 1;
  RECT I;
  if (!IntersectRect(&I, rect, clip)) return 0;
  int iw = I.right - I.left, ih = I.bottom - I.top;
  int result = 0;
  PrintJobState *job = GetPrintJobState();
  if (W == imageWidth && H == imageHeight) {
    int x0 = (I.left - rect->left) * imageWidth / W, y0 = (I.top - rect->top) * imageHeight / H;
    /* Source rows are counted from the bottom of the picture. */
    if (SendBits(dc, I.left, I.top, iw, ih, x0, imageHeight - (y0 + ih), dib) <= 0) result |= RADIO_PRINT_PIXELS;
  } else {
    HDIB resized = DibResize(dib, W, H);
    if (!resized) return RADIO_PRINT_PIXELS;
    int px = I.left - rect->left, py = I.top - rect->top;
    PrintTilePlan plan = PlanPrintTiles(iw, ih, depth);
    for (int r = 1; r <= plan.n && !result && !job->cancelled; r++) {
      int th = r == plan.n ? plan.lastHeight : plan.tileHeight;
      int y = r == plan.n ? I.top : I.bottom - r * plan.tileHeight;
      for (int c = 0; c < plan.n && !result && !job->cancelled; c++) {
        int tw = c == plan.n - 1 ? plan.lastWidth : plan.tileWidth;
        int x = I.left + c * plan.tileWidth;
        /* The tile's lowest row, as stored (bottom-up) in the resampled picture. */
        int storedY = H - (py + (y - I.top) + th);
        HDIB tile = DibCopyRect(resized, px + (x - I.left), storedY, tw, th, tw, th);
        if (!tile) {
          result |= RADIO_PRINT_PIXELS;
          break;
        }
        DibCopyPalette(resized, tile, depth);
        if (SendBits(dc, x, y, tw, th, 0, 0, tile) <= 0) result |= RADIO_PRINT_PIXELS;
        GlobalFree(tile);
        /* WORKAROUND: Wine's spooler asks the abort procedure only when the
         * document starts; asked here between tiles, a cancel is seen while
         * the page is sent (on Windows the procedure just runs more often). */
        if (job->abortProc && !job->abortProc(dc, 0)) break;
      }
    }
    GlobalFree(resized);
  }
  if (job->abortWindow && rect->bottom)
    SendMessageA(job->abortWindow, RADIO_PRINT_MESSAGE_PROGRESS, (WPARAM)MulDiv(I.bottom, 100, rect->bottom), 0);
  return result;
}
