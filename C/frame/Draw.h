/* Drawing functions shared by the windows of the program: frames, arrows,
 * tab buttons, caption bands, wrapped and shadowed texts, bitmaps, the
 * window opening and closing effect, the screen capture of a rectangle, the
 * colours of the maker's entry controls and the colour picker. Pens,
 * brushes and colours are indexes of the drawing tables (DrawTables.h);
 * fonts are slots of AppHandles. */
#ifndef FRAME_DRAW_H
#define FRAME_DRAW_H

#include <windows.h>
#include <stdint.h>

/* Select pen, brush or font `index`; answer the previous object. */
HGDIOBJ SelectPen(HDC dc, int index);
HGDIOBJ SelectBrush(HDC dc, int index);
HGDIOBJ SelectFont(HDC dc, int index);

/* Bottom and right edges with pen `bottomRight` (from the bottom-left corner
 * to the bottom-right, then up to the top-right), top and left edges with pen
 * `topLeft`; the previous pen is restored. */
void DrawFrame3D(HDC dc, const RECT *rect, int topLeft, int bottomRight);
void DrawFrame3DPens(HDC dc, const RECT *rect, int topLeft, int bottomRight);
void DrawFrameRect(HDC dc, const RECT *rect);            /* pens 8 and 15 */
void DrawEditFrame(HWND control);                         /* around the control, in its parent */
void DrawClientFrame(HWND window, HDC dc);                /* pens 16 and 17 */
/* The same frame drawn in colours `topLeft` and `bottomRight` of the table. */
void DrawFrame3DColors(HDC dc, const RECT *rect, int topLeft, int bottomRight);

/* A filled triangle in rect: direction 0 points down, 1 up, 2 right, 3 left. */
void DrawArrow(HDC dc, int direction, const RECT *rect, int pen, int brush);

/* `count` nested focus rectangles, each one pixel inside the previous,
 * stopping before index `stop` (so a stop of 0 draws none). Drawing them
 * again erases them. Answers 1. */
int DrawFocusFrame(HDC dc, const RECT *rect, int count, int stop);

/* How many of the `length` characters of `text` go on one line no wider than
 * `width` pixels, where measure(context, text, n) is the width of the first n
 * characters: as many as keep the line's width below `width`, and at least
 * one, so that the text always moves on. */
typedef int (*TextMeasure)(void *context, const char *text, int n);
int WrapLineLength(const char *text, int length, int width, TextMeasure measure, void *context);

/* Draws text (length -1: up to its end) line by line in rect, breaking where
 * the line reaches the right edge (tabs expanded, no prefix); each line one
 * text height minus one pixel below the previous, while its top is above the
 * bottom. Answers the number of lines drawn. */
int DrawTextWrapped(HDC dc, const char *text, int length, const RECT *rect);

/* Draws the text one pixel right and down in colour `shadowColour`, then in
 * place in `textColour` (both taken modulo 16), on a transparent background.
 * Answers the second DrawText's result. */
int DrawTextShadow(HDC dc, const char *text, int length, const RECT *rect, UINT format, int textColour,
                   int shadowColour);

/* Paints the client area as a caption band in the system's caption colours
 * (a gradient above 8 bits per pixel), with the window's text when `withText`.
 * A null dc is taken and released here. */
void PaintCaptionBar(HWND window, HDC dc, int active, int withText);

/* Draws an owner-drawn tab button: selected when `selected` is not null,
 * with a mark when `marked`. The first argument is not read. Answers 1. */
int DrawOnglet(HWND unused, HWND button, const DRAWITEMSTRUCT *item, const POINT *selected, int marked);

/* Draws the bitmap in rect with its top-left pixel's colour left out: flag
 * 1 centres it horizontally, 2 aligns it right, 4 centres it vertically, 8
 * aligns it to the bottom. Answers 1 when drawn. */
int DrawBitmapAligned(HDC dc, HBITMAP bitmap, const RECT *rect, int flags);
int DrawBitmapTransparent(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent);

/* Lets the user drag the bitmap with the mouse; nonzero when it was dropped. */
int DragImage(HWND window, HBITMAP bitmap, const RECT *rect, int hotX, int hotY);

/* A new bitmap of the rectangle's size holding what the screen shows there
 * (what lies off the screen stays brush 8); null on failure. The caller deletes it. */
HBITMAP CaptureScreenRect(const RECT *rect);

/* The opening (closing 0) or closing effect on the `to` window: focus
 * rectangles of its full width growing from its middle line to its height,
 * or shrinking back, drawn twice so that the second pass erases the first.
 * Nothing when the effect option is off. Answers the number of rectangles drawn. */
int AnimateWindowEffect(HWND from, HWND to, int closing);

/* Colours the maker's entry controls ("SAISIE": light yellow with the focus,
 * white, or light grey when disabled) and gives its button controls
 * ("BOUTON") the standard dialog font, over the dialog's children. */
void ColoreControlesSaisie(HWND dialog);

/* The system colour dialog, fully open, starting on *colour (the 16 custom
 * colours too). Answers 1 and the chosen colour, 0 (colour unchanged) when cancelled. */
int PickColor(HWND owner, COLORREF *colour);

/* The smallest b >= 0 with b * b >= a (0 for a <= 0). */
int IntSqrtCeil(int32_t a);

/* The screen's colour depth in bits per pixel. */
int GetScreenBitsPixel(void);

/* A w x h 32-bit top-down DIB section compatible with `like` (null: the
 * screen); *bits receives its pixels. Null when it cannot be made. */
HBITMAP CreateDib32(HDC like, int w, int h, void **bits);

#endif
