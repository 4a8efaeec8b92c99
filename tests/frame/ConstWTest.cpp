/* The practice file: record transfer byte for byte, the scrambling, the
 * header check, the link tests, and failures reported as failures. */
#include <gtest/gtest.h>

#include <windows.h>

#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<FixturePractice> ThreePractices()
{
  return {{"Cabinet Nord", "", 'O', 0}, {"Cabinet Sud", "secret", 'O', 1}, {"Annexe", "", 'N', 2}};
}

TEST(ConstW, RecordsReadAndWrittenBackByteForByte)
{
  for (size_t n : {1u, 3u}) {
    std::vector<FixturePractice> all = ThreePractices();
    all.resize(n);
    std::string dir = FreshDataDir("constw");
    std::string path = dir + "CONST_W.DAT";
    std::string bytes = ConstWFixtureBytes(all);
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    for (size_t i = 0; i <= n; i++) {
      ConstWRecord rec;
      ASSERT_EQ(1, ConstW_ReadAt(path.c_str(), (int)i, &rec));
      EXPECT_EQ(0, memcmp(&rec, bytes.data() + i * 512, 512)) << "record " << i;
      ASSERT_EQ(1, ConstW_WriteAt(path.c_str(), (int)i, &rec));
    }
    EXPECT_EQ(bytes, ReadWholeFile(path)) << n << " practice(s)";
  }
}

TEST(ConstW, NamesDecodeIntoTheMenuEntry)
{
  std::string bytes = ConstWFixtureBytes(ThreePractices());
  ConstWRecord rec;
  memcpy(&rec, bytes.data() + 2 * 512, 512);
  char entry[CONSTW_NAME_ENTRY];
  ConstW_NameEntry(&rec, entry);
  EXPECT_EQ(std::string(" Cabinet Sud") + std::string(19, ' ') + " ", std::string(entry));
  char pw[11];
  memcpy(pw, rec.cabinet.password, 10);
  ConstW_Unscramble(pw, 10);
  pw[10] = 0;
  EXPECT_STREQ("secret    ", pw);
  ConstW_Scramble(pw, 10);
  EXPECT_EQ(0, memcmp(pw, rec.cabinet.password, 10));
}

TEST(ConstW, HeaderCheck)
{
  struct Case {
    int markerAt;
    const char *password;
    int16_t count;
    int expected;
    int16_t expectedCount;
  } cases[] = {
      {5, "", 3, CONSTW_HEADER_OK, 3},   {2, "abc", 1, CONSTW_HEADER_OK, 1},
      {29, "", 9, CONSTW_HEADER_OK, 9},  {0, "", 1, CONSTW_HEADER_NO_MARKER, 0},
      {1, "", 1, CONSTW_HEADER_NO_MARKER, 0}, {-1, "", 1, CONSTW_HEADER_NO_MARKER, 0},
      {5, "", 0, CONSTW_HEADER_OK, 1},   {5, "", 10, CONSTW_HEADER_OK, 1},
      {5, "", -2, CONSTW_HEADER_OK, 1},
  };
  for (const Case &c : cases) {
    std::string bytes = ConstWFixtureBytes({{"A", "", 'O', 0}}, c.password, c.markerAt, c.count);
    ConstWRecord h;
    memcpy(&h, bytes.data(), 512);
    char pw[11] = "";
    int16_t count = 0;
    EXPECT_EQ(c.expected, ConstW_CheckHeader(&h, pw, &count)) << "marker " << c.markerAt << " count " << c.count;
    if (c.expected == CONSTW_HEADER_OK) {
      EXPECT_EQ(c.expectedCount, count);
    }
  }
  /* A password byte not above the shift: the header is damaged. */
  std::string bytes = ConstWFixtureBytes({{"A", "", 'O', 0}});
  ConstWRecord h;
  memcpy(&h, bytes.data(), 512);
  h.header.password[3] = (char)kConstWShift;
  EXPECT_EQ(CONSTW_HEADER_BAD_PASSWORD, ConstW_CheckHeader(&h, NULL, NULL));
}

TEST(ConstW, LinkTests)
{
  std::vector<FixturePractice> p = {
      {"Un", "", 'O', 0}, {"Deux", "", 'O', 1}, {"Trois", "", 'N', 1}, {"Quatre", "", 'o', 2}};
  std::string bytes = ConstWFixtureBytes(p);
  ConstWRecord recs[4];
  memcpy(recs, bytes.data() + 512, sizeof recs);
  EXPECT_EQ(1, ConstW_IsCible(recs, 4, 1));   /* practice 2 is in use and linked to 1 */
  EXPECT_EQ(0, ConstW_IsCible(recs, 4, 2));   /* practice 4's mark is not exactly 'O' */
  EXPECT_EQ(0, ConstW_IsCible(recs, 4, 3));
  EXPECT_EQ(1, ConstW_IsLie(recs, 4, 2));
  EXPECT_EQ(0, ConstW_IsLie(recs, 4, 1));     /* no link */
  EXPECT_EQ(0, ConstW_IsLie(recs, 4, 3));     /* not in use */
  EXPECT_EQ(0, ConstW_IsLie(recs, 4, 5));
}

TEST(ConstW, FailuresAreReportedAndLeaveTheBufferAlone)
{
  std::string dir = FreshDataDir("constw-fail");
  std::string path = dir + "CONST_W.DAT";
  ConstWRecord rec;
  memset(&rec, 0x5A, sizeof rec);
  EXPECT_EQ(0, ConstW_ReadAt(path.c_str(), 1, &rec)) << "missing file";
  EXPECT_EQ(0, ConstW_WriteAt(path.c_str(), 1, &rec)) << "missing file is not created";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));

  ASSERT_TRUE(WriteFileBytes(path, ConstWFixtureBytes({{"Seul", "", 'O', 0}})));
  EXPECT_EQ(0, ConstW_ReadAt(path.c_str(), 2, &rec)) << "record beyond the end";
  for (int i = 0; i < 512; i++) ASSERT_EQ(0x5A, rec.bytes[i]);
  EXPECT_EQ(0, ConstW_ReadAt(path.c_str(), 10, &rec)) << "record number out of range";

  /* Another program holds the file without sharing it. */
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_EQ(0, ConstW_WriteAt(path.c_str(), 1, &rec)) << "file held by another program";
  EXPECT_EQ(0, ConstW_ReadAt(path.c_str(), 1, &rec)) << "file held by another program";
  CloseHandle(held);

  EXPECT_EQ(0, ReadConstWInto(1, NULL));
}

}  // namespace
