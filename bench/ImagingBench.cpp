/* bench_imaging: the imaging module's picture operations against the host's
 * ImageMagick `convert` in the same run, on the same pictures and kernels:
 *   - DibResizeBicubic of a 2000 × 1500 8-bit X-ray and a 24-bit photo to
 *     1000 × 750, to a 256-wide thumbnail and to twice the size
 *     (`-filter Cubic -define filter:b=0 -define filter:c=1 -resize`);
 *   - DibRelief and DibEnhanceRing (`-morphology Convolve` with the same
 *     3 × 3 and 9 × 5 kernels); DibDither24To8 (`-ordered-dither o8x8`).
 * ImageMagick's figure is its operation time only: the same command without
 * the operation (read, write to null:) is subtracted; best of three, on one
 * thread (`-limit thread 1`) and on all. Goal: no slower than ImageMagick on
 * one thread.
 * Then the folder scan of 500 images against plainly reading the first
 * 64 kB of each file: within 2×.
 * Then the screen: repainting a loaded 2000 × 1500 X-ray into a 1000 × 750
 * pane (a window on the display), and a quarter of the width of a 2900 × 1450 panoramic (725 × 544,
 * the pane's proportions) enlarged into it, each with a tone table
 * (DrawRadioDib), against one plain StretchDIBits of the same picture into
 * the same pane: within 2× and one frame (16 ms). And the first display of
 * the two files (LoadRadioImage, then the paint) against reading them
 * plainly: within 3×. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/DibTone.h"
#include "C/imaging/core/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/support/TestSupport.h"

namespace {

template <typename F> double BestOf3(F f)
{
  return BenchBestOf(3, f);
}

HDIB Picture(int w, int h, int depth)
{
  HDIB d = DibCreate(w, h, (int16_t)depth);
  uint8_t *rows = DibLockBits(d);
  int stride = DibStride(w, depth), b = depth / 8;
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < b; ++c) {
        seed = seed * 1103515245u + 12345u;
        rows[(size_t)y * stride + x * b + c] = (uint8_t)((x / 8 + y / 6 + c * 40 + (seed >> 28)) & 255);
      }
  DibUnlock(d);
  return d;
}

/* The picture as a PGM or PPM (rows from the top, red first). */
void WriteNetpbm(HDIB d, const std::string &path)
{
  int w = DibWidth(d), h = DibHeight(d);
  int16_t depth;
  DibGetInfo(d, NULL, NULL, &depth);
  std::string out = (depth == 8 ? "P5\n" : "P6\n") + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  const uint8_t *rows = DibLockBits(d);
  int stride = DibStride(w, depth), b = depth / 8;
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x)
      for (int c = b - 1; c >= 0; --c) out += (char)rows[(size_t)y * stride + x * b + c];
  DibUnlock(d);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD put;
  WriteFile(f, out.data(), (DWORD)out.size(), &put, NULL);
  CloseHandle(f);
}

/* ImageMagick's time for `operation` on the file, in ms (best of three, read
 * and write subtracted); -1 when convert cannot run. */
double ImageMagick(const std::string &hostFile, const std::string &operation, bool oneThread)
{
  std::string limit = oneThread ? "-limit thread 1 " : "";
  auto timed = [&](const std::string &op) {
    std::string script = "best=999999999999; for i in 1 2 3; do b=$(date +%s%N); convert " + limit + "'" + hostFile + "' " + op +
                         " null: || exit 1; e=$(date +%s%N); t=$((e-b)); [ $t -lt $best ] && best=$t; done; echo $best";
    std::string out;
    if (RunHostScript(script, &out, 300000) != 0) return -1.0;
    return atof(out.c_str()) / 1e6;
  };
  double with = timed(operation), without = timed("");
  return with < 0 || without < 0 ? -1 : std::max(0.01, with - without);
}

int Compare(const char *figure, double ours, double one, double all)
{
  printf("%-28s ours %9.1f ms   ImageMagick 1 thread %9.1f ms, all threads %9.1f ms\n", figure, ours, one, all);
  if (one <= 0) {
    printf("%s: ImageMagick did not run\n", figure);
    return 0;
  }
  return BenchLine("imaging", figure, ours / one, "ratio", 1.0);
}

/* A pane on the screen to paint into: a window of that size and its DC. */
struct Pane {
  HWND window;
  HDC dc;
  Pane(int w, int h)
  {
    window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, NULL, NULL, NULL, NULL);
    dc = GetDC(window);
  }
  ~Pane()
  {
    ReleaseDC(window, dc);
    DestroyWindow(window);
  }
};

