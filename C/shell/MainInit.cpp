/* Main-window initialisation, the main menu, the program options and the
 * release at the end of the run. */
#include "C/shell/MainInit.h"

#include <windows.h>
#include <gdiplus.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/shell/AboutBox.h"
#include "C/shell/MainServices.h"
#include "C/shell/Passwords.h"
#include "C/tables/ActeLookups.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"
#include "res/MainIds.h"

// Prepares the main window at start-up and releases its resources at the end of the run.
// InitMainWindow works on the window handle kept in the shared AppHandles, which InitMainDialog
// fills in before it lays out the patient form, the frames and the status line. Metrics, options
// and practice data are kept in FrameState, where the other windows find them. TermMainResources
// writes the practice digit and two option bit lists back to the profile, then frees the fonts,
// GDI+ and the bitmap library.
const char kProgramVersion[] = "3.39.47";

namespace {

/* The main menu's fifth submenu, "Modules": the stock and sterilisation items. */
enum { SUBMENU_MODULES = 4 };

HFONT MakeFont(int height, int weight, const char *face)
{
  // A positive height asks for the cell height, internal leading included; the width of 0 lets
  // Windows choose one that suits it.
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
}

void DeleteMenuItems(HMENU menu, const UINT *ids, int n)
{
  // By command, Windows also searches the submenus, so the top menu is enough; an id that is not
  // there is simply not deleted.
  for (int i = 0; i < n; i++) DeleteMenu(menu, ids[i], MF_BYCOMMAND);
}

/* Deletes item `id` of submenu `sub` and the separator just above it. */
void DeleteMenuItemAndSeparator(HMENU sub, UINT id)
{
  for (int i = 0; i < GetMenuItemCount(sub); i++) {
    if (GetMenuItemID(sub, i) != id) continue;
    DeleteMenu(sub, i, MF_BYPOSITION);
    // The item went first, so the separator is still at i - 1. The search ends here because the
    // positions have shifted.
    if (i > 0 && (GetMenuState(sub, i - 1, MF_BYPOSITION) & MF_SEPARATOR)) DeleteMenu(sub, i - 1, MF_BYPOSITION);
    return;
  }
}

void AdaptMenuToModules(HMENU menu)
{
  MainWindowState &m = GetFrameState()->main;
  HMENU modules = GetSubMenu(menu, SUBMENU_MODULES);
  if (Vizova_ModuleInstalled("qxstok32.dll")) {
    m.stockModule = 1;
  } else {
    const UINT stock[] = {IDM_STOCK, IDM_COMMANDES, IDM_INVENTAIRE, IDM_PARAM_STOCK};
    DeleteMenuItems(menu, stock, 4);
    /* The sterilisation block of "Modules" leaves with its separator. */
    if (modules) DeleteMenuItemAndSeparator(modules, IDM_STERILISATION);
    m.stockModule = 0;
  }
  SetMaintenanceMenus(menu, 0);
  // This entry and the two utilities below are removed whatever modules are installed.
  DeleteMenu(menu, IDM_ESSAI, MF_BYCOMMAND);
  if (!Vizova_ModuleInstalled("qxtt32.dll")) DeleteMenu(menu, IDM_TELETRANSMISSION, MF_BYCOMMAND);
  if (!Vizova_ModuleInstalled("fsconf32.dll")) DeleteMenu(menu, IDM_CONFIG_AVANCEE, MF_BYCOMMAND);
  if (!Vizova_ModuleInstalled("qxcbadll.dll")) DeleteMenu(menu, IDM_TABLEAU_DE_BORD, MF_BYCOMMAND);
  const UINT utilities[] = {IDM_ECHO, IDM_DONNEES_REGLEMENTAIRES};
  DeleteMenuItems(menu, utilities, 2);
  if (!IsWebApiAvailable()) {
    const UINT web[] = {IDM_RDV_EN_LIGNE, IDM_LIAISON_WEB};
    DeleteMenuItems(menu, web, 2);
  }
}

int OptionInt(const char *section, const char *key) { return ReadProfileInt(section, key); }

// An out-of-range value falls back to 0 and is not clamped: with a max of 2, 2 stays 2 but 3 gives
// 0.
int RangeOr0(int v, int max) { return v >= 0 && v <= max ? v : 0; }

}  // namespace

