/* bench_scanpage: a scanned sheet of 2480 × 3508 pixels (an A4 page at 300
 * dpi), 1 bit and 8 bits, loaded by the scanned-sheets page (its command
 * 1234: the sheet read, handed to the viewer, its ranges set) and painted by
 * the viewer at 600 × 700. Floor, in the same run: the image-file library's
 * read of the same file and one StretchDIBits of it at the viewer's size
 * into a window of that size whose procedure does nothing. Goal: the page's
 * own share (whole minus floor) at most the floor. Exits 2 when a figure
 * falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bench/BenchReport.h"
#include "C/frame/AppHandles.h"
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FichePages.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"
#include "tests/support/TestDibs.h"
#include "tests/support/TestSupport.h"

namespace {

const int kW = 2480, kH = 3508, kViewW = 600, kViewH = 700;

HGLOBAL Sheet(int depth)
{
  HGLOBAL g = TestDib(kW, kH, depth);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  uint8_t *rows = TestDibBits(bi);
  const size_t stride = TestDibStride(kW, depth);
  for (int y = 0; y < kH; y++)
    for (size_t x = 0; x < stride; x++) rows[(size_t)y * stride + x] = (uint8_t)(depth == 1 ? ((y / 40) % 3 ? 0 : 0x55) : (x * 3 + y) & 0xFF);
  GlobalUnlock(g);
  return g;
}

LRESULT CALLBACK Nothing(HWND h, UINT m, WPARAM w, LPARAM l)
{
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

/* The floor: the library's read and one stretch at the viewer's size. */
double Floor(const std::string &path, HWND plain)
{
  return BenchBestOf(5, [&] {
    HGLOBAL image = Qxtiff_ReadImage(path.c_str());
    const BITMAPINFO *bi = (const BITMAPINFO *)GlobalLock(image);
    const int colours = bi->bmiHeader.biClrUsed ? (int)bi->bmiHeader.biClrUsed : 256;
    HDC dc = GetDC(plain);
    SetStretchBltMode(dc, HALFTONE);
    StretchDIBits(dc, 0, 0, kViewW, kViewH, 0, 0, kW, kH, (const uint8_t *)bi + bi->bmiHeader.biSize + 4 * colours, bi,
                  DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    ReleaseDC(plain, dc);
    GlobalUnlock(image);
    GlobalFree(image);
  });
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dir = BenchFolder(argc, argv, "bench_scanpage");
  const std::string data = dir + "data\\";
  CreateDirectoryA(data.c_str(), NULL);
  Vizova_SetDataDir(data.c_str());
  if (!LoadTestResources()) return 1;
  GetPatientsState()->client.numero = 7;
  char folder[MAX_PATH];
  if (!BuildScanFolder(7, folder)) return 1;
  HWND host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 900, NULL, NULL, NULL, NULL);
  HWND page = CreateDialogParamA(ResInstance(), MAKEINTRESOURCEA(IDD_SOUS_PAGE_SCANS), host, ScanPage_DlgProc, 0);
  if (!page) return 1;
  ShowWindow(page, SW_SHOW);
  HWND viewer = GetDlgItem(page, IDC_SUB_VISIONNEUSE);
  SetWindowPos(viewer, NULL, 0, 0, kViewW, kViewH, SWP_NOZORDER | SWP_NOMOVE);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Nothing;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "BenchPlain";
  RegisterClassA(&wc);
  HWND plain = CreateWindowA("BenchPlain", "", WS_POPUP | WS_VISIBLE, 0, 0, kViewW, kViewH, NULL, NULL, wc.hInstance, NULL);
  int ok = 1;
  for (int depth : {1, 8}) {
    const std::string name = depth == 1 ? "Fiche1" : "Fiche8";
    const std::string path = std::string(folder) + name + ".tif";
    HGLOBAL sheet = Sheet(depth);
    if (!Qxtiff_WritePlain(path.c_str(), sheet)) return 1;
    GlobalFree(sheet);
    SendMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    BenchPump();
    HWND combo = GetDlgItem(page, IDC_SUB_LISTE);
    const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      SendMessageA(combo, CB_SETCURSEL, i, 0);
      if (SelectedScanPath(combo) == path) break;
    }
    const double whole = BenchBestOf(5, [&] {
      SendMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
      RedrawWindow(viewer, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
      GdiFlush();
    });
    const double floor = Floor(path, plain);
    printf("scan page %d bits: whole %.1f ms, floor %.1f ms\n", depth, whole, floor);
    const std::string figure = "load_and_paint_" + std::to_string(depth) + "bit_share_vs_floor";
    ok &= BenchLine("scanpage", figure.c_str(), floor > 0 ? (whole - floor) / floor : 0, "ratio", 1.0);
  }
  DestroyWindow(page);
  DestroyWindow(plain);
  DestroyWindow(host);
  return ok ? 0 : 2;
}
