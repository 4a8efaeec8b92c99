/* The imaging panel's template: the controls its procedure works with, and
 * the proportions its layouts are chosen by; its picture goes to
 * screenshots/radio-panel.bmp for a look. */
#include <gtest/gtest.h>

#include "res/ImagingIds.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

#include <string>

namespace {

std::string ClassOf(HWND w)
{
  char name[64] = "";
  GetClassNameA(w, name, sizeof name);
  return name;
}

TEST(RadioPanelTemplate, ControlsAndProportions)
{
  LoadTestResources();
  HWND host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL, NULL, NULL);
  HWND panel = GuiOpenDialog(IDD_RADIO_PANEL, NULL, 0, host);
  ASSERT_TRUE(panel);
  struct { int id; DWORD type; } controls[] = {
      {IDC_RADIO_PANEL_SINGLE, BS_AUTORADIOBUTTON}, {IDC_RADIO_PANEL_COMPARE, BS_AUTORADIOBUTTON},
      {IDC_RADIO_PANEL_SERIES, BS_AUTORADIOBUTTON}, {IDC_RADIO_PANEL_STATUSFIX, BS_AUTORADIOBUTTON},
      {IDC_RADIO_PANEL_GALLERY, BS_AUTORADIOBUTTON}, {IDC_RADIO_PANEL_STATUS, BS_AUTORADIOBUTTON},
      {IDC_RADIO_PANEL_VIDEO, BS_PUSHBUTTON},       {IDC_RADIO_PANEL_BROWSE, BS_PUSHBUTTON},
      {IDC_RADIO_PANEL_EXPORT, BS_PUSHBUTTON},      {IDC_RADIO_PANEL_PRINT, BS_PUSHBUTTON},
      {IDC_RADIO_PANEL_CODE, BS_PUSHBUTTON},        {IDC_RADIO_PANEL_CODE_Z3, BS_PUSHBUTTON},
      {IDC_RADIO_PANEL_NO_TOOTH, BS_PUSHBUTTON},    {IDCANCEL, BS_PUSHBUTTON},
      {IDC_RADIO_PANEL_LIST, BS_AUTOCHECKBOX},      {IDC_RADIO_PANEL_HISTO, BS_AUTOCHECKBOX},
  };
  for (auto c : controls) {
    HWND w = GetDlgItem(panel, c.id);
    ASSERT_TRUE(w) << c.id;
    EXPECT_EQ("Button", ClassOf(w)) << c.id;
    EXPECT_EQ(c.type, (DWORD)GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) << c.id;
  }
  /* the radio group runs from 107 to 115 without the command buttons */
  CheckRadioButton(panel, IDC_RADIO_PANEL_SINGLE, IDC_RADIO_PANEL_STATUS, IDC_RADIO_PANEL_STATUS);
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(panel, IDC_RADIO_PANEL_STATUS));
  EXPECT_EQ(IDC_RADIO_PANEL_STATUS, GetDlgCtrlID(GetNextDlgGroupItem(panel, GetDlgItem(panel, IDC_RADIO_PANEL_SINGLE), TRUE)));
  /* this layout is the wide one: at least three times the first child's width */
  RECT first, client;
  GetWindowRect(GetWindow(panel, GW_CHILD), &first);
  GetClientRect(panel, &client);
  EXPECT_GE(client.right, 3 * (first.right - first.left));
  /* every control inside the panel, none overlapping another but its group box */
  std::vector<RECT> rects;
  for (HWND w = GetWindow(panel, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(NULL, panel, (POINT *)&r, 2);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << GetDlgCtrlID(w);
    if ((GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) rects.push_back(r);
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &rects[i], &rects[j])) << i << " and " << j;
    }
  RECT outer;
  GetWindowRect(panel, &outer);
  SetWindowPos(host, HWND_TOP, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE);
  GuiSaveScreenshot(host, "radio-panel");
  GuiClose(panel);
  DestroyWindow(host);
}

}  // namespace
