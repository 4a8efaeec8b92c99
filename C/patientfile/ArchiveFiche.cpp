/* Archiving the current patient, bringing an archived one back (dialog
 * 199), and the quote dates stamped on the current patient. An archived
 * patient keeps its record with the mark 'A': the searches pass it over,
 * only dialog 199 lists it. */
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/patientfile/EffaceFiche.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/PatientListItem.h"
#include "C/patients/ClientFile.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientDeleteIds.h"

namespace {
const char kClients[] = "%sCLIENTS.DAT";

HWND Proprietaire(void) { return GetAppHandles()->hMainWnd; }

/* Dialog 199's outcome. */
struct Desarchivage {
  // The number of the patient brought back. It stays 0 on a cancel or a failure, which
  // DesarchiveFiche takes as nothing restored.
  int32_t restaure;
};

int OnInitArchives(HWND dlg, LPARAM lp)
{
  SetWindowLongPtrA(dlg, GWLP_USERDATA, lp);
  HFONT police = GetAppHandles()->hFonts[4];
  if (police) SendDlgItemMessageA(dlg, IDC_ARCHIVES_NOMBRE, WM_SETFONT, (WPARAM)police, FALSE);
  HWND list = GetDlgItem(dlg, IDC_ARCHIVES_LISTE);
  const int n = RemplitListeArchives(list);
  char t[32];
  snprintf(t, sizeof t, "(%d)", n);
  SetDlgItemTextA(dlg, IDC_ARCHIVES_NOMBRE, t);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
  // FALSE keeps the focus just given to the list; TRUE would let the dialog manager move it to its
  // default control.
  return FALSE;
}

/* Command 1: the chosen patient loses its mark and becomes current. */
void OnDesarchive(HWND dlg)
{
  Desarchivage *d = (Desarchivage *)GetWindowLongPtrA(dlg, GWLP_USERDATA);
  HWND list = GetDlgItem(dlg, IDC_ARCHIVES_LISTE);
  PatientListItem it;
  const int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  // With nothing selected LB_GETCURSEL gives -1, and the dialog stays open.
  if (sel < 0 || !GetPatientListItem(list, sel, &it)) return;
  if (!OpenClientFile()) return;
  SetClientKeyNumero(it.numero);
  // A record that can't be fetched closes the dialog with `restaure` still 0, so DesarchiveFiche
  // goes back to the earlier patient.
  if (ClientBtrOperation(B_GET_EQUAL, 0) != B_OK) {
    CloseClientFile();
    EndDialog(dlg, 1);
    return;
  }
  ClientSetPath(1);
  if (!LockClientRecord()) {
    CloseClientFile();  /* the dialog stays for another try */
    return;
  }
  ClientCourant()->archive = 0;
  const int st = UpdateClientRecord();
  CloseClientFile();
  // The patient counts as restored only if the mark was written and the load answers the same
  // number. Otherwise the dialog still closes, but `restaure` stays 0.
  if (st == B_OK && LoadPatientCourant(it.numero) == it.numero) {
    ReadClients2AndCheck(it.numero);
    Vizova_SetCurrentPatient(Proprietaire(), it.numero);
    RemplitFichePatient();
    const FicheShellLink *shell = GetFicheState()->shell;
    if (shell && shell->refreshPatientCourant) shell->refreshPatientCourant(1);
    GetPayeurIfFamille();
    if (d) d->restaure = it.numero;
  }
  EndDialog(dlg, 1);
}
}  // namespace

// Marks the current patient's record as archived and answers 1 only when the update succeeds. The
// user gets a single question: the one about the balance when the sum is above zero, before
// PraticienAccepte, or else the plain confirmation after it. Any refusal leaves before the record
// is touched.
int ArchiveFiche(void)
{
  CLIENTW *c = ClientCourant();
  const int32_t numero = c->numero;
  HWND owner = Proprietaire();
  if (numero <= 0 || AyantsDroitRattaches(owner)) return 0;
  const int solde = SommeSoldesPatient(numero) > 0;
  if (solde && !AskQuestionId(owner, IDS_ARCHIVE_SOLDE, 1)) return 0;
  if (!PraticienAccepte(owner)) return 0;
  if (!solde && !AskQuestionId(owner, IDS_ARCHIVE_CONFIRME, 1)) return 0;

  const HCURSOR avant = SetWaitCursor();
  LoadPatientCourant(numero);
  int ok = 0;
  if (OpenClientFile()) {
    if (LockClientRecord()) {
      ClientCourant()->archive = CLIENT_MARQUE_ARCHIVE;
      const int st = ClientBtrOperation(B_UPDATE, 0);
      if (st == B_OK) {
        // The unlock's result is dropped and `st` keeps the update's status, which the failure
        // branch reports after its own unlock.
        ClientBtrOperation(B_UNLOCK, 0);
        ResetPatientCourant();
        ok = 1;
      } else {
        ClientBtrOperation(B_UNLOCK, 0);
        // The buffer already carries the mark that the file did not take, so the record is read
        // again before the form is refilled.
        ReadClientAndIndex(numero);
        ErrBtrv(st, kClients);
      }
      RemplitFichePatient();
    }
    CloseClientFile();
  }
  SetCursor(avant);
  return ok;
}

