/* The act-entry pane's commands: the filters and display options, the edit
 * modes (9 modify, 12 new, 510 one-off act), validation and abandon,
 * delete, the stock articles, the majorations and modifiers of the chosen
 * act, the assistants, the practice's act list and the practice change. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/HistoLater.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Turns the pane's WM_COMMAND messages into changes of the act list, the current act and the
// stored acts. CommandeMode is the entry point: it picks a helper by control id and returns 1 when
// the command is handled. An edit runs from CommenceMode to ValideMode or AbandonneMode, with
// ModeEditionActe holding the id of the button that started it, and the chart windows are disabled
// meanwhile. The helpers share the pane state, the chart state and the single current act of
// GetNactePara. Many steps are posted back to the pane, so they run after the current command has
// returned.
enum { FAMILLE_TEXTE_LEN = 32 };

void Rafraichit(HWND pane) { RafraichitListeActes(pane, &GetEtatSaisieActe()->FamilleAvantEdition); }

/* The family combo's selection change posted again: the list refilled in
 * the order the boxes now ask. */
void Retrie(HWND pane)
{
  HWND combo = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  // Posted, so the refill in CommandeMode starts once the click on the sort box has been fully
  // handled.
  PostMessageA(pane, WM_COMMAND, MAKEWPARAM(IDC_SAISIE_FAMILLES, CBN_SELCHANGE), (LPARAM)combo);
  InvalidateRect(combo, NULL, TRUE);
  InvalidateRect(GetDlgItem(pane, IDC_SAISIE_LISTE), NULL, TRUE);
  SetFocus(GetDlgItem(pane, IDC_SAISIE_LISTE));
}

void LitOptionsAffichage(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  // The caches are emptied before the options are read, so that rows are not drawn again from
  // entries made under the old ones. The check boxes are the source and the fields only mirror
  // them; IDC_SAISIE_LIBELLES has no field of its own here.
  VideCachesListeActes(GetDlgItem(pane, IDC_SAISIE_LISTE));
  e->SansImages = IsDlgButtonChecked(pane, IDC_SAISIE_SANS_IMAGES) == BST_CHECKED;
  e->AfficheCodes = IsDlgButtonChecked(pane, IDC_SAISIE_CODES) == BST_CHECKED;
  e->FondUni = IsDlgButtonChecked(pane, IDC_SAISIE_FOND_UNI) == BST_CHECKED;
  e->TriParCode = IsDlgButtonChecked(pane, IDC_SAISIE_TRI_CODE) == BST_CHECKED;
}

void MontreFamilles(HWND pane, int montre)
{
  EnableDlgItem(pane, IDC_SAISIE_FAMILLES, montre);
  Zeruda_ShowItem(pane, IDC_SAISIE_FAMILLES, montre ? SW_SHOW : SW_HIDE);
}

void SelectionChangee(HWND pane, int id)
{
  HWND c = GetDlgItem(pane, id);
  // Setting a selection with LB_SETCURSEL or CB_SETCURSEL sends no notification, so code that
  // selects a row must post the change itself for CommandeMode to act on it.
  PostMessageA(pane, WM_COMMAND, MAKEWPARAM(id, id == IDC_SAISIE_LISTE ? LBN_SELCHANGE : CBN_SELCHANGE), (LPARAM)c);
}

int32_t DateSaisie(void)
{
  HWND chart = GetChartWindow();
  // The chart's date wins; with no chart window, or a date field that gives zero or less, today is
  // used.
  PackedDate d = chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  return (int32_t)d > 0 ? (int32_t)d : (int32_t)TodayPacked();
}

/* ---- Edit modes ---- */

void QuitteMode(HWND pane)
{
  // Resets only the mode and the controls. The current act and FamilleCourante stay as they are,
  // and restoring or reselecting them is left to the callers.
  EtatSaisieActe *e = GetEtatSaisieActe();
  e->ModeEditionActe = SAISIE_MODE_AUCUN;
  if (HWND tarif = GetPageFicheActe(pane, IDC_ONGLET_TARIF)) InvalidateRect(tarif, NULL, TRUE);
  ActiveChampsFicheActe(pane, 0);
  ActiveBoutonsMode(pane, 0, 1);
}

