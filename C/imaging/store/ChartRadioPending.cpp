/* Temporary bodies of the imaging services the chart reaches: not built yet. */
#include "C/imaging/store/ChartRadio.h"

#include "C/frame/Pending.h"

void DrawChartRadioCounts(HDC) { TALVO_PENDING("DrawChartRadioCounts"); }
void GetRadioDentsMask(char *texte)
{
  TALVO_PENDING("GetRadioDentsMask");
  if (texte) texte[0] = 0;
}
int ImportRadioFile(const char *) { return TALVO_PENDING("ImportRadioFile"); }
void ShowRadioDentWindow(int, int, int) { TALVO_PENDING("ShowRadioDentWindow"); }
int OpenPanoImage(int index) { return TALVO_PENDING_ARG("OpenPanoImage", index); }
int PaintPanoImage(HWND, HDC, int index) { return TALVO_PENDING_ARG("PaintPanoImage", index); }
