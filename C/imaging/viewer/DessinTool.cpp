/* The annotation tool window (dialog 601) and the pane's mouse while
 * annotation mode is on: rubber shapes on the pane, objects built in the
 * layer of the picture the single pane shows. */
#include "C/imaging/viewer/DessinTool.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/frame/WindowPos.h"
#include "C/imaging/core/RadioState.h"
#include "C/imaging/viewer/DessinLayer.h"
#include "C/imaging/viewer/ImplantTool.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioWorkspace.h"
#include "C/imaging/viewer/WorkspaceLater.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/DessinIds.h"
#include "res/ImagingIds.h"

#include <string.h>
#include <vector>

namespace {

// Shared by RestoreWindowPosition and SaveWindowPosition; with different names the position saved
// at closing would not be found at the next opening.
const char kSection[] = "XrayDessin";

/* The symbol list: WingDings codes in this order. */
std::vector<int> SymbolCodes()
{
  // 26 + 8 + 8 + 4 = 46 entries. The code is read back as item data and not worked out from the
  // index, so the order can change without touching the readers; the first entry, 223, is the one
  // selected at opening.
  std::vector<int> codes;
  for (int c = 223; c <= 248; ++c) codes.push_back(c);
  for (int c = 215; c <= 222; ++c) codes.push_back(c);
  for (int c = 195; c <= 202; ++c) codes.push_back(c);
  for (int c = 69; c <= 72; ++c) codes.push_back(c);
  return codes;
}

HINSTANCE BmpModule(void) { return GetAppHandles()->hBmpInst; }

// Falls back to the system cross, so a tool still gets a cursor when the bitmap module or the
// resource is absent.
HCURSOR ToolCursor(int id)
{
  HCURSOR c = BmpModule() ? LoadCursorA(BmpModule(), MAKEINTRESOURCEA(id)) : NULL;
  return c ? c : LoadCursorA(NULL, IDC_CROSS);
}

/* The tool icons of RCDATA 504 (count, then ids). */
std::vector<HICON> ToolIcons(void)
{
  std::vector<HICON> icons;
  HINSTANCE res = ResInstance();
  HRSRC r = FindResourceA(res, MAKEINTRESOURCEA(IDR_DESSIN_ICONS), (LPCSTR)RT_RCDATA);
  HGLOBAL g = r ? LoadResource(res, r) : NULL;
  const uint16_t *p = g ? (const uint16_t *)LockResource(g) : NULL;
  DWORD size = r ? SizeofResource(res, r) : 0;
  if (!p || size < 2) return icons;
  int n = p[0];
  // The stored count is bounded by the resource's size: entry i ends at byte 2 + 2 * i + 2, so a
  // resource of 8 bytes yields at most three ids, whatever the count says.
  for (int i = 0; i < n && (DWORD)(2 + 2 * i + 2) <= size; ++i) {
    HICON icon = BmpModule() ? LoadIconA(BmpModule(), MAKEINTRESOURCEA(p[1 + i])) : NULL;
    if (icon) icons.push_back(icon);
  }
  return icons;
}

// Filled by OnInitDialog, read by OnDrawItem, emptied by OnDestroy. An icon's index is also its
// item data in the tool list, and so the tool number given to ChooseTool. LoadIcon returns shared
// icons, so clearing the vector needs no DestroyIcon.
std::vector<HICON> toolIcons;

HWND SinglePane(void)
{
  RadioModuleState *s = GetRadioModuleState();
  return s && s->workspaceWnd && IsWindow(s->workspaceWnd) ? GetDlgItem(s->workspaceWnd, IDC_RADIO_PANE_SINGLE) : NULL;
}

// Drops the text without storing it; CommitDessinText stores it first. IsWindow covers an edit
// that has already gone with its parent.
void DestroyTextEdit(void)
{
  DessinToolState *t = GetDessinToolState();
  if (t->textEdit && IsWindow(t->textEdit)) DestroyWindow(t->textEdit);
  t->textEdit = NULL;
}

int PaneHasLayer(HWND pane)
{
  PaneRecordLock lock(pane);
  return lock.Handles() && lock.Handles()->annotations ? 1 : 0;
}

/* Choosing a tool: a text still open dropped, the cursor of the tool, the selection cleared. */
void ChooseTool(HWND dialog, int tool)
{
  DessinToolState *t = GetDessinToolState();
  DestroyTextEdit();
  t->tool = tool;
  // Indexed by the tool number, so a new tool needs an entry here and a higher bound in the test
  // below. Numbers outside 0 to 5 get the selection cursor.
  static const int kCursors[] = {QXBMP_DESSIN_CURSOR_MAIN, QXBMP_DESSIN_CURSOR_SELECTION, QXBMP_DESSIN_CURSOR_LIGNE,
                                 QXBMP_DESSIN_CURSOR_TEXTE, QXBMP_DESSIN_CURSOR_RECTANGLE, QXBMP_DESSIN_CURSOR_ELLIPSE};
  t->cursor = ToolCursor(tool >= 0 && tool <= 5 ? kCursors[tool] : QXBMP_DESSIN_CURSOR_SELECTION);
  HWND pane = SinglePane();
  if (tool == DESSIN_SELECT && dialog) EnableWindow(GetDlgItem(dialog, IDC_DESSIN_DELETE_ALL), PaneHasLayer(pane));
  UnselectDessin(pane);
}

/* The cursor of the chosen symbol: the character at the top-left, black
 * with a one-pixel shadow in the AND mask, light grey in the XOR mask. */
void BuildSymbolCursor(int code)
{
  DessinToolState *t = GetDessinToolState();
  HFONT font = GetDessinSymbolFont();
  if (!font) return;
  int cw = GetSystemMetrics(SM_CXCURSOR), ch = GetSystemMetrics(SM_CYCURSOR);
  ScopedCreatedDC dc(CreateCompatibleDC(NULL));
  ScopedGdiObject andBits(CreateBitmap(cw, ch, 1, 1, NULL)), xorBits(CreateBitmap(cw, ch, 1, 1, NULL));
  if (!dc.Get() || !andBits.Get() || !xorBits.Get()) return;
  char c = (char)code;
  RECT r = {0, 0, cw, ch};
  {
    // How the masks combine: AND 1 with XOR 0 leaves the screen, AND 0 with XOR 0 gives black, AND
    // 0 with XOR 1 gives white. The character at (0, 0) therefore shows white, and the part of the
    // copy at (1, 1) that it does not cover shows as a black edge readable on light pictures.
    ScopedSelect b(dc.Get(), andBits.Get());
    ScopedSelect f(dc.Get(), font);
    FillRect(dc.Get(), &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    TextOutA(dc.Get(), 1, 1, &c, 1);
    TextOutA(dc.Get(), 0, 0, &c, 1);
  }
  {
    ScopedSelect b(dc.Get(), xorBits.Get());
    ScopedSelect f(dc.Get(), font);
    FillRect(dc.Get(), &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), RGB(255, 255, 255));
    TextOutA(dc.Get(), 0, 0, &c, 1);
  }
  // FALSE asks for a cursor. Its hot spot (0, 0) is the character's top-left corner, the same
  // point where DessinMouseDown puts the symbol. The system copies both bitmaps, so the scoped
  // ones may go at the end.
  ICONINFO info = {FALSE, 0, 0, (HBITMAP)andBits.Get(), (HBITMAP)xorBits.Get()};
  HCURSOR cursor = (HCURSOR)CreateIconIndirect(&info);
  if (!cursor) return;
  // The old symbol cursor goes once its replacement exists, so a failure above keeps it in use.
  // symbolCursor holds the handle to destroy; t->cursor alone would not tell, as it can also be a
  // shared cursor from LoadCursor.
  if (t->symbolCursor) DestroyCursor(t->symbolCursor);
  t->symbolCursor = t->cursor = cursor;
}

void SymbolChosen(HWND dialog)
{
  DessinToolState *t = GetDessinToolState();
  // The mouse handlers test this before t->tool, so it overrides the drawing tool until a tool or
  // the implant button is chosen.
  t->symbolMode = 1;
  HWND combo = GetDlgItem(dialog, IDC_DESSIN_SYMBOLS);
  LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (i != CB_ERR) BuildSymbolCursor((int)SendMessageA(combo, CB_GETITEMDATA, (WPARAM)i, 0));
}

// Adds the implant button below the symbol combo, placed from the combo's own rectangle. For a
// combo at top 100 and 32 high, the button's top is 100 + 34 + 2 = 136 and its height 24. The
// push-like check box stays down while the implant tool is on.
void MakeImplantsButton(HWND dialog)
{
  HWND combo = GetDlgItem(dialog, IDC_DESSIN_SYMBOLS);
  RECT r;
  GetWindowRect(combo, &r);
  MapWindowPoints(NULL, dialog, (POINT *)&r, 2);
  int h = r.bottom - r.top;
  OffsetRect(&r, 0, h + 2);
  InflateRect(&r, -1, 0);
  int top = r.top + h / 16, height = h * 3 / 4;
  HWND b = CreateWindowExA(0, "BUTTON", "Implants", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON,
                           r.left, top, r.right - r.left, height, dialog, (HMENU)(INT_PTR)IDC_DESSIN_IMPLANTS,
                           GetModuleHandleA(NULL), NULL);
  if (!b) return;
  HICON icon = BmpModule() ? (HICON)LoadImageA(BmpModule(), MAKEINTRESOURCEA(QXBMP_DESSIN_ICON_IMPLANTS), IMAGE_ICON, 16, 16, 0) : NULL;
  if (icon) SendMessageA(b, BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
  SendMessageA(b, WM_SETFONT, (WPARAM)GetAppHandles()->hFonts[2], FALSE);
}

BOOL OnInitDialog(HWND dialog)
{
  DessinToolState *t = GetDessinToolState();
  DessinLayerState *layer = GetDessinLayerState();
  t->window = dialog;
  SetToolWindowStyle(dialog);
  RestoreWindowPosition(dialog, kSection);
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(dialog, app->hFonts[2], app->hFonts[1]);

  HWND tools = GetDlgItem(dialog, IDC_DESSIN_TOOLS);
  RECT c;
  GetClientRect(tools, &c);
  // Three columns of two rows: a client area of 120 by 80 gives items 40 wide and 39 high.
  SendMessageA(tools, LB_SETCOLUMNWIDTH, (WPARAM)(c.right / 3), 0);
  SendMessageA(tools, LB_SETITEMHEIGHT, 0, (LPARAM)(c.bottom / 2 - 1));
  toolIcons = ToolIcons();
  // An owner-drawn list without strings keeps the number passed here as item data; SelectedData
  // and OnDrawItem read it back. The colours, widths and symbols work the same way.
  for (size_t i = 0; i < toolIcons.size(); ++i) SendMessageA(tools, LB_ADDSTRING, 0, (LPARAM)i);
  SendMessageA(tools, LB_SETCURSEL, 0, 0);

  HWND symbols = GetDlgItem(dialog, IDC_DESSIN_SYMBOLS);
  if (NewDessinSymbolFont()) {
    int ih = GetSystemMetrics(SM_CYICON);
    // -1 sets the height of the closed combo's field, 0 that of the rows in its list.
    SendMessageA(symbols, CB_SETITEMHEIGHT, (WPARAM)-1, ih);
    SendMessageA(symbols, CB_SETITEMHEIGHT, 0, ih);
    for (int code : SymbolCodes()) SendMessageA(symbols, CB_ADDSTRING, 0, (LPARAM)code);
    SendMessageA(symbols, CB_SETCURSEL, 0, 0);
  } else {
    ShowWindow(symbols, SW_HIDE);
  }

  t->tool = 0;
  t->colour = 0;
  t->penWidth = 1;
  t->symbolMode = 0;
  HWND colours = GetDlgItem(dialog, IDC_DESSIN_COLOURS);
  RECT w;
  GetWindowRect(colours, &w);
  SendMessageA(colours, LB_SETCOLUMNWIDTH, (WPARAM)((w.right - w.left) / 4 - 1), 0);
  for (int i = 0; i < 16; ++i) SendMessageA(colours, LB_ADDSTRING, 0, i);
  SendMessageA(colours, LB_SETCURSEL, (WPARAM)t->colour, 0);
  HWND widths = GetDlgItem(dialog, IDC_DESSIN_WIDTHS);
  for (int v : {1, 3, 5}) SendMessageA(widths, LB_ADDSTRING, 0, v);
  SendMessageA(widths, LB_SETCURSEL, 0, 0);

  EnableWindow(GetDlgItem(dialog, IDC_DESSIN_DELETE_ALL), FALSE);
  EnableWindow(GetDlgItem(dialog, IDC_DESSIN_DELETE_ONE), FALSE);
  t->textEdit = NULL;
  layer->selection = 0;
  t->cursor = ToolCursor(QXBMP_DESSIN_CURSOR_MAIN);
  UnselectDessin(SinglePane());
  // UnselectDessin enables this button when the pane has a list, so it is switched off again; the
  // next ChooseTool brings it back if there is something to delete.
  EnableWindow(GetDlgItem(dialog, IDC_DESSIN_DELETE_ALL), FALSE);
  // Cleared after the setup calls, so that opening and closing the tool without an edit asks no
  // question.
  layer->modified = 0;
  MakeImplantsButton(dialog);
  return TRUE;
}

// For controls of fixed item height this message comes while the dialog is being created, before
// WM_INITDIALOG, so nothing here may depend on what OnInitDialog prepares. The tool and symbol
// sizes given here are replaced there.
void OnMeasureItem(HWND dialog, MEASUREITEMSTRUCT *m)
{
  switch (m->CtlID) {
  case IDC_DESSIN_TOOLS:
    m->itemWidth = (UINT)GetSystemMetrics(SM_CXICON) + 3;
    m->itemHeight = (UINT)GetSystemMetrics(SM_CYICON) + 1;
    break;
  case IDC_DESSIN_COLOURS: {
    RECT c;
    GetClientRect(GetDlgItem(dialog, IDC_DESSIN_COLOURS), &c);
    // A 4 by 4 grid for the 16 colours: a client area of 100 by 84 gives items of 25 by 20.
    m->itemWidth = (UINT)(c.right / 4);
    m->itemHeight = (UINT)(c.bottom / 4 - 1);
    break;
  }
  case IDC_DESSIN_WIDTHS: {
    RECT c;
    GetClientRect(GetDlgItem(dialog, IDC_DESSIN_WIDTHS), &c);
    m->itemHeight = (UINT)(c.bottom / 3 - 1);
    break;
  }
  case IDC_DESSIN_SYMBOLS:
    m->itemHeight = (UINT)GetSystemMetrics(SM_CYICON);
    break;
  }
}

void OnDrawItem(const DRAWITEMSTRUCT *d)
{
  // An empty list or combo asks for its focus to be drawn with item -1, which has no data to draw.
  if ((int)d->itemID < 0) return;
  HDC dc = d->hDC;
  RECT r = d->rcItem;
  bool selected = (d->itemState & ODS_SELECTED) != 0;
  DessinToolState *t = GetDessinToolState();
  switch (d->CtlID) {
  case IDC_DESSIN_TOOLS: {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    size_t i = (size_t)d->itemData;
    if (i < toolIcons.size()) {
      // Centred, then moved one pixel right and down when selected, so the icon sinks with its
      // edge.
      int x = r.left + (r.right - r.left - GetSystemMetrics(SM_CXICON)) / 2 + (selected ? 1 : 0);
      int y = r.top + (r.bottom - r.top - GetSystemMetrics(SM_CYICON)) / 2 + (selected ? 1 : 0);
      DrawIcon(dc, x, y, toolIcons[i]);
    }
    break;
  }
  case IDC_DESSIN_COLOURS: {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT in = r;
    InflateRect(&in, -2, -2);
    ScopedGdiObject brush(CreateSolidBrush(ProgramColour((int)d->itemData & 15)));
    FillRect(dc, &in, (HBRUSH)brush.Get());
    FrameRect(dc, &in, (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (selected) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    break;
  }
  case IDC_DESSIN_WIDTHS: {
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int y = (r.top + r.bottom) / 2;
    // The full width is added to the top edge instead of half on each side, so odd widths stay
    // exact: width 5 around y = 10 runs from 8 to 13.
    RECT bar = {r.left + 5, y - (int)d->itemData / 2, r.right - 5, y - (int)d->itemData / 2 + (int)d->itemData};
    ScopedGdiObject brush(CreateSolidBrush(DessinToolColour()));
    FillRect(dc, &bar, (HBRUSH)brush.Get());
    break;
  }
  case IDC_DESSIN_SYMBOLS: {
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    char c = (char)d->itemData;
    ScopedSelect f(dc, GetDessinSymbolFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, DessinToolColour());
    DrawTextA(dc, &c, 1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    break;
  }
  default:
    return;
  }
  (void)t;
  // DrawFocusRect toggles by XOR; the cases above have just repainted the whole item, so the frame
  // lands on a fresh background.
  if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// -1 when nothing is selected. Tool and colour 0 are valid, so their callers test for >= 0; a pen
// width must be > 0.
int SelectedData(HWND dialog, int id)
{
  HWND list = GetDlgItem(dialog, id);
  LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  return i == LB_ERR ? -1 : (int)SendMessageA(list, LB_GETITEMDATA, (WPARAM)i, 0);
}

void AfterDelete(HWND dialog)
{
  // Choosing the same tool again clears the selection and sets the delete buttons by whether a
  // layer is left.
  ChooseTool(dialog, GetDessinToolState()->tool);
  SetFocus(GetDlgItem(dialog, IDC_DESSIN_TOOLS));
  RadioModuleState *s = GetRadioModuleState();
  if (s && s->workspaceWnd) InvalidateRect(s->workspaceWnd, NULL, FALSE);
  InvalidateCurrentImagePane();
}

void OnCommand(HWND dialog, int id, int code)
{
  DessinToolState *t = GetDessinToolState();
  DessinLayerState *layer = GetDessinLayerState();
  switch (id) {
  case IDC_DESSIN_TOOLS:
    if (code == LBN_SELCHANGE) {
      int tool = SelectedData(dialog, IDC_DESSIN_TOOLS);
      if (tool >= 0) ChooseTool(dialog, tool);
      // Drawing tools, symbols and implants exclude one another, so picking a tool ends the other
      // two modes and releases the implant button.
      t->symbolMode = 0;
      CloseImplantTool();
      CheckDlgButton(dialog, IDC_DESSIN_IMPLANTS, BST_UNCHECKED);
    }
    break;
  case IDC_DESSIN_COLOURS:
    if (code == LBN_SELCHANGE) {
      int c = SelectedData(dialog, IDC_DESSIN_COLOURS);
      if (c >= 0) t->colour = c;
      // Both controls draw their items in the tool's colour, so they are repainted after a change.
      InvalidateRect(GetDlgItem(dialog, IDC_DESSIN_WIDTHS), NULL, TRUE);
      InvalidateRect(GetDlgItem(dialog, IDC_DESSIN_SYMBOLS), NULL, TRUE);
    }
    break;
  case IDC_DESSIN_WIDTHS:
    if (code == LBN_SELCHANGE) {
      int w = SelectedData(dialog, IDC_DESSIN_WIDTHS);
      if (w > 0) t->penWidth = w;
    }
    break;
  case IDC_DESSIN_SYMBOLS:
    // Focus alone starts symbol mode, so the symbol already shown can be used without changing the
    // choice. ChooseTool must run before SymbolChosen, which replaces the cursor it sets;
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the mode is not reset.
    if (code == CBN_SETFOCUS) {
      CloseImplantTool();
      ChooseTool(dialog, DESSIN_STROKE);
      SendDlgItemMessageA(dialog, IDC_DESSIN_TOOLS, LB_SETCURSEL, 0, 0);
    }
    if (code == CBN_SETFOCUS || code == CBN_SELCHANGE) SymbolChosen(dialog);
    break;
  case IDC_DESSIN_DELETE_ALL:
    UnselectDessin(SinglePane());
    DeleteAllDessin(SinglePane());
    AfterDelete(dialog);
    break;
  case IDC_DESSIN_DELETE_ONE: {
    // Read before UnselectDessin sets the selection to 0; afterwards the index to delete would be
    // lost.
    int selected = layer->selection;
    UnselectDessin(SinglePane());
    DeleteDessinObject(selected, SinglePane());
    AfterDelete(dialog);
    break;
  }
  case IDC_DESSIN_IMPLANTS:
    if (IsDlgButtonChecked(dialog, IDC_DESSIN_IMPLANTS) == BST_CHECKED) {
      t->symbolMode = 0;
      OpenImplantTool(dialog);
      // Index -1 clears the list's selection, so a click on any tool counts as a change and leaves
      // implant mode.
      SendDlgItemMessageA(dialog, IDC_DESSIN_TOOLS, LB_SETCURSEL, (WPARAM)-1, 0);
    } else {
      CloseImplantTool();
    }
    break;
  case IDC_DESSIN_SAVE: {
    HCURSOR old = SetCursor(LoadCursorA(NULL, IDC_WAIT));
    if (layer->modified) {
      HGLOBAL records = NULL;
      int index = 0;
      GetImageWindowRecords(GetCurrentImageWindow(), &records, &index);
      /* the flag clears only when the file holds the layer: a failed save keeps the question at closing */
      if (records && SaveDessinToImage(records, index)) layer->modified = 0;
      else ShowMessageId(dialog, IDS_DESSIN_SAVE_FAILED);
    }
    SetCursor(old);
    SetFocus(GetDlgItem(dialog, IDC_DESSIN_TOOLS));
    break;
  }
  case IDOK:
    SetFocus(GetDlgItem(dialog, IDC_DESSIN_TOOLS));
    break;
  case IDCANCEL:
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    break;
  }
}

void OnDestroy(HWND dialog)
{
  DessinToolState *t = GetDessinToolState();
  DestroyTextEdit();
  HWND pane = SinglePane();
  // The arrow goes up first, because a cursor must not be destroyed while it is the one shown.
  if (pane) SetCursor(LoadCursorA(NULL, IDC_ARROW));
  if (t->symbolCursor) DestroyCursor(t->symbolCursor);
  t->symbolCursor = NULL;
  t->cursor = NULL;
  SaveWindowPosition(dialog, kSection, 1);
  GetDessinLayerState()->selection = 0;
  t->window = NULL;
  toolIcons.clear();
}

}  // namespace

INT_PTR CALLBACK DessinToolDlgProc(HWND dialog, UINT message, WPARAM wp, LPARAM lp)
{
  switch (message) {
  case WM_INITDIALOG:
    return OnInitDialog(dialog);
  case WM_MEASUREITEM:
    OnMeasureItem(dialog, (MEASUREITEMSTRUCT *)lp);
    return TRUE;
  case WM_DRAWITEM:
    OnDrawItem((const DRAWITEMSTRUCT *)lp);
    return TRUE;
  case WM_COMMAND:
    OnCommand(dialog, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_CLOSE: {
    RadioModuleState *s = GetRadioModuleState();
    // ShowDessinTool destroys the window itself after asking about unsaved changes. On 0 the user
    // kept the window, and annotation mode stays on.
    if (ShowDessinTool(s ? s->workspaceWnd : GetParent(dialog), 0)) GetWorkspaceValues()->dessinMode = 0;
    return TRUE;
  }
  case WM_DESTROY:
    OnDestroy(dialog);
    return FALSE;
  }
  return FALSE;
}

// 1 means the wanted state is reached, including when it already was; 0 means the dialog could not
// be created or the user refused to drop unsaved changes.
int ShowDessinTool(HWND workspace, int open)
{
  DessinToolState *t = GetDessinToolState();
  if (open) {
    if (t->window && IsWindow(t->window)) return 1;
    HWND w = CreateModelessDialog(NULL, IDD_DESSIN_TOOL, workspace, DessinToolDlgProc);
    if (!w) return 0;
    ShowWindow(w, SW_SHOW);
    return 1;
  }
  if (!t->window || !IsWindow(t->window)) return 1;
  if (GetDessinLayerState()->modified) {
    RadioDisableWindows(1);
    EnableWindow(t->window, FALSE);
    int drop = AskQuestionId(t->window, IDS_DESSIN_DISCARD, 0);
    RadioDisableWindows(0);
    EnableWindow(t->window, TRUE);
    if (!drop) return 0;
    // Edits go straight into the live list, so dropping them means reading the stored layer back
    // from the file; the repaints then show it.
    ReloadDessinFromImage();
    GetDessinLayerState()->modified = 0;
    if (workspace) InvalidateRect(workspace, NULL, FALSE);
    InvalidateCurrentImagePane();
  }
  // Sends WM_DESTROY before returning, so OnDestroy has by then saved the position and released
  // the cursor.
  DestroyWindow(t->window);
  t->window = NULL;
  return 1;
}

int IsDessinToolOpen(void)
{
  HWND w = GetDessinToolState()->window;
  return w && IsWindow(w) ? 1 : 0;
}

// Stores an open text at its anchor, as the second click of the text tool would. 1 tells that an
// edit was open, even an empty one that added nothing.
int CommitDessinText(void)
{
  DessinToolState *t = GetDessinToolState();
  if (!t->textEdit || !IsWindow(t->textEdit)) {
    t->textEdit = NULL;
    return 0;
  }
  HWND pane = SinglePane();
  if (AddDessinText(t->textEdit, pane, t->anchor.x, t->anchor.y)) GetDessinLayerState()->modified = 1;
  DestroyTextEdit();
  if (pane) InvalidateRect(pane, NULL, FALSE);
  return 1;
}

int CloseDessinTool(void)
{
  // Has to come before leaving the mode: closing the dialog runs DestroyTextEdit, which would drop
  // the typed text.
  CommitDessinText();
  return LeaveAnnotationMode();
}

int OnDessinHidden(void) { return 1; }

// Works on the current image window instead of SinglePane, and does nothing when there is none.
void InvalidateCurrentImagePane(void)
{
  HWND pane = GetCurrentImageWindow();
  if (pane && IsWindow(pane)) InvalidateRect(pane, NULL, FALSE);
}
