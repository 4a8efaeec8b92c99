/* The status line: the next appointment's text as a table, the options
 * and the beep on the real main window, the marker squares and the
 * sensor's notice read back pixel by pixel, and the message passed on to
 * the main panes. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/frame/DrawTables.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/shell/StatusPane.h"
#include "tests/imaging/store/WindowPixels.h"
#include "tests/shell/MainWindowFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

RdvSuivant Rdv(uint16_t heure, const char *nom, const char *prenom, const char *libelle, uint8_t etat, int32_t duree)
{
  RdvSuivant r = {};
  r.heure = heure;
  snprintf(r.nom, sizeof r.nom, "%-20s", nom);
  snprintf(r.prenom, sizeof r.prenom, "%-20s", prenom);
  snprintf(r.libelle, sizeof r.libelle, "%s", libelle);
  r.etat = etat;
  r.duree = duree;
  return r;
}

std::vector<UINT> g_beeps;
void RecordBeep(UINT type) { g_beeps.push_back(type); }

}  // namespace

TEST(TexteProchainRdv, TheLineAsTheAgendaGivesIt)
{
  LoadTestResources();
  struct Case {
    const char *what;
    int32_t answer;
    RdvSuivant rdv;
    int sansNom;
    const char *text;
  } cases[] = {
      {"the whole line", 12, Rdv(0x0930, "DUPONT", "Jean", "Contrôle", 0, 30), 0,
       " PROCHAIN RDV: DUPONT Jean \xE0 09h30 - Contr\xF4le"},
      {"name left out", 12, Rdv(0x1405, "DUPONT", "Jean", "Détartrage  ", 0, 15), 1,
       " PROCHAIN RDV:  \xE0 14h05 - D\xE9tartrage"},
      {"an emergency slot", 0, Rdv(0x0800, "MARTIN", "", "", 0, 0), 0,
       " PROCHAIN RDV: MARTIN \xE0 08h00 (URGENCE)  - "},
      {"arrived before excused", 3, Rdv(0x1100, "A", "B", "x", 0x04 | 0x08, 20), 0,
       " PROCHAIN RDV: A B \xE0 11h00 - x (ARRIVE)"},
      {"excused", 3, Rdv(0x1100, "A", "B", "x", 0x08 | 0x02, 20), 0, " PROCHAIN RDV: A B \xE0 11h00 - x (Excus\xE9)"},
      {"missed", 3, Rdv(0x1100, "A", "B", "x", 0x02, 20), 0, " PROCHAIN RDV: A B \xE0 11h00 - x (Manqu\xE9)"},
  };
  for (const Case &c : cases) {
    char text[STATUS_TEXT_MAX + 1];
    EXPECT_EQ(1, TexteProchainRdv(c.answer, &c.rdv, c.sansNom, text, sizeof text)) << c.what;
    EXPECT_STREQ(c.text, text) << c.what;
  }
  /* A label of 45 characters is cut to 40, then its trailing blanks go. */
  const std::string base = "Couronne c\xE9ramique sur la 36 et la 37";
  const std::string label45 = base + "   " + "XXXXX";
  ASSERT_EQ(37u, base.size());
  ASSERT_EQ(45u, label45.size());
  RdvSuivant longLabel = Rdv(0x1000, "A", "B", label45.c_str(), 0, 10);
  char text[STATUS_TEXT_MAX + 1];
  TexteProchainRdv(1, &longLabel, 0, text, sizeof text);
  EXPECT_EQ(" PROCHAIN RDV: A B \xE0 10h00 - " + base, std::string(text));
  /* no appointment */
  RdvSuivant any = Rdv(0x1000, "A", "B", "x", 0, 10);
  strcpy(text, "old");
  EXPECT_EQ(0, TexteProchainRdv(-1, &any, 0, text, sizeof text));
  EXPECT_STREQ("", text);
}

class StatusPaneTest : public PracticesTest {
 protected:
  HWND status = NULL;
  void SetUp() override
  {
    PracticesTest::SetUp();
    g_beeps.clear();
    SetStatusBeepFn(RecordBeep);
    Install({{"Cabinet Nord", "", 'O', 0}}, "statuspane");
    StartMainWindow();
    status = GetDlgItem(main, IDC_MAIN_STATUS);
    ASSERT_TRUE(status != NULL);
  }
  void TearDown() override
  {
    SetStatusBeepFn(NULL);
    ResetXrayPollState();
    PracticesTest::TearDown();
  }
  std::string Text()
  {
    char t[STATUS_TEXT_MAX + 1] = "";
    GetWindowTextA(status, t, sizeof t);
    return t;
  }
  UINT_PTR Marques() { return (UINT_PTR)GetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES)); }
};

