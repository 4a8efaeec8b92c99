/* The workspace's size arithmetic (WorkspaceGeometry.h). */
#include "C/imaging/viewer/WorkspaceGeometry.h"

// Computes window, pane and scroll sizes from plain numbers and keeps no state between calls. A
// WsContent is first reduced to one content size, by a different rule for fitting, resizing and
// layout; FitOuterSize or ApplyAspectRule then turns a content size into an outer size, and
// LayoutPanes divides a client area among the panes. The last functions choose default sizes,
// turns and stored kinds for new pictures. Divisions are of integers and drop the remainder, so
// products are formed before dividing.
static int Max(int a, int b) { return a > b ? a : b; }
static int Min(int a, int b) { return a < b ? a : b; }
// One short side is enough, and 260 itself counts: 300 × 260 is small, 300 × 261 is not. An empty
// size is small too.
static bool Small(WsSize s) { return s.w <= WS_SMALL_SIDE || s.h <= WS_SMALL_SIDE; }

WsSize ScaleSmallImage(WsSize s)
{
  if (!Small(s)) return s;
  // Both sides use the same factor, so the aspect holds: 260 × 200 becomes 384 × 295.
  return WsSize{s.w * WS_SMALL_W / WS_SMALL_SIDE, s.h * WS_SMALL_W / WS_SMALL_SIDE};
}

WsSize LandscapeOf(WsSize s) { return s.w >= s.h ? s : WsSize{s.h, s.w}; }

/* The two comparison pictures: 191 without a picture takes 190's size (and
 * 190 without one, for the fit, 191's). */
static void ComparePair(const WsContent &c, bool fromRight, WsSize *a, WsSize *b)
{
  *a = c.panes[0];
  *b = c.hasImage[1] ? c.panes[1] : *a;
  // Only FitContentSize asks for this; the other callers keep the left pane's reported size even
  // without a picture.
  if (fromRight && !c.hasImage[0] && c.hasImage[1]) *a = c.panes[1];
}

static WsSize Combine(WsSize a, WsSize b, bool stacked)
{
  return stacked ? WsSize{Max(a.w, b.w), a.h + b.h} : WsSize{a.w + b.w, Max(a.h, b.h)};
}

/* Mode 2: the four pictures turned landscape, two rows of two. */
static WsSize SeriesSums(const WsContent &c)
{
  WsSize s[4];
  // A portrait 300 × 400 counts as 400 × 300, so mixed orientations share one grid.
  for (int i = 0; i < 4; ++i) s[i] = LandscapeOf(c.panes[i]);
  return WsSize{Max(s[0].w + s[1].w, s[2].w + s[3].w), Max(s[0].h + s[1].h, s[2].h + s[3].h)};
}

WsSize FitContentSize(const WsContent &c)
{
  if (c.mode == 1) {
    WsSize a, b;
    ComparePair(c, true, &a, &b);
    WsSize both = Combine(a, b, c.stacked);
    // The first picture chooses the scale. Two of 200 × 250 side by side give 400 × 250, doubled
    // to 800 × 500; two of 600 × 900 give 1200 × 900, cut to 800 × 600.
    if (Small(a)) return WsSize{2 * both.w, 2 * both.h};
    return WsSize{2 * both.w / 3, 2 * both.h / 3};
  }
  if (c.mode == 2) {
    WsSize s = SeriesSums(c);
    return WsSize{s.w / 2, s.h / 2};
  }
  if (Small(c.current)) return WsSize{WS_SMALL_W, WS_SMALL_H};
  return c.current;
}

WsSize AspectContentSize(const WsContent &c)
{
  /* a small single image shows in the acquisition view's frame */
  WsSize out = c.mode != 1 && c.mode != 2 && c.current.w > 0 && Small(c.current) ? WsSize{WS_SMALL_W, WS_SMALL_H} : c.current;
  if (c.mode == 1) {
    WsSize a, b;
    ComparePair(c, false, &a, &b);
    a = ScaleSmallImage(a);
    b = ScaleSmallImage(b);
    if (!c.equalSize) {
      out = Combine(a, b, c.stacked);
    } else if (!c.stacked) {
      out.w = a.w + b.w;
      // Each picture gets half the width, and the taller result sets the height. For 600 × 900 and
      // 800 × 600 the width is 1400 and the half 700, giving heights 1050 and 525, so 1050 is
      // taken. A zero width gives 0 instead of a division by zero.
      out.h = a.w && b.w ? Max(a.h * (out.w / 2) / a.w, b.h * (out.w / 2) / b.w) : 0;
    } else {
      out.h = a.h + b.h;
      // The same rule turned round: each picture gets half the height and the wider result sets
      // the width.
      out.w = a.h && b.h ? Max(a.w * (out.h / 2) / a.h, b.w * (out.h / 2) / b.h) : 0;
    }
  } else if (c.mode == 2) {
    WsSize s = SeriesSums(c);
    out = WsSize{s.w / 2, s.h / 2};
  }
  // An unusable side empties the whole size, which ApplyAspectRule takes as no aspect to keep.
  if (out.w <= 0 || out.h <= 0) return WsSize{0, 0};
  return out;
}