int CaptionFontHeight(int lineHeight, int grandePolice)
{
  // For a line height of 16 the large font gives 15 and the normal one 16 - 48 / 10 = 12, the
  // division dropping its fraction.
  return grandePolice ? lineHeight - 1 : lineHeight - 3 * lineHeight / 10;
}

int DialogFontHeight(int dialogBaseHeight, int dpi, int grandePolice)
{
  // Multiplied before the division so that rounding happens once. With a base height of 16, 96 dpi
  // gives 224 / 17 = 13, or 224 / 16 = 14 in large; 120 dpi gives 208 / 17 = 12.
  int product = dialogBaseHeight * (dpi > 96 ? 13 : 14);
  return product / (grandePolice ? 16 : 17);
}

// The threshold is the one of DialogFontHeight, so face and height change together.
const char *DialogFontFace(int dpi) { return dpi > 96 ? "Arial" : "Helv"; }

int DefaultPracticeColourIndex(int practice)
{
  int i = practice + 2;
  // One subtraction keeps practices 1 to 12 within 1 to 7; practice 13 would give 15 - 7 = 8.
  return i > 7 ? i - 7 : i;
}

COLORREF ColourOption(const char *text, COLORREF def)
{
  // The tests run from left to right, so a null or empty text is refused before its second
  // character is read.
  if (!text || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return def;
  // The number is used as a COLORREF, whose low byte is red: "0x0000FF" is red, not blue. A prefix
  // without digits gives 0, black.
  return (COLORREF)strtoul(text + 2, NULL, 16);
}

int ReadPracticeColours(int practice, COLORREF colours[2])
{
  int flag = 0;
  COLORREF first, second;
  // The two colours are read only when the library answers nonzero; until then they hold nothing.
  if (Qctrl_PracticeColours(practice, &flag, &first, &second)) {
    colours[0] = first;
    colours[1] = second;
    return flag;
  }
  colours[0] = ProgramColour(DefaultPracticeColourIndex(practice));
  colours[1] = GetSysColor(COLOR_MENU);
  return 0;
}

void InitCabinetColors(void)
{
  FrameState *fs = GetFrameState();
  // Practices count from 1 and the number is also the index, so slot 0 stays untouched. The second
  // bound holds when more practices are declared than the maximum.
  for (int n = 1; n <= fs->cabinets.nbCabinets && n <= CONSTW_MAX_CABINETS; n++)
    ReadPracticeColours(n, fs->main.practiceColours[n]);
}

HMENU BuildPracticeSubmenu(int count, int current)
{
  HMENU sub = CreatePopupMenu();
  // For an owner-drawn item the last argument is data handed to the drawing code, here the
  // practice number, and not a text.
  for (int n = 1; n <= count && n <= CONSTW_MAX_CABINETS; n++)
    AppendMenuA(sub, MF_OWNERDRAW | (n == current ? MF_CHECKED : 0), IDM_CABINET_BASE + n, (LPCSTR)(INT_PTR)n);
  return sub;
}

int LoadOptions(void)
{
  FrameOptions &o = GetFrameState()->options;
  // Several options are stored the other way round: a 0 in the profile turns on Bulles, NumSS,
  // ConfDep, Val and Eff.
  o.bulles = OptionInt("Options", "Bulles") == 0;
  o.lockWin = OptionInt("Options", "LockWin");
  o.dntSchm = OptionInt("Options", "DntSchm");
  char text[300];
  if (ReadProfileString("Options", "FichePat", text, sizeof text)) {
    static const int bits[4] = {1, 2, 4, 8};
    size_t n = strlen(text);
    // The flags stand at even positions with one character between them. "1,0,1" sets bit 1,
    // clears bit 2, sets bit 4, then stops at 6 >= 5 and leaves bit 8 as it was. Any character but
    // '0' sets the bit.
    for (int i = 0; i < 4; i++) {
      if ((size_t)(2 * i) >= n) break;
      if (text[2 * i] == '0') o.optionsFichePat &= ~bits[i];
      else o.optionsFichePat |= bits[i];
    }
  }
  o.suivPrec = RangeOr0(OptionInt("Options", "suivPrec"), 2);
  o.prochainRdv = OptionInt("Options", "ProchainRDV");
  o.alerteSonoreProchainRdv = OptionInt("Options", "AlerteSonoreProchainRDV");
  o.nomProchainRdv = OptionInt("Options", "NomProchainRDV");
  char section[64];
  // The Word settings are kept per practice, for example in "Talvo-Word Liaison Cab 2", so they
  // are those of the practice current at the time of this call.
  snprintf(section, sizeof section, "%s Cab %d", "Talvo-Word Liaison", (int)Vizova_CurrentPractice());
  o.wordExists = OptionInt(section, "WordExists") != 0;
  o.wordPrinting = o.wordExists && OptionInt(section, "Impression") == 0;
  o.optionNumSS = OptionInt("Options", "NumSS") == 0;
  o.chercher = OptionInt("Options", "Chercher");
  o.effets = OptionInt("Options", "Effets");
  o.changeCab = RangeOr0(OptionInt("Options", "ChangeCab"), 2);
  o.coterZ = OptionInt("Radios", "CoterZ");
  // The upper arch is on unless the text begins with '0', so a missing key leaves it on.
  o.arcsup = !(ReadProfileString("Radios", "arcsup", text, sizeof text) && text[0] == '0');
  o.arcinf = OptionInt("Radios", "arcinf");
  o.bip = OptionInt("Radios", "Bip");
  o.mesDDisGauche = OptionInt("Radios", "MesDDisGauche");
  o.mesDDisDroite = OptionInt("Radios", "MesDDisDroite");
  o.boutonTaille = OptionInt("Radios", "BoutonTaille");
  char eff[41];
  // A missing key gives 0 while a stored 0 gives 1: the two cases are not the same.
  o.aeffacer = ReadProfileString("Radios", "Aeffacer", eff, sizeof eff) ? ProfileTextToInt(eff) == 0 : 0;
  o.radiosInfos = ReadIniBits("Radios", "Infos");
  o.heureGauche = OptionInt("Heure", "gauche");
  o.heureFenetreActive = OptionInt("Heure", "Fenetre active");
  // NULL stands for a missing key and makes ColourOption answer the default.
  o.clrDent = ColourOption(ReadProfileString("BoucheMain", "ClrDent", text, sizeof text) ? text : NULL,
                           RGB(255, 255, 192));
  o.clrLact = ColourOption(ReadProfileString("BoucheMain", "ClrLact", text, sizeof text) ? text : NULL,
                           RGB(255, 255, 255));
  // Rebuilt from zero, so a second reading also drops the bits that were turned off.
  o.chartDisplayMask = 0;
  if (OptionInt("BoucheMain", "NoAlv")) o.chartDisplayMask |= CHART_OPTION_NOALV;
  if (OptionInt("BoucheMain", "Schema")) o.chartDisplayMask |= CHART_OPTION_SCHEMA;
  o.confDep = OptionInt("BoucheMain", "ConfDep") == 0;
  o.val = OptionInt("BoucheMain", "Val") == 0;
  o.eff = OptionInt("BoucheMain", "Eff") == 0;
  o.panoMask = ReadIniBits("BoucheMain", "Pano");
  LoadRadioFilters();
  o.visibilitePhoto = OptionInt("Options", "Visibilite Photo Patient");
  o.obsAlerteFiche = OptionInt("Observations", "ObsAlerteFiche");
  char panel[64];
  // The label from the resources is both the section and the key; without it the option is 0.
  o.imageriePanel = LoadResString(IDS_RADIO_LABEL_PANEL, panel, sizeof panel) > 0 ? OptionInt(panel, panel) : 0;
  return 1;
}

int InitMainWindow(int, int xTalvoOK)
{
  FrameState *fs = GetFrameState();
  AppHandlesT *app = GetAppHandles();
  SetWaitCursor();
  // Asked before the fonts, the menu and GDI+ are made, so a refusal leaves none of them to
  // release.
  if (!Vizova_InitMainWindow(app->hMainWnd, 0, kProgramVersion, xTalvoOK)) {
    LOG(ERROR) << "InitMainWindow : the configuration library refused";
    return 0;
  }
  app->hBmpInst = Zeruda_LoadLibrary("qxbmp32.dll");

  HDC dc = GetDC(app->hMainWnd);
  fs->main.dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // The line height and character width are measured on the system font. The former font is put
  // back before the device context is released.
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  fs->main.lineHeight = tm.tmHeight + tm.tmExternalLeading;
  fs->main.avgCharWidth = tm.tmAveCharWidth;
  SelectObject(dc, old);
  ReleaseDC(app->hMainWnd, dc);

  UpdateSystemDrawColours();

  char grande[8] = "0";
  ReadProfileString("Options", "GrandePolice", grande, sizeof grande);
  // Any text other than exactly "0" selects the large font.
  int big = strcmp(grande, "0") != 0;
  int lh = fs->main.lineHeight;
  // Slot 0 is a stock object and is not ours to delete, hence its absence from the list in
  // TermMainResources; slot 3 is not filled here.
  app->hFonts[0] = (HFONT)GetStockObject(SYSTEM_FONT);
  app->hFonts[1] = MakeFont(CaptionFontHeight(lh, big), 700, "Helv");
  app->hFonts[2] = MakeFont(DialogFontHeight(HIWORD(GetDialogBaseUnits()), fs->main.dpi, big), 100,
                            DialogFontFace(fs->main.dpi));
  app->hFonts[4] = MakeFont(lh - 1, 400, "Arial");

  /* The practice switch of start-up is still to come: it is the only one
   * that asks no password. */
  fs->cabinets.startupSwitchPending = 1;

  HMENU menu = LoadMenuA(ResInstance(), IDR_MENU_TALVO);
  if (!menu) {
    LOG(ERROR) << "InitMainWindow : menu TALVO missing from the resources";
  } else {
    SetMenu(app->hMainWnd, menu);
    app->hMainMenu = menu;
    char text[64] = "";
    // The item's text is read first because ModifyMenuA replaces the whole item and has to be
    // given it again.
    GetMenuStringA(menu, IDM_CABINET, text, sizeof text, MF_BYCOMMAND);
    HMENU sub = BuildPracticeSubmenu(fs->cabinets.nbCabinets, fs->cabinetCourant);
    // The command item becomes a popup under the same text; once attached, the submenu belongs to
    // the menu and is destroyed with it.
    ModifyMenuA(menu, IDM_CABINET, MF_BYCOMMAND | MF_POPUP | MF_STRING, (UINT_PTR)sub, text);
    HMENU last = GetSubMenu(menu, GetMenuItemCount(menu) - 1);
    if (last) {
      char aspect[32];
      LoadResString(IDS_MENU_ASPECT, aspect, sizeof aspect);
      AppendMenuA(last, MF_SEPARATOR, 0, NULL);
      AppendMenuA(last, MF_STRING, IDM_ASPECT, aspect);
    }
    AdaptMenuToModules(menu);
    // Done after the deletions, which can leave two separators side by side.
    for (int i = 0; i < GetMenuItemCount(menu); i++) {
      HMENU s = GetSubMenu(menu, i);
      if (s) MenuSansSeparateursDoubles(s);
    }
    // Windows does not redraw the bar by itself when a menu already attached to the window
    // changes.
    DrawMenuBar(app->hMainWnd);
  }

  LoadOptions();
  FlagCModif(0);
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // The token is kept only on success, so TermMainResources knows whether to shut GDI+ down. A
  // failure is logged and start-up goes on.
  if (Gdiplus::GdiplusStartup(&token, &input, NULL) == Gdiplus::Ok) fs->main.gdiplusToken = token;
  else LOG(ERROR) << "InitMainWindow : GDI+ did not start";
  return 1;
}

int InitMainDialog(HWND m)
{
  AppHandlesT *app = GetAppHandles();
  FrameState *fs = GetFrameState();
  app->hMainWnd = m;
  int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  SetWindowPos(m, NULL, 0, 0, 640 + 2 * fx, 480 + 2 * fy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);

  RECT tb;
  POINT origin = {0, 0};
  // The form starts just under this button: only its bottom edge counts, and x goes back to 0
  // after the conversion.
  if (Zeruda_ItemRect(m, IDC_MAIN_MODIFIER, &tb)) {
    origin.x = tb.left;
    origin.y = tb.bottom;
    ScreenToClient(m, &origin);
    origin.x = 0;
  }
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  HWND form = CreateModelessDialog(app->hInst, IDD_FICHE_PATIENT, m, FichePatient_DlgProc);
  app->hPanes[APP_PANE_FICHE] = form;
  RECT client;
  GetClientRect(m, &client);
  int formBottom = client.bottom;
  if (form) {
    RECT fr;
    GetWindowRect(form, &fr);
    int w = fr.right - fr.left, h = fr.bottom - fr.top;
    if (screenW == 640) w = 640 - origin.x;
    SetWindowPos(form, HWND_BOTTOM, origin.x, origin.y, w, h, SWP_NOACTIVATE);
    formBottom = origin.y + h;
    RECT wr;
    GetWindowRect(m, &wr);
    // The client height leaves as much room under the form as above it: a form 400 high placed at
    // 40 ends at 440 and asks for 480.
    RECT want = {0, 0, origin.x + w + fx, formBottom + origin.y};
    // Window size less client size is what the borders, caption and menu take; adding the wanted
    // client size gives the new window size.
    SetWindowPos(m, NULL, 0, 0, wr.right - wr.left - client.right + want.right,
                 wr.bottom - wr.top - client.bottom + want.bottom, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // Read again because the status line below is placed from the new bottom edge.
    GetClientRect(m, &client);
  } else {
    LOG(WARNING) << "InitMainDialog : the patient form could not be created";
  }
  int cadre = fs->main.pictoImagesEnabled ? IDC_MAIN_CADRE2 : IDC_MAIN_CADRE;
  const int shorten[] = {cadre, IDC_MAIN_AGENDA};
  for (int id : shorten) {
    RECT r;
    if (!Zeruda_ItemRect(m, id, &r)) continue;
    MapWindowPoints(NULL, m, (POINT *)&r, 2);
    // Items are only ever shortened: the top stays in place and one that already ends above the
    // form's bottom is not moved.
    if (r.bottom > formBottom) Zeruda_MoveItem(m, id, r.left, r.top, r.right - r.left, formBottom - r.top);
  }
  /* The status line runs along the bottom of the client area. */
  RECT st;
  if (Zeruda_ItemRect(m, IDC_MAIN_STATUS, &st)) {
    int h = st.bottom - st.top;
    Zeruda_MoveItem(m, IDC_MAIN_STATUS, 0, client.bottom - h, client.right, h);
  }
  fs->main.usableWidth = (int16_t)(screenW - 2 * fx);
  fs->main.usableHeight = (int16_t)(GetSystemMetrics(SM_CYSCREEN) - 2 * fy - GetSystemMetrics(SM_CYCAPTION) -
                                    GetSystemMetrics(SM_CYMENU));
  return fs->main.usableWidth >= screenW ? SW_MAXIMIZE : SW_SHOWNORMAL;
}

int TermMainResources(void)
{
  FrameState *fs = GetFrameState();
  AppHandlesT *app = GetAppHandles();
  if (fs->main.gdiplusToken) Gdiplus::GdiplusShutdown(fs->main.gdiplusToken);
  // Cleared so that a second call does not shut GDI+ down again.
  fs->main.gdiplusToken = 0;
  // Without a stored digit it is made from the current practice: 3 gives '3'. One character holds
  // practices up to 9.
  char digit[2] = {fs->cabinets.digit ? fs->cabinets.digit : (char)('0' + fs->cabinetCourant), 0};
  WriteProfileSetting("CABINET", "CABINET", digit);
  // Written under the section and key that LoadOptions reads them from, as is the Pano list below.
  WriteIniBits(fs->options.radiosInfos, 16, "Radios", "Infos");
  Dadodor_Termine();
  WriteIniBits(fs->options.panoMask, 5, "BoucheMain", "Pano");
  ResetDrawTables();
  const int fonts[] = {1, 2, 4};
  for (int i : fonts) {
    if (app->hFonts[i]) DeleteObject(app->hFonts[i]);
    app->hFonts[i] = NULL;
  }
  if (app->hBmpInst) FreeLibrary(app->hBmpInst);
  app->hBmpInst = NULL;
  ViderCacheCodeSS();
  UnregisterClassA("FSCH", app->hInst ? app->hInst : GetModuleHandleA(NULL));
  return 1;
}
