/* The imaging module's services that the tooth chart reaches (through the
 * functions installed by InstallImagingInChart): the counts and the zone
 * windows in RadioDentWindows.cpp; the import and the panoramic strip have
 * temporary bodies in ChartRadioPending.cpp. */
#ifndef IMAGING_STORE_CHARTRADIO_H
#define IMAGING_STORE_CHARTRADIO_H

#include <windows.h>
#include <stdint.h>

/* Draws the image counts of every tooth zone on the chart. */
void DrawChartRadioCounts(HDC dc);
/* The zones with an open image window: their mask, and their tooth
 * numbers into `texte` when given (RadioLists.h). */
uint32_t GetRadioDentsMask(char *texte);
/* Imports one image file for the current patient. */
int ImportRadioFile(const char *fichier);
/* Opens or activates the image window of a tooth zone. */
void ShowRadioDentWindow(int q, int t, int reserve);
/* Panoramic image n: opened in the workspace / painted into a window. */
int OpenPanoImage(int index);
int PaintPanoImage(HWND w, HDC dc, int index);

/* Installs the functions above in the chart (start-up). */
void InstallImagingInChart(void);

#endif
