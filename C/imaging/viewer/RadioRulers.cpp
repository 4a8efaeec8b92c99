/* The physical size of a picture and the ruler segments drawn with their
 * lengths in millimetres; segments joined end to start make a chain whose
 * total is written at its first point. */
#include "C/imaging/viewer/WorkspaceLater.h"

#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/store/RadioLoad.h"

#include <stdio.h>
#include <string.h>

namespace {

// Converts measurement segments, stored as pairs of picture points, into pane coordinates and
// writes their lengths beside them. Pixel sizes come from the DIB header and the physical pair
// from the record; together they give the scale, in tenths of a millimetre. DrawRulerSegments
// selects the font, has RulerLabels compute texts and places, and draws only when that returns 1.
// GetRadioPhysicalSize hands out the width of the same pair.
enum { RULER_COLOUR = 10, LENGTH_COLOUR = 12, TOTAL_COLOUR = 14, CHAIN_GAP = 4 };

struct PictureSize {
  int w = 0, h = 0, xPerMetre = 0, yPerMetre = 0;
};

// A top-down picture has a negative biHeight, so the height is made positive. False means no
// picture, a block shorter than the header, or a side that is not positive.
bool ReadPictureSize(const RadioHandles *handles, PictureSize *p)
{
  if (!handles || !handles->image) return false;
  ScopedGlobalLock lock(handles->image);
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)lock.Get();
  if (!bi || lock.Size() < sizeof *bi) return false;
  p->w = bi->biWidth;
  p->h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  p->xPerMetre = bi->biXPelsPerMeter;
  p->yPerMetre = bi->biYPelsPerMeter;
  return p->w > 0 && p->h > 0;
}

bool RunsTheOtherWay(int w, int h, int32_t pw, int32_t ph) { return (w > h && pw < ph) || (w < h && pw > ph); }

/* The physical pair as it lies on the picture (width along x); false without one. */
bool PhysicalPair(RadioInfo *r, const RadioHandles *handles, PictureSize *size, int32_t *pw, int32_t *ph)
{
  if (!r || !ReadPictureSize(handles, size)) return false;
  // A pair with a zero side is worked out here and kept in the record for later calls.
  if (!r->physicalWidth || !r->physicalHeight) {
    int32_t w = 0, h = 0;
    RadioPhysicalSize(r, size->w, size->h, size->xPerMetre, size->yPerMetre, &w, &h);
    r->physicalWidth = w;
    r->physicalHeight = h;
  }
  *pw = r->physicalWidth;
  *ph = r->physicalHeight;
  // The exchange is made on the results only; the record keeps its own order. A 1200 × 900 picture
  // with a stored pair of 310 × 410 gives 410 × 310, while a square picture is never exchanged.
  if (RunsTheOtherWay(size->w, size->h, *pw, *ph)) {
    int32_t t = *pw;
    *pw = *ph;
    *ph = t;
  }
  return *pw > 0 && *ph > 0;
}

// Measures with the font selected in dc, so the drawing font must be selected before the labels
// are computed.
SIZE Extent(HDC dc, const char *text)
{
  SIZE s = {0, 0};
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &s);
  return s;
}

}  // namespace

int32_t GetRadioPhysicalSize(RadioInfo *record, const RadioHandles *handles)
{
  PictureSize size;
  int32_t pw = 0, ph = 0;
  return PhysicalPair(record, handles, &size, &pw, &ph) ? pw : 0;
}