void CommenceMode(HWND pane, int mode)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  NactePara *a = GetNactePara();
  // Kept so that AbandonneMode can put the family back after the edit has changed FamilleCourante.
  e->FamilleAvantEdition = e->FamilleCourante;
  if (mode == SAISIE_MODE_MODIFIER) {
    char code[8];
    // Without a usable code, or for a group act, the edit does not start: ModeEditionActe is still
    // none and the fields stay disabled.
    if (!CodeChampActe(pane, code) || IsActeGroupe(a)) return;
    // The code is six characters with no terminator in the act, so the zero is added here. The
    // copy remembers the stored code while the field is being changed.
    memcpy(e->codeEdite, a->code, 6);
    e->codeEdite[6] = 0;
  } else {
    InitNactePara(a);
    char famille[4];
    // The family is stored as two digits: 7 gives "07", and the modulo keeps a larger number
    // within the two characters.
    snprintf(famille, sizeof famille, "%2.2d", e->FamilleCourante % 100);
    memcpy(a->famille, famille, 2);
    a->cabinet = CabinetCourant();
    // A new act has no row yet, so abandoning it selects the first row of the list.
    e->IndexActeEdite = 0;
    SetObsActeTexte(pane, "");
    a->euro = 'O';
    a->flags239 |= 3;
  }
  e->ModeEditionActe = (int16_t)mode;
  ActiveChampsFicheActe(pane, 1);
  AfficheActeCourant(pane, GetLigneHistoCourante());
  // StockActe loads the act by its code, so the button is offered only for an act that already
  // exists.
  EnableDlgItem(pane, IDC_FICHE_STOCK, mode == SAISIE_MODE_MODIFIER);
  ActiveBoutonsMode(pane, mode, 0);
  if (mode == SAISIE_MODE_PONCTUEL) {
    // A one-off act takes a fixed code, padded to six characters, and no family: the chooser is
    // disabled, the combo is left without a selection and FamilleCourante becomes 0.
    SetDlgItemTextA(pane, IDC_FICHE_CODE, "OBS   ");
    EnableDlgItem(pane, IDC_FICHE_FAMILLE_CHOIX, 0);
    SendDlgItemMessageA(pane, IDC_FICHE_FAMILLE, CB_SETCURSEL, (WPARAM)-1, 0);
    e->FamilleCourante = 0;
  } else {
    ChangeCodeFiche(pane);
  }
  // Comes back to CommandeMode with the mode in lParam, which puts the focus in the code field for
  // a new act and in the label field otherwise, then disables the chart windows.
  PostMessageA(pane, WM_COMMAND, IDC_SAISIE_FOCUS, (LPARAM)mode);
}

/* After a write: the act's family selected (by the name of combo 179), the
 * list refilled and the act found again by its label. */
