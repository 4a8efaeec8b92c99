#include "C/frame/ResStrings.h"

#include "C/frame/AppHandles.h"

int LoadResString(UINT id, char *buf, int size)
{
  if (!buf || size <= 0) return 0;
  buf[0] = 0;
  int n = LoadStringA(ResInstance(), id, buf, size);
  if (n <= 0) {
    buf[0] = 0;
    return 0;
  }
  return n;
}
