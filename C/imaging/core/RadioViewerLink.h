/* What the image store reaches of the viewer above it: the workspace and
 * the imaging view's windows, the panes that show a record, the modal
 * bracket of the view's windows. The viewer installs its functions when the
 * module starts (RadioModuleInit, RadioViewerLink of the viewer); until then,
 * and for any entry left null, each call does nothing and answers 0 (null). */
#ifndef IMAGING_CORE_RADIOVIEWERLINK_H
#define IMAGING_CORE_RADIOVIEWERLINK_H

#include <windows.h>

struct RadioViewerFns {
  /* the windows of the view (creators: flag 1 creates, 0 destroys) */
  HWND (*showRadioWorkspace)(int flag, HWND parent, LPARAM parameter);
  HWND (*showRadiototaliteWindow)(int flag, HWND parent);
  HWND (*showStatusFixWindow)(int flag, HWND parent);
  int (*showStatusWindow)(int show, HWND parent);
  HWND (*createRadioDentWindow)(int flag, HWND parent, int quadrant, int position);
  HWND (*createImageDentWindow)(int flag, HWND parent, int quadrant, int position);
  int (*showDentSchemaPopup)(HWND dialog);
  /* the imaging view */
  int (*radioOpenPanel)(HWND window);
  int (*isRadioSchemaOpen)(void);
  int (*radioDisableWindows)(int flag);
  /* the workspace */
  void (*radioSetFocus)(void);
  int (*saveWorkspacePos)(void);
  int (*restoreRadioWindowPos)(HWND window, int mode, BOOL landscape, BOOL panoramic);
  int (*invalidateImageWindow)(HWND pane);
  int (*removeFromPanoList)(HGLOBAL records, int index);
  /* the panes */
  int (*getCurrentRadio)(HGLOBAL *records, int *index);
  int (*detachRadioFromPanes)(HGLOBAL records, int index);
  HWND (*findComparePane)(HWND dialog, HGLOBAL records, int index);
  int (*updatePaneRadioIndex)(HGLOBAL records, int oldIndex, int newIndex);
  /* drawing: thumbnail items, palette messages, pictures and placeholders */
  void (*drawRadioThumbnail)(const DRAWITEMSTRUCT *item);
  int (*radioRealizePalette)(HWND window, WPARAM wParam, UINT message);
  int (*drawDibScaled)(HDC dc, HGLOBAL dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
  void (*fillHatchRect)(HDC dc, const RECT *rect);
  /* the current pane and its captions */
  HWND (*getCurrentImageWindow)(void);
  int (*showPaneRadioInfo)(HWND pane, HGLOBAL records, int index);
};

/* Copies the table (null: none, every call answers 0). */
void SetRadioViewerFns(const RadioViewerFns *fns);

/* The store's calls, each forwarded to the installed function of the same
 * name (RadioHost.h, RadioWindows.h, RadioWorkspace.h, RadioPanes.h,
 * RadioModule.h, RadioThumbnail.h, RadioPalette.h, RadioDraw.h of the viewer). */
HWND ViewerShowRadioWorkspace(int flag, HWND parent, LPARAM parameter);
HWND ViewerShowRadiototaliteWindow(int flag, HWND parent);
HWND ViewerShowStatusFixWindow(int flag, HWND parent);
int ViewerShowStatusWindow(int show, HWND parent);
HWND ViewerCreateRadioDentWindow(int flag, HWND parent, int quadrant, int position);
HWND ViewerCreateImageDentWindow(int flag, HWND parent, int quadrant, int position);
int ViewerShowDentSchemaPopup(HWND dialog);
int ViewerRadioOpenPanel(HWND window);
int ViewerIsRadioSchemaOpen(void);
int ViewerRadioDisableWindows(int flag);
void ViewerRadioSetFocus(void);
int ViewerSaveWorkspacePos(void);
int ViewerRestoreRadioWindowPos(HWND window, int mode, BOOL landscape, BOOL panoramic);
int ViewerInvalidateImageWindow(HWND pane);
int ViewerRemoveFromPanoList(HGLOBAL records, int index);
int ViewerGetCurrentRadio(HGLOBAL *records, int *index);
int ViewerDetachRadioFromPanes(HGLOBAL records, int index);
HWND ViewerFindComparePane(HWND dialog, HGLOBAL records, int index);
int ViewerUpdatePaneRadioIndex(HGLOBAL records, int oldIndex, int newIndex);
void ViewerDrawRadioThumbnail(const DRAWITEMSTRUCT *item);
int ViewerRadioRealizePalette(HWND window, WPARAM wParam, UINT message);
int ViewerDrawDibScaled(HDC dc, HGLOBAL dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
void ViewerFillHatchRect(HDC dc, const RECT *rect);
HWND ViewerGetCurrentImageWindow(void);
int ViewerShowPaneRadioInfo(HWND pane, HGLOBAL records, int index);

#endif
