/* The progress window of the long jobs: a caption strip of two texts and a
 * bar, over the job's owner. */
#include "maker/DEDOD32/DEDOD32.h"

#include <windows.h>
#include <commctrl.h>

namespace {
// Shows a small popup while a long job runs and removes it afterwards. Opening registers the
// window class if needed, creates the popup, then adds two texts and a bar as children, each under
// its own identifier so that it can be reached from the returned handle. The window procedure
// swallows WM_CLOSE, so the holder of the handle ends the window through Dedod_FermeProgression.
const char kClasse[] = "DedodProgression";

LRESULT CALLBACK ProgressionProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_CLOSE) return 0;  /* the job closes it */
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool Enregistre(HINSTANCE inst)
{
  WNDCLASSA wc = {};
  // A class already registered is kept: a second RegisterClassA under the same name would fail and
  // no window would open.
  if (GetClassInfoA(inst, kClasse, &wc)) return true;
  wc.lpfnWndProc = ProgressionProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(NULL, IDC_WAIT);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClasse;
  return RegisterClassA(&wc) != 0;
}
}  // namespace

HWND Dedod_OuvreProgression(HWND owner)
{
  HINSTANCE inst = GetModuleHandleA(NULL);
  if (!Enregistre(inst)) return NULL;
  const int w = 420, h = 110;
  RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Without a live owner the screen rectangle stays; an owner from x 100 to 900 puts the left edge
  // at (1000 - 420) / 2 = 290.
  if (owner && IsWindow(owner)) GetWindowRect(owner, &r);
  HWND p = CreateWindowExA(WS_EX_DLGMODALFRAME, kClasse, "Talvo", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                           (r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, w, h, owner, NULL, inst, NULL);
  if (!p) return NULL;
  HFONT font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  struct { int id; const char *cls; DWORD style; int y, hh; } items[] = {
      {DEDOD_PROGRESSION_TITRE, "STATIC", SS_LEFT | SS_NOPREFIX, 8, 18},
      {DEDOD_PROGRESSION_ETAT, "STATIC", SS_LEFT | SS_NOPREFIX, 28, 18},
      {DEDOD_PROGRESSION_BARRE, PROGRESS_CLASSA, 0, 50, 16},
  };
  for (const auto &it : items) {
    HWND c = CreateWindowExA(0, it.cls, "", WS_CHILD | WS_VISIBLE | it.style, 10, it.y, w - 30, it.hh, p,
                             (HMENU)(INT_PTR)it.id, inst, NULL);
    if (c) SendMessageA(c, WM_SETFONT, (WPARAM)font, FALSE);
  }
  // Paints at once, without waiting for the message loop.
  UpdateWindow(p);
  return p;
}

void Dedod_FermeProgression(HWND progression)
{
  if (progression && IsWindow(progression)) DestroyWindow(progression);
}
