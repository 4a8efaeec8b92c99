/* bench_imagedialogs: two figures, each our share (the whole less a floor
 * measured in the same run) against that floor. Goal: at most 1.
 *   browser300: the image browser (dialog 766) opened on 300 colour photos
 *     until its first screen of items is painted; floor: the same template
 *     under a procedure that does nothing, filled with 300 plain items, the
 *     visible thumbnails read by the image-file library (#7) and drawn by
 *     one StretchDIBits each.
 *   dicom2000x1500: a 2000 x 1500 colour picture written as a DICOM file;
 *     floor: one WriteFile of the same number of bytes.
 * Best of three. Exits 2 when a figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/frame/Dialog.h"
#include "C/imaging/store/DicomWriter.h"
#include "C/imaging/store/ImageDialogs.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayAcquisition.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioModule.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"
#include "tests/support/TestSupport.h"

namespace {

const int kPhotos = 300;

HDIB Colour(int w, int h)
{
  HDIB d = DibCreateRgb24(w, h);
  uint8_t *bits = DibLockBits(d);
  int stride = DibStride(w, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) bits[(size_t)y * stride + x] = (uint8_t)(x ^ y);
  DibUnlock(d);
  return d;
}

INT_PTR CALLBACK NothingProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

/* Pumps until the dialog's queue is empty, every window painted. */
void Settle(HWND dialog)
{
  UpdateWindow(dialog);
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  GdiFlush();
}

void ForgetThumbnails(void)
{
  for (RadioHandles &h : GetRadioModuleState()->imageGeneral.handles)
    if (h.thumbnail) {
      GlobalFree(h.thumbnail);
      h.thumbnail = NULL;
    }
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench-imagedialogs");
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  if (!RadioModuleInit()) return 1;
  SetRadioFolders(1);
  SetImageFolders(1);
  HDIB photo = Colour(320, 240);
  for (int i = 0; i < kPhotos; ++i) SaveStvCapture(photo, 0);
  GlobalFree(photo);
  int ok = 1;

  /* the browser */
  int shownItems = 0;
  double whole = BenchBestOf(3, [&]() {
    ForgetThumbnails();
    HWND dialog = CreateModelessDialogParam(NULL, IDD_IMAGE_BROWSE, NULL, ImageBrowseDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    Settle(dialog);
    HWND list = GetDlgItem(dialog, IDC_MARKS_LIST);
    RECT client;
    GetClientRect(list, &client);
    int height = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    shownItems = height > 0 ? (client.bottom + height - 1) / height : 0;
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    DestroyWindow(dialog);
  });
  std::vector<std::string> paths;
  for (int i = 0; i < shownItems && i < GetRadioModuleState()->imageGeneral.count; ++i) {
    RadioInfo r = ((RadioInfo *)GlobalLock(GetRadioModuleState()->imageGeneral.records))[kPhotos - 1 - i];
    GlobalUnlock(GetRadioModuleState()->imageGeneral.records);
    char path[MAX_PATH];
    BuildRecordPath(&r, path);
    paths.push_back(path);
  }
  double floor = BenchBestOf(3, [&]() {
    HWND dialog = CreateModelessDialogParam(NULL, IDD_IMAGE_BROWSE, NULL, NothingProc, 0);
    HWND list = GetDlgItem(dialog, IDC_MARKS_LIST);
    SetWindowLongPtrA(list, GWL_STYLE, GetWindowLongPtrA(list, GWL_STYLE) & ~LBS_OWNERDRAWFIXED);
    for (int i = 0; i < kPhotos; ++i) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM) "photo");
    ShowWindow(dialog, SW_SHOW);
    Settle(dialog);
    HDC dc = GetDC(list);
    int y = 0;
    for (const std::string &p : paths) {
      int w = 0, h = 0;
      HGLOBAL t = Qxtiff_ReadThumbnail(RADIO_KIND_COLOUR, p.c_str(), &w, &h);
      if (t) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        StretchDIBits(dc, 8, y, 140, 100, 0, 0, w, h, GlobalLock(t), &bi, DIB_RGB_COLORS, SRCCOPY);
        GlobalUnlock(t);
        GlobalFree(t);
      }
      y += 120;
    }
    GdiFlush();
    ReleaseDC(list, dc);
    DestroyWindow(dialog);
  });
  printf("%-28s items shown %d: %9.1f ms   floor %9.1f ms\n", "browser300", (int)paths.size(), whole, floor);
  ok &= BenchLine("imagedialogs", "browser300_share_vs_floor", floor > 0 ? (whole - floor) / floor : 0, "ratio", 1.0);

  /* the DICOM write */
  HDIB big = Colour(2000, 1500);
  DicomInfo info = {};
  strcpy(info.patientName, "Dupont Jean");
  strcpy(info.patientId, "P42");
  std::string file = dir + "big.dcm", plainFile = dir + "big.raw";
  double dicom = BenchBestOf(3, [&]() { DicomWriteDib(file.c_str(), big, &info); });
  std::vector<uint8_t> bytes((size_t)2000 * 1500 * 3 + 900, 0x5A);
  double plain = BenchBestOf(3, [&]() {
    HANDLE h = CreateFileA(plainFile.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, NULL);
    CloseHandle(h);
  });
  GlobalFree(big);
  printf("%-28s dicom %9.1f ms   one WriteFile %9.1f ms\n", "dicom2000x1500", dicom, plain);
  ok &= BenchLine("imagedialogs", "dicom2000x1500_share_vs_floor", plain > 0 ? (dicom - plain) / plain : 0, "ratio", 1.0);

  RadioModuleTerm();
  Vizova_SetDataDir(NULL);
  return ok ? 0 : 2;
}
