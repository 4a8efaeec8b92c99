/* bench_histodent [folder [tries]]: the windows around the tooth chart, for
 * a patient of 2,000 care lines of which 150 on tooth 16 and 150 on tooth
 * 26, on the real chart window with its tooth-history window shown, in one
 * run:
 *   1. a press and release on tooth 16, then on 26 (each changes the
 *      selection), to the tooth-history list refilled and painted;
 *      floor: the same list box of a plain window filled with as many
 *      owner-drawn items drawn by a procedure that draws nothing, painted;
 *   2. the full-screen view of schema 120, from the command to the view
 *      painted and gone (a key waits in the queue); floor: the same
 *      maximised topmost popup with a procedure that does nothing, shown,
 *      painted and destroyed.
 * Closing lines: the list's own share (press - floor) at most the floor;
 * the view's own share under 50 ms. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "bench/BenchChart.h"
#include "bench/BenchReport.h"
#include "bench/BenchSoins.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ChartIds.h"
#include "tests/chart/PointDent.h"
#include "tests/support/TestSupport.h"

namespace {

const int TOTAL = 4000;
const int32_t PATIENT = 5000;
const int PAR_DENT = 150;
int g_essais = 5;

double Now() { return BenchNowMs(); }

/* The patient's 2,000 lines first (150 on 16, 150 on 26, the rest spread
 * over other teeth), then 2,000 of other patients. */
void RemplitSoins(void)
{
  static const uint8_t autres[] = {11, 21, 36, 46, 14, 24, 47, 31, 17, 27};
  RemplitSoinsBench(
      TOTAL,
      [](int i, soinW *s) {
        s->numPatient = i < 2000 ? PATIENT : 10 + i % 500;
        memcpy(s->codeActe, "SC12  ", 6);
        s->date = 1200101 + (i % 12) * 100 + i % 28;
        s->cabinet = 1;
        s->zones[0] = i < PAR_DENT ? 16 : i < 2 * PAR_DENT ? 26 : autres[i % 10];
        s->codeGraphique = (uint16_t)(i % 5 == 0 ? 12 : 4);
        s->styleDessin = 0x21;
        s->couleur = RGB(200, 100, 50);
        s->type = 'D';
        s->colonne = 'S';
        s->montantS = 2880;
        s->marqueObs = 'N';
        memset(s->libelle, ' ', sizeof s->libelle);
        memcpy(s->libelle, "Soin conservateur", 17);
        memcpy(s->lettreCle, "SC   ", 5);
      },
      [](int i, soinW2 *) { return i % 3 == 0; });
}

int PoseDonnees(void) { return PoseCabinetEtPatientBench(PATIENT) && QschmLoad(); }

/* A press and release on the point, to the tooth-history list painted. */
double Appui(HWND schema, POINT p, HWND liste)
{
  const LPARAM l = MAKELPARAM(p.x, p.y);
  const double t0 = Now();
  SendMessageA(schema, WM_LBUTTONDOWN, MK_LBUTTON, l);
  SendMessageA(schema, WM_LBUTTONUP, 0, l);
  UpdateWindow(liste);
  GdiFlush();
  const double t = Now() - t0;
  BenchPump();
  return t;
}

/* The floor: the same list box, items drawn by nobody. */
LRESULT CALLBACK SansDessin(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_DRAWITEM || msg == WM_DELETEITEM) return TRUE;
  if (msg == WM_MEASUREITEM) {
    ((MEASUREITEMSTRUCT *)lp)->itemHeight = 16;
    return TRUE;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

double Plancher(HWND hote, HWND liste)
{
  const double t0 = Now();
  SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < PAR_DENT; i++) SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)(i + 1));
  SendMessageA(liste, LB_SETSEL, TRUE, PAR_DENT - 1);
  SendMessageA(liste, LB_SETTOPINDEX, PAR_DENT - 1, 0);
  SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(liste, NULL, TRUE);
  UpdateWindow(liste);
  GdiFlush();
  const double t = Now() - t0;
  (void)hote;
  BenchPump();
  return t;
}

/* The full-screen view with a key waiting: command to painted and gone. */
double Vue(void)
{
  const double t0 = Now();
  PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
  AfficheZoomSchema(IDC_BOUCHE_ZOOM1);
  GdiFlush();
  const double t = Now() - t0;
  BenchPump();
  return t;
}

