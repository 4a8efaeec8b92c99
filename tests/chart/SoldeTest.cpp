/* The chart's balance window (template 158): opened and closed by the
 * chart's 123, its rectangle kept as "Solde", box 107 offered or removed
 * as the controls library says, the totals shown, the size bound by the
 * tally's last text (screenshot <bin>/screenshots/solde-158.bmp). */
#include <gtest/gtest.h>

#include <string>

#include "C/chart/ChartLater.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "tests/chart/FenetresAutourFixture.h"

namespace {

class SoldeTest : public FenetresAutourTest {
protected:
  void TearDown() override
  {
    Qctrl_SetAffichageEuro(-1);
    FenetresAutourTest::TearDown();
  }
};

}  // namespace

TEST_F(SoldeTest, OpensFromTheChartKeepsItsPlaceAndShowsTheTotals)
{
  soinW s = Ligne(JOUR, 9, {26});
  s.montantS = 4000;
  s.colonne = 'S';
  Stocke(s);
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  for (int offert : {1, 0}) {
    Qctrl_SetAffichageEuro(offert);
    ASSERT_EQ(1, GuiClick(chart, IDC_BOUCHE_SOLDE));
    GuiPump();
    HWND w = GetFenetreSoldeSchema();
    ASSERT_TRUE(w != NULL) << offert;
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(offert, GetDlgItem(w, IDC_HISTO_EUROS) != NULL) << offert;
    if (offert) {
      EXPECT_EQ(Zeruda_ConversionEuro() != 0, GuiIsChecked(w, IDC_HISTO_EUROS) != 0);
      EXPECT_NE(std::string::npos, GuiText(w, IDC_HISTO_TOTAL_PREMIER).find(GuiIsChecked(w, IDC_HISTO_EUROS) ? "6,10" : "40,00"))
          << GuiText(w, IDC_HISTO_TOTAL_PREMIER);
      /* the other currency, and back */
      const std::string avant = GuiText(w, IDC_HISTO_TOTAL_PREMIER);
      GuiClick(w, IDC_HISTO_EUROS);
      GuiPump();
      EXPECT_NE(avant, GuiText(w, IDC_HISTO_TOTAL_PREMIER));
      GuiClick(w, IDC_HISTO_EUROS);
      GuiPump();
      EXPECT_EQ(avant, GuiText(w, IDC_HISTO_TOTAL_PREMIER));
      EXPECT_NE("", GuiSaveScreenshot(w, "solde-158"));
      SetWindowPos(w, NULL, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    /* never wider nor taller than the tally's last text */
    MINMAXINFO mm = {};
    mm.ptMaxTrackSize.x = mm.ptMaxTrackSize.y = 5000;
    SendMessageA(w, WM_GETMINMAXINFO, 0, (LPARAM)&mm);
    RECT f, coin;
    GetWindowRect(w, &f);
    GetWindowRect(GetDlgItem(w, IDC_HISTO_DECOMPTE_DERNIER), &coin);
    EXPECT_EQ(coin.right - f.left + GetSystemMetrics(SM_CXSIZEFRAME), mm.ptMaxTrackSize.x);
    EXPECT_EQ(coin.bottom - f.top + GetSystemMetrics(SM_CYSIZEFRAME), mm.ptMaxTrackSize.y);
    RECT avant;
    GetWindowRect(w, &avant);
    ASSERT_EQ(1, GuiClick(w, IDCANCEL));
    GuiPump();
    EXPECT_EQ(NULL, GetFenetreSoldeSchema());
    EXPECT_FALSE(IsDlgButtonChecked(chart, IDC_BOUCHE_SOLDE)) << "closing unchecks 123";
    if (offert) {
      /* opened again where it was */
      ASSERT_EQ(1, GuiClick(chart, IDC_BOUCHE_SOLDE));
      GuiPump();
      RECT apres;
      GetWindowRect(GetFenetreSoldeSchema(), &apres);
      EXPECT_EQ(70, apres.left);
      EXPECT_EQ(90, apres.top);
      EXPECT_EQ(avant.right - avant.left, apres.right - apres.left);
      ASSERT_EQ(1, GuiClick(chart, IDC_BOUCHE_SOLDE));
      GuiPump();
      EXPECT_EQ(NULL, GetFenetreSoldeSchema()) << "123 unchecked closes it";
    }
  }
}
