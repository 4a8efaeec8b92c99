/* The last request for prior agreement among the performed care. */
#include "C/care/ReglesFacturation.h"

#include <string.h>

#include "C/chart/ChartServices.h"

int32_t GetDateDerniereDemEntente(void)
{
  if (!ChargeBufferHistoSchema()) return 0;
  int32_t date = 0;
  const int n = NbLignesHistoSchema(LIGNES_REALISEES);
  LigneHisto l;
  for (int i = 0; i < n; i++) {
    if (!LitLigneHistoSchema(LIGNES_REALISEES, i, &l)) continue;
    if (l.soin.flags & 0x80) continue;
    // Each match replaces the one before, so the answer follows the order of the list, not the
    // greatest date. The comparison is case-sensitive: "DEM" is not counted.
    if (l.soin.type == 'F' && !memcmp(l.soin.libelle, "Dem", 3)) date = l.soin.date;
  }
  return date;
}
