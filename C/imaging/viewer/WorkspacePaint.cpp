/* Painting an image pane and a tooth window, the acquisition overlay of the
 * single view, the tone gradient, the ruler overlay and a pane's caption
 * row; the window procedures of the pane and tone-gradient classes. */
#include "C/imaging/viewer/RadioWorkspace.h"

#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioAccess.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/imaging/viewer/WorkspaceGeometry.h"
#include "C/imaging/viewer/DessinTool.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ImagingIds.h"

static bool Alive(HWND w) { return w && IsWindow(w); }
static RECT R(const RadioRect16 &r) { return RECT{r.left, r.top, r.right, r.bottom}; }
static bool Marked(HWND pane) { return GetRadioProp(pane, RADIO_PROP_MARKED) != NULL; }

/* The picture a pane paints: the waiting workspace picture, else its own. */
static HDIB PanePicture(HWND pane)
{
  // The choice must agree with ShownSize in the mouse code, which scales points by the size of the
  // picture it believes is painted.
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->workDib && IsWorkspacePicturePending()) return s->workDib;
  return GetImageWindowDib(pane);
}

// The mark is drawn over the 3D frame, so the order matters. The hollow brush keeps the inside
// free, and the old pen and brush go back into the device context afterwards.
static void FrameClient(HWND pane, HDC dc, const RECT &client)
{
  DrawFrame3DPens(dc, &client, 15, 8);
  if (Marked(pane)) {
    HGDIOBJ old = SelectPen(dc, 10);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Zeruda_FrameRectPen(dc, &client);
    SelectObject(dc, brush);
    SelectObject(dc, old);
  }
}

void PaintAcquisitionOverlay(HDC dc)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s || !dc) return;
  // Without the bitmap module the background is left out, but the frame, the indicator and the
  // thumbnails are still drawn.
  if (HBITMAP overlay = s->bmpModule ? LoadBitmapA(s->bmpModule, MAKEINTRESOURCEA(QXBMP_RADIO_OVERLAY)) : NULL) {
    BITMAP bm;
    GetObjectA(overlay, sizeof bm, &bm);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, overlay);
    BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one is put
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(overlay);
  }
  DrawSmallImageFrame(dc);
  // Without a loaded sensor a square of 6 × 6 pixels is filled over the background bitmap, so this
  // must come after the BitBlt.
  if (!IsXraySensorLoaded()) {
    RECT indicator = {144, 351, 150, 357};
    FillRect(dc, &indicator, ProgramBrush(8));
  }
  // In sensor mode the recent thumbnails are left out. Otherwise an empty or unreadable slot is
  // skipped and the others keep their own positions, each stretched to 80 × 100.
  if (s->sensorMode) return;
  for (int i = 0; i < 4; ++i) {
    HDIB thumb = s->lastThumbs[i];
    int w = 0, h = 0;
    if (!thumb || !DibGetInfo(thumb, &w, &h, NULL)) continue;
    DrawRadioDib(dc, RADIO_PAL_STATIC, 0, 0, 0, 100, thumb, 0, 0, w, h, s->thumbPositions[i].x, s->thumbPositions[i].y, 80, 100);
  }
}

