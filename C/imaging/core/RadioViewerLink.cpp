/* The viewer's functions the store calls, as the viewer installed them. */
#include "C/imaging/core/RadioViewerLink.h"

// Routes the store's calls to the viewer through one static table of function pointers, so that
// the store does not link to the viewer's functions directly. SetRadioViewerFns fills the table,
// and each wrapper looks its entry up at the moment of the call, so a newly installed table takes
// effect at once. Arguments and results pass through unchanged. A null entry gives the neutral
// answer, which a caller cannot tell from a function that ran and answered the same.
static RadioViewerFns g_viewer;

// Replaces the whole table: entries left null in the new one do not keep their former function.
// The caller's table need not outlive the call.
void SetRadioViewerFns(const RadioViewerFns *fns) { g_viewer = fns ? *fns : RadioViewerFns(); }

/* The installed function called with the arguments, else `none`. */
#define RADIO_VIEWER_CALL(fn, none, ...) return g_viewer.fn ? g_viewer.fn(__VA_ARGS__) : none

// The macro contains the `return`, so a statement placed after it in any of these bodies would not
// run. Its second argument must suit the return type: NULL for windows, 0 for numbers.
HWND ViewerShowRadioWorkspace(int flag, HWND parent, LPARAM parameter) { RADIO_VIEWER_CALL(showRadioWorkspace, NULL, flag, parent, parameter); }
HWND ViewerShowRadiototaliteWindow(int flag, HWND parent) { RADIO_VIEWER_CALL(showRadiototaliteWindow, NULL, flag, parent); }
HWND ViewerShowStatusFixWindow(int flag, HWND parent) { RADIO_VIEWER_CALL(showStatusFixWindow, NULL, flag, parent); }
int ViewerShowStatusWindow(int show, HWND parent) { RADIO_VIEWER_CALL(showStatusWindow, 0, show, parent); }
HWND ViewerCreateRadioDentWindow(int flag, HWND parent, int quadrant, int position)
{
  RADIO_VIEWER_CALL(createRadioDentWindow, NULL, flag, parent, quadrant, position);
}
HWND ViewerCreateImageDentWindow(int flag, HWND parent, int quadrant, int position)
{
  RADIO_VIEWER_CALL(createImageDentWindow, NULL, flag, parent, quadrant, position);
}
int ViewerShowDentSchemaPopup(HWND dialog) { RADIO_VIEWER_CALL(showDentSchemaPopup, 0, dialog); }
int ViewerRadioOpenPanel(HWND window) { RADIO_VIEWER_CALL(radioOpenPanel, 0, window); }
// Written out because the macro's variadic part expects at least one argument and this call has
// none.
int ViewerIsRadioSchemaOpen(void) { return g_viewer.isRadioSchemaOpen ? g_viewer.isRadioSchemaOpen() : 0; }
int ViewerRadioDisableWindows(int flag) { RADIO_VIEWER_CALL(radioDisableWindows, 0, flag); }
void ViewerRadioSetFocus(void)
{
  // The macro needs a value to return, so the void wrappers test their entry themselves.
  if (g_viewer.radioSetFocus) g_viewer.radioSetFocus();
}
int ViewerSaveWorkspacePos(void) { return g_viewer.saveWorkspacePos ? g_viewer.saveWorkspacePos() : 0; }
int ViewerRestoreRadioWindowPos(HWND window, int mode, BOOL landscape, BOOL panoramic)
{
  RADIO_VIEWER_CALL(restoreRadioWindowPos, 0, window, mode, landscape, panoramic);
}
int ViewerInvalidateImageWindow(HWND pane) { RADIO_VIEWER_CALL(invalidateImageWindow, 0, pane); }
int ViewerRemoveFromPanoList(HGLOBAL records, int index) { RADIO_VIEWER_CALL(removeFromPanoList, 0, records, index); }
// With no function installed, `records` and `index` keep what the caller put there, so the answer
// has to be tested before they are used, as OnMode does.
int ViewerGetCurrentRadio(HGLOBAL *records, int *index) { RADIO_VIEWER_CALL(getCurrentRadio, 0, records, index); }
int ViewerDetachRadioFromPanes(HGLOBAL records, int index) { RADIO_VIEWER_CALL(detachRadioFromPanes, 0, records, index); }
HWND ViewerFindComparePane(HWND dialog, HGLOBAL records, int index) { RADIO_VIEWER_CALL(findComparePane, NULL, dialog, records, index); }
int ViewerUpdatePaneRadioIndex(HGLOBAL records, int oldIndex, int newIndex)
{
  RADIO_VIEWER_CALL(updatePaneRadioIndex, 0, records, oldIndex, newIndex);
}
void ViewerDrawRadioThumbnail(const DRAWITEMSTRUCT *item)
{
  if (g_viewer.drawRadioThumbnail) g_viewer.drawRadioThumbnail(item);
}
int ViewerRadioRealizePalette(HWND window, WPARAM wParam, UINT message)
{
  RADIO_VIEWER_CALL(radioRealizePalette, 0, window, wParam, message);
}
int ViewerDrawDibScaled(HDC dc, HGLOBAL dib, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
  RADIO_VIEWER_CALL(drawDibScaled, 0, dc, dib, sx, sy, sw, sh, dx, dy, dw, dh);
}
void ViewerFillHatchRect(HDC dc, const RECT *rect)
{
  if (g_viewer.fillHatchRect) g_viewer.fillHatchRect(dc, rect);
}
HWND ViewerGetCurrentImageWindow(void) { return g_viewer.getCurrentImageWindow ? g_viewer.getCurrentImageWindow() : NULL; }
int ViewerShowPaneRadioInfo(HWND pane, HGLOBAL records, int index) { RADIO_VIEWER_CALL(showPaneRadioInfo, 0, pane, records, index); }
