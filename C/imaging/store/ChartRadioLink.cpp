/* The imaging module's functions handed to the tooth chart. */
#include "C/chart/ChartImagingLink.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "C/imaging/store/ChartRadio.h"

void InstallImagingInChart(void)
{
  static const ChartImagingLink fns = {DrawChartRadioCounts, GetRadioDentsMask, ImportRadioFile, ShowRadioDentWindow,
                                       OpenPanoImage,        PaintPanoImage,    ViewerRadioOpenPanel, ViewerIsRadioSchemaOpen};
  SetChartImagingLink(&fns);
}