// The picture comes first, then the tone strip, markers, annotations and measurements, and the
// frame last so that none of them covers it. With an active zoom the layers after the picture are
// replaced by the dotted zoom frame. The caller passes the tone values; the record is not read for
// them here.
void PaintImagePane(HWND pane, HDC dc, HDIB dib, int contrast, int brightness, int flags, int gamma)
{
  RadioModuleState *s = GetRadioModuleState();
  int w = 0, h = 0;
  if (!s || !dc || !DibGetInfo(dib, &w, &h, NULL)) return;
  RECT client;
  GetClientRect(pane, &client);
  int cw = client.right, ch = client.bottom;
  // The mark takes precedence over the pseudo-colour flag: a marked pane uses the grey palette
  // even when the flag is set.
  int type = Marked(pane) ? RADIO_PAL_GREY : (flags & RADIO_FLAG_PSEUDO) ? RADIO_PAL_PSEUDO : RADIO_PAL_STATIC;
  // A colour picture takes no tone, zoom or overlays: it is stretched over the client area and
  // framed.
  if (GetRadioProp(pane, RADIO_PROP_COLOUR)) {
    DrawDibScaled(dc, dib, 0, 0, w, h, 0, 0, cw, ch);
    FrameClient(pane, dc, client);
    return;
  }
  int mode = s->displayMode;
  bool small = w <= WS_SMALL_SIDE && mode == 0;
  // The acquisition background is for the single view with no acquisition under way. It fills the
  // whole client area, so it must be painted before the small picture and not during a drag.
  if (!s->dragging && w >= 80 && w <= 200 && mode == 0 && s->acquisitionState == 0) {
    FillRect(dc, &client, ProgramBrush(18));
    PaintAcquisitionOverlay(dc);
  }
  RECT region;
  if (IsPaneZoomActive(pane) && !s->dragging && GetZoomRect(pane, &region, 0) && !IsRectEmpty(&region)) {
    // The region counts rows from the top, the bitmap source from the bottom. With h = 800 and a
    // region from 100 to 300, the source starts at 800 - 300 = 500.
    DrawRadioDib(dc, type, contrast, brightness, flags, gamma, dib, region.left, h - region.bottom, region.right - region.left,
                 region.bottom - region.top, 0, 0, cw, ch);
    RECT frame;
    if (GetZoomFrameVisible(pane) && GetZoomRect(pane, &frame, 1)) Zeruda_DottedFrame(dc, &frame, ProgramColour(1));
  } else if (!(small && s->sensorMode)) {
    // The rectangle the picture really fills is kept for the ruler overlay, which scales its
    // segments to it.
    RECT drawn = client;
    if (small) {
      drawn = R(s->smallImageRect);
      DrawRadioDib(dc, type, contrast, brightness, flags, gamma, dib, 0, 0, w, h, drawn.left, drawn.top, 160, 200);
    } else if (s->fitToPane) {
      /* while the user drags the frame, the device stretches the picture;
       * the resampled picture comes at the end of the drag */
      auto draw = GetWorkspaceValues()->liveSizing ? DrawRadioDibDraft : DrawRadioDib;
      draw(dc, type, contrast, brightness, flags, gamma, dib, 0, 0, w, h, 0, 0, cw, ch);
    } else {
      // Unscaled, no more is drawn than the picture holds. The source row again counts from the
      // bottom: height 1000, position 100 and pane height 600 give 300. A picture lower than the
      // pane would give a negative row, so 0 is used.
      int sw = cw < w ? cw : w, sh = ch < h ? ch : h;
      int sy = h - GetScrollPos(pane, SB_VERT) - ch;
      if (sy < 0) sy = 0;
      DrawRadioDib(dc, type, contrast, brightness, flags, gamma, dib, GetScrollPos(pane, SB_HORZ), sy, sw, sh, 0, 0, sw, sh);
    }
    if (mode != 2 && s->fitToPane) DrawToneStrip(dc, GetPaneProcessFlag(pane), 0, 0, cw, 8);
    if (mode == 0 && s->fitToPane && HasPanoMarkers(pane)) DrawPanoMarkers(pane, dc);
    if (mode != 2 && Alive(s->toolsWnd) && IsDlgButtonChecked(s->toolsWnd, IDC_RADIO_TOOLS_ANNOTATIONS) == BST_CHECKED) DrawDessinLayer(pane, dc);
    if (IsPaneRulerMode(pane)) PaintMeasureOverlay(pane, dc, &drawn);
  }
  FrameClient(pane, dc, client);
}

void PaintMeasureOverlay(HWND pane, HDC dc, const RECT *rect)
{
  HGLOBAL records;
  int index;
  if (!GetImageWindowRecords(pane, &records, &index) || !rect) return;
  WorkspaceValues *v = GetWorkspaceValues();
  // The lock is held until the drawing is done, because the record and its handles are passed on
  // as pointers.
  RadioRecordLock lock(records, index);
  if (!lock.Get()) return;
  DrawRulerSegments(dc, rect, lock.Get(), lock.Handles(), GetScrollPos(pane, SB_HORZ), GetScrollPos(pane, SB_VERT),
                    GetScrollExtent(pane, SB_HORZ) * (v->hScroll ? 1 : 0), GetScrollExtent(pane, SB_VERT), NULL);
}

