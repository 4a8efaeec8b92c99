/* Dialog 150, the group acts: browsing the practice's groups, or editing
 * one (new or modify) with its acts moved in from the ordinary acts' codes.
 * Property 1 tells the caller that a group was written or deleted. */
#include "C/acts/GroupesActes.h"

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Runs the group dialog as two modes, browsing and editing, and leaves the data work to the
// functions declared in GroupesActes.h. The mode is kept in no variable: it is read back from
// which controls are enabled, so SetGroupesDlgMode has to be the one place that changes them.
// Commands arrive through the dialog procedure; an edit is checked, then written, and the dialog
// returns to browsing with the selected group reloaded. A window property remembers a write or a
// deletion and becomes the dialog's result.
enum { STYLE_FOND = 36, LIMITE_CODE = 5, LIMITE_LIBELLE = 19 };

HWND Ctl(HWND dlg, int id) { return GetDlgItem(dlg, id); }
// The group list is enabled in browsing and disabled while editing, and that state is the mode.
int Navigation(HWND dlg) { return IsWindowEnabled(Ctl(dlg, IDC_GROUPES_LISTE)) != 0; }

void Ecrit(HWND dlg) { SetPropA(dlg, (LPCSTR)MAKEINTATOM(GROUPE_PROP_ECRIT), (HANDLE)1); }

void EditionActive(HWND dlg, int on)
{
  static const int ids[] = {IDC_GROUPES_CODE,     IDC_GROUPES_LIBELLE, IDC_GROUPES_FAMILLE,
                            IDC_GROUPES_AJOUTER,  IDC_GROUPES_RETIRER, IDC_GROUPES_ENREGISTRER};
  for (int id : ids) EnableDlgItem(dlg, id, on);
}

void RemplitGroupes(HWND dlg)
{
  FillGroupesList(NULL, Ctl(dlg, IDC_GROUPES_LISTE));
  ChargeGroupe(dlg);
}

/* 8, 9, 12: the mode in browsing, else the group checked and written. */
void Edition(HWND dlg, int commande)
{
  if (Navigation(dlg)) {
    SetGroupesDlgMode(dlg, commande);
    return;
  }
  // The Save button reaches here as well, so the command cannot tell a new group from a modified
  // one. The button that opened the edit can: it is the one of the two left enabled.
  const int modif = IsWindowEnabled(Ctl(dlg, IDC_GROUPES_MODIFIER)) != 0;
  const int corriger = VerifieSaisieGroupe(dlg, modif);
  if (corriger) {
    SetFocus(Ctl(dlg, corriger));
    return;
  }
  if (EcritGroupe(dlg, modif)) {
    // Refilled before the return to browsing, because mode 0 counts the groups to enable Modify
    // and Delete.
    FillGroupesList(NULL, Ctl(dlg, IDC_GROUPES_LISTE));
    Ecrit(dlg);
  }
  // Reached also when the write was refused: the edit ends and the selected group is shown again.
  SetGroupesDlgMode(dlg, 0);
  ChargeGroupe(dlg);
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDOK:
    SendMessageA(dlg, WM_NEXTDLGCTL, 0, FALSE);
    return;
  case IDCANCEL:
    // While editing, Cancel drops the input and returns to browsing; the dialog closes from
    // browsing alone.
    if (Navigation(dlg)) {
      EndDialog(dlg, (INT_PTR)GetPropA(dlg, (LPCSTR)MAKEINTATOM(GROUPE_PROP_ECRIT)));
    } else {
      SetGroupesDlgMode(dlg, 0);
      ChargeGroupe(dlg);
    }
    return;
  case IDC_GROUPES_ENREGISTRER:
  case IDC_GROUPES_MODIFIER:
  case IDC_GROUPES_NOUVEAU:
    Edition(dlg, id);
    return;
  case IDC_GROUPES_SUPPRIMER:
    // The deletion goes by the code shown in the field, which in browsing is that of the group
    // last loaded.
    if (AskQuestionId(dlg, IDS_PARM_SUPPRIMER_ACTES, 1) && SupprimeGroupe(dlg)) {
      RemplitGroupes(dlg);
      Ecrit(dlg);
    }
    SetFocus(Ctl(dlg, IDC_GROUPES_LISTE));
    return;
  case IDC_GROUPES_AJOUTER:
    AjouteActeAuGroupe(dlg);
    SetFocus(Ctl(dlg, IDC_GROUPES_CODES));
    return;
  case IDC_GROUPES_RETIRER:
    RetireActeDuGroupe(dlg);
    SetFocus(Ctl(dlg, IDC_GROUPES_CODES));
    return;
  case IDC_GROUPES_LISTE:
    if (code == LBN_SELCHANGE || code == LBN_SETFOCUS) ChargeGroupe(dlg);
    return;
  }
}

