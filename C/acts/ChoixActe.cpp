/* The act-choice dialog 122: one act of the current practice picked by its
 * family or by a search, the acts the current patient may not be billed
 * greyed or left out; from here an act is corrected in the act editor, a
 * group act in dialog 150 and the families in dialog 129. The caller's
 * buffer receives the chosen code (6 bytes, blank-padded) or a first byte 0;
 * the dialog always ends with 0. What it does not handle goes to the act
 * lists' common procedure. */
#include "C/acts/ActsLaterDevis.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/frame/WindowPos.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

const char SECTION[] = "Actes", CLE_TRI[] = "Tri Position Liste", CLE_MASQUER[] = "Masquer actes in\xe9ligibles",
           CLE_CHOIX[] = "Choix", PLACEMENT[] = "ListAct";
enum { CHOIX_GRANDES_ICONES = 1, CHOIX_DESSIN = 2, LIMITE_RECHERCHE = 20 };

/* The open dialog's state (one at a time). */
struct ChoixActeEtat {
  char *tampon;     /* the caller's buffer, while the dialog runs */
  int famille;      /* the shown family, 0 for all */
  int triPosition;  /* the saved sort-by-position choice */
  uint16_t choix;   /* "Choix": large icons, drawing view */
};
ChoixActeEtat etat;

HWND Familles(HWND dlg) { return GetDlgItem(dlg, IDC_ACTES_FAMILLES); }
HWND Liste(HWND dlg) { return GetDlgItem(dlg, IDC_ACTES_LISTE); }
HWND Recherche(HWND dlg) { return GetDlgItem(dlg, IDC_ACTES_RECHERCHE); }
int NbActes(HWND dlg) { return (int)SendMessageA(Liste(dlg), LB_GETCOUNT, 0, 0); }
int CoteActes(HWND dlg) { return IsWindowEnabled(Liste(dlg)) != 0; }
int TousActes(HWND dlg) { return IsDlgItemChecked(dlg, IDC_CHOIX_TOUS_ACTES); }

void Radio(HWND dlg, int id) { CheckRadioButton(dlg, IDC_CHOIX_FAMILLE_ACTES, IDC_CHOIX_TOUS_ACTES, id); }

/* The act list refilled: family `famille`, hidden acts with inclureCaches,
 * the eligibility test with eligibilite. Box 618 is off during the fill. */
void Remplit(HWND dlg, int famille, int inclureCaches, int eligibilite)
{
  HWND masquer = GetDlgItem(dlg, IDC_ACTES_MASQUER);
  const BOOL actif = masquer && IsWindowEnabled(masquer);
  if (actif) EnableWindow(masquer, FALSE);
  SendMessageA(Liste(dlg), LB_RESETCONTENT, 0, 0);
  FillActesList(Liste(dlg), Familles(dlg), famille, inclureCaches, eligibilite);
  if (actif) EnableWindow(masquer, TRUE);
}

/* The first act selected and focused, the list repainted. */
void PremierActe(HWND dlg)
{
  HWND l = Liste(dlg);
  EnableWindow(l, TRUE);
  SendMessageA(l, LB_SETCURSEL, 0, 0);
  InvalidateRect(l, NULL, TRUE);
  SetFocus(l);
}

/* Box 190: the saved choice with radio 104, cleared and disabled with 105. */
void ControlePosition(HWND dlg)
{
  const int tous = TousActes(dlg);
  CheckDlgButton(dlg, IDC_ACTES_TRI_POSITION, !tous && etat.triPosition ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dlg, IDC_ACTES_TRI_POSITION), !tous);
}

/* All families' acts, hidden ones too, tested: the search, command 105,
 * boxes 190 and 618. */
void RemplitRecherche(HWND dlg, int famille)
{
  EnableWindow(Liste(dlg), TRUE);
  Remplit(dlg, famille, 1, 1);
  if (NbActes(dlg) > 0) PremierActe(dlg);
}

/* The selected act's code, trimmed and blank-padded to 6 characters, into
 * code (7 bytes); 0 when no act is selected. */
int CodeSelectionne(HWND dlg, char *code)
{
  const int sel = (int)SendMessageA(Liste(dlg), LB_GETCURSEL, 0, 0);
  const ActeListeItem *item = sel >= 0 ? GetActeListeItem(Liste(dlg), sel) : NULL;
  if (!item) return 0;
  char brut[8];
  memcpy(brut, item->acte.code, 6);
  brut[6] = 0;
  Qctrl_Trim(brut);
  snprintf(code, 7, "%-6.6s", brut);
  return 1;
}

void Termine(HWND dlg, const char *code)
{
  if (etat.tampon) {
    etat.tampon[0] = 0;
    if (code) memcpy(etat.tampon, code, 6);
  }
  EndDialog(dlg, 0);
}

