/* bench_mainwindow: one timer tick of the main window at 1280 x 1024 with
 * three practices: the caption strip painted again, the link box and the
 * clock drawn in the caption bar, and the status line repainted (its
 * appointment text and two marker squares). Baseline, in the same run: a window of the
 * same size whose procedure only erases its background, put through the
 * same repaints. Figure: our share of a tick (the tick less the baseline),
 * goal 5 ms. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>

#include "bench/BenchReport.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/shell/Cabinets.h"
#include "C/shell/CaptionBar.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainWnd.h"
#include "C/shell/StartupChecks.h"
#include "C/shell/StatusPane.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "tests/frame/ConstWFixture.h"
#include "tests/support/TestSupport.h"

namespace {

enum { TICKS = 50 };

LRESULT CALLBACK EraseOnly(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(w, &r);
    FillRect((HDC)wp, &r, (HBRUSH)(COLOR_BTNFACE + 1));
    return 1;
  }
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

/* The repaints of one tick, on `w`: the strip's rectangle and the status
 * line's (the link box and the clock are drawn straight into the caption bar). */
void Repaint(HWND w, const RECT &strip, const RECT &status)
{
  RedrawWindow(w, &strip, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  RedrawWindow(w, &status, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  GdiFlush();
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench_mainwindow");
  if (!LoadTestResources()) return 1;
  GetAppHandles()->hInst = GetModuleHandleA(NULL);
  RegisterAppClasses();
  std::vector<FixturePractice> practices = {{"Cabinet Nord", "", 'O', 0}, {"Cabinet Sud", "", 'O', 0}, {"Annexe", "", 'O', 0}};
  if (!WriteFileBytes(dir + "CONST_W.DAT", ConstWFixtureBytes(practices))) return 1;
  Vizova_SetDataDir(dir.c_str());
  if (InitCabinets(0) != 1) return 1;
  HWND main = CreateDialogParamA(GetAppHandles()->hResInst, MAKEINTRESOURCEA(IDD_MAIN), NULL, NULL, 0);
  if (!main) return 1;
  GetAppHandles()->hMainWnd = main;
  if (!InitMainWindow(0, 1)) return 1;
  RunMainInitDialog(main);
  Zeruda_EnableWindow(main, 1);
  WriteProfileSetting("Adresses", "SiteWeb", "www.talvo.example");
  KillTimer(main, TIMER_CLOCK);
  KillTimer(main, TIMER_POLL);
  SetWindowPos(main, HWND_TOP, 0, 0, 1280, 1024, SWP_SHOWWINDOW);
  HWND status = GetDlgItem(main, IDC_MAIN_STATUS);
  SetWindowTextA(status, " PROCHAIN RDV: DUPONT Jean \xE0 09h30 - Contr\xF4le");
  SetPropA(status, MAKEINTATOM(STATUS_PROP_MARQUES), (HANDLE)0x8001);
  BenchPump();

  WNDCLASSA wc = {};
  wc.lpfnWndProc = EraseOnly;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchEraseOnly";
  RegisterClassA(&wc);
  HWND plain = CreateWindowA("BenchEraseOnly", "TALVO", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 1024, NULL,
                             NULL, wc.hInstance, NULL);
  BenchPump();

  RECT strip, statusRect;
  GetCaptionStripRect(main, &strip);
  GetWindowRect(status, &statusRect);
  MapWindowPoints(NULL, main, (POINT *)&statusRect, 2);

  const double tick = MeilleurDeTrois([&] {
    double t = BenchNowMs();
    for (int i = 0; i < TICKS; i++) {
      Repaint(main, strip, statusRect);
      UpdateCaptionLinkHover(main);
      DrawCaptionClock(main);
      GdiFlush();
    }
    return (BenchNowMs() - t) / TICKS;
  });
  const double baseline = MeilleurDeTrois([&] {
    double t = BenchNowMs();
    for (int i = 0; i < TICKS; i++) Repaint(plain, strip, statusRect);
    return (BenchNowMs() - t) / TICKS;
  });
  printf("tick %.2f ms, erase-only window %.2f ms\n", tick, baseline);
  /* the parts of a tick, each alone, and the whole caption bar painted again (not part of a tick) */
  struct Part {
    const char *what;
    void (*run)(HWND, const RECT &, const RECT &);
  } parts[] = {
      {"strip", [](HWND w, const RECT &s, const RECT &) { RedrawWindow(w, &s, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }},
      {"caption bar", [](HWND w, const RECT &, const RECT &) {
         RedrawWindow(w, NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
       }},
      {"status line", [](HWND w, const RECT &, const RECT &st) {
         RedrawWindow(w, &st, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
       }},
      {"link box", [](HWND w, const RECT &, const RECT &) { UpdateCaptionLinkHover(w); }},
      {"clock", [](HWND w, const RECT &, const RECT &) { DrawCaptionClock(w); }},
  };
  for (const Part &p : parts) {
    double ms = MeilleurDeTrois([&] {
      double t = BenchNowMs();
      for (int i = 0; i < TICKS; i++) p.run(main, strip, statusRect);
      GdiFlush();
      return (BenchNowMs() - t) / TICKS;
    });
    printf("  %s %.2f ms\n", p.what, ms);
  }
  int ok = BenchLine("mainwindow", "tick_share", tick - baseline, "ms", 5.0);
  ok &= BenchLine("mainwindow", "tick", tick, "ms", 16.7);
  DestroyWindow(plain);
  DestroyWindow(main);
  return ok ? 0 : 2;
}
