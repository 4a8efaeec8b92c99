/* Temporary bodies of the patient file window's services and of the pages'
 * own functions that later work builds. */
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/ImpressionFiche.h"

#include "C/frame/Pending.h"


LRESULT CALLBACK AgendaJour_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_CREATE) TALVO_PENDING("AgendaJour_WndProc");
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK SchemaPopup_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_CREATE) TALVO_PENDING("SchemaPopup_WndProc");
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void CreateAgendaJourWindow(void) { TALVO_PENDING("CreateAgendaJourWindow"); }
void DestroyAgendaJourWindow(void) { TALVO_PENDING("DestroyAgendaJourWindow"); }
void ShowCartesLuesWindow(int mode) { TALVO_PENDING_ARG("ShowCartesLuesWindow", mode); }
void EnableCartesLuesWindow(int) { TALVO_PENDING("EnableCartesLuesWindow"); }
void RefreshCartesLuesWindow(int what) { TALVO_PENDING_ARG("RefreshCartesLuesWindow", what); }
void MigratePhotosPatient(void) { TALVO_PENDING("MigratePhotosPatient"); }
void ShowRdvEnLigneButtons(HWND) { TALVO_PENDING("ShowRdvEnLigneButtons"); }

int efface_fiche(void) { return TALVO_PENDING("efface_fiche"); }
int ArchiveFiche(void) { return TALVO_PENDING("ArchiveFiche"); }
int32_t DesarchiveFiche(HWND) { return TALVO_PENDING("DesarchiveFiche"); }
int32_t GetRdvSuivantDuJour(BOOL, int32_t, uint16_t *, int32_t *, int16_t *)
{
  TALVO_PENDING("GetRdvSuivantDuJour");
  return -1; /* 0 would be an appointment without patient */
}
void AfficheRdvFiche(HWND) { TALVO_PENDING("AfficheRdvFiche"); }
void RemoveEmptyDocFolders(void) { TALVO_PENDING("RemoveEmptyDocFolders"); }

/* ---- The form's pages (FichePages.h) ---- */
namespace {
/* A page whose own procedure is not built yet: it answers what every page
 * answers and nothing else; its opening and each of its buttons clicked
 * say so. */
INT_PTR PageEnAttente(const char *name, HWND page, UINT msg, WPARAM wp, LPARAM lp, int style, int fiche = 1)
{
  if (msg == WM_INITDIALOG || msg == WM_COMMAND) TALVO_PENDING_DIALOG(name, msg, wp);
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, style, fiche, &handled);
  return handled ? r : FALSE;
}
}  // namespace

INT_PTR CALLBACK PageCoordonnees_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("PageCoordonnees_DlgProc", page, msg, wp, lp, 3);
}
INT_PTR CALLBACK PageAMO_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("PageAMO_DlgProc", page, msg, wp, lp, 5);
}
INT_PTR CALLBACK PageAMC_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("PageAMC_DlgProc", page, msg, wp, lp, 6);
}
int FillPaneOrganismeAMO(HWND, const void *, int) { return TALVO_PENDING("FillPaneOrganismeAMO"); }
int ShowLibelleOrganisme(HWND, const void *) { return TALVO_PENDING("ShowLibelleOrganisme"); }
int ResetPaneAMO(HWND) { return TALVO_PENDING("ResetPaneAMO"); }
ATOM RegisterViewScanClass(void) { return (ATOM)TALVO_PENDING("RegisterViewScanClass"); }
INT_PTR CALLBACK DocumentPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("DocumentPage_DlgProc", page, msg, wp, lp, 7, 0);
}
INT_PTR CALLBACK ScanPage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("ScanPage_DlgProc", page, msg, wp, lp, 7, 0);
}
INT_PTR CALLBACK ImagePage_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("ImagePage_DlgProc", page, msg, wp, lp, 7, 0);
}

/* ---- The photo (FichePhoto.h) ---- */
HANDLE LoadPhotoPatient(int32_t numero)
{
  TALVO_PENDING("LoadPhotoPatient");
  (void)numero;
  return NULL;
}
int HasPhotoPatient(void) { return TALVO_PENDING("HasPhotoPatient"); }
int DrawPhotoPatient(HDC, const RECT *) { return TALVO_PENDING("DrawPhotoPatient"); }
int SetPhotoSurvol(BOOL) { return TALVO_PENDING("SetPhotoSurvol"); }
void RedrawPhotoPatient(HWND, int) { TALVO_PENDING("RedrawPhotoPatient"); }
int AjoutePhotoPatient(HWND, int32_t) { return TALVO_PENDING("AjoutePhotoPatient"); }
int EnlevePhotoPatient(HWND, int32_t) { return TALVO_PENDING("EnlevePhotoPatient"); }
int RafraichitPhotoPage(HWND) { return TALVO_PENDING("RafraichitPhotoPage"); }
INT_PTR CALLBACK PagePhoto_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  return PageEnAttente("PagePhoto_DlgProc", page, msg, wp, lp, 7, 0);
}
void OuvreCartesLuesDuJour(void) { TALVO_PENDING("OuvreCartesLuesDuJour"); }

/* ---- What the patient-file print-out reads of the patient records' later
 * work (ImpressionFiche.h): the section is left out meanwhile ---- */
HGLOBAL ObservationsPatientImpression(int32_t)
{
  TALVO_PENDING("GetObservTexte");
  return NULL;
}
int CorrespondantsPatientImpression(int32_t, CorrespondantImpressionFn, void *)
{
  return TALVO_PENDING("GetCorrespondantPatient");
}
