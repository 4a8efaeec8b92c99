/* The act-parameter dialog 137: opening and closing with the profile's
 * choices and placement, the two sides (family list, act list) that the
 * default button follows, and the commands of the hub. What it does not
 * handle goes to the act lists' common procedure. */
#include "C/acts/ParmActe.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/ActsServices.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/WindowPos.h"
#include "C/patientfile/ImpressionListeActes.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

const char SECTION[] = "Actes", CLE_TRI[] = "Tri Position", CLE_CHOIX[] = "Choix", PLACEMENT[] = "ParmAct";
enum { CHOIX_GRANDES_ICONES = 1, CHOIX_DESSIN = 2, LIMITE_RECHERCHE = 20 };

// State shared with other code through GetParmActeEtat. `coteFamilles` tells which list Enter acts
// on and follows the focus; `famille` is the family last listed, 0 for all acts.
ParmActeEtat etat;
// The option bits as read from the profile. Each box changes its own bit only, so other bits are
// written back as they were read.
uint16_t choix;

HWND Familles(HWND dlg) { return GetDlgItem(dlg, IDC_ACTES_FAMILLES); }
HWND Liste(HWND dlg) { return GetDlgItem(dlg, IDC_ACTES_LISTE); }
int NbActes(HWND dlg) { return (int)SendMessageA(Liste(dlg), LB_GETCOUNT, 0, 0); }

void VideActes(HWND dlg) { SendMessageA(Liste(dlg), LB_RESETCONTENT, 0, 0); }

int RemplitActes(HWND dlg, int famille)
{
  VideActes(dlg);
  return FillActesList(Liste(dlg), Familles(dlg), famille, 1, 0);
}

/* Item `index` alone selected, with the caret. */
void SelectionneActe(HWND dlg, int index)
{
  HWND l = Liste(dlg);
  // Index -1 clears the whole selection first; in a multiple-selection list, selecting an item
  // would otherwise add to what is already selected.
  SendMessageA(l, LB_SETSEL, FALSE, -1);
  SendMessageA(l, LB_SETSEL, TRUE, index);
  SendMessageA(l, LB_SETCARETINDEX, (WPARAM)index, FALSE);
}

/* The default button takes the caption of hidden control `id`. */
void LegendeDefaut(HWND dlg, int id, int max)
{
  char texte[40] = "";
  // The size passed counts the final zero, hence max + 1; `max` must stay below 40, the size of
  // the buffer.
  GetDlgItemTextA(dlg, id, texte, max + 1);
  SetDlgItemTextA(dlg, IDOK, texte);
  InvalidateRect(GetDlgItem(dlg, IDOK), NULL, TRUE);
}

/* Box 190 and buttons 191-193: off with all acts, else the saved choice. */
void ControlesPosition(HWND dlg)
{
  const int tous = IsDlgItemChecked(dlg, IDC_PARM_TOUS_ACTES);
  // Only the box is cleared, not etat.triPosition, so the choice comes back when the dialog
  // returns to a single family.
  if (tous) CheckDlgButton(dlg, IDC_ACTES_TRI_POSITION, BST_UNCHECKED);
  else CheckDlgButton(dlg, IDC_ACTES_TRI_POSITION, etat.triPosition ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dlg, IDC_ACTES_TRI_POSITION), !tous);
  // Read after the box has been set above: the move and erase buttons follow the state now shown,
  // not the earlier one.
  const int actif = !tous && IsDlgItemChecked(dlg, IDC_ACTES_TRI_POSITION);
  for (int id = IDC_PARM_MONTER; id <= IDC_PARM_EFFACE_POSITIONS; id++) EnableWindow(GetDlgItem(dlg, id), actif);
}

// Call it only with a filled list. Giving the list the focus sends LBN_SETFOCUS, through which
// Commande sets the act side and the button's caption.
void PremierActe(HWND dlg)
{
  SelectionneActe(dlg, 0);
  InvalidateRect(Liste(dlg), NULL, TRUE);
  SetFocus(Liste(dlg));
}

// Declared ahead because Entree and Commande call each other.
void Commande(HWND dlg, int id, int code);

