/* Control layout templates of the imaging panel (dialog 759) and the image
 * tools bar (dialog 773): each shape of the window is an RCDATA resource of
 * 10-byte records (control id, x, y, width, height in dialog units; the
 * first record the window's client size; id 0 ends the list), and the two
 * sizing hooks snap the window to one of its three shapes as the user
 * drags an edge. */
#ifndef IMAGING_VIEWER_RADIOLAYOUT_H
#define IMAGING_VIEWER_RADIOLAYOUT_H

#include <windows.h>

/* The private message by which the panel and the tools bar take the size
 * of their layout. */
enum { RADIO_MSG_FIT_LAYOUT = 2258 };

/* The window's outer size for the template (its client size in pixels plus
 * the sizing frame on each side); 1, 0 when the resource is missing. */
int GetLayoutTemplateSize(HWND window, int templateId, int *width, int *height);
/* Moves and sizes the window's controls as the template says; scroll bars
 * are made again in the orientation of their new shape, keeping style,
 * range and position. 1, 0 when the resource is missing. */
int ApplyLayoutTemplate(HWND window, int templateId);

/* Called first by the procedures of the panel and the tools bar: 1 for
 * WM_SIZE, WM_GETMINMAXINFO, WM_NCHITTEST and WM_SIZING (the procedure then
 * answers 1), 0 for every other message, RADIO_MSG_FIT_LAYOUT included. */
int PanelSizingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int ToolsWindowSizingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* The template WM_SIZE chooses for a client width: the panel by the width
 * of its first child, the tools bar by the line unit of font 2. */
int ChoosePanelLayout(int width, int firstChildWidth);
int ChooseToolsLayout(int width, int lineUnit);

/* While set, the two hooks leave WM_NCHITTEST to the window (process-wide). */
void SetSizingHitTestOverride(int on);

#endif