void Entree(HWND dlg)
{
  const HWND focus = GetFocus();
  if (focus == Recherche(dlg)) {
    Radio(dlg, IDC_CHOIX_TOUS_ACTES);
    etat.famille = 0;
    ControlePosition(dlg);
    RemplitRecherche(dlg, 0);
    return;
  }
  if (!CoteActes(dlg)) {
    const int code = GetSelFamilleCode(Familles(dlg), 0);
    if (code < 1) {
      SetFocus(focus == Recherche(dlg) ? Recherche(dlg) : Familles(dlg));
    } else {
      etat.famille = code;
      Remplit(dlg, TousActes(dlg) ? 0 : code, 0, 1);
      if (NbActes(dlg) > 0) PremierActe(dlg);
    }
  } else {
    char code[8];
    if (CodeSelectionne(dlg, code)) {
      Termine(dlg, code);
      return;
    }
    if (etat.tampon) etat.tampon[0] = 0;
  }
  ControlePosition(dlg);
}

void Echap(HWND dlg)
{
  if (CoteActes(dlg)) {
    SetFocus(Familles(dlg));
    EnableWindow(Liste(dlg), FALSE);
    Radio(dlg, IDC_CHOIX_FAMILLE_ACTES);
    return;
  }
  Termine(dlg, NULL);
}

/* Command 12 on the act side: the selected act corrected (a group act in
 * dialog 150, any other in the act editor); the list refilled after a change. */
void CorrigeActe(HWND dlg)
{
  char code[8];
  HWND l = Liste(dlg);
  if (!CodeSelectionne(dlg, code) || LoadActeParaByCode(code) != B_OK) {
    SetFocus(l);
    return;
  }
  const int index = (int)SendMessageA(l, LB_GETCURSEL, 0, 0);
  INT_PTR r;
  if (IsActeGroupe(GetNactePara())) {
    ParmActeEtat *p = GetParmActeEtat();
    p->groupe = *GetNactePara();
    HWND parent = GetParent(dlg);
    const BOOL actif = parent && IsWindowEnabled(parent);
    if (actif) EnableWindow(parent, FALSE);
    r = ShowListeActesCabinet(dlg);
    if (actif) EnableWindow(parent, TRUE);
    memset(&p->groupe, 0, sizeof p->groupe);
  } else {
    r = ShowFicheActe(dlg, FICHE_MODE_MODIFIER);
  }
  if (r) {
    Remplit(dlg, etat.famille, 0, 0);
    const int n = NbActes(dlg);
    if (n > 0) SendMessageA(l, LB_SETCURSEL, (WPARAM)(index < n ? index : n - 1), 0);
    InvalidateRect(l, NULL, TRUE);
  }
  SetFocus(l);
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDOK:
    Entree(dlg);
    return;
  case IDCANCEL:
    Echap(dlg);
    return;
  case IDC_CHOIX_MODIFIER:
    if (CoteActes(dlg)) CorrigeActe(dlg);
    else {
      GereFamillesActes(dlg);
      SetFocus(Familles(dlg));
    }
    return;
  case IDC_ACTES_FAMILLES:
    if (code == LBN_SELCHANGE) {
      SendMessageA(Liste(dlg), LB_RESETCONTENT, 0, 0);
    } else if (code == LBN_DBLCLK) {
      PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    } else if (code == LBN_SETFOCUS) {
      EnableWindow(Liste(dlg), FALSE);
      Radio(dlg, IDC_CHOIX_FAMILLE_ACTES);
    }
    return;
  case IDC_ACTES_LISTE:
    if (code == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return;
  case IDC_CHOIX_FAMILLE_ACTES:
    if (code != BN_CLICKED) return;
    SetFocus(Familles(dlg));
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return;
  case IDC_CHOIX_TOUS_ACTES:
    if (code != BN_CLICKED) return;
    etat.famille = 0;
    ControlePosition(dlg);
    RemplitRecherche(dlg, 0);
    return;
  case IDC_ACTES_DESSIN:
    if (code != BN_CLICKED) return;
    etat.choix = (uint16_t)((etat.choix & ~CHOIX_DESSIN) | (IsDlgItemChecked(dlg, id) ? CHOIX_DESSIN : 0));
    SetActeListItemHeight(Liste(dlg), !IsDlgItemChecked(dlg, id));
    InvalidateRect(Liste(dlg), NULL, TRUE);
    SetFocus(CoteActes(dlg) ? Liste(dlg) : Familles(dlg));
    return;
  case IDC_ACTES_GRANDES_ICONES:
    if (code != BN_CLICKED) return;
    etat.choix =
        (uint16_t)((etat.choix & ~CHOIX_GRANDES_ICONES) | (IsDlgItemChecked(dlg, id) ? CHOIX_GRANDES_ICONES : 0));
    SendMessageA(Familles(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Familles(dlg), IsDlgItemChecked(dlg, id)));
    InvalidateRect(Familles(dlg), NULL, TRUE);
    SetFocus(CoteActes(dlg) ? Liste(dlg) : Familles(dlg));
    return;
  case IDC_ACTES_EUROS:
    InvalidateRect(Liste(dlg), NULL, TRUE);
    return;
  case IDC_ACTES_TRI_POSITION:
    if (code != BN_CLICKED) return;
    etat.triPosition = IsDlgItemChecked(dlg, id);
    WriteProfileSetting(SECTION, CLE_TRI, etat.triPosition ? "1" : "0");
    RemplitRecherche(dlg, etat.famille);
    return;
  case IDC_ACTES_RECHERCHE:
    if (code == EN_CHANGE) {
      char texte[LIMITE_RECHERCHE + 2] = "";
      GetDlgItemTextA(dlg, id, texte, sizeof texte);
      if (!Qctrl_Trim(texte)) {
        SetFocus(Recherche(dlg));
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      }
    }
    return;
  case IDC_CHOIX_TRI_LIBELLE:
  case IDC_ACTES_TRI_CODE:
    if (code == BN_CLICKED)
      Commande(dlg, TousActes(dlg) ? IDC_CHOIX_TOUS_ACTES : IDC_CHOIX_FAMILLE_ACTES, BN_CLICKED);
    return;
  case IDC_ACTES_MASQUER:
    if (code != BN_CLICKED) return;
    if (CoteActes(dlg)) RemplitRecherche(dlg, etat.famille);
    WriteProfileSetting(SECTION, CLE_MASQUER, IsDlgItemChecked(dlg, id) ? "1" : "0");
    return;
  }
}

