/* The imaging functions installed in the chart. */
#include "C/chart/ChartImagingLink.h"

static ChartImagingLink g_fns;

void SetChartImagingLink(const ChartImagingLink *fns) { g_fns = fns ? *fns : ChartImagingLink{}; }
const ChartImagingLink *GetChartImagingLink(void) { return &g_fns; }
int RadioSchemaOuvert(void) { return g_fns.isRadioSchemaOpen ? g_fns.isRadioSchemaOpen() : 0; }
