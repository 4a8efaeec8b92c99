/* The imaging module's window classes and its windows during the imaging
 * view: registration, destruction, and disabling them around modal work. */
#ifndef IMAGING_VIEWER_RADIOWINDOWS_H
#define IMAGING_VIEWER_RADIOWINDOWS_H

#include "C/imaging/viewer/RadioModule.h"

#include <windows.h>

enum { RADIO_CLASS_COUNT = 6, RADIO_CLASS_EXTRA = 30, RADIO_DISABLED_PROP = 2764 };

/* 1 registers the six classes (1; 0 when one fails, those before it
 * unregistered again); 0 unregisters them (1). */
int RegisterRadioClasses(int flag);
/* Destroys every window of the imaging view, clearing its field; 1. */
int CloseRadioWindows(void);
/* 1 disables `window` and its children and marks it; 0 re-enables it only
 * when so marked. 0 when the window does not exist, else 1. */
int DisableRadioWindow(HWND window, int flag);

/* Window procedures of the classes. */
LRESULT CALLBACK RadioDentWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK RadioPaneWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ReliefWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToneGradientWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StatusFixTileWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK SchemaPickerProc(HWND, UINT, WPARAM, LPARAM);

/* The chart pane's button of the imaging view. */
enum { RADIO_CHART_BUTTON_VIEW = 104 };

/* The image count of the chart pane: "{count} {suffix}", empty for 0. */
void FormatRadioCountText(int count, const char *suffix, char *out, int size);

/* The imaging panel (dialog 759). */
INT_PTR CALLBACK RadioPanelDlgProc(HWND, UINT, WPARAM, LPARAM);
/* The X-ray list window (753), the X-ray gallery (749), the fixed status
 * display (757) and the image tools bar (773). */
INT_PTR CALLBACK RadioListDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK RadiototaliteDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK StatusFixDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK RadioToolsBarDlgProc(HWND, UINT, WPARAM, LPARAM);
/* The X-ray list window shown (1) or destroyed (0) over the host, the
 * panel's check box 510 set to match; 1 when it exists afterwards.
 * (RadioCreators.cpp) */
int ShowRadioListWindow(int show);

/* The radiological status window: shown (1) or destroyed (0). */
int ShowStatusWindow(int show, HWND parent);

#endif
