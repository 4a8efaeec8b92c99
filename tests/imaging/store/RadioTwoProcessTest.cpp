/* Two workstations on one patient folder: one writes 50 images while the
 * other rescans; no half-written file is ever listed. */
#include <gtest/gtest.h>

#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Passes the X-ray folder itself to the child, which therefore needs no data folder or patient of
// its own.
const char kChildVar[] = "TALVO_RADIO_WRITER";
const int kImages = 50;

/* Writes image n (1..50) of the writer: a 300 × 200 picture, its number in the comment. */
void WriteImage(const std::string &folder, int n)
{
  // The number n appears in the file name, the comment and every pixel, which lets the reader
  // match a file's content to its name. At most 50, it fits a byte.
  HGLOBAL record = NewRadioInfo(), dib = DibCreate(300, 200, 8);
  RadioInfo *r = (RadioInfo *)GlobalLock(record);
  // Tooth 11 is zone index 0, the array the scanning side looks at.
  memcpy(r->zone, "11", 2);
  memcpy(r->date, "03/07/2019", 10);
  snprintf(r->comment, sizeof r->comment, "image %d", n);
  GlobalUnlock(record);
  uint8_t *bits = DibLockBits(dib);
  memset(bits, n, (size_t)DibStride(300, 8) * 200);
  DibUnlock(dib);
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s%03d.TIF", folder.c_str(), n);
  EXPECT_EQ(1, WriteRadioFile(path, record, dib, NULL, 0));
  GlobalFree(record);
  GlobalFree(dib);
}

TEST(RadioWriterChild, Run)
{
  const char *folder = getenv(kChildVar);
  if (!folder) GTEST_SKIP() << "runs only as the writer of the two-process test";
  for (int n = 1; n <= kImages; ++n) WriteImage(folder, n);
}

TEST(RadioTwoProcess, RescansNeverListHalfFiles)
{
  std::string dir = FreshDataDir("radio-two-process");
  Vizova_SetDataDir(dir.c_str());
  ResetRadioModuleState();
  ASSERT_EQ(1, SetRadioFolders(7));
  ASSERT_EQ(1, SetImageFolders(7));
  std::string folder = GetRadioModuleState()->radioFolder;

  HANDLE child = StartThisProgramOn("RadioWriterChild.Run", kChildVar, folder);
  ASSERT_TRUE(child);

  int scans = 0, most = 0;
  auto check = [&]() {
    ASSERT_EQ(1, LoadPatientRadios(0));
    RadioArray &a = GetRadioModuleState()->radioZones[0];
    // Early scans may find no file yet; the loop then runs over nothing because r is null.
    const RadioInfo *r = (const RadioInfo *)GlobalLock(a.records);
    for (int i = 0; r && i < a.count; ++i) {
      char expected[16];
      // The number comes from the file name and the comment from the content, so 007.TIF must say
      // "image 7".
      snprintf(expected, sizeof expected, "image %d", r[i].number);
      ASSERT_EQ(RADIO_MARK, r[i].mark) << "a whole record";
      ASSERT_STREQ(expected, std::string(r[i].comment, strnlen(r[i].comment, 30)).c_str());
    }
    GlobalUnlock(a.records);
    most = std::max(most, (int)a.count);
    ++scans;
  };
  while (WaitForSingleObject(child, 0) == WAIT_TIMEOUT && scans < 10000) check();
  /* the scans may run out before a slowed writer is done: its end is awaited */
  ASSERT_EQ(0u, AwaitThisProgram(child, 120000));
  // Files written after the last scan of the loop are seen only here, once the writer has ended.
  check();
  EXPECT_EQ(kImages, GetRadioModuleState()->radioZones[0].count) << "the last scan holds all of them";
  // This last scan counts as one, so more than one proves that at least one scan was started while
  // the writer was still running.
  EXPECT_GT(scans, 1);
  ResetRadioModuleState();
  Vizova_SetDataDir(NULL);
}

}  // namespace
