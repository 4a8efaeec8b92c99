/* Dialog 136: copying the act catalogue of one practice (the donor) into
 * another (the receiver), the missing acts only or everything. It answers 1
 * when a copy ran into the current practice (the caller reloads its lists). */
#include <windows.h>

#include <stdio.h>

#include "C/acts/CopieActes.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ActsIds.h"

namespace {

// Lets the user pick a donor and a receiver practice, then runs the copy functions in the chosen
// mode. Ouvre fills both lists in practice order, so that Selection can turn a list position back
// into a practice number. Lance checks the two choices, asks for confirmation and copies; its
// answer tells the dialog procedure whether to end the dialog.
void Ouvre(HWND dlg)
{
  const AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  const FrameState *fs = GetFrameState();
  const int n = fs->cabinets.nbCabinets < (int)CONSTW_MAX_CABINETS ? fs->cabinets.nbCabinets : (int)CONSTW_MAX_CABINETS;
  for (int c = 1; c <= n; c++) {
    char nom[CONSTW_NAME_ENTRY + 1];
    // The precision stops the read at CONSTW_NAME_ENTRY bytes, so a name that fills its entry
    // needs no terminator.
    snprintf(nom, sizeof nom, "%.*s", (int)CONSTW_NAME_ENTRY, fs->cabinets.noms[c - 1]);
    for (int id : {IDC_COPIE_DONNEUR, IDC_COPIE_RECEVEUR}) SendDlgItemMessageA(dlg, id, LB_ADDSTRING, 0, (LPARAM)nom);
  }
  const int courant = CabinetCourant();
  SendDlgItemMessageA(dlg, IDC_COPIE_DONNEUR, LB_SETCURSEL, courant - 1, 0);
  // courant counts from 1, so used as a list position it is the next practice: 2 of 3 proposes
  // practice 3, while 3 of 3 wraps to position 0, practice 1.
  SendDlgItemMessageA(dlg, IDC_COPIE_RECEVEUR, LB_SETCURSEL, courant < n ? courant : 0, 0);
  CheckDlgButton(dlg, IDC_COPIE_MANQUANTS, BST_CHECKED);
  SetFocus(GetDlgItem(dlg, IDC_COPIE_RECEVEUR));
}

// LB_GETCURSEL answers LB_ERR (-1) without a selection, so 0 means none chosen. The + 1 holds only
// while the lists keep insertion order.
int Selection(HWND dlg, int id) { return (int)SendDlgItemMessageA(dlg, id, LB_GETCURSEL, 0, 0) + 1; }

int Question(HWND dlg, const char *texte) { return MessageTexte(dlg, texte, MB_YESNO | MB_ICONQUESTION) == IDYES; }

/* Command 105. -> 1 when a copy ran (the dialog ends). */
int Lance(HWND dlg)
{
  const int donneur = Selection(dlg, IDC_COPIE_DONNEUR), receveur = Selection(dlg, IDC_COPIE_RECEVEUR);
  if (donneur < 1 || receveur < 1) return 0;
  if (donneur == receveur) {
    ShowMessageId(dlg, IDS_COPIE_MEME_CABINET);
    SetFocus(GetDlgItem(dlg, IDC_COPIE_RECEVEUR));
    return 0;
  }
  const int complements = IsDlgButtonChecked(dlg, IDC_COPIE_COMPLEMENTS) == BST_CHECKED;
  if (IsDlgButtonChecked(dlg, IDC_COPIE_REMPLACER) == BST_CHECKED) {
    // Checked before the question because the replacement deletes the receiver's records first; an
    // empty donor would leave it without acts.
    if (CabinetSansActes(donneur)) {
      QxMsg_Box(dlg, "Erreur : la liste des actes paramétrés du cabinet donneur est vide.", "Erreur",
                MB_OK | MB_ICONERROR, 0);
      return 0;
    }
    if (!Question(dlg, "Confirmez-vous le REMPLACEMENT de TOUS les actes du cabinet receveur par ceux du cabinet "
                       "donneur ?"))
      return 0;
    RemplaceCodesSecu(donneur, receveur);
    RemplaceCodesTranspo(donneur, receveur);
    RemplaceFamilles(donneur, receveur);
    RemplaceActes(donneur, receveur, complements);
    return 1;
  }
  if (!Question(dlg, "Confirmez-vous la COPIE des actes du cabinet donneur dans le paramétrage du cabinet receveur "
                     "(seulement les actes manquants) ?"))
    return 0;
  CopieCodesSecu(donneur, receveur, 0);
  CopieCodesTranspo(donneur, receveur, 0);
  const int n = CopieActesManquants(donneur, receveur, complements);
  // -1 enters neither branch: CopieActesManquants has already told the user.
  if (n > 0) {
    char texte[300];
    snprintf(texte, sizeof texte,
             "Les actes manquants ont été créés dans une nouvelle famille : \"ACTES CABINET %d\". \nVeuillez "
             "réaffecter ces actes dans d'autres familles, selon vos préférences.",
             donneur);
    MessageTexte(dlg, texte, MB_OK | MB_ICONINFORMATION);
  } else if (n == 0) {
    MessageTexte(dlg, "Aucun acte manquant n'a été trouvé.", MB_OK | MB_ICONERROR);
  }
  // Answers 1 even when no act was inserted, since the code copies above may have written records.
  return 1;
}

}  // namespace

INT_PTR CALLBACK CopieActesCabinetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg);
    CommonDialogProc(dlg, msg, wp, lp);
    // FALSE keeps the focus Ouvre gave to the receiver list; TRUE would let the dialog manager set
    // its default focus.
    return FALSE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_COPIE_REMPLACER:
    case IDC_COPIE_MANQUANTS:
      if (HIWORD(wp) == BN_CLICKED) SetFocus(GetDlgItem(dlg, IDC_COPIE_RECEVEUR));
      return TRUE;
    case IDC_COPIE_LANCER:
      // A copy into another practice ends with 0, like a cancel, because the current practice's
      // lists are unchanged.
      if (Lance(dlg)) EndDialog(dlg, Selection(dlg, IDC_COPIE_RECEVEUR) == CabinetCourant());
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
