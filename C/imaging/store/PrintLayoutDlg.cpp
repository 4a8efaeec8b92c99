/* The print-layout dialog 772 of the image prints, in its three families:
 * X-ray layouts (section "RVG"), video layouts ("STV") and scanned sheets
 * ("ScanImp"). It reads the family's printer, places the printed area on a
 * scaled page with the layout's tiles, and on OK turns the area and the
 * tiles into device pixels of that printer. The settings are read at
 * opening and written at closing, whatever the outcome. */
#include "C/imaging/store/RadioPrint.h"
#include "C/imaging/store/PrintLayoutGeometry.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Langue.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/imaging/core/RadioState.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PrintIds.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

namespace {

enum PrintFamily { FAMILY_XRAY, FAMILY_VIDEO, FAMILY_SCAN };

// Lives on the stack of RunLayoutDialog while the modal dialog runs; the window property holds
// just its address.
struct LayoutDialog {
  PrintFamily family;
  RECT *rect;            /* the caller's rectangle */
  HWND owner;
  int opened;            /* the settings were read: closing writes them */
};

/* The dialog's context: one property holding the whole pointer. */
const char kContextProp[] = "TalvoImpConfig";
const int kPaneFirst = 1101;   /* the Pentagon's panes in the owner */

// Gives NULL before WM_INITDIALOG has set the property, which is why the dialog procedure tests
// the pointer before using it.
LayoutDialog *Context(HWND dlg) { return (LayoutDialog *)GetPropA(dlg, kContextProp); }

const char *Section(PrintFamily family)
{
  return family == FAMILY_XRAY ? "RVG" : family == FAMILY_VIDEO ? "STV" : "ScanImp";
}

// The page setup is shared module state, not a copy, so changes made in the dialog persist after
// Cancel too. Most helpers here dereference the result directly and rely on the check in
// RunLayoutDialog and WM_INITDIALOG.
PrintPageSetup *Page(void)
{
  RadioModuleState *s = GetRadioModuleState();
  return s ? &s->printPage : NULL;
}

int DisplayMode(void)
{
  RadioModuleState *s = GetRadioModuleState();
  return s ? s->displayMode : 0;
}

// Worked out anew at each call, because the X-ray layout depends on imageCount: changing it from 1
// to 2 turns the single layout into a comparison. A layout kept in a variable is stale after such
// a change.
PrintLayout LayoutOf(const LayoutDialog *c, const PrintPageSetup &p)
{
  switch (c->family) {
  case FAMILY_XRAY: return XrayPrintLayout(DisplayMode(), p);
  case FAMILY_VIDEO: return VideoPrintLayout(DisplayMode());
  default: return PRINT_LAYOUT_SCAN;
  }
}

bool Hospital(const LayoutDialog *c) { return c->family != FAMILY_SCAN && UseHospitalForm(); }

void PosKey(const LayoutDialog *c, const PrintPageSetup &p, char *key)
{
  // The key buffer must hold 32 bytes. A single X-ray gives "Pos Imp", a pair "Pos ImpComp", so
  // the areas are stored apart. Open and Close both build the key from the present state;
  // switching the pair on makes Close write under the pair's key.
  if (c->family == FAMILY_SCAN) strcpy(key, "Pos");
  else snprintf(key, 32, "Pos Imp%s", PrintLayoutSuffix(LayoutOf(c, p)));
}

void SetRange(HWND dlg, int item, SliderRange r)
{
  // A high end below the low one is raised to it, so an area filling the whole page gives a slider
  // without travel and not a reversed range. Both ends travel as 16-bit words.
  SendDlgItemMessageA(dlg, item, TBM_SETRANGE, TRUE, MAKELPARAM(r.low, r.high > r.low ? r.high : r.low));
}
void SetPos(HWND dlg, int item, int value) { SendDlgItemMessageA(dlg, item, TBM_SETPOS, TRUE, value); }

bool Landscape(const PrintPageSetup &p) { return p.pageHeight < p.pageWidth; }

void SetPositionRanges(HWND dlg, const LayoutDialog *c, const PrintPageSetup &p)
{
  SetRange(dlg, IDC_LAYOUT_LEFT, LeftSliderRange(p, Hospital(c)));
  SetRange(dlg, IDC_LAYOUT_TOP, TopSliderRange(p, Hospital(c)));
}

/* The family's printer: its metrics into the page, the size slider's range,
 * the default area and the clamp. False without a printer or a resolution. */
bool ReadLayoutPageMetrics(HWND dlg, const LayoutDialog *c)
{
  PrintPageSetup &p = *Page();
  HDC dc = c->family == FAMILY_XRAY ? GetRadioPrinterDC() : c->family == FAMILY_VIDEO ? GetVideoPrinterDC() : GetScanPrinterDC();
  if (!dc) {
    // A zero page size is the sign for "no page": Slider and LayoutPreviewFrame stop on it, and
    // UseHospitalForm answers 0.
    p.pageWidth = p.pageHeight = 0;
    return false;
  }
  const PrinterDcSeam &caps = PrinterDc();
  int horz = caps.deviceCaps(dc, HORZRES), vert = caps.deviceCaps(dc, VERTRES);
  int dpiX = caps.deviceCaps(dc, LOGPIXELSX), dpiY = caps.deviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  // The page size has to be in place first, because Hospital, the slider range, the default area
  // and the clamp below all read it.
  if (!SetPageMetrics(p, horz, vert, dpiX, dpiY)) return false;
  SetRange(dlg, IDC_LAYOUT_SIZE, SizeSliderRange(p, Hospital(c)));
  DefaultPrintArea(p, c->family == FAMILY_SCAN);
  // The clamp also recomputes the tile sizes, which the preview and Ok need.
  ClampPrintArea(p, LayoutOf(c, p), Hospital(c));
  return true;
}

void ShowValue(HWND dlg, int item, int tenths) { SetDlgItemTextA(dlg, item, FormatMontantLargeur(tenths, 6)); }

/* The page frame with the page's proportions under its present top, its
 * sliders along its lower and right edges, the tiles scaled into it, the
 * figures and the slider positions. */
void LayoutPreviewFrame(HWND dlg, const LayoutDialog *c)
{
  PrintPageSetup &p = *Page();
  ShowValue(dlg, IDC_LAYOUT_PAGE_WIDTH, p.pageWidth);
  ShowValue(dlg, IDC_LAYOUT_PAGE_HEIGHT, p.pageHeight);
  ShowValue(dlg, IDC_LAYOUT_AREA_WIDTH, p.areaWidth);
  ShowValue(dlg, IDC_LAYOUT_AREA_HEIGHT, p.areaHeight);
  ShowValue(dlg, IDC_LAYOUT_AREA_LEFT, p.areaLeft);
  ShowValue(dlg, IDC_LAYOUT_AREA_TOP, p.areaTop);
  if (p.pageWidth <= 0 || p.pageHeight <= 0) return;
  RECT client, frame, slider;
  GetClientRect(dlg, &client);
  Zeruda_ItemClientRect(dlg, IDC_LAYOUT_FRAME, &frame);
  Zeruda_ItemClientRect(dlg, IDC_LAYOUT_LEFT, &slider);
  int thick = slider.bottom - slider.top > 0 ? slider.bottom - slider.top : 20;
  // The height left under the frame's top, less the slider and a margin, sets the width. For a
  // 2100 × 2970 page, 594 pixels of height give 420 of width; in a client 500 wide the limit is
  // 375, and the height drops to 530.
  int height = client.bottom - frame.top - 5 * GetSystemMetrics(SM_CYBORDER) - thick;
  if (height < 10) height = 10;
  int width = MulDiv(height, p.pageWidth, p.pageHeight);
  if (width > client.right * 3 / 4) {
    width = client.right * 3 / 4;
    height = MulDiv(width, p.pageHeight, p.pageWidth);
  }
  int x = (client.right - width) / 2, y = frame.top;
  Zeruda_MoveItem(dlg, IDC_LAYOUT_FRAME, x, y, width, height);
  Zeruda_MoveItem(dlg, IDC_LAYOUT_LEFT, x, y + height, width, thick);
  Zeruda_MoveItem(dlg, IDC_LAYOUT_TOP, x + width, y, thick, height);
  // The same LayoutTileRects serves the preview and Ok; just the scale differs, here from paper
  // units to the pixels of the page frame.
  PaperScale scale = {width, p.pageWidth, height, p.pageHeight};
  RECT tiles[PRINT_TILES] = {};
  LayoutTileRects(p, LayoutOf(c, p), scale, NULL, tiles);
  for (int i = 0; i < PRINT_TILES; i++) {
    HWND tile = GetDlgItem(dlg, IDC_LAYOUT_TILE + i);
    if (!tile) continue;
    if (i >= p.imageCount) {
      ShowWindow(tile, SW_HIDE);
      continue;
    }
    const RECT &r = tiles[i];
    // The tile rectangles count from the page's corner, so the frame's position is added.
    MoveWindow(tile, x + r.left, y + r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(tile, SW_SHOW);
  }
  // The size slider stands for the height on a landscape page and for the width otherwise. Slider
  // and MoveSizeSlider use the same choice, and the three must agree.
  SetPos(dlg, IDC_LAYOUT_SIZE, Landscape(p) ? p.areaHeight : p.areaWidth);
  // The travel left for the position depends on the area's size, so the ranges are renewed first;
  // a trackbar would hold the new position within its old range.
  SetPositionRanges(dlg, c, p);
  SetPos(dlg, IDC_LAYOUT_LEFT, p.areaLeft);
  SetPos(dlg, IDC_LAYOUT_TOP, p.areaTop);
  InvalidateRect(dlg, NULL, TRUE);
}

void RefreshPage(HWND dlg, const LayoutDialog *c)
{
  if (ReadLayoutPageMetrics(dlg, c)) LayoutPreviewFrame(dlg, c);
}

void SelectedPrinter(HWND dlg, char *out, int size)
{
  out[0] = 0;
  HWND list = GetDlgItem(dlg, IDC_LAYOUT_PRINTERS);
  LRESULT sel = list ? SendMessageA(list, CB_GETCURSEL, 0, 0) : CB_ERR;
  // The text must be shorter than the buffer to leave room for the closing zero: 1300 bytes take
  // 1299 characters. Otherwise the result stays empty.
  if (sel == CB_ERR || SendMessageA(list, CB_GETLBTEXTLEN, sel, 0) >= size) return;
  SendMessageA(list, CB_GETLBTEXT, sel, (LPARAM)out);
}

void SavePrinterEntry(HWND dlg, const LayoutDialog *c)
{
  char entry[1300];
  SelectedPrinter(dlg, entry, sizeof entry);
  // Without a selection the stored printer is kept and not overwritten by an empty entry.
  if (!entry[0]) return;
  WriteProfileSetting(Section(c->family), "Imprimante", entry);
  if (c->family == FAMILY_SCAN) Zeruda_WriteProfile(Section(c->family), "Imprimante", entry, ZERUDA_PROFILE_PRINT);
}

void DestroyItem(HWND dlg, int item)
{
  if (HWND w = GetDlgItem(dlg, item)) DestroyWindow(w);
}

/* The pair's tiles and extent after a change of the pair option. */
void ApplyPair(HWND dlg, const LayoutDialog *c, int pair)
{
  PrintPageSetup &p = *Page();
  p.printPair = pair;
  p.imageCount = pair ? 2 : 1;
  // The second image starts with the first one's size so that the extent can be computed. Two
  // tiles of 800 × 600 give 1600 × 600 side by side, or 800 × 1200 when stacked.
  if (pair) p.tileRects[1] = p.tileRects[0];
  SetLayoutExtent(p, LayoutOf(c, p), *c->rect);
  int show = pair ? SW_SHOW : SW_HIDE;
  Zeruda_ShowItem(dlg, IDC_LAYOUT_PAIR_BEFORE, show);
  Zeruda_ShowItem(dlg, IDC_LAYOUT_PAIR_AFTER, show);
}

void Open(HWND dlg, LayoutDialog *c)
{
  PrintPageSetup &p = *Page();
  bool single = c->family == FAMILY_XRAY && XrayPrintLayout(DisplayMode(), p) == PRINT_LAYOUT_SINGLE;
  if (single) {
    CheckDlgButton(dlg, IDC_LAYOUT_PAIR, p.printPair ? BST_CHECKED : BST_UNCHECKED);
    int show = p.printPair ? SW_SHOW : SW_HIDE;
    Zeruda_ShowItem(dlg, IDC_LAYOUT_PAIR_BEFORE, show);
    Zeruda_ShowItem(dlg, IDC_LAYOUT_PAIR_AFTER, show);
    CheckDlgButton(dlg, IDC_LAYOUT_ANNOTATIONS, p.printAnnotations ? BST_CHECKED : BST_UNCHECKED);
    if (p.printPair) {
      p.imageCount = 2;
      p.tileRects[1] = p.tileRects[0];
    }
  } else {
    // The pair and annotation controls have consecutive ids and exist for the single X-ray layout
    // alone. Ok and Command later ask GetDlgItem for the pair box to learn whether the option
    // applies.
    for (int item = IDC_LAYOUT_PAIR; item <= IDC_LAYOUT_ANNOTATIONS; item++) DestroyItem(dlg, item);
  }
  AppHandlesT *app = GetAppHandles();
  if (c->family != FAMILY_SCAN && app && app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);

  HWND list = GetDlgItem(dlg, IDC_LAYOUT_PRINTERS);
  FillPrinterList(list);
  char entry[1300] = "";
  ReadProfileString(Section(c->family), "ImpWin", entry, sizeof entry);   /* the Windows printer is always chosen */
  entry[0] = 0;
  if (ReadProfileString(Section(c->family), "Imprimante", entry, sizeof entry) && entry[0]) {
    LRESULT at = SendMessageA(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)entry);
    // A stored printer that is not in the list leaves the selection as FillPrinterList made it.
    if (at != CB_ERR) SendMessageA(list, CB_SETCURSEL, at, 0);
  }

  PrintLayout layout = LayoutOf(c, p);
  // Without a usable second tile there is just one image. That can change the layout, so LayoutOf
  // is asked again for the extent, which must be ready before RefreshPage computes a default area.
  if (LayoutTileWidth(p, layout, 1) <= 0 || LayoutTileHeight(p, layout, 1) <= 0) p.imageCount = 1;
  SetLayoutExtent(p, LayoutOf(c, p), *c->rect);

  // Starting from zero lets DefaultPrintArea choose an area when the stored text is absent or
  // cannot be parsed.
  p.areaLeft = p.areaTop = p.areaWidth = p.areaHeight = 0;
  char key[32], value[64] = "";
  PosKey(c, p, key);
  if (ReadProfileString(Section(c->family), key, value, sizeof value))
    sscanf(value, "%d , %d , %d , %d", &p.areaLeft, &p.areaTop, &p.areaWidth, &p.areaHeight);
  // From here on Close may write; before this point it would store values that had not been read.
  c->opened = 1;

  RefreshPage(dlg, c);
  CheckRadioButton(dlg, IDC_LAYOUT_VIDEO_PRINTER, IDC_LAYOUT_WINDOWS_PRINTER, IDC_LAYOUT_WINDOWS_PRINTER);
  Zeruda_EnableItem(dlg, IDC_LAYOUT_VIDEO_PRINTER, 0);
  SetFocus(list);
}

// Runs on WM_DESTROY, when the child controls still exist, so the printer list and the radio
// button can still be read.
void Close(HWND dlg, const LayoutDialog *c)
{
  if (!c->opened || !Page()) return;
  const PrintPageSetup &p = *Page();
  SavePrinterEntry(dlg, c);
  const char *section = Section(c->family);
  WriteProfileSetting(section, "ImpWin", IsDlgButtonChecked(dlg, IDC_LAYOUT_WINDOWS_PRINTER) ? "1" : "0");
  char key[32], value[64];
  PosKey(c, p, key);
  snprintf(value, sizeof value, "%d, %d, %d, %d", p.areaLeft, p.areaTop, p.areaWidth, p.areaHeight);
  WriteProfileSetting(section, key, value);
}

/* The image a pane of the owner shows: its size; false when none. */
bool PaneImageSize(HWND pane, int *width, int *height)
{
  HGLOBAL records = pane ? (HGLOBAL)GetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS)) : NULL;
  if (!records) return false;
  // A pane without the index property reads as record 0, which agrees with Repoint removing the
  // property for index 0.
  RadioRecordLock lock(records, (int)(INT_PTR)GetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX)));
  HDIB image = lock.Handles() ? lock.Handles()->image : NULL;
  if (!image) return false;
  *width = DibWidth(image);
  *height = DibHeight(image);
  return *width > 0 && *height > 0;
}

