/* The full-screen view of a schema: the popup "ZoomQ" over the screen in
 * the mode of child 120 (command 111) or 121 (125), ended by a key press
 * and by a button release, its class gone after; twice in a row
 * (screenshot <bin>/screenshots/zoom-schema.bmp). */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "res/ChartIds.h"
#include "tests/chart/FenetresAutourFixture.h"

namespace {

class ZoomSchemaTest : public FenetresAutourTest {};

struct Vu {
  int mode = 0;
  RECT rect = {};
  int visible = 0, dessus = 0;
  UINT fin = WM_KEYDOWN;
  const char *capture = NULL;
};
Vu g_vu;

void CALLBACK PendantVue(HWND, UINT, UINT_PTR id, DWORD)
{
  KillTimer(NULL, id);
  HWND z = FindWindowA("ZoomQ", NULL);
  if (!z) return;
  g_vu.mode = GetModeListeSchema(z);
  GetWindowRect(z, &g_vu.rect);
  g_vu.visible = IsWindowVisible(z);
  g_vu.dessus = (GetWindowLongA(z, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (g_vu.capture) GuiSaveScreenshot(z, g_vu.capture);
  PostMessageA(z, g_vu.fin, g_vu.fin == WM_KEYDOWN ? VK_ESCAPE : 0, MAKELPARAM(10, 10));
}

}  // namespace

TEST_F(ZoomSchemaTest, ShowsTheSchemaUntilAKeyOrARelease)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  ASSERT_EQ(1, GuiClick(chart, IDC_BOUCHE_ONGLET_PLAN));
  GuiPump();
  const struct {
    int commande;
    UINT fin;
    int mode;
  } cas[] = {{IDC_BOUCHE_ZOOM1, WM_KEYDOWN, SCHEMA_MODE_PLAN},
             {IDC_BOUCHE_ZOOM1, WM_LBUTTONUP, SCHEMA_MODE_PLAN},
             {IDC_BOUCHE_ZOOM2, WM_RBUTTONUP, GetModeListeSchema(GetSchemaDouble())}};
  for (const auto &c : cas) {
    g_vu = Vu();
    g_vu.fin = c.fin;
    g_vu.capture = &c == cas ? "zoom-schema" : NULL;
    SetTimer(NULL, 0, 200, PendantVue);
    AfficheZoomSchema(c.commande);
    EXPECT_EQ(c.mode, g_vu.mode) << &c - cas;
    EXPECT_TRUE(g_vu.visible) << &c - cas;
    EXPECT_TRUE(g_vu.dessus) << &c - cas;
    EXPECT_GE(g_vu.rect.right - g_vu.rect.left, GetSystemMetrics(SM_CXSCREEN) - 16) << &c - cas;
    EXPECT_EQ(NULL, FindWindowA("ZoomQ", NULL)) << &c - cas;
    WNDCLASSA wc;
    EXPECT_FALSE(GetClassInfoA(GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL), "ZoomQ", &wc))
        << &c - cas;
  }
}
