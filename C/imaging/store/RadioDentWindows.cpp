/* The image windows of the tooth zones over the chart (control 120 of the
 * tooth-chart pane) and the image counts drawn on the chart. */
#include "C/imaging/store/ChartRadio.h"
#include "C/imaging/store/RadioLists.h"

#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Qschm.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/core/RadioViewerLink.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <stdio.h>
#include <string.h>

namespace {

// Opens, places and closes the viewer windows that show a tooth's pictures over the chart, and
// paints the number of pictures beside each tooth. A zone is numbered quadrant * 8 + position, and
// the same number indexes the window handles and record arrays in RadioModuleState and the bits of
// the mask. X-rays and colour images have separate handles and arrays, each with one general
// window for requests that name no tooth. ShowRadioDentWindow closes or keeps the open windows,
// gets the viewer's window, places it by the tooth, records the selection and then refreshes the
// windows that follow the current tooth.
enum {
  kChartArea = 120,
  kScrollBar = 110,
  kAcquisitionTooth = 198,
  kListTooth = 106,
  kListX = 113,
  kListXOther = 117,
  kXrayCountBrush = 15,
  kImageCountBrush = 14,
};

HWND ChartPane(void)
{
  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  return chart && IsWindow(chart) ? chart : NULL;
}

bool IsZone(int q, int t) { return q >= 0 && q <= 3 && t >= 0 && t <= 7; }

// Takes the handle by reference, so the module state's own field becomes NULL and a later Open on
// it fails.
void Close(HWND &field)
{
  if (field && IsWindow(field)) DestroyWindow(field);
  field = NULL;
}

bool Open(HWND w) { return w && IsWindow(w); }

/* The tooth's rectangle in pixels of a window whose client area shows the
 * chart in its single layout (or as `dc` maps it, when mapped). */
bool ToothRectPixels(HDC dc, HWND window, int dbl, int q, int t, RECT *out, int *offset)
{
  RECT box;
  if (!QschmBoite(dbl, q, t, &box)) return false;
  // The third point and the origin measure 30 vertical chart units in pixels. Taking their
  // difference removes the mapping's origin: if 0 maps to 12 and 30 maps to 27, the offset is 15.
  POINT p[3] = {{box.left, box.top}, {box.right, box.bottom}, {0, 30}};
  POINT origin = {0, 0};
  int saved = SaveDC(dc);
  // MM_TEXT is taken to mean that the caller has set no chart mapping, so one is made from the
  // client area. It lasts until RestoreDC; a mapping already set is used as it stands.
  if (GetMapMode(dc) == MM_TEXT && window) {
    RECT client;
    GetClientRect(window, &client);
    QschmMapping(dc, &client, dbl);
  }
  LPtoDP(dc, p, 3);
  LPtoDP(dc, &origin, 1);
  RestoreDC(dc, saved);
  out->left = p[0].x;
  out->top = p[0].y;
  out->right = p[1].x;
  out->bottom = p[1].y;
  if (offset) *offset = p[2].y - origin.y;
  return true;
}

/* One count box: above the tooth (upper jaw) or below it, `outward` pixels
 * further out, with its tick from `tickFrom` to `tickTo` past its edge. */
void DrawCountBox(HDC dc, const RECT &tooth, int q, int count, int offset, int lineHeight, int outward, int brush, int tickTo)
{
  char text[16];
  snprintf(text, sizeof text, "%d", count);
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &extent);
  int centre = (tooth.left + tooth.right) / 2;
  // Quadrants 0 and 1 are the upper jaw, where boxes stack upwards; for 2 and 3 they stack
  // downwards.
  bool upper = q < 2;
  RECT box;
  box.left = centre - extent.cx / 2;
  box.right = box.left + extent.cx;
  if (upper) {
    // With tooth.bottom 200, offset 15, outward 0 and a 16-pixel line, the box runs from 169 to
    // 185, and from 168 to 186 once inflated. A tickTo of 16 then draws the tick from 166 up to
    // 152.
    box.bottom = tooth.bottom - offset - outward;
    box.top = box.bottom - lineHeight;
  } else {
    box.top = tooth.top + offset + outward;
    box.bottom = box.top + lineHeight;
  }
  InflateRect(&box, 2, 1);
  FillRect(dc, &box, ProgramBrush(brush));
  DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  HGDIOBJ oldPen = SelectObject(dc, ProgramPen(0));
  Zeruda_FrameRect(dc, &box);
  if (upper) {
    MoveToEx(dc, centre, box.top - 2, NULL);
    LineTo(dc, centre, box.top - tickTo);
  } else {
    MoveToEx(dc, centre, box.bottom + 2, NULL);
    LineTo(dc, centre, box.bottom + tickTo);
  }
  SelectObject(dc, oldPen);
}

}  // namespace

