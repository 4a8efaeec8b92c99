/* The print layouts' geometry on paper and in pixels (see the header). */
#include "C/imaging/store/PrintLayoutGeometry.h"

#include <commctrl.h>

namespace {

// The products are formed in 64 bits by the callers, so they do not overflow an int before the
// division. A zero divisor gives 0, and fractions are cut off.
int Div(long long a, long long b) { return b ? (int)(a / b) : 0; }
int Max(int a, int b) { return a > b ? a : b; }
int Min(int a, int b) { return a < b ? a : b; }

bool Free(PrintLayout layout) { return layout == PRINT_LAYOUT_FREE || layout == PRINT_LAYOUT_PENTAGON; }

void HeightFromWidth(PrintPageSetup &p)
{
  // The area holds the picture and the header, so the allowance is added after scaling. An 800 ×
  // 600 extent at width 680 gives 510, and with an allowance of 63 the height is 573.
  if (p.extentWidth > 0) p.areaHeight = Div((long long)p.extentHeight * p.areaWidth, p.extentWidth) + p.headerAllowance;
}
void WidthFromHeight(PrintPageSetup &p)
{
  // The inverse of HeightFromWidth: the header is taken off before scaling, or the picture would
  // come out too wide.
  if (p.extentHeight > 0) p.areaWidth = Div((long long)(p.areaHeight - p.headerAllowance) * p.extentWidth, p.extentHeight);
}

bool Portrait(const PrintPageSetup &p) { return p.pageWidth < p.pageHeight; }

// Fills tileSizes, in paper units, from the area and the extent. It must run after either has
// changed; ClampPrintArea does so as its last step.
void TileSizes(PrintPageSetup &p, PrintLayout layout)
{
  int w[PRINT_TILES], h[PRINT_TILES];
  for (int i = 0; i < PRINT_TILES; i++) {
    w[i] = LayoutTileWidth(p, layout, i);
    h[i] = LayoutTileHeight(p, layout, i);
  }
  SIZE *t = p.tileSizes;
  switch (layout) {
  case PRINT_LAYOUT_FREE:
  case PRINT_LAYOUT_PENTAGON:
    for (int i = 0; i < p.imageCount && i < PRINT_TILES; i++) {
      if (w[i] <= 0 || h[i] <= 0) continue;
      // The width is the tile's share of the extent, and the height follows from the tile's own
      // proportions. Empty tiles keep their former size.
      t[i].cx = Div((long long)p.areaWidth * w[i], p.extentWidth);
      t[i].cy = Div((long long)h[i] * t[i].cx, w[i]);
    }
    break;
  case PRINT_LAYOUT_COMPARE:
    if (w[0] > 0 && h[0] > 0 && w[1] > 0 && h[1] > 0) {
      t[0].cx = Div((long long)w[0] * p.areaWidth, w[0] + w[1]);
      // The second width is the remainder, so the two add up to the area exactly: widths 800 and
      // 400 in an area of 680 give 453 and 227.
      t[1].cx = p.areaWidth - t[0].cx;
      for (int i = 0; i < 2; i++) t[i].cy = Div((long long)h[i] * t[i].cx, w[i]);
    }
    break;
  case PRINT_LAYOUT_COMPARE_STACKED:
    if (w[0] > 0 && h[0] > 0 && w[1] > 0 && h[1] > 0) {
      // The same split turned by a quarter: heights share the area, and widths follow from them.
      t[0].cy = Div((long long)h[0] * p.areaHeight, h[0] + h[1]);
      t[1].cy = p.areaHeight - t[0].cy;
      for (int i = 0; i < 2; i++) t[i].cx = Div((long long)w[i] * t[i].cy, h[i]);
    }
    break;
  case PRINT_LAYOUT_BITEWING:
    if (w[0] > 0 && w[1] > 0 && w[2] > 0 && w[3] > 0)
      for (int i = 0; i < 4; i++) {
        t[i].cx = Div((long long)w[i] * p.areaWidth, p.extentWidth);
        t[i].cy = Div((long long)t[i].cx * h[i], w[i]);
      }
    break;
  case PRINT_LAYOUT_STATUS12:
  case PRINT_LAYOUT_STATUS20: {
    int columns = layout == PRINT_LAYOUT_STATUS12 ? 6 : 8;
    for (int i = 0; i < PRINT_TILES; i++) {
      // One unit less than the cell leaves a gap between neighbours: an area 1200 wide with 6
      // columns gives tiles of 199.
      t[i].cx = p.areaWidth / columns - 1;
      t[i].cy = p.areaHeight / 4 - 1;
    }
    break;
  }
  default:
    t[0].cx = p.areaWidth;
    t[0].cy = p.areaHeight;
    break;
  }
}

int ScaleX(const PaperScale &s, long long d) { return Div(d * s.numX, s.denX); }
int ScaleY(const PaperScale &s, long long d) { return Div(d * s.numY, s.denY); }

RECT At(int left, int top, int width, int height)
{
  RECT r = {left, top, left + width, top + height};
  return r;
}

/* (row, column) of each status tile. */
const signed char kStatus12[12][2] = {{1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5},
                                      {2, 0}, {2, 1}, {3, 2}, {3, 3}, {2, 4}, {2, 5}};
const signed char kStatus20[20][2] = {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 6}, {1, 7},
                                      {2, 0}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {2, 6}, {2, 7}};