/* One plain StretchDIBits of the picture's rectangle into the pane. */
void PlainStretch(HDC dc, HDIB dib, int sx, int sy, int sw, int sh, int dw, int dh)
{
  const BITMAPINFOHEADER *bi = (const BITMAPINFOHEADER *)GlobalLock(dib);
  const uint8_t *bits = (const uint8_t *)bi + bi->biSize + DibNumColors(bi) * sizeof(RGBQUAD);
  int mode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, dw, dh, sx, sy, sw, sh, bits, (const BITMAPINFO *)bi, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, mode);
  GlobalUnlock(dib);
}

/* Writes an X-ray file of the current patient; its record. */
RadioInfo WriteXray(const char *name, HDIB picture)
{
  HGLOBAL record = NewRadioInfo();
  RadioInfo *r = (RadioInfo *)GlobalLock(record);
  memcpy(r->zone, "  ", 2);
  memcpy(r->date, "03/07/2019", 10);
  memcpy(r->name, name, strlen(name));
  r->gamma = 100;
  RadioInfo copy = *r;
  GlobalUnlock(record);
  char path[MAX_PATH];
  BuildRecordPath(&copy, path);
  WriteRadioFile(path, record, picture, NULL, 1);
  GlobalFree(record);
  return copy;
}

double ReadWhole(const RadioInfo &r, std::vector<char> &buffer)
{
  char path[MAX_PATH];
  BuildRecordPath(&r, path);
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  DWORD size = GetFileSize(h, NULL), got = 0;
  if (buffer.size() < size) buffer.resize(size);
  ReadFile(h, buffer.data(), size, &got, NULL);
  CloseHandle(h);
  return got;
}

