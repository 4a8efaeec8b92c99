/* State pictures of controls and transparent bitmap drawing.
 *
 * A control given pictures (ordinal 6) is subclassed: after its own painting
 * the picture of its present state is drawn centred over it. A button whose
 * text carries the library's markup "BB:label^tip", a push button with a
 * label, or one tall enough for its picture and a line of text, is drawn by
 * the library instead: its frame, the picture at the top and the label
 * below it (the tip is not shown). The label keeps a line as tall as its
 * font draws it; a button too short for both shows its picture shrunk into
 * the room above the label, never over it. The pictures and the previous window procedure are
 * window properties of the control, removed with it (WM_NCDESTROY). */
#include "maker/QCTRL32/QCTRL32.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kOldProcProp[] = "QctrlOldProc";

void StatePropName(int state, char *out, size_t size) { snprintf(out, size, "QctrlState%d", state); }

/* The bitmap drawn at (x, y) as `w` x `h` pixels, its pixels of colour
 * `transparent` left out. */
int DrawTransparentSized(HDC dc, HBITMAP bitmap, int x, int y, int w, int h, COLORREF transparent)
{
  BITMAP bm = {};
  if (!dc || !bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return 0;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return 0;
  HGDIOBJ old = SelectObject(mem, bitmap);
  BOOL ok = GdiTransparentBlt(dc, x, y, w, h, mem, 0, 0, bm.bmWidth, bm.bmHeight, (UINT)transparent);
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok ? 1 : 0;
}

int CurrentState(HWND ctl)
{
  if (!IsWindowEnabled(ctl)) return 3;
  LRESULT st = SendMessageA(ctl, BM_GETSTATE, 0, 0);
  if (st & BST_PUSHED) return 1;
  if (GetFocus() == ctl) return 2;
  return 0;
}

void DrawStatePicture(HWND ctl)
{
  int state = CurrentState(ctl);
  HBITMAP bmp = Qctrl_ControlBitmap(ctl, state);
  if (!bmp) bmp = Qctrl_ControlBitmap(ctl, 0);
  if (!bmp) return;
  BITMAP bm = {};
  if (!GetObjectA(bmp, sizeof bm, &bm)) return;
  RECT rc;
  GetClientRect(ctl, &rc);
  HDC dc = GetDC(ctl);
  if (!dc) return;
  /* The top-left pixel's colour is the picture's transparent colour. */
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  COLORREF key = GetPixel(mem, 0, 0);
  SelectObject(mem, old);
  DeleteDC(mem);
  Qctrl_DrawTransparent(dc, bmp, (rc.right - bm.bmWidth) / 2, (rc.bottom - bm.bmHeight) / 2, key);
  ReleaseDC(ctl, dc);
}

/* The room a label line takes below a picture. */
enum { LABEL_ROOM = 16 };

/* Whether the library draws the button itself, and its label into out: a
 * "BB:label^tip" text, a push button with a picture and a text (its whole
 * text is the label), or a push button without text tall enough for its
 * normal picture and a line under it. */
bool LibraryDrawn(HWND ctl, char *out, int size)
{
  /* The text as the window keeps it, without a message to the control. */
  char text[512] = "";
  DefWindowProcA(ctl, WM_GETTEXT, sizeof text, (LPARAM)text);
  const char *label = text;
  if (strncmp(text, "BB:", 3) == 0) {
    label = text + 3;
  } else {
    LONG type = GetWindowLongA(ctl, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return false;
    HBITMAP bmp = Qctrl_ControlBitmap(ctl, 0);
    BITMAP bm = {};
    if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return false;
    RECT rc;
    GetClientRect(ctl, &rc);
    if (!text[0] && rc.bottom < bm.bmHeight + LABEL_ROOM + 3) return false;
  }
  const char *end = strchr(label, '^');
  int n = end ? (int)(end - label) : (int)strlen(label);
  if (n >= size) n = size - 1;
  memcpy(out, label, n);
  out[n] = 0;
  return true;
}

}  // namespace

void QctrlPaintMarkupButton(HWND ctl, const char *label)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(ctl, &ps);
  if (!dc) return;
  RECT rc;
  GetClientRect(ctl, &rc);
  int state = CurrentState(ctl);
  bool pushed = state == 1, enabled = IsWindowEnabled(ctl) != 0;
  DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  int shift = pushed ? 1 : 0, top = 2;
  HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessageA(ctl, WM_GETFONT, 0, 0));
  /* The label's line, as tall as the font draws it, stays free of the picture. */
  TEXTMETRICA tm = {};
  int line = label[0] && GetTextMetricsA(dc, &tm) ? tm.tmHeight : 0;
  int room = rc.bottom - 2 - line - top;
  HBITMAP bmp = Qctrl_ControlBitmap(ctl, state);
  if (!bmp) bmp = Qctrl_ControlBitmap(ctl, 0);
  BITMAP bm = {};
  if (bmp && GetObjectA(bmp, sizeof bm, &bm) && bm.bmHeight > 0 && room > 0) {
    int h = bm.bmHeight < room ? bm.bmHeight : room;
    int w = h == bm.bmHeight ? bm.bmWidth : bm.bmWidth * h / bm.bmHeight;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    COLORREF key = GetPixel(mem, 0, 0);
    SelectObject(mem, old);
    DeleteDC(mem);
    DrawTransparentSized(dc, bmp, (rc.right - w) / 2 + shift, top + shift, w, h, key);
    top += h;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT text = {rc.left + 2 + shift, top + shift, rc.right - 2 + shift, rc.bottom - 2 + shift};
  DrawTextA(dc, label, -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  if (oldFont) SelectObject(dc, oldFont);
  if (GetFocus() == ctl) {
    RECT focus = rc;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  EndPaint(ctl, &ps);
}

namespace {

void FreePictures(HWND ctl)
{
  char name[32];
  for (int s = 0; s < 4; s++) {
    StatePropName(s, name, sizeof name);
    HBITMAP bmp = (HBITMAP)RemovePropA(ctl, name);
    if (bmp) DeleteObject(bmp);
  }
}

LRESULT CALLBACK PictureProc(HWND ctl, UINT msg, WPARAM wp, LPARAM lp)
{
  WNDPROC old = (WNDPROC)GetPropA(ctl, kOldProcProp);
  if (!old) return DefWindowProcA(ctl, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    FreePictures(ctl);
    RemovePropA(ctl, kOldProcProp);
    SetWindowLongPtrA(ctl, GWLP_WNDPROC, (LONG_PTR)old);
    return CallWindowProcA(old, ctl, msg, wp, lp);
  }
  /* The messages after which a button the library draws is drawn again
   * (the button may have drawn itself at once: state, focus, text). */
  bool redraw = msg == WM_ENABLE || msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == BM_SETSTATE ||
                msg == WM_SETTEXT || msg == WM_LBUTTONUP;
  char label[256];
  if ((msg == WM_PAINT || redraw) && LibraryDrawn(ctl, label, sizeof label)) {
    if (msg == WM_PAINT) {
      QctrlPaintMarkupButton(ctl, label);
      return 0;
    }
    LRESULT r = CallWindowProcA(old, ctl, msg, wp, lp);
    InvalidateRect(ctl, NULL, FALSE);
    UpdateWindow(ctl);
    return r;
  }
  LRESULT r = CallWindowProcA(old, ctl, msg, wp, lp);
  switch (msg) {
  case WM_PAINT:
  case WM_ENABLE:
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case BM_SETSTATE:
    DrawStatePicture(ctl);
    break;
  }
  return r;
}

}  // namespace

HBITMAP Qctrl_ControlBitmap(HWND ctl, int state)
{
  if (!ctl || state < 0 || state > 3) return NULL;
  char name[32];
  StatePropName(state, name, sizeof name);
  return (HBITMAP)GetPropA(ctl, name);
}

int Qctrl_SetControlBitmap(HWND ctl, HBITMAP bitmap, int state)
{
  if (!ctl || !IsWindow(ctl) || state < 0 || state > 3) return 0;
  char name[32];
  StatePropName(state, name, sizeof name);
  HBITMAP previous = (HBITMAP)GetPropA(ctl, name);
  if (previous && previous != bitmap) DeleteObject(previous);
  if (bitmap) SetPropA(ctl, name, (HANDLE)bitmap);
  else RemovePropA(ctl, name);
  if (!GetPropA(ctl, kOldProcProp)) {
    WNDPROC old = (WNDPROC)GetWindowLongPtrA(ctl, GWLP_WNDPROC);
    SetPropA(ctl, kOldProcProp, (HANDLE)old);
    SetWindowLongPtrA(ctl, GWLP_WNDPROC, (LONG_PTR)PictureProc);
  }
  InvalidateRect(ctl, NULL, TRUE);
  return 1;
}

int Qctrl_DrawTransparent(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent)
{
  BITMAP bm = {};
  if (!dc || !bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return 0;
  return DrawTransparentSized(dc, bitmap, x, y, bm.bmWidth, bm.bmHeight, transparent);
}
