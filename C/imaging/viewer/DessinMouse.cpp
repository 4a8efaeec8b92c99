/* The image pane's left button while annotation mode is on: points come
 * clamped into the picture's area of the pane; rubber shapes are drawn with
 * an inverting pen, objects stored in the layer of the pane's picture. */
#include "C/imaging/viewer/DessinTool.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Scoped.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/viewer/DessinLayer.h"
#include "C/imaging/viewer/ImplantTool.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "res/DessinIds.h"
#include "res/ImagingIds.h"

namespace {

/* The rubber rectangle or ellipse from the start point to `to`, inverted. */
void RubberShape(HWND pane, POINT to)
{
  DessinToolState *t = GetDessinToolState();
  ScopedWindowDC dc(pane);
  // R2_NOT inverts what is on the pane, so the same shape drawn twice leaves no trace. The move
  // and release handlers rely on this to erase the previous shape.
  int rop = SetROP2(dc.Get(), R2_NOT);
  ScopedSelect b(dc.Get(), GetStockObject(HOLLOW_BRUSH));
  ScopedSelect p(dc.Get(), GetStockObject(BLACK_PEN));
  if (t->tool == DESSIN_RECT) {
    Rectangle(dc.Get(), t->start.x, t->start.y, to.x, to.y);
  } else {
    Ellipse(dc.Get(), t->start.x, t->start.y, to.x, to.y);
    // DrawFocusRect wants sorted corners, whatever way the mouse was dragged: a start of (50, 40)
    // and `to` of (20, 60) give {20, 40, 50, 60}. It works by XOR, so a second call removes the
    // frame as well.
    RECT r = {t->start.x < to.x ? t->start.x : to.x, t->start.y < to.y ? t->start.y : to.y,
              t->start.x < to.x ? to.x : t->start.x, t->start.y < to.y ? to.y : t->start.y};
    DrawFocusRect(dc.Get(), &r);
  }
  SetROP2(dc.Get(), rop);
}

// The line counterpart of RubberShape, with the same rule: a second call with the same end point
// takes the line off again.
void RubberLine(HWND pane, POINT to)
{
  DessinToolState *t = GetDessinToolState();
  ScopedWindowDC dc(pane);
  int rop = SetROP2(dc.Get(), R2_NOT);
  MoveToEx(dc.Get(), t->start.x, t->start.y, NULL);
  LineTo(dc.Get(), to.x, to.y);
  SetROP2(dc.Get(), rop);
}

/* A segment in the tool's pen. */
void ToolSegment(HWND pane, POINT from, POINT to)
{
  DessinToolState *t = GetDessinToolState();
  ScopedWindowDC dc(pane);
  ScopedGdiObject pen(CreatePen(PS_SOLID, t->penWidth, DessinToolColour()));
  ScopedSelect p(dc.Get(), pen.Get());
  MoveToEx(dc.Get(), from.x, from.y, NULL);
  LineTo(dc.Get(), to.x, to.y);
}

// The finished shape in the tool's pen, drawn once on release. PS_INSIDEFRAME keeps a pen 5 wide
// within the dragged box, and the hollow brush leaves the picture inside it visible.
void ToolShape(HWND pane, POINT to)
{
  DessinToolState *t = GetDessinToolState();
  ScopedWindowDC dc(pane);
  ScopedGdiObject pen(CreatePen(PS_INSIDEFRAME, t->penWidth, DessinToolColour()));
  ScopedSelect p(dc.Get(), pen.Get());
  ScopedSelect b(dc.Get(), GetStockObject(HOLLOW_BRUSH));
  if (t->tool == DESSIN_RECT) Rectangle(dc.Get(), t->start.x, t->start.y, to.x, to.y);
  else Ellipse(dc.Get(), t->start.x, t->start.y, to.x, to.y);
}

// The edit is a child of the pane's parent, hence the mapping of `at` below. Moving `at` does not
// touch the anchor, so the text is stored at the clicked point even when the box had to be
// shifted.
void OpenTextEdit(HWND pane, POINT at)
{
  DessinToolState *t = GetDessinToolState();
  HWND parent = GetParent(pane);
  HFONT system = (HFONT)GetStockObject(SYSTEM_FONT);
  TEXTMETRICA tm = {};
  {
    ScopedWindowDC dc(pane);
    ScopedSelect f(dc.Get(), system);
    GetTextMetricsA(dc.Get(), &tm);
  }
  int w = 24 * tm.tmAveCharWidth, h = 3 * tm.tmHeight;
  RECT client;
  GetClientRect(pane, &client);
  // Keeps the box inside the pane with 4 pixels to spare: in a client area 400 wide, a box of 192
  // asked for at x = 300 would end at 492, so it moves to 400 - 192 - 4 = 204.
  if (at.x + w > client.right) at.x = client.right - w - 4;
  if (at.y + h > client.bottom) at.y = client.bottom - h - 4;
  MapWindowPoints(pane, parent, &at, 1);
  t->textEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                                at.x, at.y, w, h, parent, (HMENU)(INT_PTR)IDC_DESSIN_TEXT, GetModuleHandleA(NULL), NULL);
  if (!t->textEdit) return;
  SendMessageA(t->textEdit, WM_SETFONT, (WPARAM)GetAppHandles()->hFonts[2], FALSE);
  // The edit and the pane are overlapping siblings, so the edit has to come first in the Z order
  // to be seen.
  SetWindowPos(t->textEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetFocus(t->textEdit);
}

}  // namespace

