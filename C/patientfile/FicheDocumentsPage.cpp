/* The imported-documents sub-page (template 8206): the list of the
 * patient's document folder, its commands, the document menu and the list's
 * own procedure (right-click menu, dropped files). */
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheDocuments.h"

#include <shellapi.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

// Window property of the page that keeps the list's former procedure from OnInit until WM_DESTROY.
const char kListProc[] = "DocListProc";

HWND Liste(HWND page) { return GetDlgItem(page, IDC_SUB_LISTE); }

std::string Text(UINT id)
{
  char t[128] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

/* The selected document's path when its file exists, else "". */
std::string SelectedExisting(HWND page)
{
  // The path is copied into a string because the returned pointer is the shared buffer, which
  // another selection query would rewrite during a confirmation or a mail menu.
  const char *p = GetSelectedDocumentPath(page, Liste(page));
  return p && p[0] && Vizova_FileExists(p) ? p : "";
}

void Refill(HWND page) { FillDocumentList(Liste(page)); }

// Reads the folder again from the current patient, whereas Refill lists the folder already held in
// the state. Without a patient the folder is emptied too, so that a later Refill cannot list the
// previous patient's documents.
void Refresh(HWND page)
{
  FicheDocumentsState *st = GetFicheDocumentsState();
  // A hidden page does no work. SubPageShown clears the flag and posts the refresh command when
  // the page comes back.
  if (st->documentsCachee) return;
  const int32_t patient = NumPatientCourant();
  if (patient > 0) {
    const char *folder = Vizova_DocumentFolder(&patient);
    lstrcpynA(st->dossierDocuments, folder ? folder : "", sizeof st->dossierDocuments);
    Refill(page);
  } else {
    st->dossierDocuments[0] = 0;
    SendMessageA(Liste(page), LB_RESETCONTENT, 0, 0);
  }
}

// The point is in screen coordinates, ready to place a menu just under the button.
POINT BelowLeft(HWND page, int id)
{
  RECT r;
  GetWindowRect(GetDlgItem(page, id), &r);
  POINT p = {r.left, r.bottom};
  return p;
}

void OnInit(HWND page)
{
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  HWND list = Liste(page);
  const LRESULT h = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  // Rows are made half as high again: 16 pixels become 24. A failed query gives no positive height
  // and leaves the rows alone.
  if (h > 0) SendMessageA(list, LB_SETITEMHEIGHT, 0, h * 3 / 2);
  InitDlgLayout(page);
  // The former procedure goes into a property of the page, where DocumentList_WndProc looks for
  // it. A message that arrives before the property is set falls to DefWindowProcA.
  SetPropA(page, kListProc, (HANDLE)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)DocumentList_WndProc));
  DragAcceptFiles(list, TRUE);
  CheckRadioButton(page, IDC_SUB_FORMAT_DATE, IDC_SUB_FORMAT_NOM, IDC_SUB_FORMAT_DATE);
  CheckDlgButton(page, IDC_SUB_TOUS, BST_CHECKED);
}

void Import(HWND page)
{
  char path[MAX_PATH] = "";
  AskImportDocument(page, path);
  // The dialog leaves the path empty when nothing was chosen, and a typed path may name no file.
  // The list is not touched in either case.
  if (!path[0] || !Vizova_FileExists(path)) return;
  ImportDocumentFile(page, path, NULL);
  Refill(page);
}

void OnCommand(HWND page, int id, int code)
{
  // The date, text and "all" controls are handled first. The last argument makes the "all" box
  // post its refresh, which comes back here as IDM_DOCS_ACTUALISER and so goes through Refresh.
  if (SubPageFilterCommand(page, id, code, Refill, 1)) return;
  switch (id) {
  case IDOK:
    // Enter typed in the start date leaves the focus there, so no EN_KILLFOCUS would apply the new
    // date. The list is refilled instead of a document being opened.
    if (GetFocus() == GetDlgItem(page, IDC_SUB_DU)) Refill(page);
    else OpenDocument(page, GetSelectedDocumentPath(page, Liste(page)));
    break;
  case IDM_DOCS_ACTUALISER:
    Refresh(page);
    break;
  case IDC_SUB_NOUVEAU:
    Import(page);
    break;
  case IDC_SUB_SUPPRIMER: {
    const std::string path = SelectedExisting(page);
    if (!path.empty() && ConfirmDeleteDocument(page, path.c_str())) Refill(page);
    break;
  }
  case IDC_SUB_LISTE:
    // Posted rather than called, so that the list finishes handling the double click before the
    // document opens.
    if (code == LBN_DBLCLK) PostMessageA(page, WM_COMMAND, IDOK, 0);
    break;
  case IDC_SUB_ENVOYER: {
    const std::string path = SelectedExisting(page);
    if (!path.empty()) MailFile(page, path.c_str(), BelowLeft(page, IDC_SUB_ENVOYER));
    break;
  }
  case IDC_SUB_EXPLORER:
    ExploreFolder(GetFicheDocumentsState()->dossierDocuments);
    break;
  case IDC_SUB_FORMAT_DATE:
  case IDC_SUB_FORMAT_NOM:
  case IDC_SUB_PDF:
  case IDC_SUB_WORD:
  case IDC_SUB_AUTRES:
    if (code == BN_CLICKED) Refill(page);
    break;
  default:
    break;
  }
}

}  // namespace

