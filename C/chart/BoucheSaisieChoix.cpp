/* Choosing an act in the act-entry pane: the refresh of the list, the
 * choice and its withdrawal, loading the chosen act, and what the pane
 * writes on the chart (cursor, items 600 and 601). */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/CareServices.h"
#include "C/care/HistoLater.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Turns a pick in the act list into a loaded act, a fresh history line and the matching display on
// pane and chart. ChoisitActeListe takes the selection change: a new index goes to
// ChargeActeSelectionne, which reads the record by key into the shared NactePara, while the index
// already chosen goes to RafraichitListeActes, which empties that record and refills the list from
// the pane's filters. A CodeGraphiqueActe of -1 in the schema state means that no act is chosen.
// ChargeActeSelectionne also writes into the current history line, which ChoisitActeListe then
// clears and rebuilds, so that order matters.
enum { SOUS_ACTES_AT = 77, SOUS_ACTES_LEN = 160, OCTET_ENTENTE_LIGNE = 74 };

/* The chart's entry date, today when it holds none. */
int32_t DateSaisieSchema(void)
{
  HWND chart = GetChartWindow();
  PackedDate d = chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  // A negative date counts as none too, and so does the absence of a chart window.
  return (int32_t)d > 0 ? (int32_t)d : (int32_t)TodayPacked();
}

/* The text of the chosen act: a group's member codes, each trimmed and
 * followed by "-", else its label. */
void TexteActe(const NactePara *a, char *out, int size)
{
  out[0] = 0;
  if (!IsActeGroupe(a)) {
    // The label is a field of 20 characters without a terminator; the precision of 20 stops the
    // read at its end, and the padding to 20 is trimmed afterwards.
    FormateTexteAide(out, "%-*.*s", 20, 20, a->libelle);
    Qctrl_Trim(out);
    return;
  }
  // Member codes sit in slots of six bytes. The loop reads 26 at most (the last starts at 150, as
  // 156 + 6 passes 160) and stops at the first slot that begins with a space or a lower byte.
  const char *sous = (const char *)a + SOUS_ACTES_AT;
  int n = 0;
  for (int i = 0; i + 6 <= SOUS_ACTES_LEN && (unsigned char)sous[i] > ' '; i += 6) {
    char code[8];
    memcpy(code, sous + i, 6);
    code[6] = 0;
    Qctrl_Trim(code);
    // snprintf returns the length it wanted to write, so n can pass the buffer's end; the test
    // below leaves the loop before size - n could turn negative. 26 codes of six characters with
    // their dash take 182 bytes.
    n += snprintf(out + n, (size_t)(size - n), "%s-", code);
    if (n >= size - 1) break;
  }
}

}  // namespace

/* ---- What the pane writes on the chart ---- */

void CurseurSchema(HCURSOR curseur) { SetCurseurSchema(curseur); }

// A graphic code of 0 is a chosen act like the others; the test is against -1, not against zero.
void CurseurSchemaSelonChoix(void)
{
  CurseurSchema(GetEtatSchema()->CodeGraphiqueActe != -1 ? ChargeCurseurMain() : ChargeCurseurDoigt());
}

// Zero or less writes an empty text, which is how RafraichitListeActes wipes the count left by the
// previous act.
void AfficheDentsAttendues(int nb)
{
  HWND chart = GetChartWindow();
  if (!chart) return;
  char texte[64] = "";
  if (nb > 0) snprintf(texte, sizeof texte, "DENTS ATTENDUES:%d", nb);
  SetDlgItemTextA(chart, IDC_SCHEMA_DENTS_ATTENDUES, texte);
}

void AfficheTexteActeSchema(const char *texte)
{
  HWND chart = GetChartWindow();
  if (chart) SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, texte);
}

/* ---- The list ---- */

void RemplitListeActesFamille(HWND pane, int famille, int eligibilite)
{
  // Faces, group and sort are passed as 0, so the pane's own filter controls play no part here,
  // unlike in RafraichitListeActes.
  char vide[2] = "";
  RemplitListeActes(GetDlgItem(pane, IDC_SAISIE_LISTE), famille, vide, 0, 0, 0, eligibilite);
}

