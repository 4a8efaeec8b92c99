/* What the tests of the windows around the chart set up: the chart
 * fixture's patient with lines on 16 (two performed, one initial, one
 * planned), on 52 (deciduous) and one on no single tooth, the stock module
 * present (its buttons stay), the chart window opened by Ouvre() and
 * everything closed after. */
#ifndef TESTS_CHART_FENETRESAUTOURFIXTURE_H
#define TESTS_CHART_FENETRESAUTOURFIXTURE_H

#include <string.h>

#include <vector>

#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/OptionalModules.h"
#include "tests/chart/ChartFixture.h"
#include "tests/chart/FenetreSchemaFixture.h"
#include "tests/support/GuiHarness.h"

/* The stock module present: the test program stands for it. */
inline HMODULE ChargeStockPourTests(const char *fichier)
{
  return _stricmp(fichier, GetOptionalModuleSpec(MODULE_STOCK)->file) == 0 ? GetModuleHandleA(NULL) : NULL;
}

class FenetresAutourTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    ASSERT_EQ(1, PrepareFenetreSchema());
    ResetOptionalModulesState();
    GetOptionalModulesState()->loader = ChargeStockPourTests;
    auto L = [](int32_t num, std::vector<int> zones, char type = 'D') {
      soinW s = ChartTest::Ligne(JOUR, num, zones, type);
      s.marqueObs = 'N';
      return s;
    };
    Stocke(L(1, {16}));
    Stocke(L(2, {16}));
    Stocke(L(3, {52}));          /* deciduous: (0, 1) */
    Stocke(L(4, {16}, 'i'));     /* initial schema */
    Stocke(L(5, {16}, '*'));     /* plan */
    Stocke(L(6, {16, 17}));      /* two zones: on no single tooth */
  }
  void TearDown() override
  {
    SetActionsHistoDent(NULL);
    SetChartImagingLink(NULL);
    InitBoucheMain(0);
    OuvreFermeFenetreHisto(0);
    GuiPump();
    ResetEtatFenetreHisto();
    ResetEtatBoucheMainPourTests();
    ResetOptionalModulesState();
    ChartTest::TearDown();
  }
  static HWND Ouvre(void)
  {
    EXPECT_EQ(1, InitBoucheMain(1));
    GuiPump();
    return GetChartWindow();
  }
};

#endif