WsSize LayoutContentSize(const WsContent &c)
{
  if (c.mode == 1) {
    WsSize a, b;
    ComparePair(c, false, &a, &b);
    // Unlike FitContentSize, no overall scale is applied here; only small pictures are enlarged.
    return Combine(ScaleSmallImage(a), ScaleSmallImage(b), c.stacked);
  }
  if (c.mode == 2) return SeriesSums(c);
  // Both tests put 260 on the small side, although they are written differently.
  if (c.current.w < WS_SMALL_SIDE + 1 || c.current.h <= WS_SMALL_SIDE) return WsSize{WS_SMALL_W, WS_SMALL_H};
  return c.current;
}

WsSize FitOuterSize(WsSize content, WsSize image, bool fit, bool swap, WsSize oldOuter, int left, int top, const WsMetrics &m)
{
  // The caption stays on top, so only the part below it turns: with a caption of 20, an outer 500
  // × 700 becomes 680 × 520.
  if (swap) return WsSize{oldOuter.h - m.caption, m.caption + oldOuter.w};
  int roomW = m.screen.right - left, roomH = m.screen.bottom - top;
  WsSize outer = {2 * m.frameW + content.w + 2, content.h + m.caption + 2 * m.frameH};
  if (outer.w > roomW) {
    outer.w = roomW;
    // The content shrinks with the window, so the scroll bar tests below compare what really
    // remains visible with the picture.
    content.w = outer.w - 2 * m.frameW - 2;
  }
  if (outer.h > roomH) {
    outer.h = roomH;
    content.h = outer.h - m.caption - 2 * m.frameH;
  }
  if (!fit) {
    // A picture cut in height needs a vertical bar, which takes width. The window widens for it
    // but stays within the room: 990 plus a bar of 17 in a room of 1000 gives 1000.
    if (content.h < image.h) outer.w = Min(outer.w + m.vscrollW, Max(outer.w, roomW));
    if (content.w < image.w) outer.h = Min(outer.h + m.hscrollH, Max(outer.h, roomH));
  }
  return outer;
}

int AspectOverheadH(int mode, bool stacked, const WsMetrics &m)
{
  int h = m.caption + 2 * m.frameH;
  if (mode == 2 || (mode == 1 && stacked)) h += m.caption;
  return h;
}

WsSize ApplyAspectRule(const WsAspectRequest &r, const WsMetrics &m)
{
  if (r.asked.w == 0 && r.asked.h == 0) return WsSize{0, 0};
  const WsSize c = r.content;
  if (c.w <= 0 || c.h <= 0) return WsSize{0, 0};
  int ow = r.overheadW, oh = r.overheadH;
  // The floor leaves an icon's size, so neither side can collapse under a small request.
  int width = Max(r.asked.w, m.iconW), height = Max(r.asked.h, oh + m.iconH);
  bool changedW = r.asked.w != r.present.w, changedH = r.asked.h != r.present.h;
  // These pick the side that leads; a request that changes neither keeps the asked size, subject
  // to the floor.
  auto heightFollows = [&] { height = oh + (width - ow) * c.h / c.w; };
  // The overheads are taken off before the ratio and added back after it. In the matching height
  // rule, content 400 × 300 with overheads 8 and 30 turns a width of 408 into a height of 330.
  auto widthFollows = [&] { width = ow + (height - oh) * c.w / c.h; };
  // With the flag set a changed height leads, so a corner pull that changes both sides goes by its
  // height; without it the width leads.
  if (r.sizingEdge) {
    if (changedH) widthFollows();
    else if (changedW) heightFollows();
  } else {
    if (changedW) heightFollows();
    else if (changedH) widthFollows();
  }
  if (r.smallSingle) {
    width = Min(width, ow + WS_SMALL_W);
    height = Min(height, oh + WS_SMALL_H);
  }
  if (r.left + width > m.workArea.right) {
    width = m.workArea.right - r.left;
    heightFollows();
  }
  // Comes after the right edge's test because that one may have changed the height; cutting the
  // height makes the width follow again.
  if (r.top + height > m.workArea.bottom) {
    height = m.workArea.bottom - r.top;
    widthFollows();
  }
  return WsSize{width, height};
}

