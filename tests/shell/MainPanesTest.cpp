/* The main panes on real windows: the highest one in the z-order answers
 * and gets the focus; other windows and the main window are passed over. */
#include <gtest/gtest.h>

#include "C/frame/AppHandles.h"
#include "C/shell/MainServices.h"

namespace {

class MainPanesTest : public ::testing::Test {
 protected:
  HWND main = NULL, histo = NULL, schema = NULL, observ = NULL, other = NULL;
  HINSTANCE savedRes = NULL;

  HWND Window(const char *title)
  {
    return CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
  }
  void SetUp() override
  {
    savedRes = GetAppHandles()->hResInst;
    ResetAppHandles();
    GetAppHandles()->hResInst = savedRes;
    main = Window("main");
    histo = Window("histo");
    schema = Window("schema");
    observ = Window("observ");
    other = Window("other");
    GetAppHandles()->hMainWnd = main;
  }
  void TearDown() override
  {
    for (HWND w : {main, histo, schema, observ, other}) DestroyWindow(w);
    ResetAppHandles();
    GetAppHandles()->hResInst = savedRes;
  }
  /* The windows stacked from the top in this order. */
  void Stack(std::initializer_list<HWND> order)
  {
    HWND after = HWND_TOP;
    for (HWND w : order) {
      SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      after = w;
    }
  }
};

TEST_F(MainPanesTest, HighestPaneAnswersAndGetsTheFocus)
{
  AppHandlesT *app = GetAppHandles();
  app->hPanes[APP_PANE_HISTO] = histo;
  app->hPanes[APP_PANE_SCHEMA] = schema;
  app->hPanes[APP_PANE_OBSERV] = observ;
  const struct {
    std::initializer_list<HWND> order;
    HWND expected;
  } cases[] = {
      {{other, schema, histo, observ, main}, schema},
      {{observ, other, histo, schema, main}, observ},
      {{other, histo, schema, main, observ}, histo},
  };
  for (const auto &c : cases) {
    Stack(c.order);
    EXPECT_EQ(c.expected, GetActiveMainPane());
    SetFocus(other);
    FocusPremierPanneau();
    EXPECT_EQ(c.expected, GetFocus());
  }
}

TEST_F(MainPanesTest, WithoutPanesTheMainWindow)
{
  Stack({other, main});
  EXPECT_EQ(GetLastActivePopup(main), GetActiveMainPane());
  SetFocus(other);
  FocusPremierPanneau();
  EXPECT_EQ(main, GetFocus());
  /* A pane below the main window: the walk up stops under the main window
   * and finds it there. */
  GetAppHandles()->hPanes[APP_PANE_HISTO] = histo;
  Stack({other, main, histo});
  SetFocus(other);
  FocusPremierPanneau();
  EXPECT_EQ(histo, GetFocus());
}

}  // namespace
