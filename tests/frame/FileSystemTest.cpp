/* File-system and shell functions: folder tests (a drive that is not ready
 * counts as there), folder creation, free space, byte-size texts, system
 * files, and the web browser that stands in when the shell cannot open. */
#include <gtest/gtest.h>
#include <string.h>

#include "C/frame/FileSystem.h"
#include "tests/support/TestSupport.h"

TEST(FileSystem, DirectoryExistsRule)
{
  struct {
    DWORD attributes, error;
    int expected;
  } cases[] = {
      {FILE_ATTRIBUTE_DIRECTORY, 0, 1},
      {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, 0, 1},
      {FILE_ATTRIBUTE_NORMAL, 0, 0},
      {FILE_ATTRIBUTE_ARCHIVE, ERROR_NOT_READY, 0},
      {INVALID_FILE_ATTRIBUTES, ERROR_NOT_READY, 1}, /* removable drive without medium */
      {INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND, 0},
      {INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND, 0},
      {INVALID_FILE_ATTRIBUTES, ERROR_ACCESS_DENIED, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.expected, DirectoryExistsFromAttributes(c.attributes, c.error)) << c.attributes << "/" << c.error;

  std::string dir = FreshDataDir("filesystem");
  CloseHandle(CreateFileA((dir + "fichier.txt").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  EXPECT_EQ(1, DirectoryExists(dir.c_str()));
  EXPECT_EQ(1, DirectoryExists(dir.substr(0, dir.size() - 1).c_str()));
  EXPECT_EQ(0, DirectoryExists((dir + "fichier.txt").c_str()));
  EXPECT_EQ(0, DirectoryExists((dir + "absent").c_str()));
  EXPECT_EQ(0, DirectoryExists(""));
  EXPECT_EQ(0, DirectoryExists(NULL));

  EXPECT_EQ(1, CreateFolder((dir + "neuf").c_str()));
  EXPECT_EQ(1, DirectoryExists((dir + "neuf").c_str()));
  EXPECT_EQ(0, CreateFolder((dir + "neuf").c_str())) << "already there";
  EXPECT_EQ(0, CreateFolder((dir + "absent\\neuf").c_str())) << "one level at a time";
}

TEST(FileSystem, FreeSpaceAndByteSizeTexts)
{
  std::string dir = FreshDataDir("freespace");
  uint64_t bytes = 0;
  EXPECT_EQ(1, GetDiskFreeBytes(dir.c_str(), &bytes));
  EXPECT_GT(bytes, 0u);
  bytes = 77;
  EXPECT_EQ(0, GetDiskFreeBytes(NULL, &bytes));
  EXPECT_EQ(0u, bytes) << "a failed query means no room";
  EXPECT_EQ(0, GetDiskFreeBytes(dir.c_str(), NULL));

  HWND dlg = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
  HWND item = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 100, 20, dlg, (HMENU)101, NULL, NULL);
  ASSERT_TRUE(item != NULL);
  std::string previous;
  for (uint64_t size : {(uint64_t)532, (uint64_t)1536, (uint64_t)3 * 1024 * 1024 + 300 * 1024, (uint64_t)5 << 40}) {
    SetByteSizeText(dlg, 101, size);
    char text[64] = "";
    GetDlgItemTextA(dlg, 101, text, sizeof text);
    EXPECT_GT(strlen(text), 0u) << size;
    EXPECT_LT(strlen(text), 32u) << size;
    EXPECT_TRUE(strpbrk(text, "0123456789") != NULL) << text;
    EXPECT_NE(previous, text) << "each size has its own text";
    previous = text;
  }
  DestroyWindow(dlg);
}

TEST(FileSystem, SystemFilesAndScreen)
{
  EXPECT_EQ(1, SystemFileExists("kernel32.dll"));
  EXPECT_EQ(0, SystemFileExists("absent-de-partout.dll"));
  EXPECT_EQ(0, SystemFileExists(NULL));
  EXPECT_GT(GetScreenDpiX(), 0);
}

TEST(FileSystem, TheBrowserProgramOfTheRegisteredCommand)
{
  struct {
    const char *command, *program;
  } cases[] = {
      {"\"C:\\Program Files\\Nav\\nav.exe\" -osint -url \"%1\"", "C:\\Program Files\\Nav\\nav.exe"},
      {"C:\\Nav\\nav.exe \"%1\"", "C:\\Nav\\nav.exe"},
      {"C:\\Nav\\nav.exe", "C:\\Nav\\nav.exe"},
      {"\"C:\\Nav\\sans fin.exe", "C:\\Nav\\sans fin.exe"},
      {"", NULL},
      {"\"\" %1", NULL},
  };
  for (const auto &c : cases) {
    char out[260] = "x";
    EXPECT_EQ(c.program ? 1 : 0, BrowserProgramFromCommand(c.command, out, sizeof out)) << c.command;
    if (c.program) {
      EXPECT_STREQ(c.program, out) << c.command;
    }
  }
  char tiny[4];
  EXPECT_EQ(0, BrowserProgramFromCommand("C:\\Nav\\nav.exe", tiny, sizeof tiny));

  char line[520];
  ASSERT_EQ(1, BuildBrowserCommandLine("C:\\Nav\\nav.exe", "https://exemple.fr/a b?q=\"x\"", line, sizeof line));
  EXPECT_STREQ("\"C:\\Nav\\nav.exe\" \"https://exemple.fr/a b?q=%22x%22\"", line)
      << "a quote in the address cannot end the argument";
  std::string longAddress(600, 'a');
  EXPECT_EQ(0, BuildBrowserCommandLine("C:\\Nav\\nav.exe", longAddress.c_str(), line, sizeof line));
  EXPECT_STREQ("", line);
}

TEST(FileSystem, WhenTheShellCannotOpenTheRegisteredBrowserIsStarted)
{
  /* The browser of this test is a system program that ends at once. */
  const char *keyName = "http\\shell\\open\\command";
  char saved[520] = "";
  LONG savedLen = sizeof saved;
  bool hadValue = RegQueryValueA(HKEY_CLASSES_ROOT, keyName, saved, &savedLen) == ERROR_SUCCESS;
  char system[MAX_PATH];
  GetSystemDirectoryA(system, sizeof system);
  std::string command = std::string("\"") + system + "\\hostname.exe\" \"%1\"";
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueA(HKEY_CLASSES_ROOT, keyName, REG_SZ, command.c_str(), (DWORD)command.size()));

  std::string missing = FreshDataDir("openurl") + "absent.xyz";
  INT_PTR answer = OpenDocumentOrUrl(missing.c_str(), SW_HIDE);
  EXPECT_GT(answer, 32) << "started through the browser";

  if (hadValue) RegSetValueA(HKEY_CLASSES_ROOT, keyName, REG_SZ, saved, (DWORD)strlen(saved));
  else RegDeleteKeyA(HKEY_CLASSES_ROOT, keyName);
  EXPECT_EQ(0, OpenDocumentOrUrl("", SW_HIDE));
  EXPECT_EQ(0, OpenDocumentOrUrl(NULL, SW_HIDE));
}
