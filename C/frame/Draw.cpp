/* Drawing functions of the frame over the drawing tables. */
#include "C/frame/Draw.h"

#include <commdlg.h>
#include <math.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/DialogScript.h"
#include "C/frame/DrawTables.h"
#include "maker/QCTRL32/QCTRL32.h"

// Draws the frame's controls, captions, tabs, text and bitmaps with GDI, taking most pens,
// brushes, colours and fonts by index from the program's tables. The Select helpers return the
// object that was in the DC, and the drawing functions put it back when they finish; a null return
// means there is nothing to restore. The sunken and raised frames mostly pass through DrawFrame3D,
// and transparent bitmaps, gradients and dragging are handed to QCTRL32. Functions that create a
// bitmap leave its deletion to the caller.
HGDIOBJ SelectPen(HDC dc, int index)
{
  HPEN pen = ProgramPen(index);
  return pen ? SelectObject(dc, pen) : NULL;
}

HGDIOBJ SelectBrush(HDC dc, int index)
{
  HBRUSH brush = ProgramBrush(index);
  return brush ? SelectObject(dc, brush) : NULL;
}

HGDIOBJ SelectFont(HDC dc, int index)
{
  // The index is checked before the array is read, so an index out of range gets the stock font
  // too. A stock font needs no deletion, so callers treat both cases alike.
  HFONT font = (index >= 0 && index < APP_FONT_COUNT) ? GetAppHandles()->hFonts[index] : NULL;
  /* Before start-up made the fonts, text still comes out in the GUI font. */
  if (!font) font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  return SelectObject(dc, font);
}

// The right and bottom coordinates are themselves drawn on, unlike the usual RECT convention, so
// the frame covers one pixel more each way: {0,0,10,10} puts lines at x = 10 and y = 10. Callers
// adjust their rectangle for this.
void DrawFrame3D(HDC dc, const RECT *rect, int topLeft, int bottomRight)
{
  if (!dc || !rect) return;
  POINT previous;
  // One continuous path: bottom and right sides with the first pen, then top and left with the
  // second from where it stopped. LineTo leaves out its end pixel, so the order of the strokes
  // decides which pen owns each corner.
  HGDIOBJ old = SelectPen(dc, bottomRight);
  MoveToEx(dc, rect->left, rect->bottom, &previous);
  LineTo(dc, rect->right, rect->bottom);
  LineTo(dc, rect->right, rect->top);
  SelectPen(dc, topLeft);
  LineTo(dc, rect->left, rect->top);
  LineTo(dc, rect->left, rect->bottom);
  // The DC's current position is state of the caller's, so it goes back as it was found.
  MoveToEx(dc, previous.x, previous.y, NULL);
  if (old) SelectObject(dc, old);
}

void DrawFrame3DPens(HDC dc, const RECT *rect, int topLeft, int bottomRight)
{
  DrawFrame3D(dc, rect, topLeft, bottomRight);
}

void DrawFrameRect(HDC dc, const RECT *rect) { DrawFrame3D(dc, rect, 8, 15); }

void DrawEditFrame(HWND control)
{
  HWND parent = GetParent(control);
  RECT rc;
  if (!parent || !GetWindowRect(control, &rc)) return;
  // The frame is drawn on the parent, around the control. Only left and top move out by one,
  // because right and bottom already lie just past the control: one spanning x 10 to 50 gets its
  // lines at 9 and 50.
  MapWindowPoints(NULL, parent, (POINT *)&rc, 2);
  rc.left--;
  rc.top--;
  HDC dc = GetDC(parent);
  if (!dc) return;
  DrawFrame3D(dc, &rc, 8, 15);
  ReleaseDC(parent, dc);
}

void DrawClientFrame(HWND window, HDC dc)
{
  RECT rc;
  if (!GetClientRect(window, &rc)) return;
  // DrawFrame3D draws on the right and bottom coordinates, so a client area 100 wide needs its
  // right line at x = 99 to stay visible.
  rc.right--;
  rc.bottom--;
  DrawFrame3D(dc, &rc, 16, 17);
}

