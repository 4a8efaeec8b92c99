/* The record engine's path form. */
#include <string.h>

#include "maker/ZERUDA32/ZERUDA32.h"

int Zeruda_EnginePath(const char *path, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!path) return 0;
  const size_t n = strlen(path);
  if (n >= (size_t)size) return 0;
  memcpy(out, path, n + 1);
  return 1;
}
