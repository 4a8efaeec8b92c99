/* The wait window "QXMSGW": a small popup showing a text, or a .BMP picture,
 * while a long step runs (the start-up picture too). One per process; its
 * class is registered only while it is shown. */
#include "C/frame/MsgBox.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

const char WaitWindowClass[] = "QXMSGW";

namespace {

/* Property (integer atom 1) holding the picture while one is shown. */
const ATOM kPictureProp = 1;

HINSTANCE ProgramModule(void)
{
  HINSTANCE inst = GetAppHandles()->hInst;
  return inst ? inst : GetModuleHandleA(NULL);
}

int IsPictureName(const char *text) { return text && strstr(text, ".BMP") != NULL; }

/* The picture is a packed DIB: its header, colour table and pixel rows.
 * These read it in place (the imaging code has the full set of such helpers). */
int PictureSize(HGLOBAL dib, int *w, int *h)
{
  const BITMAPINFOHEADER *bi = dib ? (const BITMAPINFOHEADER *)GlobalLock(dib) : NULL;
  if (!bi) return 0;
  *w = bi->biWidth;
  *h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
  GlobalUnlock(dib);
  return 1;
}

void PaintPicture(HWND hwnd, HDC dc, HGLOBAL dib)
{
  const BITMAPINFO *bi = (const BITMAPINFO *)GlobalLock(dib);
  if (!bi) return;
  const BITMAPINFOHEADER &h = bi->bmiHeader;
  DWORD colours = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? (1u << h.biBitCount) : 0);
  const BYTE *bits = (const BYTE *)bi + h.biSize + colours * sizeof(RGBQUAD);
  HBITMAP bmp = CreateDIBitmap(dc, &h, CBM_INIT, bits, bi, DIB_RGB_COLORS);
  GlobalUnlock(dib);
  if (!bmp) return;
  Qctrl_DrawTransparent(dc, bmp, 0, 0, RGB(192, 192, 192));
  DeleteObject(bmp);
  (void)hwnd;
}

int OnCreate(HWND hwnd, const CREATESTRUCTA *cs)
{
  const char *text = cs->lpszName;
  if (!text || !text[0]) return -1;
  int w, h;
  if (IsPictureName(text)) {
    HGLOBAL dib = Zeruda_LoadBmpFile(text);
    if (!dib) return -1;
    if (!PictureSize(dib, &w, &h)) {
      GlobalFree(dib);
      return -1;
    }
    SetPropA(hwnd, MAKEINTATOM(kPictureProp), dib);
  } else {
    DWORD size = Zeruda_CharSize((HFONT)GetStockObject(SYSTEM_FONT));
    w = LOWORD(size) * ((int)strlen(text) + 2);
    h = 4 * HIWORD(size);
  }
  SetWindowPos(hwnd, NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Zeruda_CentreWindow(hwnd, GetWindow(hwnd, GW_OWNER));
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

void OnPaint(HWND hwnd)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HGLOBAL dib = GetPropA(hwnd, MAKEINTATOM(kPictureProp));
  if (dib) {
    PaintPicture(hwnd, dc, dib);
  } else {
    char text[512];
    int n = GetWindowTextA(hwnd, text, sizeof text);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DrawTextA(dc, text, n, &rc, DT_CENTER | DT_TOP | DT_NOPREFIX);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK WaitWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_CREATE:
    return OnCreate(hwnd, (const CREATESTRUCTA *)lp);
  case WM_PAINT:
    OnPaint(hwnd);
    return 0;
  case WM_ERASEBKGND:
    if (GetPropA(hwnd, MAKEINTATOM(kPictureProp))) return 1;
    break;
  case WM_CLOSE:
    DestroyWindow(hwnd);
    return 0;
  case WM_DESTROY: {
    HGLOBAL dib = RemovePropA(hwnd, MAKEINTATOM(kPictureProp));
    if (dib) GlobalFree(dib);
    MsgBoxState *s = GetMsgBoxState();
    if (s->waitWindow == hwnd) s->waitWindow = NULL;
    return 0;
  }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int ShowWaitWindow(HWND parent, int show, const char *textOrPicture)
{
  MsgBoxState *s = GetMsgBoxState();
  HINSTANCE inst = ProgramModule();
  /* Closing, and also before showing: a second wait window must not leave the first behind. */
  if (s->waitWindow && IsWindow(s->waitWindow)) DestroyWindow(s->waitWindow);
  s->waitWindow = NULL;
  UnregisterClassA(WaitWindowClass, inst);
  if (!show) return 1;

  WNDCLASSA wc = {};
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = WaitWindowProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_WAIT);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = WaitWindowClass;
  RegisterClassA(&wc);
  const char *text = textOrPicture ? textOrPicture : "";
  DWORD style = WS_POPUP | WS_VISIBLE | (IsPictureName(text) ? 0 : WS_BORDER);
  s->waitWindow = CreateWindowExA(0, WaitWindowClass, text, style, 0, 0, 0, 0, parent, NULL, inst, NULL);
  if (s->waitWindow) {
    ShowWindow(s->waitWindow, SW_SHOW);
    UpdateWindow(s->waitWindow);
  } else {
    UnregisterClassA(WaitWindowClass, inst);
  }
  return 1;
}
