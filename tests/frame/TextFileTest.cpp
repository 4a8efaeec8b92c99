#include <gtest/gtest.h>

#include "C/frame/TextFile.h"
#include "tests/support/TestSupport.h"

static std::string WriteAndRead(const char *text, int asIs)
{
  std::string path = FreshDataDir("textfile") + "out.txt";
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  EXPECT_NE(INVALID_HANDLE_VALUE, f);
  EXPECT_EQ(1, WriteTextToFile(f, text, asIs));
  CloseHandle(f);
  return ReadWholeFile(path);
}

TEST(WriteTextToFile, AsIsOrUtf8)
{
  EXPECT_EQ("caf\xE9", WriteAndRead("caf\xE9", 1));
  EXPECT_EQ("caf\xC3\xA9", WriteAndRead("caf\xE9", 0)); /* no byte-order mark, no zero */
  EXPECT_EQ("\xE2\x82\xAC 5", WriteAndRead("\x80 5", 0));
  EXPECT_EQ("", WriteAndRead("", 0));
}

TEST(WriteTextToFile, FailedWriteAnswersZero)
{
  std::string path = FreshDataDir("textfile-ro") + "ro.txt";
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  EXPECT_EQ(0, WriteTextToFile(f, "abc", 1));
  EXPECT_EQ(0, WriteTextToFileUtf8(f, "abc"));
  CloseHandle(f);
  EXPECT_EQ(0, WriteTextToFile(INVALID_HANDLE_VALUE, "abc", 0));
}
