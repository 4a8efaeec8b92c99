/* The documents page of the patient form (template 8204): it hosts the
 * imported documents (8206), scanned sheets (8205), photo (206) and images
 * (8207) sub-pages, each kept as its property of its button's number, and
 * switches them as the form switches its pages. */
#include "C/patientfile/FichePages.h"

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

const int kSousPages[] = {IDC_DOCS_DOCUMENTS, IDC_DOCS_SCANS, IDC_DOCS_PHOTO, IDC_DOCS_IMAGES};

void OnInit(HWND page)
{
  RegisterViewScanClass();
  AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(page, app->hFonts[2], app->hFonts[1]);
  struct {
    int templ;
    DLGPROC proc;
    int prop;
  } const rows[] = {
      {IDD_SOUS_PAGE_DOCUMENTS, DocumentPage_DlgProc, IDC_DOCS_DOCUMENTS},
      {IDD_SOUS_PAGE_SCANS, ScanPage_DlgProc, IDC_DOCS_SCANS},
      {IDD_SOUS_PAGE_PHOTO, PhotosPageDlgProc, IDC_DOCS_PHOTO},
      {IDD_SOUS_PAGE_IMAGES, ImagePage_DlgProc, IDC_DOCS_IMAGES},
  };
  for (const auto &r : rows) Qctrl_CreatePage(ResInstance(), page, r.templ, r.proc, r.prop);
  InitDlgLayout(page);
  HWND first = FichePage(page, IDC_DOCS_DOCUMENTS);
  if (first) ShowWindow(first, SW_SHOW);
  CheckRadioButton(page, IDC_DOCS_DOCUMENTS, IDC_DOCS_IMAGES, IDC_DOCS_DOCUMENTS);
}

}  // namespace

INT_PTR CALLBACK PageDocuments_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(page);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_DOCS_DOCUMENTS:
    case IDC_DOCS_SCANS:
    case IDC_DOCS_PHOTO:
    case IDC_DOCS_IMAGES:
      if (HIWORD(wp) == BN_CLICKED) SwitchPage(page, kSousPages, 4, LOWORD(wp));
      return TRUE;
    case IDOK:
      PostNextDlgCtl(page, 0);
      return TRUE;
    default:
      return FALSE;
    }
  case WM_PAINT: {
    /* Nothing of its own to draw: the paint only validates (the background
     * is erased on the way). */
    PAINTSTRUCT ps;
    BeginPaint(page, &ps);
    EndPaint(page, &ps);
    return TRUE;
  }
  default: {
    int handled = 0;
    INT_PTR r = FichePageMessage(page, msg, wp, lp, 7, 0, &handled);
    return handled ? r : FALSE;
  }
  }
}

void RefreshDocumentsPage(void)
{
  HWND documents = FichePage(GetAppHandles()->hPanes[APP_PANE_FICHE], IDC_FICHE_PAGE_DOCUMENTS);
  HWND images = FichePage(documents, IDC_DOCS_IMAGES);
  GetFicheDocumentsState()->imagesCachee = 0;
  if (images) SendMessageA(images, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
}
