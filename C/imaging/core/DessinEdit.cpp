/* Changing an annotation list: new objects, the appends that fill them,
 * deleting one object, and turning the whole list with its picture. */
#include "C/imaging/core/Dessin.h"

#include "C/frame/Scoped.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <stdint.h>
#include <string.h>

// Builds and alters the annotation list: a count word followed by one handle per object. The
// adders for symbols, rectangles and texts first append a bare 18-byte head through
// NewDessinObject, then grow that newest block with LastObject and write the kind's data from
// offset 18. AddDessinPoint instead extends the object already last in the list, so a stroke or
// line needs NewDessinObject called before its first point. Shown points pass through Stored on
// their way in. A reallocation may change the list's handle, so the new one is written back
// through the caller's pointer.
static void Put16(uint8_t *p, int offset, int v)
{
  // The stored field is a signed 16-bit word, so only values from -32768 to 32767 come back
  // unchanged through Get16.
  int16_t s = (int16_t)v;
  memcpy(p + offset, &s, 2);
}
static int Get16(const uint8_t *p, int offset)
{
  int16_t s;
  memcpy(&s, p + offset, 2);
  return s;
}

// The list is grown first, the object made next, and the count raised last. A failure in between
// leaves at most an uncounted spare slot, which the next call sizes again.
HGLOBAL NewDessinObject(const DessinTarget &t)
{
  if (!t.list) return NULL;
  HGLOBAL list = *t.list;
  if (!list) {
    list = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + sizeof(HGLOBAL));
    if (!list) return NULL;
    *t.list = list;
  } else {
    int n = GetDessinCount(list);
    HGLOBAL grown = GlobalReAlloc(list, QXTIFF_DESSIN_HANDLES + (SIZE_T)(n + 1) * sizeof(HGLOBAL), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown) return NULL;
    // Written back before the next step can fail, since the old handle may no longer be valid.
    list = *t.list = grown;
  }
  HGLOBAL object = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DESSIN_HEAD);
  if (!object) return NULL;
  {
    ScopedGlobalLock o(object);
    DessinObject head = {};
    head.size = DESSIN_HEAD;
    head.kind = (uint16_t)t.tool;
    head.penWidth = (uint16_t)t.penWidth;
    head.colour = (int32_t)t.colour;
    if (o.Get()) memcpy(o.Get(), &head, sizeof head);
  }
  ScopedGlobalLock lock(list);
  uint8_t *p = (uint8_t *)lock.Get();
  // The object is not in the list yet, so nothing else would free it.
  if (!p) { GlobalFree(object); return NULL; }
  int32_t n = 0;
  memcpy(&n, p, 4);
  if (n < 0) n = 0;
  // The raw count is held to what the block can carry. With room for four handles and a count word
  // of 9, n becomes 3: the object takes the fourth slot and the count is stored as 4.
  if ((SIZE_T)QXTIFF_DESSIN_HANDLES + (SIZE_T)(n + 1) * sizeof(HGLOBAL) > lock.Size()) n = (int32_t)((lock.Size() - QXTIFF_DESSIN_HANDLES) / sizeof(HGLOBAL)) - 1;
  ((HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES))[n] = object;
  ++n;
  memcpy(p, &n, 4);
  return list;
}

/* The last object grown by `more` bytes (zero-filled) and locked: its head
 * read whole and checked, the block reallocated past the size in use. */