void DrawFrame3DColors(HDC dc, const RECT *rect, int topLeft, int bottomRight)
{
  if (!dc || !rect) return;
  int width = rect->right - rect->left, height = rect->bottom - rect->top;
  COLORREF light = ProgramColour(topLeft), dark = ProgramColour(bottomRight);
  // The last argument is 0 for the horizontal lines and 1 for the vertical ones. The dark lines
  // are one longer than the light ones, so that they take in the bottom right corner.
  Qctrl_DrawLine(dc, rect->left, rect->bottom, width + 1, dark, 0);
  Qctrl_DrawLine(dc, rect->right, rect->top, height + 1, dark, 1);
  Qctrl_DrawLine(dc, rect->left, rect->top, width, light, 0);
  Qctrl_DrawLine(dc, rect->left, rect->top, height, light, 1);
}

void DrawArrow(HDC dc, int direction, const RECT *rect, int pen, int brush)
{
  if (!dc || !rect) return;
  const RECT &r = *rect;
  LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  POINT p[3];
  // The direction names the side the tip points to: 0 down, 1 up, 2 right, 3 left. The base fills
  // the opposite side of the rectangle and the tip sits at the middle of its own side. Another
  // value draws nothing.
  switch (direction) {
    case 0: p[0] = {r.left, r.top}; p[1] = {r.right, r.top}; p[2] = {cx, r.bottom}; break;
    case 1: p[0] = {r.left, r.bottom}; p[1] = {r.right, r.bottom}; p[2] = {cx, r.top}; break;
    case 2: p[0] = {r.left, r.top}; p[1] = {r.left, r.bottom}; p[2] = {r.right, cy}; break;
    case 3: p[0] = {r.right, r.top}; p[1] = {r.right, r.bottom}; p[2] = {r.left, cy}; break;
    default: return;
  }
  HGDIOBJ oldPen = SelectPen(dc, pen);
  HGDIOBJ oldBrush = SelectBrush(dc, brush);
  Polygon(dc, p, 3);
  if (oldBrush) SelectObject(dc, oldBrush);
  if (oldPen) SelectObject(dc, oldPen);
}

// Nests focus rectangles one pixel inside each other, as many as the smaller of `count` and
// `stop`. DrawFocusRect works by XOR, so the same call made again removes them.
int DrawFocusFrame(HDC dc, const RECT *rect, int count, int stop)
{
  if (!dc || !rect) return 1;
  RECT rc = *rect;
  for (int i = 0; i < count && i < stop; i++) {
    DrawFocusRect(dc, &rc);
    InflateRect(&rc, -1, -1);
  }
  return 1;
}

int WrapLineLength(const char *text, int length, int width, TextMeasure measure, void *context)
{
  if (!text || length <= 0) return 0;
  // At least one character is taken even when it is too wide, otherwise DrawTextWrapped would
  // never advance. The width must stay strictly below the limit: with characters 10 wide, a width
  // of 35 takes 3 and a width of 30 only 2. Lines break between characters, not words.
  int n = 1;
  while (n < length && measure(context, text, n + 1) < width) n++;
  return n;
}

static int TabbedWidth(void *dc, const char *text, int n)
{
  // The extent packs the width in the low word and the height in the high word. Tabs are measured
  // at the default stops, to go with DT_EXPANDTABS in DrawTextWrapped.
  return (int)LOWORD(GetTabbedTextExtentA((HDC)dc, text, n, 0, NULL));
}