void RetrouveActeEcrit(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  HWND familles = GetDlgItem(pane, IDC_SAISIE_FAMILLES), fiche = GetDlgItem(pane, IDC_FICHE_FAMILLE);
  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  char nom[FAMILLE_TEXTE_LEN] = "";
  const int selFiche = (int)SendMessageA(fiche, CB_GETCURSEL, 0, 0);
  // The two combos need not have the same row order, so the family is carried over by its name and
  // not by its index.
  const int aNom = selFiche >= 0 && GetFamilleItemText(fiche, selFiche, nom, 1);
  FillFamillesCombo(familles);
  if (aNom) {
    const int n = (int)SendMessageA(familles, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char autre[FAMILLE_TEXTE_LEN] = "";
      if (GetFamilleItemText(familles, i, autre, 1) && !strcmp(autre, nom)) {
        SendMessageA(familles, CB_SETCURSEL, (WPARAM)i, 0);
        break;
      }
    }
  }
  // Refilling the list loses its scroll position, so the top row is read before and set again
  // after the search.
  const int haut = (int)SendMessageA(liste, LB_GETTOPINDEX, 0, 0);
  Rafraichit(pane);
  char libelle[24] = "";
  GetDlgItemTextA(pane, IDC_FICHE_LIBELLE, libelle, 21);
  Qctrl_Trim(libelle);
  // Puts the typed label in the form compared with the rows, first letter kept and the rest in
  // lower case: "COURONNE" becomes "Couronne". At most 20 characters are read.
  for (int i = 1; libelle[i]; i++) libelle[i] = (char)tolower((unsigned char)libelle[i]);
  const size_t n = strlen(libelle);
  int trouve = -1;
  const int nb = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  // An empty label has length 0 and strncmp would then match the first row, so n must be nonzero
  // for the search to run.
  for (int i = 0; i < nb && trouve < 0 && n; i++) {
    const ItemActe *it = GetItemActe(liste, i);
    if (it && !strncmp(it->libelle, libelle, n)) trouve = i;
  }
  SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)haut, 0);
  if (trouve >= 0) {
    SendMessageA(liste, LB_SETCURSEL, (WPARAM)trouve, 0);
    // The remembered row is forgotten before the change is posted, since the refilled list may
    // hold another act at the same index.
    e->SelectionListeActes = -1;
    SelectionChangee(pane, IDC_SAISIE_LISTE);
  } else {
    // No row carries the label, for instance when a filter hides the act; -1 is also the value
    // LB_SETCURSEL takes for no selection.
    e->IndexActeEdite = -1;
  }
  SetFocus(liste);
}

void ValideMode(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  const int mode = e->ModeEditionActe;
  /* A one-off act has no family: the family check is not asked for it. */
  const int r = VerifieSaisieFicheActe(pane, e->FamilleCourante, mode == SAISIE_MODE_PONCTUEL ? 0 : mode);
  // The check gives the id of the field to correct, or 0. For a family or key letter the matching
  // chooser is opened; the posted command has a zero notification, which equals BN_CLICKED and so
  // passes the test in CommandeMode. The mode stays active.
  if (r == IDC_FICHE_FAMILLE_CHOIX) PostMessageA(pane, WM_COMMAND, IDC_FICHE_FAMILLE_CHOIX, 0);
  if (r == IDC_TARIF_LETTRE) PostMessageA(pane, WM_COMMAND, IDC_TARIF_LISTE_LETTRES, 0);
  if (r) return;
  ActiveFenetresSchema(1);
  if (ShowPageDuChamp(pane, LitDlgFicheActe(pane, e->FamilleCourante, mode), 0)) return;
  // The observation's memory belongs to this function from here on, and each later path frees it.
  HGLOBAL obs = GetObsActeTexte(pane, 1);
  char code[8];
  CodeChampActe(pane, code);
  NactePara *a = GetNactePara();
  // When modifying, the act keeps its stored code and the field's code goes separately to
  // WriteActePara, which needs both to rename.
  if (mode != SAISIE_MODE_MODIFIER) memcpy(a->code, code, 6);

  if (mode == SAISIE_MODE_PONCTUEL) {
    if (obs) {
      // Only the fact that an observation exists is noted on the pane; AbandonneMode removes the
      // mark.
      SetPropA(pane, MAKEINTATOM(SAISIE_PROP_OBSERVATION), (HANDLE)1);
      GlobalFree(obs);
    }
    // Sent and not posted, so the sheet command has finished before the cursor and the graphic
    // code of the act are set. This path returns without writing the act to the table.
    SendMessageA(pane, WM_COMMAND, IDC_SAISIE_FICHE, 0);
    CurseurSchema(ChargeCurseurMain());
    GetEtatSchema()->CodeGraphiqueActe = (int16_t)a->codeGraphique;
    e->ActeHorsCatalogue = 1;
    if (HWND chart = GetChartWindow()) SetFocus(GetDlgItem(chart, IDC_SCHEMA_DATE));
    return;
  }
  /* Mode 9 updates the act stored under the code it had (renamed when the
   * field's code differs); mode 12 inserts. */
  const int st = WriteActePara(code, mode == SAISIE_MODE_MODIFIER ? 3 : 2);
  if (st != 0) {
    /* Nothing was written: the mode stays, the observation is not written. */
    if (obs) GlobalFree(obs);
    ActiveFenetresSchema(0);
    if (mode == SAISIE_MODE_NOUVEAU && st == B_DUPLICATE_KEY) {
      ShowMessageId(pane, IDS_SAISIE_CODE_PRIS);
      ChangeCodeFiche(pane);
    }
    SetFocus(GetDlgItem(pane, IDC_FICHE_CODE));
    return;
  }
  if (obs) {
    // Written only after the act itself, so that a refused act leaves no observation behind.
    WriteObsActeP(a->cabinet, a, obs, -1);
    GlobalFree(obs);
  }
  // The mode ends before the list is refilled, so the posted selection change is handled as an
  // ordinary choice and not as part of the edit.
  QuitteMode(pane);
  RetrouveActeEcrit(pane);
}