void DessinMouseDown(HWND pane, WPARAM keys, int x, int y)
{
  DessinToolState *t = GetDessinToolState();
  DessinLayerState *layer = GetDessinLayerState();
  // Ctrl with the selection tool deletes on the press. Returning before penDown is set makes
  // DessinMouseUp ignore the release, which would otherwise run a new selection.
  if (t->tool == DESSIN_SELECT && layer->selection && (keys & MK_CONTROL)) {
    DeleteDessinAt(pane, x, y);
    return;
  }
  POINT window = {x, y}, image = window;
  DessinWindowToImage(pane, &image);
  if (IsImplantToolOpen()) {
    AddOrEditImplant(pane, image.x, image.y, FindImplantAt(pane, image.x, image.y));
    layer->modified = 1;
  } else if (t->symbolMode) {
    HWND tool = t->window;
    HWND combo = tool ? GetDlgItem(tool, IDC_DESSIN_SYMBOLS) : NULL;
    LRESULT i = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (i != CB_ERR) {
      char c = (char)SendMessageA(combo, CB_GETITEMDATA, (WPARAM)i, 0);
      ScopedWindowDC dc(pane);
      ScopedSelect f(dc.Get(), GetDessinSymbolFont());
      RECT r = {0, 0, 0, 0};
      // DT_CALCRECT draws nothing; it sizes r, which starts at 0, 0, so right and bottom are the
      // character's width and height.
      DrawTextA(dc.Get(), &c, 1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      SetTextColor(dc.Get(), DessinToolColour());
      SetBkMode(dc.Get(), TRANSPARENT);
      TextOutA(dc.Get(), x, y, &c, 1);
      // Without the unsigned cast a code above 127 would be passed as a negative number where char
      // is signed: 223 as -33.
      if (AddDessinSymbol(pane, (unsigned char)c, image.x, image.y, r.right, r.bottom)) layer->modified = 1;
    }
  } else {
    switch (t->tool) {
    case DESSIN_RECT:
    case DESSIN_ELLIPSE:
      // The anchor is a picture point, kept for the stored object; start and current are client
      // points, kept for the rubber shape.
      t->anchor = image;
      t->start = t->current = window;
      RubberShape(pane, window);
      break;
    case DESSIN_STROKE:
    case DESSIN_LINE:
      t->start = t->current = window;
      // The object is opened here with its first point; later points go to it from the move
      // handler (stroke) or the release (line).
      if (NewDessinObject(pane)) AddDessinPoint(pane, image.x, image.y);
      break;
    }
  }
  // The capture keeps the moves and the release coming to the pane when the cursor leaves it.
  SetCapture(pane);
  t->penDown = 1;
}

void DessinMouseMove(HWND pane, WPARAM, int x, int y)
{
  DessinToolState *t = GetDessinToolState();
  if (!t->penDown || t->symbolMode) return;
  POINT window = {x, y}, image = window;
  DessinWindowToImage(pane, &image);
  if (IsImplantToolOpen()) {
    if (IsImplantDragging()) {
      DragImplant(pane, image.x, image.y);
      GetDessinLayerState()->modified = 1;
    }
    return;
  }
  switch (t->tool) {
  case DESSIN_STROKE:
    ToolSegment(pane, t->current, window);
    t->current = window;
    if (AddDessinPoint(pane, image.x, image.y)) GetDessinLayerState()->modified = 1;
    break;
  case DESSIN_LINE:
    // Erase, then draw: the first call inverts the old line back, so current must keep the old end
    // until both calls are done.
    RubberLine(pane, t->current);
    RubberLine(pane, window);
    t->current = window;
    break;
  case DESSIN_RECT:
  case DESSIN_ELLIPSE:
    RubberShape(pane, t->current);
    RubberShape(pane, window);
    t->current = window;
    break;
  }
}

void DessinMouseUp(HWND pane, int x, int y)
{
  DessinToolState *t = GetDessinToolState();
  DessinLayerState *layer = GetDessinLayerState();
  if (!t->penDown) return;
  POINT window = {x, y}, image = window;
  DessinWindowToImage(pane, &image);
  if (IsImplantToolOpen()) {
    if (IsImplantDragging()) EndImplantDrag(pane, image.x, image.y);
  } else if (!t->symbolMode) {
    switch (t->tool) {
    case DESSIN_SELECT: {
      ScopedWindowDC dc(pane);
      RECT hit = {};
      // The present selection goes in as `after`, so another click on overlapping objects can
      // reach a different one.
      int found = HitTestDessin(pane, dc.Get(), image.x, image.y, layer->selection, &hit);
      RECT old;
      // Done while layer->selection still names the old object, whose box must be repainted
      // without its selection mark.
      if (layer->selection && GetDessinObjectRect(pane, dc.Get(), layer->selection, &old)) {
        DessinImageRectToWindow(pane, &old);
        InflateRect(&old, 1, 1);
        InvalidateRect(pane, &old, FALSE);
      }
      layer->selection = (int16_t)found;
      if (found) {
        DessinImageRectToWindow(pane, &hit);
        InflateRect(&hit, 1, 1);
        InvalidateRect(pane, &hit, FALSE);
        UpdateWindow(pane);
      }
      if (t->window) EnableWindow(GetDlgItem(t->window, IDC_DESSIN_DELETE_ONE), found ? TRUE : FALSE);
      HINSTANCE bmp = GetAppHandles()->hBmpInst;
      HCURSOR c = bmp ? LoadCursorA(bmp, MAKEINTRESOURCEA(found ? 14502 : 14500)) : NULL;
      if (c) t->cursor = c;
      break;
    }
    case DESSIN_LINE:
      // One more inversion removes the rubber line before the real segment is drawn; the point
      // added below completes the object opened on the press.
      RubberLine(pane, t->current);
      ToolSegment(pane, t->start, window);
      t->start = t->current = window;
      if (AddDessinPoint(pane, image.x, image.y)) layer->modified = 1;
      break;
    case DESSIN_TEXT:
      // The text tool takes two clicks: the first sets the anchor and opens the edit, the next
      // stores the text at that anchor and closes it. An empty edit adds no object.
      if (t->textEdit && IsWindow(t->textEdit)) {
        if (AddDessinText(t->textEdit, pane, t->anchor.x, t->anchor.y)) layer->modified = 1;
        DestroyWindow(t->textEdit);
        t->textEdit = NULL;
        InvalidateRect(pane, NULL, FALSE);
      } else {
        t->anchor = image;
        POINT screen = window;
        ClientToScreen(pane, &screen);
        // Under capture the release can happen outside the pane or over another window; no edit is
        // opened then.
        if (WindowFromPoint(screen) == pane) OpenTextEdit(pane, window);
      }
      break;
    case DESSIN_RECT:
    case DESSIN_ELLIPSE:
      RubberShape(pane, t->current);
      ToolShape(pane, window);
      // A click without movement stores no object.
      if (window.x != t->start.x || window.y != t->start.y) {
        if (AddDessinRect(pane, t->anchor.x, t->anchor.y, image.x, image.y)) layer->modified = 1;
      }
      break;
    }
  }
  ReleaseCapture();
  t->penDown = 0;
}
