/* The images sub-page (template 8207): the patient's X-rays (list 117) and
 * colour images (list 1050) of the imaging module, opened in the workspace
 * or the video window, mailed, opened with another application, and files
 * dropped on a list imported as images. */
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"

#include <shellapi.h>
#include <string.h>

#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/PatientFileIds.h"

namespace {

// Runs a dialog page with two image lists whose contents, drawing and opening come from a table of
// imaging functions. Initialisation replaces both list procedures and keeps the former ones as
// window properties under these names, so that right clicks and dropped files can be handled
// before the list sees them. Opening an item, dropping files, regaining the focus and the refresh
// command all end in Refresh, which refills both lists for the typed date range. The list
// selections are the shared state: opening, mailing and the application menu read them afresh at
// each use. On destruction the former procedures go back and the items' references are released.
const char kRadioProc[] = "RadioListProc";
const char kImageProc[] = "ImageListProc";

// Can be null, and so can its entries: callers test the table and the entry they need before each
// call.
const FicheImagingLink *Link(void) { return GetFicheImagingLink(); }
HWND Radios(HWND page) { return GetDlgItem(page, IDC_SUB_RADIOS); }
HWND Images(HWND page) { return GetDlgItem(page, IDC_SUB_IMAGES); }

// A fresh DC carries the system font, so the list's own font is selected before measuring, and the
// previous one is put back before the DC is released.
int CharWidth(HWND list)
{
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, (HGDIOBJ)SendMessageA(list, WM_GETFONT, 0, 0));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return tm.tmAveCharWidth;
}