void AbandonneMode(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  RemovePropA(pane, MAKEINTATOM(SAISIE_PROP_OBSERVATION));
  // One cancel undoes one level: first the edit, then the open sheet, and only when neither is
  // active the whole chart entry.
  if (e->ModeEditionActe) {
    QuitteMode(pane);
    e->FamilleCourante = e->FamilleAvantEdition;
    HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
    // Returns to the row held in IndexActeEdite; the posted change then loads that act again over
    // the abandoned values.
    SendMessageA(liste, LB_SETCURSEL, (WPARAM)e->IndexActeEdite, 0);
    e->SelectionListeActes = -1;
    SelectionChangee(pane, IDC_SAISIE_LISTE);
    SetFocus(liste);
    ActiveFenetresSchema(1);
  } else if (e->FicheActeOuverte) {
    PostMessageA(pane, WM_COMMAND, IDC_SAISIE_FICHE, 0);
  } else {
    FermeAssistantsChart(0);
    if (HWND chart = GetChartWindow()) {
      SetFocus(GetDlgItem(chart, IDC_SCHEMA_DATE));
      PostMessageA(chart, WM_COMMAND, IDCANCEL, 0);
    }
  }
}

void Supprime(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  // A graphic code of -1 means that no act is chosen, so there is nothing to delete.
  if (GetEtatSchema()->CodeGraphiqueActe == -1) return;
  NactePara *a = GetNactePara();
  char code[8];
  memcpy(code, a->code, 6);
  code[6] = 0;
  // The chart is disabled while the question is shown, so the chosen act cannot be used on a tooth
  // meanwhile. It is enabled again whatever the answer.
  ActiveFenetresSchema(0);
  if (AskQuestionId(pane, IDS_SAISIE_SUPPRIMER, 1)) {
    DeleteActePara(code);
    InitNactePara(a);
    AfficheActeCourant(pane, NULL);
    SetObsActeTexte(pane, "");
    if (HWND obs = GetPageFicheActe(pane, IDC_ONGLET_COMPLEMENTS)) CheckDlgButton(obs, IDC_COMPL_FLAG2, BST_UNCHECKED);
    GetEtatSchema()->CodeGraphiqueActe = -1;
    CurseurSchema(ChargeCurseurDoigt());
    HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
    const int sel = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
    // Only the deleted act's row is removed, which keeps the filter and scroll position; with no
    // selection the index is negative and nothing is removed.
    if (sel >= 0) SendMessageA(liste, LB_DELETESTRING, (WPARAM)sel, 0);
    e->SelectionListeActes = -1;
    EffaceDentsAutorisees();
    AfficheDentsAttendues(0);
  }
  ActiveFenetresSchema(1);
  SetFocus(GetDlgItem(pane, IDC_SAISIE_LISTE));
}

