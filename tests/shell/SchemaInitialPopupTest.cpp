/* The patient form's initial-chart popup with the tooth chart the program
 * links to it: its place over the form, the marks its clicks toggle on the
 * chart, what closes it and where the focus goes then. Screenshot
 * `fiche-schema-initial`. */
#include <gtest/gtest.h>
#include <windows.h>

#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Qschm.h"
#include "C/patientfile/FicheModules.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

class SchemaInitialPopupTest : public FicheTest {
protected:
  void SetUp() override
  {
    FicheTest::SetUp();
    ResetEtatSchemaPourTests();
    lien_.setDentLactee = SetDentLactee;
    lien_.setDentAbsente = SetDentAbsente;
    lien_.dessineSchemaInitial = DessineSchemaInitial;
    lien_.surligneDent = SurligneDent;
    lien_.isDentAbsente = IsDentAbsente;
    lien_.getDecalageDentLactee = GetDecalageDentLactee;
    lien_.effaceDentLactee = EffaceDentLactee;
    SetFicheModulesLink(&lien_);
    WNDCLASSA wc = {};
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SchemaPopup_WndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "FSCH";
    RegisterClassA(&wc);
    SetWindowPos(host_, NULL, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    /* a child of 6-12 years: the deciduous teeth 1-5 of each quadrant */
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 5; t++) SetDentLactee(q, t);
  }
  void TearDown() override
  {
    HWND p = GetFicheState()->schemaPopup;
    if (p && IsWindow(p)) DestroyWindow(p);
    SetFicheModulesLink(NULL);
    ResetEtatSchemaPourTests();
    FicheTest::TearDown();
  }
  HWND Ouvre(void)
  {
    HWND p = CreeSchemaInitialPopup();
    EXPECT_TRUE(p != NULL);
    GuiPump(20);
    return p;
  }
  /* A click as the mouse gives it to the captured popup, at a client point. */
  void Clic(HWND p, POINT at, bool gauche)
  {
    UINT down = gauche ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, up = gauche ? WM_LBUTTONUP : WM_RBUTTONUP;
    SendMessageA(p, down, gauche ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(at.x, at.y));
    if (IsWindow(p)) SendMessageA(p, up, 0, MAKELPARAM(at.x, at.y));
    GuiPump(5);
  }
  /* The client point at the middle of a tooth's box, as the library lays
   * the chart out in the popup. */
  static POINT SurDent(HWND p, int q, int t)
  {
    RECT boite;
    if (!QschmBoite(0, q, t, &boite)) return POINT{-1, -1};
    return Logique(p, (boite.left + boite.right) / 2, (boite.top + boite.bottom) / 2);
  }
  /* The client point of a point of the library's layout. */
  static POINT Logique(HWND p, int x, int y)
  {
    RECT client;
    GetClientRect(p, &client);
    HDC dc = GetDC(p);
    const int sauve = SaveDC(dc);
    QschmMapping(dc, &client, 0);
    POINT c = {x, y};
    LPtoDP(dc, &c, 1);
    RestoreDC(dc, sauve);
    ReleaseDC(p, dc);
    return c;
  }
  FicheModulesLink lien_ = {};
};

/* As wide as the form, its bottom on the form's, as high as the chart's
 * proportions give; above the form, with the mouse; one popup at a time. */
TEST_F(SchemaInitialPopupTest, CoversTheBottomOfTheFormWithTheChartsProportions)
{
  HWND p = Ouvre();
  ASSERT_TRUE(p != NULL);
  EXPECT_EQ(p, GetFicheState()->schemaPopup);
  RECT f, r, e;
  GetWindowRect(form_, &f);
  GetWindowRect(p, &r);
  ASSERT_EQ(1, QschmEtendue(0, &e));
  EXPECT_EQ(f.left, r.left);
  EXPECT_EQ(f.right, r.right);
  EXPECT_EQ(f.bottom, r.bottom);
  EXPECT_EQ((f.right - f.left) * (e.bottom - e.top) / (e.right - e.left), r.bottom - r.top);
  EXPECT_TRUE(IsWindowVisible(p));
  EXPECT_EQ(GetAncestor(form_, GA_ROOT), GetWindow(p, GW_OWNER));
  EXPECT_EQ(p, GetCapture());
  EXPECT_EQ(p, CreeSchemaInitialPopup());
  /* what the user sees at the popup's centre is the popup's own painting */
  POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  EXPECT_EQ(p, WindowFromPoint(centre));
  GuiSaveScreenshot(host_, "fiche-schema-initial");
}

