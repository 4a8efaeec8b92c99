/* The scanned-sheets sub-page (template 8205): the list of the patient's
 * sheets, the viewer, and the commands that scan, delete, print, mail and
 * open them. */
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXSCAN32/QXSCAN32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

// Runs the sub-page by turning its commands into work on two child windows: a combo box whose
// items carry file paths, and a viewer that owns the image shown. Refresh empties the viewer, sets
// the patient's folder, refills the list and posts IDM_SUB_CHARGER, on which Load reads the
// selected sheet. Scan, Delete, Print, Mail and Open start from the current selection or the
// current image. The page itself keeps the name of the loaded sheet in a global memory block, its
// property 2, which LoadSelectedScan also replaces.
HWND Viewer(HWND page) { return GetDlgItem(page, IDC_SUB_VISIONNEUSE); }
HWND Liste(HWND page) { return GetDlgItem(page, IDC_SUB_LISTE); }

std::string Caption(void)
{
  char text[64] = "";
  LoadResString(IDS_SCAN_FICHES_SOIN, text, sizeof text);
  return text;
}

void FreeName(HWND page)
{
  HGLOBAL old = (HGLOBAL)RemovePropA(page, MAKEINTATOM(2));
  if (old) GlobalFree(old);
}

void SetName(HWND page, const char *name)
{
  // The old block is freed first, because SetPropA would overwrite the handle and leak it. The
  // size of 256 matches the name buffers used by Scan and GetSelectedScanName.
  FreeName(page);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
  if (!block) return;
  if (char *p = (char *)GlobalLock(block)) {
    lstrcpynA(p, name, 256);
    GlobalUnlock(block);
  }
  SetPropA(page, MAKEINTATOM(2), block);
}

void Redraw(HWND page)
{
  // The ranges depend on the image size, the client size and the fit box, so they are recomputed
  // before the repaint that uses them.
  SetScanScrollRanges(Viewer(page));
  InvalidateRect(Viewer(page), NULL, TRUE);
}

/* The viewer in place of placeholder 200, on its rectangle. */
void CreateViewer(HWND page)
{
  HWND placeholder = GetDlgItem(page, IDC_SUB_VISIONNEUSE);
  RECT r = {0, 0, 100, 100};
  if (placeholder) {
    // The rectangle has to be read before the placeholder is destroyed. The new window takes over
    // the same id, so Viewer() finds it from then on.
    GetChildRect(placeholder, page, &r);
    DestroyWindow(placeholder);
  }
  RegisterViewScanClass();
  CreateWindowExA(WS_EX_CLIENTEDGE, "qxViewScan", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP,
                  r.left, r.top, r.right - r.left, r.bottom - r.top, page, (HMENU)(INT_PTR)IDC_SUB_VISIONNEUSE,
                  GetModuleHandleA(NULL), NULL);
}

void OnInit(HWND page)
{
  CreateViewer(page);
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  const LRESULT h = SendMessageA(Liste(page), CB_GETITEMHEIGHT, 0, 0);
  // Makes the rows of the dropped list half as high again: 16 pixels become 24. Index 0 addresses
  // the list rows, not the selection field.
  if (h > 0) SendMessageA(Liste(page), CB_SETITEMHEIGHT, 0, h * 3 / 2);
  InitDlgLayout(page);
  CheckRadioButton(page, IDC_SUB_FORMAT_DATE, IDC_SUB_FORMAT_NOM, IDC_SUB_FORMAT_DATE);
  CheckDlgButton(page, IDC_SUB_TOUS, BST_CHECKED);
}

void Refresh(HWND page)
{
  // Nothing is read while this flag is set; it is the one handed to SubPageShown on WM_SHOWWINDOW.
  if (GetFicheDocumentsState()->scanCachee) return;
  FreeName(page);
  SetViewScanImage(Viewer(page), NULL);
  Redraw(page);
  // Must come before FillScanSheetList, which lists the folder that this call stores in the shared
  // state.
  InitScanFolder(NumPatientCourant());
  HWND combo = Liste(page);
  const int n = FillScanSheetList(combo);
  if (n == 1) {
    CheckDlgButton(page, IDC_SUB_AJUSTER, BST_CHECKED);
  } else if (n > 1) {
    const LRESULT at = SendMessageA(combo, CB_FINDSTRING, (WPARAM)-1, (LPARAM)"");
    if (at >= 0) SendMessageA(combo, CB_SETCURSEL, at, 0);
    CheckDlgButton(page, IDC_SUB_AJUSTER, BST_CHECKED);
  } else {
    FreeScanItems(combo);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  }
  // Posted rather than called, so the sheet is loaded after this command has returned. With an
  // empty list LoadSelectedScan finds no selection and the viewer stays empty.
  PostMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
}

