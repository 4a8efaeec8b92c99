/* The annotation list's ownership and its objects as readers see them:
 * freeing, deep copies, the count, and the bounded view of one object. */
#include "C/imaging/core/Dessin.h"

#include "C/frame/Scoped.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <stdint.h>
#include <string.h>

/* The list's count, bounded by what its block can hold. */
static int32_t DessinCount(const uint8_t *p, SIZE_T size)
{
  int32_t n = 0;
  if (size < QXTIFF_DESSIN_HANDLES) return 0;
  memcpy(&n, p, 4);
  SIZE_T room = (size - QXTIFF_DESSIN_HANDLES) / sizeof(HGLOBAL);
  return n < 0 ? 0 : (SIZE_T)n > room ? (int32_t)room : n;
}

bool ViewDessinObject(const void *object, SIZE_T blockSize, DessinView *view)
{
  if (!object || !view || blockSize < DESSIN_HEAD) return false;
  const uint8_t *p = (const uint8_t *)object;
  DessinObject head;
  memcpy(&head, p, sizeof head);
  if (head.size < DESSIN_HEAD || (SIZE_T)head.size > blockSize) return false;
  DessinView v = {};
  v.p = p;
  v.size = head.size;
  v.kind = head.kind;
  v.penWidth = head.penWidth;
  v.colour = (COLORREF)head.colour;
  v.count = head.count & DESSIN_COUNT_MASK;
  int data = head.size - DESSIN_HEAD;
  switch (head.kind) {
  case DESSIN_STROKE: {
    int points = v.count / 2;
    if (points > data / 4) points = data / 4;
    v.points = points;
    break;
  }
  case DESSIN_LINE:
  case DESSIN_RECT:
  case DESSIN_ELLIPSE:
    if (data < 8) return false;
    break;
  case DESSIN_TEXT: {
    if (data < 5) return false;   /* anchor, one character and its zero */
    int room = data - 4;
    int n = 0;
    int limit = v.count > 0 ? v.count - 1 : 0;
    if (limit > room) limit = room;
    while (n < limit && p[22 + n]) ++n;
    v.textLength = n;
    break;
  }
  case DESSIN_SYMBOL:
    if (data < 10) return false;
    break;
  case DESSIN_IMPLANT:
    break;
  default:
    return false;
  }
  *view = v;
  return true;
}

void FreeDessinList(HGLOBAL list)
{
  if (!list) return;
  {
    ScopedGlobalLock lock(list);
    const uint8_t *p = (const uint8_t *)lock.Get();
    if (p) {
      int32_t n = DessinCount(p, lock.Size());
      const HGLOBAL *objects = (const HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
      for (int32_t i = 0; i < n; ++i)
        if (objects[i]) GlobalFree(objects[i]);
    }
  }
  GlobalFree(list);
}

int GetDessinCount(HGLOBAL list)
{
  ScopedGlobalLock lock(list);
  const uint8_t *p = (const uint8_t *)lock.Get();
  return p ? DessinCount(p, lock.Size()) : 0;
}

HGLOBAL GetDessinObject(HGLOBAL list, int index)
{
  ScopedGlobalLock lock(list);
  const uint8_t *p = (const uint8_t *)lock.Get();
  if (!p || index < 1 || index > DessinCount(p, lock.Size())) return NULL;
  return ((const HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES))[index - 1];
}

HGLOBAL NewEmptyDessinList(void) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES); }

HGLOBAL CopyDessinList(HGLOBAL list)
{
  if (!list) return NULL;
  ScopedGlobalLock lock(list);
  const uint8_t *p = (const uint8_t *)lock.Get();
  if (!p) return NULL;
  int32_t n = DessinCount(p, lock.Size());
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + (SIZE_T)n * sizeof(HGLOBAL));
  if (!copy) return NULL;
  bool ok = true;
  {
    ScopedGlobalLock to(copy);
    uint8_t *q = (uint8_t *)to.Get();
    if (!q) ok = false;
    const HGLOBAL *from = (const HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES);
    HGLOBAL *objects = q ? (HGLOBAL *)(q + QXTIFF_DESSIN_HANDLES) : NULL;
    int32_t made = 0;
    for (int32_t i = 0; ok && i < n; ++i) {
      ScopedGlobalLock object(from[i]);
      const uint8_t *o = (const uint8_t *)object.Get();
      int32_t size = 0;
      if (o && object.Size() >= 4) memcpy(&size, o, 4);
      if (!o || size < 4 || (SIZE_T)size > object.Size()) { ok = false; break; }
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)size);
      void *d = h ? GlobalLock(h) : NULL;
      if (!d) { if (h) GlobalFree(h); ok = false; break; }
      memcpy(d, o, (size_t)size);
      GlobalUnlock(h);
      objects[made++] = h;
    }
    if (q) memcpy(q, &made, 4);
  }
  if (!ok) {
    FreeDessinList(copy);
    return NULL;
  }
  return copy;
}