void SelectionneFamille(HWND pane, int famille)
{
  HWND combo = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  // A family of 0 or less takes the first entry; a number the combo does not hold gives a negative
  // index and leaves the selection as it is.
  const int index = famille > 0 ? FindListItemByNum(combo, famille, 1) : 0;
  if (index < 0) return;
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)index, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is made by hand. It is posted, so the
  // pane handles it after the current message.
  PostMessageA(pane, WM_COMMAND, MAKEWPARAM(IDC_SAISIE_FAMILLES, CBN_SELCHANGE), (LPARAM)combo);
}

// Withdraws the chosen act and fills the list again. famille is an output, written only when the
// family combo has a selection.
HCURSOR RafraichitListeActes(HWND pane, int16_t *famille)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  HCURSOR avant = SetWaitCursor();
  // The record is emptied before AfficheActeCourant, which fills the sheet's fields from it.
  InitNactePara(GetNactePara());
  AfficheActeCourant(pane, GetLigneHistoCourante());
  SetObsActeTexte(pane, "");
  // This comes after AfficheActeCourant, which may just have selected the pane's family in this
  // combo.
  SendDlgItemMessageA(pane, IDC_FICHE_FAMILLE, CB_SETCURSEL, (WPARAM)-1, 0);
  GetEtatSchema()->CodeGraphiqueActe = -1;

  HWND combo = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  const int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  // Without a selection in the combo, FamilleCourante keeps its earlier value and serves as the
  // filter below.
  if (sel >= 0) {
    e->FamilleCourante = (int16_t)GetSelFamilleCode(combo, 1);
    if (famille) *famille = e->FamilleCourante;
    if (FindComboItemInitial(combo) != sel) e->FamilleMemorisee = e->FamilleCourante;
  }
  char recherche[32] = "";
  GetDlgItemTextA(pane, IDC_SAISIE_RECHERCHE, recherche, 25);
  Qctrl_Trim(recherche);
  const int faces = IsDlgButtonChecked(pane, IDC_SAISIE_FACES_COCHE) == BST_CHECKED
                        ? (int)GetDlgItemInt(pane, IDC_SAISIE_FACES, NULL, FALSE)
                        : 0;
  int groupe = (int)SendDlgItemMessageA(pane, IDC_SAISIE_GROUPE, CB_GETCURSEL, 0, 0);
  int sorte = (int)SendDlgItemMessageA(pane, IDC_SAISIE_SORTE, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers -1 when nothing is selected; that is passed on as 0.
  if (groupe < 0) groupe = 0;
  if (sorte < 0) sorte = 0;
  const int toutes = IsDlgButtonChecked(pane, IDC_SAISIE_TOUTES) == BST_CHECKED;
  // With the "toutes" box ticked, family 0 is passed instead of the current one, and
  // FamilleCourante itself is unchanged.
  RemplitListeActes(GetDlgItem(pane, IDC_SAISIE_LISTE), toutes ? 0 : e->FamilleCourante, recherche, faces, groupe,
                    sorte, 1);
  /* The list holds no choice any more: the next pick is a choice, not a withdrawal. */
  e->SelectionListeActes = -1;
  EffaceDentsAutorisees();
  AfficheDentsAttendues(0);
  SetCursor(avant);
  HCURSOR doigt = ChargeCurseurDoigt();
  CurseurSchema(doigt);
  return doigt;
}

/* ---- Loading the chosen act ---- */

