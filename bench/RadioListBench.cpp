/* bench_radiolist: the X-ray list of a patient with 400 images filled
 * (long text, every record) and its first screen of 24 thumbnails drawn,
 * each thumbnail read from its file as the list shows it the first time,
 * against reading the same 24 stored thumbnails with the image-file
 * library alone, in the same run. Best of three. Goal: within 1.5×.
 * Exits 2 when the figure falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

namespace {

// The 24 thumbnails fill 8 columns of 3 rows, the size given to both the list and the canvas: 896
// x 390 pixels.
const int kImages = 400, kScreen = 24, kItemW = 112, kItemH = 130;

HDIB Picture(int w, int h)
{
  HDIB d = DibCreate(w, h, 8);
  uint8_t *bits = (uint8_t *)DibLockBits(d);
  // DIB rows are padded to a multiple of four bytes: a width of 640 stays 640, 641 would take 644.
  int stride = (w + 3) & ~3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[y * stride + x] = (uint8_t)(x ^ y);
  DibUnlock(d);
  return d;
}

/* Frees every record's thumbnail, so that the next drawing reads it again. */
void ForgetThumbnails(void)
{
  RadioModuleState *s = GetRadioModuleState();
  auto forget = [](RadioArray &a) {
    for (RadioHandles &h : a.handles)
      if (h.thumbnail) {
        GlobalFree(h.thumbnail);
        // Cleared after the free, so that a later pass neither frees the handle twice nor takes it
        // for a loaded thumbnail.
        h.thumbnail = NULL;
      }
  };
  forget(s->radioGeneral);
  for (RadioArray &a : s->radioZones) forget(a);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench-radiolist");
  LoadTestResources();
  Vizova_SetDataDir(dir.c_str());
  if (!RadioModuleInit()) return 1;
  SetRadioFolders(1);
  SetImageFolders(1);
  std::string folder = GetRadioModuleState()->radioFolder;
  HDIB picture = Picture(640, 480);
  for (int n = 1; n <= kImages; ++n) {
    HGLOBAL record = NewRadioInfo();
    RadioInfo *r = (RadioInfo *)GlobalLock(record);
    // Zones 0 to 31 become two digits, '1' to '4' then '1' to '8': n = 13 gives '2' and '6'. The
    // remainder 32 leaves both characters blank.
    int zone = n % 33;
    if (zone < 32) {
      r->zone[0] = (char)('1' + zone / 8);
      r->zone[1] = (char)('1' + zone % 8);
    } else {
      r->zone[0] = r->zone[1] = ' ';
    }
    // The day stays within 1 to 28, so the date exists in whichever month it falls: n = 400 gives
    // 09/05/2018.
    snprintf(r->date, sizeof r->date + 1, "%02d/%02d/20%02d", 1 + n % 28, 1 + n % 12, 10 + n % 14);
    GlobalUnlock(record);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%03d.TIF", folder.c_str(), n);
    WriteRadioFile(path, record, picture, NULL, 1);
    GlobalFree(record);
  }
  GlobalFree(picture);
  LoadPatientRadios(0);

  // Created without WS_VISIBLE and with no owner, the list paints nothing by itself; the loop
  // below draws its items.
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN, 0, 0, 8 * kItemW, 3 * kItemH, NULL,
                            NULL, NULL, NULL);
  HDC screen = GetDC(NULL), dc = CreateCompatibleDC(screen);
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
  // compatible with it would be monochrome too.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 8 * kItemW, 3 * kItemH);
  HGDIOBJ old = SelectObject(dc, canvas);
  int listed = 0;
  double shown = BenchBestOf(3, [&]() {
    // Done in each repeat, otherwise the second and third would draw thumbnails already in memory.
    ForgetThumbnails();
    FillRadioList(list, 0, 0, 0, 1, 1);
    listed = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < kScreen && i < listed; ++i) {
      DRAWITEMSTRUCT di = {};
      di.CtlType = ODT_LISTBOX;
      di.itemID = (UINT)i;
      di.itemAction = ODA_DRAWENTIRE;
      di.hwndItem = list;
      di.hDC = dc;
      // Items run down each column first: item 7 is in column 2, row 1, so its rectangle is 224,
      // 130, 336, 260.
      di.rcItem = RECT{(i / 3) * kItemW, (i % 3) * kItemH, (i / 3 + 1) * kItemW, (i % 3 + 1) * kItemH};
      di.itemData = (ULONG_PTR)SendMessageA(list, LB_GETITEMDATA, i, 0);
      DrawRadioThumbnail(&di);
    }
    // GDI may batch its calls; flushing here keeps pending drawing inside the repeat.
    GdiFlush();
  });
  /* the same 24 files, their stored thumbnails read by the library */
  std::vector<std::string> paths;
  // Paths are worked out beforehand, so that the second measure holds only the library's reads.
  for (int i = 0; i < kScreen && i < listed; ++i) {
    HGLOBAL array = NULL;
    int index = -1;
    GetRadioRef(SendMessageA(list, LB_GETITEMDATA, i, 0), &array, &index);
    const RadioInfo *r = (const RadioInfo *)GlobalLock(array);
    char path[MAX_PATH];
    BuildRecordPath(&r[index], path);
    paths.push_back(path);
    GlobalUnlock(array);
  }
  double plain = BenchBestOf(3, [&]() {
    for (const std::string &p : paths) {
      int w = 0, h = 0;
      HGLOBAL t = Qxtiff_ReadThumbnail(0, p.c_str(), &w, &h);
      if (t) GlobalFree(t);
    }
  });
  printf("%-28s list %d, shown %d: %9.1f ms   library reads %9.1f ms\n", "radiolist400", listed, (int)paths.size(), shown, plain);
  int ok = BenchLine("radiolist", "fill400_draw24_vs_read24", plain > 0 ? shown / plain : 0, "ratio", 1.5);
  // Needs the live list window, so it comes before DestroyWindow.
  FreeRadioRefs(list);
  DestroyWindow(list);
  // A bitmap still selected into a DC cannot be deleted, so the former one goes back first.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(NULL, screen);
  RadioModuleTerm();
  Vizova_SetDataDir(NULL);
  return ok ? 0 : 2;
}