void Entree(HWND dlg)
{
  // Enter in the search field lists all acts whatever the current side. The command already
  // updates the position controls, so nothing below is needed.
  if (GetFocus() == GetDlgItem(dlg, IDC_ACTES_RECHERCHE)) {
    CheckRadioButton(dlg, IDC_PARM_FAMILLE_ACTES, IDC_PARM_TOUS_ACTES, IDC_PARM_TOUS_ACTES);
    Commande(dlg, IDC_PARM_TOUS_ACTES, BN_CLICKED);
    return;
  }
  // Enter swaps sides. On family 12 with three acts, it lists them and moves the focus to the
  // first; the next Enter empties the list and returns to the families. A family without acts
  // keeps the focus where it is.
  if (etat.coteFamilles) {
    const int code = GetSelFamilleCode(Familles(dlg), 0);
    if (code < 1) {
      SetFocus(Familles(dlg));
    } else {
      etat.famille = code;
      RemplitActes(dlg, IsDlgItemChecked(dlg, IDC_PARM_TOUS_ACTES) ? 0 : code);
      if (NbActes(dlg) > 0) PremierActe(dlg);
    }
  } else {
    CheckRadioButton(dlg, IDC_PARM_FAMILLE_ACTES, IDC_PARM_TOUS_ACTES, IDC_PARM_FAMILLE_ACTES);
    VideActes(dlg);
    SetFocus(Familles(dlg));
  }
  ControlesPosition(dlg);
}

/* After the act editor: back to the act's family, the act selected. */
void ApresFiche(HWND dlg, int creation, int caret)
{
  const NactePara *a = GetNactePara();
  // Two digits give the number, "07" becoming 7. Anything else gives 0, and the family listed
  // before stays current.
  const int famille = (a->famille[0] >= '0' && a->famille[0] <= '9' && a->famille[1] >= '0' && a->famille[1] <= '9')
                          ? (a->famille[0] - '0') * 10 + (a->famille[1] - '0')
                          : 0;
  if (famille > 0) {
    etat.famille = famille;
    // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not set off the emptying of the act list.
    SendMessageA(Familles(dlg), LB_SETCURSEL, (WPARAM)FindListItemByNum(Familles(dlg), famille, 0), 0);
  }
  // Copied before the refill, so that the search below does not depend on the shared act staying
  // unchanged.
  char code[6];
  memcpy(code, a->code, 6);
  RemplitActes(dlg, etat.famille);
  int index = caret;
  if (creation) {
    // A new act has no known place, so it is looked up by its six code bytes. When no item carries
    // the code, the index stays -1 and nothing is selected.
    index = -1;
    for (int i = 0, n = NbActes(dlg); i < n; i++) {
      const ActeListeItem *item = GetActeListeItem(Liste(dlg), i);
      if (item && !memcmp(item->acte.code, code, 6)) index = i;
    }
  }
  // The refilled list may be shorter than before: an old caret of 4 selects nothing in a list of 4
  // acts.
  if (index >= 0 && index < NbActes(dlg)) SelectionneActe(dlg, index);
  InvalidateRect(Liste(dlg), NULL, TRUE);
  SetFocus(Liste(dlg));
}

void Modifie(HWND dlg)
{
  HWND l = Liste(dlg);
  int sel = -1;
  // Room for one index only: when several acts are selected, the first one is edited.
  if (SendMessageA(l, LB_GETSELITEMS, 1, (LPARAM)&sel) < 1 || sel < 0) return;
  const ActeListeItem *item = GetActeListeItem(l, sel);
  if (!item) return;
  if (IsActeGroupe(&item->acte)) {
    // The group is copied because the posted command empties the list before it opens the groups,
    // and the item would then be gone.
    etat.groupe = item->acte;
    PostMessageA(dlg, WM_COMMAND, IDC_PARM_GROUPES, 0);
    return;
  }
  char brut[8], code[8];
  memcpy(brut, item->acte.code, 6);
  brut[6] = 0;
  Qctrl_Trim(brut);
  // The code is left-aligned and filled with blanks to six characters for the lookup: "C2" becomes
  // "C2    ".
  snprintf(code, sizeof code, "%-6.6s", brut);
  if (LoadActeParaByCode(code) != B_OK) {
    SetFocus(l);
    return;
  }
  // Read before the editor opens, since ApresFiche refills the list and the caret would be lost.
  const int caret = (int)SendMessageA(l, LB_GETCARETINDEX, 0, 0);
  ShowFicheActe(dlg, FICHE_MODE_MODIFIER);
  ApresFiche(dlg, 0, caret);
}