/* Left clicks toggle a tooth's deciduous mark, right clicks its absent mark;
 * the highlight is gone after each; a click between teeth changes nothing. */
TEST_F(SchemaInitialPopupTest, ClicksToggleTheMarksOfTheToothUnderThem)
{
  HWND p = Ouvre();
  ASSERT_TRUE(p != NULL);
  struct Cas {
    int q, t;
    bool gauche;
    int lactee, absente;
  } cas[] = {
      {0, 2, true, 0, 0},   /* deciduous 53 taken off */
      {0, 2, true, 40, 0},  /* and put back */
      {2, 7, false, 0, 1},  /* 38 absent */
      {2, 7, false, 0, 0},  /* and present again */
      {3, 6, true, 0, 0},   /* a molar cannot be deciduous */
  };
  for (const Cas &c : cas) {
    POINT at = SurDent(p, c.q, c.t);
    ASSERT_EQ(1, QschmPoint(0, p, c.q, c.t, at.x, at.y)) << c.q << c.t;
    Clic(p, at, c.gauche);
    ASSERT_TRUE(IsWindow(p));
    EXPECT_EQ(c.lactee, GetDecalageDentLactee(c.q, c.t)) << c.q << c.t;
    EXPECT_EQ(c.absente, IsDentAbsente(c.q, c.t)) << c.q << c.t;
    EXPECT_EQ(0, GetEtatSchema()->SurlignageDent[c.q][c.t]);
  }
  EXPECT_EQ(40, GetDecalageDentLactee(1, 0));
  /* the band of the tooth numbers, between the arches */
  Clic(p, Logique(p, QSCHM_LARGEUR / 2 + 50, QSCHM_HAUTEUR_SIMPLE / 2), false);
  EXPECT_TRUE(IsWindow(p));
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) EXPECT_EQ(0, IsDentAbsente(q, t));
}

/* A click outside or a key closes it: capture released, handle cleared,
 * the focus on the registration number of the form. */
TEST_F(SchemaInitialPopupTest, AClickOutsideOrAKeyClosesIt)
{
  /* the popup serves a creation, where the form's fields are open */
  EnableWindow(GetDlgItem(form_, IDC_FICHE_NUMSS), TRUE);
  for (int maniere = 0; maniere < 2; maniere++) {
    HWND p = Ouvre();
    ASSERT_TRUE(p != NULL);
    if (maniere == 0) {
      RECT c;
      GetClientRect(p, &c);
      Clic(p, POINT{c.right / 2, -5}, true);
    } else {
      SendMessageA(p, WM_KEYDOWN, VK_ESCAPE, 0);
      GuiPump(5);
    }
    EXPECT_FALSE(IsWindow(p)) << maniere;
    EXPECT_TRUE(GetFicheState()->schemaPopup == NULL);
    EXPECT_TRUE(GetCapture() == NULL);
    EXPECT_EQ(GetDlgItem(form_, IDC_FICHE_NUMSS), GetFocus()) << maniere;
  }
  EXPECT_EQ(40, GetDecalageDentLactee(0, 0));
}

/* Button 115 of the contact page opens it and records the request. */
TEST_F(SchemaInitialPopupTest, TheContactPagesButtonOpensIt)
{
  SendMessageA(Page(IDC_FICHE_PAGE_CONTACT), WM_COMMAND, IDC_CONTACT_SCHEMA, 0);
  GuiPump(5);
  HWND p = GetFicheState()->schemaPopup;
  EXPECT_TRUE(p && IsWindowVisible(p));
  EXPECT_EQ(1, GetFicheState()->edition.schemaInitialDemande);
}

}  // namespace
