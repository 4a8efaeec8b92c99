#include "C/frame/TextFile.h"

#include <string.h>

static int WriteAll(HANDLE file, const void *data, DWORD len)
{
  DWORD written = 0;
  if (len == 0) return 1;
  if (!WriteFile(file, data, len, &written, NULL)) return 0;
  return written == len ? 1 : 0;
}

int WriteTextToFile(HANDLE file, const char *text, int asIs)
{
  if (!text || file == INVALID_HANDLE_VALUE) return 0;
  if (asIs) return WriteAll(file, text, (DWORD)strlen(text));
  return WriteTextToFileUtf8(file, text);
}

int WriteTextToFileUtf8(HANDLE file, const char *text)
{
  if (!text || file == INVALID_HANDLE_VALUE) return 0;
  int wideLen = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
  if (wideLen <= 0) return 0;
  HGLOBAL hWide = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)wideLen * sizeof(WCHAR));
  if (!hWide) return 0;
  int ok = 0;
  WCHAR *wide = (WCHAR *)GlobalLock(hWide);
  if (wide && MultiByteToWideChar(CP_ACP, 0, text, -1, wide, wideLen) > 0) {
    int utf8Len = WideCharToMultiByte(CP_UTF8, 0, wide, -1, NULL, 0, NULL, NULL);
    HGLOBAL hUtf8 = utf8Len > 0 ? GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)utf8Len) : NULL;
    if (hUtf8) {
      char *utf8 = (char *)GlobalLock(hUtf8);
      if (utf8 && WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, utf8Len, NULL, NULL) > 0)
        ok = WriteAll(file, utf8, (DWORD)(utf8Len - 1));
      if (utf8) GlobalUnlock(hUtf8);
      GlobalFree(hUtf8);
    }
  }
  if (wide) GlobalUnlock(hWide);
  GlobalFree(hWide);
  return ok;
}
