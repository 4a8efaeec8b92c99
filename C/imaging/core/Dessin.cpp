/* The annotation list's ownership: freeing and deep copies. */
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