int DrawTextWrapped(HDC dc, const char *text, int length, const RECT *rect)
{
  if (!dc || !text || !rect) return 0;
  if (length < 0) length = (int)strlen(text);
  if (length == 0) return 0;
  SIZE extent;
  if (!GetTextExtentPoint32A(dc, text, length, &extent)) return 0;
  int lineHeight = extent.cy;
  int width = rect->right - rect->left;
  int lines = 0;
  // A line is started as long as its top is inside the rectangle, so the last one may reach below
  // it, and text left over is dropped. With a line height of 16 and a rectangle 40 high, the tops
  // are 0, 15 and 30: three lines.
  for (int start = 0, top = rect->top; start < length && top < rect->bottom; lines++) {
    int n = WrapLineLength(text + start, length - start, width, TabbedWidth, dc);
    RECT line = {rect->left, top, rect->right, top + lineHeight};
    DrawTextA(dc, text + start, n, &line, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
    start += n;
    // Successive lines overlap by one pixel.
    top += lineHeight - 1;
  }
  return lines;
}

int DrawTextShadow(HDC dc, const char *text, int length, const RECT *rect, UINT format, int textColour,
                   int shadowColour)
{
  if (!dc || !text || !rect) return 0;
  int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT shadow = *rect;
  OffsetRect(&shadow, 1, 1);
  // The mask keeps the index within the first 16 colours, so 18 would select colour 2. The shadow
  // is drawn first, one pixel down and right, so that the text covers it.
  COLORREF oldColour = SetTextColor(dc, ProgramColour(shadowColour & 15));
  DrawTextA(dc, text, length, &shadow, format);
  SetTextColor(dc, ProgramColour(textColour & 15));
  // DrawTextA may change the rectangle it is given, with DT_CALCRECT for instance, so it works on
  // copies and the caller's rectangle stays as it was.
  RECT place = *rect;
  int result = DrawTextA(dc, text, length, &place, format);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return result;
}

int GetScreenBitsPixel(void)
{
  HDC screen = GetDC(NULL);
  // Without a screen DC the answer is 0, which the callers here treat like a display of few
  // colours.
  int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 0;
  if (screen) ReleaseDC(NULL, screen);
  return bits;
}

void PaintCaptionBar(HWND window, HDC dc, int active, int withText)
{
  HDC own = NULL;
  // `own` is set only when the DC was obtained here, so a DC passed in by the caller is never
  // released.
  if (!dc) dc = own = GetDC(window);
  if (!dc) return;
  COLORREF band, end, textColour;
  if (active) {
    band = GetSysColor(COLOR_ACTIVECAPTION);
    end = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    // GetSysColor answers 0 for a colour the system does not have; the band is then plain instead
    // of fading to black.
    if (end == 0) end = band;
    textColour = GetSysColor(COLOR_CAPTIONTEXT);
  } else {
    band = end = GetSysColor(COLOR_INACTIVECAPTION);
    textColour = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  }
  RECT rc;
  GetClientRect(window, &rc);
  HGDIOBJ oldFont = SelectFont(dc, 1);
  if (GetScreenBitsPixel() < 9) {
    HBRUSH brush = CreateSolidBrush(band);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  } else {
    Qctrl_GradientFill(dc, &rc, band, end);
  }
  if (withText) {
    char text[129] = "";
    GetWindowTextA(window, text, sizeof text);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, textColour);
    DrawTextA(dc, text, -1, &rc, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
  }
  if (oldFont) SelectObject(dc, oldFont);
  if (own) ReleaseDC(window, own);
}

/* A polyline with pen `pen` of the tables. */
static void Lines(HDC dc, int pen, const POINT *points, int count)
{
  HGDIOBJ old = SelectPen(dc, pen);
  Polyline(dc, points, count);
  if (old) SelectObject(dc, old);
}

// Draws an owner-drawn tab button. Only whether `selected` is null matters: the points are not
// read. The steps paint over one another, so their order counts: parent background, body, edges,
// mark, base line, text.
int DrawOnglet(HWND unused, HWND button, const DRAWITEMSTRUCT *item, const POINT *selected, int marked)
{
  if (!item || !item->hDC) return 1;
  HDC dc = item->hDC;
  bool isSelected = selected != NULL;
  COLORREF fill = (GetScreenBitsPixel() <= 8 || (GetDrawTables()->displayFlags & DISPLAY_PLAIN_COLOURS))
                      ? ProgramColour(18)
                      : RGB(211, 185, 185);

  /* The parent's background behind the button. */
  HWND parent = GetParent(button);
  if (parent) {
    // The parent paints in its own coordinates, so the origin is moved by the button's position:
    // for a button at (30, 5), the parent's point (30, 5) lands on the button's corner. The origin
    // must be put back before the tab itself is drawn.
    POINT at = {0, 0};
    MapWindowPoints(button, parent, &at, 1);
    POINT oldOrigin;
    SetWindowOrgEx(dc, at.x, at.y, &oldOrigin);
    SendMessageA(parent, WM_ERASEBKGND, (WPARAM)dc, 0);
    SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, NULL);
  }

  RECT rc = item->rcItem;
  LONG right = rc.right - 1, top = rc.top, bottom = rc.bottom, left = rc.left;
  // An unselected tab is 2 pixels lower and 1 narrower, so the selected one stands out. For an
  // item 80 by 24, right and top are 79 and 0 when selected, 78 and 2 otherwise.
  if (!isSelected) {
    right -= 1;
    top += 2;
  }
  /* Outline: the top corners cut by 4 pixels, the bottom open. */
  POINT outline[7] = {{left, bottom}, {left, top + 4}, {left + 4, top}, {right - 4, top},
                      {right, top + 4}, {right, bottom}, {left, bottom}};
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The null pen leaves the body without a border; the edges are drawn separately afterwards.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, outline, 7);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  // Six of the seven points: leaving out the closing one keeps the bottom side open.
  if (isSelected) Lines(dc, 0, outline, 6);

  POINT lightEdge[4] = {{left + 1, bottom}, {left + 1, top + 4}, {left + 4, top + 1}, {right - 4, top + 1}};
  Lines(dc, 16, lightEdge, 4);
  POINT darkEdge[3] = {{right - 4, top + 1}, {right - 1, top + 4}, {right - 1, bottom}};
  Lines(dc, 17, darkEdge, 3);
  if (marked) {
    POINT mark[3] = {{left + 3, top + 3}, {left + 9, top + 3}, {left + 3, top + 9}};
    HGDIOBJ p = SelectPen(dc, 12), b = SelectBrush(dc, 12);
    Polygon(dc, mark, 3);
    if (b) SelectObject(dc, b);
    if (p) SelectObject(dc, p);
  }
  // The line along the base crosses the full item width under unselected tabs only, so the
  // selected tab stays open at the bottom.
  if (!isSelected) {
    POINT dark[2] = {{rc.left, rc.bottom - 2}, {rc.right, rc.bottom - 2}};
    Lines(dc, 0, dark, 2);
    POINT light[2] = {{rc.left, rc.bottom - 1}, {rc.right, rc.bottom - 1}};
    Lines(dc, 16, light, 2);
  }

  char text[41] = "";
  GetWindowTextA(button, text, sizeof text);
  HGDIOBJ oldFont = SelectFont(dc, 2);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (isSelected) {
    RECT place = rc;
    OffsetRect(&place, -1, -2);
    DrawTextShadow(dc, text, -1, &place, format, 0, 10);
  } else {
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT place = rc;
    DrawTextA(dc, text, -1, &place, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
  }
  if (oldFont) SelectObject(dc, oldFont);
  return 1;
}

