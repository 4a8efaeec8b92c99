/* The imaging functions installed in the chart. */
#include "C/chart/ChartImagingLink.h"

static ChartImagingFns g_fns;

void SetChartImagingFns(const ChartImagingFns *fns) { g_fns = fns ? *fns : ChartImagingFns{}; }
const ChartImagingFns *GetChartImagingFns(void) { return &g_fns; }
int RadioSchemaOuvert(void) { return g_fns.isRadioSchemaOpen ? g_fns.isRadioSchemaOpen() : 0; }