int Ok(HWND dlg, const LayoutDialog *c)
{
  PrintPageSetup &p = *Page();
  PrintLayout layout = LayoutOf(c, p);
  RECT area, tiles[PRINT_TILES] = {};
  LayoutTileRects(p, layout, PrinterScale(p), &area, tiles);
  *c->rect = area;
  if (c->family == FAMILY_SCAN) {
    // A scan prints as one tile that fills the area, and its result is 1 whatever the printer
    // button says.
    p.tileRects[0] = area;
    return 1;
  }
  // The result is 2 with the Windows printer checked and 1 otherwise; the pair option adds 4, so a
  // pair on the Windows printer gives 6. Cancel is 0.
  int result = IsDlgButtonChecked(dlg, IDC_LAYOUT_WINDOWS_PRINTER) ? 2 : 1;
  if (c->family == FAMILY_XRAY && GetDlgItem(dlg, IDC_LAYOUT_PAIR) && IsDlgButtonChecked(dlg, IDC_LAYOUT_PAIR)) result += 4;
  int count = p.imageCount < 1 ? 1 : p.imageCount > PRINT_TILES ? PRINT_TILES : p.imageCount;
  for (int i = 0; i < count; i++) p.tileRects[i] = tiles[i];
  if (layout == PRINT_LAYOUT_PENTAGON)
    for (int i = 0; i < 5; i++) {
      int w = 0, h = 0;
      // Tile i follows pane 1101 + i of the owner and shrinks to the proportions of the image
      // shown there; without an image it keeps its full size.
      if (PaneImageSize(c->owner ? GetDlgItem(c->owner, kPaneFirst + i) : NULL, &w, &h)) FitTileToImage(p.tileRects[i], w, h);
    }
  return result;
}