void StatusGrid(const PrintPageSetup &p, PrintLayout layout, int L, int T, int tw, int th, RECT *tiles)
{
  // The lower two rows start one pixel further down, which separates the upper half from the
  // lower.
  int rows[4] = {T, T + th, T + 2 * th + 1, T + 3 * th + 1};
  int count = layout == PRINT_LAYOUT_STATUS12 ? 12 : 20;
  const signed char(*cells)[2] = layout == PRINT_LAYOUT_STATUS12 ? kStatus12 : kStatus20;
  // The table gives row, then column. Tile 2 of twelve is {0, 2}: top row, two tile widths from
  // the left edge. Tiles beyond imageCount are not written.
  for (int i = 0; i < count && i < p.imageCount; i++) tiles[i] = At(L + 1 + cells[i][1] * tw, rows[cells[i][0]], tw, th);
}

/* The alternative 20-tile arrangement: lying tiles in the corners' rows,
 * upright tiles in the columns. */
void StatusAlternative(int L, int T, int tw, int th, RECT *tiles)
{
  // Only the shorter and longer sides matter here, so the arrangement does not depend on which way
  // tile 0 lies.
  int s = Min(tw, th), b = Max(tw, th);
  // x1 is where the four upright columns start and x2 where the right-hand block starts. With s 30
  // and b 40 they lie 57 and 162 pixels from L.
  int x1 = L + s + (2 * b) / 3 + 1;
  int x2 = x1 + 3 * s + s / 2;
  auto set = [&](int i, int left, int top, int right, int bottom) {
    RECT r = {left, top, right, bottom};
    tiles[i] = r;
  };
  // Places the lying tiles in pairs: 1 and 2 top left, 11 and 12 bottom left, 7 and 8 top right,
  // 17 and 18 bottom right.
  for (int k = 0; k < 2; k++) {
    set(1 + k, L + 1 + k * b, T, L + (k + 1) * b, T + s - 1);
    set(11 + k, L + 1 + k * b, T + 2 * b + s, L + (k + 1) * b, T + 2 * b + 2 * s - 1);
    set(7 + k, x2 + k * b, T, x2 + (k + 1) * b - 1, T + s - 1);
    set(17 + k, x2 + k * b, T + 2 * b + s, x2 + (k + 1) * b - 1, T + 2 * b + 2 * s - 1);
  }
  set(0, L + 1, T + s, L + s, T + s + b - 1);
  set(10, L + 1, T + s + b, L + s, T + s + 2 * b - 1);
  // The upright tiles: 3 to 6 in the upper row, 13 to 16 straight below them.
  for (int k = 0; k < 4; k++) {
    int x = x1 + k * s;
    set(3 + k, x, T + s, x + s - 1, T + s + b - 1);
    set(13 + k, x, T + s + b, x + s - 1, T + s + 2 * b - 1);
  }
  set(9, x2 + 2 * b - s, T + s, x2 + 2 * b - 1, T + s + b - 1);
  set(19, x2 + 2 * b - s, T + s + b, x2 + 2 * b - 1, T + s + 2 * b - 1);
}

}  // namespace

