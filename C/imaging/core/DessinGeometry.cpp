/* Where an annotation lies on the shown picture: its box and the hit-test
 * that walks the list from the selected object on. */
#include "C/imaging/core/Dessin.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Scoped.h"

#include <string.h>

// Finds an object's box in stored pixels, grows it for the pen, and only then turns it into shown
// coordinates. The hit-test asks for these boxes one object at a time, from the one after the
// selection on, and takes the first that holds the point. An object without a usable box answers 0
// and is passed over.
static int Get16(const uint8_t *p, int offset)
{
  int16_t s;
  memcpy(&s, p + offset, 2);
  return s;
}

// The box must start on a real point of the object; started at zero it would always reach to the
// origin.
static void Widen(RECT *r, int x, int y)
{
  if (x < r->left) r->left = x;
  if (x > r->right) r->right = x;
  if (y < r->top) r->top = y;
  if (y > r->bottom) r->bottom = y;
}

/* The text's extent in the standard dialog font, trailing characters below
 * code 32 cut. */
static SIZE TextExtent(HDC dc, const char *text, int length)
{
  while (length > 0 && (unsigned char)text[length - 1] < 32) --length;
  RECT r = {0, 0, 0, 0};
  // Without a dc or any text the extent stays zero, and the box is then only the pen's margin
  // around the anchor.
  if (dc && length > 0) {
    HFONT font = GetAppHandles()->hFonts[2];
    ScopedSelect f(dc, font);
    DrawTextA(dc, text, length, &r, DT_CALCRECT | DT_NOPREFIX);
  }
  return SIZE{r.right - r.left, r.bottom - r.top};
}

int GetDessinObjectRect(const DessinTarget &t, HDC dc, int index, RECT *rect)
{
  if (!t.list || !*t.list || !rect) return 0;
  HGLOBAL object = GetDessinObject(*t.list, index);
  ScopedGlobalLock lock(object);
  const uint8_t *p = (const uint8_t *)lock.Get();
  DessinView v;
  if (!ViewDessinObject(p, lock.Size(), &v)) return 0;
  RECT r = {};
  switch (v.kind) {
  case DESSIN_STROKE:
    if (v.points < 1) return 0;
    r = RECT{Get16(p, 18), Get16(p, 20), Get16(p, 18), Get16(p, 20)};
    for (int k = 1; k < v.points; ++k) Widen(&r, Get16(p, 18 + 4 * k), Get16(p, 20 + 4 * k));
    break;
  case DESSIN_TEXT: {
    SIZE s = TextExtent(dc, (const char *)p + 22, v.textLength);
    r = RECT{Get16(p, 18), Get16(p, 20), Get16(p, 18) + s.cx, Get16(p, 20) + s.cy};
    break;
  }
  case DESSIN_SYMBOL:
    r = RECT{Get16(p, 20), Get16(p, 22), Get16(p, 20) + Get16(p, 24), Get16(p, 22) + Get16(p, 26)};
    break;
  case DESSIN_IMPLANT:
    if (v.size <= DESSIN_HEAD || !ImplantBounds(p + DESSIN_HEAD, v.size - DESSIN_HEAD, &r)) return 0;
    break;
  default:   /* line, rectangle, ellipse */
    r = RECT{Get16(p, 18), Get16(p, 20), Get16(p, 18), Get16(p, 20)};
    Widen(&r, Get16(p, 22), Get16(p, 24));
    break;
  }
  // Half the pen rounded up: widths 1, 3 and 5 grow the box by 1, 2 and 3.
  int grow = (v.penWidth + 1) / 2;
  InflateRect(&r, grow, grow);
  POINT a = {r.left, r.top}, b = {r.right, r.bottom}, ma = a, mb = b;
  // Turning can swap sides: under code 3 with w 200, x 10 and 40 become 190 and 160. The corners
  // are therefore sorted below.
  RotatePointDessin(t.orientation, t.width, t.height, &a, &ma);
  RotatePointDessin(t.orientation, t.width, t.height, &b, &mb);
  // Text reads level on the shown picture whatever the orientation, so only its anchor is turned
  // and the measured extent is added unturned.
  if (v.kind == DESSIN_TEXT) {
    *rect = RECT{ma.x, ma.y, ma.x + (r.right - r.left), ma.y + (r.bottom - r.top)};
  } else {
    *rect = RECT{ma.x < mb.x ? ma.x : mb.x, ma.y < mb.y ? ma.y : mb.y, ma.x < mb.x ? mb.x : ma.x, ma.y < mb.y ? mb.y : ma.y};
  }
  return 1;
}

int HitTestDessin(const DessinTarget &t, HDC dc, int x, int y, int after, RECT *rect)
{
  if (!t.list || !*t.list) return 0;
  int n = GetDessinCount(*t.list);
  if (n < 1) return 0;
  // With five objects and after 3 the walk is 4, 5, 1, 2; with after 5 it is 1 to 4, and with
  // after 0 all five. A lone selected object ends the walk at once.
  int start = after >= 1 && after < n ? after + 1 : 1;
  bool skipAfter = after >= 1 && after <= n;
  POINT pt = {x, y};
  for (int k = 0; k < n; ++k) {
    int i = (start - 1 + k) % n + 1;
    if (skipAfter && i == after) break;   /* back at the selected object: the walk stops */
    RECT r;
    if (GetDessinObjectRect(t, dc, i, &r) && PtInRect(&r, pt)) {
      if (rect) *rect = r;
      return i;
    }
  }
  return 0;
}
