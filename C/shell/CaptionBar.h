/* What the main window draws of its own frame and toolbar: the caption
 * strip at the top of the client area (the current practice in its
 * colours, today's date, the practice buttons on its left), the clock and
 * the scrolling link box of the caption bar, the proportions kept while the
 * window is sized, the new look's toolbar pictures and the blink of the
 * antecedents (105) and observations (104) buttons. MainWndProc calls them. */
#ifndef FRAME_SHELL_CAPTIONBAR_H
#define FRAME_SHELL_CAPTIONBAR_H

#include <windows.h>
#include <stdint.h>

/* ---- The caption strip and the practice buttons (CaptionStrip.cpp) ---- */

/* The fonts of AppHandles 2 and 1 on the main window's controls, and the
 * state pictures of control list 501 when the display style is the classic one. */
void SetupMainDialogSkin(HWND mainWnd);
/* One button per practice left of the strip, ids 1100 + n, class "bouton". */
void CreatePracticeButtons(HWND mainWnd);
/* The text of practice n's button: "BB: &" n, two blanks, "^" and the name, trimmed. */
void PracticeButtonText(int practice, const char *name, char *out, int size);
/* The caption strip in client coordinates: with fewer than two practices
 * the client width down to the bottom of control 120 (the strip's place in
 * the template, above the toolbar); otherwise from the right edge of the
 * last practice button to the client's right edge, down to that button's
 * bottom. Empty without a window. */
void GetCaptionStripRect(HWND mainWnd, RECT *out);
/* The strip's two colours for practice n: its stored ones, else the
 * default colour and the menu colour; a first equal to a grey 0xC0C0C0
 * second becomes 0x808080. */
void CaptionStripColours(int practice, COLORREF menuColour, COLORREF colours[2]);
/* Paints the strip: the current practice (back to 1 outside 1..9 or above
 * the count), gradients above 8 bits per pixel or the practice's brush,
 * the frame, today's date and "n:name". The depth taken is `bitsPerPixel`. */
void PaintCaptionStripDepth(HWND mainWnd, HDC dc, int bitsPerPixel);
/* The same at the DC's own depth. */
void PaintCaptionStrip(HWND mainWnd, HDC dc);
/* Test seam: the depth PaintCaptionStrip takes (0: the DC's own). */
void SetCaptionStripTestDepth(int bitsPerPixel);

/* ---- The caption bar's link box (CaptionLink.cpp) ---- */

/* The box of the maker's web address ("Adresses"/"SiteWeb" of the program
 * profile, shown after four blanks; no box while it is not set), in window
 * coordinates: `hit` the rectangle the mouse is tested against, `drawn`
 * where the box is drawn. Answers its width W, 0 when there is none. */
int CaptionLinkBox(HWND mainWnd, RECT *hit, RECT *drawn);
/* The scroll offset at tick count t for a box of width w: (t / 600) mod (2w / 3), 0 for w 0. */
int CaptionLinkOffset(DWORD ticks, int width);
/* 1 when the screen point lies in the link box; 0 when the window is not visible. */
int HitCaptionLink(HWND mainWnd, POINT screenPoint);
/* Draws the box, pressed (1) or released (0). */
void SetCaptionLinkState(HWND mainWnd, int pressed);
/* Draws the box pressed while the left button is down over it, else released. */
void UpdateCaptionLinkHover(HWND mainWnd);
/* Invalidates the caption strip without erasing it and updates the window. */
void RedrawCaptionLink(HWND mainWnd);

/* ---- The clock (CaptionClock.cpp) ---- */

/* The caption buttons the clock stays clear of, for Windows version v
 * (major x 100 + minor) and the window's style. */
int CaptionButtonCount(int version, LONG style);
/* The clock's box in window coordinates for a window of `windowWidth`
 * pixels, its style, `buttons` caption buttons, the clock's size and the
 * "gauche" option. */
void CaptionClockBox(int windowWidth, LONG style, LONG exStyle, int buttons, SIZE clock, int gauche, RECT *out);
/* "%2d:%2.2d:%2.2d". */
void CaptionClockText(int hour, int minute, int second, char out[16]);
/* Draws the clock in the caption bar of `window`; 1 when drawn, 0 when the
 * window is hidden, has no caption or leaves the clock no room. */
int DrawCaptionClock(HWND window);
/* The window the clock goes in: with "Fenetre active" the main window's
 * last active popup (the main window when that is none), else the main window. */
HWND CaptionClockWindow(HWND mainWnd);

/* ---- Sizing (MainSizing.cpp) ---- */

/* The usable screen: the screen less the frame, caption and menu. */
struct UsableScreen {
  int width, height;
};
UsableScreen ComputeUsableScreen(void);
/* The window rectangle `rect` being dragged by `edge` (WMSZ_*), from the
 * window's rectangle `before`: the screen's proportions kept (640 x 480
 * when either usable size is not above 0). Dragging the top or bottom edge
 * sets the width (the right edge follows), any other edge or corner the
 * height (the bottom edge follows), each only when the dragged size
 * changed. `frameX` is the frame's width, `decorY` the vertical
 * decorations (twice the frame height, the menu and the caption). */
void KeepScreenProportions(WPARAM edge, const RECT *before, RECT *rect, UsableScreen screen, int frameX, int decorY);
/* WM_SIZING of the main window, when it carries the controls library's layout property. */
void OnMainSizing(HWND mainWnd, WPARAM edge, RECT *rect);

/* ---- Toolbar pictures and blinking (ToolbarBlink.cpp) ---- */

/* The first picture of the three states (normal n, focused n + 2, disabled
 * n + 3) of button 104, 105 or 118 by the alternate flag (and, for 105, the
 * questionnaire date: none, six months old before today, more recent);
 * 0 for any other button. */
int PictoButtonPicture(int button, int alternate, int32_t date);
/* The three state pictures of button 104, 105 or 118 from the picture
 * library, when PictoImagesEnabled. */
void SetPictoButtonImages(int button, int alternate, int32_t date);
/* One blink step (timer 2) of button 105 or 104. */
void BlinkAntecedentsButton(HWND mainWnd);
void BlinkObservationsButton(HWND mainWnd);

#endif
