/* The image counts and the tooth-zone windows on the real chart window
 * (dialog 123) opened for a fixture patient: three X-rays on 11, one on 21
 * and one on 36, a general one, two photos on 21. The X-ray pane is opened
 * and closed by the chart's own button 104; the counts come from the
 * chart's painting of child 120, the zone windows from its button press.
 * Screenshots: <bin>/screenshots/radio-real-chart-counts.bmp and
 * radio-real-chart-zones.bmp. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <tuple>
#include <vector>

#include "C/acts/Familles.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/RadioState.h"
#include "maker/qschm32/qschm32.h"
#include "res/ChartIds.h"
#include "res/ImagingIds.h"
#include "tests/chart/ChartFixture.h"
#include "tests/imaging/store/WindowPixels.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

void HoldKey(int vk, bool down)
{
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[vk] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class RadioChartTest : public ChartTest {
protected:
  HWND chart = NULL, schema = NULL;
  void SetUp() override
  {
    ChartTest::SetUp();
    LoadTestResources();
    /* one family, so that the act-entry pane opens on it without asking */
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ResetEtatBoucheMainPourTests();
    GetFrameState()->radioViewState = 0;
    RadioModuleTerm();
    ASSERT_EQ(1, RadioModuleInit());
    InstallImagingInChart();
    BoucheMainLink link = {};
    link.radioLeaveView = RadioLeaveView;
    SetBoucheMainLink(&link);
    RadioModuleState *s = GetRadioModuleState();
    Add(s->radioZones[0], 1, 3);   /* 11 */
    Add(s->radioZones[8], 4, 1);   /* 21 */
    Add(s->radioZones[2 * 8 + 5], 5, 1);   /* 36 */
    Add(s->radioGeneral, 6, 1);
    Add(s->imageZones[8], 101, 2);   /* photos of 21 */
    ASSERT_EQ(1, InitBoucheMain(1));
    GuiPump();
    chart = GetChartWindow();
    schema = GetSchemaPrincipal();
    ASSERT_TRUE(chart && schema);
    ASSERT_EQ(schema, GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL));
  }
  void TearDown() override
  {
    HoldKey(VK_CONTROL, false);
    InitBoucheMain(0);
    GuiPump();
    SetBoucheMainLink(NULL);
    SetChartImagingLink(NULL);
    RadioModuleTerm();
    GetFrameState()->radioViewState = 0;
    ResetEtatBoucheMainPourTests();
    ChartTest::TearDown();
  }
  /* Records numbered from `number`, one month apart from January 2023: the
   * last is the newest. */
  static void Add(RadioArray &a, int number, int count)
  {
    for (int i = 0; i < count; ++i) {
      RadioInfo r = {};
      StampRadioInfo(&r);
      snprintf(r.name, sizeof r.name, "%04d", number + i);
      r.number = (int16_t)(number + i);
      char date[16];
      snprintf(date, sizeof date, "10/%02d/2023", 1 + i);
      memcpy(r.date, date, 10);
      r.zone[0] = r.zone[1] = ' ';
      ASSERT_TRUE(RadioArrayAppend(a, &r, NULL));
    }
  }
  /* The chart's X-ray pane through its button 104. */
  void Pane(bool open)
  {
    if (IsRadioSchemaOpen() != (open ? 1 : 0)) GuiClick(chart, IDC_BOUCHE_RADIOS);
    GuiPump(20);
  }
  /* Tooth (q, t) of the single layout in pixels of child 120. */
  RECT Tooth(int q, int t)
  {
    RECT box = {}, client;
    EXPECT_TRUE(QschmBoite(0, q, t, &box));
    GetClientRect(schema, &client);
    HDC dc = GetDC(schema);
    int saved = SaveDC(dc);
    QschmMapping(dc, &client, 0);
    LPtoDP(dc, (POINT *)&box, 2);
    RestoreDC(dc, saved);
    ReleaseDC(schema, dc);
    return box;
  }
  /* A press on a tooth as the chart takes it: its pick, then the button. */
  void Press(int q, int t)
  {
    RECT r = Tooth(q, t);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    ASSERT_TRUE(SelectionneDentPoint(schema, x, y));
    int32_t pq = -1, pt = -1;
    GetPositionCourante(&pq, &pt);
    ASSERT_EQ(q, pq);
    ASSERT_EQ(t, pt);
    SendMessageA(schema, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    SendMessageA(schema, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    GuiPump(20);
  }
  /* Child 120 as painted by the chart, with or without the images' counts. */
  std::vector<COLORREF> Capture(bool counts, RECT *size)
  {
    RadioModuleState *s = GetRadioModuleState();
    uint16_t radios[RADIO_ZONES], images[RADIO_ZONES];
    for (int z = 0; z < RADIO_ZONES; ++z) {
      radios[z] = s->radioZones[z].count;
      images[z] = s->imageZones[z].count;
      if (!counts) s->radioZones[z].count = s->imageZones[z].count = 0;
    }
    std::vector<COLORREF> pixels = RepaintedPixels(schema, size);
    for (int z = 0; z < RADIO_ZONES; ++z) {
      s->radioZones[z].count = radios[z];
      s->imageZones[z].count = images[z];
    }
    return pixels;
  }
};

TEST_F(RadioChartTest, ThePaneButtonShowsTheCountsOnTheirTeeth)
{
  RECT size;
  /* pane closed: the chart draws no count */
  EXPECT_EQ(0, IsRadioSchemaOpen());
  EXPECT_TRUE(Capture(false, &size) == Capture(true, &size));
  Pane(true);
  ASSERT_EQ(1, IsRadioSchemaOpen());
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(chart, IDC_BOUCHE_RADIOS));
  EXPECT_EQ(1, RadioSchemaOuvert()) << "the chart's answer is the module's";
  std::vector<COLORREF> bare = Capture(false, &size);
  std::vector<COLORREF> counted = Capture(true, &size);
  EXPECT_NE("", GuiSaveScreenshot(chart, "radio-real-chart-counts"));
  /* the pixels that the counts changed, in a band the width of a tooth */
  auto changed = [&](int q, int t, COLORREF colour) {
    RECT r = Tooth(q, t);
    int found = 0;
    for (int y = 0; y < size.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (x < 0 || x >= size.right) continue;
        size_t i = (size_t)y * size.right + x;
        if (bare[i] != counted[i] && (colour == CLR_INVALID || counted[i] == colour)) ++found;
      }
    return found;
  };
  const COLORREF xray = ProgramColour(15), photo = ProgramColour(14);
  const struct {
    int q, t;
    const char *tooth;
    bool xrays, photos;
  } cases[] = {
      {0, 0, "11", true, false}, {1, 0, "21", true, true}, {2, 5, "36", true, false},
      {0, 2, "13", false, false}, {3, 5, "46", false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.xrays, changed(c.q, c.t, xray) > 0) << c.tooth;
    EXPECT_EQ(c.photos, changed(c.q, c.t, photo) > 0) << c.tooth;
    if (!c.xrays) {
      EXPECT_EQ(0, changed(c.q, c.t, CLR_INVALID)) << c.tooth;
    }
  }
  /* closed again by the same button: the counts go with the pane */
  Pane(false);
  EXPECT_EQ(0, IsRadioSchemaOpen());
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(chart, IDC_BOUCHE_RADIOS));
  EXPECT_TRUE(Capture(false, &size) == Capture(true, &size));
}