/* ---- Family of the edited act ---- */

void ChoixFamille(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  HWND fiche = GetDlgItem(pane, IDC_FICHE_FAMILLE);
  char buf[24] = "";
  const int sel = (int)SendMessageA(fiche, CB_GETCURSEL, 0, 0);
  if (sel >= 0) GetFamilleItemText(fiche, sel, buf, 1);
  const int famille = (int)ModalAxDialog(NULL, IDD_CHOIX_FAMILLE, pane, ChoixFamilleDlgProc, (LPARAM)buf);
  // Refilled even after a cancel, and before the search, because the index must come from the new
  // rows.
  FillFamillesCombo(fiche);
  if (famille > 0 && famille != DIALOG_AX_INIT_FAILED) {
    // If the number is not in the combo, the search gives a negative index, the combo has no
    // selection, and FamilleFicheChangee leaves the act's family alone.
    SendMessageA(fiche, CB_SETCURSEL, (WPARAM)FindListItemByNum(fiche, famille, 1), 0);
    SelectionChangee(pane, IDC_FICHE_FAMILLE);
  }
  (void)e;
  SetFocus(GetDlgItem(pane, IDC_TARIF_LETTRE));
}

void FamilleFicheChangee(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  HWND fiche = GetDlgItem(pane, IDC_FICHE_FAMILLE);
  const int sel = (int)SendMessageA(fiche, CB_GETCURSEL, 0, 0);
  char texte[64] = "";
  // The length is checked before the copy because CB_GETLBTEXT takes no buffer size: at most 63
  // characters fit with the terminator.
  if (sel < 0 || SendMessageA(fiche, CB_GETLBTEXTLEN, (WPARAM)sel, 0) >= (LRESULT)sizeof texte) return;
  SendMessageA(fiche, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)texte);
  if (strlen(texte) < 28) return;
  // The family number stands at columns 26 and 27 of the row text, so shorter rows are refused
  // above. With "07" there, FamilleCourante becomes 7 and the act gets "07".
  const char n[3] = {texte[26], texte[27], 0};
  const int famille = atoi(n);
  if (famille <= 0) return;
  e->FamilleCourante = (int16_t)famille;
  char f[4];
  snprintf(f, sizeof f, "%2.2d", famille % 100);
  memcpy(GetNactePara()->famille, f, 2);
}

/* ---- Stock ---- */

void StockActe(HWND pane)
{
  char code[8];
  if (!CodeChampActe(pane, code)) return;
  /* The act of the code is looked at, the act being edited stays current. */
  ScopedActeCourant garde;
  NactePara *a = GetNactePara();
  // The load overwrites the shared current act, so the box below shows the stock flag of the act
  // just read; the guard puts the edited act back when the function ends.
  if (LoadActeParaByCode(code) == 0) {
    StockApi4(pane, code);
    CheckDlgButton(pane, IDC_FICHE_STOCK_COCHE, a->stock == 'O' ? BST_CHECKED : BST_UNCHECKED);
  }
}

void LignesStock(HWND pane, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  // The same id serves two senders: the button opens the lot popup, and SAISIE_STOCK_RETOUR
  // reports that the choice is made.
  if (lp != (LPARAM)SAISIE_STOCK_RETOUR) {
    if (e->popupStock) PositionneFenetreSpecAct(e->popupStock, GetDlgItem(pane, IDC_SAISIE_STOCK_LISTE), 0, 1);
    return;
  }
  int32_t numeros[8];
  // The eight line numbers reach the current history row only if both calls succeed; otherwise its
  // traceability is untouched.
  if (StockApi24(pane, GetNactePara()) && GetNumerosLignesSelectionnees(e->popupStock, numeros))
    memcpy(GetLigneHistoCourante()->soin2.tracabilite, numeros, sizeof numeros);
}

/* ---- Majorations and modifiers of the chosen act ---- */