class LastObject {
public:
  // On any failure p_ stays null, so callers test Get() before they write. The object's size word
  // still holds the old size afterwards; the caller raises it once the data are in.
  LastObject(HGLOBAL list, int more) : h_(NULL), p_(NULL), size_(0)
  {
    HGLOBAL h = GetDessinObject(list, GetDessinCount(list));
    if (!h) return;
    int32_t size = 0;
    {
      // The lock ends with this scope, so it is not held while the block is reallocated.
      ScopedGlobalLock lock(h);
      if (!lock.Get() || lock.Size() < DESSIN_HEAD) return;
      memcpy(&size, lock.Get(), 4);
      if (size < DESSIN_HEAD || (SIZE_T)size > lock.Size()) return;
    }
    // Growth counts from the size in use, not from the block's size: an object of 18 bytes asked
    // for 10 more gets 28, whatever spare room it had.
    HGLOBAL grown = GlobalReAlloc(h, (SIZE_T)size + more, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown) return;
    if (grown != h) {   /* the list holds the handle it was given */
      ScopedGlobalLock lock(list);
      HGLOBAL *objects = (HGLOBAL *)((uint8_t *)lock.Get() + QXTIFF_DESSIN_HANDLES);
      objects[GetCountLocked(lock) - 1] = grown;
    }
    h_ = grown;
    p_ = (uint8_t *)GlobalLock(grown);
    size_ = size;
  }
  ~LastObject()
  {
    if (p_) GlobalUnlock(h_);
  }
  uint8_t *Get() const { return p_; }
  int32_t Size() const { return size_; }
  // Changes the block's size word but not size_, so Size() keeps answering the size before the
  // growth. Needs a non-null Get().
  void SetSize(int32_t size) { memcpy(p_, &size, 4); }

private:
  static int32_t GetCountLocked(const ScopedGlobalLock &lock)
  {
    int32_t n = 0;
    memcpy(&n, lock.Get(), 4);
    return n;
  }
  HGLOBAL h_;
  uint8_t *p_;
  int32_t size_;
};

// Tests the pointer to the list field, not the list itself, because the adders may create the
// list. AddDessinPoint checks for the list separately.
static bool Usable(const DessinTarget &t) { return t.list && t.width > 0 && t.height > 0; }

static POINT Stored(const DessinTarget &t, int x, int y)
{
  // Starting out as a copy of in means a code that maps nothing stores the point as given.
  POINT in = {x, y}, out = in;
  UnrotatePointDessin(t.orientation, t.width, t.height, &out, &in);
  return out;
}

int AddDessinPoint(const DessinTarget &t, int x, int y)
{
  if (!Usable(t) || !*t.list) return 0;
  HGLOBAL last = GetDessinObject(*t.list, GetDessinCount(*t.list));
  {
    /* only a sound stroke or line whose size matches its count takes a point */
    ScopedGlobalLock lock(last);
    if (!lock.Get() || lock.Size() < DESSIN_HEAD) return 0;
    DessinObject head;
    memcpy(&head, lock.Get(), sizeof head);
    int count = head.count & DESSIN_COUNT_MASK;
    if (head.kind != DESSIN_STROKE && head.kind != DESSIN_LINE) return 0;
    // The data must end exactly where the next point goes: three points give count 6 and size 30,
    // and the fourth is written at offset 30.
    if ((SIZE_T)head.size > lock.Size() || head.size != DESSIN_HEAD + 2 * count) return 0;
    // A count of 32766 is full; two more would carry into bit 15, the flag kept as found.
    if (count + 2 > DESSIN_COUNT_MASK) return 0;
    // Count 4 is two end points, all a line holds.
    if (head.kind == DESSIN_LINE && count >= 4) return 0;
  }
  LastObject o(*t.list, 4);
  uint8_t *p = o.Get();
  if (!p) return 0;
  uint16_t word;
  memcpy(&word, p + 16, 2);
  int n = word & DESSIN_COUNT_MASK;
  POINT s = Stored(t, x, y);
  Put16(p, 18 + 2 * n, s.x);
  Put16(p, 20 + 2 * n, s.y);
  word = (uint16_t)((word & DESSIN_COUNT_FLAG) | (n + 2));
  memcpy(p + 16, &word, 2);
  o.SetSize(o.Size() + 4);
  return 1;
}

/* The new object's head made: kind, count word and size (18 + data). */
static void FillHead(uint8_t *p, int kind, int count, int32_t size)
{
  uint16_t k = (uint16_t)kind, c = (uint16_t)count;
  memcpy(p + 4, &k, 2);
  memcpy(p + 16, &c, 2);
  memcpy(p, &size, 4);
}

