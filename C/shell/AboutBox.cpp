/* The about box. */
#include "C/shell/AboutBox.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "C/shell/BuildDate.h"
#include "C/shell/Cabinets.h"
#include "C/shell/MainInit.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/MainIds.h"

namespace {

// Fills, paints and prints a modal dialog of program facts, and switches a group of menu commands.
// OpenAboutBox runs the dialog and AboutDlgProc routes its messages. InitAboutBox must come first:
// it writes the controls that PrintAboutBox later reads back as its source, and it has the build
// date text made that PaintAboutBox draws. The maintenance flag lives in the frame state, so it
// outlasts the dialog and sets the check box at the next opening.
AboutPrintDlgFn g_printDlg;

const UINT kMaintenance[] = {IDM_REINDEXER,     IDM_DROITS_OPTIONS, IDM_RDV_HORS_AGENDA,
                             IDM_LIENS_PAYEURS, IDM_SERVEUR_ONSITE, IDM_TRAITEMENTS_RSP};

const char kRelease[] = "Juillet 2021*";

// The buffer starts empty, so a missing control gives an empty string; a longer text is cut at 511
// characters.
std::string Texte(HWND dlg, int item)
{
  char t[512] = "";
  GetDlgItemTextA(dlg, item, t, sizeof t);
  return t;
}

/* The practice names: practice n into out (33 bytes), trimmed. */
void NomCabinet(int n, char out[CONSTW_NAME_ENTRY])
{
  ConstWRecord r;
  // Emptied before the read, so a practice that cannot be read gives an empty name and the callers
  // need no test of their own.
  out[0] = 0;
  if (!ReadConstWInto(n, &r)) return;
  ConstW_NameEntry(&r, out);
  Qctrl_Trim(out);
}

}  // namespace

int MaintenanceMenusEnabled(void) { return GetFrameState()->main.menuEnable; }

