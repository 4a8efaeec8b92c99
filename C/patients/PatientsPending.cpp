/* Temporary bodies of the calls the patient records make into later parts. */
#include "C/patients/PatientsPending.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsServices.h"

#include "C/frame/Pending.h"


/* ---- Later parts of the patient records (PatientsServices.h) ---- */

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

