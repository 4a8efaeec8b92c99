/* The drawing overlay's tool palette (template 601), a modeless child of
 * the tooth-chart dialog: tool, colour, pen width and symbol, the save and
 * the deletions; and the symbol cursor it builds. */
#include <string.h>

#include "C/chart/BoucheMain.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/MsgBox.h"
#include "C/frame/WindowPos.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "res/ChartIds.h"
#include "res/DessinIds.h"

namespace {

// Both ends of a range are included, as Initialise loops with <=: 26 + 8 + 8 + 4 = 46 symbols. The
// combo box shows them in this order, so code 223 is the one selected at the start.
const int kSymboles[][2] = {{223, 248}, {215, 222}, {195, 202}, {69, 72}};
// Indexed directly by the tool value held in EtatDessin, so the order must follow those values.
// ChoisitOutil tests the range 0 to 5 before it indexes; a new tool needs an entry here and a
// wider test there.
const int kCurseurs[6] = {QXBMP_DESSIN_CURSOR_MAIN,  QXBMP_DESSIN_CURSOR_SELECTION, QXBMP_DESSIN_CURSOR_LIGNE,
                          QXBMP_DESSIN_CURSOR_TEXTE, QXBMP_DESSIN_CURSOR_RECTANGLE, QXBMP_DESSIN_CURSOR_ELLIPSE};
const char kSection[] = "Dessin";

// LoadCursorA gives a shared cursor, which must not be destroyed. Cursors from CurseurSymbole are
// created ones and do need DestroyCursor.
HCURSOR Curseur(int id) { return LoadCursorA(GetAppHandles()->hBmpInst, MAKEINTRESOURCEA(id)); }

// Gives NULL while the chart window is closed, so callers test the result before they invalidate
// or take a dc.
HWND Schema(void)
{
  HWND chart = GetChartWindow();
  return chart ? GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL) : NULL;
}

// The negative height asks for characters as tall as an icon, not for a cell of that height. Each
// call creates a new font which the caller must delete.
HFONT PoliceWingDings(void)
{
  return CreateFontA(-GetSystemMetrics(SM_CYICON), 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, OUT_STROKE_PRECIS,
                     CLIP_STROKE_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, "WingDings");
}

/* The symbol cursor: the character black on white (twice, one pixel apart)
 * as the AND mask, white on black as the XOR mask; its hot spot the centre. */
