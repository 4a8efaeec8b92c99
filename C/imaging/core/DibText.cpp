/* A text line burnt into an 8-bit picture: white with a dark outline, the
 * text mask clipped to the picture on every side. */
#include "C/imaging/core/Dib.h"

#include "C/frame/Scoped.h"

#include <string.h>
#include <vector>

// Draws text by rendering it once into a one-bit mask and blending that mask into the picture
// several times. DibDrawText picks a font height that fits, renders the mask, moves the position
// inside the picture, and then calls DibBlendMask at small offsets for the dark outline and once
// more for the white text. DibBlendMask reads the mask's bits and changes only pixels under the
// text, skipping those outside the picture. The caller of DibBlendMask must keep the block locked.
int DibBlendMask(BITMAPINFOHEADER *h, HBITMAP mask, int x, int y, int value, int opacity)
{
  if (!h || !mask || (h->biBitCount != 8 && h->biBitCount != 16)) return 0;
  BITMAP bm;
  if (!GetObject(mask, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return 0;
  // One-bit rows are padded to 32 bits: a mask 33 wide takes 8 bytes per row.
  int tw = bm.bmWidth, th = bm.bmHeight, maskStride = ((tw + 31) / 32) * 4;
  std::vector<uint8_t> bits((size_t)maskStride * th);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = tw;
  info.header.biHeight = -th;   /* top row first */
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  info.header.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(NULL);
  if (!dc) return 0;
  ScopedCreatedDC holder(dc);
  if (GetDIBits(dc, mask, 0, th, bits.data(), (BITMAPINFO *)&info, DIB_RGB_COLORS) != th) return 0;
  /* which bit value is the text (white) */
  bool oneIsText = info.colours[1].rgbRed > info.colours[0].rgbRed;
  int W = h->biWidth, H = h->biHeight, bytes = h->biBitCount / 8;
  int stride = DibStride(W, h->biBitCount);
  uint8_t *rows = (uint8_t *)h + h->biSize + 1024;
  for (int k = 0; k < th; ++k) {
    int top = y + k;
    if (top < 0 || top >= H) continue;
    // y counts from the top but rows are stored bottom-up: in a picture 100 high, top = 0 is
    // stored row 99.
    uint8_t *row = rows + (size_t)(H - 1 - top) * stride;
    for (int j = 0; j < tw; ++j) {
      int column = x + j;
      if (column < 0 || column >= W) continue;
      bool bit = (bits[(size_t)k * maskStride + j / 8] >> (7 - j % 8)) & 1;
      if (bit != oneIsText || opacity == 0) continue;
      if (bytes == 1) {
        uint8_t &s = row[column];
        // At opacity 60, value 255 over a pixel of 100 gives (4000 + 15300) / 100 = 193.
        s = opacity >= 100 ? (uint8_t)value : (uint8_t)(((100 - opacity) * s + opacity * value) / 100);
      } else {
        uint16_t s;
        memcpy(&s, row + 2 * column, 2);
        int v = value * 256;
        if (v > 65535) v = 65535;
        s = opacity >= 100 ? (uint16_t)v : (uint16_t)(((100 - opacity) * s + opacity * v) / 100);
        memcpy(row + 2 * column, &s, 2);
      }
    }
  }
  return 1;
}

static HFONT TextFont(int height)
{
  return CreateFontA(height, 0, 0, 0, height < 16 ? 400 : 700, 0, 0, 0, 0, 0, 0, 2, 0x22, "MS Shell Dlg");
}

int DibDrawText(HDIB dib, int x, int y, const char *text, int fontHeight, int opacity)
{
  if (!dib || !text || !*text) return 0;
  int W, H;
  int16_t depth;
  if (!DibGetInfo(dib, &W, &H, &depth) || depth != 8 || W <= 0 || H <= 0) return 0;
  ScopedWindowDC screen(NULL);
  HDC dc = CreateCompatibleDC(screen.Get());
  if (!dc) return 0;
  ScopedCreatedDC memory(dc);
  /* the font is made one unit lower while the text is wider than the picture and 10 */
  int f = fontHeight;
  RECT extent = {0, 0, 0, 0};
  HFONT made = NULL;
  for (; f >= 1; --f) {
    made = TextFont(f);
    if (!made) return 0;
    {
      // The inner scope takes the font out of the DC before any DeleteObject, since a selected
      // font must not be deleted.
      ScopedSelect use(dc, made);
      extent = RECT{0, 0, 0, 0};
      DrawTextA(dc, text, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (extent.right <= 0 || extent.bottom <= 0) {
      DeleteObject(made);
      return 0;
    }
    if (extent.right <= W + 10) break;
    DeleteObject(made);
    made = NULL;
  }
  if (!made) return 0;   /* fits at no height */
  ScopedGdiObject font(made);
  int tw = extent.right, th = extent.bottom;
  ScopedGdiObject mask(CreateBitmap(tw, th, 1, 1, NULL));
  if (!mask.Get()) return 0;
  {
    // The scope must end before the blending, because GetDIBits needs a bitmap that is not
    // selected into a DC.
    ScopedSelect useBitmap(dc, mask.Get());
    ScopedSelect useFont(dc, font.Get());
    // A bitmap created without bits has undefined contents, so it is cleared first.
    PatBlt(dc, 0, 0, tw, th, BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r = {0, 0, tw, th};
    DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  }
  // Text running over the right edge moves left and keeps a margin of its own height: W = 640, tw
  // = 200, th = 20 gives x = 420, ending at 620.
  if (x + tw > W) x = W - tw - th;
  if (y + th > H) y = H - th;
  // Applied last, so a text wider than the picture loses its end, not its beginning.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  static const int kOutline16[16][2] = {{-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
                                        {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1}};
  static const int kOutline9[9][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  ScopedGlobalLock lock(dib);
  BITMAPINFOHEADER *h = (BITMAPINFOHEADER *)lock.Get();
  // DibBlendMask relies on the header's sizes, so the block must be shown to hold header, colour
  // table and all rows before it writes.
  if (!h || lock.Size() < h->biSize + 1024 + (size_t)DibStride(W, 8) * H) return 0;
  int ok = 1;
  if ((W > H ? W : H) > 896)
    for (auto &o : kOutline16) ok &= DibBlendMask(h, (HBITMAP)mask.Get(), x + o[0], y + o[1], 1, opacity);
  else
    for (auto &o : kOutline9) ok &= DibBlendMask(h, (HBITMAP)mask.Get(), x + o[0], y + o[1], 1, opacity);
  // The text comes last to lie over the outline. Below full opacity, overlapping outline passes
  // add up: at 50 a pixel of 200 falls to 100, then 50.
  ok &= DibBlendMask(h, (HBITMAP)mask.Get(), x, y, 255, opacity);
  return ok;
}