int DrawBitmapTransparent(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent)
{
  return Qctrl_DrawTransparent(dc, bitmap, x, y, transparent);
}

int DrawBitmapAligned(HDC dc, HBITMAP bitmap, const RECT *rect, int flags)
{
  BITMAP info;
  if (!dc || !bitmap || !rect || !GetObjectA(bitmap, sizeof info, &info)) return 0;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return 0;
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The top left pixel gives the transparent colour, so a bitmap whose corner belongs to the
  // picture loses that colour throughout. The bitmap is taken out of the memory DC before the
  // drawing call, since it can be selected into only one DC at a time.
  COLORREF corner = GetPixel(memory, 0, 0);
  SelectObject(memory, old);
  DeleteDC(memory);

  int x = rect->left, y = rect->top;
  // Flag 1 centres across and 2 aligns right; 4 centres down and 8 aligns to the bottom. Centring
  // wins when both of a pair are set. A bitmap 40 wide in a rectangle 100 wide starts 30 from the
  // left.
  if (flags & 1) x = rect->left + (rect->right - rect->left - info.bmWidth) / 2;
  else if (flags & 2) x = rect->right - info.bmWidth;
  if (flags & 4) y = rect->top + (rect->bottom - rect->top - info.bmHeight) / 2;
  else if (flags & 8) y = rect->bottom - info.bmHeight;
  return Qctrl_DrawTransparent(dc, bitmap, x, y, corner);
}

int DragImage(HWND window, HBITMAP bitmap, const RECT *rect, int hotX, int hotY)
{
  return Qctrl_DragImage(window, bitmap, rect, hotX, hotY);
}

HBITMAP CaptureScreenRect(const RECT *rect)
{
  if (!rect) return NULL;
  int width = rect->right - rect->left, height = rect->bottom - rect->top;
  if (width <= 0 || height <= 0) return NULL;
  HDC screen = GetDC(NULL);
  if (!screen) return NULL;
  HDC memory = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
  // bitmap and would give a monochrome copy.
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, width, height) : NULL;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all = {0, 0, width, height};
    // The background brush shows wherever the rectangle lies outside the desktop, as only the
    // shared part is copied below. The virtual desktop's origin may be negative, with a monitor to
    // the left of the main one.
    FillRect(memory, &all, ProgramBrush(8));
    RECT desktop = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    RECT shown;
    if (IntersectRect(&shown, rect, &desktop))
      BitBlt(memory, shown.left - rect->left, shown.top - rect->top, shown.right - shown.left,
             shown.bottom - shown.top, screen, shown.left, shown.top, SRCCOPY);
    SelectObject(memory, old);
  }
  if (memory) DeleteDC(memory);
  ReleaseDC(NULL, screen);
  return bitmap;
}

