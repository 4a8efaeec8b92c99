/* The patient and default value dialogs (templates 111 and 141). */
#include "C/patientfile/ValeursNum.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

// Runs two modal dialogs that share their opening steps and the Enter walk over kMontants, but
// save in different ways. The patient dialog keeps the client file open from WM_INITDIALOG until
// FermePatient and changes the record only under a lock. The default dialog works directly on the
// memory block it receives in lParam, and SaisieValeursNumDefaut writes that block to disk once
// the dialog has answered 1. Amounts are whole hundredths, so a first default stored as 99 is
// shown as 7000 (70,00) while 100 stays 100.
int32_t ValeurDefautPremiereAffichee(int32_t stored)
{
  return stored < VALEUR_DEFAUT_MINIMUM ? VALEUR_DEFAUT_PREMIERE : stored;
}

// Tested as a field loses the focus: 0,99 reads as 99 and is refused, 1,00 reads as 100 and stays.
int ValeurDefautRetenue(int32_t amount) { return amount >= VALEUR_DEFAUT_MINIMUM; }

// SaisieValeursNumDefaut copies a whole file header over the block: a larger header would run past
// its end, a smaller one would leave old bytes behind.
static_assert((int)VIZOVA_SETTINGS_SIZE == (int)CONSTW_RECORD_SIZE, "the configuration block is the practice file's header");

namespace {

/* The amounts in the order Enter walks them; dialog 141 has the first three. */
const int kMontants[6] = {IDC_VALEURS_MONTANT1, IDC_VALEURS_MONTANT2, IDC_VALEURS_MONTANT3,
                          IDC_VALEURS_MONTANT4, IDC_VALEURS_MONTANT5, IDC_VALEURS_MONTANT6};
const int kDefautOffsets[3] = {VALEURS_DEFAUT_OFFSET1, VALEURS_DEFAUT_OFFSET2, VALEURS_DEFAUT_OFFSET3};

// Copies bytes instead of casting the pointer, because offsets such as 313 are not multiples of
// four and the int32_t may be misaligned.
int32_t LitBloc(const uint8_t *block, int offset)
{
  int32_t v;
  memcpy(&v, block + offset, sizeof v);
  return v;
}

void EcritBloc(uint8_t *block, int offset, int32_t v) { memcpy(block + offset, &v, sizeof v); }

/* A heading of the current practice, shown only when it is not blank. */
void AfficheTitre(HWND dlg, int item, const char *text15)
{
  // The 15 bytes are a fixed field that may be full, so the sixteenth byte here guarantees the NUL
  // that trimming needs.
  char t[16];
  memcpy(t, text15, 15);
  t[15] = 0;
  Qctrl_Trim(t);
  HWND w = GetDlgItem(dlg, item);
  SetWindowTextA(w, t);
  ShowWindow(w, t[0] ? SW_SHOW : SW_HIDE);
}

/* What both dialogs do at opening: fonts, headings, the limits, the focus. */
void OuvreValeurs(HWND dlg, int count)
{
  const AppHandlesT *app = GetAppHandles();
  Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  const ConstWCabinet &cab = GetFrameState()->cabinets.current.cabinet;
  AfficheTitre(dlg, IDC_VALEURS_TITRE2, cab.valeurs[1]);
  AfficheTitre(dlg, IDC_VALEURS_TITRE1, cab.valeurs[0]);
  for (int i = 0; i < count; i++) Zeruda_LimitText(dlg, kMontants[i], 8);
  FocusDlgItem(dlg, IDC_VALEURS_MONTANT1);
}

/* Enter: the focus to the amount after the one that has it. */
void ChampSuivant(HWND dlg, int count)
{
  const int focus = GetDlgCtrlID(GetFocus());
  // Stays 0 when none of the amounts has the focus, which leads to the first. The last one wraps:
  // with count 3, index 2 gives (2 + 1) % 3 = 0.
  int next = 0;
  for (int i = 0; i < count; i++)
    if (kMontants[i] == focus) next = (i + 1) % count;
  FocusDlgItem(dlg, kMontants[next]);
}

void FermePatient(HWND dlg)
{
  CloseClientFile();
  EndDialog(dlg, 0);
}

void EnregistrePatient(HWND dlg)
{
  // The record buffer is changed only once the lock is held. When it is refused, the dialog still
  // closes after the message, so the typed amounts are gone.
  if (LockClientRecord()) {
    CLIENTW *c = ClientCourant();
    for (int i = 0; i < 6; i++) c->valeurs[i] = GetDlgItemMontant(dlg, kMontants[i]);
    UpdateClientRecord();
  } else {
    LOG(WARNING) << "ValeursNumPatient_DlgProc : record " << NumPatientCourant() << " locked, amounts not saved";
    ShowMessageId(dlg, IDS_VALEURS_NON_ENREGISTREES);
  }
  FermePatient(dlg);
}

}  // namespace

