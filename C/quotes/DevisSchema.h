/* The quote shown on the tooth chart (list mode 110): what the chart's
 * painting calls. Temporary bodies in DevisSchemaPending.cpp. */
#ifndef QUOTES_DEVISSCHEMA_H
#define QUOTES_DEVISSCHEMA_H

#include <windows.h>

#include "C/care/LigneHisto.h"

/* Draws the lines of proposition `proposition` on tooth (q, t), highlighted or not. */
void DessineDevisDent(HDC dc, int q, int t, int proposition, int surlignage);
/* Line `index` of the quote lines on tooth (q, t), as a history line; 1 when read. */
int GetLigneDevisSchema(int q, int t, int index, LigneHisto *out);

#endif