PrintLayout XrayPrintLayout(int displayMode, const PrintPageSetup &p)
{
  // Display mode 7 goes before the image count; otherwise a free layout with, say, four images
  // would be taken for a bitewing.
  if (displayMode == 7) return PRINT_LAYOUT_FREE;
  switch (p.imageCount) {
  case 2: return p.panoramicCompare ? PRINT_LAYOUT_COMPARE_STACKED : PRINT_LAYOUT_COMPARE;
  case 4: return PRINT_LAYOUT_BITEWING;
  case 12: return PRINT_LAYOUT_STATUS12;
  case 20: return PRINT_LAYOUT_STATUS20;
  default: return PRINT_LAYOUT_SINGLE;
  }
}

PrintLayout VideoPrintLayout(int displayMode) { return displayMode == 8 ? PRINT_LAYOUT_PENTAGON : PRINT_LAYOUT_SINGLE; }

const char *PrintLayoutSuffix(PrintLayout layout)
{
  switch (layout) {
  case PRINT_LAYOUT_COMPARE: return "Comp";
  case PRINT_LAYOUT_COMPARE_STACKED: return "CompPano";
  case PRINT_LAYOUT_BITEWING: return "Bitewing";
  // Both status layouts share one suffix, and so one stored print area.
  case PRINT_LAYOUT_STATUS12:
  case PRINT_LAYOUT_STATUS20: return "Status";
  case PRINT_LAYOUT_FREE: return "StatusFree";
  case PRINT_LAYOUT_PENTAGON: return "Pentagon";
  default: return "";
  }
}

int LayoutTileWidth(const PrintPageSetup &p, PrintLayout layout, int i)
{
  const RECT &r = p.tileRects[i];
  // In the free and Pentagon layouts right and bottom are read as width and height, and left and
  // top are ignored; the others use the difference of the edges.
  return Free(layout) ? r.right : r.right - r.left;
}
int LayoutTileHeight(const PrintPageSetup &p, PrintLayout layout, int i)
{
  const RECT &r = p.tileRects[i];
  return Free(layout) ? r.bottom : r.bottom - r.top;
}

// Sets the size of the whole arrangement in tile units. It serves as a ratio against the area, so
// it must be renewed when tiles, image count or layout change.
void SetLayoutExtent(PrintPageSetup &p, PrintLayout layout, const RECT &given)
{
  // The single and scan layouts keep these values, as do comparisons with fewer than two images.
  // The given right and bottom count as the size.
  p.extentWidth = Max(1, given.right);
  p.extentHeight = Max(1, given.bottom);
  int w[PRINT_TILES], h[PRINT_TILES];
  for (int i = 0; i < PRINT_TILES; i++) {
    w[i] = LayoutTileWidth(p, layout, i);
    h[i] = LayoutTileHeight(p, layout, i);
  }
  switch (layout) {
  case PRINT_LAYOUT_FREE:
    p.extentWidth = Max(1, p.freeExtentWidth);
    p.extentHeight = Max(1, p.freeExtentHeight);
    break;
  case PRINT_LAYOUT_PENTAGON:
    // Three tiles each way, based on tile 0, plus 6 for the two 3-pixel gaps.
    p.extentWidth = 3 * w[0] + 6;
    p.extentHeight = 3 * h[0] + 6;
    break;
  case PRINT_LAYOUT_COMPARE:
    if (p.imageCount < 2) break;
    p.extentWidth = w[0] + w[1];
    p.extentHeight = Max(h[0], h[1]);
    break;
  case PRINT_LAYOUT_COMPARE_STACKED:
    if (p.imageCount < 2) break;
    p.extentWidth = Max(w[0], w[1]);
    p.extentHeight = h[0] + h[1];
    break;
  case PRINT_LAYOUT_BITEWING:
    // A column is as wide as its widest tile and a row as high as its highest, so tiles of unequal
    // size fit.
    p.extentWidth = Max(w[0], w[2]) + Max(w[1], w[3]) + 1;
    p.extentHeight = Max(h[0], h[1]) + Max(h[2], h[3]) + 1;
    break;
  case PRINT_LAYOUT_STATUS12:
    p.extentWidth = 6 * w[0] + 6;
    p.extentHeight = 4 * h[0] + 4;
    break;
  case PRINT_LAYOUT_STATUS20: {
    int mw = 0, mh = 0;
    for (int i = 0; i < 10; i++) {
      // The largest width and height among the first ten tiles set the cell; with 30 × 40 the
      // extent is 248 × 164.
      mw = Max(mw, w[i]);
      mh = Max(mh, h[i]);
    }
    p.extentWidth = 8 * mw + 8;
    p.extentHeight = 4 * mh + 4;
    break;
  }
  default: break;
  }
  // Keeps the extent at 1 or more, since it is used as a divisor later.
  if (p.extentWidth < 1) p.extentWidth = 1;
  if (p.extentHeight < 1) p.extentHeight = 1;
}

