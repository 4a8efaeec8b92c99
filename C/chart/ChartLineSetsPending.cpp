/* Temporary bodies of the chart's line sets: not built yet. Without the
 * chart state there are no lines, and rebuilding them fails. */
#include "C/chart/ChartServices.h"

#include "C/frame/Pending.h"

int ChargeBufferHistoSchema(void) { return TALVO_PENDING("ChargeBufferHistoSchema"); }
int NbLignesHistoSchema(int ensemble) { return TALVO_PENDING_ARG("NbLignesHistoSchema", ensemble); }
int LitLigneHistoSchema(int ensemble, int, LigneHisto *) { return TALVO_PENDING_ARG("LitLigneHistoSchema", ensemble); }
