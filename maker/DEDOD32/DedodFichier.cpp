/* What the library tells of a file. */
#include <windows.h>
#include <string.h>

#include "maker/DEDOD32/DEDOD32.h"

// Puts a file's attributes and the low half of its size in the first eight bytes, zeroes the rest,
// and returns 0 on failure.
int Dedod_FileInfo(const char *path, void *info, int size)
{
  if (!info || size < 8) return 0;
  memset(info, 0, (size_t)size);
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &a)) return 0;
  uint32_t words[2] = {a.dwFileAttributes, a.nFileSizeLow};
  memcpy(info, words, sizeof words);
  return 1;
}