void PaintGradientFrame(HWND window, HDC dc)
{
  RECT client;
  if (!Alive(window) || !dc || !GetClientRect(window, &client)) return;
  // A null result means no palette was selected, so nothing is realized and nothing is put back at
  // the end.
  HPALETTE previous = SelectRadioPalette(dc, RADIO_PAL_GREY);
  if (previous) RealizePalette(dc);
  bool across = client.right >= client.bottom;   /* the lines run across the longer side */
  int length = across ? client.right : client.bottom, breadth = across ? client.bottom : client.right;
  int half = breadth / 2;
  int from = 0;
  while (from < length) {
    // The level falls from 63 to 0 along the length, and neighbouring lines of the same level are
    // filled as one band. With a length of 256, positions 0 to 3 give 63 and position 4 gives 62,
    // so each band is 4 wide.
    int e = 64 * (length - 1 - from) / (length ? length : 1);
    int to = from + 1;
    while (to < length && 64 * (length - 1 - to) / length == e) ++to;
    for (int part = 0; part < 2; ++part) {
      // The first half of the breadth shows palette entries 128 to 191, the second half entries 0
      // to 63. With an odd breadth the second half gets the extra line.
      HBRUSH brush = CreateSolidBrush(PALETTEINDEX(part == 0 ? 128 + e : e));
      RECT r = across ? RECT{from, part ? half : 0, to, part ? breadth : half} : RECT{part ? half : 0, from, part ? breadth : half, to};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    from = to;
  }
  DrawFrameRect(dc, &client);
  if (previous) SelectPalette(dc, previous, FALSE);
}

int LayoutPaneCaption(HWND dialog, int reference, int below, int first, int second, int frame, int third, RECT *dirty)
{
  RadioModuleState *s = GetRadioModuleState();
  RECT pane, r;
  if (!Alive(dialog) || !GetChildRect(GetDlgItem(dialog, reference), dialog, &pane)) return 0;
  // The height of one text control serves the whole row, above or below the reference pane. If it
  // is missing, the height is 0.
  int c = GetChildRect(GetDlgItem(dialog, IDC_RADIO_ROWA_TEXT), dialog, &r) ? r.bottom - r.top : 0;
  int top = below ? pane.bottom : pane.top - c;
  // A missing control has width 0, so its neighbours close up instead of leaving a gap.
  auto widthOf = [&](int id) { return GetChildRect(GetDlgItem(dialog, id), dialog, &r) ? r.right - r.left : 0; };
  auto place = [&](int id, int x, int width) {
    if (HWND w = GetDlgItem(dialog, id)) PlaceChildQuietly(w, x, top, width, c, dirty);
  };
  int x = pane.left;
  int w1 = widthOf(first), w2 = widthOf(second), w3 = widthOf(third);
  place(first, x, w1);
  place(second, x + w1, w2);
  // From here right is the edge of the space still free. Each control placed from the right moves
  // it left, and the frame control finally takes what remains.
  int right = pane.right - w3;
  place(third, right, w3);
  if (first == IDC_RADIO_ROWA_ZONE) {
    /* the first row also holds the marker box and its reconstruction
     * button (single view with fit) and the tone gradient */
    bool rulers = s && s->displayMode == 0 && s->fitToPane;
    // The order sets the places: the reconstruct button goes next to the third control, the marker
    // box to its left. A hidden one takes no width, so the rest moves up.
    const int extras[] = {IDC_RADIO_RECONSTRUCT, IDC_RADIO_MARKERS};
    for (int id : extras) {
      HWND w = GetDlgItem(dialog, id);
      if (!w) continue;
      bool on = rulers && (id != IDC_RADIO_RECONSTRUCT || IsDlgButtonChecked(dialog, IDC_RADIO_MARKERS) == BST_CHECKED);
      ShowWindow(w, on ? SW_SHOWNA : SW_HIDE);
      if (!on) continue;
      int width = widthOf(id);
      right -= width;
      place(id, right, width);
    }
    int gradient = widthOf(IDC_RADIO_GRADIENT);
    // Two pixels are added for a margin of one on each side of the gradient.
    right -= gradient + 2;
    if (HWND g = GetDlgItem(dialog, IDC_RADIO_GRADIENT)) PlaceChildQuietly(g, right + 1, top + 1, gradient, c - 2, dirty);
  }
  int left = x + w1 + w2;
  // With a pane from 0 to 800, widths of 60, 100 and 90, both extras hidden and a gradient of 64,
  // right ends at 644 and the frame runs from 160 for 484 pixels. If the controls overlap, its
  // width is 0, not negative.
  place(frame, left, right > left ? right - left : 0);
  return 1;
}

void PaintToothImageWindow(HWND window)
{
  RadioModuleState *s = GetRadioModuleState();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (!s) {
    // Even with nothing to draw, BeginPaint and EndPaint must both run: they validate the window,
    // and Windows would otherwise keep sending WM_PAINT.
    EndPaint(window, &ps);
    return;
  }
  // The properties are stored from 1, so a missing one reads as -1 here and leads to the general
  // list. Quadrant 2, position 3 gives q = 1 and p = 2, hence zone 1 * 8 + 2 = 10.
  int q = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_QUADRANT) - 1, p = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_POSITION) - 1;
  bool colour = GetRadioProp(window, RADIO_PROP_COLOUR) != NULL;
  int shown = (int)(INT_PTR)GetRadioProp(window, RADIO_PROP_SHOWN);
  bool general = q < 0 || p < 0 || q * 8 + p >= RADIO_ZONES;
  RadioArray &list = colour ? (general ? s->imageGeneral : s->imageZones[q * 8 + p]) : (general ? s->radioGeneral : s->radioZones[q * 8 + p]);
  RECT client, r;
  GetClientRect(window, &client);
  int top = GetChildRect(GetDlgItem(window, IDC_RADIO_DENT_COMMENT), window, &r) ? r.bottom : 0;
  RECT area = {client.left, top, client.right, client.bottom};
  HWND extra = GetDlgItem(window, IDC_RADIO_DENT_SCROLL);
  // A visible scroll control at the bottom takes its height from the picture area; a hidden one
  // does not.
  if (extra && IsWindowVisible(extra) && GetChildRect(extra, window, &r)) area.bottom -= r.bottom - r.top;
  Qctrl_GradientFillV(dc, &area, RGB(0xDC, 0xDC, 0xDC), RGB(0xB4, 0xB4, 0xB4));
  if (list.records && list.count) {
    RadioRecordLock lock(list.records, shown);
    if (RadioInfo *record = lock.Get()) {
      HGLOBAL thumb = lock.Handles() ? lock.Handles()->thumbnail : NULL;
      // The thumbnail is fetched when it is first needed for painting. If there is still none, or
      // it has no size, a hatched field stands in its place.
      if (!thumb && lock.Handles()) thumb = LoadRadioThumb(record, lock.Handles());
      int tw = 0, th = 0;
      if (thumb && DibGetInfo(thumb, &tw, &th, NULL) && tw && th) {
        int aw = area.right - area.left, ah = area.bottom - area.top;
        // The thumbnail is first fitted to the width, then to the height if too tall. In an area
        // of 140 × 100, one of 80 × 100 would be 175 high, so it is drawn at 80 × 100 and centred
        // with 30 free on the left.
        int dw = aw, dh = th * aw / tw;
        if (dh > ah) {
          dh = ah;
          dw = tw * ah / th;
        }
        int dx = area.left + (aw - dw) / 2;
        if (colour) DrawDibScaled(dc, thumb, 0, 0, tw, th, dx, area.top, dw, dh);
        else DrawRadioDib(dc, RADIO_PAL_STATIC, 0, 0, 0, 100, thumb, 0, 0, tw, th, dx, area.top, dw, dh);
      } else {
        RECT hatch = {1, top + 1, 140, top + 101};
        FillHatchRect(dc, &hatch);
      }
      if (record->archived) {
        HGDIOBJ old = SelectPen(dc, 14);
        HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 1, top + 1, colour ? 138 : 78, top + 98);
        SelectObject(dc, brush);
        SelectObject(dc, old);
      }
    }
  }
  DrawFrame3DPens(dc, &client, 15, 8);
  EndPaint(window, &ps);
}

