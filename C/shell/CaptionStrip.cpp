/* The caption strip of the main window and the practice buttons on its left. */
#include "C/shell/CaptionBar.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/shell/MainInit.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/MainIds.h"

namespace {

/* The practice buttons' style bits of the controls library. */
enum { PRACTICE_BUTTON_STYLE = 0x600 };
const COLORREF kGrey = 0xC0C0C0, kDarkGrey = 0x808080;
// Zero or less means that the device's own depth is used; a positive value replaces it in
// PaintCaptionStrip.
int g_testDepth;

static_assert(IDB_MAIN_OBS_VIDE == QXBMP_OBS_VIDE && IDB_MAIN_ANT == QXBMP_ANT_SANS_DATE && IDB_MAIN_IMP == QXBMP_IMP &&
                  IDB_MAIN_ORDO == QXBMP_ORDO,
              "the toolbar's control list names the bitmap library's pictures");

}  // namespace

void SetupMainDialogSkin(HWND mainWnd)
{
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(mainWnd, app->hFonts[2], app->hFonts[1]);
  int style = Qctrl_DisplayStyle();
  // The control list is loaded only for a display style outside 0 and 1.
  if (style < 0 || style > 1) InitDlgControlsRes(mainWnd, IDR_MAIN_CONTROLES, NULL);
}

// Practice 2 named "Nord" gives "BB: &2  ^Nord". The name is cut to CONSTW_NAME_ENTRY characters
// before it is trimmed, and a null name counts as empty.
void PracticeButtonText(int practice, const char *name, char *out, int size)
{
  char trimmed[CONSTW_NAME_ENTRY + 1] = "";
  snprintf(trimmed, sizeof trimmed, "%.*s", (int)CONSTW_NAME_ENTRY, name ? name : "");
  Qctrl_Trim(trimmed);
  snprintf(out, size, "BB: &%d  ^%s", practice, trimmed);
  Qctrl_Trim(out);
}

void CreatePracticeButtons(HWND mainWnd)
{
  FrameState *fs = GetFrameState();
  const int count = fs->cabinets.nbCabinets;
  // A single practice gets no buttons, and GetCaptionStripRect then gives the caption the whole
  // band.
  if (!mainWnd || count < 2) return;
  RECT strip;
  if (!Zeruda_ItemClientRect(mainWnd, IDC_MAIN_BANDEAU, &strip)) return;
  Qctrl_RegisterClasses();
  // With a line height of 16 each button is 20 wide, so button 3 starts at x = 40.
  const int w = fs->main.lineHeight * 5 / 4, h = strip.bottom - strip.top;
  HINSTANCE inst = GetAppHandles()->hInst ? GetAppHandles()->hInst : GetModuleHandleA(NULL);
  for (int n = 1; n <= count && n <= CONSTW_MAX_CABINETS; n++) {
    // Buttons that exist are left as they are, so a second call adds just the missing ones.
    if (GetDlgItem(mainWnd, IDM_CABINET_BASE + n)) continue;
    char text[CONSTW_NAME_ENTRY + 16];
    PracticeButtonText(n, fs->cabinets.noms[n - 1], text, sizeof text);
    // For a child window the menu argument is its control id. The ids from IDM_CABINET_BASE + 1
    // are those the command table hands to CmdChangeCabinet.
    HWND b = CreateWindowA("bouton", text, WS_CHILD | WS_VISIBLE | PRACTICE_BUTTON_STYLE, (n - 1) * w, 0, w, h,
                           mainWnd, (HMENU)(INT_PTR)(IDM_CABINET_BASE + n), inst, NULL);
    if (b) SendMessageA(b, WM_SETFONT, (WPARAM)GetAppHandles()->hFonts[1], TRUE);
  }
}

void GetCaptionStripRect(HWND mainWnd, RECT *out)
{
  if (!out) return;
  SetRectEmpty(out);
  if (!mainWnd) return;
  RECT client, b;
  GetClientRect(mainWnd, &client);
  const int count = GetFrameState()->cabinets.nbCabinets;
  // The strip starts at the right edge of the last button; if that button does not exist yet, the
  // full width of the band is used below.
  if (count >= 2 && Zeruda_ItemClientRect(mainWnd, IDM_CABINET_BASE + count, &b)) {
    SetRect(out, b.right, client.top, client.right, b.bottom);
    return;
  }
  if (Zeruda_ItemClientRect(mainWnd, IDC_MAIN_BANDEAU, &b)) SetRect(out, client.left, client.top, client.right, b.bottom);
}