bool SetPageMetrics(PrintPageSetup &p, int horzRes, int vertRes, int dpiX, int dpiY)
{
  p.horzRes = horzRes;
  p.vertRes = vertRes;
  p.dpiX = dpiX;
  p.dpiY = dpiY;
  p.lineHeight = MulDiv(9, dpiY, 72);
  // Two lines of 9-point text in tenths of a millimetre, 508 being twice the 254 of an inch. At
  // 600 dpi a line is 75 pixels and the allowance 63.
  p.headerAllowance = dpiY > 0 ? Div((long long)p.lineHeight * 508, dpiY) : 0;
  if (dpiX <= 0 || dpiY <= 0) {
    p.pageWidth = p.pageHeight = 0;
    return false;
  }
  // Pixels become tenths of a millimetre: 4960 pixels at 600 dpi give 2099.
  p.pageWidth = Div((long long)horzRes * 254, dpiX);
  p.pageHeight = Div((long long)vertRes * 254, dpiY);
  return true;
}

void DefaultPrintArea(PrintPageSetup &p, bool scan)
{
  // An area at least 100 wide and 200 high is kept, so a stored one survives; otherwise a new one
  // is made and centred on the page.
  if (!(p.areaWidth < 100 || p.areaHeight < 200) || p.extentWidth <= 0 || p.extentHeight <= 0) return;
  int header = scan ? 0 : p.headerAllowance;
  if (p.pageHeight < p.pageWidth) {
    p.areaHeight = Min(1020, p.pageHeight);
    p.areaWidth = Div((long long)(p.areaHeight - header) * p.extentWidth, p.extentHeight);
  } else {
    p.areaWidth = Min(680, p.pageWidth);
    p.areaHeight = Div((long long)p.extentHeight * p.areaWidth, p.extentWidth) + header;
  }
  p.areaLeft = (p.pageWidth - p.areaWidth) / 2;
  p.areaTop = (p.pageHeight - p.areaHeight) / 2;
}

// Shrinks the area until it fits the page from its present left and top, which are not moved.
// After one side is cut the other is recomputed to keep the proportions. Portrait pages start from
// the width, others from the height.
void ClampPrintArea(PrintPageSetup &p, PrintLayout layout, bool hospital)
{
  if (Portrait(p)) {
    if (p.areaWidth > p.pageWidth - p.areaLeft) p.areaWidth = p.pageWidth - p.areaLeft;
    HeightFromWidth(p);
    if (hospital) {
      // The hospital form keeps the area above three quarters of the height and left of eight
      // ninths of the width: 2227 and 1866 on a 2100 × 2970 page. The bottom goes first; the right
      // edge then checks the width that results.
      int bottom = (int)(0.75 * p.pageHeight);
      if (p.areaTop + p.areaHeight > bottom) {
        p.areaHeight = bottom - p.areaTop;
        WidthFromHeight(p);
      }
      int right = 8 * p.pageWidth / 9;
      if (p.areaLeft + p.areaWidth > right) {
        p.areaWidth = right - p.areaLeft;
        HeightFromWidth(p);
      }
    } else if (p.areaHeight > p.pageHeight - p.areaTop) {
      p.areaHeight = p.pageHeight - p.areaTop;
      WidthFromHeight(p);
    }
  } else {
    if (p.areaHeight > p.pageHeight - p.areaTop) p.areaHeight = p.pageHeight - p.areaTop;
    WidthFromHeight(p);
    if (p.areaWidth > p.pageWidth - p.areaLeft) {
      p.areaWidth = p.pageWidth - p.areaLeft;
      HeightFromWidth(p);
    }
  }
  TileSizes(p, layout);
}

