/* The full-screen view of a schema (commands 111 and 125 of the chart): a
 * topmost maximised popup of class "ZoomQ" painted as the schema child it
 * stands for, shown until a key press or a button release. The view runs a
 * message loop of its own. */
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "res/ChartIds.h"

namespace {

const char CLASSE_ZOOM[] = "ZoomQ";

LRESULT CALLBACK ZoomWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_PAINT:
    /* painted at once, without the off-screen bitmap of the children */
    PeintSchema(w, 0, GetModeListeSchema(w), 1, 0);
    return 0;
  case WM_ERASEBKGND:
    /* the paint lays the chart's background itself */
    return 1;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

int FinVue(UINT msg)
{
  return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONUP;
}

}  // namespace

void AfficheZoomSchema(int commande)
{
  HWND schema = commande == IDC_BOUCHE_ZOOM2 ? GetSchemaDouble() : GetSchemaPrincipal();
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  WNDCLASSA wc = {};
  wc.style = CS_GLOBALCLASS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ZoomWndProc;
  wc.hInstance = inst;
  wc.hCursor = ChargeCurseurDoigt();
  wc.hbrBackground = ProgramBrush(18);
  wc.lpszClassName = CLASSE_ZOOM;
  if (!RegisterClassA(&wc)) return;
  HWND zoom = CreateWindowExA(WS_EX_TOPMOST, CLASSE_ZOOM, "", WS_POPUP | WS_MAXIMIZE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN), NULL, NULL, inst, NULL);
  if (!zoom) {
    UnregisterClassA(CLASSE_ZOOM, inst);
    return;
  }
  SetModeListeSchema(zoom, GetModeListeSchema(schema));
  ShowWindow(zoom, SW_SHOWMAXIMIZED);
  UpdateWindow(zoom);
  SetCapture(zoom);
  MSG m;
  for (;;) {
    const BOOL r = GetMessageA(&m, NULL, 0, 0);
    if (r == 0) {
      PostQuitMessage((int)m.wParam);
      break;
    }
    if (r < 0 || FinVue(m.message)) break;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  ReleaseCapture();
  RetireModeListeSchema(zoom);
  DestroyWindow(zoom);
  UnregisterClassA(CLASSE_ZOOM, inst);
}
