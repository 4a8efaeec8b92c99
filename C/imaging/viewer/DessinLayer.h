/* The annotation layer of the image a pane shows: the pane forms of the
 * list operations (Dessin.h), the mapping between the pane's client area
 * and its picture, drawing, selection and deletion, and saving the layer
 * into the image file. The pane's record is found through its properties;
 * its list is the live handle beside it (RadioHandles::annotations). */
#ifndef IMAGING_VIEWER_DESSINLAYER_H
#define IMAGING_VIEWER_DESSINLAYER_H

#include "C/imaging/core/Dessin.h"

#include <windows.h>

/* The orientation byte of the pane's record; 0 without one. */
int GetPaneOrientation(HWND pane);

/* Client point -> picture point, clamped into the picture. */
void DessinWindowToImage(HWND pane, POINT *point);
/* Picture point -> client point (client size cw x ch, picture w x h),
 * clamped into the reference area. */
void DessinImagePointToWindow(HWND pane, int cw, int ch, int w, int h, POINT *point);
/* Both corners of a picture rectangle. */
void DessinImageRectToWindow(HWND pane, RECT *rect);
/* Picture point -> client point through fit or scroll only (the annotation
 * tools' rubber shapes and the zoom frame). */
void MapImagePointToPane(HWND pane, int w, int h, POINT *point);
void MapImageRectToPane(HWND pane, int w, int h, RECT *rect);

/* The pane forms: the record the pane shows, the tool's kind, width and
 * colour (DessinTool.h). Each answers as its record form; 0 without a record. */
int AddDessinPoint(HWND pane, int x, int y);
int AddDessinSymbol(HWND pane, int character, int x, int y, int width, int height);
int AddDessinRect(HWND pane, int x1, int y1, int x2, int y2);
/* The edit control's text at (x, y); 0 for an empty control. */
int AddDessinText(HWND edit, HWND pane, int x, int y);
HGLOBAL NewDessinObject(HWND pane);
/* Sets DessinModified; the last object frees the list (the record's field 0). */
int DeleteDessinObject(int index, HWND pane);
/* Every object's box invalidated, the list freed; DessinModified set. */
int DeleteAllDessin(HWND pane);
int GetDessinObjectRect(HWND pane, HDC dc, int index, RECT *rect);
int HitTestDessin(HWND pane, HDC dc, int x, int y, int after, RECT *rect);
/* The selection's box invalidated and DessinSelection 0; the tool's delete
 * buttons set (115 off, 114 on exactly when there is a list). */
void UnselectDessin(HWND pane);
/* A client point: the first object hit from the start is deleted when it is
 * the selected one. */
void DeleteDessinAt(HWND pane, int x, int y);
/* DrawDessinLayer (WorkspaceLater.h) draws the pane's layer. */

/* Writes the record's layer into its image file (pixels kept byte for byte,
 * the last-write date the record's); 1 when written, 0 for a PCX or GIF
 * record, a record without a file or a failed write. */
int SaveDessinToImage(HGLOBAL records, int index);
/* The single pane's layer thrown away and read again from its file; 1 when read. */
int ReloadDessinFromImage(void);

#endif