void Slider(HWND dlg, LayoutDialog *c, HWND slider, int code)
{
  PrintPageSetup &p = *Page();
  if (p.pageWidth <= 0 || p.pageHeight <= 0) return;
  int item = GetDlgCtrlID(slider);
  PrintLayout layout = LayoutOf(c, p);
  bool hospital = Hospital(c);
  // The thumb position counts for the two thumb codes alone; line and page steps start from the
  // stored area value.
  int thumb = (int)SendMessageA(slider, TBM_GETPOS, 0, 0);
  if (item == IDC_LAYOUT_SIZE) {
    SliderRange r = SizeSliderRange(p, hospital);
    int value = ScrollSliderValue(code, Landscape(p) ? p.areaHeight : p.areaWidth, thumb, r);
    MoveSizeSlider(p, layout, hospital, value);
  } else if (item == IDC_LAYOUT_LEFT) {
    MoveLeftSlider(p, layout, hospital, ScrollSliderValue(code, p.areaLeft, thumb, LeftSliderRange(p, hospital)));
  } else if (item == IDC_LAYOUT_TOP) {
    MoveTopSlider(p, layout, hospital, ScrollSliderValue(code, p.areaTop, thumb, TopSliderRange(p, hospital)));
  } else {
    return;
  }
  LayoutPreviewFrame(dlg, c);
}