int AddDessinSymbol(const DessinTarget &t, int character, int x, int y, int width, int height)
{
  if (!Usable(t) || !NewDessinObject(t)) return 0;
  LastObject o(*t.list, 10);
  uint8_t *p = o.Get();
  if (!p) return 0;
  // Opposite corners are mapped back separately and may change sides, so the smaller x and y
  // become the stored corner. Width and height are stored as given, not turned.
  POINT a = Stored(t, x, y), b = Stored(t, x + width, y + height);
  uint16_t code = (uint16_t)(character & 0xFF);
  memcpy(p + 18, &code, 2);
  Put16(p, 20, a.x < b.x ? a.x : b.x);
  Put16(p, 22, a.y < b.y ? a.y : b.y);
  Put16(p, 24, width);
  Put16(p, 26, height);
  // The kind is set here whatever t.tool put in the head. Count 5 covers the five words at offsets
  // 18 to 26, and the size comes to 28.
  FillHead(p, DESSIN_SYMBOL, 5, o.Size() + 10);
  return 1;
}

// Leaves the kind as NewDessinObject took it from t.tool, so rectangles and ellipses share this
// path. Corners are sorted after mapping back, because the orientation can swap them: (50,10) and
// (20,40) under code 0 are stored as 20, 10, 50, 40.
int AddDessinRect(const DessinTarget &t, int x1, int y1, int x2, int y2)
{
  if (!Usable(t) || !NewDessinObject(t)) return 0;
  LastObject o(*t.list, 8);
  uint8_t *p = o.Get();
  if (!p) return 0;
  POINT a = Stored(t, x1, y1), b = Stored(t, x2, y2);
  Put16(p, 18, a.x < b.x ? a.x : b.x);
  Put16(p, 20, a.y < b.y ? a.y : b.y);
  Put16(p, 22, a.x < b.x ? b.x : a.x);
  Put16(p, 24, a.y < b.y ? b.y : a.y);
  uint16_t c = 4;
  memcpy(p + 16, &c, 2);
  o.SetSize(o.Size() + 8);
  return 1;
}

int AddDessinText(const DessinTarget &t, const char *text, int x, int y)
{
  if (!Usable(t) || !text || !text[0]) return 0;
  // Leaves room for the closing zero, which the count includes: 32766 characters plus one just fit
  // 15 bits.
  int length = (int)strnlen(text, DESSIN_COUNT_MASK - 1);
  while (length > 1 && (unsigned char)text[length - 1] <= 32) --length;
  // The copy forces the text kind but shares the list pointer, so a list created through it is
  // seen by t as well.
  DessinTarget asText = t;
  asText.tool = DESSIN_TEXT;
  if (!NewDessinObject(asText)) return 0;
  LastObject o(*t.list, length + 6);
  uint8_t *p = o.Get();
  if (!p) return 0;
  POINT a = Stored(t, x, y);
  Put16(p, 18, a.x);
  Put16(p, 20, a.y);
  memcpy(p + 22, text, (size_t)length);
  p[22 + length] = 0;
  uint16_t c = (uint16_t)(length + 1);
  memcpy(p + 16, &c, 2);
  // Anchor, characters and zero: "Hi" gives 18 + 4 + 2 + 1 = 25, one byte less than the block was
  // asked to hold.
  o.SetSize(o.Size() + 4 + length + 1);
  return 1;
}

