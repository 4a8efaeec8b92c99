/* The quotes' process-wide state (see DevisEtat.h). */
#include "C/quotes/DevisEtat.h"

#include <string.h>

#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"

// Holds the one state block and its starting values. A reset frees the chart state and closes the
// files before the assignment overwrites their pointers.
static EtatDevis EtatInitial(void)
{
  EtatDevis e;
  memset(&e, 0, sizeof e);
  e.params.rembMut = 3;
  e.indexGlisse = -1;
  return e;
}

static EtatDevis g_etat = EtatInitial();

EtatDevis *GetEtatDevis(void) { return &g_etat; }

void ResetEtatDevis(void)
{
  FreeDevisSchema();
  CloseDevisFiles();
  g_etat = EtatInitial();
}
