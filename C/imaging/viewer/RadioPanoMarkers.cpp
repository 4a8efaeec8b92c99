/* The two marker lines of marked panoramic pictures (programs 11, 15 and
 * 16) with their distances, and the marker grab rectangles. */
#include "C/imaging/viewer/WorkspaceLater.h"

#include "C/frame/Draw.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioPanes.h"

#include <stdio.h>
#include <string.h>

namespace {

// Places two marker lines over a panoramic picture, draws them with their distances, and gives the
// rectangles by which they can be grabbed. GetPanoMarkerZones turns the part limits in the
// exposure data into two zone widths and centres in pane pixels. DrawPanoMarkers adds the record's
// marker offsets to those centres and passes the centres on for the distance texts.
// GetPanoMarkerRects adds the same offsets, so it needs the same centres for the rectangles to lie
// over the drawn lines.
enum { MARGIN = 50, MARKER_BRUSH = 14, CENTRE_BRUSH = 3, VALUE_COLOUR = 12 };

bool Marked(const RadioInfo *r)
{
  int program = r->expData.programName;
  return r->panoramic && (program == 11 || program == 15 || program == 16);
}

// Paints with the brush currently selected in `dc`, so the caller selects one first.
void Bar(HDC dc, int x, int y, int w, int h) { PatBlt(dc, x, y, w, h, PATCOPY); }

}  // namespace

int GetPanoMarkerZones(HWND pane, int *firstWidth, int *secondWidth, int *firstCentre, int *secondCentre)
{
  int *all[] = {firstWidth, secondWidth, firstCentre, secondCentre};
  // Zeroed up front so that each failing return leaves zeros; any of the four pointers may be
  // null.
  for (int *p : all)
    if (p) *p = 0;
  PaneRecordLock lock(pane);
  const RadioInfo *r = lock.Get();
  HDIB dib = lock.Handles() ? lock.Handles()->image : NULL;
  int w = 0, h = 0;
  if (!r || !Marked(r) || !dib) return 0;
  DibGetInfo(dib, &w, &h, NULL);
  if (w <= 0 || h <= 0) return 0;
  RECT client;
  GetClientRect(pane, &client);
  long long cw = client.right;
  const NewExpData &e = r->expData;
  long long w1, w2, c1, c2;
  // Cases computed from the part limits are in image columns and get scaled below. Those computed
  // from the pane width are already in pane pixels and must skip it.
  bool scaled = true;
  // The pane is taken as quarters, with the zones in the first and third: a width of 800 gives
  // widths of 200 and centres 100 and 500.
  if (e.markerLayout == 1 && e.partCount < 4) {
    w1 = w2 = cw / 4;
    c1 = (cw / 4) / 2;
    c2 = (cw / 4) / 2 + 2 * (cw / 4);
    scaled = false;
  } else if (e.markerLayout == 1) {
    w1 = e.part1Right - e.part1Left;
    c1 = w1 / 2;
    w2 = e.part2bRight - e.part2bLeft;
    // The second centre lies beyond part 1, part 2 and 32 more columns: widths 300, 200 and 240
    // give 120 + 300 + 200 + 32 = 652.
    c2 = w2 / 2 + w1 - e.part2Left + e.part2Right + 32;
  } else if (e.partCount < 2) {
    // `c` is 16 image columns in pane pixels. For a pane of 1000 and a picture of 2000, c = 8 and
    // rest = 496, so the widths are 488 and 496 and the centres 244 and 744.
    long long c = 16 * cw / w, rest = (cw - c) / 2;
    w1 = rest - c;
    w2 = rest;
    c1 = w1 / 2;
    c2 = w2 / 2 + w1 + c;
    scaled = false;
  } else {
    w1 = e.part1Right - e.part1Left;
    c1 = w1 / 2;
    w2 = e.part2Right - e.part2Left;
    c2 = w1 + 16 + w2 / 2;
  }
  if (scaled) {
    w1 = w1 * cw / w;
    w2 = w2 * cw / w;
    c1 = c1 * cw / w;
    c2 = c2 * cw / w;
  }
  if (firstWidth) *firstWidth = (int)w1;
  if (secondWidth) *secondWidth = (int)w2;
  if (firstCentre) *firstCentre = (int)c1;
  if (secondCentre) *secondCentre = (int)c2;
  return 1;
}

