/* Temporary bodies of the quote on the chart: not built yet. */
#include "C/quotes/DevisSchema.h"

#include "C/frame/Pending.h"

void DessineDevisDent(HDC, int, int, int proposition, int) { TALVO_PENDING("DessineDevisDent"); }
int GetLigneDevisSchema(int, int, int index, LigneHisto *) { return TALVO_PENDING_ARG("GetLigneDevisSchema", index); }