// Negative sizes become empty rectangles, as when the client is lower than its caption.
static RECT At(int x, int y, int w, int h) { return RECT{x, y, x + Max(w, 0), y + Max(h, 0)}; }

/* One comparison pane fitted to its picture's aspect: side by side the
 * height follows the width (at most `limitH`), stacked the width follows
 * the height (at most `limitW`). */
static WsSize FitPane(WsSize image, int w, int h, bool stacked, int limitW, int limitH)
{
  // Without a picture the given sides come back unchanged; LayoutPanes passes 0 for the side to be
  // derived, so such a pane is empty.
  if (image.w <= 0 || image.h <= 0) return WsSize{w, h};
  if (!stacked) {
    h = image.h * w / image.w;
    // If the derived side is too long, it is cut and the other recomputed: 600 × 900 at width 300
    // wants height 450, and under a limit of 400 becomes 266 × 400.
    if (h > limitH) {
      h = limitH;
      w = h * image.w / image.h;
    }
  } else {
    w = image.w * h / image.h;
    if (w > limitW) {
      w = limitW;
      h = w * image.h / image.w;
    }
  }
  return WsSize{w, h};
}

WsPaneRects LayoutPanes(const WsContent &c, int cw, int ch, int caption)
{
  // Rectangles are worked out for all seven panes whatever the mode; the caller uses those its
  // mode shows.
  WsPaneRects out = {};
  out.pane[0] = At(0, caption, cw, ch - caption);
  /* the comparison pair (its pictures only count in mode 1) */
  WsSize a = {1, 1}, b = {1, 1};
  if (c.mode == 1) {
    ComparePair(c, false, &a, &b);
    a = ScaleSmallImage(a);
    b = ScaleSmallImage(b);
  }
  bool stacked = c.mode == 1 && c.stacked;
  WsSize pa, pb;
  if (!stacked) {
    // Widths are shared in proportion to the pictures: 600 and 400 in a client of 1000 give 600
    // and, after a one pixel gap, 399. Equal or empty widths take the half, which also avoids
    // dividing by zero.
    int wa = c.equalSize || a.w == b.w || a.w + b.w <= 0 ? cw / 2 : a.w * cw / (a.w + b.w);
    int wb = cw - wa - 1;
    if (c.equalSize) {
      pa = WsSize{wa, ch - caption};
      pb = WsSize{wb, ch - caption};
    } else {
      pa = FitPane(a, wa, 0, false, cw, ch - caption);
      pb = FitPane(b, wb, 0, false, cw, ch - caption);
    }
    out.pane[1] = At(0, caption, pa.w, pa.h);
    out.pane[2] = At(wa + 1, caption, pb.w, pb.h);
  } else {
    // Two caption heights come off, since each stacked picture has a caption row.
    int room = ch - 2 * caption;
    int ha = c.equalSize || a.h == b.h || a.h + b.h <= 0 ? room / 2 : room * a.h / (a.h + b.h);
    int hb = room - ha - 1;
    if (c.equalSize) {
      pa = WsSize{cw, ha};
      pb = WsSize{cw, hb};
    } else {
      pa = FitPane(a, 0, ha, true, cw, room);
      pb = FitPane(b, 0, hb, true, cw, room);
    }
    out.pane[1] = At(0, caption, pa.w, pa.h);
    // Placed by the fitted height `pa.h`, not the share `ha`, so the second pane moves up when the
    // first came out shorter.
    out.pane[2] = At(0, caption + pa.h + 1, pb.w, pb.h);
  }
  // Each row gives up one caption height. With a client height of 600 and a caption of 20, the
  // upper panes span 20 to 300 and the lower ones 300 to 580.
  int hw = cw / 2, hh = ch / 2 - caption;
  out.pane[3] = At(0, caption, hw, hh);
  // The right column takes the remainder, so an odd width loses no pixel: 801 splits into 400 and
  // 401.
  out.pane[4] = At(hw, caption, cw - hw, hh);
  out.pane[5] = At(0, ch / 2, hw, hh);
  out.pane[6] = At(hw, ch / 2, cw - hw, hh);
  return out;
}

WsSize ShrinkClientToContent(int cw, int ch, int caption, WsSize content, bool hasV, bool hasH, bool small, const WsMetrics &m)
{
  // The client is only ever reduced here; room for a scroll bar is added to the content before
  // comparing.
  cw = Min(cw, content.w + (hasV ? m.vscrollW : 0));
  ch = Min(ch, caption + content.h + (hasH ? m.hscrollH : 0));
  if (small) {
    cw -= m.vscrollW;
    ch -= m.hscrollH;
  }
  return WsSize{Max(cw, 0), Max(ch, 0)};
}

