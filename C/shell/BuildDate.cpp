/* The build date of the program file. The file is mapped read-only and its
 * headers are read only where the file holds them: a header offset that
 * points outside the file is no header. */
#include "C/shell/BuildDate.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"

namespace {

/* The file header's size as the stamp is read from it: "PE\0\0", the file
 * header and the 32-bit optional header. */
enum { PE_HEADER_SIZE = 248, PE_STAMP_OFFSET = 8, MZ_HEADER_OFFSET = 0x3C };

// Written by FormatBuildDate and handed out by GetBuildDateText as a pointer to this buffer, so a
// later call changes the text a caller already holds.
char g_dateText[16];
std::string g_programPath;

/* The link time stamp of the mapped file, 0 when it holds none. */
DWORD LinkStamp(const unsigned char *p, DWORD size)
{
  // The size is tested first, so a file under 64 bytes is refused before a byte of it is read.
  if (size < MZ_HEADER_OFFSET + 4 || p[0] != 'M' || p[1] != 'Z') return 0;
  DWORD offset;
  memcpy(&offset, p + MZ_HEADER_OFFSET, 4);
  // Subtracting avoids a 32-bit overflow: offset 0xFFFFFFF0 plus 248 would wrap to 232 and pass.
  // In a file of 1000 bytes, offset 752 is accepted and 753 refused.
  if (offset > size || size - offset < PE_HEADER_SIZE) return 0;
  const unsigned char *pe = p + offset;
  if (pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0) return 0;
  DWORD stamp;
  memcpy(&stamp, pe + PE_STAMP_OFFSET, 4);
  return stamp;
}

void StampDate(DWORD stamp, SYSTEMTIME *date)
{
  ULARGE_INTEGER t;
  // Turns seconds since 1970 into the 100-nanosecond units since 1601 that FILETIME counts; the
  // cast makes the product 64-bit. A stamp of 86400 gives 2 January 1970, in UTC.
  t.QuadPart = (ULONGLONG)stamp * 10000000ULL + 116444736000000000ULL;
  FILETIME ft = {t.LowPart, t.HighPart};
  FileTimeToSystemTime(&ft, date);
}

}  // namespace

int ParseCompileDate(const char *text, int *day, int *month, int *year)
{
  static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char name[4] = "";
  int d = 0, y = 0;
  // "%d" skips blanks, so the padded day of "Sep  6 2021" is read as 6.
  if (!text || sscanf(text, "%3s %d %d", name, &d, &y) != 3) return 0;
  int m = 0;
  for (int i = 0; i < 12; i++)
    if (strcmp(name, kMonths[i]) == 0) m = i + 1;
  // The outputs are written only after this test, so a refused text leaves the caller's values
  // alone.
  if (!m || d < 1 || d > 31 || y < 1 || y > 2999) return 0;
  *day = d;
  *month = m;
  *year = y;
  return 1;
}

int BuildDateOfFile(const char *path, const char *compiled, SYSTEMTIME *date)
{
  memset(date, 0, sizeof *date);
  ScopedHandle file(CreateFileA(path ? path : "", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL));
  SYSTEMTIME lastWrite;
  // Starts as the present time, which remains the answer when the file cannot be opened or its
  // time cannot be read.
  ClockLocalTime(&lastWrite);
  DWORD stamp = 0;
  if (file.Valid()) {
    FILETIME ft, local;
    if (GetFileTime(file.Get(), NULL, NULL, &ft) && FileTimeToLocalFileTime(&ft, &local))
      FileTimeToSystemTime(&local, &lastWrite);
    DWORD size = GetFileSize(file.Get(), NULL);
    // Windows cannot map an empty file, so a size of 0 skips the mapping and the stamp stays 0.
    ScopedHandle mapping(size && size != INVALID_FILE_SIZE
                             ? CreateFileMappingA(file.Get(), NULL, PAGE_READONLY, 0, 0, NULL)
                             : NULL);
    const unsigned char *view =
        mapping.Valid() ? (const unsigned char *)MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0) : NULL;
    if (view) {
      stamp = LinkStamp(view, size);
      UnmapViewOfFile(view);
    }
  }
  if (stamp) {
    StampDate(stamp, date);
    return BUILD_DATE_STAMP;
  }
  int d, m, y;
  if (ParseCompileDate(compiled, &d, &m, &y)) {
    date->wDay = (WORD)d;
    date->wMonth = (WORD)m;
    date->wYear = (WORD)y;
    return BUILD_DATE_COMPILED;
  }
  date->wDay = lastWrite.wDay;
  date->wMonth = lastWrite.wMonth;
  date->wYear = lastWrite.wYear;
  return BUILD_DATE_LAST_WRITE;
}

int FormatBuildDate(HWND dialog, int item)
{
  char path[MAX_PATH] = "";
  if (!g_programPath.empty()) snprintf(path, sizeof path, "%s", g_programPath.c_str());
  else GetModuleFileNameA(NULL, path, sizeof path);
  SYSTEMTIME date;
  int source = BuildDateOfFile(path, __DATE__, &date);
  // Blank-padded: 5 March 2021 gives " 5/ 3/2021". Made before the control is looked up, so the
  // date is kept even without one.
  snprintf(g_dateText, sizeof g_dateText, "%2d/%2d/%4d", date.wDay, date.wMonth, date.wYear);
  LOG(INFO) << "FormatBuildDate : " << g_dateText << " (source " << source << ")";
  HWND control = dialog ? GetDlgItem(dialog, item) : NULL;
  if (!control) return 0;
  char text[256] = "";
  GetWindowTextA(control, text, sizeof text);
  size_t n = strlen(text);
  // Adds to the present text, so a second call on the same control would show the date twice.
  snprintf(text + n, sizeof text - n, " - %s", g_dateText);
  SetWindowTextA(control, text);
  return 1;
}

const char *GetBuildDateText(void) { return g_dateText; }

void SetBuildDateProgramPath(const char *path) { g_programPath = path ? path : ""; }
