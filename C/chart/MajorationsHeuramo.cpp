/* The modal HEURAMO dialog (template 163): the majorations controls on one
 * line, placed under the window it was opened from; and what it shares with
 * the CCAM modifiers dialog 164 (the run, the placing, frame, background
 * and Cancel). */
#include "C/chart/Majorations.h"

#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/chart/ChartLater.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/MajorationsInterne.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/tables/ActeSoinState.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Preparing comes first because it fills every control from the line. The property then gets the
// line as passed, not the fallback: with null, LigneVoletMajorations looks up the work line again
// at each call.
void OnInit(HWND dlg, const ParametreSousFenetre *p)
{
  LigneHisto *ligne = p ? p->ligne : NULL;
  PrepareVoletMajorations(dlg, ligne ? ligne : GetLigneHistoCourante());
  PoseLigneVolet(dlg, ligne);
  PlaceSousReference(dlg, p);
  // Must follow the preparation, which sets this box from the detail's bit 0x40. The patient's
  // state can only add the check here, not take it away.
  if (GetDlgItem(dlg, IDC_MAJ_SMG) && IsPatientCourantSMG()) CheckDlgButton(dlg, IDC_MAJ_SMG, BST_CHECKED);
}

void OnOk(HWND dlg)
{
  LigneHisto *ligne = LigneVoletMajorations(dlg);
  if (!ligne) return;
  const int entente = ligne->soin.impression[1] == 'O';
  const int accompagnant = IsLettreCleAccompagnante(ligne->soin.lettreCle);
  // Has to run before LitMajorations, which stops with 0 on a bad agreement date and so names no
  // control. An accompanying act skips it, its agreement boxes being hidden.
  int r = accompagnant ? 0 : ControleDateMajoration(dlg, ligne);
  if (!r) r = LitMajorations(dlg, entente, accompagnant, ligne);
  if (r) {
    FocusDlgItem(dlg, r);
    return;
  }
  // When the dialog's parent carries a majorations page, the page is refilled from the detail just
  // written, so both windows show the same values.
  if (HWND page = (HWND)GetPropA(GetParent(dlg), MAKEINTATOM(IDC_ONGLET_MAJORATIONS)))
    RemplitMajorations(page, entente, accompagnant, &ligne->soin2);
  EndDialog(dlg, 1);
}

}  // namespace

/* ---- What dialogs 163 and 164 share ---- */

int SaisieSousFenetre(HWND owner, UINT modele, DLGPROC proc, HWND reference, LigneHisto *ligne)
{
  // On the stack: the dialog must have read it before this modal call returns.
  ParametreSousFenetre p = {reference, ligne};
  HWND principale = GetAppHandles()->hMainWnd;
  // Remembered because the main window may already be disabled by an outer dialog; it must then
  // stay disabled after this one closes.
  const BOOL active = principale && IsWindowEnabled(principale);
  if (principale) EnableWindow(principale, FALSE);
  const INT_PTR r = ModalAxDialog(NULL, modele, owner, proc, (LPARAM)&p);
  if (principale) EnableWindow(principale, active);
  return r == 1;
}

void PlaceSousReference(HWND dlg, const ParametreSousFenetre *p)
{
  HWND reference = p ? p->reference : NULL;
  // The first test matters: two null handles would compare equal and ask for bottom alignment with
  // no window to align on.
  PlaceSousFenetre(dlg, reference, reference && reference == FenetreHistorique());
}

// Handled and result are kept apart because a handled message may itself have the result 0.
int MessageSousFenetre(HWND dlg, UINT msg, WPARAM wp, LPARAM, INT_PTR *r)
{
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    RECT c;
    GetClientRect(dlg, &c);
    DrawFrame3DPens(dc, &c, 16, 17);
    EndPaint(dlg, &ps);
    *r = TRUE;
    return 1;
  }
  case WM_ERASEBKGND:
    *r = PaintDialogBackground(dlg, (HDC)wp, 31);
    return 1;
  case WM_COMMAND:
    if (LOWORD(wp) != IDCANCEL) return 0;
    EndDialog(dlg, 0);
    *r = TRUE;
    return 1;
  }
  return 0;
}

/* ---- Dialog 163 ---- */

INT_PTR CALLBACK Heuramo_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  INT_PTR r = 0;
  // Runs first, so Cancel is taken here and does not reach CommandeMajorations.
  if (MessageSousFenetre(dlg, msg, wp, lp, &r)) return r;
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(dlg, (const ParametreSousFenetre *)lp);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDC_MAJ_OK || LOWORD(wp) == IDOK) OnOk(dlg);
    else CommandeMajorations(dlg, LOWORD(wp), HIWORD(wp), 0);
    return TRUE;
  }
  return MessageMajorations(dlg, msg, wp, lp);
}

INT_PTR CALLBACK Heuramo_DlgProcRelais(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  return Heuramo_DlgProc(dlg, msg, wp, lp);
}

int SaisieHeuramo(HWND owner, HWND reference, LigneHisto *ligne)
{
  return SaisieSousFenetre(owner, IDD_HEURAMO, Heuramo_DlgProcRelais, reference, ligne);
}

// `ligne` and `date` must not be null. The date goes into both halves of the line because the
// checks differ: ControleDateMajoration compares with soin2.date, the agreement rule with
// soin.date. Pricing comes before the dialog, which then shows the repriced line.
int SaisieHeuramoLigne(HWND owner, HWND reference, LigneHisto *ligne, int32_t *date)
{
  ligne->soin.date = *date;
  ligne->soin2.date = *date;
  const uint8_t *z = ligne->soin.zones;
  ActP_to_histo(owner, GetNactePara(), &ligne->soin, &ligne->soin2, (char)z[0], (char)z[1], (char)z[2], (char)z[3],
                'D', 0, 0);
  return SaisieHeuramo(owner, reference, ligne);
}