INT_PTR CALLBACK ValeursNumPatient_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    if (!OpenClientFile()) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    OuvreValeurs(dlg, 6);
    for (int i = 0; i < 6; i++) SetDlgItemMontant(dlg, kMontants[i], ClientCourant()->valeurs[i]);
    // FALSE keeps the focus that OuvreValeurs set; TRUE would let Windows choose the control.
    return FALSE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 90);
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK: ChampSuivant(dlg, 6); return TRUE;
    case IDC_VALEURS_ENREGISTRER: EnregistrePatient(dlg); return TRUE;
    case IDCANCEL: FermePatient(dlg); return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ValeursNumDefaut_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    uint8_t *block = (uint8_t *)lp;
    SetWindowLongPtrA(dlg, DWLP_USER, (LONG_PTR)block);
    OuvreValeurs(dlg, 3);
    if (block) {
      // The replacement goes into the block as well as the field: a stored 50 becomes 7000 in
      // memory as the dialog opens.
      EcritBloc(block, kDefautOffsets[0], ValeurDefautPremiereAffichee(LitBloc(block, kDefautOffsets[0])));
      for (int i = 0; i < 3; i++) SetDlgItemMontant(dlg, kMontants[i], LitBloc(block, kDefautOffsets[i]));
    }
    return FALSE;
  }
  case WM_ERASEBKGND:
    return PaintDialogBackground(dlg, (HDC)wp, 96);
  case WM_COMMAND: {
    const int id = LOWORD(wp);
    if (HIWORD(wp) == EN_KILLFOCUS) {
      for (int i = 0; i < 3; i++)
        if (id == kMontants[i] && !ValeurDefautRetenue(GetDlgItemMontant(dlg, id))) SetDlgItemTextA(dlg, id, "");
      return TRUE;
    }
    switch (id) {
    case IDOK: ChampSuivant(dlg, 3); return TRUE;
    case IDC_VALEURS_ENREGISTRER: {
      uint8_t *block = (uint8_t *)GetWindowLongPtrA(dlg, DWLP_USER);
      if (block)
        for (int i = 0; i < 3; i++) EcritBloc(block, kDefautOffsets[i], GetDlgItemMontant(dlg, kMontants[i]));
      EndDialog(dlg, 1);
      return TRUE;
    }
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    }
    break;
  }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int SaisieValeursNumPatient(HWND owner)
{
  RunModalDialog(owner, ValeursNumPatient_DlgProc, IDD_VALEURS_PATIENT, NULL, 0);
  return 0;
}

int SaisieValeursNumDefaut(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  uint8_t *block = Vizova_SettingsBlock();
  if (ModalAxDialog(NULL, IDD_VALEURS_DEFAUT, main, ValeursNumDefaut_DlgProc, (LPARAM)block) != 1) return 0;
  /* Another workstation may have changed the block since it was read: only
   * the three amounts are ours, the rest is taken from the file as it is now. */
  int32_t montants[3];
  // Taken out first, because the copy of the fresh header overwrites the whole block, these three
  // amounts included.
  for (int i = 0; i < 3; i++) montants[i] = LitBloc(block, kDefautOffsets[i]);
  char path[MAX_PATH];
  ConstWRecord header;
  if (ConstW_Path(path, sizeof path) && ConstW_ReadAt(path, 0, &header)) memcpy(block, header.bytes, sizeof header.bytes);
  for (int i = 0; i < 3; i++) EcritBloc(block, kDefautOffsets[i], montants[i]);
  Vizova_SaveSettings(main);
  return 1;
}
