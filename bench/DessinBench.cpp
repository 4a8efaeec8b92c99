/* bench_dessin: the repaint of the single pane showing a 2000 × 1500 X-ray
 * fitted, with an annotation layer of 100 objects of every kind and a
 * 10,000-point stroke, and 20 chained ruler segments. Floor, in the same
 * run: the same pane repainted with the layer and the rulers hidden, plus
 * the same primitives drawn by plain GDI calls into the same DC. Goal: our
 * share (whole minus floor) at most the floor. Exits 2 when it falls short. */
#include <windows.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/imaging/core/Dessin.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/ImagingIds.h"
#include "tests/imaging/viewer/DibFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

/* The X-ray: a pattern, and a resolution so that the rulers measure it. */
HDIB XRay(int w, int h)
{
  // The mask keeps each value within the 8 bits of a pixel: at (100, 50) the sum is 700 + 150 + 51
  // = 901, stored as 133.
  HDIB d = Make(w, h, 8, [](int x, int y, int) { return (x * 7 + y * 3 + (x * y) / 97) & 0xFF; });
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(d);
  // 40,000 pixels per metre makes a pixel 0.025 mm, so the 2,000 columns span 50 mm.
  bi->biXPelsPerMeter = bi->biYPelsPerMeter = 40000;
  GlobalUnlock(d);
  return d;
}

/* The same primitives as the layer and the rulers, by plain calls, in
 * pane coordinates (the picture fitted into cw × ch). */