// Order matters here: the existing children are shifted before the help line is created, and the
// lists are subclassed only once they have their place and fonts.
void OnInit(HWND page)
{
  Qctrl_RegisterClasses();
  char aide[200] = "";
  LoadResString(IDS_IMAGES_AIDE, aide, sizeof aide);
  RECT client;
  GetClientRect(page, &client);
  /* the line takes the top of the page: the controls move down under it,
   * the lists keeping their bottom */
  const int hauteur = HIWORD(GetDialogBaseUnits()) + 2;
  // The help line does not exist yet, so it is not shifted with the others. SWP_NOZORDER leaves
  // the sibling chain intact while the loop walks it.
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetChildRect(c, page, &r);
    const int liste = c == Radios(page) || c == Images(page);
    SetWindowPos(c, NULL, r.left, r.top + hauteur, r.right - r.left, r.bottom - r.top - (liste ? hauteur : 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  HWND text = CreateWindowExA(0, "statique", aide, WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 1, client.right - 8, hauteur - 2,
                              page, (HMENU)(INT_PTR)IDC_SUB_AIDE, GetModuleHandleA(NULL), NULL);
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  if (text && app->hFonts[2]) SendMessageA(text, WM_SETFONT, (WPARAM)app->hFonts[2], 0);
  // Starting widths only: with an average character of 6 pixels this gives 8 * 6 + 84 = 132. The
  // next WM_SIZE that is not a minimise replaces both.
  SendMessageA(Radios(page), LB_SETCOLUMNWIDTH, 8 * CharWidth(Radios(page)) + 84, 0);
  SendMessageA(Images(page), LB_SETCOLUMNWIDTH, 200, 0);
  InitDlgLayout(page);
  // SetWindowLongPtrA returns the procedure it replaces. ListMessage needs it to pass messages on,
  // and WM_DESTROY to restore it.
  SetPropA(page, kRadioProc, (HANDLE)SetWindowLongPtrA(Radios(page), GWLP_WNDPROC, (LONG_PTR)RadioList_WndProc));
  SetPropA(page, kImageProc, (HANDLE)SetWindowLongPtrA(Images(page), GWLP_WNDPROC, (LONG_PTR)ImageList_WndProc));
  DragAcceptFiles(Radios(page), TRUE);
  DragAcceptFiles(Images(page), TRUE);
  // On this page these two controls are not for input: Refresh writes the effective start and end
  // dates into them.
  EnableWindow(GetDlgItem(page, IDC_SUB_FILTRE), FALSE);
  EnableWindow(GetDlgItem(page, IDC_SUB_PDF), FALSE);
  CheckDlgButton(page, IDC_SUB_TOUS, BST_CHECKED);
}

/* The earlier / later of two dd/mm/yyyy texts ("" counts as none). */
std::string Extreme(const char *a, const char *b, int later)
{
  if (!a[0]) return b;
  if (!b[0]) return a;
  char ka[9], kb[9];
  snprintf(ka, sizeof ka, "%.4s%.2s%.2s", a + 6, a + 3, a);
  snprintf(kb, sizeof kb, "%.4s%.2s%.2s", b + 6, b + 3, b);
  const int cmp = strcmp(ka, kb);
  return (later ? cmp >= 0 : cmp <= 0) ? a : b;
}

// Does nothing while imagesCachee is set, the flag whose address WM_SHOWWINDOW hands to
// SubPageShown.
void Refresh(HWND page)
{
  if (GetFicheDocumentsState()->imagesCachee) return;
  const FicheImagingLink *link = Link();
  if (!link) return;
  HCURSOR old = SetWaitCursor();
  if (link->radioOpenPatient) link->radioOpenPatient();
  char du[16] = "", au[16] = "", du2[16] = "", au2[16] = "";
  GetDlgItemTextA(page, IDC_SUB_DU, du, 11);
  GetDlgItemTextA(page, IDC_SUB_AU, au, 11);
  // Each list gets its own pair of bounds, so that what one fill leaves in its buffers does not
  // affect the other. Extreme then keeps the wider range of the two pairs.
  memcpy(du2, du, sizeof du);
  memcpy(au2, au, sizeof au);
  if (link->fillRadioList) link->fillRadioList(Radios(page), du, au);
  if (link->fillImageList) link->fillImageList(Images(page), du2, au2);
  SetDlgItemTextA(page, IDC_SUB_FILTRE, Extreme(du, du2, 0).c_str());
  SetDlgItemTextA(page, IDC_SUB_PDF, Extreme(au, au2, 1).c_str());
  SetCursor(old);
}

// The focused list decides which one is meant, with the X-rays as default. The first selected item
// is taken, or the caret item when nothing is selected.
void Open(HWND page)
{
  const FicheImagingLink *link = Link();
  HWND list = GetFocus() == Images(page) ? Images(page) : Radios(page);
  const int colour = list == Images(page);
  int sel = -1;
  if (SendMessageA(list, LB_GETSELCOUNT, 0, 0) > 0) SendMessageA(list, LB_GETSELITEMS, 1, (LPARAM)&sel);
  if (sel < 0) sel = (int)SendMessageA(list, LB_GETCARETINDEX, 0, 0);
  if (sel < 0 || !link || !link->openImageItem) return;
  const LPARAM data = SendMessageA(list, LB_GETITEMDATA, sel, 0);
  if (data == LB_ERR) return;
  HCURSOR old = SetWaitCursor();
  link->openImageItem(data, colour);
  SetCursor(old);
  Refresh(page);
}

void ContextMenu(HWND page, HWND list, POINT at)
{
  if (!Vizova_MailAvailable()) return;
  SetFocus(list);
  HMENU menu = BuildImageSendMenu(page);
  if (!menu) return;
  const int chosen = TrackDocumentsMenu(menu, page, at);
  // The label is what identifies the recipient or application afterwards, so it has to be read
  // before the menu is destroyed. A menu closed without a choice gives 0 and leaves the text
  // empty.
  char text[256] = "";
  if (chosen) GetMenuStringA(menu, chosen, text, sizeof text, MF_BYCOMMAND);
  DestroyMenu(menu);
  if (chosen == IDM_MAIL_SANS_DESTINATAIRE) SendSelectedImages(page, "");
  else if (chosen >= IDM_MAIL_PATIENT && chosen <= IDM_MAIL_DERNIER) SendSelectedImages(page, text);
  else if (chosen >= IDM_APPLICATION_PREMIERE && chosen <= IDM_APPLICATION_DERNIERE) OpenImageWithApplication(page, text);
  else if (chosen == IDM_MAIL_ACTUALISER) Refresh(page);
}

void OnCommand(HWND page, int id, int code)
{
  // The filter control only displays a date here, so its notifications are kept away from the
  // shared filter handling.
  if (id != IDC_SUB_FILTRE && SubPageFilterCommand(page, id, code, Refresh, 0)) return;
  switch (id) {
  case IDOK:
    Open(page);
    break;
  case IDM_DOCS_ACTUALISER:
    Refresh(page);
    break;
  case IDC_SUB_RADIOS:
  case IDC_SUB_IMAGES:
    // Posted rather than sent, so the list finishes its own double-click processing before the
    // image opens and Refresh refills it.
    if (code == LBN_DBLCLK) PostMessageA(page, WM_COMMAND, IDOK, 0);
    break;
  default:
    break;
  }
}

/* The shared part of the two lists' procedures. */
LRESULT ListMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const char *prop, UINT noteId)
{
  HWND page = GetParent(hwnd);
  WNDPROC own = (WNDPROC)GetPropA(page, prop);
  if (msg == WM_RBUTTONDOWN) {
    const LRESULT hit = SendMessageA(hwnd, LB_ITEMFROMPOINT, 0, lp);
    // A right click on an unselected item makes it the sole selection, so the menu applies to what
    // was clicked. On an already selected item the multiple selection is kept. A nonzero high word
    // means the point lies outside the list.
    if (HIWORD(hit) == 0 && SendMessageA(hwnd, LB_GETSEL, LOWORD(hit), 0) <= 0) {
      SendMessageA(hwnd, LB_SETSEL, FALSE, -1);
      SendMessageA(hwnd, LB_SETSEL, TRUE, LOWORD(hit));
    }
  } else if (msg == WM_DROPFILES) {
    HDROP drop = (HDROP)wp;
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT n = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    const FicheImagingLink *link = Link();
    for (UINT i = 0; i < n; i++) {
      char path[MAX_PATH] = "";
      if (!DragQueryFileA(drop, i, path, sizeof path)) continue;
      // Both lists import through the same function; only the note's text identifier differs. A
      // missing link counts as a failed import, and the loop goes on with the next file.
      if (link && link->importRadioFile && link->importRadioFile(path)) {
        WriteFicheNote(page, noteId, "\r\n[DOC]", path, "[FIN DOC]");
      } else {
        char format[200] = "", text[600];
        LoadResString(IDS_IMG_IMPORT_IMPOSSIBLE, format, sizeof format);
        snprintf(text, sizeof text, format, path);
        MessageTexte(page, text, MB_OK | MB_ICONEXCLAMATION);
      }
    }
    // Frees the drop handle, so it must follow the last DragQueryFileA. The refresh comes once,
    // after all files.
    DragFinish(drop);
    SendMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    return 0;
  }
  return own ? CallWindowProcA(own, hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

// Fills paths and items in parallel, X-rays first, and returns how many entries are valid. Both
// arrays must hold max elements. Items without a path or whose file is missing leave no gap: three
// selected with one file missing give entries 0 and 1 and a result of 2.
int SelectedImageFiles(HWND page, std::string *paths, LPARAM *items, int max)
{
  const FicheImagingLink *link = Link();
  int n = 0;
  if (!link || !link->itemImagePath) return 0;
  for (HWND list : {Radios(page), Images(page)}) {
    const int count = (int)SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) continue;
    std::vector<int> sel(count);
    SendMessageA(list, LB_GETSELITEMS, count, (LPARAM)sel.data());
    for (int i : sel) {
      const LPARAM data = SendMessageA(list, LB_GETITEMDATA, i, 0);
      char path[MAX_PATH] = "";
      if (data == LB_ERR || !link->itemImagePath(data, path) || !Vizova_FileExists(path)) continue;
      if (n < max) {
        paths[n] = path;
        items[n] = data;
        n++;
      }
    }
  }
  return n;
}

// Adds to the mail menu the applications offered for the selected files, each name once. If one
// file offers A and B and another B and C, the menu gets A, B, C with consecutive identifiers from
// IDM_APPLICATION_PREMIERE, stopping at IDM_APPLICATION_DERNIERE. The caller destroys the menu;
// NULL means there is none.
HMENU BuildImageSendMenu(HWND page)
{
  HMENU menu = NewMailMenu(NULL);
  if (!menu) return NULL;
  std::string paths[256];
  LPARAM items[256];
  const int n = SelectedImageFiles(page, paths, items, 256);
  int next = IDM_APPLICATION_PREMIERE;
  std::vector<std::string> added;
  for (int i = 0; i < n && next <= IDM_APPLICATION_DERNIERE; i++) {
    int count = 0;
    const QxnetApplication *apps = (const QxnetApplication *)GetTalvoManager()->GetApplicationsForFile(paths[i].c_str(), &count);
    for (int a = 0; apps && a < count && next <= IDM_APPLICATION_DERNIERE; a++) {
      const std::string name = apps[a].name ? apps[a].name : "";
      if (name.empty()) continue;
      int known = 0;
      for (const std::string &s : added) known |= s == name;
      if (known) continue;
      added.push_back(name);
      AppendMenuA(menu, MF_STRING, next++, name.c_str());
    }
  }
  return menu;
}

// Opens a single file even with several selected: the first one SelectedImageFiles finds. Returns
// 0 when there is none.
int OpenImageWithApplication(HWND page, const char *application)
{
  std::string paths[1];
  LPARAM items[1];
  if (SelectedImageFiles(page, paths, items, 1) < 1) return 0;
  return GetTalvoManager()->OpenFileWithApplication(application, paths[0].c_str());
}

// A window procedure receives no context of its own, so each list has a thin entry point that
// supplies its property name and note identifier.
LRESULT CALLBACK RadioList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  return ListMessage(hwnd, msg, wp, lp, kRadioProc, IDS_NOTE_RADIO);
}

LRESULT CALLBACK ImageList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  return ListMessage(hwnd, msg, wp, lp, kImageProc, IDS_NOTE_IMAGE);
}