void Nouveau(HWND dlg)
{
  NactePara *a = GetNactePara();
  // The shared act still holds the last one used; clearing it keeps those values out of the new
  // act.
  memset(a, 0, sizeof *a);
  const int famille = GetSelFamilleCode(Familles(dlg), 0);
  if (famille > 0) {
    char f[4];
    // Always two digits, so family 7 is stored as "07". Only these two bytes are copied, without
    // the final zero.
    snprintf(f, sizeof f, "%2.2d", famille % 100);
    memcpy(a->famille, f, 2);
  }
  ShowFicheActe(dlg, FICHE_MODE_CREER);
  ApresFiche(dlg, 1, 0);
}

void Supprime(HWND dlg)
{
  if (etat.coteFamilles) return;
  HWND l = Liste(dlg);
  const int n = (int)SendMessageA(l, LB_GETSELCOUNT, 0, 0);
  if (n > 0) {
    std::vector<int> sel((size_t)n);
    const int m = (int)SendMessageA(l, LB_GETSELITEMS, (WPARAM)n, (LPARAM)sel.data());
    int retires = 0;
    for (int k = 0; k < m; k++) {
      // One question covers the whole selection: it is asked before the first act, and a refusal
      // leaves every act in place.
      if (k == 0 && !AskQuestionId(dlg, IDS_PARM_SUPPRIMER_ACTES, 1)) break;
      // The indexes were taken before any removal, in ascending order. With 2 and 5 selected,
      // removing 2 brings the other to 5 - 1 = 4. Only a successful deletion counts, because a
      // failed one leaves its line in the list.
      const int index = sel[(size_t)k] - retires;
      const ActeListeItem *item = GetActeListeItem(l, index);
      if (!item) continue;
      char code[8];
      memcpy(code, item->acte.code, 6);
      code[6] = 0;
      if (DeleteActePara(code) == B_OK) {
        SendMessageA(l, LB_DELETESTRING, (WPARAM)index, 0);
        retires++;
      }
    }
  }
  SetFocus(l);
}

/* 191 / 192: the selected act swaps places with its neighbour; every act
 * of the list is then numbered in list order. */
void Deplace(HWND dlg, int sens)
{
  HWND l = Liste(dlg);
  int sel = -1;
  const int n = NbActes(dlg);
  // Nothing moves without a selection, nor past either end of the list.
  if (SendMessageA(l, LB_GETSELITEMS, 1, (LPARAM)&sel) < 1 || sel < 0 || sel + sens < 0 || sel + sens >= n) {
    SetFocus(l);
    return;
  }
  const ActeListeItem *item = GetActeListeItem(l, sel);
  // The act is copied into a block of its own before its line is deleted, as the old item must not
  // be used afterwards. The block stays locked because the list will hold its pointer.
  HGLOBAL h = item ? GlobalAlloc(GMEM_MOVEABLE, sizeof(ActeListeItem)) : NULL;
  ActeListeItem *copie = h ? (ActeListeItem *)GlobalLock(h) : NULL;
  if (!copie) {
    if (h) GlobalFree(h);
    SetFocus(l);
    return;
  }
  *copie = *item;
  SendMessageA(l, WM_SETREDRAW, FALSE, 0);
  SendMessageA(l, LB_DELETESTRING, (WPARAM)sel, 0);
  // Once the line is gone, sel + sens is the right place in both directions. Moving 3 down,
  // neighbour 4 first drops to 3 and the act goes in at 4. If the insertion fails, the list has
  // not taken the block, so it is released here.
  if (SendMessageA(l, LB_INSERTSTRING, (WPARAM)(sel + sens), (LPARAM)copie) < 0) LibereBlocActe(copie);
  SendMessageA(l, WM_SETREDRAW, TRUE, 0);
  // Must follow the insertion, since the numbers come from the list's order.
  EcritPositionsActes(l, 0);
  SelectionneActe(dlg, sel + sens);
  InvalidateRect(l, NULL, TRUE);
  SetFocus(l);
}

void RemplitParPosition(HWND dlg)
{
  EnableWindow(Liste(dlg), TRUE);
  RemplitActes(dlg, etat.famille);
  if (NbActes(dlg) > 0) PremierActe(dlg);
}

/* Before a command that leaves the catalogue: back to the family side. */
void QuitteCoteActes(HWND dlg)
{
  if (!etat.coteFamilles) Entree(dlg);
  // On the family side Entree is not called, so this is what empties the list there.
  VideActes(dlg);
}