/* The screen figures; 1 when they meet their goals. */
int ScreenFigures(void)
{
  int ok = 1;
  SetRadioFolders(2);
  HDIB xray = Picture(2000, 1500, 8), pano = Picture(2900, 1450, 8);
  RadioInfo files[2] = {WriteXray("001", xray), WriteXray("002", pano)};
  struct Workload {
    const char *name;
    HDIB picture;
    int sx, sy, sw, sh;
  } loads[] = {{"repaint_xray", xray, 0, 0, 2000, 1500}, {"repaint_pano_quarter", pano, 0, 453, 725, 544}};
  Pane pane(1000, 750);
  for (const Workload &w : loads) {
    /* the first paint resamples; the repaints that follow are measured */
    DrawRadioDib(pane.dc, RADIO_PAL_STATIC, 20, 10, RADIO_FLAG_NEGATIVE, 150, w.picture, w.sx, w.sy, w.sw, w.sh, 0, 0, 1000, 750);
    double ours = BestOf3([&]() {
      DrawRadioDib(pane.dc, RADIO_PAL_STATIC, 20, 10, RADIO_FLAG_NEGATIVE, 150, w.picture, w.sx, w.sy, w.sw, w.sh, 0, 0, 1000, 750);
      GdiFlush();
    });
    double plain = BestOf3([&]() {
      PlainStretch(pane.dc, w.picture, w.sx, w.sy, w.sw, w.sh, 1000, 750);
      GdiFlush();
    });
    printf("%-28s DrawRadioDib %9.1f ms   StretchDIBits %9.1f ms\n", w.name, ours, plain);
    ok &= BenchLine("imaging", (std::string(w.name) + "_vs_stretch").c_str(), ours / plain, "ratio", 2.0);
    ok &= BenchLine("imaging", (std::string(w.name) + "_ms").c_str(), ours, "ms", 16.0);
  }
  std::vector<char> buffer;
  for (int i = 0; i < 2; ++i) {
    const Workload &w = loads[i];
    char path[MAX_PATH];
    BuildRecordPath(&files[i], path);
    double first = BestOf3([&]() {
      ClearRadioDrawCache();   /* a first display resamples */
      RadioInfo r = files[i];
      RadioHandles h = {};
      LoadRadioImage(&r, &h);
      DrawRadioDib(pane.dc, RADIO_PAL_STATIC, 20, 10, RADIO_FLAG_NEGATIVE, 150, h.image, w.sx, w.sy, w.sw, w.sh, 0, 0, 1000, 750);
      GdiFlush();
      FreeRadioHandles(h);
    });
    double plain = BestOf3([&]() {
      HDIB read = Qxtiff_ReadImage(path);
      PlainStretch(pane.dc, read, w.sx, w.sy, w.sw, w.sh, 1000, 750);
      GdiFlush();
      GlobalFree(read);
    });
    double bytes = BestOf3([&]() { ReadWhole(files[i], buffer); });
    printf("%-28s load and paint %9.1f ms   read and stretch %9.1f ms   the file's bytes alone %6.1f ms\n", w.name, first, plain, bytes);
    ok &= BenchLine("imaging", (std::string(w.name) + "_first_vs_read").c_str(), first / plain, "ratio", 3.0);
  }
  GlobalFree(xray);
  GlobalFree(pano);
  return ok;
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = FreshDataDir("bench-imaging");
  int ok = 1;
  HDIB xray = Picture(2000, 1500, 8), photo = Picture(2000, 1500, 24);
  WriteNetpbm(xray, dir + "xray.pgm");
  WriteNetpbm(photo, dir + "photo.ppm");
  std::string hostXray = HostPathOf(dir + "xray.pgm"), hostPhoto = HostPathOf(dir + "photo.ppm");
  const std::string cubic = "-filter Cubic -define filter:b=0 -define filter:c=1 -resize ";
  struct Size {
    const char *name;
    int w, h;
  } sizes[] = {{"1000x750", 1000, 750}, {"thumb256", 256, 192}, {"x2", 4000, 3000}};
  for (int depth : {8, 24}) {
    HDIB source = depth == 8 ? xray : photo;
    const std::string &host = depth == 8 ? hostXray : hostPhoto;
    for (const Size &s : sizes) {
      HDIB target = DibCreate(s.w, s.h, (int16_t)depth);
      double ours = BestOf3([&]() { DibResizeBicubic(source, target); });
      GlobalFree(target);
      std::string op = cubic + std::to_string(s.w) + "x" + std::to_string(s.h) + "!";
      std::string figure = std::string("bicubic") + (depth == 8 ? "8_" : "24_") + s.name + "_vs_im";
      ok &= Compare(figure.c_str(), ours, ImageMagick(host, op, true), ImageMagick(host, op, false));
    }
  }
  {
    HGLOBAL work = CopyGlobalBlock(xray);
    double relief = BestOf3([&]() { DibReliefMode(work, 0); });
    double ring = BestOf3([&]() { DibEnhanceRing(work); });
    GlobalFree(work);
    const std::string reliefKernel = "-morphology Convolve '3x3: 0,0,0 0,4,0 -4,1,0'";
    const std::string ringKernel =
        "-morphology Convolve '9x5: -0.125,-0.125,0,0,-0.125,0,0,-0.125,-0.125 -0.125,0,0,0,0,0,0,0,-0.125 "
        "-0.125,0,0,0,2,0,0,0,-0.125 -0.125,0,0,0,0,0,0,0,-0.125 -0.125,-0.125,0,0,-0.125,0,0,-0.125,-0.125'";
    ok &= Compare("relief_vs_im", relief, ImageMagick(hostXray, reliefKernel, true), ImageMagick(hostXray, reliefKernel, false));
    ok &= Compare("ring_vs_im", ring, ImageMagick(hostXray, ringKernel, true), ImageMagick(hostXray, ringKernel, false));
    uint8_t inverse[256];
    for (int i = 0; i < 256; ++i) inverse[i] = (uint8_t)i;
    double dither = BestOf3([&]() { GlobalFree(DibDither24To8Map(photo, 2000, 1500, inverse)); });
    ok &= Compare("dither_vs_im", dither, ImageMagick(hostPhoto, "-ordered-dither o8x8", true), ImageMagick(hostPhoto, "-ordered-dither o8x8", false));
  }
  GlobalFree(xray);
  GlobalFree(photo);

  /* the scan of 500 images against reading their first 64 kB, in the
   * module's state as the program has it */
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  if (!RadioModuleInit()) return 1;
  SetRadioFolders(1);
  SetImageFolders(1);
  std::string folder = GetRadioModuleState()->radioFolder;
  HDIB small = Picture(400, 300, 8);
  for (int n = 1; n <= 500; ++n) {
    HGLOBAL record = NewRadioInfo();
    RadioInfo *r = (RadioInfo *)GlobalLock(record);
    memcpy(r->zone, n % 3 ? "11" : "  ", 2);
    memcpy(r->date, "03/07/2019", 10);
    GlobalUnlock(record);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%03d.TIF", folder.c_str(), n);
    WriteRadioFile(path, record, small, NULL, 1);
    GlobalFree(record);
  }
  GlobalFree(small);
  double scan = BestOf3([&]() { LoadPatientRadios(0); });
  std::vector<char> buffer(65536);
  double plain = BestOf3([&]() {
    WIN32_FIND_DATAA f;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &f);
    do {
      if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      HANDLE h = CreateFileA((folder + f.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
      DWORD got;
      ReadFile(h, buffer.data(), (DWORD)buffer.size(), &got, NULL);
      CloseHandle(h);
    } while (FindNextFileA(find, &f));
    FindClose(find);
  });
  printf("%-28s scan %9.1f ms   plain reads %9.1f ms\n", "scan500", scan, plain);
  ok &= BenchLine("imaging", "scan500_vs_read64k", scan / plain, "ratio", 2.0);
  RadioFreeImageLists();
  ok &= ScreenFigures();
  RadioModuleTerm();
  Vizova_SetDataDir(NULL);
  (void)argc;
  (void)argv;
  return ok ? 0 : 2;
}