// Bit z is set when either window of zone z is open; the general windows do not count. The text
// gets the tooth numbers, each followed by a comma and a blank: zone 9 gives 11 + 10 + 1, "22, ".
// The buffer needs four bytes per open zone and one for the terminator.
uint32_t GetRadioDentsMask(char *text)
{
  // Cleared before the early return, so the caller gets an empty string even when there is no
  // chart.
  if (text) text[0] = 0;
  RadioModuleState *s = GetRadioModuleState();
  if (!ChartPane() || !s) return 0;
  uint32_t mask = 0;
  for (int z = 0; z < RADIO_ZONES; ++z)
    if (Open(s->radioDentWnd[z]) || Open(s->imageDentWnd[z])) {
      mask |= 1u << z;
      if (text) {
        char number[8];
        snprintf(number, sizeof number, "%d, ", 11 + 10 * (z / 8) + z % 8);
        strcat(text, number);
      }
    }
  return mask;
}

HWND GetRadioDentWindow(int quadrant, int position)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return NULL;
  // Quadrants 4 to 7 share the windows of 0 to 3: quadrant 5, position 2 becomes zone 10.
  if (quadrant >= 4 && quadrant <= 7) quadrant -= 4;
  return IsZone(quadrant, position) ? s->radioDentWnd[quadrant * 8 + position] : s->radioDentWndGeneral;
}

void CloseAllDentWindows(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  for (int z = 0; z < RADIO_ZONES; ++z) {
    Close(s->radioDentWnd[z]);
    Close(s->imageDentWnd[z]);
  }
  Close(s->radioDentWndGeneral);
  Close(s->imageDentWndGeneral);
}

void DrawChartRadioCounts(HDC dc)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !dc) return;
  int dbl = GetEtatSchema()->ModeSchemaDouble ? 1 : 0;
  HWND window = WindowFromDC(dc);
  LOGFONTA lf = {};
  HFONT standard = GetAppHandles()->hFonts[2];
  if (!standard || !GetObjectA(standard, sizeof lf, &lf)) strcpy(lf.lfFaceName, "MS Shell Dlg");
  // 11 points in pixels, but at least 16: 96 dpi gives 15, raised to 16, and 120 dpi gives 18. The
  // negative lfHeight asks for character height rather than cell height.
  int height = MulDiv(11, GetDeviceCaps(dc, LOGPIXELSY), 72);
  lf.lfHeight = -(height < 16 ? 16 : height);
  lf.lfWidth = 0;
  lf.lfWeight = FW_THIN;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = CLEARTYPE_NATURAL_QUALITY;
  HFONT font = CreateFontIndirectA(&lf);
  /* the positions are taken in the chart's units; the drawing is in pixels */
  RECT tooth[RADIO_ZONES];
  int offset[RADIO_ZONES];
  bool placed[RADIO_ZONES];
  // Must run before the mapping is reset below, because ToothRectPixels reads the mapping of the
  // DC. The rectangle and offset of a zone are filled only where placed is true, so both drawing
  // loops test it first.
  for (int z = 0; z < RADIO_ZONES; ++z)
    placed[z] = (s->radioZones[z].count || s->imageZones[z].count) &&
                ToothRectPixels(dc, window, dbl, z / 8, z % 8, &tooth[z], &offset[z]);
  int saved = SaveDC(dc);
  // The rectangles are already device pixels, so logical units must equal pixels from here to
  // RestoreDC.
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, NULL);
  SetWindowOrgEx(dc, 0, 0, NULL);
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : NULL;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ProgramColour(0));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  int line = tm.tmHeight;
  for (int z = 0; z < RADIO_ZONES; ++z)
    if (placed[z] && s->radioZones[z].count)
      DrawCountBox(dc, tooth[z], z / 8, s->radioZones[z].count, offset[z], line, 0, kXrayCountBrush, 16);
  // Second pass, so that an image box covers the tick of the X-ray box beneath it. The shift of
  // line + 2 matches the one pixel by which each box is inflated above and below, so the two boxes
  // touch without overlapping.
  for (int z = 0; z < RADIO_ZONES; ++z)
    if (placed[z] && s->imageZones[z].count)
      DrawCountBox(dc, tooth[z], z / 8, s->imageZones[z].count, offset[z], line, line + 2, kImageCountBrush, 8);
  if (oldFont) SelectObject(dc, oldFont);
  RestoreDC(dc, saved);
  // The font can be deleted only once it is no longer selected into the DC.
  if (font) DeleteObject(font);
}