int ChargeActeSelectionne(HWND pane, int rafraichit)
{
  // Returns 1 once the act is read and shown, 0 when there is no item, the file does not open or
  // the read fails. rafraichit asks for the sheet's fields to be filled as well.
  EtatSchemaDentaire *s = GetEtatSchema();
  LigneHisto *ligne = GetLigneHistoCourante();
  s->ChoixMultipleEnCours = s->NbDentsChoisies = s->ChoixMultipleFini = 0;
  NactePara *a = GetNactePara();
  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  const ItemActe *item = GetItemActe(liste, (int)SendMessageA(liste, LB_GETCURSEL, 0, 0));
  if (!item) {
    InitNactePara(a);
    return 0;
  }
  if (!OpenBtrActePara()) return 0;
  char code[8];
  memcpy(code, item->code, 6);
  code[6] = 0;
  ActeParaKey *k = GetActeParaKey();
  // The whole key is cleared first, since an equal read compares the full key and stale bytes
  // would make it miss.
  memset(k, 0, sizeof *k);
  k->cabinet = CabinetCourant();
  memcpy(k->code, code, 6);
  // The status of the read is kept in st before the file is closed, and the close does not alter
  // it.
  const int st = BtrActeParaOperation(B_GET_EQUAL, 0);
  BtrActeParaOperation(B_CLOSE, 0);
  if (st != B_OK) {
    ErrBtrv(st, "%sPARACT.DAT");
    // After a failed read nothing of the previous act may remain: the record is zeroed, the
    // graphic code goes back to -1 and the two buttons are greyed.
    memset(a, 0, sizeof *a);
    s->CodeGraphiqueActe = -1;
    Zeruda_EnableItem(pane, IDC_SAISIE_MODIFIER, 0);
    Zeruda_EnableItem(pane, IDC_SAISIE_SUPPRIMER, 0);
    return 0;
  }
  const int groupe = IsActeGroupe(a);
  if (!groupe) {
    ConvertMontantsActePara();
    int c1 = 0, c2 = 0;
    // Both amounts are fetched before either is stored, so the second call still sees the record's
    // own values.
    const int32_t m2 = GetMontant2ActePara(a, 0, &c2);
    const int32_t m1 = GetMontant1ActePara(a, 0, &c1);
    a->montant1 = m1;
    a->montant2 = m2;
    a->montant3 = Datas55AtDateActe(a, 0, 0, NULL);
    a->montant4 = Datas55AtDateActe(a, 1, 0, NULL);
    if (c1 || c2) a->euro = 'O';
  }
  if (rafraichit) AfficheActeCourant(pane, ligne);
  s->CodeGraphiqueActe = (int16_t)a->codeGraphique;
  s->CouleurApercu = (COLORREF)a->couleur;
  s->FacesActe = a->styleDessin;

  char texte[216];
  TexteActe(a, texte, sizeof texte);
  if (groupe) {
    SetObsActeTexte(pane, "");
    if (HWND obs = GetPageFicheActe(pane, IDC_ONGLET_COMPLEMENTS)) {
      CheckDlgButton(obs, IDC_COMPL_COPIE_OBS, BST_UNCHECKED);
      CheckDlgButton(obs, IDC_COMPL_FLAG2, BST_UNCHECKED);
    }
    CheckDlgButton(pane, IDC_SAISIE_COCHE_113, BST_UNCHECKED);
  } else if (!rafraichit) {
    /* a refreshed sheet shows the observation already: it is read once */
    HGLOBAL h = ReadObsActeP(a->cabinet, a);
    // The text lies inside the locked block, so it goes to the pane before the block is unlocked
    // and freed. Without a block the field is emptied, or the previous act's observation would
    // stay.
    const char *obs = h ? (const char *)GlobalLock(h) : NULL;
    SetObsActeTexte(pane, obs ? obs : "");
    if (h) {
      GlobalUnlock(h);
      GlobalFree(h);
    }
  }
  SetDlgItemTextA(pane, IDC_FICHE_AIDE, texte);
  AfficheTexteActeSchema(texte);
  Zeruda_EnableItem(pane, IDC_SAISIE_MODIFIER, !groupe);
  Zeruda_EnableItem(pane, IDC_SAISIE_SUPPRIMER, !groupe);

  uint8_t *brut = (uint8_t *)ligne;
  brut[OCTET_ENTENTE_LIGNE] = (uint8_t)a->impression[1];
  if (a->impression[1] == 'O') ligne->soin2.raz65 = GetDateDerniereDemEntente();
  int32_t numeros[8];
  // The eight numbers are copied only when both calls succeed; otherwise the line keeps what it
  // had.
  if (StockApi24(pane, a) && GetNumerosLignesSelectionnees(pane, numeros))
    memcpy(ligne->soin2.tracabilite, numeros, sizeof numeros);
  return 1;
}

