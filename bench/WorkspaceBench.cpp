/* bench_workspace: the workspace's edge drag. The workspace shows a
 * 2000 × 1500 X-ray fitted; fifty steps of a bottom-edge drag, each a
 * resize the window goes through as the user's (the aspect rule on
 * WM_WINDOWPOSCHANGING, the panes' layout on WM_SIZE) and the repaint of
 * the pane at its new size (the device's stretch while the frame is
 * dragged), then whatever else the step left to paint. Baseline, in the same run: the same fifty repaints alone (the
 * pane painted at each step's size). The paint that ends the drag (the
 * picture resampled) is printed too. Goals: within 1.2× of the baseline,
 * and a step within one frame (16.7 ms). Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/frame/Dialog.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"
#include "tests/support/TestSupport.h"

namespace {

HDIB XRay(int w, int h)
{
  HDIB d = DibCreate(w, h, 8);
  uint8_t *rows = DibLockBits(d);
  int stride = DibStride(w, 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows[(size_t)y * stride + x] = (uint8_t)((x * 7 + y * 3 + (x * y) / 97) & 0xFF);
  DibUnlock(d);
  return d;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench_workspace");
  Vizova_SetDataDir(dir.c_str());
  if (!LoadTestResources() || !RadioModuleInit()) return 1;
  RadioModuleState *s = GetRadioModuleState();
  RadioInfo r = {};
  StampRadioInfo(&r);
  r.gamma = 100;
  RadioHandles h = {};
  h.image = XRay(2000, 1500);
  RadioArrayAppend(s->radioGeneral, &r, &h);
  HWND host = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  RadioHostWnd = host;
  HWND ws = CreateModelessDialogParam(NULL, IDD_RADIO_WORKSPACE, host, RadioWorkspaceDlgProc, (LPARAM)s->radioGeneral.records);
  if (!ws) return 1;
  SetWindowPos(ws, NULL, 0, 0, 600, 470, SWP_NOZORDER | SWP_SHOWWINDOW);
  BenchPump();
  HWND pane = GetDlgItem(ws, IDC_RADIO_PANE_SINGLE);
  WorkspaceValues *v = GetWorkspaceValues();

  enum { STEPS = 50 };
  std::vector<SIZE> sizes;
  double drag = 0, worst = 0, layout = 0;
  SendMessageA(ws, WM_ENTERSIZEMOVE, 0, 0);   /* the frame's drag begins */
  for (int i = 0; i < STEPS; ++i) {
    RECT wr;
    GetWindowRect(ws, &wr);
    double t = BenchNowMs();
    v->sizingEdge = 1;   /* the bottom edge */
    SetWindowPos(ws, NULL, 0, 0, wr.right - wr.left, wr.bottom - wr.top + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    double sized = BenchNowMs() - t;
    RedrawWindow(pane, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    /* and whatever else the step left to paint (caption rows, frame) */
    RedrawWindow(ws, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    double step = BenchNowMs() - t;
    layout += sized;
    drag += step;
    if (step > worst) worst = step;
    RECT c;
    GetClientRect(pane, &c);
    sizes.push_back(SIZE{c.right, c.bottom});
  }

  /* the same paints of the pane at each step's size, nothing else */
  RECT pr;
  GetWindowRect(pane, &pr);
  MapWindowPoints(NULL, ws, (POINT *)&pr, 2);
  double repaint = 0;
  for (const SIZE &z : sizes) {
    SetWindowPos(pane, NULL, 0, 0, z.cx, z.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    double t = BenchNowMs();
    RedrawWindow(pane, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
    repaint += BenchNowMs() - t;
  }
  /* Wine's own cost of resizing a top-level window: an empty window of the
   * workspace's styles and size, resized by the same fifty steps */
  double bare = 0;
  {
    RECT wr;
    GetWindowRect(ws, &wr);
    HWND empty = CreateWindowExA((DWORD)GetWindowLongPtrA(ws, GWL_EXSTYLE), "STATIC", "",
                                 (DWORD)GetWindowLongPtrA(ws, GWL_STYLE) & ~WS_CHILD, 0, 0, 600, 470, host, NULL,
                                 NULL, NULL);
    ShowWindow(empty, SW_SHOWNA);
    BenchPump();
    for (int i = 0; i < STEPS; ++i) {
      GetWindowRect(empty, &wr);
      double t0 = BenchNowMs();
      SetWindowPos(empty, NULL, 0, 0, wr.right - wr.left, wr.bottom - wr.top + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      GdiFlush();
      bare += BenchNowMs() - t0;
    }
    DestroyWindow(empty);
  }
  printf("an empty top-level window of the same styles resized by the same steps: %.1f ms\n", bare);
  v->sizingEdge = 0;
  double t = BenchNowMs();
  SendMessageA(ws, WM_EXITSIZEMOVE, 0, 0);   /* released: the resampled picture */
  UpdateWindow(ws);
  double final = BenchNowMs() - t;
  printf("the paint after the drag (resampled): %.1f ms\n", final);

  printf("edge drag: %d steps, %.1f ms (of which the size rule and layout %.1f ms; worst step %.2f ms); the same repaints alone %.1f ms; "
         "last pane %ld x %ld\n",
         STEPS, drag, layout, worst, repaint, sizes.back().cx, sizes.back().cy);
  int ok = BenchLine("workspace", "edge_drag_vs_repaint", repaint > 0 ? drag / repaint : 0, "ratio", 1.2);
  ok &= BenchLine("workspace", "edge_drag_step", drag / STEPS, "ms", 16.7);
  DestroyWindow(ws);
  DestroyWindow(host);
  RadioModuleTerm();
  return ok ? 0 : 2;
}