void MajorationsModificateurs(HWND pane, int commande)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  if (!ChargeActeSelectionne(pane, e->FicheActeOuverte)) return;
  LigneHisto *ligne = GetLigneHistoCourante();
  const int32_t date = DateSaisie();
  // Both halves of the history row take the same date, set before ActP_to_histo fills the row from
  // the act.
  ligne->soin.date = date;
  ligne->soin2.date = date;
  ActP_to_histo(pane, GetNactePara(), &ligne->soin, &ligne->soin2, 0, 0, 0, 0, 'D', 0, 0);
  if (commande == IDC_SAISIE_HEURAMO)
    ligne->soin2.raz65 = GetNactePara()->impression[1] == 'O' ? GetDateDerniereDemEntente() : 0;
  HWND histo = GetFenetreHistoDent(), chart = GetChartWindow();
  // The two windows are disabled during the entry, because they could change the shared current
  // row while it is being filled.
  if (histo) EnableWindow(histo, FALSE);
  if (chart) EnableWindow(chart, FALSE);
  if (commande == IDC_SAISIE_HEURAMO)
    SaisieHeuramo(pane, GetDlgItem(pane, IDC_SAISIE_HEURAMO), NULL);
  else
    SaisieModificateursCCAM(pane, GetDlgItem(pane, IDC_SAISIE_MODIFICATEURS), ligne);
  if (histo) EnableWindow(histo, TRUE);
  if (chart) EnableWindow(chart, TRUE);
}

void Assistant(int commande)
{
  // The assistants work with the double drawing, so it is switched on first. A second click on the
  // open assistant closes it.
  if (!GetEtatSchema()->ModeSchemaDouble) ActiveDessinDoubleSchema(1);
  if (commande == GetAssistantSchemaCourant())
    FermeAssistantsChart(0);
  else
    OuvreVueAssistantRadio(commande);
}

void ActesCabinet(HWND pane)
{
  HWND main = GetAppHandles()->hMainWnd;
  // The main window may already be disabled by another dialog, so its former state is put back
  // instead of always enabling it.
  const BOOL mainActive = main ? IsWindowEnabled(main) : FALSE;
  if (main) EnableWindow(main, FALSE);
  EnableWindow(pane, FALSE);
  const int r = ShowListeActesCabinet(GetChartWindow());
  if (main) EnableWindow(main, mainActive);
  EnableWindow(pane, TRUE);
  // A nonzero result reloads the pane as if the current practice had just been chosen.
  if (r) SendMessageA(pane, WM_COMMAND, IDC_SAISIE_CABINET + CabinetCourant(), 0);
  SetFocus(GetDlgItem(pane, IDC_SAISIE_LISTE));
}

}  // namespace

void ChangeCabinetSaisie(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  if (!IsWindowVisible(pane)) return;
  // Sent, so the edit of the old practice is abandoned before the family combo is refilled.
  if (e->ModeEditionActe) SendMessageA(pane, WM_COMMAND, IDCANCEL, 0);
  HCURSOR avant = SetWaitCursor();
  HWND combo = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  FillFamillesCombo(combo);
  const int famille = LitFamilleSaisie();
  // The saved family is used only if the new practice also has it.
  if (famille > 0 && FindListItemByNum(combo, famille, 1) >= 0) RemplitListeActesFamille(pane, famille, 0);
  GetEtatSchema()->CodeGraphiqueActe = -1;
  SetCursor(avant);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SelectionChangee(pane, IDC_SAISIE_FAMILLES);
  CheckDlgButton(pane, IDC_SAISIE_ASSISTANT, LitActiverAssistant() ? BST_CHECKED : BST_UNCHECKED);
}

void ActiveDessinDoubleSchema(int active)
{
  HWND chart = GetChartWindow();
  if (!chart) return;
  CheckDlgButton(chart, IDC_SCHEMA_DESSIN_DOUBLE, active ? BST_CHECKED : BST_UNCHECKED);
  // CheckDlgButton does not notify the parent, so the command is sent as well; being sent, it is
  // complete before the caller goes on.
  SendMessageA(chart, WM_COMMAND, IDC_SCHEMA_DESSIN_DOUBLE, 0);
}