void Command(HWND dlg, LayoutDialog *c, int id, int code, HWND control)
{
  switch (id) {
  case IDOK:
    EndDialog(dlg, Ok(dlg, c));
    break;
  case IDCANCEL:
    EndDialog(dlg, 0);
    break;
  case IDC_LAYOUT_WINDOWS_PRINTER: {
    RECT placement, window;
    if (Zeruda_ItemClientRect(dlg, IDC_LAYOUT_PLACEMENT, &placement)) {
      RECT client;
      GetClientRect(dlg, &client);
      GetWindowRect(dlg, &window);
      // Makes the dialog end five border widths below the placement group: a group bottom at 480
      // with 1-pixel borders and a client height of 300 gives 185. Once that size is reached the
      // result is 0, so choosing the button again changes nothing.
      int grow = placement.bottom + GetSystemMetrics(SM_CYBORDER) * 5 - client.bottom;
      SetWindowPos(dlg, NULL, 0, 0, window.right - window.left, window.bottom - window.top + grow, SWP_NOMOVE | SWP_NOZORDER);
    }
    static const int kPlacement[] = {IDC_LAYOUT_AREA_TOP, IDC_LAYOUT_AREA_LEFT, IDC_LAYOUT_FRAME, IDC_LAYOUT_TILE,
                                     IDC_LAYOUT_SIZE,     IDC_LAYOUT_TOP,       IDC_LAYOUT_LEFT};
    for (int item : kPlacement) {
      Zeruda_EnableItem(dlg, item, 1);
      Zeruda_InvalidateItem(dlg, item);
    }
    RefreshPage(dlg, c);
    // Posted, not called, so the pair option is applied after this command has finished.
    if (c->family == FAMILY_XRAY && GetDlgItem(dlg, IDC_LAYOUT_PAIR)) PostMessageA(dlg, WM_COMMAND, IDC_LAYOUT_PAIR, 0);
    break;
  }
  case IDC_LAYOUT_SETUP: {
    char entry[1300];
    SelectedPrinter(dlg, entry, sizeof entry);
    // The text up to the first comma is passed on: "A,B,C" becomes "A".
    if (char *comma = strchr(entry, ',')) *comma = 0;
    if (entry[0]) EditPrinterDevMode(dlg, Section(c->family), entry);
    // The settings may have changed paper size or orientation, so the page is measured again.
    RefreshPage(dlg, c);
    Zeruda_RedrawWindow(dlg);
    break;
  }
  case IDC_LAYOUT_PRINTERS:
    if (code == CBN_CLOSEUP) Zeruda_RedrawWindow(control);
    else if (code == CBN_KILLFOCUS) SavePrinterEntry(dlg, c);
    break;
  case IDC_LAYOUT_PAIR:
    if (c->family != FAMILY_XRAY || !IsDlgButtonChecked(dlg, IDC_LAYOUT_WINDOWS_PRINTER)) break;
    ApplyPair(dlg, c, IsDlgButtonChecked(dlg, IDC_LAYOUT_PAIR) == BST_CHECKED);
    RefreshPage(dlg, c);
    break;
  case IDC_LAYOUT_ANNOTATIONS:
    Page()->printAnnotations = IsDlgButtonChecked(dlg, IDC_LAYOUT_ANNOTATIONS) == BST_CHECKED;
    break;
  default: break;
  }
}

