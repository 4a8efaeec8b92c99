/* A new scanned sheet: its name asked (dialog 315), its file written to
 * the scan folder and noted in the care history; the deletion of a sheet. */
#include "C/patientfile/FicheDocuments.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"

namespace {

// Gives a scanned image its name, file and history note. SaveScannedSheet runs the dialog with a
// NomScan on its own stack; ScanName_DlgProc keeps that pointer as a window property and passes it
// to OnOk or OnCancel, which leave the name in nom. Cancelling still saves the sheet, under a free
// TMP name, because the dialog's result is not looked at, only nom. The path is built by the same
// SheetPath that OnOk used to look for an existing file. ConfirmDeleteScan stands apart and works
// on the path it is given.
struct NomScan {
  const char *dossier;   /* the scan folder, ending with "\" */
  char nom[NOM_FICHE_SCAN_MAX + 1];
};

std::string SheetPath(const char *dossier, const char *nom) { return std::string(dossier) + nom + ".tif"; }

void OnInit(HWND dlg, NomScan *data)
{
  SetPropA(dlg, "NomScan", data);
  SendDlgItemMessageA(dlg, IDC_NOM_FICHE_SCAN, EM_LIMITTEXT, NOM_FICHE_SCAN_MAX, 0);
  SetFocus(GetDlgItem(dlg, IDC_NOM_FICHE_SCAN));
}

void OnOk(HWND dlg, NomScan *data)
{
  char nom[NOM_FICHE_SCAN_MAX + 1] = "";
  GetDlgItemTextA(dlg, IDC_NOM_FICHE_SCAN, nom, sizeof nom);
  // The disk is asked only when the name is not empty; CheckScanName itself does no file access
  // and gets the answer as a flag.
  const int existe = nom[0] && Vizova_FileExists(SheetPath(data->dossier, nom).c_str());
  switch (CheckScanName(nom, existe)) {
  case SCAN_NOM_VIDE:
    return;
  case SCAN_NOM_INTERDIT:
    MessageTexteId(dlg, IDS_SCAN_NOM_INTERDIT, MB_OK | MB_ICONEXCLAMATION);
    return;
  case SCAN_NOM_PRIS: {
    char format[256] = "", text[600];
    LoadResString(IDS_SCAN_NOM_PRIS, format, sizeof format);
    snprintf(text, sizeof text, format, nom);
    MessageTexte(dlg, text, MB_OKCANCEL | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, IDC_NOM_FICHE_SCAN));
    return;
  }
  default:
    lstrcpynA(data->nom, nom, sizeof data->nom);
    EndDialog(dlg, IDOK);
  }
}

void OnCancel(HWND dlg, NomScan *data)
{
  lstrcpynA(data->nom, FreeTmpScanName(data->dossier).c_str(), sizeof data->nom);
  EndDialog(dlg, IDCANCEL);
}

}  // namespace

int CheckScanName(const char *nom, int existe)
{
  if (!nom || !nom[0]) return SCAN_NOM_VIDE;
  // The dot is refused too, since ListScanFolder ends a name at its first dot: "a.b" would be
  // saved as "a.b.tif" and then not be listed.
  if (strpbrk(nom, "\\/*:.?\"<>|")) return SCAN_NOM_INTERDIT;
  if (existe) return SCAN_NOM_PRIS;
  return SCAN_NOM_ACCEPTE;
}

std::string FreeTmpScanName(const char *dossier)
{
  // Takes the lowest free number: with TMP1.tif and TMP2.tif present the result is "TMP3".
  for (int n = 1;; n++) {
    char nom[32];
    snprintf(nom, sizeof nom, "TMP%d", n);
    if (!Vizova_FileExists(SheetPath(dossier, nom).c_str())) return nom;
  }
}

INT_PTR CALLBACK ScanName_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  NomScan *data = (NomScan *)GetPropA(dlg, "NomScan");
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(dlg, (NomScan *)lp);
    // FALSE keeps the focus that OnInit has put on the name field.
    return FALSE;
  case WM_COMMAND:
    if (!data) return FALSE;
    if (LOWORD(wp) == IDOK) OnOk(dlg, data);
    else if (LOWORD(wp) == IDCANCEL) OnCancel(dlg, data);
    else return FALSE;
    return TRUE;
  case WM_DESTROY:
    RemovePropA(dlg, "NomScan");
    return FALSE;
  default:
    return FALSE;
  }
}

// The image is not freed here: Scan frees it on 0 and hands it to the viewer on 1. A non-null nom
// needs room for 256 characters.
int SaveScannedSheet(HWND page, HWND, HGLOBAL image, char *nom)
{
  if (nom) nom[0] = 0;
  const char *dossier = GetFicheDocumentsState()->dossierScan;
  if (!image || !dossier[0]) return 0;
  NomScan data = {dossier, ""};
  RunModalDialog(page, ScanName_DlgProc, IDD_NOM_FICHE_SCAN, NULL, (LPARAM)&data);
  if (!data.nom[0]) return 0;   /* the dialog could not run */
  const std::string path = SheetPath(dossier, data.nom);
  if (!Qxtiff_WritePlain(path.c_str(), image)) {
    LOG(WARNING) << "SaveScannedSheet : " << path << " not written";
    return 0;
  }
  if (nom) lstrcpynA(nom, data.nom, 256);
  WriteFicheNote(page, IDS_NOTE_FICHE_SCANNEE, "\r\n[SCAN]", path.c_str(), "[FIN SCAN]");
  return 1;
}

// Returns 1 only after the file has been deleted, so the caller can clear its view on that answer.
int ConfirmDeleteScan(HWND page, const char *nom, const char *chemin)
{
  if (!chemin || !chemin[0]) return 0;
  char format[128] = "", text[512];
  LoadResString(IDS_SCAN_CONFIRME_EFFACEMENT, format, sizeof format);
  snprintf(text, sizeof text, format, nom ? nom : "");
  if (MessageTexte(page, text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return 0;
  if (!DeleteFileA(chemin)) {
    LOG(WARNING) << "ConfirmDeleteScan : " << chemin << " not deleted, error " << GetLastError();
    return 0;
  }
  return 1;
}
