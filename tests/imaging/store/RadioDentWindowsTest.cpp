/* The chart's image counts and the tooth-zone windows, drawn through the
 * chart's own painting on a test window holding a chart area 120 (the real
 * chart window is tried with the program): a patient with three X-rays on
 * 11, one on 21 and one on 36, a general one, two photos on 21. The chart
 * with its counts goes to screenshots/radio-chart-counts.bmp. */
#include <gtest/gtest.h>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "res/ImagingIds.h"
#include "tests/imaging/store/WindowPixels.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <string>

namespace {

// Draws the chart and opens tooth-zone windows on a plain test window, then checks pixels, window
// handles, scroll ranges and the selection. The window procedure hands WM_PAINT to the chart's own
// drawing, so a captured repaint holds what the chart draws. The fixture fills the zone arrays by
// hand and publishes the test window as the chart pane, and the tests then call the zone-window
// functions directly. Which windows stay open depends on the simulated Ctrl and right button, so a
// test must release them in the right place.
LRESULT CALLBACK ChartAreaProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  if (m == WM_PAINT) {
    DessineSchemaPourRadio(w);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  return DefWindowProcA(w, m, wp, lp);
}

// Changes the calling thread's own key table, the one GetKeyState reads, where 0x80 is the "down"
// bit. The whole table is read first so that the other keys keep their state.
void HoldKey(int vk, bool down)
{
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[vk] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class RadioDentWindowsTest : public ::testing::Test {
protected:
  HWND chart = NULL, area = NULL;
  void SetUp() override
  {
    LoadTestResources();
    // The module is ended before it is started, so the test does not depend on whether an earlier
    // one left it running.
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
    ResetEtatSchemaPourTests();
    SetPositionCourante(-1, -1);
    InstallImagingInChart();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ChartAreaProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "TestChartArea";
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    RegisterClassA(&wc);
    chart = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 820, 400, NULL, NULL, NULL, NULL);
    // The child has no border, so its client width is the full 800 pixels and each of the 16 tooth
    // columns is 50 wide.
    area = CreateWindowA("TestChartArea", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 800, 360, chart, (HMENU)120,
                         wc.hInstance, NULL);
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = chart;
    RadioModuleState *s = GetRadioModuleState();
    // A zone's index is q * 8 + t with both counted from 0: 11 is 0, 21 is 8 and 36 is 2 * 8 + 5 =
    // 21.
    Add(s->radioZones[0], "0001", 1, 3);
    Add(s->radioZones[8], "0004", 4, 1);
    Add(s->radioZones[2 * 8 + 5], "0005", 5, 1);
    Add(s->radioGeneral, "0006", 6, 1);
    Add(s->imageZones[8], "0101", 101, 2);
  }
  void TearDown() override
  {
    // The key table belongs to the thread and outlives the test. A test that stops on a failed
    // assertion may leave a key down, which would change what the next one opens.
    HoldKey(VK_CONTROL, false);
    HoldKey(VK_RBUTTON, false);
    // The zone windows are children of the area, so they are closed while it still exists and
    // before the module is ended.
    CloseAllDentWindows();
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
    DestroyWindow(chart);
    // A class can be unregistered only when no window of it is left. Destroying the parent just
    // above has destroyed the area too.
    UnregisterClassA("TestChartArea", GetModuleHandleA(NULL));
    SetChartImagingLink(NULL);
    SetPositionCourante(-1, -1);
    RadioModuleTerm();
  }
  // Names are the number in four digits, so number 1 and count 3 give 0001, 0002 and 0003. The
  // dates are all equal: only the place in the array makes the last record the newest.
  static void Add(RadioArray &a, const char *first, int number, int count)
  {
    for (int i = 0; i < count; ++i) {
      RadioInfo r = {};
      StampRadioInfo(&r);
      snprintf(r.name, sizeof r.name, "%04d", number + i);
      r.number = (int16_t)(number + i);
      memcpy(r.date, "10/10/2023", 10);
      r.zone[0] = r.zone[1] = ' ';
      (void)first;
      ASSERT_TRUE(RadioArrayAppend(a, &r, NULL));
    }
  }
  /* The chart area as drawn, pixel by pixel. */
  std::vector<COLORREF> Capture(RECT *size) { return RepaintedPixels(area, size); }
};

/* The columns of the chart (18 ... 11 | 21 ... 28) in pixels of the area. */
int Column(const RECT &client, int q, int t)
{
  int scale = client.right / 16;
  // Quadrants 0 and 3 lie left of the midline and count outwards from it, hence the mirrored
  // index. At 800 pixels, 11 is column 7 with its centre at 375, and 36 is column 13 with its
  // centre at 675.
  int col = q == 0 || q == 3 ? 7 - t : 8 + t;
  return col * scale + scale / 2;
}

TEST_F(RadioDentWindowsTest, CountsDrawnOnTheirTeeth)
{
  RECT size;
  RadioModuleState *s = GetRadioModuleState();
  /* the same chart without its images, then with them */
  RadioArray kept[2] = {s->radioZones[0], s->radioZones[8]};
  std::vector<RadioArray> none(RADIO_ZONES * 2);
  RadioArray radios[RADIO_ZONES], images[RADIO_ZONES];
  for (int z = 0; z < RADIO_ZONES; ++z) {
    radios[z] = s->radioZones[z];
    images[z] = s->imageZones[z];
    // Only the count goes to zero; the records stay in place, so putting the count back restores
    // the zone.
    s->radioZones[z].count = 0;
    s->imageZones[z].count = 0;
  }
  std::vector<COLORREF> bare = Capture(&size);
  for (int z = 0; z < RADIO_ZONES; ++z) {
    s->radioZones[z].count = radios[z].count;
    s->imageZones[z].count = images[z].count;
  }
  (void)kept;
  std::vector<COLORREF> counted = Capture(&size);
  GuiSaveScreenshot(chart, "radio-chart-counts");
  // Counts the pixels that differ between the two captures in a strip 13 wide around x, over the
  // full height. Upper and lower teeth of one column are therefore not told apart. CLR_INVALID
  // stands for a change to any colour.
  auto changedInColumn = [&](int x, COLORREF colour) {
    int found = 0;
    for (int y = 0; y < size.bottom; ++y)
      for (int dx = -6; dx <= 6; ++dx) {
        size_t i = (size_t)y * size.right + x + dx;
        if (bare[i] != counted[i] && (colour == CLR_INVALID || counted[i] == colour)) ++found;
      }
    return found;
  };
  COLORREF xray = ProgramColour(15), photo = ProgramColour(14);
  EXPECT_GT(changedInColumn(Column(size, 0, 0), xray), 0);   /* 11 */
  EXPECT_GT(changedInColumn(Column(size, 1, 0), xray), 0);   /* 21 */
  EXPECT_GT(changedInColumn(Column(size, 1, 0), photo), 0);  /* the photos of 21 */
  EXPECT_GT(changedInColumn(Column(size, 2, 5), xray), 0);   /* 36 */
  // 13 has no image, so any changed pixel fails here. On 11 the X-ray count does change pixels, so
  // the next check looks for the photo colour alone.
  EXPECT_EQ(0, changedInColumn(Column(size, 0, 2), CLR_INVALID));   /* 13: nothing */
  EXPECT_EQ(0, changedInColumn(Column(size, 0, 0), photo));          /* no photo on 11 */
}

TEST_F(RadioDentWindowsTest, ZoneWindowOverItsToothOnTheNewest)
{
  RadioModuleState *s = GetRadioModuleState();
  ShowRadioDentWindow(0, 0, 0);
  HWND w11 = s->radioDentWnd[0];
  ASSERT_TRUE(w11 && IsWindow(w11));
  EXPECT_EQ(area, GetParent(w11));
  EXPECT_EQ(w11, GetRadioDentWindow(4, 0));
  EXPECT_TRUE(IsWindowVisible(w11));
  HWND bar = GetDlgItem(w11, IDC_RADIO_DENT_SCROLL);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(IsWindowVisible(bar));
  int low = -1, high = -1;
  GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(0, low);
  // Three records give positions 0 to 2, and the newest is the last one.
  EXPECT_EQ(2, high);
  EXPECT_EQ(2, GetScrollPos(bar, SB_CTL));
  EXPECT_EQ(2, (int)(INT_PTR)GetRadioProp(w11, RADIO_PROP_SHOWN));
  // The selection is a pointer to the zone's records plus an index into them, so both must match.
  EXPECT_EQ(s->radioZones[0].records, s->radioSelArray);
  EXPECT_EQ(2, s->radioSelIndex);
  char name[16] = "";
  GetDlgItemTextA(w11, IDC_RADIO_DENT_NAME, name, sizeof name);
  EXPECT_STREQ("0003", name);
  int32_t q = -1, t = -1;
  // SetUp left the current position at -1, -1, so 0, 0 can only come from opening the window.
  GetPositionCourante(&q, &t);
  EXPECT_EQ(0, q);
  EXPECT_EQ(0, t);
  /* at the top-left of tooth 11, inside the area */
  RECT wr, client;
  GetWindowRect(w11, &wr);
  // GetWindowRect answers in screen coordinates. The RECT is converted as two points into the
  // area's own, where 11 starts at 7 * 800 / 16 = 350.
  MapWindowPoints(NULL, area, (POINT *)&wr, 2);
  GetClientRect(area, &client);
  EXPECT_NEAR(7 * client.right / 16, wr.left, 2);
  /* one record: no scroll bar; the general window centred */
  ShowRadioDentWindow(1, 0, 0);
  HWND w21 = s->radioDentWnd[8];
  ASSERT_TRUE(w21);
  EXPECT_FALSE(IsWindow(w11));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(w21, IDC_RADIO_DENT_SCROLL)));
  // Position -1, -1 asks for the general images, whose window has its own handle outside the zone
  // array.
  ShowRadioDentWindow(-1, -1, 0);
  HWND general = s->radioDentWndGeneral;
  ASSERT_TRUE(general);
  GetWindowRect(general, &wr);
  MapWindowPoints(NULL, area, (POINT *)&wr, 2);
  EXPECT_NEAR((client.right - (wr.right - wr.left)) / 2, wr.left, 1);
  GuiSaveScreenshot(chart, "radio-chart-zone-window");
}

