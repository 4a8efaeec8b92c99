/* The implant outlines of the annotation layer (kind 7) and the implant
 * tool that places them: drawing, hit-testing, placing and dragging. The
 * ones not built yet have temporary bodies in RadioModulePending.cpp;
 * turning and bounds are the core's (Dessin.h). */
#ifndef IMAGING_VIEWER_IMPLANTTOOL_H
#define IMAGING_VIEWER_IMPLANTTOOL_H

#include <windows.h>

/* The implant block (after the object's head) drawn on the pane. */
void DrawImplantObject(HWND pane, HDC dc, const void *implant, int size, int selected);
/* The implant object under the picture point (1-based), 0 for none. */
int FindImplantAt(HWND pane, int x, int y);
/* A click of the implant tool: the implant under it edited, else a new one. */
int AddOrEditImplant(HWND pane, int x, int y, int hit);
int DragImplant(HWND pane, int x, int y);
int EndImplantDrag(HWND pane, int x, int y);
int IsImplantDragging(void);
int OpenImplantTool(HWND owner);
int CloseImplantTool(void);

#endif