void Ouvre(HWND dlg)
{
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  InitGroupesDlg(dlg);
  SetActeListItemHeight(Ctl(dlg, IDC_GROUPES_ACTES), 1);
  // Starts at 0, so that closing without a write or a deletion reports no change.
  SetPropA(dlg, (LPCSTR)MAKEINTATOM(GROUPE_PROP_ECRIT), (HANDLE)0);
  ChargeGroupe(dlg);
}

}  // namespace

void SetGroupesDlgMode(HWND dlg, int commande)
{
  switch (commande) {
  case 0: {
    /* Modify and delete need a group to act on: they follow the group list. */
    const int groupes = SendDlgItemMessageA(dlg, IDC_GROUPES_LISTE, LB_GETCOUNT, 0, 0) > 0;
    EnableDlgItem(dlg, IDC_GROUPES_LISTE, 1);
    EnableDlgItem(dlg, IDC_GROUPES_NOUVEAU, 1);
    EnableDlgItem(dlg, IDC_GROUPES_MODIFIER, groupes);
    EnableDlgItem(dlg, IDC_GROUPES_SUPPRIMER, groupes);
    EditionActive(dlg, 0);
    SetFocus(Ctl(dlg, IDC_GROUPES_LISTE));
    return;
  }
  case IDC_GROUPES_NOUVEAU:
    SetDlgItemTextA(dlg, IDC_GROUPES_CODE, "");
    SetDlgItemTextA(dlg, IDC_GROUPES_LIBELLE, "");
    SendDlgItemMessageA(dlg, IDC_GROUPES_ACTES, LB_RESETCONTENT, 0, 0);
    /* fall through */
  case IDC_GROUPES_MODIFIER: {
    const int nouveau = commande == IDC_GROUPES_NOUVEAU;
    EnableDlgItem(dlg, IDC_GROUPES_LISTE, 0);
    EnableDlgItem(dlg, IDC_GROUPES_SUPPRIMER, 0);
    // The button that started the edit stays enabled. Pressing it again validates the input, and
    // Edition reads the kind of edit from it.
    EnableDlgItem(dlg, IDC_GROUPES_NOUVEAU, nouveau);
    EnableDlgItem(dlg, IDC_GROUPES_MODIFIER, !nouveau);
    EditionActive(dlg, 1);
    SetFocus(Ctl(dlg, IDC_GROUPES_CODE));
    return;
  }
  }
}

int InitGroupesDlg(HWND dlg)
{
  SendDlgItemMessageA(dlg, IDC_GROUPES_CODE, EM_LIMITTEXT, LIMITE_CODE, 0);
  SendDlgItemMessageA(dlg, IDC_GROUPES_LIBELLE, EM_LIMITTEXT, LIMITE_LIBELLE, 0);
  const int combo = FillFamillesCombo(Ctl(dlg, IDC_GROUPES_FAMILLE));
  FillGroupesList(NULL, Ctl(dlg, IDC_GROUPES_LISTE));
  FillCodesActesList(Ctl(dlg, IDC_GROUPES_CODES));
  // Comes after the lists are filled, since browsing mode depends on the number of groups.
  SetGroupesDlgMode(dlg, 0);
  return combo > 0 && SendDlgItemMessageA(dlg, IDC_GROUPES_FAMILLE, CB_GETCOUNT, 0, 0) > 0;
}

INT_PTR CALLBACK ListeActesCabinetDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg);
    CommonDialogProc(dlg, msg, wp, lp);
    // FALSE keeps the focus that browsing mode has put on the group list; TRUE would let Windows
    // move it to its default control.
    return FALSE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, STYLE_FOND);
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_MEASUREITEM:
    if (wp != IDC_GROUPES_LISTE) break;
    MeasureGroupeItem(Ctl(dlg, IDC_GROUPES_LISTE), (MEASUREITEMSTRUCT *)lp);
    return TRUE;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (wp == IDC_GROUPES_LISTE) DrawGroupeItem(dis);
    else if (wp == IDC_GROUPES_ACTES) DrawActeItemColonnes(dis, dlg, 0, Zeruda_ConversionEuro());
    else if (wp == IDC_GROUPES_FAMILLE) DrawActeListItem(dis, 0);
    else break;
    return TRUE;
  }
  case WM_DELETEITEM:
    // Each item carries its own allocated copy, freed here whether one item is deleted or the list
    // is emptied.
    if (wp == IDC_GROUPES_LISTE) LibereGroupeListeItem((const DELETEITEMSTRUCT *)lp);
    else if (wp == IDC_GROUPES_ACTES) LibereActeListeItem((const DELETEITEMSTRUCT *)lp);
    else break;
    return TRUE;
  case WM_DESTROY:
    // The result is already out by now: Cancel read the property when it called EndDialog.
    RemoveAllProps(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int ShowListeActesCabinet(HWND parent)
{
  // The result is 1 when the property was set; a plain close gives 0.
  return ModalAxDialog(NULL, IDD_GROUPES_ACTES, parent, ListeActesCabinetDlgProc, 0) == 1;
}