HCURSOR CurseurSymbole(int code)
{
  // The masks are built at the system's cursor size, so these values serve for the bitmaps, the
  // drawing boxes and the hot spot alike.
  const int w = GetSystemMetrics(SM_CXCURSOR), h = GetSystemMetrics(SM_CYCURSOR);
  HDC ecran = GetDC(NULL);
  HDC dc = CreateCompatibleDC(ecran);
  ReleaseDC(NULL, ecran);
  if (!dc) return NULL;
  HBITMAP et = CreateBitmap(w, h, 1, 1, NULL), ou = CreateBitmap(w, h, 1, 1, NULL);
  HFONT police = PoliceWingDings();
  HCURSOR c = NULL;
  if (et && ou && police) {
    HGDIOBJ ancienBmp = SelectObject(dc, et);
    HGDIOBJ ancienne = SelectObject(dc, police);
    char car = (char)code;
    SIZE s;
    GetTextExtentPoint32A(dc, &car, 1, &s);
    // The box is as wide as the character and centred: with w = 32 and s.cx = 20 it runs from 6 to
    // 26. It covers the full height, and DT_VCENTER does the vertical centring.
    RECT boite = {(w - s.cx) / 2, 0, (w - s.cx) / 2 + s.cx, h};
    SetBkMode(dc, TRANSPARENT);
    RECT tout = {0, 0, w, h};
    // In the AND mask a white bit keeps the screen pixel and a black bit clears it, so everything
    // outside the character stays transparent.
    FillRect(dc, &tout, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, &car, 1, &boite, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    OffsetRect(&boite, 1, 1);
    // Pixels covered by this shifted copy alone are cleared by the AND mask and not lit by the XOR
    // mask. They show black and edge the white character at its lower right, which keeps it
    // visible on a light chart.
    DrawTextA(dc, &car, 1, &boite, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Back to the first position, so that the white character of the XOR mask falls exactly on the
    // first black copy.
    OffsetRect(&boite, -1, -1);
    SelectObject(dc, ou);
    FillRect(dc, &tout, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, &car, 1, &boite, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font and the bitmap leave the dc before the masks are used and deleted; GDI does not
    // delete an object properly while it is selected.
    SelectObject(dc, ancienne);
    SelectObject(dc, ancienBmp);
    // FALSE makes it a cursor, for which the hot spot counts. CreateIconIndirect copies both
    // bitmaps, so they are deleted below whether or not it succeeds.
    ICONINFO ii = {FALSE, (DWORD)(w / 2), (DWORD)(h / 2), et, ou};
    c = CreateIconIndirect(&ii);
  }
  if (police) DeleteObject(police);
  if (et) DeleteObject(et);
  if (ou) DeleteObject(ou);
  DeleteDC(dc);
  return c;
}

// The item data carries the real value (tool number, colour index, pen width or character code).
// The symbols are in a combo box and the others in list boxes, hence the two messages.
int Donnee(HWND dlg, int id, int index)
{
  const UINT msg = id == IDC_DESSIN_SYMBOLS ? CB_GETITEMDATA : LB_GETITEMDATA;
  return (int)SendDlgItemMessageA(dlg, id, msg, (WPARAM)index, 0);
}
// The result is negative when nothing is selected; callers test for this before they pass it to
// Donnee.
int Choix(HWND dlg, int id)
{
  return (int)SendDlgItemMessageA(dlg, id, id == IDC_DESSIN_SYMBOLS ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
}

/* Deselects the chart's shape (its box repainted). */
void Deselectionne(HWND dlg)
{
  EtatDessin *e = GetEtatDessin();
  HWND schema = Schema();
  // The box must be worked out while the selection is still set, since its number is what finds
  // the shape.
  if (e->selection && schema) {
    HDC dc = GetDC(schema);
    MappingSchemaDessin(schema, dc);
    RECT r;
    if (BoiteFormeDessin(dc, e->selection, &r)) {
      // BoiteFormeDessin answers in chart units while InvalidateRect wants pixels. The RECT is
      // converted as its two corner points.
      LPtoDP(dc, (POINT *)&r, 2);
      // Two pixels more on each side, so that the selection frame and rounding at the edges are
      // repainted too.
      InflateRect(&r, 2, 2);
      InvalidateRect(schema, &r, FALSE);
    }
    ReleaseDC(schema, dc);
  }
  e->selection = 0;
  Zeruda_EnableItem(dlg, IDC_DESSIN_DELETE_ONE, 0);
  // Follows the current number of shapes, so a caller that adds or removes shapes has to come back
  // here for the button to be right.
  Zeruda_EnableItem(dlg, IDC_DESSIN_DELETE_ALL, NbFormesDessin() > 0);
}

void ChoisitOutil(HWND dlg)
{
  EtatDessin *e = GetEtatDessin();
  // Changing tool drops an open text entry without making a shape of it; its contents become a
  // shape only through a click on the chart with the text tool.
  if (e->texte) {
    DestroyWindow(e->texte);
    e->texte = NULL;
  }
  // A tool value outside the table falls back to the selection cursor.
  SetCurseurSchema(Curseur(e->outil >= 0 && e->outil < 6 ? kCurseurs[e->outil] : QXBMP_DESSIN_CURSOR_SELECTION));
  if (e->outil == DESSIN_SELECTION && NbFormesDessin() > 0) Zeruda_EnableItem(dlg, IDC_DESSIN_DELETE_ALL, 1);
  Deselectionne(dlg);
}

void ChoisitSymbole(HWND dlg)
{
  EtatDessin *e = GetEtatDessin();
  e->outil = DESSIN_MAIN;
  // LB_SETCURSEL sends no LBN_SELCHANGE, so Commande does not run for the tools and the symbol
  // mode set below is not cleared again.
  SendDlgItemMessageA(dlg, IDC_DESSIN_TOOLS, LB_SETCURSEL, 0, 0);
  e->modeSymbole = 1;
  const int i = Choix(dlg, IDC_DESSIN_SYMBOLS);
  // Zero stands for no symbol. The function then stops with the symbol mode on, and PlaceSymbole
  // in turn places nothing.
  e->symbole = i >= 0 ? Donnee(dlg, IDC_DESSIN_SYMBOLS, i) : 0;
  if (!e->symbole) return;
  HCURSOR c = CurseurSymbole(e->symbole);
  if (!c) return;
  // The arrow goes in first so that the chart no longer uses the old symbol cursor when it is
  // destroyed. If the new cursor cannot be built, the return above leaves the old one in force.
  SetCurseurSchema(LoadCursor(NULL, IDC_ARROW));
  if (e->curseurSymbole) DestroyCursor(e->curseurSymbole);
  e->curseurSymbole = c;
  SetCurseurSchema(c);
}

void EffaceTout(void)
{
  HWND schema = Schema();
  // InvalidateRect only marks the area; the chart is painted later, once the shapes are gone.
  if (schema) InvalidateRect(schema, NULL, FALSE);
  LibereDessinPatient();
  // Emptying the drawing is an unsaved change too, so closing the palette will ask before dropping
  // it.
  GetEtatDessin()->modifie = 1;
}

void Initialise(HWND dlg)
{
  EtatDessin *e = GetEtatDessin();
  AppHandlesT *app = GetAppHandles();
  SetToolWindowStyle(dlg);
  RestoreWindowPosition(dlg, kSection);
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  RECT c;
  HWND outils = GetDlgItem(dlg, IDC_DESSIN_TOOLS);
  GetClientRect(outils, &c);
  // Lays the tools out in three columns and two rows: a client width of 120 gives columns of 40.
  SendMessageA(outils, LB_SETCOLUMNWIDTH, (WPARAM)(c.right / 3), 0);
  SendMessageA(outils, LB_SETITEMHEIGHT, 0, c.bottom / 2);
  HRSRC r = FindResourceA(app->hResInst, MAKEINTRESOURCEA(IDR_DESSIN_ICONS), (LPCSTR)RT_RCDATA);
  const uint16_t *icones = r ? (const uint16_t *)LockResource(LoadResource(app->hResInst, r)) : NULL;
  // The first 16-bit word of the resource is the number of icons and their ids follow. A missing
  // resource leaves the tool list empty.
  const int n = icones ? icones[0] : 0;
  for (int i = 0; i < n; i++) {
    // The lists are drawn by DessineItem, so the strings stay empty and the item data holds the
    // value. It is set at the index the control returned, not at the loop counter.
    const LRESULT item = SendMessageA(outils, LB_ADDSTRING, 0, (LPARAM)"");
    SendMessageA(outils, LB_SETITEMDATA, (WPARAM)item, i);
  }
  SendMessageA(outils, LB_SETCURSEL, 0, 0);
  HWND symboles = GetDlgItem(dlg, IDC_DESSIN_SYMBOLS);
  // Index -1 is the height of the closed combo box's field, and index 0 that of the rows in its
  // list. Both need the icon height to hold the symbol font.
  SendMessageA(symboles, CB_SETITEMHEIGHT, (WPARAM)-1, GetSystemMetrics(SM_CYICON));
  SendMessageA(symboles, CB_SETITEMHEIGHT, 0, GetSystemMetrics(SM_CYICON));
  for (const auto &plage : kSymboles)
    for (int code = plage[0]; code <= plage[1]; code++) {
      const LRESULT item = SendMessageA(symboles, CB_ADDSTRING, 0, (LPARAM)"");
      SendMessageA(symboles, CB_SETITEMDATA, (WPARAM)item, code);
    }
  SendMessageA(symboles, CB_SETCURSEL, 0, 0);
  HWND couleurs = GetDlgItem(dlg, IDC_DESSIN_COLOURS);
  RECT fc;
  GetWindowRect(couleurs, &fc);
  // Four columns for the 16 colours, each one pixel narrower than a quarter of the control.
  SendMessageA(couleurs, LB_SETCOLUMNWIDTH, (WPARAM)((fc.right - fc.left) / 4 - 1), 0);
  for (int i = 0; i < 16; i++) {
    const LRESULT item = SendMessageA(couleurs, LB_ADDSTRING, 0, (LPARAM)"");
    SendMessageA(couleurs, LB_SETITEMDATA, (WPARAM)item, i);
  }
  SendMessageA(couleurs, LB_SETCURSEL, 0, 0);
  HWND epaisseurs = GetDlgItem(dlg, IDC_DESSIN_WIDTHS);
  // The pen width itself is the item data: it goes unchanged into EtatDessin and into the pen that
  // draws the sample.
  for (int w : {1, 3, 5}) {
    const LRESULT item = SendMessageA(epaisseurs, LB_ADDSTRING, 0, (LPARAM)"");
    SendMessageA(epaisseurs, LB_SETITEMDATA, (WPARAM)item, w);
  }
  SendMessageA(epaisseurs, LB_SETCURSEL, 0, 0);
  // These values match the first entry selected in each list above. LB_SETCURSEL notifies nobody,
  // so the state has to be set by hand.
  e->outil = DESSIN_MAIN;
  e->couleur = 0;
  e->epaisseur = 1;
  e->modeSymbole = 0;
  Zeruda_EnableItem(dlg, IDC_DESSIN_DELETE_ALL, 0);
  Zeruda_EnableItem(dlg, IDC_DESSIN_DELETE_ONE, 0);
  // The patient's drawing is loaded only when no shape is in memory; shapes already there are kept
  // as they are.
  if (NbFormesDessin() == 0) ChargeDessinPatient();
  e->ancre.x = e->ancre.y = e->courant.x = e->courant.y = 0;
  e->texte = NULL;
  e->selection = 0;
  SetCurseurSchema(Curseur(QXBMP_DESSIN_CURSOR_MAIN));
  // Cleared last, so that nothing done while opening counts as a change to be saved.
  e->modifie = 0;
}

// Windows can send WM_MEASUREITEM while the controls are being created, before WM_INITDIALOG.
// Initialise therefore sets the sizes of tools and symbols once more.
void MesureItem(HWND dlg, MEASUREITEMSTRUCT *mi)
{
  RECT c = {0, 0, 0, 0};
  GetClientRect(GetDlgItem(dlg, (int)mi->CtlID), &c);
  switch (mi->CtlID) {
  case IDC_DESSIN_TOOLS:
    mi->itemWidth = GetSystemMetrics(SM_CXICON) + 3;
    mi->itemHeight = GetSystemMetrics(SM_CYICON) + 1;
    break;
  case IDC_DESSIN_COLOURS:
    mi->itemWidth = c.right / 4 - 1;
    mi->itemHeight = c.bottom / 4 - 1;
    break;
  case IDC_DESSIN_WIDTHS: mi->itemHeight = c.bottom / 3 - 1; break;
  case IDC_DESSIN_SYMBOLS: mi->itemHeight = GetSystemMetrics(SM_CYICON); break;
  default: break;
  }
}

void DessineItem(const DRAWITEMSTRUCT *di)
{
  // An item number of -1 comes from an empty list that only has the focus; there is no item data
  // to draw from.
  if (di->itemID == (UINT)-1) return;
  HDC dc = di->hDC;
  RECT r = di->rcItem;
  const int choisi = (di->itemState & ODS_SELECTED) != 0;
  // Widths and symbols are drawn in the current colour, which is why Commande refreshes both when
  // the colour changes.
  const COLORREF couleur = ProgramColour(GetEtatDessin()->couleur);
  switch (di->CtlID) {
  case IDC_DESSIN_TOOLS: {
    FillRect(dc, &r, ProgramBrush(choisi ? 8 : 18));
    AppHandlesT *app = GetAppHandles();
    HRSRC res = FindResourceA(app->hResInst, MAKEINTRESOURCEA(IDR_DESSIN_ICONS), (LPCSTR)RT_RCDATA);
    const uint16_t *icones = res ? (const uint16_t *)LockResource(LoadResource(app->hResInst, res)) : NULL;
    // The item data is checked against the count before it is used. Ids start at word 1, so tool 2
    // takes its icon from word 3.
    if (icones && (int)di->itemData < icones[0]) {
      HICON icone = LoadIconA(app->hBmpInst, MAKEINTRESOURCEA(icones[1 + di->itemData]));
      // The chosen tool's icon moves one pixel right and down, and the frame's two pens are
      // swapped below, so it looks pressed in.
      const int d = choisi ? 1 : 0;
      if (icone)
        DrawIcon(dc, (r.left + r.right - GetSystemMetrics(SM_CXICON)) / 2 + d,
                 (r.top + r.bottom - GetSystemMetrics(SM_CYICON)) / 2 + d, icone);
    }
    DrawFrame3DPens(dc, &r, choisi ? 8 : 15, choisi ? 15 : 8);
    break;
  }
  case IDC_DESSIN_COLOURS: {
    HBRUSH b = CreateSolidBrush(ProgramColour((int)di->itemData));
    RECT f = r;
    // Leaves a two-pixel margin around the colour, so the raised or sunken frame does not cover
    // it.
    InflateRect(&f, -2, -2);
    FillRect(dc, &r, ProgramBrush(18));
    FillRect(dc, &f, b);
    FrameRect(dc, &f, (HBRUSH)GetStockObject(BLACK_BRUSH));
    DeleteObject(b);
    DrawFrame3DPens(dc, &r, choisi ? 8 : 15, choisi ? 15 : 8);
    break;
  }
  case IDC_DESSIN_WIDTHS: {
    FillRect(dc, &r, ProgramBrush(18));
    HPEN p = CreatePen(PS_SOLID, (int)di->itemData, couleur);
    HGDIOBJ ancienne = SelectObject(dc, p);
    const int y = (r.top + r.bottom) / 2;
    MoveToEx(dc, r.left + 5, y, NULL);
    LineTo(dc, r.right - 5, y);
    SelectObject(dc, ancienne);
    DeleteObject(p);
    DrawFrame3DPens(dc, &r, choisi ? 8 : 15, choisi ? 15 : 8);
    break;
  }
  case IDC_DESSIN_SYMBOLS: {
    FillRect(dc, &r, ProgramBrush(18));
    HFONT police = PoliceWingDings();
    HGDIOBJ ancienne = SelectObject(dc, police);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, couleur);
    char car = (char)di->itemData;
    DrawTextA(dc, &car, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, ancienne);
    DeleteObject(police);
    break;
  }
  // Items of other controls leave here, before the focus rectangle.
  default: return;
  }
  if (di->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

void Commande(HWND dlg, int id, int notification)
{
  EtatDessin *e = GetEtatDessin();
  switch (id) {
  case IDC_DESSIN_TOOLS:
    if (notification == LBN_SELCHANGE) {
      const int i = Choix(dlg, id);
      if (i < 0) return;
      e->outil = Donnee(dlg, id, i);
      // Picking a tool ends the symbol mode. Without this the mouse would go on placing symbols
      // whatever the tool.
      e->modeSymbole = 0;
      ChoisitOutil(dlg);
    }
    break;
  case IDC_DESSIN_COLOURS:
    if (notification == LBN_SELCHANGE && Choix(dlg, id) >= 0) {
      e->couleur = Donnee(dlg, id, Choix(dlg, id));
      Zeruda_RefreshItem(dlg, IDC_DESSIN_WIDTHS);
      Zeruda_RefreshItem(dlg, IDC_DESSIN_SYMBOLS);
    }
    break;
  case IDC_DESSIN_WIDTHS:
    if (notification == LBN_SELCHANGE && Choix(dlg, id) >= 0) e->epaisseur = Donnee(dlg, id, Choix(dlg, id));
    break;
  case IDC_DESSIN_SYMBOLS:
    // Focus alone is enough: it brings the symbol mode back with the symbol already shown, which
    // would raise no CBN_SELCHANGE if picked again.
    if (notification == CBN_SETFOCUS || notification == CBN_SELCHANGE) ChoisitSymbole(dlg);
    else if (notification == CBN_CLOSEUP) Zeruda_RefreshItem(dlg, id);
    break;
  case IDC_DESSIN_SAVE: {
    HCURSOR ancien = SetWaitCursor();
    EnregistreDessinPatient();
    SetCursor(ancien);
    FocusDlgItem(dlg, IDC_DESSIN_TOOLS);
    break;
  }
  // Enter must not close the palette; it only returns the focus to the tools.
  case IDOK: FocusDlgItem(dlg, IDC_DESSIN_TOOLS); break;
  // Goes through WM_CLOSE so that Escape meets the same question about unsaved changes as the
  // close box.
  case IDCANCEL: PostMessageA(dlg, WM_CLOSE, 0, 0); break;
  case IDC_DESSIN_DELETE_ALL:
  case IDC_DESSIN_DELETE_ONE: {
    // Kept aside because Deselectionne clears the selection. Deselecting comes first, while the
    // number still points to the shape whose box has to be repainted.
    const int k = e->selection;
    Deselectionne(dlg);
    if (id == IDC_DESSIN_DELETE_ALL) {
      EffaceTout();
    } else if (k) {
      SupprimeFormeDessin(k);
      e->modifie = 1;
      if (HWND schema = Schema()) InvalidateRect(schema, NULL, FALSE);
    }
    // Sets the tool's cursor again and, through Deselectionne, the buttons according to the number
    // of shapes now left.
    ChoisitOutil(dlg);
    FocusDlgItem(dlg, IDC_DESSIN_TOOLS);
    break;
  }
  default: break;
  }
}

}  // namespace

INT_PTR CALLBACK OutilsDessin_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatDessin *e = GetEtatDessin();
  switch (msg) {
  case WM_INITDIALOG:
    // Stored before Initialise, so the state already knows its palette while the controls are
    // being filled.
    e->palette = dlg;
    Initialise(dlg);
    return TRUE;
  case WM_MEASUREITEM: MesureItem(dlg, (MEASUREITEMSTRUCT *)lp); return TRUE;
  case WM_DRAWITEM: DessineItem((const DRAWITEMSTRUCT *)lp); return TRUE;
  case WM_COMMAND: Commande(dlg, LOWORD(wp), HIWORD(wp)); return TRUE;
  case WM_CLOSE: {
    HWND chart = GetChartWindow();
    // AfficheOutilsDessin returns 0 when the user declines to drop the changes. The palette then
    // stays open and the chart's drawing flag stays set.
    if (AfficheOutilsDessin(chart, 0)) {
      GetEtatBoucheMain()->dessinEnCours = 0;
      if (chart) Zeruda_RepaintItem(chart, IDC_SCHEMA_CORBEILLE);
    }
    return TRUE;
  }
  case WM_DESTROY: {
    if (e->texte) {
      DestroyWindow(e->texte);
      e->texte = NULL;
    }
    // The chart gets the arrow before the symbol cursor is destroyed, so it never holds a dead
    // handle.
    SetCurseurSchema(LoadCursor(NULL, IDC_ARROW));
    if (e->curseurSymbole) {
      DestroyCursor(e->curseurSymbole);
      e->curseurSymbole = NULL;
    }
    SaveWindowPosition(dlg, kSection, 1);
    if (HWND chart = GetChartWindow()) CheckDlgButton(chart, IDC_BOUCHE_EDITE_DESSIN, BST_UNCHECKED);
    // Cleared here because the window can also be destroyed by another route than
    // AfficheOutilsDessin, for example along with its owner. A later call then finds nothing to
    // close.
    e->palette = NULL;
    break;
  }
  case WM_ERASEBKGND:
    if (PaintDialogBackground(dlg, (HDC)wp, 155)) return TRUE;
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    RECT c;
    GetClientRect(dlg, &c);
    DrawFrame3D(dc, &c, 15, 8);
    EndPaint(dlg, &ps);
    return TRUE;
  }
  default: break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

// Returns 1 when the palette is in the state asked for, even if it already was, and 0 when it
// could not be created or the user chose to keep it.
int AfficheOutilsDessin(HWND chart, int flag)
{
  EtatDessin *e = GetEtatDessin();
  if (flag) {
    if (e->palette) return 1;
    HWND p = CreateModelessDialog(NULL, IDD_DESSIN_TOOL, chart, OutilsDessin_DlgProc);
    if (!p) return 0;
    ShowWindow(p, SW_SHOW);
    return 1;
  }
  if (!e->palette) return 1;
  if (e->modifie) {
    // The question belongs to the chart dialog, so the main window and the palette are disabled by
    // hand: otherwise the drawing could change while the question is up. Both are enabled again
    // before the answer is acted on.
    HWND principale = GetAppHandles()->hMainWnd;
    if (principale) EnableWindow(principale, FALSE);
    EnableWindow(e->palette, FALSE);
    const int oui = AskQuestionId(chart, IDS_DESSIN_ABANDON, 0);
    if (principale) EnableWindow(principale, TRUE);
    EnableWindow(e->palette, TRUE);
    if (!oui) return 0;
    // Drops the edited shapes and reads the patient's drawing again, so the chart shows what was
    // saved.
    LibereDessinPatient();
    ChargeDessinPatient();
    if (chart) InvalidateRect(GetDlgItem(chart, IDC_SCHEMA_PRINCIPAL), NULL, FALSE);
  }
  // WM_DESTROY is handled before this returns: it saves the position, gives back the cursors and
  // unchecks the chart's button.
  DestroyWindow(e->palette);
  e->palette = NULL;
  return 1;
}