int CommandeMode(HWND pane, int id, int notification, LPARAM lp)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  const int mode = e->ModeEditionActe;
  switch (id) {
  case IDC_SAISIE_LISTE:
    if (notification == LBN_SELCHANGE) ChoisitActeListe(pane);
    else if (notification == LBN_DBLCLK) PostMessageA(pane, WM_COMMAND, IDC_SAISIE_FICHE, 0);
    else if (notification == LBN_SETFOCUS) SetDlgItemTextA(pane, IDC_FICHE_AIDE, "");
    return 1;
  case IDC_SAISIE_FAMILLES:
    switch (notification) {
    case CBN_SELCHANGE:
      Rafraichit(pane);
      break;
    case CBN_DROPDOWN:
      AjusteListeFamilles(pane);
      Zeruda_ShowItem(pane, IDC_SAISIE_LISTE, SW_HIDE);
      break;
    case CBN_CLOSEUP:
      Zeruda_ShowItem(pane, IDC_SAISIE_LISTE, SW_SHOW);
      break;
    case CBN_SETFOCUS:
      // The first row is selected without a change notice, so merely entering the combo does not
      // refill the list.
      if (SendMessageA((HWND)lp, CB_GETCURSEL, 0, 0) < 0) SendMessageA((HWND)lp, CB_SETCURSEL, 0, 0);
      SetDlgItemTextA(pane, IDC_FICHE_AIDE, "");
      break;
    }
    return 1;
  case IDC_SAISIE_GROUPE:
  case IDC_SAISIE_SORTE:
    if (notification == CBN_SELCHANGE) Rafraichit(pane);
    return 1;
  case IDC_SAISIE_FACES_COCHE:
    // Ticking the box with no number yet only moves to the number field; the refill comes when a
    // number is typed.
    if (IsDlgButtonChecked(pane, id) == BST_CHECKED && GetDlgItemInt(pane, IDC_SAISIE_FACES, NULL, FALSE) == 0)
      SetFocus(GetDlgItem(pane, IDC_SAISIE_FACES));
    else
      Rafraichit(pane);
    return 1;
  case IDC_SAISIE_FACES:
    if (notification == EN_CHANGE) {
      // The box follows the number: 3 ticks it, 0 or an empty field clears it. Setting it here
      // sends no click, so the two handlers do not call each other.
      CheckDlgButton(pane, IDC_SAISIE_FACES_COCHE,
                     GetDlgItemInt(pane, IDC_SAISIE_FACES, NULL, FALSE) ? BST_CHECKED : BST_UNCHECKED);
      Rafraichit(pane);
    }
    return 1;
  case IDC_SAISIE_TOUTES:
    MontreFamilles(pane, IsDlgButtonChecked(pane, id) != BST_CHECKED);
    Rafraichit(pane);
    return 1;
  case IDC_SAISIE_MASQUER:
    // The box cannot be clicked again while the list is being refilled.
    EnableDlgItem(pane, id, 0);
    Rafraichit(pane);
    EnableDlgItem(pane, id, 1);
    EcritMasquerIneligibles(IsDlgButtonChecked(pane, id) == BST_CHECKED);
    return 1;
  case IDOK:
    // Enter in the search field widens the search to the families as a whole; elsewhere it only
    // moves to the next control.
    if (GetFocus() == GetDlgItem(pane, IDC_SAISIE_RECHERCHE)) {
      CheckDlgButton(pane, IDC_SAISIE_TOUTES, BST_CHECKED);
      MontreFamilles(pane, 0);
      Rafraichit(pane);
    } else {
      SendMessageA(pane, WM_NEXTDLGCTL, 0, FALSE);
    }
    return 1;
  case IDC_SAISIE_TRI_POSITION:
    EcritTriPositionBouche(IsDlgButtonChecked(pane, id) == BST_CHECKED);
    Retrie(pane);
    return 1;
  case IDC_SAISIE_SANS_IMAGES:
  case IDC_SAISIE_LIBELLES:
  case IDC_SAISIE_CODES:
  case IDC_SAISIE_FOND_UNI:
  case IDC_SAISIE_TRI_CODE:
    LitOptionsAffichage(pane);
    if (id == IDC_SAISIE_TRI_CODE) {
      Retrie(pane);
    } else {
      InvalidateRect(GetDlgItem(pane, IDC_SAISIE_FAMILLES), NULL, TRUE);
      InvalidateRect(GetDlgItem(pane, IDC_SAISIE_LISTE), NULL, TRUE);
      SetFocus(GetDlgItem(pane, IDC_SAISIE_LISTE));
    }
    return 1;
  case IDC_SAISIE_ASSISTANT:
    EcritActiverAssistant(IsDlgButtonChecked(pane, id) == BST_CHECKED);
    return 1;
  case IDC_FICHE_CODE:
  case IDC_FICHE_LIBELLE:
    if (notification == EN_SETFOCUS) SetTexteAideActe(pane, id);
    else if (notification == EN_CHANGE && id == IDC_FICHE_CODE) ChangeCodeFiche(pane);
    return 1;
  case IDC_FICHE_FAMILLE:
    if (notification == CBN_SELCHANGE) FamilleFicheChangee(pane);
    return 1;
  case IDC_FICHE_FAMILLE_CHOIX:
    /* A click only: the button's focus notices open nothing. */
    if (notification == BN_CLICKED) ChoixFamille(pane);
    return 1;
  case IDC_SAISIE_FICHE:
    CommandeFiche(pane);
    return 1;
  case IDC_SAISIE_MODIFIER:
  case IDC_SAISIE_NOUVEAU:
  case IDC_SAISIE_PONCTUEL:
    // The button's id is also the mode's value, so the same button starts and validates its edit,
    // and a click on another mode's button does nothing.
    if (!mode) CommenceMode(pane, id);
    else if (mode == id) ValideMode(pane);
    return 1;
  case IDC_SAISIE_VALIDER:
    if (mode) ValideMode(pane);
    return 1;
  case IDC_SAISIE_RECALCULER:
    RevalideFicheActe(pane, e->FamilleCourante, mode, NULL);
    return 1;
  case IDCANCEL:
    AbandonneMode(pane);
    return 1;
  case IDC_SAISIE_SUPPRIMER:
    Supprime(pane);
    return 1;
  case IDC_FICHE_STOCK:
    StockActe(pane);
    return 1;
  case IDC_SAISIE_STOCK_LISTE:
    LignesStock(pane, lp);
    return 1;
  case IDC_SAISIE_HEURAMO:
  case IDC_SAISIE_MODIFICATEURS:
    MajorationsModificateurs(pane, id);
    return 1;
  case IDC_SAISIE_RADIO:
  case IDC_SAISIE_BRIDGE:
    Assistant(id);
    return 1;
  case IDC_SAISIE_ACTES_CABINET:
    ActesCabinet(pane);
    return 1;
  case IDC_SAISIE_FOCUS:
    /* The act editor's pages post the same command at their creation. */
    if (!mode) return 1;
    SetForegroundWindow(pane);
    SetFocus(GetDlgItem(pane, lp == SAISIE_MODE_NOUVEAU ? IDC_FICHE_CODE : IDC_FICHE_LIBELLE));
    ActiveFenetresSchema(0);
    return 1;
  }
  if (id >= IDC_ONGLET_TARIF && id <= IDC_ONGLET_MODIFICATEURS) {
    ClickOngletFicheActe(pane, id);
    return 1;
  }
  // Ten consecutive ids stand for practices 0 to 9, so practice 3 arrives as IDC_SAISIE_CABINET +
  // 3.
  if (id >= IDC_SAISIE_CABINET && id <= IDC_SAISIE_CABINET + 9) {
    ChangeCabinetSaisie(pane);
    return 1;
  }
  return 0;
}
