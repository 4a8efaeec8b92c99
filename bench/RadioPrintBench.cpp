/* bench_radioprint: the image print engine on the tests' printer ("PDF",
 * tests/support/PrintSupport.h) set to 600 dpi: one page holding a
 * 2000 x 1500 8-bit X-ray scaled into a 16 x 12 cm rectangle (resampled to
 * it, then sent in tiles, with the header and caption lines), timed from the
 * call until EndDoc has returned (PrintDibJob). Baseline, in the same run on
 * the same printer: a one-page document holding one StretchDIBits of the
 * same picture into the same rectangle. Best of three each. Goal: within
 * 1.5x. Exits 2 when the figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/core/Dib.h"
#include "tests/support/PrintSupport.h"

namespace {

/* The PDF queue at 600 dpi; null when it cannot be opened. */
HDC Printer600(void)
{
  HANDLE printer = NULL;
  if (!OpenPrinterA((char *)"PDF", &printer, NULL)) return NULL;
  LONG size = DocumentPropertiesA(NULL, printer, (char *)"PDF", NULL, NULL, 0);
  std::vector<uint8_t> block(size > 0 ? size : sizeof(DEVMODEA));
  DEVMODEA *mode = (DEVMODEA *)block.data();
  if (size <= 0 || DocumentPropertiesA(NULL, printer, (char *)"PDF", mode, NULL, DM_OUT_BUFFER) != IDOK) {
    ClosePrinter(printer);
    return NULL;
  }
  ClosePrinter(printer);
  mode->dmPrintQuality = 600;
  mode->dmYResolution = 600;
  mode->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  return CreateDCA("WINSPOOL", "PDF", NULL, mode);
}

HDIB Xray(void)
{
  HDIB d = DibCreate(2000, 1500, 8);
  uint8_t *rows = DibLockBits(d);
  int stride = DibStride(2000, 8);
  for (int y = 0; y < 1500; y++)
    for (int x = 0; x < 2000; x++) rows[(size_t)y * stride + x] = (uint8_t)((x * 7 + y * 3) ^ (x >> 3));
  DibUnlock(d);
  return d;
}

RECT Area(HDC dc)
{
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  int left = dpi, top = dpi;
  /* 16 x 12 cm */
  return RECT{left, top, left + 1600 * dpi / 254, top + 1200 * dpi / 254};
}

double EngineMs(HDIB xray)
{
  HDC dc = Printer600();
  if (!dc) return -1;
  RECT rect = Area(dc);
  double start = BenchNowMs();
  int bits = PrintDibJob(dc, xray, &rect, "bench engine", "12/03/2024", "Dent 36", "Panoramique", NULL, NULL, NULL, NULL);
  double ms = BenchNowMs() - start;
  return bits ? -1 : ms;
}

double StretchMs(HDIB xray)
{
  HDC dc = Printer600();
  if (!dc) return -1;
  RECT rect = Area(dc);
  BITMAPINFOHEADER *header = (BITMAPINFOHEADER *)GlobalLock(xray);
  const uint8_t *bits = (const uint8_t *)header + header->biSize + 256 * sizeof(RGBQUAD);
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "bench stretch";
  double start = BenchNowMs();
  int ok = StartDocA(dc, &doc) > 0 && StartPage(dc) > 0;
  SetStretchBltMode(dc, COLORONCOLOR);
  ok = ok && StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, 2000, 1500, bits,
                           (const BITMAPINFO *)header, DIB_RGB_COLORS, SRCCOPY) > 0;
  ok = ok && EndPage(dc) > 0 && EndDoc(dc) > 0;
  double ms = BenchNowMs() - start;
  GlobalUnlock(xray);
  DeleteDC(dc);
  return ok ? ms : -1;
}

/* The printer's own cost of the pixels the engine sends: a one-page
 * document holding one SetDIBitsToDevice of the picture already resampled to
 * the rectangle's size (no tiles, no text). */
double SendResizedMs(HDIB resized)
{
  HDC dc = Printer600();
  if (!dc) return -1;
  RECT rect = Area(dc);
  BITMAPINFOHEADER *header = (BITMAPINFOHEADER *)GlobalLock(resized);
  const uint8_t *bits = (const uint8_t *)header + header->biSize + 256 * sizeof(RGBQUAD);
  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "bench resized";
  double start = BenchNowMs();
  int ok = StartDocA(dc, &doc) > 0 && StartPage(dc) > 0;
  ok = ok && SetDIBitsToDevice(dc, rect.left, rect.top, header->biWidth, header->biHeight, 0, 0, 0,
                               header->biHeight, bits, (const BITMAPINFO *)header, DIB_RGB_COLORS) > 0;
  ok = ok && EndPage(dc) > 0 && EndDoc(dc) > 0;
  double ms = BenchNowMs() - start;
  GlobalUnlock(resized);
  DeleteDC(dc);
  return ok ? ms : -1;
}

}  // namespace

int main(void)
{
  TestPrinterOutput out("bench");
  if (!out.Ready()) {
    fprintf(stderr, "bench_radioprint : %s\n", out.Problem().c_str());
    return 1;
  }
  HDC probe = Printer600();
  if (!probe || GetDeviceCaps(probe, LOGPIXELSX) != 600) {
    fprintf(stderr, "bench_radioprint : the printer does not print at 600 dpi\n");
    return 1;
  }
  DeleteDC(probe);
  HDIB xray = Xray();
  double engine = 1e30, stretch = 1e30;
  for (int i = 0; i < 3; i++) {
    double e = EngineMs(xray), s = StretchMs(xray);
    if (e < 0 || s < 0) {
      fprintf(stderr, "bench_radioprint : a job failed\n");
      return 1;
    }
    engine = std::min(engine, e);
    stretch = std::min(stretch, s);
  }
  /* Of the engine's page, the resampling to the rectangle's size. */
  HDC dc = Printer600();
  RECT area = Area(dc);
  DeleteDC(dc);
  double start = BenchNowMs();
  HDIB resized = DibResize(xray, area.right - area.left, area.bottom - area.top);
  double resize = BenchNowMs() - start;
  double sent = 1e30;
  for (int i = 0; resized && i < 3; i++) sent = std::min(sent, SendResizedMs(resized));
  if (resized) GlobalFree(resized);
  GlobalFree(xray);
  printf("engine page %.1f ms (resampling %.1f ms), one StretchDIBits page %.1f ms, the resampled picture sent "
         "whole %.1f ms (%.2f of the engine)\n",
         engine, resize, stretch, sent, sent / engine);
  BenchLine("radioprint", "page_ms", engine, "ms", 1e9);
  int ok = BenchLine("radioprint", "page_vs_stretchdibits", engine / stretch, "ratio", 1.5);
  return ok ? 0 : 2;
}
