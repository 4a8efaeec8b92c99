/* The chart window's state in one place, and what the chart asks of the
 * layers above it (installed by the shell). */
#include <string.h>

#include "C/chart/BoucheMain.h"
#include "C/chart/ChartLater.h"

namespace {
EtatBoucheMain g_bouche;
BoucheMainLink g_lien;
}  // namespace

EtatBoucheMain *GetEtatBoucheMain(void) { return &g_bouche; }

void ResetEtatBoucheMainPourTests(void) { memset(&g_bouche, 0, sizeof g_bouche); }

void SetBoucheOuverteParMain(int on) { g_bouche.ouverteParMain = on; }

int IsDessinEnEdition(void) { return g_bouche.dessinEnCours; }

void SetBoucheMainLink(const BoucheMainLink *link)
{
  if (link) g_lien = *link;
  else memset(&g_lien, 0, sizeof g_lien);
}

const BoucheMainLink *GetBoucheMainLink(void) { return &g_lien; }
