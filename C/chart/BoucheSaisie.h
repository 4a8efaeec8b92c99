/* The act-entry pane (template 360), as far as the chart window calls it:
 * the chart creates it hidden with this procedure and creation parameter
 * 256, shows and hides it, refills its act list and asks its edit mode. The
 * pane records its own window (GetFenetreSaisieActe, ChartLater.h) while it
 * exists. */
#ifndef CHART_BOUCHESAISIE_H
#define CHART_BOUCHESAISIE_H

#include <windows.h>
#include <stdint.h>

INT_PTR CALLBACK BoucheSaisie_DlgProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
/* Reads the filters from the pane and refills list 517 for the family
 * *famille; answers the finger cursor, which it also makes the chart's. */
HCURSOR RafraichitListeActes(HWND pane, int16_t *famille);
/* The pane's edit mode (ModeEditionActe): 0 none, 9 modify, 12 create, 510 one-off act. */
int16_t GetModeEditionActe(void);

#endif