void Load(HWND page)
{
  HCURSOR old = SetWaitCursor();
  HGLOBAL image = LoadSelectedScan(page, Liste(page));
  if (image) {
    HWND v = Viewer(page);
    // The viewer owns the image from here on and frees the one it had. The positions are reset
    // before Redraw, which would otherwise apply the scroll offsets of the former sheet.
    SetViewScanImage(v, image);
    ResetViewScanPositions(v);
    Redraw(page);
  }
  SetCursor(old);
}

/* The item of the list whose file is `path`; -1 when none. */
int FindPath(HWND combo, const std::string &path)
{
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    // Paths are compared, not item texts, because two sheets of different folders may show the
    // same text. An item whose path could not be copied has a null pointer and is passed over.
    const char *p = (const char *)SendMessageA(combo, CB_GETITEMDATA, i, 0);
    if (p && p != (const char *)CB_ERR && lstrcmpiA(p, path.c_str()) == 0) return i;
  }
  return -1;
}

void Scan(HWND page)
{
  HGLOBAL image = TwainAcquire(page, Caption().c_str());
  if (!image) return;
  char nom[256] = "";
  if (!SaveScannedSheet(page, Liste(page), image, nom)) {
    // Without a saved file the image still belongs to this function; after a successful save it
    // goes to the viewer and must not be freed here.
    GlobalFree(image);
    return;
  }
  SetViewScanImage(Viewer(page), image);
  ResetViewScanPositions(Viewer(page));
  SetName(page, nom);
  HWND combo = Liste(page);
  FillScanSheetList(combo);
  // The refill selects the last item, so the new sheet is looked up by its path. It is missing
  // from the list when the date bounds or the text filter exclude it; the selection is then left
  // as it is.
  const int at = FindPath(combo, std::string(GetFicheDocumentsState()->dossierScan) + nom + ".tif");
  if (at >= 0) SendMessageA(combo, CB_SETCURSEL, at, 0);
  Redraw(page);
}

/* Only a sheet of the scan folder is deleted: the dated folders of the
 * second tree belong to another program. */
int InScanFolder(const std::string &path)
{
  const char *dossier = GetFicheDocumentsState()->dossierScan;
  const size_t n = strlen(dossier);
  // The path must begin with the folder, ignoring case, and have no further "\" after it. For the
  // folder "D:\fscan\12\", "D:\fscan\12\a.tif" passes and "D:\fscan\12\x\a.tif" does not. An empty
  // folder accepts nothing.
  return n && path.size() > n && _strnicmp(path.c_str(), dossier, n) == 0 && path.find('\\', n) == std::string::npos;
}

