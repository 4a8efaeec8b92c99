/* The export: the extension table of the chosen name, the tones burnt into
 * the pixels, and the files written (TIFF and JPEG, copied beside the
 * screenshots for tiffinfo and djpeg). */
#include <gtest/gtest.h>

#include "C/imaging/store/RadioExport.h"
#include "C/imaging/core/Dib.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/imaging/store/RadioStoreFixture.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <string>

namespace {

// Checks the parts of an export one after the other: the name chosen by the user, the tones put
// into the pixels, and the written file. The first two work in memory on a path buffer and on a
// small grey ramp. The last sends a ramp through ExportRadioTo, reads the TIFF back and has host
// tools decode both formats. The ramp runs from 0 at the left to 255 at the right, so its two ends
// are enough to show a negative or a shift in brightness.
TEST(RadioExportNames, TheChosenFilterGivesTheExtension)
{
  // A known extension wins over the filter, in any case of letters; .bmp is not one and is
  // replaced. Kind 6 reverses the filter order: filter 1 gives .jpg there and .tif for kind 3.
  const struct {
    const char *name;
    int filter, kind;
    const char *expected;
  } cases[] = {
      {"C:\\out\\film", 1, 3, "C:\\out\\film.tif"},
      {"C:\\out\\film", 2, 3, "C:\\out\\film.jpg"},
      {"C:\\out\\film.bmp", 1, 3, "C:\\out\\film.tif"},
      {"C:\\out\\film.JpG", 1, 3, "C:\\out\\film.JpG"},
      {"C:\\out\\film.TIF", 2, 3, "C:\\out\\film.TIF"},
      {"C:\\out\\pano", 1, 6, "C:\\out\\pano.jpg"},
      {"C:\\out\\pano", 2, 6, "C:\\out\\pano.tif"},
      {"C:\\dossier.v2\\film", 1, 3, "C:\\dossier.v2\\film.tif"},
  };
  for (const auto &c : cases) {
    char path[256];
    strcpy(path, c.name);
    ExportFileName(path, sizeof path, c.filter, c.kind);
    EXPECT_STREQ(c.expected, path) << c.name << " filter " << c.filter << " kind " << c.kind;
  }
}

// The width must be at least 2, as the value is divided by w - 1. With 51 columns the last is 50 *
// 255 / 50 = 255. The caller frees the bitmap.
HDIB Ramp(int w, int h)
{
  HDIB d = DibCreate(w, h, 8);
  uint8_t *bits = DibLockBits(d);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[(size_t)y * DibStride(w, 8) + x] = (uint8_t)(x * 255 / (w - 1));
  DibUnlock(d);
  return d;
}

uint8_t Pixel(HDIB d, int x, int y)
{
  int w = 0, h = 0;
  DibGetInfo(d, &w, &h, NULL);
  uint8_t *bits = DibLockBits(d);
  // Rows are padded, so the offset uses the stride and not the width. The bitmap must be 8-bit.
  uint8_t v = bits[(size_t)y * DibStride(w, 8) + x];
  DibUnlock(d);
  return v;
}

TEST(RadioExportTones, TheRecordsTonesAreBurntIntoThePixels)
{
  RadioInfo r = {};
  r.gamma = 100;
  HDIB d = Ramp(51, 3);   /* row padded to 52 bytes */
  BurnExportTones(d, &r);
  EXPECT_EQ(0, Pixel(d, 0, 0));
  EXPECT_EQ(255, Pixel(d, 50, 2)) << "neutral settings leave the picture";
  r.flags = RADIO_FLAG_NEGATIVE;
  BurnExportTones(d, &r);
  EXPECT_EQ(255, Pixel(d, 0, 0));
  EXPECT_EQ(0, Pixel(d, 50, 1));
  r.flags = 0;
  // The tones are burnt in place, so this call works on the negative made above: 255 + 20 is held
  // at 255 on the left, and 0 + 20 gives 20 on the right.
  r.brightness = 20;
  BurnExportTones(d, &r);
  EXPECT_EQ(255, Pixel(d, 0, 0)) << "clamped";
  EXPECT_EQ(20, Pixel(d, 50, 1));
  GlobalFree(d);
}

class RadioExportTest : public RadioStoreTest {};

TEST_F(RadioExportTest, WritesTheLoadedImageWithItsTonesAsTiffAndJpeg)
{
  RadioInfo r = {};
  StampRadioInfo(&r);
  r.kind = 3;
  r.zone[0] = '2';
  r.zone[1] = '4';
  memcpy(r.date, "14/03/2026", 10);
  r.gamma = 100;
  r.flags = RADIO_FLAG_NEGATIVE;
  RadioHandles h = {};
  h.image = Ramp(120, 80);
  std::string out = inst->Folder("export");
  std::string tif = out + "film.tif", jpg = out + "film.jpg";
  // The same loaded picture serves both exports, so the burning must be done on a copy; otherwise
  // the second file would be inverted back.
  ASSERT_EQ(1, ExportRadioTo(tif.c_str(), &r, &h, 1, 1));
  ASSERT_EQ(1, ExportRadioTo(jpg.c_str(), &r, &h, 0, 1));
  EXPECT_EQ(0, Pixel(h.image, 0, 0)) << "the record's own picture is not changed";
  HDIB back = (HDIB)Qxtiff_ReadImage(tif.c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(255, Pixel(back, 0, 0)) << "the negative burnt in";
  EXPECT_EQ(0, Pixel(back, 119, 40));
  GlobalFree(back);
  HGLOBAL record = NewRadioInfo();
  ASSERT_TRUE(Qxtiff_ReadRecord(tif.c_str(), record, NULL));
  const RadioInfo *stored = (const RadioInfo *)GlobalLock(record);
  EXPECT_EQ('2', stored->zone[0]);
  // If the flag stayed in the stored record, a reader applying it would invert the picture a
  // second time.
  EXPECT_EQ(0, stored->flags & RADIO_FLAG_NEGATIVE) << "the tones are in the pixels, not in the record";
  EXPECT_EQ(100, stored->gamma);
  EXPECT_EQ(RADIO_MARK, stored->mark);
  GlobalUnlock(record);
  GlobalFree(record);

  std::string output;
  // An exit code of 0 means that the tool could read the file. Its path is first turned into the
  // host's form.
  EXPECT_EQ(0, RunHostScript("tiffinfo '" + HostPathOf(tif) + "'", &output, 20000)) << output;
  EXPECT_EQ(0, RunHostScript("djpeg -outfile /dev/null '" + HostPathOf(jpg) + "'", &output, 20000)) << output;
  std::string shots = BinDir() + "screenshots\\";
  CreateDirectoryA(shots.c_str(), NULL);
  // FALSE lets the copy replace the one left by an earlier run.
  CopyFileA(tif.c_str(), (shots + "export-film.tif").c_str(), FALSE);
  CopyFileA(jpg.c_str(), (shots + "export-film.jpg").c_str(), FALSE);

  /* source 0 exports only a loaded image */
  RadioHandles none = {};
  EXPECT_EQ(0, ExportRadioTo((out + "none.tif").c_str(), &r, &none, 1, 0));
  EXPECT_FALSE(Exists(out + "none.tif"));
  GlobalFree(h.image);
}

}  // namespace