void CaptionStripColours(int practice, COLORREF menuColour, COLORREF colours[2])
{
  int flag = 0;
  if (!Qctrl_PracticeColours(practice, &flag, &colours[0], &colours[1])) {
    colours[0] = ProgramColour(DefaultPracticeColourIndex(practice));
    colours[1] = menuColour;
  }
  // Two equal greys would make a flat gradient, so the outer colour is darkened.
  if (colours[0] == colours[1] && colours[1] == kGrey) colours[0] = kDarkGrey;
}

void PaintCaptionStripDepth(HWND mainWnd, HDC dc, int bitsPerPixel)
{
  FrameState *fs = GetFrameState();
  // An out-of-range practice is put back to 1 in the shared state, before n serves as an index
  // into noms. This happens even when nothing is painted afterwards.
  if (fs->cabinetCourant < 1 || fs->cabinetCourant > CONSTW_MAX_CABINETS ||
      fs->cabinetCourant > fs->cabinets.nbCabinets)
    fs->cabinetCourant = 1;
  const int n = fs->cabinetCourant;
  RECT strip;
  GetCaptionStripRect(mainWnd, &strip);
  if (!dc || IsRectEmpty(&strip)) return;
  COLORREF colours[2];
  CaptionStripColours(n, GetSysColor(COLOR_MENU), colours);
  if (bitsPerPixel > 8) {
    RECT left = strip, right = strip;
    // Both halves share the middle edge and run in opposite directions, so colours[0] is at the
    // two ends and colours[1] in the centre. A strip from 100 to 500 meets at 300.
    left.right = right.left = (strip.left + strip.right) / 2;
    Qctrl_GradientFill(dc, &left, colours[0], colours[1]);
    Qctrl_GradientFill(dc, &right, colours[1], colours[0]);
  } else {
    const int c = DefaultPracticeColourIndex(n);
    ScopedSelect brush(dc, ProgramBrush(c));
    Rectangle(dc, strip.left, strip.top, strip.right, strip.bottom);
    // The fill also covers the outline Rectangle drew with the current pen.
    FillRect(dc, &strip, ProgramBrush(c));
  }
  RECT frame = strip;
  frame.top += 1;
  frame.right -= 1;
  frame.bottom -= 1;
  DrawFrame3D(dc, &frame, 8, 15);
  RECT area = frame;
  InflateRect(&area, -1, -1);

  LOGFONTA lf = {};
  HFONT base = GetAppHandles()->hFonts[4] ? GetAppHandles()->hFonts[4] : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  GetObjectA(base, sizeof lf, &lf);
  lf.lfHeight = area.bottom - area.top - 3;
  lf.lfWidth = 0;
  // Declared before the selection so that it is destroyed after it: GDI does not delete a font
  // still selected in a device context.
  ScopedGdiObject font(CreateFontIndirectA(&lf));
  ScopedSelect selected(dc, font.Get());
  const int lh = fs->main.lineHeight;
  RECT place = area;
  InflateRect(&place, 2, 2);
  place.left -= 1;
  // With a line height of 16 the right edge moves in by 16 and the text down by 4. The date and
  // the practice name share this rectangle, one aligned right and the other left.
  place.right -= lh;
  OffsetRect(&place, 0, lh / 4);
  char today[128] = "";
  TodayText(0, today);
  DrawTextShadow(dc, today, -1, &place, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, 15, 0);
  char name[CONSTW_NAME_ENTRY + 1] = "";
  snprintf(name, sizeof name, "%.*s", (int)CONSTW_NAME_ENTRY, fs->cabinets.noms[n - 1]);
  Qctrl_Trim(name);
  char format[16], practice[64];
  LoadResString(IDS_CABINET_BANDEAU, format, sizeof format);
  // The resource text is the format itself: it must take an integer and then a string, and fit in
  // 15 characters.
  snprintf(practice, sizeof practice, format, n, name);
  place.left += 2 * fs->main.avgCharWidth;
  DrawTextShadow(dc, practice, -1, &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, 15, 0);
}

void PaintCaptionStrip(HWND mainWnd, HDC dc)
{
  // A null dc gives depth 0; the callee still corrects the current practice, then returns without
  // drawing.
  PaintCaptionStripDepth(mainWnd, dc, g_testDepth > 0 ? g_testDepth : dc ? GetDeviceCaps(dc, BITSPIXEL) : 0);
}

void SetCaptionStripTestDepth(int bitsPerPixel) { g_testDepth = bitsPerPixel; }