int RulerLabels(HDC dc, const RECT *drawn, RadioInfo *r, const RadioHandles *handles, int scrollX, int scrollY, int extraW,
                int extraH, std::vector<RulerLabel> *labels)
{
  PictureSize size;
  int32_t pw = 0, ph = 0;
  if (!dc || !drawn || !labels || !r || !handles || !handles->measurements || r->measurementCount <= 0) return 0;
  if (!PhysicalPair(r, handles, &size, &pw, &ph)) return 0;
  ScopedGlobalLock lock(handles->measurements);
  const RulerSegment *seg = (const RulerSegment *)lock.Get();
  if (!seg) return 0;
  int n = r->measurementCount;
  // The count is cut to what the block can hold, so a larger count in the record does not lead
  // past its end.
  if ((SIZE_T)n * sizeof(RulerSegment) > lock.Size()) n = (int)(lock.Size() / sizeof(RulerSegment));
  long long dw = (drawn->right - drawn->left) + extraW, dh = (drawn->bottom - drawn->top) + extraH;
  // With dw 500 for a picture 1000 wide, x 200 lands 100 to the right of drawn->left, less the
  // scroll.
  auto toPane = [&](int x, int y) {
    return POINT{(LONG)(dw * x / size.w + drawn->left - scrollX), (LONG)(y * dh / size.h + drawn->top - scrollY)};
  };
  int chainStart = -1, chainTotal = 0, chainLength = 0;
  for (int i = 0; i < n; ++i) {
    // Each axis has its own scale. With pw 300 over 1000 pixels, 100 pixels across are 30 tenths
    // of a millimetre; with 40 down, the root of 2500 gives 50, shown as 5mm.
    long long ax = (long long)(seg[i].x2 - seg[i].x1) * pw / size.w, ay = (long long)(seg[i].y2 - seg[i].y1) * ph / size.h;
    long long sq = ax * ax + ay * ay;
    int length = IntSqrtCeil(sq > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)sq);
    RulerLabel l = {};
    snprintf(l.text, sizeof l.text, "%dmm", (length + 5) / 10);
    POINT a = toPane(seg[i].x1, seg[i].y1), b = toPane(seg[i].x2, seg[i].y2);
    SIZE e = Extent(dc, l.text);
    int x = (a.x + b.x) / 2 - e.cx / 2 + 1, y = (a.y + b.y) / 2 - e.cy / 2 + 1;
    l.place = RECT{x, y, x + e.cx, y + e.cy};
    l.colour = LENGTH_COLOUR;
    labels->push_back(l);
    if (chainStart < 0) {
      chainStart = i;
      chainTotal = chainLength = 0;
    }
    // The total adds tenths before rounding: two segments of 54 are each labelled 5mm, yet their
    // chain reads 10,8mm.
    chainTotal += length;
    ++chainLength;
    // The next segment in stored order joins when its start lies within 4 picture pixels of this
    // end on both axes.
    bool continues = i + 1 < n && abs(seg[i].x2 - seg[i + 1].x1) <= CHAIN_GAP && abs(seg[i].y2 - seg[i + 1].y1) <= CHAIN_GAP;
    if (continues) continue;
    if (chainLength >= 2) {
      RulerLabel t = {};
      snprintf(t.text, sizeof t.text, "%d,%dmm", chainTotal / 10, chainTotal % 10);
      SIZE te = Extent(dc, t.text);
      POINT f = toPane(seg[chainStart].x1, seg[chainStart].y1);
      int tx = f.x - te.cx / 2 + 1, ty = f.y - te.cy / 2 + 1;
      // Right and bottom are limited first, so a label too large for the area ends up aligned to
      // its left and top.
      if (tx + te.cx > drawn->right) tx = drawn->right - te.cx;
      if (ty + te.cy > drawn->bottom) ty = drawn->bottom - te.cy;
      if (tx < drawn->left) tx = drawn->left;
      if (ty < drawn->top) ty = drawn->top;
      if (tx < 0) tx = 0;
      if (ty < 0) ty = 0;
      t.place = RECT{tx, ty, tx + te.cx, ty + te.cy};
      t.colour = TOTAL_COLOUR;
      labels->push_back(t);
    }
    chainStart = -1;
  }
  return 1;
}

void DrawRulerSegments(HDC dc, const RECT *drawn, RadioInfo *r, const RadioHandles *handles, int scrollX, int scrollY, int extraW,
                       int extraH, HFONT font)
{
  if (!dc || !drawn || !r || !handles || !handles->measurements) return;
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : SelectFont(dc, 2);
  std::vector<RulerLabel> labels;
  if (RulerLabels(dc, drawn, r, handles, scrollX, scrollY, extraW, extraH, &labels)) {
    PictureSize size;
    ReadPictureSize(handles, &size);
    ScopedGdiObject pen(CreatePen(PS_SOLID, 0, ProgramColour(RULER_COLOUR)));
    ScopedSelect p(dc, pen.Get());
    int bk = SetBkMode(dc, TRANSPARENT);
    {
      ScopedGlobalLock lock(handles->measurements);
      const RulerSegment *seg = (const RulerSegment *)lock.Get();
      int n = r->measurementCount;
      if ((SIZE_T)n * sizeof(RulerSegment) > lock.Size()) n = (int)(lock.Size() / sizeof(RulerSegment));
      long long dw = (drawn->right - drawn->left) + extraW, dh = (drawn->bottom - drawn->top) + extraH;
      for (int i = 0; seg && i < n; ++i) {
        MoveToEx(dc, (int)(dw * seg[i].x1 / size.w + drawn->left - scrollX), (int)(seg[i].y1 * dh / size.h + drawn->top - scrollY), NULL);
        LineTo(dc, (int)(dw * seg[i].x2 / size.w + drawn->left - scrollX), (int)(seg[i].y2 * dh / size.h + drawn->top - scrollY));
      }
    }
    // The texts come after the lines, so no ruler crosses a label.
    for (const RulerLabel &l : labels) DrawTextShadow(dc, l.text, -1, &l.place, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP, l.colour, 0);
    SetBkMode(dc, bk);
  }
  if (oldFont) SelectObject(dc, oldFont);
}