TEST_F(RadioDentWindowsTest, CtrlKeepsTheOthersOpenAndTheMaskNamesThem)
{
  // Left uninitialised on purpose of the check below: with no window open the call itself must
  // write the empty string.
  char text[1024];
  EXPECT_EQ(0u, GetRadioDentsMask(text));
  EXPECT_STREQ("", text);
  ShowRadioDentWindow(0, 0, 0);
  HoldKey(VK_CONTROL, true);
  ShowRadioDentWindow(1, 0, 0);
  // Bit z stands for zone z, so 11 and 21 give bits 0 and 8, which is 0x101.
  EXPECT_EQ((1u << 0) | (1u << 8), GetRadioDentsMask(text));
  EXPECT_STREQ("11, 21, ", text);
  /* the right button held: the photo window of 36, the others kept */
  HoldKey(VK_RBUTTON, true);
  ShowRadioDentWindow(2, 5, 0);
  HoldKey(VK_RBUTTON, false);
  EXPECT_TRUE(GetRadioModuleState()->imageDentWnd[21] != NULL);
  EXPECT_EQ(NULL, GetRadioModuleState()->radioDentWnd[21]);
  // The mask takes in photo windows as well as X-ray ones, and the text may be NULL when only the
  // bits are wanted.
  EXPECT_EQ((1u << 0) | (1u << 8) | (1u << 21), GetRadioDentsMask(NULL));
  /* without Ctrl the others close */
  HoldKey(VK_CONTROL, false);
  ShowRadioDentWindow(2, 5, 0);
  EXPECT_EQ(1u << 21, GetRadioDentsMask(text));
  EXPECT_STREQ("36, ", text);
  /* the chart closed: nothing */
  GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
  EXPECT_EQ(0u, GetRadioDentsMask(text));
}

}  // namespace
