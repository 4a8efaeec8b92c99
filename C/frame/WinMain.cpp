/* Program entry: logging first, then the resource library, the main window
 * and the message loop. */
#include <windows.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/frame/LogSetup.h"

#include "C/frame/FrameState.h"

#define kProductCaption ProductCaption

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int nCmdShow)
{
  SetupLogging("Talvo.exe", NULL);
  LOG(INFO) << "WinMain : Talvo start";

  AppHandlesT *app = GetAppHandles();
  app->hInst = hInst;
  LOG(INFO) << "WinMain : Load resources";
  app->hResInst = LoadLibraryA("qxres32.dll");
  if (!app->hResInst) app->hResInst = LoadLibraryA("qxres032.dll");
  if (!app->hResInst) {
    OutputDebugStringA(" hResInst < 32");
    app->hResInst = hInst;
  }

  LOG(INFO) << "WinMain : Register classes";
  WNDCLASSA wc = {};
  wc.lpfnWndProc = MainWndProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = kProductCaption;
  if (!RegisterClassA(&wc)) {
    MessageBoxA(NULL, "Register Classes", kProductCaption, MB_OK | MB_ICONSTOP);
    return 1;
  }

  LOG(INFO) << "WinMain : Create main dialog";
  app->hMainWnd = CreateWindowA(kProductCaption, kProductCaption, WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 1024, 700, NULL, NULL, hInst, NULL);
  if (!app->hMainWnd) {
    MessageBoxA(NULL, "CreateWindow Main", kProductCaption, MB_OK | MB_ICONSTOP);
    return 1;
  }
  ShowWindow(app->hMainWnd, nCmdShow);
  UpdateWindow(app->hMainWnd);

  LOG(INFO) << "WinMain : Start main loop";
  MSG msg;
  BOOL r;
  while ((r = GetMessageA(&msg, NULL, 0, 0)) != 0) {
    if (r == -1) {
      LOG(ERROR) << "WinMain : MessageLoop : Error with message, code = " << GetLastError();
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  LOG(INFO) << "Talvo stop";
  return 0;
}