/* The agenda gives no appointment yet: the line and its markers empty; the
 * option that hides the line empties it too; the beep sounds at each refresh. */
TEST_F(StatusPaneTest, OptionsAndBeep)
{
  FrameOptions &o = GetFrameState()->options;
  struct Case {
    int hide, beep;
    size_t beeps;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}};
  for (const Case &c : cases) {
    SetWindowTextA(status, "ancien");
    SetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES), (HANDLE)5);
    o.prochainRdv = c.hide;
    o.alerteSonoreProchainRdv = c.beep;
    g_beeps.clear();
    AfficheTexteProchainRdv(main);
    EXPECT_EQ("", Text()) << c.hide;
    EXPECT_EQ(0u, Marques()) << c.hide;
    ASSERT_EQ(c.beeps, g_beeps.size());
    if (c.beeps) {
      EXPECT_EQ((UINT)MB_ICONWARNING, g_beeps[0]);
    }
  }
  SetWindowTextA(status, "ancien");
  SetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES), (HANDLE)5);
  ResetTexteProchainRdv();
  EXPECT_EQ("", Text());
  EXPECT_EQ(0u, Marques());
}

/* Bits 15 and 0: two squares, bit 15's (colour 15) at the right end, bit
 * 0's (colour 0) one side and 4 pixels to its left; the sensor's notice in
 * colour 12 over the line. */
TEST_F(StatusPaneTest, MarkerSquaresAndNotice)
{
  ShowWindow(main, SW_SHOWNORMAL);
  SetWindowTextA(status, " PROCHAIN RDV: DUPONT Jean \xE0 09h30 - Contr\xF4le");
  SetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES), (HANDLE)0x8001);
  RECT size;
  std::vector<COLORREF> px = RepaintedPixels(status, &size);
  const int w = size.right, h = size.bottom;
  /* the line inside its frame: one pixel off right and bottom, then 2 all round */
  RECT r = {2, 2, w - 3, h - 3};
  const int side = r.bottom - r.top - 4;
  ASSERT_GT(side, 2);
  const int y = r.top + side / 2, x15 = r.right - 2 - side / 2, x0 = x15 - side - 4;
  EXPECT_EQ(ProgramColour(15), px[y * w + x15]) << "bit 15 rightmost";
  EXPECT_EQ(ProgramColour(0), px[y * w + x0]) << "bit 0 next";
  EXPECT_NE(ProgramColour(0), px[y * w + x0 - side - 4]) << "no third square";
  GuiSaveScreenshot(main, "status-line");

  GetXrayPollState().lastStatus = -2;
  px = RepaintedPixels(status, &size);
  int red = 0;
  for (int x = w / 3; x < 2 * w / 3; x++)
    for (int yy = 0; yy < h; yy++) red += px[yy * w + x] == ProgramColour(12);
  EXPECT_GT(red, 10) << "the notice in colour 12";
  GuiSaveScreenshot(status, "status-line-notice");
  GetXrayPollState().lastStatus = -1;
  /* as the main window's timer repaints it: background first */
  RedrawWindow(status, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  px = RepaintedPixels(status, &size);
  red = 0;
  for (COLORREF c : px) red += c == ProgramColour(12);
  EXPECT_EQ(0, red) << "no notice once the image is ready";
}

namespace {
std::vector<std::pair<HWND, UINT>> g_received;
LRESULT CALLBACK Recorder(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_USER + 7) g_received.push_back({w, msg});
  return DefWindowProcA(w, msg, wp, lp);
}
}  // namespace

TEST(BroadcastToMainPanes, EachPaneThatExistsInOrder)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Recorder;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "TestPaneRecorder";
  RegisterClassA(&wc);
  HWND obs = CreateWindowA("TestPaneRecorder", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  HWND chart = CreateWindowA("TestPaneRecorder", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  AppHandlesT *app = GetAppHandles();
  app->hPanes[APP_PANE_OBSERV] = obs;
  app->hPanes[APP_PANE_HISTO] = NULL;
  app->hPanes[APP_PANE_SCHEMA] = chart;
  g_received.clear();
  BroadcastToMainPanes(WM_USER + 7, 1, 2);
  ASSERT_EQ(2u, g_received.size());
  EXPECT_EQ(obs, g_received[0].first);
  EXPECT_EQ(chart, g_received[1].first);
  app->hPanes[APP_PANE_OBSERV] = app->hPanes[APP_PANE_SCHEMA] = NULL;
  DestroyWindow(obs);
  DestroyWindow(chart);
}
