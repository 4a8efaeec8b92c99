/* The bytes of an annotation object as the tests compare them. */
#ifndef TESTS_IMAGING_VIEWER_DESSINFIXTURES_H
#define TESTS_IMAGING_VIEWER_DESSINFIXTURES_H

#include "C/imaging/core/Dessin.h"

#include <stdint.h>
#include <string.h>
#include <vector>

/* Object `index` (1-based) of the list up to its size; empty when there is none. */
inline std::vector<uint8_t> DessinObjectBytes(HGLOBAL list, int index)
{
  std::vector<uint8_t> out;
  HGLOBAL h = GetDessinObject(list, index);
  const uint8_t *p = h ? (const uint8_t *)GlobalLock(h) : NULL;
  if (!p) return out;
  int32_t size;
  memcpy(&size, p, 4);
  if (size > 0 && (SIZE_T)size <= GlobalSize(h)) out.assign(p, p + size);
  GlobalUnlock(h);
  return out;
}

#endif