SliderRange SizeSliderRange(const PrintPageSetup &p, bool hospital)
{
  // The slider moves the side that MoveSizeSlider sets, up to the page's shorter side.
  SliderRange r = {p.pageHeight < p.pageWidth ? 125 : 100, Min(p.pageWidth, p.pageHeight)};
  if (hospital && Portrait(p)) r.high = Min(p.pageWidth, (int)(0.75 * p.pageHeight));
  return r;
}

SliderRange LeftSliderRange(const PrintPageSetup &p, bool hospital)
{
  SliderRange r = {0, p.pageWidth - p.areaWidth};
  if (hospital) {
    // On a page 2100 wide an area of 680 can move from 233 to 1186. When the area leaves no room
    // between these limits, the range of the whole page applies.
    SliderRange h = {p.pageWidth / 9, 8 * p.pageWidth / 9 - p.areaWidth};
    if (h.high > 0 && h.high > h.low) r = h;
  }
  return r;
}

SliderRange TopSliderRange(const PrintPageSetup &p, bool hospital)
{
  SliderRange r = {0, p.pageHeight - p.areaHeight};
  if (hospital) {
    SliderRange h = {(int)(0.3 * p.pageHeight), (int)(0.75 * p.pageHeight) - p.areaHeight};
    if (h.high > 0 && h.high > h.low) r = h;
  }
  return r;
}

int ScrollSliderValue(int code, int value, int thumb, SliderRange range)
{
  int step = 0;
  switch (code) {
  // Ten units are one millimetre of paper.
  case TB_LINEUP: step = -10; break;
  case TB_LINEDOWN: step = 10; break;
  case TB_PAGEUP: step = -(range.high / 5); break;
  case TB_PAGEDOWN: step = range.high / 5; break;
  case TB_TOP: return range.low;
  case TB_BOTTOM: return range.high;
  case TB_THUMBTRACK:
  // The thumb position is returned as it is, without the limits applied to the steps below.
  case TB_THUMBPOSITION: return thumb;
  default: return value;
  }
  value += step;
  // The high limit is applied last, so it wins if the range is reversed. A line step up from 5
  // gives -5 and is held at a low end of 0.
  if (value < range.low) value = range.low;
  if (value > range.high) value = range.high;
  return value;
}

void MoveSizeSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value)
{
  if (p.pageHeight < p.pageWidth) {
    p.areaHeight = value;
    WidthFromHeight(p);
  } else {
    p.areaWidth = value;
    HeightFromWidth(p);
  }
  ClampPrintArea(p, layout, hospital);
}

void MoveLeftSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value)
{
  SliderRange r = LeftSliderRange(p, hospital);
  // Just the low end is held here. A value too far right is kept, and the clamp narrows the area
  // instead.
  p.areaLeft = value < r.low ? r.low : value;
  ClampPrintArea(p, layout, hospital);
}

void MoveTopSlider(PrintPageSetup &p, PrintLayout layout, bool hospital, int value)
{
  SliderRange r = TopSliderRange(p, hospital);
  p.areaTop = value < r.low ? r.low : value;
  ClampPrintArea(p, layout, hospital);
}

PaperScale PrinterScale(const PrintPageSetup &p)
{
  // Pixels per tenth of a millimetre: at 600 dpi a width of 680 becomes 1606 pixels.
  PaperScale s = {p.dpiX, 254, p.dpiY, 254};
  return s;
}