void ShowRadioDentWindow(int quadrant, int position, int)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND chart = ChartPane();
  if (!s || !chart) return;
  if (quadrant >= 4 && quadrant <= 7) quadrant -= 4;
  if (!IsZone(quadrant, position)) quadrant = position = -1;
  // The right mouse button held down during the call chooses the colour images instead of the
  // X-rays.
  bool colour = GetKeyState(VK_RBUTTON) < 0;
  // Without Ctrl the earlier windows close first, so the requested one is opened afresh; with Ctrl
  // they stay and an open one can be reused.
  if (GetKeyState(VK_CONTROL) >= 0) CloseAllDentWindows();
  HWND area = GetDlgItem(chart, kChartArea);
  if (!area) return;
  int z = quadrant >= 0 ? quadrant * 8 + position : -1;
  HWND &field = z < 0 ? (colour ? s->imageDentWndGeneral : s->radioDentWndGeneral)
                      : (colour ? s->imageDentWnd[z] : s->radioDentWnd[z]);
  // Read before the viewer call, since afterwards a new window could not be told from a reused
  // one.
  bool created = !Open(field);
  HWND w = colour ? ViewerCreateImageDentWindow(1, area, quadrant, position) : ViewerCreateRadioDentWindow(1, area, quadrant, position);
  if (!w) return;
  RadioArray &array = z < 0 ? (colour ? s->imageGeneral : s->radioGeneral) : (colour ? s->imageZones[z] : s->radioZones[z]);
  /* place: the general window centred, a zone's at its tooth's top-left */
  RECT client, outer;
  GetClientRect(area, &client);
  GetWindowRect(w, &outer);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  int x = (client.right - width) / 2, y = (client.bottom - height) / 2;
  if (z >= 0) {
    HDC dc = GetDC(area);
    RECT tooth;
    if (dc && ToothRectPixels(dc, area, 0, quadrant, position, &tooth, NULL)) {
      x = tooth.left;
      y = tooth.top;
    }
    if (dc) ReleaseDC(area, dc);
  }
  // Pulls the window back from the right edge: width 300 at x 700 in an 800-pixel area moves to
  // 500. The test for x < 0 comes last, so a window wider than the area keeps its left edge
  // visible.
  if (x + width > client.right) x = client.right - width;
  if (x < 0) x = 0;
  SetWindowPos(w, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  HWND bar = GetDlgItem(w, kScrollBar);
  int count = array.count;
  if (created) {
    if (count > 1 && bar) {
      SetScrollRange(bar, SB_CTL, 0, count - 1, FALSE);
      ShowWindow(bar, SW_SHOW);
    }
    // A new window starts on the last record, index 4 of 5. The window property keeps the index,
    // so a reused window stays on the picture it was showing.
    SetPropA(w, MAKEINTATOM(RADIO_PROP_SHOWN), (HANDLE)(INT_PTR)(count > 1 ? count - 1 : 0));
  }
  int shown = (int)(INT_PTR)GetPropA(w, MAKEINTATOM(RADIO_PROP_SHOWN));
  // The array may have shrunk since the index was stored: index 4 with 3 records left becomes 2.
  if (count && shown >= count) shown = count - 1;
  if (colour) {
    s->imageSelArray = array.records;
    s->imageSelIndex = (int16_t)shown;
  } else {
    s->radioSelArray = array.records;
    s->radioSelIndex = (int16_t)shown;
  }
  ShowRadioInfoFields(w, array.records, shown);
  if (count < 2) {
    // The style bit is read because IsWindowVisible also depends on the parent, which is shown
    // only further down. A new window then loses the height of the hidden bar.
    if (bar && (GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE)) {
      RECT b;
      GetWindowRect(bar, &b);
      ShowWindow(bar, SW_HIDE);
      if (created) SetWindowPos(w, NULL, 0, 0, width, height - (b.bottom - b.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else if (bar) {
    SetScrollPos(bar, SB_CTL, shown, TRUE);
  }
  ShowWindow(w, SW_SHOW);
  RedrawWindow(w, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SetPositionCourante(quadrant, position);
  /* the zone's label in the windows that follow the current tooth */
  char label[3];
  FormatDentNumber(quadrant, position, label);
  if (Open(s->acquisitionWnd)) SetDlgItemTextA(s->acquisitionWnd, kAcquisitionTooth, label);
  if (Open(s->listWnd)) {
    // CheckDlgButton sends the dialog no click notification, so the lists are refilled here
    // explicitly.
    CheckDlgButton(s->listWnd, kListTooth, BST_UNCHECKED);
    for (int id : {kListX, kListXOther})
      if (HWND l = GetDlgItem(s->listWnd, id)) FillRadioList(l, 0, 0, 1, 1, 1);
    SetWindowTextA(s->listWnd, label);
  }
  if (Open(s->toothHistoryWnd)) {
    CheckDlgButton(s->toothHistoryWnd, kListTooth, BST_UNCHECKED);
    if (HWND l = GetDlgItem(s->toothHistoryWnd, kListX)) FillImageList(l, 0, 0, 1);
    SetWindowTextA(s->toothHistoryWnd, label);
  }
}