int DeleteDessinObject(HGLOBAL *list, int index)
{
  if (!list || !*list) return 0;
  int n = GetDessinCount(*list);
  if (index < 1 || index > n) return 0;
  if (n == 1) {
    FreeDessinList(*list);
    *list = NULL;
    return 1;
  }
  {
    ScopedGlobalLock lock(*list);
    uint8_t *p = (uint8_t *)lock.Get();
    if (!p) return 0;
    HGLOBAL *objects = (HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
    if (objects[index - 1]) GlobalFree(objects[index - 1]);
    // Closes the gap in order: deleting object 2 of 5 moves three handles down.
    memmove(objects + index - 1, objects + index, (size_t)(n - index) * sizeof(HGLOBAL));
    int32_t m = n - 1;
    memcpy(p, &m, 4);
  }
  HGLOBAL shrunk = GlobalReAlloc(*list, QXTIFF_DESSIN_HANDLES + (SIZE_T)(n - 1) * sizeof(HGLOBAL), GMEM_MOVEABLE);
  // A failed shrink does no harm: the count is already lower and the old block stays valid.
  if (shrunk) *list = shrunk;
  return 1;
}

// w and h belong to the shown picture, so for the quarter turns stored x runs along h. Coordinates
// are read before out is written, so in and out may be the same point.
void RotatePointDessin(int code, int w, int h, const POINT *in, POINT *out)
{
  if (!in || !out) return;
  int x = in->x, y = in->y;
  switch (code & 0xFF) {
  case 0: *out = POINT{x, y}; break;
  case 1: *out = POINT{y, h - x}; break;
  case 2: *out = POINT{w - x, h - y}; break;
  case 3: *out = POINT{w - x, y}; break;
  case 4: case 5: *out = POINT{w - y, x}; break;
  case 6: case 13: case 14: case 15: *out = POINT{w - y, h - x}; break;
  case 7: case 10: case 11: case 12: *out = POINT{y, x}; break;
  case 8: case 9: *out = POINT{x, h - y}; break;
  default: break;
  }
}

// Each case undoes the case of the same code in RotatePointDessin; a change to one needs the
// matching change in the other.
void UnrotatePointDessin(int code, int w, int h, POINT *out, const POINT *in)
{
  if (!in || !out) return;
  int x = in->x, y = in->y;
  switch (code & 0xFF) {
  case 0: *out = POINT{x, y}; break;
  // With w 200 and h 100, stored (30,40) is shown at (40,70), and this gives back (100 - 70, 40) =
  // (30,40).
  case 1: *out = POINT{h - y, x}; break;
  case 2: *out = POINT{w - x, h - y}; break;
  case 3: *out = POINT{w - x, y}; break;
  case 4: case 5: *out = POINT{y, w - x}; break;
  case 6: case 13: case 14: case 15: *out = POINT{h - y, w - x}; break;
  case 7: case 10: case 11: case 12: *out = POINT{y, x}; break;
  case 8: case 9: *out = POINT{x, h - y}; break;
  default: break;
  }
}

/* The 16-bit point at `offset` mapped in place. */
static void TurnAt(uint8_t *p, int offset, int code, int w, int h)
{
  POINT in = {Get16(p, offset), Get16(p, offset + 2)}, out = in;
  RotatePointDessin(code, w, h, &in, &out);
  Put16(p, offset, out.x);
  Put16(p, offset + 2, out.y);
}

void RotateDessinList(HGLOBAL list, int code, int w, int h)
{
  if (!list || w <= 0 || h <= 0) return;
  int n = GetDessinCount(list);
  for (int i = 1; i <= n; ++i) {
    HGLOBAL object = GetDessinObject(list, i);
    ScopedGlobalLock lock(object);
    uint8_t *p = (uint8_t *)lock.Get();
    DessinView v;
    // A damaged object is left as it is and the rest are still turned.
    if (!ViewDessinObject(p, lock.Size(), &v)) continue;
    switch (v.kind) {
    case DESSIN_STROKE:
      for (int k = 0; k < v.points; ++k) TurnAt(p, 18 + 4 * k, code, w, h);
      break;
    case DESSIN_LINE:
    case DESSIN_RECT:
    case DESSIN_ELLIPSE:
      // The two points are turned separately and not sorted again, so afterwards the first need
      // not be the top left one. GetDessinObjectRect allows for either order.
      TurnAt(p, 18, code, w, h);
      TurnAt(p, 22, code, w, h);
      break;
    case DESSIN_TEXT:
      TurnAt(p, 18, code, w, h);
      break;
    case DESSIN_SYMBOL: {
      int x = Get16(p, 20), y = Get16(p, 22), sw = Get16(p, 24), sh = Get16(p, 26);
      // The box is turned by its opposite corners and only its new top left is stored. Under code
      // 1 with h 100, a 30 x 30 box at (10,20) gives (20,90) and (50,60), so it moves to (20,60).
      POINT a = {x, y}, b = {x + sw, y + sh}, ra = a, rb = b;
      RotatePointDessin(code, w, h, &a, &ra);
      RotatePointDessin(code, w, h, &b, &rb);
      Put16(p, 20, ra.x < rb.x ? ra.x : rb.x);
      Put16(p, 22, ra.y < rb.y ? ra.y : rb.y);
      break;
    }
    case DESSIN_IMPLANT:
      if (v.size > DESSIN_HEAD) RotateImplantObject(code, p + DESSIN_HEAD, v.size - DESSIN_HEAD, w, h);
      break;
    }
  }
}