void PlainPrimitives(HDC dc, int cw, int ch, const std::vector<POINT> &stroke, const std::vector<RulerSegment> &rulers)
{
  // Multiplies before dividing, as integer division would otherwise bring every x below 2000 to 0:
  // in a pane 800 wide, x = 1900 gives 760.
  auto X = [&](int x) { return x * cw / 2000; };
  auto Y = [&](int y) { return y * ch / 1500; };
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // A hollow brush leaves Rectangle and Ellipse as outlines, so the picture stays visible inside
  // them.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  std::vector<POINT> shown(stroke.size());
  for (size_t i = 0; i < stroke.size(); ++i) shown[i] = POINT{X(stroke[i].x), Y(stroke[i].y)};
  Polyline(dc, shown.data(), (int)shown.size());
  SelectObject(dc, GetAppHandles()->hFonts[2]);
  for (int i = 0; i < 100; ++i) {
    // Same formulas and offsets as the loop in main that builds the layer; change both together or
    // the floor no longer matches what it is compared with.
    int x = (i * 19) % 1900, y = (i * 13) % 1400;
    POINT pts[3] = {{X(x), Y(y)}, {X(x + 30), Y(y + 20)}, {X(x + 60), Y(y + 5)}};
    Polyline(dc, pts, 3);
    MoveToEx(dc, X(x), Y(y), NULL);
    LineTo(dc, X(x + 80), Y(y + 40));
    Rectangle(dc, X(x), Y(y), X(x + 70), Y(y + 50));
    Ellipse(dc, X(x), Y(y), X(x + 70), Y(y + 50));
    // Starts empty: the DT_CALCRECT call draws nothing and only grows the rectangle to the text's
    // size, which the second call then draws in.
    RECT r = {X(x), Y(y), X(x), Y(y)};
    DrawTextA(dc, "Note", 4, &r, DT_CALCRECT | DT_NOPREFIX);
    DrawTextA(dc, "Note", 4, &r, DT_WORDBREAK | DT_NOPREFIX);
    RECT sr = {X(x), Y(y), X(x) + 32, Y(y) + 32};
    DrawTextA(dc, "\xE0", 1, &sr, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
  }
  for (const RulerSegment &s : rulers) {
    MoveToEx(dc, X(s.x1), Y(s.y1), NULL);
    LineTo(dc, X(s.x2), Y(s.y2));
    RECT r = {X(s.x1), Y(s.y1), X(s.x1) + 40, Y(s.y1) + 14};
    DrawTextA(dc, "12mm", 4, &r, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
  }
  // The pen must leave the DC before DeleteObject, since GDI does not delete a pen still selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

int main(int argc, char **argv)
{
  std::string dir = BenchFolder(argc, argv, "bench_dessin");
  Vizova_SetDataDir(dir.c_str());
  // Exit code 1 is a failed setup, distinct from 2 for a goal missed.
  if (!LoadTestResources() || !RadioModuleInit()) return 1;
  RadioModuleState *s = GetRadioModuleState();
  RadioInfo r = {};
  StampRadioInfo(&r);
  r.gamma = 100;
  RadioHandles h = {};
  h.image = XRay(2000, 1500);

  DessinTarget t = {};
  t.list = &h.annotations;
  t.width = 2000;
  t.height = 1500;
  t.penWidth = 3;
  t.colour = RGB(255, 0, 0);
  std::vector<POINT> stroke;
  t.tool = DESSIN_STROKE;
  NewDessinObject(t);
  for (int i = 0; i < 10000; ++i) {
    // Keeps x in 100..1899 and y in 100..1399, inside the picture; the copy in stroke lets the
    // floor draw the same points.
    POINT p = {100 + (i * 37) % 1800, 100 + (i * 53) % 1300};
    stroke.push_back(p);
    AddDessinPoint(t, p.x, p.y);
  }
  for (int i = 0; i < 100; ++i) {
    int x = (i * 19) % 1900, y = (i * 13) % 1400;
    t.tool = DESSIN_STROKE;
    NewDessinObject(t);
    AddDessinPoint(t, x, y);
    AddDessinPoint(t, x + 30, y + 20);
    AddDessinPoint(t, x + 60, y + 5);
    t.tool = DESSIN_LINE;
    NewDessinObject(t);
    AddDessinPoint(t, x, y);
    AddDessinPoint(t, x + 80, y + 40);
    t.tool = DESSIN_RECT;
    AddDessinRect(t, x, y, x + 70, y + 50);
    t.tool = DESSIN_ELLIPSE;
    AddDessinRect(t, x, y, x + 70, y + 50);
    AddDessinText(t, "Note", x, y);
    AddDessinSymbol(t, 0xE0, x, y, 32, 32);
  }
  std::vector<RulerSegment> rulers;
  // Each segment starts at the x where the one before ended: the first runs from (200, 700) to
  // (260, 670), the last ends at x = 1400.
  for (int i = 0; i < 20; ++i) rulers.push_back(RulerSegment{200 + 60 * i, 700, 260 + 60 * i, 700 + (i % 2 ? 30 : -30), 0});
  h.measurements = GlobalAlloc(GMEM_MOVEABLE, rulers.size() * sizeof(RulerSegment));
  memcpy(GlobalLock(h.measurements), rulers.data(), rulers.size() * sizeof(RulerSegment));
  GlobalUnlock(h.measurements);
  // The block holds bare segments with no length of its own, so this count must match what was
  // copied into it.
  r.measurementCount = (uint16_t)rulers.size();
  r.rulerFlag = 1;
  RadioArrayAppend(s->radioGeneral, &r, &h);

  HWND host = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  RadioHostWnd = host;
  // The dialog receives the records handle as its parameter, so the X-ray has to be appended
  // before this call.
  HWND ws = CreateModelessDialogParam(NULL, IDD_RADIO_WORKSPACE, host, RadioWorkspaceDlgProc, (LPARAM)s->radioGeneral.records);
  if (!ws) return 1;
  SetWindowPos(ws, NULL, 0, 0, 900, 700, SWP_NOZORDER | SWP_SHOWWINDOW);
  s->toolsWnd = CreateModelessDialog(NULL, IDD_RADIO_TOOLS, host, NULL);
  BenchPump();
  HWND pane = GetDlgItem(ws, IDC_RADIO_PANE_SINGLE);
  RECT c;
  GetClientRect(pane, &c);
  auto show = [&](bool on) {
    // CheckDlgButton sends no click notification to the dialog, so a call to paint has to follow
    // each switch.
    if (s->toolsWnd) CheckDlgButton(s->toolsWnd, IDC_RADIO_TOOLS_ANNOTATIONS, on ? BST_CHECKED : BST_UNCHECKED);
    RadioRecordLock l(s->radioGeneral.records, 0);
    l.Get()->rulerFlag = on ? 1 : 0;
  };
  auto paint = [&]() {
    // RDW_UPDATENOW paints before the call returns, and GdiFlush then empties the GDI batch, so
    // the drawing falls inside the measured time.
    RedrawWindow(pane, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GdiFlush();
  };
  enum { RUNS = 7 };
  show(true);
  // One untimed repaint after each switch keeps the first, possibly slower one out of the timed
  // runs.
  paint();
  double whole = BenchBestOf(RUNS, paint);
  show(false);
  paint();
  // The floor times the bare repaint and the plain primitives together, so the picture's own cost
  // is on both sides and cancels out in whole - floor.
  double floor = BenchBestOf(RUNS, [&]() {
    paint();
    HDC dc = GetDC(pane);
    PlainPrimitives(dc, c.right, c.bottom, stroke, rulers);
    GdiFlush();
    ReleaseDC(pane, dc);
  });
  printf("single pane %ld x %ld, 2000 x 1500 X-ray, %d objects, a 10,000-point stroke, 20 rulers: %.2f ms; floor %.2f ms\n",
         c.right, c.bottom, GetDessinCount(s->radioGeneral.handles[0].annotations), whole, floor);
  // With whole at 30 ms and floor at 20 ms the ratio is 0.5, within the limit of 1.0; at 45 ms it
  // is 1.25 and falls short. A zero floor gives 0 instead of a division by zero.
  int ok = BenchLine("dessin", "layer_share_vs_floor", floor > 0 ? (whole - floor) / floor : 0, "ratio", 1.0);
  DestroyWindow(ws);
  DestroyWindow(host);
  // Comes after the windows are destroyed, as the workspace was given the module's records.
  RadioModuleTerm();
  return ok ? 0 : 2;
}
