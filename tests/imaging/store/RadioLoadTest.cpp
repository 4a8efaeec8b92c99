/* Loading a record's picture and thumbnail from fixture files, with its
 * physical size. */
#include <gtest/gtest.h>

#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

#include <string.h>

namespace {

// Each test gets a fresh data directory and the folders of patient 77. The folders are set after
// the reset because the module state keeps them.
class RadioLoadTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Vizova_SetDataDir(FreshDataDir("radio-load").c_str());
    ResetRadioModuleState();
    ASSERT_EQ(1, SetRadioFolders(77));
    ASSERT_EQ(1, SetImageFolders(77));
  }
  void TearDown() override
  {
    ResetRadioModuleState();
    Vizova_SetDataDir(NULL);
  }
  /* Writes X-ray `name` of width × height at `perMetre` pixels per metre. */
  RadioInfo Write(const char *name, int width, int height, int perMetre, uint8_t orientation, uint8_t flags)
  {
    HGLOBAL record = NewRadioInfo(), dib = DibCreate(width, height, 8);
    BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib);
    bi->biXPelsPerMeter = bi->biYPelsPerMeter = perMetre;
    GlobalUnlock(dib);
    RadioInfo *r = (RadioInfo *)GlobalLock(record);
    memcpy(r->zone, "11", 2);
    memcpy(r->date, "03/07/2019", 10);
    memcpy(r->name, name, strlen(name));
    r->orientation = orientation;
    r->flags = flags;
    // Taken while the block is locked; the caller gets this copy, since the record and the picture
    // are freed once the file is written.
    RadioInfo copy = *r;
    GlobalUnlock(record);
    char path[MAX_PATH];
    BuildRecordPath(&copy, path);
    // EXPECT and not ASSERT: a function that returns a value cannot use the latter.
    EXPECT_EQ(1, WriteRadioFile(path, record, dib, NULL, 1)) << path;
    GlobalFree(record);
    GlobalFree(dib);
    return copy;
  }
};

TEST_F(RadioLoadTest, SizesAndTurns)
{
  // Physical sizes are in tenths of a millimetre: 1000 pixels at 20000 per metre are 50 mm, so
  // 500. A quarter turn swaps the physical sides along with the pixels, giving 400 by 500.
  struct {
    int width, height;
    uint8_t orientation, flags;
    int loadedWidth, loadedHeight, physicalWidth, physicalHeight;
    bool quarterBitKept;
  } cases[] = {
      {1000, 800, 0, 0, 1000, 800, 500, 400, false},
      {1000, 800, 1, RADIO_FLAG_QUARTER_TURN, 800, 1000, 400, 500, true},
      /* too small to turn: the bit goes and the sides stay as they are */
      {150, 300, 1, RADIO_FLAG_QUARTER_TURN, 150, 300, 75, 150, false},
      {300, 150, 0, 0, 300, 150, 150, 75, false},
  };
  int i = 0;
  for (auto c : cases) {
    char name[8];
    snprintf(name, sizeof name, "%03d", ++i);
    RadioInfo r = Write(name, c.width, c.height, 20000, c.orientation, c.flags);
    RadioHandles h = {};
    ASSERT_EQ(1, LoadRadioImage(&r, &h)) << name;
    EXPECT_EQ(c.loadedWidth, DibWidth(h.image)) << name;
    EXPECT_EQ(c.loadedHeight, DibHeight(h.image)) << name;
    EXPECT_EQ(c.physicalWidth, r.physicalWidth) << name;
    // The load writes the size and the corrected flags back into the record it was given.
    EXPECT_EQ(c.physicalHeight, r.physicalHeight) << name;
    EXPECT_EQ(c.quarterBitKept, (r.flags & RADIO_FLAG_QUARTER_TURN) != 0) << name;
    FreeRadioHandles(h);
  }
  RadioInfo missing = {};
  memcpy(missing.name, "404", 3);
  RadioHandles h = {};
  // A record without a file fails with 0 and leaves no picture handle behind.
  EXPECT_EQ(0, LoadRadioImage(&missing, &h));
  EXPECT_EQ(NULL, h.image);
}

TEST_F(RadioLoadTest, PhysicalSizeRules)
{
  RadioInfo pano = {};
  pano.kind = RADIO_KIND_PANO_JPEG;
  pano.expData.hasValues16 = 1;
  pano.expData.hasValues32 = 1;
  ASSERT_TRUE(HasExpData(&pano));
  int32_t w = 0, h = 0;
  // With exposure data and a resolution of 0 the size comes from the pixels alone: 1450 gives
  // 1470, and twice as many give twice that, 2940.
  RadioPhysicalSize(&pano, 2900, 1450, 0, 0, &w, &h);
  EXPECT_EQ(2940, w);
  EXPECT_EQ(1470, h);
  RadioInfo plain = {};
  RadioPhysicalSize(&plain, 1000, 500, 10000, 40000, &w, &h);
  EXPECT_EQ(1000, w) << "landscape pixels, portrait millimetres: the sides change places";
  EXPECT_EQ(125, h);
}

// The kind decides first, for PCX, GIF and the folder of colour images; the jpeg field then
// chooses between JPG and TIF. Only the end of the path is compared, because the data directory in
// front of it varies.
TEST_F(RadioLoadTest, PathsByKind)
{
  struct { uint8_t kind; int32_t jpeg; const char *ends; } cases[] = {
      {RADIO_KIND_PCX, 0, "XRAY\\77\\004.PCX"}, {RADIO_KIND_GIF, 0, "XRAY\\77\\004.GIF"},
      {1, 1, "XRAY\\77\\004.JPG"}, {1, 0, "XRAY\\77\\004.TIF"}, {RADIO_KIND_COLOUR, 0, "IMAGE\\77\\004.TIF"}};
  for (auto c : cases) {
    RadioInfo r = {};
    memcpy(r.name, "004", 3);
    r.kind = c.kind;
    r.jpeg = c.jpeg;
    char path[MAX_PATH];
    BuildRecordPath(&r, path);
    std::string p = path;
    // Without this check a path shorter than the expected ending would make the unsigned
    // subtraction below wrap.
    ASSERT_GE(p.size(), strlen(c.ends));
    EXPECT_EQ(c.ends, p.substr(p.size() - strlen(c.ends))) << p;
  }
}

TEST_F(RadioLoadTest, ThumbnailFromTheStoredRows)
{
  RadioInfo r = Write("010", 400, 300, 20000, 0, 0);
  RadioHandles h = {};
  HGLOBAL thumb = LoadRadioThumb(&r, &h);
  ASSERT_TRUE(thumb);
  // The result and the field are the same handle, so freeing the handles once is enough; freeing
  // thumb as well would free it twice.
  EXPECT_EQ(thumb, h.thumbnail);
  EXPECT_GT(DibWidth(thumb), 0);
  EXPECT_LE(DibWidth(thumb), 400);
  FreeRadioHandles(h);
}

}  // namespace