void Commande(HWND dlg, int id, int code)
{
  switch (id) {
  case IDOK:
    Entree(dlg);
    return;
  case IDCANCEL:
    EndDialog(dlg, 0);
    return;
  case IDC_PARM_MODIFIER:
    Modifie(dlg);
    return;
  case IDC_PARM_NOUVEAU:
    Nouveau(dlg);
    return;
  case IDC_PARM_SUPPRIMER:
    Supprime(dlg);
    return;
  case IDC_PARM_IMPRIMER:
    ModalAxDialog(NULL, IDD_IMPRESSION_ACTES, dlg, ImpressionListeActes_DlgProc, (LPARAM)IsDlgItemChecked(dlg, IDC_ACTES_EUROS));
    SetFocus(Familles(dlg));
    return;
  case IDC_ACTES_FAMILLES:
    if (code == LBN_SELCHANGE) {
      // The acts shown belong to the family just left. The new family's acts are not loaded until
      // Enter or a double click.
      if (NbActes(dlg) > 0) VideActes(dlg);
      CheckRadioButton(dlg, IDC_PARM_FAMILLE_ACTES, IDC_PARM_TOUS_ACTES, IDC_PARM_FAMILLE_ACTES);
    } else if (code == LBN_DBLCLK) {
      // Posted, so that the filling and the change of focus wait until the list has finished with
      // the double click.
      PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    } else if (code == LBN_SETFOCUS) {
      LegendeDefaut(dlg, IDC_PARM_TEXTE_FAMILLES, 32);
      PostMessageA(Liste(dlg), LB_SETSEL, FALSE, -1);
      etat.coteFamilles = 1;
    }
    return;
  case IDC_ACTES_LISTE:
    if (code == LBN_DBLCLK) {
      PostMessageA(dlg, WM_COMMAND, IDC_PARM_MODIFIER, 0);
    } else if (code == LBN_SETFOCUS) {
      LegendeDefaut(dlg, IDC_PARM_TEXTE_ACTES, 32);
      etat.coteFamilles = 0;
    }
    return;
  case IDC_PARM_FAMILLE_ACTES:
    if (code != BN_CLICKED) return;
    // The side is set before the posted IDOK arrives, so that Entree loads the selected family
    // instead of going back to the families.
    etat.coteFamilles = 1;
    LegendeDefaut(dlg, IDC_PARM_TEXTE_FAMILLES, 16);
    SetFocus(Familles(dlg));
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return;
  case IDC_PARM_TOUS_ACTES:
    if (code != BN_CLICKED) return;
    // Family 0 stands for all acts; later refills from the stored family then list everything.
    etat.famille = 0;
    ControlesPosition(dlg);
    RemplitActes(dlg, 0);
    if (NbActes(dlg) > 0) {
      etat.coteFamilles = 0;
      PremierActe(dlg);
      // Set here as well because no LBN_SETFOCUS arrives when the list already had the focus.
      LegendeDefaut(dlg, IDC_PARM_TEXTE_ACTES, 32);
    }
    return;
  case IDC_ACTES_DESSIN:
    if (code != BN_CLICKED) return;
    choix = (uint16_t)((choix & ~CHOIX_DESSIN) | (IsDlgItemChecked(dlg, IDC_ACTES_DESSIN) ? CHOIX_DESSIN : 0));
    // The argument is the reverse of the box: 1 when drawings are off.
    SetActeListItemHeight(Liste(dlg), !IsDlgItemChecked(dlg, IDC_ACTES_DESSIN));
    InvalidateRect(Liste(dlg), NULL, TRUE);
    SetFocus(etat.coteFamilles ? Familles(dlg) : Liste(dlg));
    return;
  case IDC_PARM_FAMILLES:
    GereFamillesActes(dlg);
    return;
  case IDC_PARM_CODES_SECU:
  case IDC_PARM_CODES_TRANSPO:
    QuitteCoteActes(dlg);
    OuvreEditeurCodesActes(dlg, id);
    SetFocus(Familles(dlg));
    return;
  case IDC_PARM_COPIE:
    // A nonzero result reloads the families and selects the first; otherwise only the focus is
    // restored.
    if (ModalAxDialog(NULL, IDD_COPIE_ACTES, dlg, CopieActesCabinetDlgProc, 0)) InitListesFamilleActe(dlg);
    else SetFocus(Familles(dlg));
    return;
  case IDC_PARM_GROUPES:
    QuitteCoteActes(dlg);
    ShowListeActesCabinet(dlg);
    // Cleared once the groups window is done, so that opening it next from the button does not
    // start from an old group.
    memset(&etat.groupe, 0, sizeof etat.groupe);
    SetFocus(Familles(dlg));
    return;
  case IDC_ACTES_GRANDES_ICONES:
    if (code != BN_CLICKED) return;
    choix = (uint16_t)((choix & ~CHOIX_GRANDES_ICONES) | (IsDlgItemChecked(dlg, id) ? CHOIX_GRANDES_ICONES : 0));
    SendMessageA(Familles(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Familles(dlg), IsDlgItemChecked(dlg, id)));
    InvalidateRect(Familles(dlg), NULL, TRUE);
    return;
  case IDC_ACTES_EUROS:
    InvalidateRect(Liste(dlg), NULL, TRUE);
    return;
  case IDC_PARM_MAJ_ACTES1:
  case IDC_PARM_MAJ_ACTES2:
    if (id == IDC_PARM_MAJ_ACTES1) RunMajTarifsActes(dlg, 0);
    else RecalculeCoutsActes(dlg, 1);
    // With all acts shown on the act side, the list is filled again. Otherwise Entree loads the
    // selection from the family side, or empties the list from the act side.
    if (etat.coteFamilles || !IsDlgItemChecked(dlg, IDC_PARM_TOUS_ACTES)) Entree(dlg);
    else Commande(dlg, IDC_PARM_TOUS_ACTES, BN_CLICKED);
    SetFocus(Liste(dlg));
    return;
  case IDC_ACTES_TRI_POSITION:
    if (code != BN_CLICKED) return;
    // Stored before ControlesPosition, which sets the box from this value and would undo the
    // click.
    etat.triPosition = IsDlgItemChecked(dlg, id);
    ControlesPosition(dlg);
    RemplitParPosition(dlg);
    return;
  case IDC_PARM_MONTER:
    Deplace(dlg, -1);
    return;
  case IDC_PARM_DESCENDRE:
    Deplace(dlg, 1);
    return;
  case IDC_PARM_EFFACE_POSITIONS:
    EcritPositionsActes(Liste(dlg), 1);
    RemplitParPosition(dlg);
    return;
  case IDC_ACTES_RECHERCHE:
    if (code == EN_CHANGE) {
      char texte[LIMITE_RECHERCHE + 2] = "";
      GetDlgItemTextA(dlg, id, texte, sizeof texte);
      if (!Qctrl_Trim(texte)) {
        // The focus comes first because Entree looks at it: an emptied search field then leads to
        // the list of all acts.
        SetFocus(GetDlgItem(dlg, id));
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      }
    }
    return;
  case IDC_PARM_GESTIONNAIRE:
    // Only one manager window is kept. The handle is tested too, since the window may have been
    // closed since it was opened.
    if (!etat.gestionnaire || !IsWindow(etat.gestionnaire)) etat.gestionnaire = OuvreFenetreGestionnaire(dlg);
    return;
  case IDC_PARM_TRI_LIBELLE:
  case IDC_ACTES_TRI_CODE:
    // Repeats the current choice's own command, so the list is rebuilt after the sort order
    // changes.
    if (code == BN_CLICKED)
      Commande(dlg, IsDlgItemChecked(dlg, IDC_PARM_TOUS_ACTES) ? IDC_PARM_TOUS_ACTES : IDC_PARM_FAMILLE_ACTES, BN_CLICKED);
    return;
  }
}