// Adds an item to the list for each marked record and answers how many were added. It walks key 1
// from its first entry with a table of its own, opened read only. A failed opening also answers 0,
// just like a file with no archived patient.
int RemplitListeArchives(HWND list)
{
  BtrClient t(NULL);
  if (t.Open(0, BOM_READ_ONLY) != B_OK || !t.EnsureRecordCapacity(CLIENTW_SIZE)) return 0;
  /* Each record goes through the current buffers to make its item. */
  ScopedRestore<CLIENTW> client(ClientCourant());
  // Both guards put the current patient's buffers back on return, since the loop overwrites them
  // for each record listed.
  ScopedRestore<tag_clie3Indx> entree(IndexCourant());
  int n = 0;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  for (int st = t.Index(B_GET_FIRST, 1, 0); st == B_OK; st = t.Index(B_GET_NEXT, 1, 0)) {
    const CLIENTW *r = (const CLIENTW *)t.pRec;
    if (!EstMarqueArchive(r->archive)) continue;
    memcpy(ClientCourant(), r, sizeof(CLIENTW));
    // Emptied for each record so that the item takes nothing from the index entry of the patient
    // who was current.
    memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
    PatientListItem item;
    FillResultItemFromRecord(&item);
    // An item the list refuses ends the walk, and the count covers only those added before it.
    if (!AddPatientListItem(list, &item)) break;
    n++;
  }
  return n;
}

INT_PTR CALLBACK ArchivesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInitArchives(dlg, lp);
  case WM_MEASUREITEM:
  case WM_DRAWITEM:
  case WM_DELETEITEM:
    return PatientListDialogMessage(dlg, msg, lp, IDC_ARCHIVES_LISTE);
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK:
      OnDesarchive(dlg);
      return TRUE;
    case IDC_ARCHIVES_LISTE:
      // A double click acts like the OK button; the list's other notifications are absorbed here.
      if (HIWORD(wp) == LBN_DBLCLK) OnDesarchive(dlg);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

// Runs dialog 199 and answers the number of the patient brought back, or 0. `d` lives on this
// stack frame, which is enough because the dialog is modal and OnDesarchive writes to it before
// the dialog ends.
int32_t DesarchiveFiche(HWND parent)
{
  const int32_t avant = NumPatientCourant();
  Desarchivage d = {0};
  RunModalDialog(parent, ArchivesDlgProc, IDD_ARCHIVES, NULL, (LPARAM)&d);
  if (d.restaure > 0) return d.restaure;
  // A failed attempt may have left the chosen archived patient in the current buffers, so the
  // earlier one is loaded again by number. If there was none, or it no longer loads, no patient
  // stays current.
  if (avant <= 0 || LoadPatientCourant(avant) != avant) ResetPatientCourant();
  return 0;
}

// Stamps `date` on the current patient's record, as the validation date when `validation` is
// nonzero and as the printing date otherwise. Answers 1 only when the update succeeds.
int SetDateDevisPatient(int32_t date, int validation)
{
  if (!OpenClientFile()) return 0;
  // The date is set only once the lock is held, so a refused lock leaves before either field is
  // changed.
  if (!LockClientRecord()) {
    CloseClientFile();
    return 0;
  }
  CLIENTW *c = ClientCourant();
  if (validation) c->dateValidDevis = date;
  else c->dateImpDevis = date;
  const int st = UpdateClientRecord();
  // The form is refilled whatever the update's status; only the return value tells a failure.
  RemplitFichePatient();
  CloseClientFile();
  return st == B_OK;
}
