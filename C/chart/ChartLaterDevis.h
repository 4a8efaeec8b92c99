/* Later chart parts that the quotes call: the bridge-conditions question
 * of the tooth windows and the act drawing-style dialog (template 127).
 * Temporary bodies in ChartLaterDevisPending.cpp. */
#ifndef CHART_CHARTLATERDEVIS_H
#define CHART_CHARTLATERDEVIS_H

#include <windows.h>

/* Asks the bridge conditions of a bridge element: 1 yes, 0 no. */
int DemandeConditionsBridge(HWND owner);
/* The drawing-style dialog 127, run modally with the tooth (FDI) as
 * parameter after the caller has put the line's style into NactePara. */
INT_PTR CALLBACK StyleActe_Dialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

#endif
