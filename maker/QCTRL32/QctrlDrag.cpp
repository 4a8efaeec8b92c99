/* Dragging a picture with the mouse: a half-transparent pop-up follows the
 * cursor until the button is released or the drag is given up. */
#include "maker/QCTRL32/QCTRL32.h"

namespace {

const char kDragClass[] = "QctrlDragImage";

LRESULT CALLBACK DragProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    HBITMAP bitmap = (HBITMAP)GetPropA(w, kDragClass);
    HDC memory = CreateCompatibleDC(dc);
    if (memory && bitmap) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      BITMAP info;
      GetObjectA(bitmap, sizeof info, &info);
      BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
    }
    if (memory) DeleteDC(memory);
    EndPaint(w, &ps);
    return 0;
  }
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(w, msg, wp, lp);
}

bool RegisterDragClass(void)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DragProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = kDragClass;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

int Qctrl_DragImage(HWND window, HBITMAP bitmap, const RECT *rect, int hotX, int hotY)
{
  BITMAP info;
  if (!bitmap || !rect || !GetObjectA(bitmap, sizeof info, &info) || !RegisterDragClass()) return 0;
  POINT origin = {rect->left, rect->top};
  if (window) ClientToScreen(window, &origin);
  HWND image = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TRANSPARENT |
                                   WS_EX_NOACTIVATE,
                               kDragClass, "", WS_POPUP, origin.x, origin.y, info.bmWidth, info.bmHeight, NULL,
                               NULL, GetModuleHandleA(NULL), NULL);
  if (!image) return 0;
  SetPropA(image, kDragClass, bitmap);
  SetLayeredWindowAttributes(image, 0, 160, LWA_ALPHA);
  ShowWindow(image, SW_SHOWNOACTIVATE);
  UpdateWindow(image);

  HWND owner = window ? window : image;
  SetCapture(owner);
  int dropped = 0;
  MSG msg;
  for (;;) {
    BOOL got = GetMessageA(&msg, NULL, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage((int)msg.wParam);
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      POINT at;
      GetCursorPos(&at);
      SetWindowPos(image, NULL, at.x - hotX, at.y - hotY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    if (msg.message == WM_LBUTTONUP) {
      dropped = 1;
      break;
    }
    if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN ||
        msg.message == WM_CANCELMODE)
      break;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (GetCapture() != owner) break;  /* another window took the mouse */
  }
  if (GetCapture() == owner) ReleaseCapture();
  RemovePropA(image, kDragClass);
  DestroyWindow(image);
  return dropped;
}
