/* What a test of the tooth-chart window sets up before opening it: one act
 * family (the act-entry pane would otherwise ask for one), the chart
 * window's and the care history's state as at start, no link to the layers
 * above, the tooth colours of the options. */
#ifndef TESTS_CHART_FENETRESCHEMAFIXTURE_H
#define TESTS_CHART_FENETRESCHEMAFIXTURE_H

#include <windows.h>

#include "C/acts/Familles.h"
#include "C/care/FenetreHisto.h"
#include "C/chart/BoucheMain.h"
#include "C/frame/FrameState.h"

/* The family's number (1 on an empty table). */
inline int PrepareFenetreSchema(void)
{
  const int famille = AjouteFamille("Soins", 1, 1);
  ResetEtatBoucheMainPourTests();
  ResetEtatFenetreHisto();
  SetBoucheMainLink(NULL);
  GetFrameState()->options.clrDent = RGB(255, 255, 210);
  GetFrameState()->options.clrLact = RGB(255, 255, 255);
  return famille;
}

#endif