TEST_F(RadioChartTest, APressOpensTheToothWindowOnItsNewestAndCtrlKeepsTheOthers)
{
  RadioModuleState *s = GetRadioModuleState();
  /* pane closed: a press opens nothing */
  Press(0, 0);
  EXPECT_EQ(NULL, s->radioDentWnd[0]);
  Pane(true);
  ASSERT_EQ(1, IsRadioSchemaOpen());
  Press(0, 0);
  HWND w11 = s->radioDentWnd[0];
  ASSERT_TRUE(w11 && IsWindow(w11));
  EXPECT_EQ(schema, GetParent(w11)) << "the zone windows lie over child 120";
  EXPECT_TRUE(IsWindowVisible(w11));
  /* over its tooth: at the tooth's top-left */
  RECT tooth = Tooth(0, 0), wr;
  GetWindowRect(w11, &wr);
  MapWindowPoints(NULL, schema, (POINT *)&wr, 2);
  EXPECT_NEAR(tooth.left, wr.left, 2);
  EXPECT_NEAR(tooth.top, wr.top, 2);
  /* scroll bar 110 over the three images, on the newest */
  HWND bar = GetDlgItem(w11, IDC_RADIO_DENT_SCROLL);
  ASSERT_TRUE(bar != NULL);
  EXPECT_TRUE(IsWindowVisible(bar));
  int low = -1, high = -1;
  GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(std::make_tuple(0, 2, 2), std::make_tuple(low, high, GetScrollPos(bar, SB_CTL))) << "range, position";
  EXPECT_EQ("0003", GuiText(w11, IDC_RADIO_DENT_NAME));
  EXPECT_EQ("10/03/2023", GuiText(w11, IDC_RADIO_DENT_DATE));
  EXPECT_EQ(s->radioZones[0].records, s->radioSelArray);
  EXPECT_EQ(2, s->radioSelIndex);
  /* Ctrl held: 21 opens beside 11 */
  HoldKey(VK_CONTROL, true);
  Press(1, 0);
  HoldKey(VK_CONTROL, false);
  HWND w21 = s->radioDentWnd[8];
  ASSERT_TRUE(w21 && IsWindow(w21));
  EXPECT_TRUE(IsWindow(w11)) << "Ctrl keeps the window of 11";
  EXPECT_EQ(w11, s->radioDentWnd[0]);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(w21, IDC_RADIO_DENT_SCROLL))) << "one image: no scroll bar";
  char text[1024] = "";
  EXPECT_EQ((1u << 0) | (1u << 8), GetRadioDentsMask(text));
  EXPECT_STREQ("11, 21, ", text);
  /* the chart reaches the same answer through its link */
  text[0] = 0;
  ASSERT_TRUE(GetChartImagingLink()->getRadioDentsMask != NULL);
  EXPECT_EQ((1u << 0) | (1u << 8), GetChartImagingLink()->getRadioDentsMask(text));
  EXPECT_STREQ("11, 21, ", text);
  EXPECT_NE("", GuiSaveScreenshot(chart, "radio-real-chart-zones"));
  /* without Ctrl the others close */
  Press(2, 5);
  EXPECT_FALSE(IsWindow(w11));
  EXPECT_FALSE(IsWindow(w21));
  EXPECT_EQ(1u << 21, GetRadioDentsMask(text));
  EXPECT_STREQ("36, ", text);
  /* closing the pane closes the zone windows */
  Pane(false);
  EXPECT_EQ(0u, GetRadioDentsMask(text));
  EXPECT_STREQ("", text);
}

}  // namespace

/* A patient change by navigation closes the pane and opens it again from
 * outside the chart: the chart's button and trash then follow the pane. */
TEST_F(RadioChartTest, ThePaneReopenedFromOutsideKeepsItsButtonChecked)
{
  Pane(true);
  ASSERT_EQ(1, IsRadioSchemaOpen());
  FermeRadioSchema();
  ASSERT_EQ(BST_UNCHECKED, IsDlgButtonChecked(chart, IDC_BOUCHE_RADIOS));
  RadioOpenPanel(chart);
  SuitRadioSchema();
  GuiPump(20);
  EXPECT_EQ(1, IsRadioSchemaOpen());
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(chart, IDC_BOUCHE_RADIOS));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(chart, IDC_BOUCHE_STYLE));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(chart, IDC_SCHEMA_CORBEILLE)));
  /* and the chart's own button closes it as usual */
  Pane(false);
  EXPECT_EQ(0, IsRadioSchemaOpen());
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(chart, IDC_SCHEMA_CORBEILLE)));
}