void Ouvre(HWND dlg)
{
  choix = ReadIniBits(SECTION, CLE_CHOIX);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  RestoreWindowPosition(dlg, PLACEMENT);
  etat.triPosition = ReadProfileInt(SECTION, CLE_TRI) != 0;
  // Without the double display the euro box is destroyed. With it, the box is hidden but keeps its
  // state, which the print command reads.
  if (!Qctrl_DoubleAffichage()) {
    DestroyWindow(GetDlgItem(dlg, IDC_ACTES_EUROS));
  } else {
    CheckDlgButton(dlg, IDC_ACTES_EUROS, Zeruda_ConversionEuro() ? BST_CHECKED : BST_UNCHECKED);
    ShowWindow(GetDlgItem(dlg, IDC_ACTES_EUROS), SW_HIDE);
  }
  CheckRadioButton(dlg, IDC_PARM_TRI_LIBELLE, IDC_ACTES_TRI_CODE, IDC_ACTES_TRI_CODE);
  SendDlgItemMessageA(dlg, IDC_ACTES_RECHERCHE, EM_LIMITTEXT, LIMITE_RECHERCHE, 0);
  etat.famille = 0;
  etat.coteFamilles = 1;
  CheckRadioButton(dlg, IDC_PARM_FAMILLE_ACTES, IDC_PARM_TOUS_ACTES, IDC_PARM_FAMILLE_ACTES);
  // Needs both the saved sort choice and the radio buttons, so it comes after them.
  ControlesPosition(dlg);
  // Paired with FreeActeIcons in Ferme.
  LoadActeIcons();
  const int grandes = (choix & CHOIX_GRANDES_ICONES) != 0, dessin = (choix & CHOIX_DESSIN) != 0;
  SendMessageA(Familles(dlg), LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(Familles(dlg), grandes));
  SetActeListItemHeight(Liste(dlg), !dessin);
  CheckDlgButton(dlg, IDC_ACTES_DESSIN, dessin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_ACTES_GRANDES_ICONES, grandes ? BST_CHECKED : BST_UNCHECKED);
  InitListesFamilleActe(dlg);
  DestroyWindow(GetDlgItem(dlg, IDC_PARM_RETIRE));
}

