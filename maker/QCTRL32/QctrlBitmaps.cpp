/* State pictures of controls and transparent bitmap drawing.
 *
 * A control given pictures (ordinal 6) is subclassed: after its own painting
 * the picture of its present state is drawn centred over it. The pictures
 * and the previous window procedure are window properties of the control,
 * removed with it (WM_NCDESTROY). */
#include "maker/QCTRL32/QCTRL32.h"

#include <stdio.h>

namespace {

const char kOldProcProp[] = "QctrlOldProc";

void StatePropName(int state, char *out, size_t size) { snprintf(out, size, "QctrlState%d", state); }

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
  if (!dc || !bitmap) return 0;
  BITMAP bm = {};
  if (!GetObjectA(bitmap, sizeof bm, &bm)) return 0;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return 0;
  HGDIOBJ old = SelectObject(mem, bitmap);
  BOOL ok = GdiTransparentBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, bm.bmWidth, bm.bmHeight,
                              (UINT)transparent);
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok ? 1 : 0;
}
