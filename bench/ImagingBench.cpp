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
 * 64 kB of each file: within 2×. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/viewer/Dib.h"
#include "C/imaging/viewer/DibTone.h"
#include "C/imaging/viewer/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

namespace {

double Now()
{
  LARGE_INTEGER c, f;
  QueryPerformanceCounter(&c);
  QueryPerformanceFrequency(&f);
  return (double)c.QuadPart * 1000.0 / f.QuadPart;
}

template <typename F> double BestOf3(F f)
{
  double best = 1e30;
  for (int i = 0; i < 3; ++i) {
    double t = Now();
    f();
    best = std::min(best, Now() - t);
  }
  return best;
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

  /* the scan of 500 images against reading their first 64 kB */
  Vizova_SetDataDir(dir.c_str());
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
  Vizova_SetDataDir(NULL);
  (void)argc;
  (void)argv;
  return ok ? 0 : 2;
}