void Ouvre(HWND dlg, char *tampon)
{
  etat.choix = ReadIniBits(SECTION, CLE_CHOIX);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  etat.tampon = tampon;
  RestoreWindowPosition(dlg, PLACEMENT);
  if (!Qctrl_DoubleAffichage()) DestroyWindow(GetDlgItem(dlg, IDC_ACTES_EUROS));
  else CheckDlgButton(dlg, IDC_ACTES_EUROS, Zeruda_ConversionEuro() ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dlg, IDC_CHOIX_TRI_LIBELLE, IDC_ACTES_TRI_CODE, IDC_ACTES_TRI_CODE);
  LoadActeIcons();
  etat.famille = 0;
  etat.triPosition = ReadProfileInt(SECTION, CLE_TRI) != 0;
  CheckDlgButton(dlg, IDC_ACTES_TRI_POSITION, etat.triPosition ? BST_CHECKED : BST_UNCHECKED);
  Radio(dlg, IDC_CHOIX_FAMILLE_ACTES);
  const int grandes = (etat.choix & CHOIX_GRANDES_ICONES) != 0, dessin = (etat.choix & CHOIX_DESSIN) != 0;
  SendMessageA(Familles(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Familles(dlg), grandes));
  SetActeListItemHeight(Liste(dlg), !dessin);
  CheckDlgButton(dlg, IDC_ACTES_DESSIN, dessin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_ACTES_GRANDES_ICONES, grandes ? BST_CHECKED : BST_UNCHECKED);
  InitListesFamilleActe(dlg);
  EnableWindow(Liste(dlg), FALSE);
  /* "0" when the key is absent: ineligible acts shown greyed. */
  char masquer[8] = "0";
  ReadProfileString(SECTION, CLE_MASQUER, masquer, sizeof masquer);
  CheckDlgButton(dlg, IDC_ACTES_MASQUER, ProfileTextToInt(masquer) ? BST_CHECKED : BST_UNCHECKED);
  SendMessageA(Recherche(dlg), EM_LIMITTEXT, LIMITE_RECHERCHE, 0);
  SetFocus(Recherche(dlg));
}

void Ferme(HWND dlg)
{
  WriteIniBits(etat.choix, 2, SECTION, CLE_CHOIX);
  FreeActeIcons();
  SaveWindowPosition(dlg, PLACEMENT, IsZoomed(dlg) ? 1 : 0);
  etat.tampon = NULL;
}

}  // namespace

INT_PTR CALLBACK ChoixActeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg, (char *)lp);
    ActesListDlgProc(dlg, msg, wp, lp);
    return FALSE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  case WM_DESTROY:
    Ferme(dlg);
    break;
  }
  return ActesListDlgProc(dlg, msg, wp, lp);
}
