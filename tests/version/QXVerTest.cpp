/*
 * Checks the built QXVer.dll from the outside, as a loaded module and as a file on disk. Two tests
 * load it from BinDir(): one fetches its functions by ordinal and calls them, the other walks the
 * export directory of the mapped image. The third reads the version resource through the Windows
 * version functions, with no LoadLibraryA call of its own.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/support/TestSupport.h"
#include "version/QXVer.h"

TEST(QXVer, OrdinalsAnswerTheSameVersionText)
{
  HMODULE h = LoadLibraryA((BinDir() + "QXVer.dll").c_str());
  ASSERT_NE(nullptr, h);
  QXVerTextProc text1 = (QXVerTextProc)(void *)GetProcAddress(h, MAKEINTRESOURCEA(QXVER_ORD_TEXT));
  QXVerTextProc text2 = (QXVerTextProc)(void *)GetProcAddress(h, MAKEINTRESOURCEA(QXVER_ORD_TEXT2));
  ASSERT_NE(nullptr, text1);
  ASSERT_NE(nullptr, text2);
  EXPECT_STREQ("3.39.47", text1());
  // This compares the pointers, not the characters: both ordinals must hand back the very same
  // string.
  EXPECT_EQ(text1(), text2());
  EXPECT_EQ(nullptr, GetProcAddress(h, MAKEINTRESOURCEA(3)));
  EXPECT_EQ(nullptr, GetProcAddress(h, "GetVersionText"));
  EXPECT_EQ(nullptr, GetProcAddress(h, "GetVersionText2"));
  EXPECT_TRUE(FreeLibrary(h));
}

TEST(QXVer, ExportsByOrdinalOnly)
{
  HMODULE h = LoadLibraryA((BinDir() + "QXVer.dll").c_str());
  ASSERT_NE(nullptr, h);
  const BYTE *base = (const BYTE *)h;
  // A module handle is the address of the mapped image, so header offsets and relative addresses
  // are resolved by adding them to it.
  const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + ((const IMAGE_DOS_HEADER *)base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  ASSERT_NE(0u, dir.VirtualAddress);
  const IMAGE_EXPORT_DIRECTORY *exp = (const IMAGE_EXPORT_DIRECTORY *)(base + dir.VirtualAddress);
  EXPECT_EQ(1u, exp->Base);
  EXPECT_EQ(2u, exp->NumberOfFunctions);
  EXPECT_EQ(0u, exp->NumberOfNames);
  FreeLibrary(h);
}

TEST(QXVer, VersionResource)
{
  std::string path = BinDir() + "QXVer.dll";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::string data(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, &data[0]));
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(&data[0], "\\", (void **)&fixed, &len));
  EXPECT_EQ(MAKELONG(39, 3), fixed->dwFileVersionMS);
  EXPECT_EQ(MAKELONG(6, 47), fixed->dwFileVersionLS);
  EXPECT_EQ(MAKELONG(39, 3), fixed->dwProductVersionMS);
  EXPECT_EQ(MAKELONG(0, 47), fixed->dwProductVersionLS);
  EXPECT_EQ((DWORD)VFT_DLL, fixed->dwFileType);
  EXPECT_EQ(0u, fixed->dwFileFlags);

  struct { const char *key, *value; } strings[] = {
    {"FileDescription", "Juillet 2021*"}, {"FileVersion", "3.39.47"}, {"ProductVersion", "3.39.47"},
    {"ProductName", "Talvo"}, {"InternalName", "QXVer.dll"}, {"OriginalFilename", "QXVer.dll"},
  };
  for (auto &s : strings) {
    char *value = nullptr;
    // The block is named by language and code page in hex: 040C is French, 04E4 is 1252. The
    // values returned point into `data`, which must stay alive while they are read.
    std::string q = std::string("\\StringFileInfo\\040C04E4\\") + s.key;
    ASSERT_TRUE(VerQueryValueA(&data[0], q.c_str(), (void **)&value, &len)) << s.key;
    EXPECT_STREQ(s.value, value);
  }
}
