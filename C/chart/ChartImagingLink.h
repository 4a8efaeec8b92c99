/* What the chart asks of the imaging module, which lies above it: the
 * imaging module installs its functions at start-up (InstallImagingInChart,
 * C/imaging/store/ChartRadio.h). Until then, and in the tests, every entry
 * is null and the chart does without. */
#ifndef CHART_CHARTIMAGINGLINK_H
#define CHART_CHARTIMAGINGLINK_H

#include <windows.h>
#include <stdint.h>

struct ChartImagingLink {
  void (*drawChartRadioCounts)(HDC dc);
  uint32_t (*getRadioDentsMask)(char *texte);           /* 1024 bytes or null; the zones' mask */
  int (*importRadioFile)(const char *fichier);
  void (*showRadioDentWindow)(int q, int t, int reserve);
  int (*openPanoImage)(int index);
  int (*paintPanoImage)(HWND w, HDC dc, int index);
  int (*radioOpenPanel)(HWND w);
  int (*isRadioSchemaOpen)(void);
};

void SetChartImagingLink(const ChartImagingLink *fns);
const ChartImagingLink *GetChartImagingLink(void);
/* Shorthand: the chart's X-ray pane is open. */
int RadioSchemaOuvert(void);

#endif
