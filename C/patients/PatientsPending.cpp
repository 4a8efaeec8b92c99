/* Temporary bodies of the calls the patient records make into later parts. */
#include "C/patients/PatientsPending.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"

#include "C/frame/Pending.h"


/* ---- Later parts of the patient records (PatientsServices.h) ---- */

int ShowFamilleDialog(HWND) { return TALVO_PENDING("ShowFamilleDialog"); }
void ShowObservWindow(BOOL show) { TALVO_PENDING_ARG("ShowObservWindow", (long long)show); }
void SaveObservIfModified(void) { TALVO_PENDING("SaveObservIfModified"); }
void ShowCorrespondantsPatient(HWND) { TALVO_PENDING("ShowCorrespondantsPatient"); }
void ShowFichierCorrespondants(HWND) { TALVO_PENDING("ShowFichierCorrespondants"); }
int AppendMenuCorrespondants(HMENU) { return TALVO_PENDING("AppendMenuCorrespondants"); }
int OpenObservFile(void) { return TALVO_PENDING("OpenObservFile"); }
void CloseObservFile(void) { TALVO_PENDING("CloseObservFile"); }
int ReadObservPatient(void) { return TALVO_PENDING("ReadObservPatient"); }
int HasObservPatient(void) { return TALVO_PENDING("HasObservPatient"); }

/* A dialog of a later part ends at once with 0. */
static INT_PTR PendingDialog(HWND dlg, UINT msg, const char *name)
{
  if (msg != WM_INITDIALOG) return FALSE;
  TALVO_PENDING(name);
  EndDialog(dlg, 0);
  return TRUE;
}
INT_PTR CALLBACK ListeRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
  return PendingDialog(dlg, msg, "ListeRdvPatient_DlgProc");
}
INT_PTR CALLBACK SaisieRdvPatient_DlgProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
  return PendingDialog(dlg, msg, "SaisieRdvPatient_DlgProc");
}

/* ---- The form's pages (PatientPages.h) ---- */

int SetCorrespondantLabels(HWND, int) { return TALVO_PENDING("SetCorrespondantLabels"); }
INT_PTR CALLBACK CorrespondantsPage_DlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
  if (msg == WM_INITDIALOG) TALVO_PENDING("CorrespondantsPage_DlgProc");
  return FALSE;
}

int DeleteObservPatient(void) { return TALVO_PENDING("DeleteObservPatient"); }