void Delete(HWND page)
{
  char nom[256];
  if (!GetSelectedScanName(page, Liste(page), nom)) return;
  const std::string path = SelectedScanPath(Liste(page));
  if (path.empty() || !Vizova_FileExists(path.c_str())) return;
  if (!InScanFolder(path)) {
    MessageTexteId(page, IDS_SCAN_HORS_DOSSIER, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!ConfirmDeleteScan(page, nom, path.c_str())) return;
  HWND v = Viewer(page);
  // The image is taken off the viewer and offered to the clipboard, so the deleted sheet can still
  // be pasted. Once SetClipboardData succeeds the system owns the memory; it is freed here only
  // when that did not happen.
  HGLOBAL image = (HGLOBAL)RemovePropA(v, MAKEINTATOM(1));
  if (image) {
    int given = 0;
    if (OpenClipboard(page)) {
      EmptyClipboard();
      given = SetClipboardData(CF_DIB, image) != NULL;
      CloseClipboard();
    }
    if (!given) GlobalFree(image);
  }
  FreeName(page);
  Redraw(page);
  FillScanSheetList(Liste(page));
}

void Print(HWND page)
{
  const FicheImagingLink *link = GetFicheImagingLink();
  HGLOBAL image = GetViewScanImage(Viewer(page));
  if (!image || !link || !link->showScanPrintSetup || !link->printScan) return;
  HGLOBAL copy = Dib1To8Bits(image);
  // Dib1To8Bits gives NULL for an image that is not 1-bit, and the viewer's own image is then
  // printed. Only the copy is freed at the end, as the other still belongs to the viewer.
  HGLOBAL printed = copy ? copy : image;
  RECT rect = {0, 0, 0, 0};
  if (const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(printed)) {
    rect.right = h->biWidth;
    rect.bottom = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    GlobalUnlock(printed);
  }
  if (link->showScanPrintSetup(page, &rect) > 0) link->printScan(printed, &rect);
  if (copy) GlobalFree(copy);
}

void Mail(HWND page)
{
  const std::string path = SelectedScanPath(Liste(page));
  if (path.empty() || !Vizova_FileExists(path.c_str()) || !Vizova_MailAvailable()) return;
  RECT r;
  GetWindowRect(GetDlgItem(page, IDC_SUB_ENVOYER), &r);
  POINT at = {r.left, r.bottom};
  MailFile(page, path.c_str(), at);
}

void Open(HWND page)
{
  char nom[256];
  if (!GetSelectedScanName(page, Liste(page), nom)) return;
  AppHandlesT *app = GetAppHandles();
  const char *data = Vizova_DataDir();
  const int32_t patient = NumPatientCourant();
  const int style = Qctrl_DisplayStyle();
  const int nouveauLook = style == 0 || style == 1;
  // A reference into the shared handles, so a newly created window is remembered and used again by
  // the next call. IsWindow catches a handle whose window has been closed since.
  HWND &scan = app->hPanes[APP_PANE_SCAN1];
  if (!scan || !IsWindow(scan))
    scan = Qxscan_CreateViewer(app->hMainWnd, data, patient, nouveauLook ? QXSCAN_FLAG_STYLE : 0);
  const std::string sheet = std::string(nom) + " -";
  Qxscan_ShowSheet(app->hMainWnd, data, patient, sheet.c_str(), nouveauLook ? 0 : 1, scan);
  if (scan) {
    ShowWindow(scan, SW_SHOW);
    SetFocus(scan);
  }
}

void OnCommand(HWND page, int id, int code)
{
  if (SubPageFilterCommand(page, id, code, Refresh, 0)) return;
  switch (id) {
  case IDOK:
    SetFocus(Viewer(page));
    PostMessageA(page, WM_COMMAND, IDC_SUB_OUVRIR, 0);
    break;
  case IDM_DOCS_ACTUALISER:
    Refresh(page);
    break;
  case IDC_SUB_NOUVEAU:
    Scan(page);
    break;
  case IDC_SUB_SUPPRIMER:
    Delete(page);
    break;
  case IDC_SUB_SOURCE:
    TwainSelectSource(page, Caption().c_str());
    SetFocus(Viewer(page));
    break;
  case IDC_SUB_AJUSTER:
    Redraw(page);
    break;
  case IDC_SUB_LISTE:
    // The sheet is loaded when the list closes, not at each step of the selection through it.
    if (code == CBN_CLOSEUP) PostMessageA(page, WM_COMMAND, IDM_SUB_CHARGER, 0);
    break;
  case IDC_SUB_IMPRIMER:
    Print(page);
    break;
  case IDC_SUB_ENVOYER:
    Mail(page);
    break;
  case IDC_SUB_EXPLORER:
    ExploreFolder(GetFicheDocumentsState()->dossierScan);
    break;
  case IDC_SUB_FORMAT_DATE:
  case IDC_SUB_FORMAT_NOM:
    // The list must be refilled at once: GetSelectedScanName cuts the name out of the item text
    // according to these buttons, so the texts have to be in the format they show.
    if (code == BN_CLICKED) Refresh(page);
    break;
  case IDM_SUB_CHARGER:
    Load(page);
    break;
  case IDC_SUB_OUVRIR:
    Open(page);
    break;
  default:
    break;
  }
}

}  // namespace

INT_PTR CALLBACK ScanPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(page);
    return TRUE;
  case WM_COMMAND:
    OnCommand(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_SHOWWINDOW:
    SubPageShown(page, wp, &GetFicheDocumentsState()->scanCachee);
    return FALSE;
  case WM_QUERYNEWPALETTE:
  case WM_PALETTECHANGED: {
    const FicheImagingLink *link = GetFicheImagingLink();
    return link && link->realizePalette ? link->realizePalette(page, wp, msg) : FALSE;
  }
  case WM_DESTROY:
    // The parent gets WM_DESTROY before its children are destroyed, so the combo still exists and
    // its path strings can be freed. The viewer frees its image in its own WM_DESTROY.
    FreeScanItems(Liste(page));
    FreeName(page);
    break;
  default:
    break;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
  return handled ? r : FALSE;
}
