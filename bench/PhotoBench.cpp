/* bench_photo [folder]: the patient's photo, a 1600 x 1200 JPEG, loaded for
 * the form (ChargePhotoPatient) and drawn into the form's frame
 * (RedrawPhotoPatient: erased, fitted, framed). Floor, in the same run: the
 * image-file library's read of the same file and one StretchDIBits of it at
 * the frame's size. Goal: our own share (whole less floor) at most the
 * floor. Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>

#include "C/frame/FileSystem.h"
#include "C/patientfile/FichePhoto.h"
#include "bench/BenchReport.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"
#include "tests/support/TestDibs.h"
#include "tests/support/TestSupport.h"

namespace {

const int kW = 1600, kH = 1200, kFrameW = 81, kFrameH = 100;
const int32_t kPatient = 42;

/* A photo-like picture: smooth gradients, so the JPEG is of a usual size. */
int WritePhoto(const std::string &path)
{
  HGLOBAL dib = TestDib(kW, kH, 24), record = GlobalAlloc(GHND, QXTIFF_RECORD_SIZE);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib);
  uint8_t *p = TestDibBits(bi);
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++) {
      uint8_t *px = p + y * TestDibStride(kW, 24) + x * 3;
      px[0] = (uint8_t)(x * 255 / kW);
      px[1] = (uint8_t)(y * 255 / kH);
      px[2] = (uint8_t)((x + y) & 0xFF);
    }
  GlobalUnlock(dib);
  const int ok = Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 1);
  GlobalFree(dib);
  GlobalFree(record);
  return ok;
}

}  // namespace

int main(int argc, char **argv)
{
  const std::string dir = BenchFolder(argc, argv, ("bench_photo_" + std::to_string(GetCurrentProcessId())).c_str());
  Vizova_SetDataDir(dir.c_str());
  if (!LoadTestResources()) return 1;
  const std::string folder = DossierImagePatient(kPatient);
  CreateFolderTree(folder.c_str());
  const std::string path = folder + "\\PhotoPatient.jpg";
  if (!WritePhoto(path)) {
    fprintf(stderr, "bench_photo: the picture could not be written in %s\n", folder.c_str());
    return 1;
  }
  HWND host = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 20, 20, kFrameW, kFrameH, host,
                (HMENU)(INT_PTR)IDC_FICHE_PHOTO, NULL, NULL);
  BenchPump();

  const double whole = BenchBestOf(7, [&] {
    ChargePhotoPatient(kPatient);
    RedrawPhotoPatient(host, IDC_FICHE_PHOTO);
    GdiFlush();
  });
  const double floor = BenchBestOf(7, [&] {
    HGLOBAL image = Qxtiff_ReadImage(path.c_str());
    const BITMAPINFO *bi = (const BITMAPINFO *)GlobalLock(image);
    HDC dc = GetDC(host);
    SetStretchBltMode(dc, HALFTONE);
    StretchDIBits(dc, 20, 20, kFrameW, kFrameH, 0, 0, kW, kH, (const uint8_t *)bi + bi->bmiHeader.biSize, bi,
                  DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    ReleaseDC(host, dc);
    GlobalUnlock(image);
    GlobalFree(image);
  });
  const int shown = HasPhotoPatient();
  ChargePhotoPatient(0);
  DestroyWindow(host);
  if (!shown) {
    fprintf(stderr, "bench_photo: the photo was not loaded\n");
    return 1;
  }
  printf("photo %d x %d loaded and drawn: whole %.1f ms, floor (read and one stretch) %.1f ms\n", kW, kH, whole, floor);
  const int ok = BenchLine("photo", "load_and_draw_share_vs_floor", floor > 0 ? (whole - floor) / floor : 0, "ratio", 1.0);
  return ok ? 0 : 2;
}
