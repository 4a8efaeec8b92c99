/* Painting one annotation object through a painter's mapping. */
#include "C/imaging/core/DessinPaint.h"

#include "C/frame/Scoped.h"

#include <string.h>

#include <vector>

namespace {

int At16(const uint8_t *p, int offset)
{
  int16_t v;
  memcpy(&v, p + offset, 2);
  return v;
}

// Two steps: the orientation turns the stored point into a shown one, then the painter's callback
// places it on the device.
POINT Device(const DessinPainter &d, int x, int y)
{
  POINT in = {x, y}, out = in;
  RotatePointDessin(d.orientation, d.width, d.height, &in, &out);
  return d.toDevice(d.context, out);
}

}  // namespace

// The view must come from ViewDessinObject, since the fixed offsets are read here without further
// size checks. The dc needs valid fonts from the painter for texts and symbols.
void PaintDessinObject(HDC dc, const DessinPainter &d, const DessinView &v)
{
  const uint8_t *p = v.p;
  int width = v.penWidth ? v.penWidth : 1;
  switch (v.kind) {
  case DESSIN_STROKE:
  case DESSIN_LINE: {
    if (v.kind == DESSIN_LINE && v.count != 4) return;
    int n = v.kind == DESSIN_LINE ? 2 : v.points;
    if (n < 1) return;
    std::vector<POINT> pts((size_t)n);
    for (int k = 0; k < n; ++k) pts[(size_t)k] = Device(d, At16(p, 18 + 4 * k), At16(p, 20 + 4 * k));
    // Declared before its selection and so destroyed after it; GDI does not delete a pen still
    // selected into a dc.
    ScopedGdiObject pen(CreatePen(PS_SOLID, width, v.colour));
    ScopedSelect sp(dc, pen.Get());
    // Polyline needs two points. LineTo leaves out its end pixel, so one step to the right marks a
    // single-point stroke.
    if (n == 1) {
      MoveToEx(dc, pts[0].x, pts[0].y, NULL);
      LineTo(dc, pts[0].x + 1, pts[0].y);
    } else {
      Polyline(dc, pts.data(), n);
    }
    break;
  }
  case DESSIN_TEXT: {
    POINT a = Device(d, At16(p, 18), At16(p, 20));
    ScopedSelect f(dc, d.textFont);
    SetTextColor(dc, v.colour);
    SetBkColor(dc, d.textBack);
    SetBkMode(dc, OPAQUE);
    RECT r = {a.x, a.y, a.x, a.y};
    // The first call draws nothing; it only stretches the empty rectangle at the anchor to the
    // text's size for the second.
    DrawTextA(dc, (const char *)p + 22, v.textLength, &r, DT_CALCRECT | DT_NOPREFIX);
    DrawTextA(dc, (const char *)p + 22, v.textLength, &r, DT_WORDBREAK | DT_NOPREFIX);
    break;
  }
  case DESSIN_RECT:
  case DESSIN_ELLIPSE: {
    POINT a = Device(d, At16(p, 18), At16(p, 20));
    POINT b = Device(d, At16(p, 22), At16(p, 24));
    ScopedGdiObject pen(CreatePen(PS_INSIDEFRAME, width, v.colour));
    ScopedSelect sp(dc, pen.Get());
    ScopedSelect sb(dc, GetStockObject(HOLLOW_BRUSH));
    if (v.kind == DESSIN_RECT) Rectangle(dc, a.x, a.y, b.x, b.y);
    else Ellipse(dc, a.x, a.y, b.x, b.y);
    break;
  }
  case DESSIN_SYMBOL: {
    int x = At16(p, 20), y = At16(p, 22), sw = At16(p, 24), sh = At16(p, 26);
    POINT a = {x, y}, b = {x + sw, y + sh}, ra = a, rb = b;
    // Device is not used here: the box must stay in shown coordinates until its size has been
    // added, and boxToDevice then maps it whole.
    RotatePointDessin(d.orientation, d.width, d.height, &a, &ra);
    RotatePointDessin(d.orientation, d.width, d.height, &b, &rb);
    RECT r = {ra.x < rb.x ? ra.x : rb.x, ra.y < rb.y ? ra.y : rb.y, 0, 0};
    r.right = r.left + sw;
    r.bottom = r.top + sh;
    d.boxToDevice(d.context, &r);
    char c = (char)At16(p, 18);
    ScopedSelect f(dc, d.symbolFont);
    SetTextColor(dc, v.colour);
    SetBkMode(dc, TRANSPARENT);
    // DT_NOCLIP lets a glyph larger than its box show in full.
    DrawTextA(dc, &c, 1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
    break;
  }
  case DESSIN_IMPLANT:
    if (d.implant && v.size > DESSIN_HEAD) d.implant(d.context, dc, p + DESSIN_HEAD, v.size - DESSIN_HEAD);
    break;
  }
}