// ids needs room for five entries: open, mail and delete are given every time, while PDF
// conversion and signing depend on the file. For "a.docx" with the Word link installed the result
// is 4, and for "a.pdf" with write at 0 it is also 4, with signing in place of conversion.
int DocumentMenuCommands(const char *path, int wordLink, int write, int *ids)
{
  int n = 0;
  ids[n++] = IDM_DOC_OUVRIR;
  ids[n++] = IDM_DOC_ENVOYER;
  ids[n++] = IDM_DOC_SUPPRIMER;
  const char *dot = path ? strrchr(path, '.') : NULL;
  // A dot followed by a backslash belongs to a folder name: "C:\v1.2\letter" has no extension.
  std::string ext = dot && !strchr(dot, '\\') ? dot : "";
  if (!ext.empty()) CharLowerBuffA(&ext[0], (DWORD)ext.size());
  if (((ext == ".doc" || ext == ".docx") && wordLink) || write) ids[n++] = IDM_DOC_PDF;
  if (ext == ".pdf") ids[n++] = IDM_DOC_SIGNER;
  return n;
}

// Mail, conversion and signing are carried out here. Open and delete are only returned, and the
// list procedure posts them to the page as ordinary commands. A dismissed menu returns 0.
int DocumentContextMenu(HWND page, POINT screen)
{
  const std::string path = GetSelectedDocumentPath(page, Liste(page));
  int ids[5];
  const int n = DocumentMenuCommands(path.c_str(), Vizova_WordLinkInstalled(), IsWriteDocument(path.c_str()), ids);
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  for (int i = 0; i < n; i++) {
    const UINT text = ids[i] == IDM_DOC_OUVRIR      ? IDS_MENU_OUVRIR
                      : ids[i] == IDM_DOC_ENVOYER   ? IDS_MENU_ENVOYER
                      : ids[i] == IDM_DOC_SUPPRIMER ? IDS_MENU_SUPPRIMER
                      : ids[i] == IDM_DOC_PDF       ? IDS_MENU_PDF
                                                    : IDS_MENU_SIGNER;
    AppendMenuA(menu, MF_STRING, ids[i], Text(text).c_str());
  }
  const int chosen = TrackDocumentsMenu(menu, page, screen);
  DestroyMenu(menu);
  // Tested after the menu closes, since the file may have gone while it was open.
  const int exists = !path.empty() && Vizova_FileExists(path.c_str());
  switch (chosen) {
  case IDM_DOC_ENVOYER:
    if (exists) MailFile(page, path.c_str(), screen);
    break;
  case IDM_DOC_PDF:
    if (exists) ConvertToPdf(page, path.c_str());
    break;
  case IDM_DOC_SIGNER:
    if (exists) SignOnTablet(page, path.c_str());
    break;
  default:
    break;
  }
  return chosen;
}

LRESULT CALLBACK DocumentList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  HWND page = GetParent(hwnd);
  WNDPROC own = (WNDPROC)GetPropA(page, kListProc);
  switch (msg) {
  case WM_RBUTTONDOWN: {
    const LRESULT hit = SendMessageA(hwnd, LB_ITEMFROMPOINT, 0, lp);
    // The high word of the answer is 0 when the point lies in the list's client area. The item is
    // then selected first, so that the menu works on the document under the mouse.
    if (HIWORD(hit) == 0) SendMessageA(hwnd, LB_SETCURSEL, LOWORD(hit), 0);
    if (SendMessageA(hwnd, LB_GETCOUNT, 0, 0) > 0 && SendMessageA(hwnd, LB_GETCARETINDEX, 0, 0) >= 0) {
      POINT at;
      GetCursorPos(&at);
      const int chosen = DocumentContextMenu(page, at);
      // Both choices go through the page's command queue and share the code of the Enter key and
      // of the delete button.
      if (chosen == IDM_DOC_OUVRIR) PostMessageA(page, WM_COMMAND, IDOK, 0);
      else if (chosen == IDM_DOC_SUPPRIMER) PostMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
    }
    break;
  }
  case WM_DROPFILES: {
    HDROP drop = (HDROP)wp;
    // Index 0xFFFFFFFF asks for the number of dropped files rather than for a name.
    const UINT n = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    for (UINT i = 0; i < n; i++) {
      char path[MAX_PATH] = "";
      if (DragQueryFileA(drop, i, path, sizeof path)) ImportDocumentFile(page, path, NULL);
    }
    // Releases the memory the shell allocated for the drop, so no name may be queried afterwards.
    // The list is refilled once, after all the imports.
    DragFinish(drop);
    Refill(page);
    return 0;
  }
  default:
    break;
  }
  return own ? CallWindowProcA(own, hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK DocumentPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(page);
    return TRUE;
  case WM_COMMAND:
    OnCommand(page, LOWORD(wp), HIWORD(wp));
    return TRUE;
  // These boxes change either the text of the items or the kinds listed. GetSelectedDocumentPath
  // decodes an item with the current format button, so the refill must follow each click.
  case WM_SHOWWINDOW:
    SubPageShown(page, wp, &GetFicheDocumentsState()->documentsCachee);
    return FALSE;
  case WM_DESTROY:
    // The page receives WM_DESTROY before its children do, so the list still exists and can get
    // its former procedure back. The message then goes on to the common page handling.
    if (WNDPROC own = (WNDPROC)GetPropA(page, kListProc)) SetWindowLongPtrA(Liste(page), GWLP_WNDPROC, (LONG_PTR)own);
    break;
  default:
    break;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
  // The common handler's result counts only when it reports the message as handled. Otherwise
  // FALSE lets the dialog manager do its default work.
  return handled ? r : FALSE;
}