/* ---- Choosing (selection change of list 517) ---- */

void ChoisitActeListe(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  EtatSchemaDentaire *s = GetEtatSchema();
  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  const int index = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
  // A second pick of the same index withdraws the choice. The test also holds when both are -1, so
  // a change without a selection refreshes the list.
  if (index == e->SelectionListeActes) {
    RafraichitListeActes(pane, &e->FamilleCourante);
    e->SelectionListeActes = -1;
    return;
  }
  e->SelectionListeActes = index;
  CurseurSchema(ChargeCurseurDoigt());
  // CommandeFiche sets this property for an observation modified in the sheet; it must not pass to
  // the next act.
  RemovePropA(pane, MAKEINTATOM(SAISIE_PROP_OBSERVATION));
  e->ActeHorsCatalogue = 0;
  int connu = 0;
  const int charge = ChargeActeSelectionne(pane, e->FicheActeOuverte);
  NactePara acte = *GetNactePara();
  if (!charge) {
    Zeruda_ShowItem(pane, IDC_SAISIE_STOCK_LISTE, SW_HIDE);
  } else {
    connu = IsCodeCCAMActePConnu(pane, acte);
    MarqueDentsAutorisees(pane, acte);
    if (HWND dents = GetPageFicheActe(pane, IDC_ONGLET_DENTS)) RefreshDentsAutorisees(dents);
    if (!connu) connu = TestSiActIsCcam_Bis(pane, acte);

    LigneHisto *ligne = GetLigneHistoCourante();
    // The line is rebuilt from zero in a fixed order: cleared, given its patient, dated, then
    // filled from the act by ActP_to_histo.
    memset(ligne, 0, sizeof *ligne);
    InitLigneHistoPatient(ligne);
    const int32_t date = DateSaisieSchema();
    ligne->soin.date = date;
    ligne->soin2.date = date;
    // Set again because the memset above wiped the value written by ChargeActeSelectionne.
    ligne->soin2.raz65 = acte.impression[1] == 'O' ? GetDateDerniereDemEntente() : 0;
    ActP_to_histo(pane, GetNactePara(), &ligne->soin, &ligne->soin2, 0, 0, 0, 0, 'D', 0, 0);

    RefreshPagesFicheActe(pane, (uint8_t *)ligne);
    CurseurSchema(ChargeCurseurMain());
    e->IndexActeEdite = (int16_t)SendMessageA(liste, LB_GETCURSEL, 0, 0);

    Zeruda_EnableItem(pane, IDC_FICHE_STOCK_COCHE, 0);
    Zeruda_EnableItem(pane, IDC_FICHE_STOCK, 0);
    CheckDlgButton(pane, IDC_FICHE_STOCK_COCHE, acte.stock == 'O' ? BST_CHECKED : BST_UNCHECKED);
    // The tests stop at the first failure, so FillListeStock is not called without a stock popup,
    // and the list shows only if it was filled.
    const int stock = StockApi24(pane, &acte) && e->popupStock && FillListeStock(e->popupStock, &acte);
    Zeruda_ShowItem(pane, IDC_SAISIE_STOCK_LISTE, stock ? SW_SHOW : SW_HIDE);
    AfficheDentsAttendues(acte.nbDents);
  }
  // These four buttons need the sheet closed. After a failed load connu is still 0, which greys
  // the last one.
  const int fermee = !e->FicheActeOuverte;
  const int choisi = s->CodeGraphiqueActe != -1;
  Zeruda_EnableItem(pane, IDC_SAISIE_HEURAMO, fermee && choisi);
  Zeruda_EnableItem(pane, IDC_SAISIE_RADIO, fermee);
  Zeruda_EnableItem(pane, IDC_SAISIE_BRIDGE, fermee);
  Zeruda_EnableItem(pane, IDC_SAISIE_MODIFICATEURS, fermee && choisi && connu);
  if (GetPageFicheActe(pane, IDC_ONGLET_DENTS)) EnableOngletDents(pane, !IsActeGroupe(&acte));
  if (GetPageFicheActe(pane, IDC_ONGLET_MODIFICATEURS)) EnableOngletModificateurs(pane, 1);
  SetFocus(liste);
}
