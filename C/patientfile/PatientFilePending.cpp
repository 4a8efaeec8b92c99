/* Temporary bodies of the patient file window's services: this subsystem
 * is not built yet. */
#include "C/patientfile/PatientFileServices.h"

#include "C/frame/Pending.h"

INT_PTR CALLBACK FichePatient_DlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
int GetModeFiche(void) { return 0; }
int AttribNewChamps(HWND) { return TALVO_PENDING("AttribNewChamps"); }
int ShowCabinetInfoFields(HWND) { return TALVO_PENDING("ShowCabinetInfoFields"); }
int SetFicheIdentite(const void *) { return TALVO_PENDING("SetFicheIdentite"); }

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
void ShowCartesLuesWindow(int) { TALVO_PENDING("ShowCartesLuesWindow"); }
void EnableCartesLuesWindow(int) { TALVO_PENDING("EnableCartesLuesWindow"); }
void RefreshCartesLuesWindow(int what) { TALVO_PENDING_ARG("RefreshCartesLuesWindow", what); }
int SwitchFicheTab(BOOL) { return TALVO_PENDING("SwitchFicheTab"); }
void MigratePhotosPatient(void) { TALVO_PENDING("MigratePhotosPatient"); }
void ShowRdvEnLigneButtons(HWND) { TALVO_PENDING("ShowRdvEnLigneButtons"); }
int PtInDlgItem(HWND, int, POINT) { return TALVO_PENDING("PtInDlgItem"); }

int efface_fiche(void) { return TALVO_PENDING("efface_fiche"); }
int ArchiveFiche(void) { return TALVO_PENDING("ArchiveFiche"); }
int32_t DesarchiveFiche(HWND) { return TALVO_PENDING("DesarchiveFiche"); }
int32_t GetRdvSuivantDuJour(BOOL, int32_t, uint16_t *, int32_t *, int16_t *)
{
  TALVO_PENDING("GetRdvSuivantDuJour");
  return -1; /* 0 would be an appointment without patient */
}
void ShowImpressionFicheDialog(void) { TALVO_PENDING("ShowImpressionFicheDialog"); }
void ShowBonExamenDialog(void) { TALVO_PENDING("ShowBonExamenDialog"); }
void ImprimeFacturePatient(void) { TALVO_PENDING("ImprimeFacturePatient"); }
INT_PTR CALLBACK PoliceImpression_DlgProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
  if (msg != WM_INITDIALOG) return FALSE;
  TALVO_PENDING("PoliceImpression_DlgProc");
  EndDialog(dlg, 0);
  return TRUE;
}
void AfficheRdvFiche(HWND) { TALVO_PENDING("AfficheRdvFiche"); }
void RemoveEmptyDocFolders(void) { TALVO_PENDING("RemoveEmptyDocFolders"); }
void ReloadFicheOrganismes(HWND) { TALVO_PENDING("ReloadFicheOrganismes"); }
