/* The documents' sub-pages: their shared paths and hidden flags, and the
 * links to the imaging module and the .NET component. */
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"

#include <string.h>

#include "C/frame/ResStrings.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/PatientFileIds.h"

namespace {
// The single state shared by the documents' sub-pages: a path or folder written by one is what the
// others read.
FicheDocumentsState g_state;
const FicheImagingLink *g_imaging;
SignatureTabletteFn g_signature;
DocumentsMenuFn g_menu;
}  // namespace

// TPM_RETURNCMD makes the call wait and return the chosen command, 0 when the menu is dismissed,
// and TPM_NONOTIFY keeps the owner from receiving a notification as well. A function set by
// SetDocumentsMenuForTest answers in place of the real menu.
int TrackDocumentsMenu(HMENU menu, HWND owner, POINT at)
{
  if (!menu) return 0;
  if (g_menu) return g_menu(menu, owner, at);
  return (int)TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0,
                             owner, NULL);
}
void SetDocumentsMenuForTest(DocumentsMenuFn fn) { g_menu = fn; }

// The reload is posted only on the change from hidden to shown. Showing a page whose flag is
// already 0 does nothing. The flag is cleared before the post, since the page's refresh returns at
// once while it is set.
void SubPageShown(HWND page, WPARAM shown, int *cachee)
{
  if (!shown) {
    *cachee = 1;
  } else if (*cachee) {
    *cachee = 0;
    PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
  }
}

// Returns 1 when the control belongs to the filters, even if this notification calls for nothing,
// and 0 to let the page go on with its own commands.
int SubPageFilterCommand(HWND page, int id, int code, void (*refresh)(HWND page), int post)
{
  static const char kVidage[] = "SousPageVidage";   /* the page empties its own fields */
  switch (id) {
  case IDC_SUB_DU:
  case IDC_SUB_AU:
  case IDC_SUB_FILTRE:
    // The text filters at each change, the dates only once their field is left, so that a
    // half-typed date is not applied.
    if (code == (id == IDC_SUB_FILTRE ? EN_CHANGE : EN_KILLFOCUS) && !GetPropA(page, kVidage)) {
      CheckDlgButton(page, IDC_SUB_TOUS, BST_UNCHECKED);
      refresh(page);
    }
    return 1;
  case IDC_SUB_TOUS:
    if (code != BN_CLICKED) return 1;
    if (IsDlgButtonChecked(page, IDC_SUB_TOUS) == BST_CHECKED) {
      // Emptying a field sends its change notification at once. The property marks those as the
      // page's own; without it they would untick the box just ticked and refresh the list along
      // the way.
      SetPropA(page, kVidage, (HANDLE)1);
      for (int item : {IDC_SUB_DU, IDC_SUB_AU, IDC_SUB_FILTRE})
        if (IsWindowEnabled(GetDlgItem(page, item))) SetDlgItemTextA(page, item, "");
      RemovePropA(page, kVidage);
      if (post) PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
      else refresh(page);
    } else {
      SetFocus(GetDlgItem(page, IDC_SUB_DU));
    }
    return 1;
  default:
    return 0;
  }
}

// The caller owns the menu and must destroy it. recipients becomes nonzero when the patient has an
// address or correspondents were added, and stays 0 on failure or when only the entry without
// recipient exists.
HMENU NewMailMenu(int *recipients)
{
  if (recipients) *recipients = 0;
  HMENU menu = CreatePopupMenu();
  if (!menu) return NULL;
  char text[256] = "";
  LoadResString(IDS_MENU_MAIL, text, sizeof text);
  AppendMenuA(menu, MF_STRING, IDM_MAIL_SANS_DESTINATAIRE, text);
  char email[DEDOD_EMAIL_SIZE] = "";
  Dedod_EmailPatient(NumPatientCourant(), email);
  if (email[0]) AppendMenuA(menu, MF_STRING, IDM_MAIL_PATIENT, email);
  const int correspondants = AppendMenuCorrespondants(menu);
  if (recipients) *recipients = email[0] || correspondants;
  return menu;
}

FicheDocumentsState *GetFicheDocumentsState(void) { return &g_state; }
void ResetFicheDocumentsState(void) { memset(&g_state, 0, sizeof g_state); }

void SetFicheImagingLink(const FicheImagingLink *link) { g_imaging = link; }
const FicheImagingLink *GetFicheImagingLink(void) { return g_imaging; }
void SetSignatureTabletteFn(SignatureTabletteFn fn) { g_signature = fn; }
SignatureTabletteFn GetSignatureTabletteFn(void) { return g_signature; }