// A picture 1000 wide in a client of 800 gives 200, the offset at which its right edge meets the
// client's.
void ScrollMaxima(WsSize image, WsSize client, bool fit, int *hMax, int *vMax)
{
  *hMax = !fit && image.w > client.w ? image.w - client.w : 0;
  *vMax = !fit && image.h > client.h ? image.h - client.h : 0;
}

const char *WorkspacePositionSection(int mode, bool stacked, bool panoramic, bool landscape)
{
  // Modes 1 and 2 are settled first, so orientation and panoramic kind count only for the other
  // modes. The names are profile keys: changing one loses the position saved under it.
  if (mode == 1) return stacked ? "CompPosPano" : "CompPos";
  if (mode == 2) return "BitWPos";
  if (panoramic) return landscape ? "PanoPos" : "PanoPoV";
  return landscape ? "RadiosH" : "Radios";
}

int SizingHitCode(const RECT &r, int x, int y, int fx, int fy)
{
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return 0;
  bool top = y <= r.top + fy, bottom = y >= r.bottom - fy;
  // Left is tested before right and top before bottom, so they win where borders overlap in a tiny
  // window.
  if (x <= r.left + fx) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
  if (x >= r.right - fx) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  // Away from the borders the answer is HTCAPTION, not HTCLIENT.
  return top ? HTTOP : bottom ? HTBOTTOM : HTCAPTION;
}

WsSize DefaultImageSizeFor(WsSize work, bool stacked, int model)
{
  if (work.w > WS_SMALL_SIDE && work.h > WS_SMALL_SIDE) return work;
  if (stacked) return WsSize{2505, 1536};
  // Reached only with a small side and no stacked comparison; a model not listed falls through to
  // 384 × 480.
  if (work.w != 160) {
    switch (model) {
    case 7: case 10: return WsSize{456, 684};
    case 8: return WsSize{560, 416};
    case 12: case 15: return WsSize{528, 816};
    case 13: return WsSize{400, 720};
    default: break;
    }
  }
  return WsSize{WS_SMALL_W, WS_SMALL_H};
}

void ArrivalTurns(int q, const WsAcqOptions &o, int *halfTurn, int *mirror)
{
  // Both outputs are written even for an unknown quadrant, as 0. The two are independent: quadrant
  // 1 with `arcsup` and `mirrorLeft` set gets both.
  bool known = q >= 0 && q <= 3;
  *halfTurn = known && ((q <= 1 && o.arcsup) || (q >= 2 && o.arcinf));
  *mirror = known && (((q == 1 || q == 2) && o.mirrorLeft) || ((q == 0 || q == 3) && o.mirrorRight));
}

int ArrivalTurnMode(int acquisitionState, bool portraitToLandscape)
{
  if (acquisitionState) return 0;
  return portraitToLandscape ? 2 : 1;
}

bool ArrivalNeedsQuarterTurn(int mode, WsSize work, bool paneHasPicture, WsSize pane, bool panoramicAcquisition)
{
  // Mode 2 turns a portrait picture whatever the pane holds, panoramic acquisition included.
  if (mode == 2 && work.w < work.h) return true;
  if (!paneHasPicture || panoramicAcquisition) return false;
  // The comparisons are strict, so a square picture or pane causes no turn. A 400 × 600 picture
  // for an 800 × 600 pane is turned.
  return (pane.w > pane.h && work.w < work.h) || (pane.w < pane.h && work.w > work.h);
}

int StoredRadioKind(bool panoramicAcquisition, int m, int captureCard, int singleFrame)
{
  if (panoramicAcquisition) return 6;
  if (m < 1 || m > 6) return 7;
  if (m == 6) return 3;
  if (m == 4 || m == 5) return 2;
  // Comes before the single frame test, so with m = 2 and singleFrame = 1 a capture card of 4
  // gives 7, another card 2.
  if (captureCard == 4) return 7;
  if (m == 2 && singleFrame == 1) return 2;
  return 1;
}

bool StoreMadeRecord(const WsAddedRecord &before, const WsAddedRecord &after, HGLOBAL selArray, int selIndex)
{
  if (!after.array) return false;
  // The count catches a record that lands at the same array and index as the previous one.
  bool added = after.array != before.array || after.index != before.index || after.count > before.count;
  return added && selArray == after.array && selIndex == after.index;
}