void LayoutTileRects(const PrintPageSetup &p, PrintLayout layout, const PaperScale &s, RECT *area, RECT *tiles)
{
  int L = ScaleX(s, p.areaLeft), T = ScaleY(s, p.areaTop);
  // The far edges are scaled from the summed paper positions, not from a rounded width, so
  // rounding does not add up.
  RECT a = {L, T, ScaleX(s, (long long)p.areaLeft + p.areaWidth), ScaleY(s, (long long)p.areaTop + p.areaHeight)};
  if (area) *area = a;
  // Already the result for the single and scan layouts; the cases below replace it. The tiles
  // array needs room for PRINT_TILES entries, while area may be NULL.
  tiles[0] = a;
  int tw[PRINT_TILES], th[PRINT_TILES];
  for (int i = 0; i < PRINT_TILES; i++) {
    tw[i] = ScaleX(s, p.tileSizes[i].cx);
    th[i] = ScaleY(s, p.tileSizes[i].cy);
  }
  const SIZE *z = p.tileSizes;
  switch (layout) {
  case PRINT_LAYOUT_COMPARE:
  case PRINT_LAYOUT_COMPARE_STACKED: {
    if (p.imageCount < 2) break;
    RECT t0 = {L, T, ScaleX(s, (long long)p.areaLeft + z[0].cx), ScaleY(s, (long long)p.areaTop + z[0].cy)};
    tiles[0] = t0;
    tiles[1] = layout == PRINT_LAYOUT_COMPARE ? At(t0.right + 1, T, tw[1], th[1]) : At(L, t0.bottom + 1, tw[1], th[1]);
    break;
  }
  case PRINT_LAYOUT_BITEWING: {
    // The four tiles are set around one crossing point: the left ones end at cx and the right ones
    // start a pixel beyond, likewise above and below cy. Unequal tiles therefore meet in the
    // middle.
    int cx = ScaleX(s, (long long)Max(z[0].cx, z[2].cx) + p.areaLeft);
    int cy = ScaleY(s, (long long)p.areaTop + Max(z[0].cy, z[1].cy));
    tiles[0] = At(cx - tw[0], cy - th[0], tw[0], th[0]);
    tiles[1] = At(cx + 1, cy - th[1], tw[1], th[1]);
    tiles[2] = At(cx - tw[2], cy + 1, tw[2], th[2]);
    tiles[3] = At(cx + 1, cy + 1, tw[3], th[3]);
    break;
  }
  case PRINT_LAYOUT_STATUS12:
    StatusGrid(p, layout, L, T, tw[0], th[0], tiles);
    break;
  case PRINT_LAYOUT_STATUS20:
    if (p.statusArrangement == 2) StatusAlternative(L, T, tw[0], th[0], tiles);
    else StatusGrid(p, layout, L, T, tw[0], th[0], tiles);
    break;
  case PRINT_LAYOUT_FREE:
    for (int i = 0; i < p.imageCount && i < PRINT_TILES; i++) {
      int ox = Div((long long)p.freeOffsets[i].x * p.areaWidth, p.extentWidth);
      // The vertical offset uses the width ratio too, so that the arrangement keeps its
      // proportions.
      int oy = Div((long long)p.freeOffsets[i].y * p.areaWidth, p.extentWidth);
      tiles[i] = At(L + 1 + ScaleX(s, ox), T + ScaleY(s, oy), tw[i] - 1, th[i] - 1);
    }
    break;
  case PRINT_LAYOUT_PENTAGON: {
    /* 3 on the left, 0 above the centre 1, 2 below it, 4 on its right; 3-pixel gaps. */
    int right3 = ScaleX(s, (long long)p.areaLeft + z[3].cx);
    // The order matters: tile 3 starts from the bottom of 0, the centre 1 takes its width from 0
    // and its height from 3, and tiles 2 and 4 are placed from 1.
    tiles[0] = At(right3 + 3, T, tw[0], th[0]);
    tiles[3] = RECT{L, tiles[0].bottom + 3, right3, tiles[0].bottom + 3 + th[3]};
    tiles[1] = RECT{tiles[0].left, tiles[3].top, tiles[0].right, tiles[3].bottom};
    tiles[2] = At(tiles[0].left, tiles[1].bottom + 3, tw[0], th[2]);
    tiles[4] = RECT{tiles[1].right + 3, tiles[1].top, tiles[1].right + 3 + tw[4], tiles[1].bottom};
    break;
  }
  default: break;
  }
}

void FitTileToImage(RECT &tile, int imageWidth, int imageHeight)
{
  int w = tile.right - tile.left, h = tile.bottom - tile.top;
  if (w <= 0 || h <= 0 || imageWidth <= 0 || imageHeight <= 0) return;
  // Cross products compare the proportions without fractions. A 300 × 200 tile for a square image
  // of 100 gives 30000 against 20000, so it is too wide: it becomes 200 wide and moves 50 to the
  // right. Equal products leave the tile alone.
  long long lhs = (long long)w * imageHeight, rhs = (long long)imageWidth * h;
  if (lhs > rhs) {
    int nw = Div((long long)imageWidth * h, imageHeight);
    tile.left += (w - nw) / 2;
    tile.right = tile.left + nw;
  } else if (lhs < rhs) {
    int nh = Div((long long)imageHeight * w, imageWidth);
    tile.top += (h - nh) / 2;
    tile.bottom = tile.top + nh;
  }
}
