/* The annotation tool window (dialog 601): a modeless tool window over the
 * single image pane whose mouse it takes while annotation mode is on, the
 * tool, colour and pen width it draws with, and the text being typed.
 * ShowDessinTool, IsDessinToolOpen, CommitDessinText, the pane's mouse
 * entries and InvalidateCurrentImagePane are declared with the workspace's
 * (WorkspaceLater.h). */
#ifndef IMAGING_VIEWER_DESSINTOOL_H
#define IMAGING_VIEWER_DESSINTOOL_H

#include <windows.h>

/* The tool's state, one block (user-interface thread). */
struct DessinToolState {
  HWND window;           /* DessinToolWindow: null while closed */
  int tool;              /* 0 free-hand, 1 selection, 2 line, 3 text, 4 rectangle, 5 ellipse */
  int colour;            /* 0..15 of the program's colours */
  int penWidth;          /* 1, 3 or 5 */
  int symbolMode;        /* the next click places the chosen symbol */
  int penDown;
  POINT start, current;  /* rubber shapes, pane client coordinates */
  POINT anchor;          /* rectangle, ellipse or text, picture coordinates */
  HWND textEdit;         /* DessinTextEdit: the text being typed, or null */
  HCURSOR cursor;        /* shown over the pane */
  HCURSOR symbolCursor;  /* built for the chosen symbol; owned here */
  HPEN pen;              /* the pen of the press, selected into the pane's DC */
  HDC paneDc;
  HGDIOBJ oldPen;
};
DessinToolState *GetDessinToolState(void);
/* Tests: the tool closed state (nothing destroyed). */
void ResetDessinToolState(void);

/* The tool's colour as a COLORREF. */
COLORREF DessinToolColour(void);

/* Commits a pending text; with annotation mode on, closes the tool and
 * clears the mode. 0 when the user chose to keep the tool open. */
int CloseDessinTool(void);
/* The tools bar hid the annotations; 1. */
int OnDessinHidden(void);

/* The tool window's procedure (dialog 601). */
INT_PTR CALLBACK DessinToolDlgProc(HWND, UINT, WPARAM, LPARAM);

#endif