void DrawPanoMarkers(HWND pane, HDC dc)
{
  int w1, w2, c1, c2;
  if (!dc || !GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2) || !w1 || !w2) return;
  // Held until the values are drawn, because `r` points into the locked record.
  PaneRecordLock lock(pane);
  const RadioInfo *r = lock.Get();
  if (!r) return;
  RECT client;
  GetClientRect(pane, &client);
  // Lines keep 50 pixels clear at top and bottom. In a pane at most 100 high `rows` is not
  // positive and only the short bars are drawn.
  int top = client.top + MARGIN, rows = client.bottom - MARGIN - top;
  struct { int c, w, m; } parts[2] = {{c1, w1, r->marker1Offset}, {c2, w2, r->marker2Offset}};
  HGDIOBJ old = SelectBrush(dc, MARKER_BRUSH);
  for (int i = 0; i < 2; ++i) {
    const auto &p = parts[i];
    SelectBrush(dc, MARKER_BRUSH);
    if (rows > 0) Bar(dc, p.c + p.m, top, 1, rows);
    SelectBrush(dc, CENTRE_BRUSH);
    if (rows > 0) Bar(dc, p.c, top, 3, rows);
    SelectBrush(dc, MARKER_BRUSH);
    // A plus near the zone's right end and a minus near its left: centre 744 and width 496 put the
    // plus's upright at 962 and the minus at 506.
    int x = p.c + p.w / 2 - 30;
    Bar(dc, x, top, 3, 22);
    Bar(dc, x - 10, client.top + 60, 22, 3);
    Bar(dc, i == 0 ? 10 : p.c - p.w / 2 + 10, client.top + 60, 20, 3);
  }
  if (old) SelectObject(dc, old);
  DrawPanoMarkerValues(pane, dc, c1, c2, r);
}

void DrawPanoMarkerValues(HWND, HDC dc, int firstCentre, int secondCentre, const RadioInfo *r)
{
  if (!dc || !r) return;
  LOGFONTA lf = {};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  // At 96 dpi, 9 points are 12 pixels, so `full` is 48. The height 46 is capped to 28, while the
  // width still follows `full` and is 20.
  int full = 4 * MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72);
  int height = full - 2;
  if (height > 28) height = 28;
  lf.lfHeight = height;
  lf.lfWidth = full * 5 / 12;
  lf.lfWeight = FW_EXTRABOLD;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfFaceName[0] = 0;
  ScopedGdiObject font(CreateFontIndirectA(&lf));
  ScopedSelect f(dc, font.Get());
  // Text extents and rectangles must be in pixels, like the centres; the former mode is put back
  // at the end.
  int mode = SetMapMode(dc, MM_TEXT);
  struct { int centre; int32_t value; } values[2] = {{firstCentre, r->marker1Distance}, {secondCentre, r->marker2Distance}};
  for (const auto &v : values) {
    char text[24];
    snprintf(text, sizeof text, "%dmm", (int)v.value);
    SIZE e = {0, 0};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &e);
    int left = v.centre - e.cx / 2;
    // Keeps a wide text from starting left of the pane: centre 20 and width 60 would give -10,
    // which becomes 1.
    if (left < 1) left = 1;
    RECT place = {left, MARGIN - e.cy, left + e.cx, MARGIN};
    DrawTextShadow(dc, text, -1, &place, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP, VALUE_COLOUR, 0);
  }
  SetMapMode(dc, mode);
}

int GetPanoMarkerRects(const RECT *client, RECT *first, RECT *second, const RadioInfo *r, int firstCentre, int secondCentre)
{
  if (first) SetRectEmpty(first);
  if (second) SetRectEmpty(second);
  if (!client || !r) return 0;
  int a = firstCentre + r->marker1Offset, b = secondCentre + r->marker2Offset;
  // Four columns around the one-pixel line: a marker at 300 covers 298 to 301, the right edge
  // being exclusive.
  if (first) *first = RECT{a - 2, client->top, a + 2, client->bottom};
  if (second) *second = RECT{b - 2, client->top, b + 2, client->bottom};
  return 1;
}
