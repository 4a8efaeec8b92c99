/* The quotes' process-wide state (see DevisEtat.h). */
#include "C/quotes/DevisEtat.h"

#include <string.h>

#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"

static EtatDevis g_etat = {NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, {0, 0, 3, 0}, {0}, {0}, 0, 0, 0};

EtatDevis *GetEtatDevis(void) { return &g_etat; }

void ResetEtatDevis(void)
{
  FreeDevisSchema();
  CloseDevisFiles();
  memset(&g_etat, 0, sizeof g_etat);
  g_etat.params.rembMut = 3;
}