LRESULT CALLBACK Vide(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

double VuePlancher(void)
{
  const double t0 = Now();
  HWND z = CreateWindowExA(WS_EX_TOPMOST, "BenchVide", "", WS_POPUP | WS_MAXIMIZE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN), NULL, NULL, GetModuleHandleA(NULL), NULL);
  ShowWindow(z, SW_SHOWMAXIMIZED);
  UpdateWindow(z);
  DestroyWindow(z);
  GdiFlush();
  const double t = Now() - t0;
  BenchPump();
  return t;
}

}  // namespace

int main(int argc, char **argv)
{
  DebutBenchChart(argc, argv, "bench_histodent", &g_essais);
  RemplitSoins();
  if (!PoseDonnees()) {
    printf("bench: the data could not be set up\n");
    return 1;
  }
  if (InitBoucheMain(1) != 1 || !GetChartWindow()) {
    printf("bench: the chart did not open\n");
    return 1;
  }
  HWND chart = GetChartWindow();
  SetWindowPos(chart, NULL, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE);
  BenchPump();
  if (!IsDlgButtonChecked(chart, IDC_BOUCHE_HISTO_DENT)) {
    CheckDlgButton(chart, IDC_BOUCHE_HISTO_DENT, BST_CHECKED);
    SendMessageA(chart, WM_COMMAND, MAKEWPARAM(IDC_BOUCHE_HISTO_DENT, BN_CLICKED), 0);
  }
  BenchPump();
  HWND histo = GetFenetreHistoDent();
  HWND liste = histo ? GetDlgItem(histo, IDC_HDENT_LISTE) : NULL;
  HWND schema = GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL);
  const POINT p16 = PointSurDent(schema, 0, 5), p26 = PointSurDent(schema, 1, 5);
  if (!liste || !IsWindowVisible(histo) || p16.x < 0 || p26.x < 0) {
    printf("bench: the tooth-history window or the teeth are missing\n");
    return 1;
  }
  int bascule = 0;
  const double appui = MeilleurDe(g_essais, [&] { return Appui(schema, (bascule++ & 1) ? p26 : p16, liste); });
  const int items = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = SansDessin;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchListe";
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  RegisterClassA(&wc);
  RECT rl;
  GetWindowRect(liste, &rl);
  HWND hote = CreateWindowA("BenchListe", "", WS_POPUP | WS_VISIBLE, 700, 0, rl.right - rl.left + 20,
                            rl.bottom - rl.top + 20, NULL, NULL, wc.hInstance, NULL);
  HWND plain = CreateWindowA("LISTBOX", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOTIFY |
                                 LBS_NOINTEGRALHEIGHT,
                             0, 0, rl.right - rl.left, rl.bottom - rl.top, hote, (HMENU)101, wc.hInstance, NULL);
  SendMessageA(plain, LB_SETITEMHEIGHT, 0, SendMessageA(liste, LB_GETITEMHEIGHT, 0, 0));
  BenchPump();
  const double plancher = MeilleurDe(g_essais, [&] { return Plancher(hote, plain); });
  DestroyWindow(hote);

  WNDCLASSA vc = {};
  vc.lpfnWndProc = Vide;
  vc.hInstance = GetModuleHandleA(NULL);
  vc.lpszClassName = "BenchVide";
  vc.hbrBackground = ProgramBrush(18);
  RegisterClassA(&vc);
  const double vue = MeilleurDe(g_essais, Vue);
  const double vuePlancher = MeilleurDe(g_essais, VuePlancher);

  std::string problemes;
  const bool sansBoite = QxMsgScript_End(&problemes);
  const bool sansDialogue = DialogScript_End(&problemes);
  printf("press on a tooth of %d lines to the tooth-history list painted %.2f ms; the same list of plain items %.2f ms "
         "(our share %.2f ms)\n",
         items, appui, plancher, appui - plancher);
  printf("full-screen view, command to painted and gone %.2f ms; the same popup doing nothing %.2f ms (our share "
         "%.2f ms)\n",
         vue, vuePlancher, vue - vuePlancher);
  if (!sansBoite || !sansDialogue || items != PAR_DENT) {
    printf("bench: a box or dialog came, or the list is not the tooth's: %s\n", problemes.c_str());
    return 1;
  }
  int ok = BenchLine("histodent", "press_list_share_over_floor", plancher > 0 ? (appui - plancher) / plancher : 0,
                     "ratio", 1.0);
  ok &= BenchLine("histodent", "zoom_share", vue - vuePlancher, "ms", 50);
  InitBoucheMain(0);
  BenchPump();
  if (HMODULE bmp = GetAppHandles()->hBmpInst) FreeLibrary(bmp);
  return ok ? 0 : 2;
}
