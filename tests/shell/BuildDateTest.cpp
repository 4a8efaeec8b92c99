/* The build date of the about box: the program's own link stamp, the
 * compile date when the file has no usable header, the last-write date when
 * the compile date is not one, and the text appended to a control. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/shell/BuildDate.h"
#include "tests/support/TestSupport.h"

namespace {

/* A file of `size` bytes beginning "MZ", its header offset at 0x3C, and at
 * that offset `signature` (4 bytes) and the stamp 8 bytes further. */
std::string FakeProgram(const std::string &dir, const char *name, DWORD offset, const char *signature, DWORD stamp,
                        DWORD size)
{
  std::string bytes(size, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  memcpy(&bytes[0x3C], &offset, 4);
  if (offset + 12 <= size) {
    memcpy(&bytes[offset], signature, 4);
    memcpy(&bytes[offset + 8], &stamp, 4);
  }
  std::string path = dir + name;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD written = 0;
  WriteFile(h, bytes.data(), size, &written, NULL);
  /* last written on 3 March 2020 at noon, local time */
  SYSTEMTIME st = {2020, 3, 0, 3, 12, 0, 0, 0};
  FILETIME local, utc;
  SystemTimeToFileTime(&st, &local);
  LocalFileTimeToFileTime(&local, &utc);
  SetFileTime(h, NULL, NULL, &utc);
  CloseHandle(h);
  return path;
}

const DWORD kStamp = 1630843200; /* 5 September 2021, 12:00 UTC */

}  // namespace

TEST(BuildDate, TheProgramsOwnStamp)
{
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, sizeof path);
  BYTE *base = (BYTE *)GetModuleHandleA(NULL);
  const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + ((const IMAGE_DOS_HEADER *)base)->e_lfanew);
  SYSTEMTIME date;
  if (nt->FileHeader.TimeDateStamp == 0) {
    EXPECT_EQ(BUILD_DATE_COMPILED, BuildDateOfFile(path, __DATE__, &date)) << "a linker that writes no stamp";
    return;
  }
  ASSERT_EQ(BUILD_DATE_STAMP, BuildDateOfFile(path, "Sep 16 2021", &date));
  ULARGE_INTEGER t;
  t.QuadPart = (ULONGLONG)nt->FileHeader.TimeDateStamp * 10000000ULL + 116444736000000000ULL;
  FILETIME ft = {t.LowPart, t.HighPart};
  SYSTEMTIME want;
  FileTimeToSystemTime(&ft, &want);
  EXPECT_EQ(want.wYear, date.wYear);
  EXPECT_EQ(want.wMonth, date.wMonth);
  EXPECT_EQ(want.wDay, date.wDay);
}

TEST(BuildDate, SourcesInTurn)
{
  const std::string dir = FreshDataDir("builddate");
  struct Case {
    const char *what;
    std::string path;
    const char *compiled;
    int source, day, month, year;
  } cases[] = {
      {"a stamped header", FakeProgram(dir, "ok.exe", 64, "PE\0\0", kStamp, 512), "Sep 16 2021", BUILD_DATE_STAMP, 5, 9, 2021},
      {"no PE signature", FakeProgram(dir, "nope.exe", 64, "NE\0\0", kStamp, 512), "Sep 16 2021", BUILD_DATE_COMPILED, 16, 9, 2021},
      {"PE without its zeros", FakeProgram(dir, "pe1.exe", 64, "PE\0x", kStamp, 512), "Jan  2 1999", BUILD_DATE_COMPILED, 2, 1, 1999},
      /* the header offset points past the end, or leaves less than the header's 248 bytes */
      {"offset past the end", FakeProgram(dir, "far.exe", 0x7FFFFFF0, "PE\0\0", kStamp, 512), "Dec 31 2020", BUILD_DATE_COMPILED, 31, 12, 2020},
      {"header cut short", FakeProgram(dir, "short.exe", 300, "PE\0\0", kStamp, 512), "Dec 31 2020", BUILD_DATE_COMPILED, 31, 12, 2020},
      {"a zero stamp", FakeProgram(dir, "zero.exe", 64, "PE\0\0", 0, 512), "Sep 16 2021", BUILD_DATE_COMPILED, 16, 9, 2021},
      {"unknown month", FakeProgram(dir, "month.exe", 64, "XX\0\0", 0, 512), "Spt 16 2021", BUILD_DATE_LAST_WRITE, 3, 3, 2020},
      {"day 0", FakeProgram(dir, "day.exe", 64, "XX\0\0", 0, 512), "Sep  0 2021", BUILD_DATE_LAST_WRITE, 3, 3, 2020},
      {"year 3000", FakeProgram(dir, "year.exe", 64, "XX\0\0", 0, 512), "Sep 16 3000", BUILD_DATE_LAST_WRITE, 3, 3, 2020},
      {"a tiny file", FakeProgram(dir, "tiny.exe", 64, "PE\0\0", kStamp, 2), "Sep 16 2021", BUILD_DATE_COMPILED, 16, 9, 2021},
  };
  for (const Case &c : cases) {
    SYSTEMTIME date;
    EXPECT_EQ(c.source, BuildDateOfFile(c.path.c_str(), c.compiled, &date)) << c.what;
    EXPECT_EQ(c.day, date.wDay) << c.what;
    EXPECT_EQ(c.month, date.wMonth) << c.what;
    EXPECT_EQ(c.year, date.wYear) << c.what;
  }
  /* no file at all: the compile date, else today */
  SYSTEMTIME date, today;
  EXPECT_EQ(BUILD_DATE_COMPILED, BuildDateOfFile((dir + "absent.exe").c_str(), "Sep 16 2021", &date));
  GetLocalTime(&today);
  EXPECT_EQ(BUILD_DATE_LAST_WRITE, BuildDateOfFile((dir + "absent.exe").c_str(), "", &date));
  EXPECT_EQ(today.wDay, date.wDay);
}

TEST(BuildDate, AppendedToTheControlAndKept)
{
  const std::string dir = FreshDataDir("builddate-item");
  SetBuildDateProgramPath(FakeProgram(dir, "p.exe", 64, "PE\0\0", kStamp, 512).c_str());
  HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 50, NULL, NULL, NULL, NULL);
  CreateWindowA("STATIC", "Version 3.39.47", WS_CHILD, 0, 0, 200, 20, parent, (HMENU)100, NULL, NULL);
  EXPECT_EQ(1, FormatBuildDate(parent, 100));
  char text[64];
  GetDlgItemTextA(parent, 100, text, sizeof text);
  EXPECT_STREQ("Version 3.39.47 -  5/ 9/2021", text);
  EXPECT_STREQ(" 5/ 9/2021", GetBuildDateText());
  EXPECT_EQ(0, FormatBuildDate(parent, 101)) << "no such control: the date is kept all the same";
  EXPECT_STREQ(" 5/ 9/2021", GetBuildDateText());
  DestroyWindow(parent);
  SetBuildDateProgramPath(NULL);
}