// Runs on WM_DESTROY, while the window still exists and its placement can be read.
void Ferme(HWND dlg)
{
  WriteIniBits(choix, 2, SECTION, CLE_CHOIX);
  SaveWindowPosition(dlg, PLACEMENT, IsZoomed(dlg) ? 1 : 0);
  WriteProfileSetting(SECTION, CLE_TRI, etat.triPosition ? "1" : "0");
  FreeActeIcons();
  ResetMotPasseTauxCharges();
}

}  // namespace

ParmActeEtat *GetParmActeEtat(void) { return &etat; }

// With no family at all, neither the selection, the act list nor the focus is touched.
void InitListesFamilleActe(HWND dlg)
{
  HWND familles = Familles(dlg);
  FillFamillesList(familles);
  if (SendMessageA(familles, LB_GETCOUNT, 0, 0) > 0) {
    SendMessageA(familles, LB_SETCURSEL, 0, 0);
    VideActes(dlg);
    SendMessageA(Liste(dlg), LB_SETCARETINDEX, 0, FALSE);
    SetFocus(familles);
  }
}

void GereFamillesActes(HWND dlg)
{
  char tampon[22] = {0};
  const int sel = (int)SendMessageA(Familles(dlg), LB_GETCURSEL, 0, 0);
  if (sel >= 0) {
    char texte[64] = "";
    GetFamilleItemText(Familles(dlg), sel, texte, 0);
    // At most 19 characters are copied into the zeroed buffer, so the text stays terminated and
    // clear of the last byte, set below.
    memcpy(tampon, texte, strnlen(texte, 19));
  }
  tampon[21] = (char)0x80;
  ModalAxDialog(NULL, IDD_CHOIX_FAMILLE, dlg, ChoixFamilleDlgProc, (LPARAM)tampon);
  FillFamillesList(Familles(dlg));
  const int n = (int)SendMessageA(Familles(dlg), LB_GETCOUNT, 0, 0);
  // The same place is selected again if it still exists; with 5 families left, an old index of 5
  // falls back to the first.
  SendMessageA(Familles(dlg), LB_SETCURSEL, (WPARAM)(sel >= 0 && sel < n ? sel : 0), 0);
}

INT_PTR CALLBACK ParmActeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg);
    ActesListDlgProc(dlg, msg, wp, lp);
    // FALSE keeps the focus that the opening code has set; TRUE would let the system give it to
    // the default control.
    return FALSE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    // Commands end here, even those with an unknown id, so the common procedure receives none from
    // this dialog.
    return TRUE;
  case WM_DESTROY:
    Ferme(dlg);
    // After saving, the message still goes on to the common procedure.
    break;
  }
  return ActesListDlgProc(dlg, msg, wp, lp);
}

INT_PTR ShowParmActe(void)
{
  return ModalAxDialog(NULL, IDD_PARM_ACTE, GetAppHandles()->hMainWnd, ParmActeDlgProc, 0);
}
