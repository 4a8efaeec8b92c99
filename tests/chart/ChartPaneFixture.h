/* Fixture of the tests on the real chart window with its act-entry pane:
 * the act-entry fixture (SaisieFixture.h), the bitmap library loaded, the
 * chart's, the history window's and the pane's states cleared, no link to
 * the main window, and the pane's catalogue (PoseCataloguePane). After each
 * test the chart is closed, those states cleared again, the allowed-tooth
 * marks erased and the bitmap library freed. A derived fixture adds its own
 * steps in AvantCatalogue and ApresFermeture. */
#ifndef TESTS_CHART_CHARTPANEFIXTURE_H
#define TESTS_CHART_CHARTPANEFIXTURE_H

#include <windows.h>

#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/chart/BoucheSaisie.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Qschm.h"
#include "tests/chart/SaisieFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

class ChartPaneTest : public SaisieTest {
protected:
  void SetUp() override
  {
    SaisieTest::SetUp();
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    ResetEtatBoucheMainPourTests();
    ResetEtatFenetreHisto();
    ResetEtatSaisieActe();
    SetBoucheMainLink(NULL);
    AvantCatalogue();
    PoseCataloguePane(&permises_);
  }
  void TearDown() override
  {
    InitBoucheMain(0);
    GuiPump();
    ResetEtatSaisieActe();
    ResetEtatBoucheMainPourTests();
    QschmEffacePermises(NULL);
    ApresFermeture();
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    SaisieTest::TearDown();
  }
  /* A derived fixture's set-up before the catalogue is written. */
  virtual void AvantCatalogue(void) {}
  /* A derived fixture's tear-down once the chart is closed, before the
   * bitmap library is freed. */
  virtual void ApresFermeture(void) {}

  HMODULE bmp_ = NULL;
  PermisesFn permises_ = NULL;
};

#endif