INT_PTR CALLBACK PrintLayoutDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  LayoutDialog *c = Context(dlg);
  switch (msg) {
  case WM_INITDIALOG:
    c = (LayoutDialog *)lp;
    // Ending here leaves the property unset, so WM_DESTROY finds no context and Close does not
    // run.
    if (!c || !c->rect || !Page()) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    SetPropA(dlg, kContextProp, (HANDLE)c);
    Open(dlg, c);
    // FALSE keeps the dialog manager from moving the focus that Open put on the printer list.
    return FALSE;
  case WM_COMMAND:
    if (c) Command(dlg, c, LOWORD(wp), HIWORD(wp), (HWND)lp);
    return TRUE;
  case WM_HSCROLL:
  case WM_VSCROLL:
    if (c && lp) Slider(dlg, c, (HWND)lp, LOWORD(wp));
    return TRUE;
  case WM_DESTROY:
    if (c) Close(dlg, c);
    RemovePropA(dlg, kContextProp);
    break;
  default: break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int RunLayoutDialog(HWND owner, RECT *rect, PrintFamily family)
{
  if (!rect || !Page()) return 0;
  LayoutDialog c = {family, rect, owner, 0};
  INT_PTR r = ModalAxDialog(NULL, IDD_PRINT_LAYOUT, owner, PrintLayoutDlgProc, (LPARAM)&c);
  // A dialog that could not be started gives -1, which callers can tell from the 0 of Cancel.
  return r == DIALOG_AX_INIT_FAILED ? -1 : (int)r;
}

/* The video and scan dialogs print one image in the given rectangle. */
void SingleTile(const RECT *rect)
{
  PrintPageSetup *p = Page();
  if (!p || !rect) return;
  p->imageCount = 1;
  p->tileRects[0] = *rect;
}

}  // namespace

int ShowImpConfigDialog(HWND owner, RECT *rect) { return RunLayoutDialog(owner, rect, FAMILY_XRAY); }

int ShowVideoImpConfigDialog(HWND owner, RECT *rect)
{
  if (DisplayMode() == 8) {
    // Display mode 8 is the Pentagon layout with five tiles, whose rectangles are used as they
    // already stand in the page setup.
    if (PrintPageSetup *p = Page()) p->imageCount = 5;
  } else {
    SingleTile(rect);
  }
  return RunLayoutDialog(owner, rect, FAMILY_VIDEO);
}

int ShowScanImpConfigDialog(HWND owner, RECT *rect, HINSTANCE)
{
  SingleTile(rect);
  return RunLayoutDialog(owner, rect, FAMILY_SCAN);
}

int PrintAnnotationsOn(void)
{
  PrintPageSetup *p = Page();
  return p ? p->printAnnotations : 0;
}

int UseHospitalForm(void)
{
  PrintPageSetup *p = Page();
  // Needs a known page that is taller than wide; a landscape, square or unmeasured page gives 0.
  return p && IsLangueCH() && p->pageWidth > 0 && p->pageWidth < p->pageHeight;
}