int AnimateWindowEffect(HWND from, HWND to, int closing)
{
  RECT rc;
  if (!GetDrawTables()->windowEffects || !to || !GetWindowRect(to, &rc)) return 0;
  int height = rc.bottom - rc.top;
  int half = height / 2, middle = rc.top + half;
  int step = height / 64;
  if (step < 2) step = 2;
  HDC screen = GetDC(NULL);
  if (!screen) return 0;
  int drawn = 0;
  // The second pass draws the same frames again, and the XOR of DrawFocusRect erases them. A
  // window 200 high has half = 100 and step = 3, giving 34 frames a pass and 68 in all.
  for (int pass = 0; pass < 2; pass++) {
    for (int i = 0; i * step <= half; i++) {
      int d = closing ? half - i * step : i * step;
      // The odd pixel of the height is added below, so that the full frame matches the window
      // exactly.
      RECT frame = {rc.left, middle - d, rc.right, middle + d + (height & 1)};
      if (frame.bottom <= frame.top) frame.bottom = frame.top + 1;
      DrawFocusRect(screen, &frame);
      drawn++;
      ClockSleep(8);
    }
  }
  ReleaseDC(NULL, screen);
  return drawn;
}

void ColoreControlesSaisie(HWND dialog)
{
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = "";
    if (GetParent(child) != dialog || !GetClassNameA(child, name, sizeof name) || !name[0]) break;
    CharUpperA(name);
    if (strcmp(name, "SAISIE") == 0) {
      Qctrl_SetEntryFocusColour(child, RGB(255, 255, 192));
      // The colour follows the enabled state at the moment of the call.
      Qctrl_SetEntryColour(child, IsWindowEnabled(child) ? RGB(255, 255, 255) : RGB(192, 192, 192));
    } else if (strcmp(name, "BOUTON") == 0) {
      HFONT font = GetAppHandles()->hFonts[2];
      if (font) SendMessageA(child, WM_SETFONT, (WPARAM)font, TRUE);
    }
  }
}

int PickColor(HWND owner, COLORREF *colour)
{
  if (!colour) return 0;
  static COLORREF custom[16];
  // The dialog writes its custom colours back into this array, but it is refilled on each call, so
  // they do not carry over to the next.
  for (int i = 0; i < 16; i++) custom[i] = *colour;
  CHOOSECOLORA cc;
  memset(&cc, 0, sizeof cc);
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = *colour;
  cc.lpCustColors = custom;
  cc.Flags = CC_FULLOPEN | CC_RGBINIT;
  INT_PTR chosen;
  // A 0 from the script layer means that neither script nor guard is on, and the real dialog is
  // shown. When the guard refuses it, `chosen` is 0 and the caller's colour stays untouched.
  if (!DialogScript_RunSystem(DIALOG_SCRIPT_CHOOSECOLOR, [&]() -> INT_PTR { return ChooseColorA(&cc); }, &chosen))
    chosen = ChooseColorA(&cc);
  if (!chosen) return 0;
  *colour = cc.rgbResult;
  return 1;
}

// Smallest integer whose square is at least `a`: 9 gives 3 and 10 gives 4. Zero and negative
// values give 0.
int IntSqrtCeil(int32_t a)
{
  if (a <= 0) return 0;
  // The floating-point root is only a first guess, which the two loops correct up or down. 64 bits
  // are needed because the largest result, 46341, has a square beyond the 32-bit range.
  int64_t b = (int64_t)sqrt((double)a);
  while (b * b < a) b++;
  while (b > 0 && (b - 1) * (b - 1) >= a) b--;
  return (int)b;
}

HBITMAP CreateDib32(HDC like, int w, int h, void **bits)
{
  BITMAPINFO bi;
  memset(&bi, 0, sizeof bi);
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down, so pixel (x, y) is the 32-bit value at
  // index y * w + x.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void *p = NULL;
  HBITMAP b = CreateDIBSection(like, &bi, DIB_RGB_COLORS, &p, NULL, 0);
  // The pixel memory belongs to the bitmap and is valid until the caller deletes it. On failure
  // the pointer is set to null as well.
  if (bits) *bits = b ? p : NULL;
  return b;
}