// Cases that break, and messages not listed, go on to FichePageMessage; its result counts only if
// it reports the message as handled.
INT_PTR CALLBACK ImagePage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(page);
    return TRUE;
  case WM_COMMAND:
    OnCommand(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_SETFOCUS:
    PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    return FALSE;
  case WM_SHOWWINDOW:
    SubPageShown(page, wp, &GetFicheDocumentsState()->imagesCachee);
    return FALSE;
  case WM_CONTEXTMENU: {
    HWND list = (HWND)wp;
    if (list != Radios(page) && list != Images(page)) return FALSE;
    // The casts to short keep the sign, since screen coordinates can be negative on a monitor left
    // of or above the primary one: 0xFF9C is -100, not 65436.
    POINT at = {(short)LOWORD(lp), (short)HIWORD(lp)};
    ContextMenu(page, list, at);
    return TRUE;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    const FicheImagingLink *link = Link();
    if (link && di->CtlID == IDC_SUB_RADIOS && link->drawRadioItem) link->drawRadioItem(di);
    else if (link && di->CtlID == IDC_SUB_IMAGES && link->drawImageItem) link->drawImageItem(di);
    return TRUE;
  }
  case WM_SIZE:
    // A minimised page reports width 0, which would collapse the columns. Otherwise a column is a
    // sixth of the page: 900 pixels give 150.
    if (wp != SIZE_MINIMIZED) {
      const int w = LOWORD(lp) / 6;
      SendMessageA(Radios(page), LB_SETCOLUMNWIDTH, w, 0);
      SendMessageA(Images(page), LB_SETCOLUMNWIDTH, w, 0);
    }
    break;
  case WM_DESTROY:
    // The page gets WM_DESTROY before its children are destroyed, so the lists and their items
    // still exist for restoring the procedures and releasing the references.
    if (WNDPROC own = (WNDPROC)GetPropA(page, kRadioProc)) SetWindowLongPtrA(Radios(page), GWLP_WNDPROC, (LONG_PTR)own);
    if (WNDPROC own = (WNDPROC)GetPropA(page, kImageProc)) SetWindowLongPtrA(Images(page), GWLP_WNDPROC, (LONG_PTR)own);
    if (const FicheImagingLink *link = Link())
      if (link->freeRadioRefs) {
        link->freeRadioRefs(Radios(page));
        link->freeRadioRefs(Images(page));
      }
    break;
  default:
    break;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
  return handled ? r : FALSE;
}