void SetMaintenanceMenus(HMENU menu, int enabled)
{
  // Stored before the menu test: with a null menu the flag still changes and
  // MaintenanceMenusEnabled answers the new state.
  GetFrameState()->main.menuEnable = enabled ? 1 : 0;
  if (!menu) return;
  for (UINT id : kMaintenance)
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

std::string AboutHeaderLine(const char *version)
{
  // The prefix takes 16 of the 30 characters, which leaves 14 for the version; the rest is cut. A
  // null version leaves the prefix alone.
  std::string s = std::string("Talvo version : ") + (version ? version : "");
  return s.substr(0, 30);
}

std::string AboutTitle(const char *title, const char *cardVersion, const char *billingAnswer)
{
  // The first five characters of the answer are dropped: "ABCDE62" gives "62". An answer that is
  // null or has five characters or fewer gives an empty base, so the pointer does not pass the end
  // of the text.
  const char *base = billingAnswer && strlen(billingAnswer) > 5 ? billingAnswer + 5 : "";
  char t[512];
  snprintf(t, sizeof t, "%s   %s   - Base CCAM : %s", title ? title : "", cardVersion ? cardVersion : "", base);
  return t;
}

std::string AboutConnectorNotice(void)
{
  return std::string("DmpConnect est édité par la société icanopée, et homologué en mode EAI pour les profils et "
                     "modes d'accès suivants :\n") +
         "\n" + "En date du 14 avril 2014 :\n" +
         "- Authentification directe par CPS/CPE, pour les profils Accès sécurisé, Création, Alimentation et "
         "Consultation\n" +
         "- Authentification indirecte pour les établissements de santé, pour les profils Accès sécurisé, "
         "Création, Alimentation et Consultation\n" +
         "\n" + "En date du 2 décembre 2016 :\n" +
         "- Recherche de DMP sans INS, en authentification directe et indirecte.\n";
}

/* An edit shows "\n" as line breaks only as "\r\n". */
static std::string LignesEdit(const std::string &s)
{
  // "a\nb" (3 characters) becomes "a\r\nb" (4 characters).
  std::string o;
  for (char c : s) {
    if (c == '\n') o += '\r';
    o += c;
  }
  return o;
}

void InitAboutBox(HWND dlg)
{
  // The text found in the control is itself the printf format that receives the version, so it has
  // to be read before the control is overwritten below.
  std::string format = Texte(dlg, IDC_APROPOS_VERSION);
  Qctrl_Trim(&format[0]);
  // Qctrl_Trim works on the characters and cannot change the string's length; assigning from
  // c_str() ends the string at its first zero byte.
  format = format.c_str();
  char t[256];
  snprintf(t, sizeof t, format.c_str(), kProgramVersion);
  SetDlgItemTextA(dlg, IDC_APROPOS_VERSION, t);
  // Appends to the text set just above, so it has to follow it. It also keeps the date that
  // PaintAboutBox draws.
  FormatBuildDate(dlg, IDC_APROPOS_VERSION);

  const struct {
    int item, freeItem;
    const char *folder;
  } kDossiers[] = {{IDC_APROPOS_DONNEES, IDC_APROPOS_LIBRE_DONNEES, Vizova_DataDir()},
                   {IDC_APROPOS_RADIOS, IDC_APROPOS_LIBRE_RADIOS, Vizova_XRayRoot()},
                   {IDC_APROPOS_IMAGES, IDC_APROPOS_LIBRE_IMAGES, Vizova_ImageRoot()}};
  SetDlgItemTextA(dlg, IDC_APROPOS_PROGRAMME, Vizova_ProgramDir() ? Vizova_ProgramDir() : "");
  for (const auto &d : kDossiers) {
    SetDlgItemTextA(dlg, d.item, d.folder ? d.folder : "");
    uint64_t libre = 0;
    // The size is written only when the folder is known and its free space could be read;
    // otherwise the control keeps the text it had.
    if (d.folder && GetDiskFreeBytes(d.folder, &libre)) SetByteSizeText(dlg, d.freeItem, libre);
  }
  const int n = GetFrameState()->cabinets.nbCabinets;
  for (int i = 1; i <= n && i <= CONSTW_MAX_CABINETS; i++) {
    char nom[CONSTW_NAME_ENTRY];
    NomCabinet(i, nom);
    // Practices count from 1 and their controls have consecutive ids: practice 3 goes to
    // IDC_APROPOS_CABINET1 + 2. The loop limit keeps the id within CONSTW_MAX_CABINETS controls.
    SetDlgItemTextA(dlg, IDC_APROPOS_CABINET1 + i - 1, nom);
  }
  // The window's present title becomes the first part of the new one, so it is read before it is
  // replaced.
  char titre[256] = "";
  GetWindowTextA(dlg, titre, sizeof titre);
  SetWindowTextA(dlg, AboutTitle(titre, GetTalvoVoxaVersion(), Qxbtt_VersionBase()).c_str());
  CheckDlgButton(dlg, IDC_APROPOS_MAINTENANCE, MaintenanceMenusEnabled() ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dlg, IDC_APROPOS_SERVEURS, LignesEdit(GetServersRegisterContent()).c_str());
  SetDlgItemTextA(dlg, IDC_APROPOS_CONNECTEUR, LignesEdit(AboutConnectorNotice()).c_str());
}

void PaintAboutBox(HWND dlg)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  RECT r;
  GetClientRect(dlg, &r);
  // Both lines are centred in what these margins leave: a client area 400 wide gives 63 to 395, so
  // the centre is at 229 and not at 200.
  r.left += 63;
  r.right -= 5;
  r.top += 13;
  // Both fonts are owned by scoped objects that delete them when the function ends, after the old
  // font is back in the DC.
  ScopedGdiObject gras(CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv"));
  ScopedGdiObject leger(CreateFontA(-14, 0, 0, 0, FW_LIGHT, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv"));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  const std::string entete = AboutHeaderLine(kProgramVersion);
  RECT l1 = {r.left, r.top, r.right, r.top + 14};
  HGDIOBJ ancienne = SelectObject(dc, gras.Get());
  DrawTextA(dc, entete.c_str(), -1, &l1, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  std::string date = std::string(" ") + kRelease + " - " + GetBuildDateText();
  RECT l2 = {r.left, r.top + 40, r.right, r.top + 54};
  SelectObject(dc, leger.Get());
  DrawTextA(dc, date.c_str(), -1, &l2, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  // GDI objects must not be deleted while selected, so the old font returns before the scoped
  // fonts go.
  SelectObject(dc, ancienne);
  EndPaint(dlg, &ps);
}

int PrintAboutBox(HWND dlg)
{
  PRINTDLGA pd;
  memset(&pd, 0, sizeof pd);
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = dlg;
  // Asks the dialog for a ready printer DC and disables the page range and selection choices, as a
  // single page is printed.
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  const BOOL ok = g_printDlg ? g_printDlg(&pd) : PrintDlgA(&pd);
  HDC dc = pd.hDC;
  // The dialog can succeed without giving a DC. One is then created from the driver and device
  // names, which DEVNAMES stores as offsets from its own start; the memory stays locked until
  // CreateDCA has read it.
  if (ok && !dc && pd.hDevNames) {
    DEVNAMES *dn = (DEVNAMES *)GlobalLock(pd.hDevNames);
    DEVMODEA *dm = pd.hDevMode ? (DEVMODEA *)GlobalLock(pd.hDevMode) : NULL;
    if (dn) dc = CreateDCA((const char *)dn + dn->wDriverOffset, (const char *)dn + dn->wDeviceOffset, NULL, dm);
    if (dm) GlobalUnlock(pd.hDevMode);
    if (dn) GlobalUnlock(pd.hDevNames);
  }
  // The two memory blocks belong to the caller of the print dialog, so they are freed here, before
  // the paths for success and failure part.
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (!ok || !dc) {
    if (dc) DeleteDC(dc);
    return 0;
  }
  DOCINFOA di;
  memset(&di, 0, sizeof di);
  di.cbSize = sizeof di;
  di.lpszDocName = "A propos de Talvo";
  int imprime = 0;
  if (StartDocA(dc, &di) > 0) {
    StartPage(dc);
    // The height of 14 points in printer pixels: at 600 dpi, 14 * 600 / 72 = 116. It serves as
    // font height and as line step, so the layout follows the resolution.
    const int h = 14 * GetDeviceCaps(dc, LOGPIXELSY) / 72;
    ScopedGdiObject police(CreateFontA(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial"));
    HGDIOBJ ancienne = SelectObject(dc, police.Get());
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    int y = 75;
    // Moves down `avant` line steps before writing: 0 stays on the line, 2 leaves a blank one.
    // With h = 116 the first three lines are at 75, 307 and 423.
    auto ligne = [&](int avant, const std::string &t) {
      y += avant * h;
      TextOutA(dc, 50, y, t.c_str(), (int)t.size());
    };
    // The value comes from the dialog's control, so the page shows what the box shows.
    auto champ = [&](int avant, const char *format, int item) {
      char t[600];
      snprintf(t, sizeof t, format, Texte(dlg, item).c_str());
      ligne(avant, t);
    };
    ligne(0, Texte(dlg, IDC_APROPOS_VERSION));
    champ(2, "Emplacement des fichiers : %s", IDC_APROPOS_DONNEES);
    champ(1, "Emplacement du programme : %s", IDC_APROPOS_PROGRAMME);
    champ(1, "Emplacement des radios : %s", IDC_APROPOS_RADIOS);
    champ(1, "Emplacement des images couleur : %s", IDC_APROPOS_IMAGES);
    champ(2, "Espace disponible pour les fichiers : %s", IDC_APROPOS_LIBRE_DONNEES);
    champ(1, "Espace disponible pour les radios : %s", IDC_APROPOS_LIBRE_RADIOS);
    champ(1, "Espace disponible pour les images couleurs : %s", IDC_APROPOS_LIBRE_IMAGES);
    ligne(2, "Cabinets de Talvo :");
    const int n = Vizova_PracticeCount();
    for (int i = 1; i <= n && i <= CONSTW_MAX_CABINETS; i++) {
      char nom[CONSTW_NAME_ENTRY], t[64];
      NomCabinet(i, nom);
      snprintf(t, sizeof t, "Cabinet %d : %s", i, nom);
      ligne(1, t);
    }
    // The font belongs to this block and is deleted at its end, so it must leave the DC first; the
    // DC itself is deleted after that.
    SelectObject(dc, ancienne);
    EndPage(dc);
    EndDoc(dc);
    imprime = 1;
  } else {
    LOG(WARNING) << "PrintAboutBox : the print job did not start, error " << GetLastError();
  }
  DeleteDC(dc);
  return imprime;
}

INT_PTR CALLBACK AboutDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    InitAboutBox(dlg);
    PostMessageA(dlg, WM_PAINT, 0, 0);
    return TRUE;
  case WM_PAINT:
    PaintAboutBox(dlg);
    return TRUE;
  case WM_ERASEBKGND:
    // For this message wParam carries the DC to erase with; TRUE tells Windows that the background
    // is done.
    PaintDialogBackground(dlg, (HDC)wp, 18);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    case IDC_APROPOS_IMPRIMER: PrintAboutBox(dlg); return TRUE;
    case IDC_APROPOS_MAINTENANCE:
      // The items belong to the main window's menu, not to the dialog, and change at once, while
      // the box is still open.
      SetMaintenanceMenus(GetMenu(GetAppHandles()->hMainWnd),
                          IsDlgButtonChecked(dlg, IDC_APROPOS_MAINTENANCE) == BST_CHECKED);
      return TRUE;
    }
    // Commands not handled above leave the switch here and reach CommonDialogProc like the other
    // messages.
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int OpenAboutBox(void)
{
  ModalAxDialog(NULL, IDD_APROPOS, GetAppHandles()->hMainWnd, AboutDlgProc, 0);
  return 1;
}

// Null brings PrintDlgA back, since PrintAboutBox tests the pointer at each print.
void SetAboutPrintDlgFn(AboutPrintDlgFn fn) { g_printDlg = fn; }