// The controls are stacked from the top: caption row, comment, picture space, scroll control.
// Returns 0 before anything is moved if a required control is missing. With resize at 0 the outer
// window keeps its size.
int SizeImageWindow(HWND window, int resize)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND caption = GetDlgItem(window, IDC_RADIO_DENT_DATE), text = GetDlgItem(window, IDC_RADIO_DENT_COMMENT);
  if (!s || !Alive(window) || !GetDlgItem(window, IDC_RADIO_DENT_ZONE) || !caption || !text) return 0;
  HDC screen = GetDC(NULL);
  // The larger base size applies from 97 dots per inch, just above the usual 96.
  bool fine = GetDeviceCaps(screen, LOGPIXELSX) >= 97;
  ReleaseDC(NULL, screen);
  int baseW = fine ? 90 : 80, baseH = fine ? 112 : 100;
  // The shared sizes are filled in while one of the pair is still 0; values already set are kept.
  // The image height is three quarters of the base width: 80 gives 60, 90 gives 67.
  if (!s->radioDentWidth || !s->radioDentHeight) {
    s->radioDentWidth = baseW;
    s->radioDentHeight = baseH;
  }
  if (!s->imageDentWidth || !s->imageDentHeight) {
    s->imageDentWidth = baseW;
    s->imageDentHeight = baseW * 48 / 64;
  }
  bool colour = GetRadioProp(window, RADIO_PROP_COLOUR) != NULL;
  bool general = (INT_PTR)GetRadioProp(window, RADIO_PROP_QUADRANT) < 1 || (INT_PTR)GetRadioProp(window, RADIO_PROP_POSITION) < 1;
  // Colour and general windows have a fixed picture space of 100 and a width of 142; the others
  // follow the base size, with one pixel at each side.
  int width = colour || general ? 142 : baseW + 2, picture = colour || general ? 100 : baseH;
  RECT r;
  int row = GetChildRect(caption, window, &r) ? r.bottom - r.top : 0;
  int closeW = 0;
  if (HWND close = GetDlgItem(window, IDC_RADIO_DENT_NAME)) {
    closeW = GetChildRect(close, window, &r) ? r.right - r.left : 0;
    SetWindowPos(close, NULL, width - closeW, 0, closeW, row, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The caption gets the width left by the name control, so closeW must be known first.
  SetWindowPos(caption, NULL, 0, 0, width - closeW, row, SWP_NOZORDER | SWP_NOACTIVATE);
  int textH = GetChildRect(text, window, &r) ? r.bottom - r.top : row;
  SetWindowPos(text, NULL, 0, row, width, textH, SWP_NOZORDER | SWP_NOACTIVATE);
  int extraH = 0;
  if (HWND extra = GetDlgItem(window, IDC_RADIO_DENT_SCROLL)) {
    extraH = GetChildRect(extra, window, &r) ? r.bottom - r.top : 0;
    SetWindowPos(extra, NULL, 0, row + textH + picture, width, extraH, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (resize) {
    RECT outer = {0, 0, width, row + textH + extraH + picture};
    // The sum so far is the client size. AdjustWindowRectEx adds borders and title for the
    // window's styles, and only then can it be given to SetWindowPos.
    AdjustWindowRectEx(&outer, (DWORD)GetWindowLongA(window, GWL_STYLE), FALSE, (DWORD)GetWindowLongA(window, GWL_EXSTYLE));
    SetWindowPos(window, NULL, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 1;
}

/* ---- The pane's window procedure ---- */

static const int kToolFlagBoxes[8][2] = {{306, 0x01}, {302, 0x04}, {303, 0x02}, {111, 0x08},
                                         {309, 0x10}, {127, 0x20}, {110, 0x40}, {311, 0x80}};

static void OnPanePaint(HWND pane)
{
  RadioModuleState *s = GetRadioModuleState();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(pane, &ps);
  HDIB picture = PanePicture(pane);
  // While local processing is applied, the unfiltered picture is preferred and the record's tone
  // is not read, so the initial values go to PaintImagePane.
  bool lens = IsLocalProcessingApplied() != 0;
  if (lens)
    if (HDIB unfiltered = GetPaneUnfilteredDib(pane)) picture = unfiltered;
  int contrast = 0, brightness = 0, flags = 0, gamma = 100;
  HGLOBAL records;
  int index;
  if (s && GetImageWindowRecords(pane, &records, &index) && !lens) {
    GetRadioToneSettings(records, index, &contrast, &brightness, &flags, &gamma);
    if (Alive(s->nameOverlayWnd)) {
      // The name overlay learns whether any tone flag is set and is redrawn to show it.
      s->nameOverlayFiltered = flags != 0;
      InvalidateRect(s->nameOverlayWnd, NULL, TRUE);
    }
    // Each pair in kToolFlagBoxes is a control and its flag bit: flags of 0x05 tick 306 and 302
    // and clear the others. Controls absent from the tools window are skipped.
    if (Alive(s->toolsWnd))
      for (const auto &box : kToolFlagBoxes)
        if (GetDlgItem(s->toolsWnd, box[0])) CheckDlgButton(s->toolsWnd, box[0], (flags & box[1]) ? BST_CHECKED : BST_UNCHECKED);
  }
  if (picture) PaintImagePane(pane, dc, picture, contrast, brightness, flags, gamma);
  if (IsBoneDensityOpen() && Marked(pane)) DrawDensityLine(pane);
  EndPaint(pane, &ps);
}

static void OnPaneErase(HWND pane, HDC dc)
{
  RadioModuleState *s = GetRadioModuleState();
  // A pane with a record is not erased, except in display mode 2, so the background does not flash
  // up before the picture is painted over it.
  if (GetImageWindowRecords(pane, NULL, NULL) && !(s && s->displayMode == 2)) return;
  RECT client;
  GetClientRect(pane, &client);
  Qctrl_GradientFillV(dc, &client, RGB(220, 220, 220), RGB(180, 180, 180));
  RECT frame = {client.left, client.top, client.right - 1, client.bottom - 1};
  DrawFrame3DPens(dc, &frame, 15, 8);
  if (Marked(pane)) {
    HGDIOBJ old = SelectPen(dc, 10);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RECT inside = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    Zeruda_FrameRectPen(dc, &inside);
    SelectObject(dc, brush);
    SelectObject(dc, old);
  }
}

static void ClearLastThumbs(void)
{
  RadioModuleState *s = GetRadioModuleState();
  if (!s) return;
  // The handles are forgotten, not freed.
  for (HGLOBAL &t : s->lastThumbs) t = NULL;
  s->lastThumbCount = 0;
}

static HCURSOR ModuleCursor(LPCSTR id)
{
  RadioModuleState *s = GetRadioModuleState();
  // LoadCursorA returns a shared cursor, so loading it at each call needs no matching destroy.
  return s && s->bmpModule ? LoadCursorA(s->bmpModule, id) : NULL;
}

/* WM_SETCURSOR: 1 when the pane set the cursor. */
static bool OnPaneSetCursor(HWND pane, LPARAM lp)
{
  RadioModuleState *s = GetRadioModuleState();
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(pane, &p);
  RECT client;
  GetClientRect(pane, &client);
  // The low word of lp is the hit-test code, so borders and scroll bars do not count as inside.
  bool inside = LOWORD(lp) == HTCLIENT && PtInRect(&client, p);
  bool zoom = IsPaneZoomActive(pane) != 0, rulers = IsPaneRulerMode(pane) != 0;
  bool dessin = GetWorkspaceValues()->dessinMode != 0, loupe = s && s->loupe;
  // The first active tool decides. With a zoom, a point beside the frame returns false at once,
  // and none of the later tools can show its cursor there.
  if (zoom) {
    RECT frame;
    if (GetZoomRect(pane, &frame, 1) && PtInRect(&frame, p)) {
      SetCursor(ModuleCursor(MAKEINTRESOURCEA(QXBMP_CURSOR_DEPLACE)));
      return true;
    }
    return false;
  }
  if (rulers) {
    if (!inside) return false;
    SetCursor(ModuleCursor(MAKEINTRESOURCEA(QXBMP_CURSOR_REGLE)));
    return true;
  }
  if (dessin) {
    // The implant tool is asked before the inside test and falls back to the arrow, so it settles
    // the cursor in either case.
    if (IsImplantToolOpen()) {
      if (!SetImplantHoverCursor(pane, p.x, p.y)) SetCursor(LoadCursorA(NULL, IDC_ARROW));
      return true;
    }
    if (!inside) return false;
    static HCURSOR finger = NULL;
    // The cursor is kept after the first successful load; while it is null, the load is tried
    // again.
    if (!finger) finger = ModuleCursor(QXBMP_CURSEUR_DOIGT);
    HCURSOR tool = GetDessinToolState()->cursor;   /* the annotation tool's, while it is open */
    SetCursor(tool ? tool : finger);
    return true;
  }
  if (loupe) {
    if (!inside) return false;
    // During a loupe drag the cursor stays hidden, as ImageWindowButtonDown left it.
    SetCursor(s->dragging ? NULL : ModuleCursor(MAKEINTRESOURCEA(QXBMP_CURSOR_LOUPE)));
    return true;
  }
  // GetKeyState is negative while the button is down, so the marker cursor is chosen here just for
  // hovering. The rectangles are those the press tests, so the cursor shows where a marker can be
  // grabbed.
  if (HasPanoMarkers(pane) && inside && GetKeyState(VK_LBUTTON) >= 0) {
    HGLOBAL records;
    int index;
    GetImageWindowRecords(pane, &records, &index);
    int w1, w2, c1, c2;
    GetPanoMarkerZones(pane, &w1, &w2, &c1, &c2);
    RECT first, second;
    RadioRecordLock lock(records, index);
    if (lock.Get() && GetPanoMarkerRects(&client, &first, &second, lock.Get(), c1, c2) && (PtInRect(&first, p) || PtInRect(&second, p))) {
      SetCursor(ModuleCursor(MAKEINTRESOURCEA(QXBMP_CURSOR_MARQUEUR)));
      return true;
    }
  }
  return false;
}

static void OnPaneScroll(HWND pane, int bar, WPARAM wp)
{
  RadioModuleState *s = GetRadioModuleState();
  // A page is a quarter of the range, so a range of 400 moves by 100.
  int range = GetScrollExtent(pane, bar), page = range / 4;
  int old = GetScrollPos(pane, bar), pos = old;
  switch (LOWORD(wp)) {
  case SB_LINEUP: pos -= 1; break;
  case SB_LINEDOWN: pos += 1; break;
  case SB_PAGEUP: pos -= page; break;
  case SB_PAGEDOWN: pos += page; break;
  case SB_TOP: pos = 0; break;
  case SB_BOTTOM: pos = range; break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: pos = (short)HIWORD(wp); break;
  default: break;
  }
  if (pos < 0) pos = 0;
  if (pos > range) pos = range;
  // Without a zoom the visible pixels are shifted and just the uncovered strip is repainted. Going
  // from 100 to 130 gives a delta of -30, which moves the content up or left.
  if (!IsPaneZoomActive(pane)) {
    SetScrollPos(pane, bar, pos, TRUE);
    RECT client, clip;
    GetClientRect(pane, &client);
    clip = RECT{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
    int delta = old - pos;
    if (delta) {
      ScrollWindowEx(pane, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, &clip, &clip, NULL, NULL, SW_INVALIDATE);
      UpdateWindow(pane);
    }
  } else {
    SetScrollPos(pane, bar, pos, TRUE);
    // With a zoom the thumb moves at once, but the region follows at the end of the scroll, since
    // it needs a full repaint. The position then stands for the region's left or top edge in the
    // image.
    if (LOWORD(wp) == SB_ENDSCROLL) {
      RECT region;
      if (GetZoomRect(pane, &region, 0)) {
        int dx = bar == SB_HORZ ? pos - region.left : 0, dy = bar == SB_VERT ? pos - region.top : 0;
        OffsetRect(&region, dx, dy);
        SetZoomRect(pane, &region, 0);
      }
      InvalidateRect(pane, NULL, TRUE);
    }
  }
  if (s && Alive(s->lensWnd)) Zeruda_RefreshItem(s->lensWnd, IDC_RADIO_LENS_PREVIEW);
}

// The left button goes to the mouse handlers whatever the tool; the right button is heeded in
// ruler and zoom mode. Messages answered with 0 here do not reach DefWindowProcA.
LRESULT CALLBACK RadioPaneWndProc(HWND pane, UINT msg, WPARAM wp, LPARAM lp)
{
  RadioModuleState *s = GetRadioModuleState();
  switch (msg) {
  case WM_CREATE: ClearLastThumbs(); return 0;
  case WM_DESTROY:
    // The properties are removed last, so that the calls before it still find them on the pane.
    DropRulerMeasures(pane);
    StopMagnifier();
    ApplyTonePalette(pane, 0, 0, 0, 100);
    RemoveAllProps(pane);
    return 0;
  case WM_PAINT: OnPanePaint(pane); return 0;
  case WM_ERASEBKGND: OnPaneErase(pane, (HDC)wp); return 0;
  case WM_SETCURSOR:
    // TRUE stops further processing, which would otherwise replace the cursor just set. If no tool
    // sets one, the recent thumbnails are forgotten and the default handling follows.
    if ((HWND)wp == pane && OnPaneSetCursor(pane, lp)) return TRUE;
    if ((HWND)wp == pane) ClearLastThumbs();
    return DefWindowProcA(pane, msg, wp, lp);
  case WM_WINDOWPOSCHANGED:
    // A zoom depends on the pane's size, so it is dropped and started again. As DefWindowProcA is
    // not called, the pane receives no WM_SIZE or WM_MOVE.
    if (IsPaneZoomActive(pane)) {
      ClearZoom(pane);
      StartZoom(pane);
    }
    return 0;
  case WM_HSCROLL: OnPaneScroll(pane, SB_HORZ, wp); return 0;
  case WM_VSCROLL: OnPaneScroll(pane, SB_VERT, wp); return 0;
  case WM_MOUSEMOVE:
    if (IsPaneRulerMode(pane) || IsBoneDensityOpen() || (s && s->dragging)) ImageWindowMouseMove(pane, wp, lp);
    return 0;
  case WM_LBUTTONDBLCLK:
    // The second press of a double click comes here instead of as WM_LBUTTONDOWN, so it does not
    // step a marker.
    if (!HasPanoMarkers(pane)) ShowMaxiRad(pane);
    return 0;
  case WM_LBUTTONDOWN: ImageWindowButtonDown(pane, wp, lp); return 0;
  case WM_RBUTTONDOWN:
    if (!IsPaneRulerMode(pane) && !IsPaneZoomActive(pane)) return 0;
    // A right press during a drag ends it as a right-button release; the WM_RBUTTONUP that follows
    // then finds dragging at 0 and does nothing.
    if (s && s->dragging) ImageWindowButtonUp(pane, 1, lp);
    else ImageWindowButtonDown(pane, wp, lp);
    return 0;
  case WM_RBUTTONUP:
    if (IsPaneRulerMode(pane) && s && s->dragging) ImageWindowButtonUp(pane, 1, lp);
    return 0;
  case WM_LBUTTONUP:
    ImageWindowButtonUp(pane, 0, lp);
    if (s && Alive(s->lensWnd)) Zeruda_RefreshItem(s->lensWnd, IDC_RADIO_LENS_PREVIEW);
    return 0;
  default: return DefWindowProcA(pane, msg, wp, lp);
  }
}

// The background is not erased because PaintGradientFrame fills the whole client area itself.
// HTTRANSPARENT hands the mouse to the window underneath, so the gradient never takes a click.
LRESULT CALLBACK ToneGradientWndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    PaintGradientFrame(window, dc);
    EndPaint(window, &ps);
    return 0;
  }
  case WM_ERASEBKGND: return 0;
  case WM_NCHITTEST: return HTTRANSPARENT;
  default: return DefWindowProcA(window, msg, wp, lp);
  }
}
