/* The creators of the module's windows (one window each, the handle kept
 * and cleared, a dead handle no obstacle) and the sensor calibration
 * table on a profile of the test's own. */
#include <gtest/gtest.h>

#include "C/frame/Profile.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/viewer/RadioHost.h"
#include "C/imaging/core/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"
#include "tests/imaging/viewer/RadioFixtures.h"
#include "tests/support/TestSupport.h"

#include <string>

namespace {

// Opens and closes the module's windows through their creators, and looks up sensor sizes, against
// the module's shared state. A first argument of 1 opens a window or returns the one already open;
// 0 closes it and clears the stored handle. SetUp chooses a fresh data folder before the module
// starts, so no earlier calibration entry can answer in place of the table. TearDown ends the
// module while the parent window still exists and resets the data folder last.
class RadioCreatorsTest : public RadioModuleTest {
protected:
  HWND parent = NULL;
  void SetUp() override
  {
    Vizova_SetDataDir(FreshDataDir("radio-creators").c_str());
    RadioModuleTest::SetUp();
    parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 400, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    RadioModuleTest::TearDown();
    DestroyWindow(parent);
    Vizova_SetDataDir(NULL);
  }
};

// The handle is not null yet names no window, as when a window was destroyed without the module
// clearing its copy.
HWND DeadWindow(void)
{
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  DestroyWindow(w);
  return w;
}

TEST_F(RadioCreatorsTest, ToolsBarOnceThenClearedWithItsOverlay)
{
  HWND first = ShowToolsWindow(1, parent);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, ShowToolsWindow(1, parent));
  EXPECT_EQ(first, GetRadioModuleState()->toolsWnd);
  HWND overlay = GetRadioModuleState()->nameOverlayWnd;
  ASSERT_TRUE(overlay && IsWindow(overlay));
  // Windows destroys owned windows with their owner, so closing the bar takes the overlay along;
  // its stored handle still has to be cleared.
  EXPECT_EQ(first, GetWindow(overlay, GW_OWNER));
  EXPECT_EQ(NULL, ShowToolsWindow(0, parent));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_EQ(NULL, GetRadioModuleState()->toolsWnd);
  EXPECT_EQ(NULL, GetRadioModuleState()->nameOverlayWnd);
}

TEST_F(RadioCreatorsTest, DeadHandleIsNoObstacle)
{
  GetRadioModuleState()->toolsWnd = DeadWindow();
  HWND made = ShowToolsWindow(1, parent);
  ASSERT_TRUE(made && IsWindow(made));
  ShowToolsWindow(0, NULL);
  /* the gallery's template comes with its window; the dead handle is
   * cleared either way, so that the next call tries again */
  HWND dead = DeadWindow();
  GetRadioModuleState()->galleryWnd = dead;
  HWND gallery = ShowRadiototaliteWindow(1, parent);
  EXPECT_NE(dead, GetRadioModuleState()->galleryWnd);
  EXPECT_EQ(gallery, GetRadioModuleState()->galleryWnd);
  GetRadioModuleState()->statusFixWnd = DeadWindow();
  ShowStatusFixWindow(0, NULL);
  EXPECT_EQ(NULL, GetRadioModuleState()->statusFixWnd);
}

TEST_F(RadioCreatorsTest, ToothWindowsByZone)
{
  HWND w11 = CreateRadioDentWindow(1, parent, 0, 0);
  ASSERT_TRUE(w11);
  EXPECT_EQ(w11, CreateRadioDentWindow(1, parent, 0, 0));
  EXPECT_EQ(w11, GetRadioModuleState()->radioDentWnd[0]);
  HWND general = CreateRadioDentWindow(1, parent, 4, 9);
  EXPECT_EQ(general, GetRadioModuleState()->radioDentWndGeneral);
  HWND photo = CreateImageDentWindow(1, parent, 1, 2);
  // Each quadrant has eight slots: quadrant 1, position 2 is 1 * 8 + 2 = 10. Photos have an array
  // of their own, apart from the X-rays.
  EXPECT_EQ(photo, GetRadioModuleState()->imageDentWnd[10]);
  EXPECT_NE(w11, photo);
  EXPECT_EQ(NULL, CreateRadioDentWindow(0, NULL, 0, 0));
  EXPECT_FALSE(IsWindow(w11));
  EXPECT_EQ(NULL, GetRadioModuleState()->radioDentWnd[0]);
  CreateImageDentWindow(0, NULL, 1, 2);
  EXPECT_EQ(NULL, GetRadioModuleState()->imageDentWnd[10]);
  EXPECT_TRUE(IsWindow(general));
  /* the creation parameter: position, quadrant (a signed byte), colour */
  EXPECT_EQ((LPARAM)0x02010001, DentWindowParameter(1, 2, 1));
  EXPECT_EQ((LPARAM)0xFFFF0000, DentWindowParameter(4, 0, 0));
}

TEST_F(RadioCreatorsTest, SensorCalibrationTable)
{
  struct Case {
    int flag, width, height;
    int32_t givenW, givenH, w, h;
    const char *key, *written;
  } cases[] = {
      {0, 768, 512, 0, 0, 200, 300, "512X768", "200,300"},
      {0, 1540, 1000, 0, 0, 954, 1470, "1000X1540", "954,1470"},
      {0, 640, 480, 0, 0, 0, 0, "480X640", NULL},
      {0, 640, 480, 250, 300, 250, 300, "480X640", NULL},
      {0, 384, 160, 0, 0, 0, 0, "160X384", NULL},
      {1, 600, 800, 300, 200, 200, 300, "600X800", "200,300"},
      {0, 292, 416, 0, 0, 247, 350, "292X416", "247,350"},
  };
  for (const Case &c : cases) {
    int32_t w = c.givenW, h = c.givenH;
    // The key has the smaller side first, so 768 x 512 asks for 512X768. A size found in the table
    // is written to the profile; an unknown one leaves the given values and writes nothing. With
    // flag 1 the given 300 and 200 are put smaller first and stored.
    EXPECT_EQ(1, GetSensorCalibration(c.flag, c.width, c.height, &w, &h)) << c.key;
    EXPECT_EQ(c.w, w) << c.key;
    EXPECT_EQ(c.h, h) << c.key;
    char text[32] = "";
    int found = ReadProfileString("CCD", c.key, text, sizeof text);
    if (c.written) {
      EXPECT_EQ(1, found) << c.key;
      EXPECT_STREQ(c.written, text) << c.key;
    } else {
      EXPECT_EQ(0, found) << c.key;
    }
  }
  /* asking again reads the workstation's entry, which wins over the table */
  WriteProfileSetting("CCD", "512X768", "210,310");
  int32_t w = 0, h = 0;
  // The sides are swapped against the first case, yet both orders reach the same 512X768 entry.
  GetSensorCalibration(0, 512, 768, &w, &h);
  EXPECT_EQ(210, w);
  EXPECT_EQ(310, h);
}

}  // namespace
